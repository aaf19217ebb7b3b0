#pragma once
// "Taxas de Guia SP/SADT": adds and removes the other expenses (gases, fees, rentals) of an older
// (3.x) SP/SADT guide from the operator's fee registry. The opener names the guide:
//
//   frmIncluiTaxasSADT::abre(this, {cliId, conCodigo, conData, opId});
//   // then: show the guide's totals again
//
// Every save and removal is one call of the change primitive (GuiaAntigaAlteracao), which
// re-checks the lot and the finished state, numbers the expenses again and re-sums the guide.
#include "TaxasSADTTela.h"
#include "frmIncluiProcedimentosSADT.h"

#include "GuiaAntigaAlteracao.h"

namespace frmIncluiTaxasSADT {

using Guia = frmIncluiProcedimentosSADT::Guia;

// Runs the dialog modally on the guide and frees it.
void abre(QWidget *parent, const Guia &guia);

} // namespace frmIncluiTaxasSADT

class TIncluiTaxasSADT : public TaxasSADTTela
{
public:
    explicit TIncluiTaxasSADT(const frmIncluiTaxasSADT::Guia &guia, QWidget *parent = nullptr);

    void editTaxQtdeChange() override;
    void Button4Click() override;
    void btnRemoveClick() override;

protected:
    qint64 cliIdTaxas() const override { return m_guia.cliId; }
    qint64 opIdTaxas() const override { return m_guia.opId; }
    QDate dataExecucao() const override { return m_guia.conData; }
    void abreLista() override;

private:
    GuiaAntigaAlteracao::Alvo alvo() const;

    frmIncluiTaxasSADT::Guia m_guia;
};
