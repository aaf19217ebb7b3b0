/*
 * Keeps the fee lines of one SP/SADT guide: it lists them, adds one from the entry boxes and
 * removes the current one. The dialog owns its list dataset and re-reads it through abreLista
 * after a write. An entry is first checked against the fee and unit registers, and only the
 * checked result is turned into columns for LinhasGuiaGravacao. The total shown and the total
 * stored come from the same calculation.
 */
#include "frmIncluiTaxasSADTv400.h"

#include "AppError.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "LinhaProcedimento.h"
#include "LinhaProcedimentoRegras.h"
#include "LinhasGuiaConsultas.h"
#include "LinhasGuiaGravacao.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace frmIncluiTaxasSADTv400;

namespace frmIncluiTaxasSADTv400 {

void abre(const Abertura &abertura, QWidget *parent)
{
    Forms::execModal(new TIncluiTaxasSADTv400(abertura, parent));
}

} // namespace frmIncluiTaxasSADTv400

// The dataset has to exist before montaTela, which builds the grid on it. The total is left out of
// the boxes given to ligaTela, since it is a result and not an input.
TIncluiTaxasSADTv400::TIncluiTaxasSADTv400(const frmIncluiTaxasSADTv400::Abertura &abertura, QWidget *parent)
    : TaxasSADTTela(parent), m_a(abertura)
{
    setObjectName(QStringLiteral("TIncluiTaxasSADTv400"));
    setWindowTitle(QStringLiteral("Taxas de Guia SP/SADT"));
    dsTaxasGuia = LinhasGuiaConsultas::criaDespesas(DmClinica->UniConnectionCliente, this);
    m_grade = montaTela(this, dsTaxasGuia);
    // Qt shows the special text when a box is at its minimum, so this needs a minimum of 0. The
    // text is a space because an empty string would switch the feature off.
    for (QDoubleSpinBox *c : {editTaxQtde, editTaxVrUnit, editTaxVrTotal, editTaxRedAcresc})
        c->setSpecialValueText(QStringLiteral(" ")); // empty when 0
    // The value is computed by editTaxQtdeChange, so typing in it is blocked.
    editTaxVrTotal->setReadOnly(true);
    ligaTela({editTaxQtde, editTaxVrUnit, editTaxRedAcresc});
}

qint64 TIncluiTaxasSADTv400::cliIdTaxas() const
{
    return Session.cliId();
}

// Reads the guide's fees again, then updates the remove button, since the list may have become
// empty or gained its first row.
void TIncluiTaxasSADTv400::abreLista()
{
    LinhasGuiaConsultas::abreDespesas(*dsTaxasGuia, Session.cliId(), m_a.pIDGuiaTax);
    habilitaRemover();
}

// Recalculates the total from unit value, quantity and factor. Button4Click calls the same
// totalDespesa with the same boxes, so a change to the formula belongs there and not here.
void TIncluiTaxasSADTv400::editTaxQtdeChange()
{
    editTaxVrTotal->setValue(
        LinhaProcedimento::totalDespesa(Dinheiro::deReais(editTaxVrUnit->value()), editTaxQtde->value(), editTaxRedAcresc->value())
            .emReais());
}

void TIncluiTaxasSADTv400::Button4Click()
{
    using namespace LinhaProcedimento;
    const EntradaDespesa e{editTaxCodigo->text(), lkpTaxa->currentText(), editTaxQtde->value(),
                           editTaxRedAcresc->value(), lkpTaxTabela->currentText()};
    // The fee, its kind, description and unit come from the typed code, never from a row left
    // current before.
    const auto busca = [](const QString &codigo) -> std::optional<TaxaCadastrada> {
        // locate moves the current row of the shared register, and the values below are read from
        // that row; an unknown code returns nothing.
        CatalogDataset *taxas = DmClinica->dsCadTaxas;
        if (!taxas->locate(QStringLiteral("tax_codigo"), codigo))
            return std::nullopt;
        // The unit starts out missing and is filled only when the fee's unit code exists in the
        // unit register.
        TaxaCadastrada t{taxas->value("tax_tipo").toString(), taxas->value("tax_descricao").toString(), std::nullopt};
        CatalogDataset *unidades = DmClinica->dsUnidadeTUSS;
        if (unidades->locate(QStringLiteral("UndNumero"), taxas->value("undCodigo").toString().trimmed()))
            t.unidade = unidades->value("UndNumero").toString().trimmed();
        return t;
    };
    DespesaConferida aceita;
    // A returned value means refusal: its message is shown, the focus goes to the box at fault and
    // nothing is written. aceita is used only after this block, when the entry has passed.
    if (const std::optional<RecusaDespesa> r = confereDespesa(e, busca, &aceita)) {
        RegistryKit::info(r->mensagem);
        // Starts at the code box, so the Codigo case has nothing to change.
        QWidget *foco = editTaxCodigo;
        switch (r->campo) {
        case CampoDespesa::Codigo: break;
        case CampoDespesa::Taxa: foco = lkpTaxa; break;
        case CampoDespesa::Quantidade: foco = editTaxQtde; break;
        case CampoDespesa::Fator: foco = editTaxRedAcresc; break;
        case CampoDespesa::Tabela: foco = lkpTaxTabela; break;
        }
        foco->setFocus();
        return;
    }
    const QString codigo = e.codigo.trimmed();
    const double qtde = editTaxQtde->value();
    const Dinheiro unitario = Dinheiro::deReais(editTaxVrUnit->value());
    const double fator = editTaxRedAcresc->value();
    // Type, unit and description come from the checked fee, not from the screen. The total is
    // calculated anew from the values in this same row rather than read back from its box, and the
    // table is stored by the combo's data, not by its visible text.
    const LinhaProcedimento::Colunas colunas{
        {QStringLiteral("Cli_ID"), Session.cliId()},
        {QStringLiteral("GuID"), m_a.pIDGuiaTax},
        {QStringLiteral("Con_Codigo"), m_a.pOpConCodigoTax},
        {QStringLiteral("Out_sequencialItem"), 0},
        {QStringLiteral("Out_dm_outrasDespesas"), aceita.tipo},
        {QStringLiteral("Out_dataExecucao"), dtpTaxExecucao->date()},
        {QStringLiteral("term_Codigo"), lkpTaxTabela->currentData()},
        {QStringLiteral("pro_codigo"), codigo},
        {QStringLiteral("Out_quantidadeExecutada"), qtde},
        {QStringLiteral("Out_unidadeMedida"), aceita.unidade},
        {QStringLiteral("Out_reducaoAcrescimo"), fator},
        {QStringLiteral("Out_valorUnitario"), QVariant::fromValue(unitario)},
        {QStringLiteral("Out_valorTotal"), QVariant::fromValue(LinhaProcedimento::totalDespesa(unitario, qtde, fator))},
        {QStringLiteral("Out_descricaoProcedimento"), aceita.descricao},
    };
    // Receives the key of the inserted row, needed below to find it again.
    qint64 outId = 0;
    const auto r = LinhasGuiaGravacao::insereDespesa(*DmClinica->UniConnectionCliente, Session.cliId(), m_a.pIDGuiaTax,
                                                     colunas, &outId);
    // Returns before the list is re-read, so the typed entry stays on screen.
    if (r == LinhasGuiaGravacao::Resultado::EmLote) {
        RegistryKit::info(LinhasGuiaGravacao::kMsgEmLote);
        return;
    }
    if (r == LinhasGuiaGravacao::Resultado::NaoEncontrada)
        throw AppError(QStringLiteral("A guia não foi encontrada."));
    // Reopening the list loses the position, so the new row is located afterwards to make it
    // current.
    abreLista();
    dsTaxasGuia->locate(QStringLiteral("Out_ID"), outId);
}

// Does nothing without a row, and asks before deleting.
void TIncluiTaxasSADTv400::btnRemoveClick()
{
    if (!dsTaxasGuia->isOpen() || dsTaxasGuia->isEmpty())
        return;
    if (!RegistryKit::ask(QStringLiteral("Deseja excluir esta taxa?")))
        return;
    // Read before the deletion, because abreLista replaces the rows and with them the current one.
    const qint64 outId = dsTaxasGuia->value("Out_ID").toLongLong();
    const auto r =
        LinhasGuiaGravacao::removeDespesa(*DmClinica->UniConnectionCliente, Session.cliId(), m_a.pIDGuiaTax, outId);
    // The list is re-read whatever the result, and before the message, so the user sees the stored
    // state behind it. Only a guide in a lot is reported.
    abreLista();
    if (r == LinhasGuiaGravacao::Resultado::EmLote)
        RegistryKit::info(LinhasGuiaGravacao::kMsgEmLote);
}
