#pragma once
// "Log de Alterações do lote": a lot's change log, read-only, opened modally with the text
// (Aberturas::LogAlteracoesLote). No close box; "Fechar" leaves. Nothing is written anywhere.
#include "Aberturas.h"

#include <QDialog>
#include <QPointer>

class QPlainTextEdit;
class QPushButton;
class TLogAlteracoeslote;

namespace frmLogAlteracoeslote {
inline QPointer<TLogAlteracoeslote> LogAlteracoeslote;
} // namespace frmLogAlteracoeslote

class TLogAlteracoeslote : public QDialog
{
    Q_OBJECT

public:
    explicit TLogAlteracoeslote(const Aberturas::LogAlteracoesLote &abertura, QWidget *parent = nullptr);

    QPlainTextEdit *MemJustificativa;
    QPushButton *btnFechar;

    void FormShow();
    void btnFecharClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Aberturas::LogAlteracoesLote m_abertura;
};
