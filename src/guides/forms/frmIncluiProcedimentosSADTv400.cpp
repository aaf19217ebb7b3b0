/*
 * Supplies the shared procedure screen with what is specific to this guide editor: the clinic and
 * operator keys, the repeat count behind a price, the line rules and the writing. ligaEditor must
 * run before use, since pricing, saving and deleting all read the guide and lines kept in
 * m_editor. Saving and deleting go through LinhasGuiaGravacao, then re-read the editor's own
 * dataset and recalculate the total, so the dialog and the editor show the same rows.
 */
#include "frmIncluiProcedimentosSADTv400.h"

#include "AppError.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "GuiaCodigos.h"
#include "LinhasGuiaGravacao.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QComboBox>
#include <QSpinBox>

using namespace frmIncluiProcedimentosSADTv400;
using namespace LinhaProcedimento;

namespace frmIncluiProcedimentosSADTv400 {

void abre(QWidget *parent, const Abertura &abertura)
{
    auto *d = new TIncluiProcedimentosSADTv400(parent);
    IncluiProcedimentosSADTv400 = d;
    // Comes first so that the operator and guide in m_editor are in place before the later steps
    // can ask for them.
    d->ligaEditor(abertura);
    d->setProfissional(abertura.medIdProposto);
    // The professional was set by code, not picked by the user, so the handler of that choice is
    // called by hand.
    d->lkpProfissionalCloseUp();
    // Chosen by position: index 12 is the thirteenth entry of the list given to montaTela, so
    // reordering that list would change the preset degree.
    d->lkpGrauPart->setCurrentIndex(12);
    Forms::execModal(d);
}

} // namespace frmIncluiProcedimentosSADTv400

// The controls are built before ligaTela connects them. The lower grid waits for ligaEditor,
// because there is no lines dataset yet.
TIncluiProcedimentosSADTv400::TIncluiProcedimentosSADTv400(QWidget *parent) : ProcedimentosSADTTela(parent)
{
    setObjectName(QStringLiteral("TIncluiProcedimentosSADTv400"));
    setWindowTitle(QStringLiteral("Procedimentos de Guias SADT"));
    montaTela(this, GuiaCodigos::itens(GuiaCodigos::Conjunto::GrauParticipacao));
    ligaTela();
}

TIncluiProcedimentosSADTv400::~TIncluiProcedimentosSADTv400() = default;

qint64 TIncluiProcedimentosSADTv400::cliIdBusca() const
{
    return Session.cliId();
}

// May be called again: the old grid is deleted and its pointer cleared first, so the early return
// for a missing dataset leaves no dangling pointer. The opening data is copied, but
// linhasExecutadas remains a pointer to the editor's dataset, which must outlive its use here.
void TIncluiProcedimentosSADTv400::ligaEditor(const Abertura &abertura)
{
    m_editor = abertura;
    delete m_grade2;
    m_grade2 = nullptr;
    if (!m_editor.linhasExecutadas)
        return;
    m_grade2 = new DatasetGrid(DBGrid2, m_editor.linhasExecutadas, this);
    m_grade2->setColumns({{"SeqRef", "Seq. Ref."},
                          {"CodigoProcedimento", "Código"},
                          {"Descricao", "Descrição", 240},
                          {"Qtde", "Qtde"},
                          {"VrUnit", "Vr. Unit"},
                          {"FatRedAcresc", "%"},
                          {"VrTotal", "Vr. Tot"},
                          {"DataRealizacao", "Data"},
                          {"Via", "Via"},
                          {"Tecnica", "Tec"},
                          {"Tabela", "Tabela"},
                          {"ProRepasseTipo", "Tem Repasse"},
                          {"VrFilme", "Filme R$"},
                          {"VrUCO", "UCO R$"}});
}

// Prices a unit against the repeats already stored in the guide. With no guide (key 0) the count
// is 0 and the database is not asked.
PrecoUnidade TIncluiProcedimentosSADTv400::calculaPreco(const EntradaUnidade &e)
{
    auto &conn = *DmClinica->UniConnectionCliente;
    const qint64 cliId = Session.cliId();
    const qint64 guId = m_editor.guiaId;
    return precoUnidade(e, [&](const QString &codigo, const QString &prof) {
        return guId == 0 ? 0 : RetornaQtdeProcedRepeteSADT(conn, cliId, codigo, prof, guId);
    });
}

RegrasLinha TIncluiProcedimentosSADTv400::regrasLinha() const
{
    RegrasLinha r;
    r.confereProfissional = recusaProfissional;
    return r;
}

// Reads the controls into locals first, so all units of one save are built from the same input. A
// quantity of 3 gives three lines, each priced by the callback with the count it is handed, so the
// second already takes the first into account.
void TIncluiProcedimentosSADTv400::grava()
{
    const std::optional<Profissional> prof = profissionalDaLinha();
    if (m_editor.guiaId == 0)
        throw AppError(QStringLiteral("Nenhuma guia aberta para receber os procedimentos."));

    auto &conn = *DmClinica->UniConnectionCliente;
    const qint64 cliId = Session.cliId();
    const qint64 guId = m_editor.guiaId;
    const QDate guData = m_editor.guiaData;
    const EntradaUnidade entrada = entradaUnidade();
    const Procedimento pro = procedimento();
    const int itemTecnica = rbTecnica->itemIndex();
    const int unidades = editQtde->value();
    const auto r = LinhasGuiaGravacao::gravaUnidades(conn, cliId, guId, unidades, [&](const Contagem &conta) {
        return linhaDaUnidade(guId, guData, pro, precoUnidade(entrada, conta), itemTecnica, entrada.fator, prof);
    });
    // A guide in a lot ends here with a message and no re-read; a guide that is not found is
    // raised as an error instead.
    if (r == LinhasGuiaGravacao::Resultado::EmLote) {
        RegistryKit::info(LinhasGuiaGravacao::kMsgEmLote);
        return;
    }
    if (r == LinhasGuiaGravacao::Resultado::NaoEncontrada)
        throw AppError(QStringLiteral("A guia não foi encontrada."));
    // The editor's dataset is optional and may still be closed, hence the test and refreshOrOpen.
    // The total is recalculated last, after the new lines are stored.
    if (Dataset *linhas = m_editor.linhasExecutadas)
        linhas->refreshOrOpen();
    CalculaTotal();
}

// Tests what is on screen before asking, then lets removeLinha decide again, since the row and the
// lot number held here may be out of date by then.
void TIncluiProcedimentosSADTv400::Button1Click()
{
    Dataset *linhas = m_editor.linhasExecutadas;
    if (!linhas)
        return;
    if (!linhas->isOpen() || linhas->isEmpty())
        return;
    if (linhas->value("PRepasseF").toString().trimmed() == QLatin1String("F")) {
        RegistryKit::info(LinhasGuiaGravacao::kMsgRepasseFeito);
        return;
    }
    if (m_editor.guiaCodigoLote > 0) {
        RegistryKit::info(LinhasGuiaGravacao::kMsgEmLote);
        return;
    }
    if (!RegistryKit::ask(QStringLiteral("Deseja exluir este procedimento?")))
        return;
    // The key is taken before the deletion and the refresh, which can change the current row.
    const qint64 linha = linhas->value("GuiProcedID").toLongLong();
    auto r = LinhasGuiaGravacao::Resultado::Sumiu;
    try {
        r = LinhasGuiaGravacao::removeLinha(*DmClinica->UniConnectionCliente, Session.cliId(), m_editor.guiaId, linha);
    } catch (const EDatabaseError &) {
        RegistryKit::info(QStringLiteral("Falha ao excluir, tente novamente."));
        return;
    }
    // Done for a refusal too, because a refusal at this point means the list shown was out of
    // date. Results other than the two refusals, including a line that was already gone, go on to
    // CalculaTotal.
    linhas->refresh();
    if (r == LinhasGuiaGravacao::Resultado::EmLote)
        RegistryKit::info(LinhasGuiaGravacao::kMsgEmLote);
    else if (r == LinhasGuiaGravacao::Resultado::Repassado)
        RegistryKit::info(LinhasGuiaGravacao::kMsgRepasseFeito);
    else
        CalculaTotal();
}
