#pragma once
// The preview of the reminder message: the standard text and the clinic's own text, read only.
#include <QDialog>
#include <QPointer>
#include <QStringList>

class QPlainTextEdit;

class TExemploMensagemWhatsAPP : public QDialog
{
    Q_OBJECT
public:
    explicit TExemploMensagemWhatsAPP(QWidget *parent = nullptr);
    QPlainTextEdit *memoExemplo = nullptr;
    void setLinhas(const QStringList &linhas);
};

namespace frmExemploMensagemWhatsAPP {
inline QPointer<TExemploMensagemWhatsAPP> ExemploMensagemWhatsAPP;
} // namespace frmExemploMensagemWhatsAPP
