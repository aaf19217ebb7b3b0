/*
 * Loads a clinic appointment and its consultation guide, creates the guide when a new one is asked
 * for, and lets the user switch its charging type or print it. CarregaDadosGuia drives the
 * sequence: the appointment is read first, then the guide is created or found, and the view is
 * painted before the required fields and the check are applied. montaVista turns the open datasets
 * into that view. IDDaGuiaC, NovaGuiaConsulta, TipodeCobrancaGC and VersaoGuiaCheck carry state
 * between these steps, so the order in which they are set matters.
 */
#include "frmTISSGuiaConsultaV400.h"

#include "Dataset.h"
#include "DatasetReportRows.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "GuiaConsultaGravacao.h"
#include "Session.h"
#include "print/ImpressaoGuiaConsultaFastReports.h"

#include <QSqlField>

using namespace frmTISSGuiaConsultaV400;
using namespace GuiaConsultaRegras;

namespace {

const QString kCaption = QStringLiteral("VESTREL DIZEZURI");

// The current row of an open dataset as a record; empty when there is none.
QSqlRecord registro(const Dataset *ds)
{
    QSqlRecord r;
    // A closed dataset, an empty one or one without a current row gives a record with no fields,
    // so callers can test isEmpty() and value() yields an invalid QVariant.
    if (!ds->isOpen() || ds->isEmpty() || ds->recNo() < 0)
        return r;
    for (const QString &nome : ds->fieldNames()) {
        // Values are copied field by field into a detached snapshot, which stays as it is when the
        // dataset later moves, closes or reopens.
        QSqlField f(nome);
        f.setValue(ds->value(nome));
        r.append(f);
    }
    return r;
}

void info(const QString &texto)
{
    Dialogs::messageBox(texto, kCaption, Dialogs::Icon::Information, Dialogs::Ok);
}

} // namespace

TTISSGuiaConsultaV400::TTISSGuiaConsultaV400(QWidget *parent)
    : TGuiaEditorV400({QStringLiteral("TTISSGuiaConsultaV400"), QStringLiteral("Guia de Consulta"),
                       QStringLiteral("GUIA DE CONSULTA"), QStringLiteral("C"), Lado::Clinica},
                      parent)
{
    // The datasets share the client connection. They get their SQL here, but none is opened until
    // the load methods have set its parameters.
    DbConnection *conn = DmClinica->UniConnectionCliente;
    dsConsulta = new Dataset(QStringLiteral("dsConsulta"), conn, this);
    dsConsulta->setSql(QStringLiteral("CALL vestrel35_clientes.sp_retornadadosconsulta(:pCliID, :pConCodigo)"));
    dsGuia = new Dataset(QStringLiteral("dsGuia"), conn, this);
    dsGuia->setSql(QStringLiteral("CALL vestrel35_clientes.sp_guiaconsulta(:pCliID, :pGuID)"));
    dsGuiaEdit = new Dataset(QStringLiteral("dsGuiaEdit"), conn, this);
    // The guide type and the client are part of the condition, so an id belonging to another type
    // of guide or another client gives no row.
    dsGuiaEdit->setSql(QStringLiteral(
        "SELECT GuID, GuData, Cli_ID, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, VersaoTISS, PacCodigo, "
        "OpNumero, RegANS, NumGuiaPrestador, NumGuiaOperadora, NumCarteira, ValidadeCarteira, NomeSocial, "
        "NomePaciente, "
        "AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, CnesExecutante, IndicacaoAcidente, VrTotalProced, "
        "VrTotalGerarl, ObservacaoJustificativa, NomeProfExecutante, ConselhoProfExecutante, NumeroConsProfExecutante, "
        "UFProfExecutante, CBOProfExecutante, CoberturaEspecial, RegimeAtendimento, SaudeOcupacional, DataAtendimento, "
        "TipoConsulta, GuiFaturada, CodigoLote, GuTipoCobranca, GuValida FROM vestrel35_guias.guia_tuss_novopadrao "
        "WHERE GuID=:pGuID AND GuTipoGuia='C' AND Cli_ID=:pCliID"));
    dsProcedimento = new Dataset(QStringLiteral("dsProcedimento"), conn, this);
    // The LEFT JOIN keeps procedure lines whose table code has no match in the terminology list;
    // those show 'Tabela não informada'. The ORDER BY fixes which line comes first, and that is
    // the one montaVista shows.
    dsProcedimento->setSql(QStringLiteral(
        "SELECT P.GuiProcedID, P.GuiID, P.TipoItem, P.DataRealizacao, P.Tabela, P.CodigoProcedimento, P.Descricao, "
        "P.Qtde, P.VrUnit, P.VrTotal, P.VrUCO, "
        "CASE WHEN T.term_Codigo IS NULL THEN 'Tabela não informada' "
        "ELSE CONCAT(T.term_Codigo, ' - ', T.term_Descricao) END AS TabelaD "
        "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos P "
        "LEFT JOIN vestrel35_clientes.cad_terminologias T ON T.term_Codigo = P.Tabela "
        "WHERE P.GuiID=:pGuiID ORDER BY P.GuiProcedID"));
    dsProcedimentoEdit = new Dataset(QStringLiteral("dsProcedimentoEdit"), conn, this);
    dsProcedimentoEdit->setSql(QStringLiteral(
        "SELECT GuiProcedID, GuiID, TipoItem, DataRealizacao, Tabela, CodigoProcedimento, Descricao, Qtde, VrUnit, "
        "VrTotal, VrUCO, Med_ID, CodigoOpCPF, NomeProfissional, ConselhoProfissional, NumeroConselho, UFProfissional "
        "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=:pGuiID ORDER BY GuiProcedID"));

    // The factory is optional; when it is empty, setRegras is not called.
    if (fabricaRegras)
        setRegras(fabricaRegras());
    registraClique(QStringLiteral("Será faturada como:"), [this] { trocaTipoCobranca(); });
    pinta(); // the empty view: sections shown, buttons off
}

TTISSGuiaConsultaV400::~TTISSGuiaConsultaV400() = default;

// Gives -1 when no guide is on view, a value callers can tell apart from an id.
int TTISSGuiaConsultaV400::guiaMostrada() const
{
    return m_vista.vazia() ? -1 : m_vista.guia.value(QStringLiteral("GuID")).toInt();
}

// Gives 0 when there is no appointment, since the missing field converts to zero.
qint64 TTISSGuiaConsultaV400::operadora() const
{
    return consulta().value(QStringLiteral("Op_ID")).toLongLong();
}

// Until the first load has opened dsConsulta, this is an empty record. Afterwards it reflects the
// dataset's current row at each call, including after atualizaDadosEstaticos has reopened it.
QSqlRecord TTISSGuiaConsultaV400::consulta() const
{
    return m_consultaLida ? registro(dsConsulta) : QSqlRecord();
}

void TTISSGuiaConsultaV400::CarregaDadosGuia()
{
    // 1. the clinic's appointment
    dsConsulta->close();
    dsConsulta->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsConsulta->setParam(QStringLiteral("pConCodigo"), CstNumeroAGUIAConsultaA);
    dsConsulta->open();
    m_consultaLida = true;
    // Both early exits stop before a guide is created or the guide datasets are touched.
    if (dsConsulta->isEmpty()) {
        info(mensagemSemConsulta());
        return;
    }
    // 2. a usable TISS version ("Nenhuma", empty or an unknown text stop alike)
    if (RetornaVersaoTISSNumerica(dsConsulta->value(QStringLiteral("Op_versaoTiss")).toString()) == 0) {
        info(mensagemSemVersao());
        return;
    }
    // 3. create or show
    if (NovaGuiaConsulta) {
        // Creation stores the new id in IDDaGuiaC, which the load that follows uses as its
        // parameter, so the two calls cannot be swapped.
        if (!CriaNovaGuia())
            return;
        CarregaDadosVizuaisdaGuia();
    } else {
        CarregaDadosVizuaisdaGuia();
        VerificaTipoCobarncaEmEdicao();
    }
    pinta();
    // 4. visibility (in the view), the operator's required values, the check's paint
    FiltraCamposObrigatorios();
    ConsisteForm();
}

bool TTISSGuiaConsultaV400::CriaNovaGuia()
{
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const QSqlRecord c = consulta();
    // The guide is built from the appointment row just loaded and the clinic's own data; the id
    // returned becomes the current guide.
    const int guId = GuiaConsultaGravacao::cria(conn, c, GuiaConsultaGravacao::leClinica(conn, Session.cliId()));
    IDDaGuiaC = guId;
    NovaGuiaConsulta = false; // created: the next load shows it
    return true;
}

void TTISSGuiaConsultaV400::CarregaDadosVizuaisdaGuia()
{
    // Reads the guide twice: through the stored procedure for display, and as its table row in
    // dsGuiaEdit. Both are closed before their parameters change, so reopening runs the query
    // again.
    dsGuia->close();
    dsGuia->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsGuia->setParam(QStringLiteral("pGuID"), IDDaGuiaC);
    dsGuia->open();
    dsGuiaEdit->close();
    dsGuiaEdit->setParam(QStringLiteral("pGuID"), IDDaGuiaC);
    dsGuiaEdit->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsGuiaEdit->open();
    // Closed before the guide is checked, so that a guide refused below does not leave the
    // previous guide's lines open.
    dsProcedimento->close();
    dsProcedimentoEdit->close();
    // a guide of the appointment only: another appointment's guide is not shown here
    const bool daConsulta =
        !dsGuia->isEmpty() && dsGuia->value(QStringLiteral("GuRegOrigem")).toLongLong() == CstNumeroAGUIAConsultaA;
    if (!daConsulta) {
        dsGuia->close();
        dsGuiaEdit->close();
        return;
    }
    const QVariant guId = dsGuia->value(QStringLiteral("GuID"));
    dsProcedimento->setParam(QStringLiteral("pGuiID"), guId);
    dsProcedimento->open();
    dsProcedimentoEdit->setParam(QStringLiteral("pGuiID"), guId);
    dsProcedimentoEdit->open();
    // Reached once the guide is accepted. After a refusal the variable keeps its old value, which
    // is why montaVista ignores it when there is no guide.
    TipodeCobrancaGC = dsGuia->value(QStringLiteral("GuTipoCobranca")).toString();
}

void TTISSGuiaConsultaV400::VerificaTipoCobarncaEmEdicao()
{
    // The table row's charging type replaces the one read through the stored procedure; without
    // such a row the earlier value stays.
    if (dsGuiaEdit->isOpen() && !dsGuiaEdit->isEmpty())
        TipodeCobrancaGC = dsGuiaEdit->value(QStringLiteral("GuTipoCobranca")).toString();
}

GuiaVista::Vista TTISSGuiaConsultaV400::montaVista()
{
    const QSqlRecord guia = registro(dsGuia);
    QSqlRecord linha;
    if (dsProcedimento->isOpen() && !dsProcedimento->isEmpty()) {
        // The view takes a single procedure line, the first by GuiProcedID. When there is none,
        // linha stays an empty record.
        dsProcedimento->first();
        linha = registro(dsProcedimento);
    }
    GuiaVista::Vista v = GuiaVista::consulta(guia, linha, guia.isEmpty() ? QString() : TipodeCobrancaGC);
    // imprime relies on this version to decide about the social name. An empty view leaves the
    // last one unchanged.
    if (!v.vazia())
        VersaoGuiaCheck = v.versao;
    return v;
}

AtualizacaoEstatica TTISSGuiaConsultaV400::atualizaDadosEstaticos(const GuiaAlteracao::GuiaTravada &g)
{
    // the registers as they are now
    dsConsulta->close();
    // Reopens with the parameters CarregaDadosGuia set, so the same appointment is read again and
    // the locked guide in g is compared with fresh values.
    dsConsulta->open();
    return GuiaConsultaRegras::atualizaDadosEstaticos(g.guia, consulta());
}

void TTISSGuiaConsultaV400::trocaTipoCobranca()
{
    // "P" is told it cannot switch and stops; "C" and "O" switch to each other after a
    // confirmation whose default answer is No. Another value, or an empty one, does nothing.
    const QString tipo = TipodeCobrancaGC.trimmed();
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    if (tipo == QLatin1String("P")) {
        info(mensagemParticular());
        return;
    }
    const QSqlRecord c = consulta();
    if (tipo == QLatin1String("C")) {
        if (Dialogs::messageBox(perguntaParaCooperativa(), kCaption, Dialogs::Icon::Question,
                                Dialogs::Yes | Dialogs::No, Dialogs::No)
            != Dialogs::Yes)
            return;
        altera(GuiaConsultaGravacao::calculoParaCooperativa(conn, Session.cliId(), c));
    } else if (tipo == QLatin1String("O")) {
        if (Dialogs::messageBox(perguntaParaConvenio(), kCaption, Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No,
                                Dialogs::No)
            != Dialogs::Yes)
            return;
        // Going back to "C" also needs the clinic's data, which the opposite switch does not.
        altera(GuiaConsultaGravacao::calculoParaConvenio(conn, Session.cliId(), c,
                                                         GuiaConsultaGravacao::leClinica(conn, Session.cliId())));
    }
}

void TTISSGuiaConsultaV400::imprime()
{
    // 1. the edit row again; 2. a fresh holder on the view's rows
    dsGuiaEdit->close();
    dsGuiaEdit->open();
    TImpressaoGuiaConsultaFastReports h;
    // The holder keeps plain pointers to these two local adapters, so they must stay alive until
    // the print call at the end has returned.
    DatasetReportRows guia(dsGuia), linhas(dsProcedimento);
    h.frxGuia = &guia;
    h.frxProcedimento = &linhas;
    // 3. the social name only from version 4.00.00 on
    if (VersaoGuiaCheck >= 1 && VersaoGuiaCheck <= 6)
        h.fastGuiaCon.hide(QStringLiteral("Memo18"));
    // 4. a cooperative guide hides the contracted party and the value
    if (TipodeCobrancaGC == QLatin1String("O"))
        h.OcultaFastGuiaConsulta();
    // 5. straight to the printer
    h.print(h.fastGuiaCon);
}
