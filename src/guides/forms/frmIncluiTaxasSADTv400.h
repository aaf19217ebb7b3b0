#pragma once
// "Taxas de Guia SP/SADT": adds and removes the other-expense rows (gases, fees, rentals) of a
// TISS 4.00 SP/SADT guide from the operator's expense registry, and lists the daily rates
// written elsewhere. The caller opens it with the guide:
//
//   frmIncluiTaxasSADTv400::abre({.pIDGuiaTax = guId, .pOpIDTax = opId, .pOpConCodigoTax = conCodigo,
//                                 .pDataExecucaoTaxa = data}, this);
//   // then: read the expenses again and re-sum the guide
//
// Every save and removal is one transaction that locks the guide, refuses a guide in a lot and
// numbers the guide's rows again.
#include "TaxasSADTTela.h"

#include <QDate>

class Dataset;
class DatasetGrid;
class QLabel;

namespace frmIncluiTaxasSADTv400 {

struct Abertura
{
    qint64 pIDGuiaTax = 0;       // the guide's GuID
    qint64 pOpIDTax = 0;         // the guide's operator (OpNumero)
    qint64 pOpConCodigoTax = -1; // the guide's appointment (Con_Codigo), -1 without one
    QDate pDataExecucaoTaxa;     // default execution date of a new row
    bool operator==(const Abertura &) const = default;
};

// Runs the dialog modally on the guide and frees it.
void abre(const Abertura &abertura, QWidget *parent);

} // namespace frmIncluiTaxasSADTv400

class TIncluiTaxasSADTv400 : public TaxasSADTTela
{
public:
    explicit TIncluiTaxasSADTv400(const frmIncluiTaxasSADTv400::Abertura &abertura, QWidget *parent = nullptr);
    const frmIncluiTaxasSADTv400::Abertura &abertura() const { return m_a; }

    void editTaxQtdeChange() override;
    void Button4Click() override;
    void btnRemoveClick() override;

protected:
    qint64 cliIdTaxas() const override;
    qint64 opIdTaxas() const override { return m_a.pOpIDTax; }
    QDate dataExecucao() const override { return m_a.pDataExecucaoTaxa; }
    void abreLista() override;

private:
    frmIncluiTaxasSADTv400::Abertura m_a;
    DatasetGrid *m_grade = nullptr;
};
