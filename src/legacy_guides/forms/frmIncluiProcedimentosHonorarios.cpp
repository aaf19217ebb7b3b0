/*
 * Adds procedure lines to one fee guide and removes them, filling in the guide-specific steps of
 * the screen inherited from ProcedimentosSADTTela. abre() sets the accommodation flags before it
 * builds the dialog, and the constructor makes sure a working set exists before buildLayout()
 * binds the lower grid to it. Both grava() and Button1Click() write through HonorarioGravacao on
 * the client connection, then refresh the set's lines and recalculate the total once a write is
 * stored. Because the set may belong to the opener, those refreshes also change what the opener
 * sees.
 */
#include "frmIncluiProcedimentosHonorarios.h"

#include "AppError.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "GuiaAntigaConjunto.h"
#include "GuiaCodigos.h"
#include "HonorarioGravacao.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

using namespace frmIncluiProcedimentosHonorarios;

namespace {

const QString kMsgLote = QStringLiteral("A guia está em um lote, retire antes de alterar.");

} // namespace

namespace frmIncluiProcedimentosHonorarios {

void abre(QWidget *parent, const Abertura &abertura)
{
    // Trimmed so that a padded value such as "A " still matches. Both flags are assigned on each
    // opening, so a guide with "E" or an empty value clears what the previous guide left and gets
    // factor 1.0.
    const QString a = abertura.Hon_Atendimento.trimmed();
    SDobraS = a == QLatin1String("A");
    SHospDiaS = a == QLatin1String("D");
    auto *d = new TIncluiProcedimentosHonorarios(abertura, parent);
    IncluiProcedimentosHonorarios = d;
    Forms::execModal(d);
}

// Day hospital is tested first, so it wins if both flags are on: the result is 1.5, not 2.0.
// abre() cannot set both, but the flags are writable globals.
double fatorAcomodacao()
{
    if (SHospDiaS)
        return 1.5;
    return SDobraS ? 2.0 : 1.0;
}

} // namespace frmIncluiProcedimentosHonorarios

TIncluiProcedimentosHonorarios::TIncluiProcedimentosHonorarios(const frmIncluiProcedimentosHonorarios::Abertura &abertura, QWidget *parent)
    : ProcedimentosSADTTela(parent), m_guia(abertura)
{
    // m_guia is a copy, so storing the pointer in it does not alter the opener's Abertura. The
    // rest of the class uses m_guia.conjunto without asking who owns it; m_proprio is set only
    // when the set was created here and has to be destroyed with the dialog.
    if (!m_guia.conjunto) {
        m_proprio = std::make_unique<GuiaAntigaConjunto>(GuiaAntigaConjunto::Tipo::Honorario,
                                                         DmClinica->UniConnectionCliente, this);
        m_proprio->abre(Session.cliId(), m_guia.Hon_Codigo);
        m_guia.conjunto = m_proprio.get();
    }
    setObjectName(QStringLiteral("TIncluiProcedimentosHonorarios"));
    setWindowTitle(QStringLiteral("Procedimentos de Guia de Honorário"));
    aparaCPF = true;
    buildLayout();
    ligaTela();
}

// Defined here because the header only forward-declares GuiaAntigaConjunto, and the unique_ptr
// needs the complete type to delete it.
TIncluiProcedimentosHonorarios::~TIncluiProcedimentosHonorarios() = default;

void TIncluiProcedimentosHonorarios::buildLayout()
{
    Textos textos;
    textos.titulo = QStringLiteral("PROCEDIMENTOS PARA GUIA DE HONORÁRIO");
    textos.legendaVia = QStringLiteral("Via");
    textos.rotulosValores = {QStringLiteral("Vr. Med."), QStringLiteral("Red/Acres:"), QStringLiteral("Filme:"),
                             QStringLiteral("UCO:")};
    textos.rotulosCalculo = {QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("+"),
                             QStringLiteral("Vr. Unitário"), QStringLiteral("= Vr. Total:")};
    textos.legendaGrade.clear();
    textos.rotuloSelecionado = QStringLiteral("Procedimento selecionado:");
    montaTela(this, GuiaCodigos::itens(GuiaCodigos::Conjunto::GrauParticipacao), textos);
    editBusca->setPlaceholderText(QStringLiteral("Localizar por código ou nome"));
    editBusca->setMaxLength(100);
    editCPFCodigoOP->setMaxLength(20);

    // The grid shows the set's own dataset. No query is run here, so lines the opener has already
    // loaded appear as they are.
    auto *grade2 = new DatasetGrid(DBGrid2, m_guia.conjunto->linhas, this);
    grade2->setColumns({{"Hon_Seq", "Seq. Ref."},
                        {"Pro_Codigo", "21-Código"},
                        {"Pro_Nome", "22-Descrição", 240},
                        {"Pro_Qtde", "23-Qtde"},
                        {"Pro_ValorUnit", "27-Vr. Unit"},
                        {"Pro_Red", "26-%"},
                        {"Pro_ValorTotal", "28-Vr. Tot"},
                        {"Pro_Data", "17-Data"},
                        {"Pro_Via", "24-Via"},
                        {"Pro_Tec", "25-Tec"},
                        {"Pro_TabelaTISS", "20-Tabela"},
                        {"Con_Repasse", "Tem Repasse"},
                        {"Pro_VrFilme", "Filme R$"},
                        {"Pro_VrUCO", "UCO R$"}});
}

qint64 TIncluiProcedimentosHonorarios::cliIdBusca() const
{
    return Session.cliId();
}

void TIncluiProcedimentosHonorarios::dExibeProcedimentoDataChange()
{
    CarregaDadosProcedimento();
}

// Takes the procedure code from the current row of dsProcedimento, not from the search box. The
// quantity is not part of the input: the price is for one unit, and callers deal with the quantity
// themselves.
GuiaAntigaPreco::EntradaUnidade TIncluiProcedimentosHonorarios::entradaUnidade() const
{
    GuiaAntigaPreco::EntradaUnidade e;
    e.grau = HonorarioGravacao::codigoGrau(lkpGrauPart->currentText());
    e.codigo = DmClinica->dsProcedimento->value("Pro_Codigo").toString().trimmed();
    e.codOpCPF = editCPFCodigoOP->text();
    e.vrMedico = editVrMedico->value();
    e.vrUco = editVrUCO->value();
    e.vrFilme = Dinheiro::deReais(editVrFilme->value());
    e.fator = editredAcres->value();
    e.itemVia = rbVia->itemIndex();
    e.operadora = m_operadora;
    return e;
}

// Prices one unit against the lines stored for the guide at this moment, so repetitions already
// saved count. Type "P" allows a single unit: with 3 in the box the user is told, the box goes
// back to 1 and the unit price is returned unchanged. Once the box holds 1 the condition is false,
// so a further call stays silent.
GuiaAntigaPreco::PrecoUnidade TIncluiProcedimentosHonorarios::calculaPreco(const GuiaAntigaPreco::EntradaUnidade &e)
{
    const GuiaAntigaPreco::PrecoUnidade u = GuiaAntigaPreco::precifica(
        e, GuiaAntigaPreco::leLinhas(*DmClinica->UniConnectionCliente, Session.cliId(),
                                     GuiaAntigaPreco::Tabela::Honorario, m_guia.Hon_Codigo));
    if (u.tipo == QLatin1String("P") && editQtde->value() > 1) {
        RegistryKit::info(HonorarioGravacao::mensagemQuantidade());
        editQtde->setValue(1);
    }
    return u;
}

LinhaProcedimento::RegrasLinha TIncluiProcedimentosHonorarios::regrasLinha() const
{
    return {};
}

void TIncluiProcedimentosHonorarios::grava()
{
    HonorarioGravacao::PedidoLinha p;
    p.entrada = entradaUnidade();
    p.procedimento = procedimento();
    // Only the code is trimmed; the rest of the procedure goes on as the base class gave it.
    p.procedimento.codigo = p.procedimento.codigo.trimmed();
    p.itemTecnica = rbTecnica->itemIndex();
    p.quantidade = editQtde->value();
    p.profissional = profissionalDaLinha();
    if (!p.profissional) {
        p.entrada.codOpCPF.clear(); // counted as the lines are written: without a professional
    }
    // Repeats the type "P" limit, because clearing the CPF above changes the input calculaPreco()
    // may have judged. The line list is empty since only the type is used here and this price is
    // thrown away. A typed 3 becomes 1 both in the box and in the request, so one line is asked
    // for.
    if (p.quantidade > 1 && GuiaAntigaPreco::precifica(p.entrada, {}).tipo == QLatin1String("P")) {
        RegistryKit::info(HonorarioGravacao::mensagemQuantidade());
        editQtde->setValue(1);
        p.quantidade = 1;
    }
    const auto r = HonorarioGravacao::incluiLinhas(*DmClinica->UniConnectionCliente, Session.cliId(),
                                                   m_guia.Hon_Codigo, p, kMsgLote);
    // A refusal leaves the typed values and the grid untouched, so the user can correct them and
    // save again.
    if (!r.resultado.gravada) {
        RegistryKit::info(r.resultado.recusa);
        return;
    }
    m_guia.conjunto->linhas->refreshOrOpen();
    CalculaTotal();
}

// Removes the current line. The cheap checks on loaded data come before the question, so the user
// is not asked to confirm something already known to be impossible.
void TIncluiProcedimentosHonorarios::Button1Click()
{
    CatalogDataset *linhas = m_guia.conjunto->linhas;
    if (!linhas->isOpen() || linhas->isEmpty() || linhas->recNo() < 0)
        return;
    if (linhas->value("Con_Repasse").toString().trimmed() == QLatin1String("S")) {
        RegistryKit::info(QStringLiteral("O repasse deste procedimento já foi feito, alteração não permitida."));
        return;
    }
    // An early answer from the guide row in memory, which may be out of date or not open. In that
    // case the removal goes on, and removeLinha() gets the same lot message for its own refusal.
    const CatalogDataset *guia = m_guia.conjunto->guia;
    if (guia->isOpen() && guia->value("Hon_Lote").toLongLong() > 0) {
        RegistryKit::info(kMsgLote);
        return;
    }
    if (!RegistryKit::ask(QStringLiteral("Deseja exluir este procedimento?")))
        return;
    GuiaAntigaAlteracao::Resultado r;
    // A database error ends here with a message and leaves the grid as it was. Other exceptions
    // pass on to the caller.
    try {
        r = HonorarioGravacao::removeLinha(*DmClinica->UniConnectionCliente, Session.cliId(), m_guia.Hon_Codigo,
                                           linhas->value("Hon_ProCodigo").toLongLong(), kMsgLote);
    } catch (const EDatabaseError &) {
        RegistryKit::info(QStringLiteral("Falha ao excluir, tente novamente."));
        return;
    }
    // Refreshed even after a refusal, since the refusal may mean the rows on screen are stale. The
    // total is recalculated only when a line really went.
    linhas->refresh();
    if (!r.gravada)
        RegistryKit::info(r.recusa);
    else
        CalculaTotal();
}
