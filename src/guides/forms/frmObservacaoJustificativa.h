#pragma once
// "Observação / Justificativa": a memo of at most 300 characters. The caller sets
// MemJustificaTCS to the stored text, shows the dialog and reads it back: the accepted text whole
// (blanks kept, lines ended by CR LF as stored texts are), or "FALSE" when the user closed it.
#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace frmObservacaoJustificativa {
inline QString MemJustificaTCS;
inline constexpr int kLimite = 300;
} // namespace frmObservacaoJustificativa

class TObservacaoJustificativa : public QDialog
{
public:
    explicit TObservacaoJustificativa(QWidget *parent = nullptr);
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void aplicar();
    QPlainTextEdit *memObservacao = nullptr;
};
