#pragma once
// The clinical indication of an SP/SADT guide: one line of at most 500 characters (the guide's
// IndicacaoClinica). The caller sets IndicaJustficaMST, shows the dialog and reads it back: the
// untrimmed text, or the empty text when the user closed it.
#include <QDialog>
#include <QString>

class QLineEdit;

namespace frmIndicacaoClinicaF {
inline QString IndicaJustficaMST;
inline constexpr int kLimite = 500;
} // namespace frmIndicacaoClinicaF

class TIndicacaoClinicaF : public QDialog
{
public:
    explicit TIndicacaoClinicaF(QWidget *parent = nullptr);
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void aplicar();
    QLineEdit *editIndicacao = nullptr;
};
