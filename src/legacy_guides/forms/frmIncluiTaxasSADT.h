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

#include <QDialog>

class Dataset;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace frmIncluiTaxasSADT {

using Guia = frmIncluiProcedimentosSADT::Guia;

// Runs the dialog modally on the guide and frees it.
void abre(QWidget *parent, const Guia &guia);

} // namespace frmIncluiTaxasSADT

class TIncluiTaxasSADT : public QDialog, public TaxasSADTTela
{
public:
    explicit TIncluiTaxasSADT(const frmIncluiTaxasSADT::Guia &guia, QWidget *parent = nullptr);

    Dataset *dsTaxasGuia = nullptr; // the guide's other expenses, the grid

    void LimpaCamposTaxa();
    void editTaxCodigoKeyDown();
    void lkpTaxaExit();
    void editTaxQtdeChange();
    void Button4Click();
    void btnRemoveClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectHandlers();
    void abreLista();
    void preencheDoItem();
    GuiaAntigaAlteracao::Alvo alvo() const;

    frmIncluiTaxasSADT::Guia m_guia;
};
