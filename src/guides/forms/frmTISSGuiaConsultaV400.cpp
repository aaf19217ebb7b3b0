#include "frmTISSGuiaConsultaV400.h"

#include "GuiaTela.h"

#include "Dataset.h"
#include "DmClinicaDados.h"
#include "GuiaConsultaComum.h"
#include "GuiaConsultaGravacao.h"
#include "GuiaRegras.h"
#include "Session.h"

using namespace GuiaConsultaRegras;

namespace {

using GuiaConsultaComum::registro;

} // namespace

TTISSGuiaConsultaV400::TTISSGuiaConsultaV400(const Aberturas::GuiaConsultaV400 &abertura, QWidget *parent)
    : TGuiaConsultaEditorV400({QStringLiteral("TTISSGuiaConsultaV400"), QStringLiteral("Guia de Consulta"),
                               QStringLiteral("GUIA DE CONSULTA"), QStringLiteral("C"), Lado::Clinica},
                              parent),
      m_abertura(abertura)
{
    setRegras(fabricaRegras ? fabricaRegras() : GuiaRegras::consulta(DmClinica->UniConnectionCliente));
    pinta(); // the empty view: sections shown, buttons off
    registraEdicoes(true);
}

TTISSGuiaConsultaV400::~TTISSGuiaConsultaV400() = default;

qint64 TTISSGuiaConsultaV400::operadora() const
{
    return registros().value(QStringLiteral("Op_ID")).toLongLong();
}

QSqlRecord TTISSGuiaConsultaV400::registros() const
{
    return m_consultaLida ? registro(dsConsulta) : QSqlRecord();
}

void TTISSGuiaConsultaV400::CarregaDadosGuia()
{
    // 1. the clinic's appointment
    dsConsulta->close();
    dsConsulta->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsConsulta->setParam(QStringLiteral("pConCodigo"), m_abertura.CstNumeroAGUIAConsultaA);
    dsConsulta->open();
    m_consultaLida = true;
    if (dsConsulta->isEmpty()) {
        GuiaAlteracao::aviso(mensagemSemConsulta());
        return;
    }
    // 2. a usable TISS version ("Nenhuma", empty or an unknown text stop alike)
    if (RetornaVersaoTISSNumerica(dsConsulta->value(QStringLiteral("Op_versaoTiss")).toString()) == 0) {
        GuiaAlteracao::aviso(mensagemSemVersao());
        return;
    }
    // 3. create or show
    if (m_abertura.NovaGuiaConsulta) {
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
    const QSqlRecord c = registros();
    const qint64 guId = GuiaConsultaGravacao::cria(conn, c, GuiaConsultaGravacao::leClinica(conn, Session.cliId()));
    m_abertura.IDDaGuiaC = guId;
    m_abertura.NovaGuiaConsulta = false; // created: the next load shows it
    return true;
}

void TTISSGuiaConsultaV400::CarregaDadosVizuaisdaGuia()
{
    // a guide of the appointment only: another appointment's guide is not shown here
    reabreGuia(m_abertura.IDDaGuiaC, m_abertura.CstNumeroAGUIAConsultaA);
}

AtualizacaoEstatica TTISSGuiaConsultaV400::atualizaDadosEstaticos(const GuiaAlteracao::GuiaTravada &g)
{
    // the registers as they are now
    dsConsulta->close();
    dsConsulta->open();
    return GuiaConsultaRegras::atualizaDadosEstaticos(g.guia, registros());
}

// --- field edits ---------------------------------------------------------------------------------

void TTISSGuiaConsultaV400::DBText26Click()
{
    const QSqlRecord c = registros();
    GuiaEdicao::DadosProcedimento d;
    d.opId = c.value(QStringLiteral("Op_ID")).toLongLong();
    d.codificaTabela = c.value(QStringLiteral("Op_Padrao")).toString();
    d.data = c.value(QStringLiteral("COn_Data")).toDate();
    d.medId = c.value(QStringLiteral("Med_ID"));
    d.medNome = c.value(QStringLiteral("Med_Nome")).toString();
    GuiaEdicao::procedimento(editor(), d);
}

void TTISSGuiaConsultaV400::Label7Click()
{
    // the patient of the guide's appointment (never the agenda's current row)
    const QSqlRecord antes = registros();
    GuiaEdicao::abreCadastroPaciente(this, *DmClinica->UniConnectionCliente, antes.value(QStringLiteral("Pac_Codigo")),
                                     antes.value(QStringLiteral("Pac_Nome")).toString());
    // the appointment again, as the registry left the patient
    dsConsulta->close();
    dsConsulta->open();
    const QSqlRecord c = registros();
    if (c.isEmpty())
        return;
    if (c.value(QStringLiteral("Op_Particular")).toString() != QLatin1String("S")
        && !GuiaConsultaRegras::carteira(c).achada) {
        GuiaAlteracao::aviso(GuiaEdicao::mensagemSemCarteira());
        return;
    }
    altera(GuiaEdicao::calculoPaciente(c));
}
