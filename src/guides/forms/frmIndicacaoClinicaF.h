#pragma once
// The clinical indication of an SP/SADT guide: one line of at most 500 characters (the guide's
// IndicacaoClinica), opened with the stored text; escolha() gives the untrimmed text
// (IndicaJustficaMST), or no value when the user closed it.
#include "SeletorTexto.h"

class QLineEdit;

namespace frmIndicacaoClinicaF {
inline constexpr int kLimite = 500;
} // namespace frmIndicacaoClinicaF

class TIndicacaoClinicaF : public TSeletorTexto
{
public:
    explicit TIndicacaoClinicaF(const QString &atual, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void aplicar();
    QLineEdit *editIndicacao = nullptr;
};
