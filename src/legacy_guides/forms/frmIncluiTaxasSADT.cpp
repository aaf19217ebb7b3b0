/*
 * Adds and removes the expense rows of an SP/SADT guide on top of the screen built by
 * TaxasSADTTela. A new expense is gathered from the boxes and the fee registry, checked by
 * confereDespesa(), turned into a row by despesa() and written through aplica(). Adding and
 * removing share the target built by alvo(), and abreLista() reads the rows back afterwards.
 * editTaxQtdeChange() keeps the total in step with the other boxes in the meantime.
 */
#include "frmIncluiTaxasSADT.h"

#include "AppError.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "GuiaAntigaAlteracao.h"
#include "GuiaAntigaPreco.h"
#include "LinhasGuiaAntigaConsultas.h"
#include "RegistryKit.h"
#include "frmIncluiTaxasSADTv400.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>

using namespace frmIncluiTaxasSADT;

namespace frmIncluiTaxasSADT {

void abre(QWidget *parent, const Guia &guia)
{
    Forms::execModal(new TIncluiTaxasSADT(guia, parent));
}

} // namespace frmIncluiTaxasSADT

TIncluiTaxasSADT::TIncluiTaxasSADT(const frmIncluiTaxasSADT::Guia &guia, QWidget *parent)
    : TaxasSADTTela(parent), m_guia(guia)
{
    setObjectName(QStringLiteral("TIncluiTaxasSADT"));
    setWindowTitle(QStringLiteral("Taxas de Guia SP/SADT"));
    // Both flags are set before montaTela() and ligaTela(), so they already hold while the base
    // class builds and connects the screen.
    tabelaSemEscolha = true;
    codigoAparado = true;
    dsTaxasGuia = LinhasGuiaAntigaConsultas::criaDespesasSADT(DmClinica->UniConnectionCliente, this);
    montaTela(this, dsTaxasGuia);
    ligaTela({editTaxQtde, editTaxVrUnit, editTaxRedAcresc, editTaxVrTotal});
}

void TIncluiTaxasSADT::abreLista()
{
    LinhasGuiaAntigaConsultas::abreDespesasSADT(*dsTaxasGuia, m_guia.cliId, m_guia.conCodigo);
}

void TIncluiTaxasSADT::editTaxQtdeChange()
{
    if (editTaxVrUnit->value() == 0)
        return; // the total stays as typed
    // Stops setValue() from emitting valueChanged, so writing the total cannot start another
    // recalculation.
    const QSignalBlocker quieto(editTaxVrTotal);
    editTaxVrTotal->setValue(GuiaAntigaPreco::totalDespesa(Dinheiro::deReais(editTaxVrUnit->value()), editTaxQtde->value(),
                                                           editTaxRedAcresc->value(), Dinheiro::deReais(editTaxVrTotal->value()))
                                 .emReais());
}

// Built anew for each write, so it takes the connection current at that moment. The lot message is
// the one the procedures dialog uses.
GuiaAntigaAlteracao::Alvo TIncluiTaxasSADT::alvo() const
{
    GuiaAntigaAlteracao::Alvo a;
    a.conn = DmClinica->UniConnectionCliente;
    a.cliId = m_guia.cliId;
    a.chave = m_guia.conCodigo;
    a.mensagemLote = frmIncluiProcedimentosSADT::mensagemLote();
    return a;
}

void TIncluiTaxasSADT::Button4Click()
{
    // The fee written is the one whose code is in the code box, whatever row of the list or of
    // the units was current before.
    GuiaAntigaPreco::EntradaDespesa e;
    e.codigo = editTaxCodigo->text();
    CatalogDataset *taxas = DmClinica->dsCadTaxas;
    // The conditions are tested in order, so a blank code or fee name never moves the registry's
    // current row. When nothing matches, description, type and unit stay empty and
    // confereDespesa() judges the entry as it stands.
    const bool achou = !e.codigo.trimmed().isEmpty() && !lkpTaxa->currentText().trimmed().isEmpty()
                       && taxas->locate(QStringLiteral("tax_codigo"), e.codigo.trimmed());
    if (achou) {
        e.descricao = taxas->value("tax_descricao").toString();
        e.tipoTaxa = taxas->value("tax_tipo").toString();
        CatalogDataset *unidades = DmClinica->dsUnidadeTUSS;
        // The unit is filled in only when the fee's code exists in the unit table; otherwise it
        // stays empty.
        if (unidades->locate(QStringLiteral("UndNumero"), taxas->value("undCodigo").toString().trimmed()))
            e.unidade = unidades->value("UndNumero").toString();
    }
    e.quantidade = editTaxQtde->value();
    e.vrUnit = Dinheiro::deReais(editTaxVrUnit->value());
    // Matters when the unit price is 0: editTaxQtdeChange() then leaves the typed total alone, and
    // it is passed on here beside the zero price.
    e.vrTotalDigitado = Dinheiro::deReais(editTaxVrTotal->value());
    e.fator = editTaxRedAcresc->value();
    e.data = dtpTaxExecucao->date();
    e.tabela = lkpTaxTabela->currentIndex() < 0 ? QString() : lkpTaxTabela->currentData().toString();
    if (const auto recusa = GuiaAntigaPreco::confereDespesa(e)) {
        using C = GuiaAntigaPreco::CampoDespesa;
        // The code box is the default target. Codigo and Unidade keep it, since the unit has no
        // choice of its own in this entry and comes from the fee the code selects.
        QWidget *foco = editTaxCodigo;
        switch (recusa->campo) {
        case C::Taxa:
        case C::Descricao: foco = lkpTaxa; break;
        case C::Quantidade: foco = editTaxQtde; break;
        case C::Fator: foco = editTaxRedAcresc; break;
        case C::Tabela: foco = lkpTaxTabela; break;
        case C::Codigo:
        case C::Unidade: break;
        }
        // The message comes first because its box takes the focus while open; the field gets it
        // afterwards.
        RegistryKit::info(recusa->mensagem);
        foco->setFocus();
        return;
    }
    const QVariantMap linha = GuiaAntigaPreco::despesa(e);
    // The row is complete before the lock, so the lambda only hands it over and ignores the locked
    // guide.
    const auto r = GuiaAntigaAlteracao::aplica(alvo(), [&](const GuiaAntigaAlteracao::GuiaTravada &) {
        GuiaAntigaAlteracao::Alteracao a;
        a.despesasNovas << linha;
        return a;
    });
    if (!r.gravada) {
        RegistryKit::info(r.recusa);
        return;
    }
    abreLista();
    // the new row current again: the guide's newest
    qint64 novo = 0;
    // Scans for the highest key, so the list may be in any order: keys 41, 57 and 52 give 57. This
    // relies on later rows getting higher keys. An empty list leaves 0.
    for (int i = 0; i < dsTaxasGuia->recordCount(); ++i)
        novo = std::max(novo, dsTaxasGuia->valueAt(i, dsTaxasGuia->fieldIndex("Out_ID")).toLongLong());
    dsTaxasGuia->locate(QStringLiteral("Out_ID"), novo);
}

// Removes the current expense without asking first. The lot is not looked up here; a refusal comes
// back from aplica(), and the list is reloaded before the reason is shown.
void TIncluiTaxasSADT::btnRemoveClick()
{
    if (!dsTaxasGuia->isOpen() || dsTaxasGuia->isEmpty())
        return;
    const qint64 outId = dsTaxasGuia->value("Out_ID").toLongLong();
    const auto r = GuiaAntigaAlteracao::aplica(alvo(), [outId](const GuiaAntigaAlteracao::GuiaTravada &) {
        GuiaAntigaAlteracao::Alteracao a;
        a.despesasRemovidas << outId;
        return a;
    });
    abreLista();
    if (!r.gravada)
        RegistryKit::info(r.recusa);
}
