/*
 * Adds and removes the procedure lines of an SP/SADT guide, writing each change through
 * GuiaAntigaAlteracao::aplica() with a lambda that describes the change while the guide is locked.
 * abre() presets the dialog and passes the operator through a global that opIdBusca() reads, so it
 * has to be set before the modal loop starts. The lines sit in a dataset the dialog creates for
 * itself; reabreLinhas() loads it on showing and again after a write or a refused removal.
 */
#include "frmIncluiProcedimentosSADT.h"

#include "GuiaAntigaTravada.h"

#include "AppError.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "GuiaAntigaAlteracao.h"
#include "GuiaAntigaCodigos.h"
#include "LinhasGuiaAntigaConsultas.h"
#include "RegistryKit.h"

#include <QComboBox>
#include <QSpinBox>

using namespace frmIncluiProcedimentosSADT;
using namespace GuiaAntigaPreco;

namespace frmIncluiProcedimentosSADT {

QString mensagemLote()
{
    return QStringLiteral("A guia está em um lote, retire antes de alterar.");
}

void abre(QWidget *parent, const Abertura &abertura)
{
    auto *d = new TIncluiProcedimentosSADT(abertura.guia, parent);
    IncluiProcedimentosSADT = d;
    d->setProfissional(abertura.medIdProposto);
    d->lkpGrauPart->setCurrentIndex(abertura.itemGrau);
    // Called by hand after setProfissional(), because choosing the professional in code is not the
    // user closing the list, and the fields that follow from the choice are to match the proposed
    // one.
    d->lkpProfissionalCloseUp();
    // The search reads this global, while opIdPercentuais() reads the guide itself. A dialog built
    // without abre() would search with whatever operator was left here, 0 at program start.
    OpIDBuscaChamada = abertura.guia.opId;
    Forms::execModal(d);
    // The modal run is over and the dialog freed, so only globals are touched from here on.
    // OpIDBuscaChamada keeps its last value.
    SDobraS = false;
    SHospDiaS = false;
    SOrigemChamadaS = QStringLiteral("SADT");
}

} // namespace frmIncluiProcedimentosSADT

TIncluiProcedimentosSADT::TIncluiProcedimentosSADT(const frmIncluiProcedimentosSADT::Guia &guia, QWidget *parent)
    : ProcedimentosSADTTela(parent), m_guia(guia)
{
    setObjectName(QStringLiteral("TIncluiProcedimentosSADT"));
    setWindowTitle(QStringLiteral("Procedimentos de Guias SADT"));
    dsLinhas = LinhasGuiaAntigaConsultas::criaLinhasSADT(DmClinica->UniConnectionCliente, this);
    // montaTela() takes GuiaCodigos items, but the degrees of this guide come from the
    // GuiaAntigaCodigos list, so each one is copied across.
    QList<GuiaCodigos::Item> graus;
    for (const GuiaAntigaCodigos::Item &g : GuiaAntigaCodigos::itens(GuiaAntigaCodigos::Conjunto::GrauParticipacao))
        graus.append({g.codigo, g.texto});
    montaTela(this, graus);
    auto *grade2 = new DatasetGrid(DBGrid2, dsLinhas, this);
    grade2->setColumns({{"Pro_Seq", "Seq."},
                        {"Pro_Codigo", "Código"},
                        {"Pro_Nome", "Descrição", 240},
                        {"Pro_Qtde", "Qtde"},
                        {"Pro_ValorUnit", "Vr. Unit"},
                        {"Pro_Red", "%"},
                        {"Pro_ValorTotal", "Vr. Tot"},
                        {"Pro_Data", "Data"},
                        {"Pro_Via", "Via"},
                        {"Pro_Tec", "Tec"},
                        {"Pro_TabelaTISS", "Tabela"},
                        {"Con_repasse", "Tem Repasse"},
                        {"Pro_VrFilme", "Filme R$"},
                        {"Pro_VrUCO", "UCO R$"},
                        {"Med_Nome", "Profissional", 200}});
    ligaTela();
}

TIncluiProcedimentosSADT::~TIncluiProcedimentosSADT() = default;

void TIncluiProcedimentosSADT::reabreLinhas()
{
    LinhasGuiaAntigaConsultas::abreLinhasSADT(*dsLinhas, m_guia.cliId, m_guia.conCodigo);
}

// A preview against the lines stored now. grava() prices again from the locked guide, so the saved
// price can differ if lines were added in between.
PrecoUnidade TIncluiProcedimentosSADT::calculaPreco(const EntradaUnidade &e)
{
    return precifica(e, leLinhas(*DmClinica->UniConnectionCliente, m_guia.cliId, Tabela::Consulta, m_guia.conCodigo));
}

LinhaProcedimento::RegrasLinha TIncluiProcedimentosSADT::regrasLinha() const
{
    LinhaProcedimento::RegrasLinha r;
    r.confereProfissional = confereProfissional;
    r.confereProcedimento = confereProcedimento;
    r.procedimentoPorUltimo = true;
    return r;
}

void TIncluiProcedimentosSADT::grava()
{
    // The screen is read completely before the guide is locked, so the lambda below works on plain
    // values and does not touch the widgets.
    Unidade u;
    u.procedimento = procedimento();
    u.entrada = entradaUnidade();
    u.itemTecnica = rbTecnica->itemIndex();
    u.quantidadeDigitada = editQtde->value();
    u.data = m_guia.conData;
    u.profissional = profissionalDaLinha();
    GuiaAntigaAlteracao::Alvo alvo;
    alvo.conn = DmClinica->UniConnectionCliente;
    alvo.cliId = m_guia.cliId;
    alvo.chave = m_guia.conCodigo;
    alvo.mensagemLote = mensagemLote();
    const auto r = GuiaAntigaAlteracao::aplica(alvo, [&](const GuiaAntigaAlteracao::GuiaTravada &guia) {
        GuiaAntigaAlteracao::Alteracao a;
        QList<LinhaContada> linhas = contadas(Tabela::Consulta, guia.linhas);
        // Each new line joins the counted list before the next is priced. With 1 line stored and
        // quantity 3, the units are priced against 1, 2 and 3 lines; without the append all three
        // would be priced as the first. The rows are collected in one Alteracao, so they are
        // written together.
        for (int i = 0; i < u.quantidadeDigitada; ++i) {
            const QVariantMap linha = linhaDaUnidade(Tabela::Consulta, u, precifica(u.entrada, linhas));
            linhas << contada(Tabela::Consulta, linha);
            a.linhasNovas << linha;
        }
        return a;
    });
    if (!r.gravada) {
        RegistryKit::info(r.recusa);
        return;
    }
    reabreLinhas();
    CalculaTotal();
}

void TIncluiProcedimentosSADT::Button1Click()
{
    if (!dsLinhas->isOpen() || dsLinhas->isEmpty())
        return;
    if (dsLinhas->value("Con_repasse").toString().trimmed() == QLatin1String("S")) {
        RegistryKit::info(GuiaAntigaAlteracao::mensagemRepasse());
        return;
    }
    // Read from the database rather than from the grid, to refuse before asking. The lot can still
    // change while the question is open, which is why the target below carries the lot message
    // too.
    if (LinhasGuiaAntigaConsultas::loteSADT(*DmClinica->UniConnectionCliente, m_guia.cliId, m_guia.conCodigo) > 0) {
        RegistryKit::info(mensagemLote());
        return;
    }
    if (!RegistryKit::ask(QStringLiteral("Deseja exluir este procedimento?")))
        return;
    // The key is taken once and captured by value, so the removal does not depend on which row is
    // current later.
    const qint64 linha = dsLinhas->value("con_ID").toLongLong();
    GuiaAntigaAlteracao::Alvo alvo;
    alvo.conn = DmClinica->UniConnectionCliente;
    alvo.cliId = m_guia.cliId;
    alvo.chave = m_guia.conCodigo;
    alvo.mensagemLote = mensagemLote();
    GuiaAntigaAlteracao::Resultado r;
    try {
        r = GuiaAntigaAlteracao::aplica(alvo, [linha](const GuiaAntigaAlteracao::GuiaTravada &) {
            GuiaAntigaAlteracao::Alteracao a;
            a.linhasRemovidas << linha;
            return a;
        });
    } catch (const EDatabaseError &) {
        RegistryKit::info(QStringLiteral("Falha ao excluir, tente novamente."));
        return;
    }
    // Reloaded before the result is examined: after a refusal the user then sees the guide's
    // present lines along with the reason.
    reabreLinhas();
    if (!r.gravada) {
        RegistryKit::info(r.recusa);
        return;
    }
    CalculaTotal();
}
