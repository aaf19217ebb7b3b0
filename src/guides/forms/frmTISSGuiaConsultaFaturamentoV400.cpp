#include "frmTISSGuiaConsultaFaturamentoV400.h"

#include "GuiaTela.h"

#include "AppError.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "DmClinicaDados.h"
#include "GuiaConsultaComum.h"
#include "GuiaRegras.h"
#include "Session.h"
#include "myProcsNumeros.h"


using namespace GuiaConsultaRegras;

namespace {

using GuiaConsultaComum::poe;
using GuiaConsultaComum::registro;

// A money value as the value prompt and the log show it: cents at most, decimal comma, no
// thousands separator, no trailing zeros ("60", "60,5"); read back by Forms::leDinheiro.
QString textoValor(Dinheiro v)
{
    QString s = Forms::textoValor(v).remove(u'.');
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u','))
        s.chop(1);
    return s;
}

const QString kOrigemProntuario = QStringLiteral("Guia de origem de prontuários não podem ser alteradas.");
const QString kValorInvalido = QStringLiteral("O valor informado não é válido");

} // namespace

TTISSGuiaConsultaFaturamentoV400::TTISSGuiaConsultaFaturamentoV400(
    const Aberturas::GuiaConsultaFaturamentoV400 &abertura, QWidget *parent)
    : TGuiaConsultaEditorV400(
        {QStringLiteral("TTISSGuiaConsultaFaturamentoV400"), QStringLiteral("Guia de Consulta Faturamento"),
         QStringLiteral("GUIA DE CONSULTA [FATURAMENTO]"), QStringLiteral("C"), Lado::Faturamento},
        parent),
      m_abertura(abertura)
{
    const RegistrosSemConsulta semConsulta = criaRegistrosSemConsulta();
    dsPaciente = semConsulta.paciente;
    dsOperadora = semConsulta.operadora;

    // "Liberar" checks with the consultation rules, as "Validar" does on the clinic side
    setRegras(fabricaRegras ? fabricaRegras() : GuiaRegras::consulta(DmClinica->UniConnectionCliente));
    registraClique(QStringLiteral("VrTotal"), [this] { DBText29Click(); });
    registraClique(QStringLiteral("CodigoLote"), [this] { DBText3Click(); });
    pinta(); // the empty view: sections shown, buttons off
    // "Valor:" (VrTotal) stays the value edit of this side
    registraEdicoes(false);
}

TTISSGuiaConsultaFaturamentoV400::~TTISSGuiaConsultaFaturamentoV400() = default;

qint64 TTISSGuiaConsultaFaturamentoV400::operadora() const
{
    return registros().value(QStringLiteral("Op_ID")).toLongLong();
}

QSqlRecord TTISSGuiaConsultaFaturamentoV400::registros() const
{
    if (!m_registrosLidos)
        return {};
    if (TipoOrigempf != QLatin1String("P"))
        return registro(dsConsulta);
    QSqlRecord r = registro(dsOperadora);
    if (r.isEmpty())
        return r;
    const QSqlRecord guia = registro(dsGuia);
    const QSqlRecord paciente = registro(dsPaciente);
    if (paciente.isEmpty()) {
        // the patient row is gone: the guide keeps its own name and card
        poe(r, QStringLiteral("Pac_Codigo"), guia.value(QStringLiteral("PacCodigo")));
        poe(r, QStringLiteral("Pac_Nome"), guia.value(QStringLiteral("NomePaciente")));
        poe(r, QStringLiteral("PacienteAusente"), true);
    } else {
        for (int i = 0; i < paciente.count(); ++i)
            poe(r, paciente.fieldName(i), paciente.value(i));
    }
    // the guide's own professional and attendance date stand for the appointment's
    poe(r, QStringLiteral("Med_ID"), guia.value(QStringLiteral("Med_ID")));
    poe(r, QStringLiteral("Med_Nome"), guia.value(QStringLiteral("NomeProfExecutante")));
    poe(r, QStringLiteral("COn_Data"), guia.value(QStringLiteral("DataAtendimento")));
    return r;
}

bool TTISSGuiaConsultaFaturamentoV400::abreRegistros()
{
    TipoOrigempf = m_abertura.CstNumeroAGUIAConsultaA == -1 ? QStringLiteral("P") : QStringLiteral("C");
    dsConsulta->close();
    dsPaciente->close();
    dsOperadora->close();
    if (TipoOrigempf == QLatin1String("C")) {
        dsConsulta->setParam(QStringLiteral("pCliID"), Session.cliId());
        dsConsulta->setParam(QStringLiteral("pConCodigo"), m_abertura.CstNumeroAGUIAConsultaA);
        dsConsulta->open();
        m_registrosLidos = true;
        if (dsConsulta->isEmpty()) {
            GuiaAlteracao::aviso(mensagemSemConsulta());
            return false;
        }
    } else {
        const QSqlRecord guia = registro(dsGuia);
        if (guia.isEmpty())
            return false; // nothing to show: no guide of this clinic and kind
        abreRegistrosSemConsulta({dsPaciente, dsOperadora}, guia);
        m_registrosLidos = true;
    }
    // a usable TISS version on both origins ("Nenhuma", empty, unknown or no operator row stop alike):
    // no guide is released or put into a lot at version 0
    if (RetornaVersaoTISSNumerica(registros().value(QStringLiteral("Op_versaoTiss")).toString()) == 0) {
        GuiaAlteracao::aviso(mensagemSemVersao());
        return false;
    }
    return true;
}

void TTISSGuiaConsultaFaturamentoV400::reabreRegistros()
{
    if (TipoOrigempf == QLatin1String("P")) {
        dsPaciente->close();
        dsPaciente->open();
        dsOperadora->close();
        dsOperadora->open();
    } else {
        dsConsulta->close();
        dsConsulta->open();
    }
}

void TTISSGuiaConsultaFaturamentoV400::CarregaDadosGuia()
{
    m_registrosLidos = false;
    // 1. the guide, then the registers of its origin
    CarregaDadosVizuaisdaGuia();
    if (!abreRegistros()) {
        // loading stops: the editor stays open without a guide
        dsGuia->close();
        dsGuiaEdit->close();
        dsProcedimento->close();
        dsProcedimentoEdit->close();
        pinta();
        return;
    }
    // 2. charge kind, visibility (in the view), the operator's required values, the check's paint
    VerificaTipoCobarncaEmEdicao();
    pinta();
    FiltraCamposObrigatorios();
    ConsisteForm();
}

void TTISSGuiaConsultaFaturamentoV400::CarregaDadosVizuaisdaGuia()
{
    TipoOrigempf = m_abertura.CstNumeroAGUIAConsultaA == -1 ? QStringLiteral("P") : QStringLiteral("C");
    // the guide of the origin the opener named (its appointment, or none: -1)
    reabreGuia(m_abertura.IDDaGuiaC, m_abertura.CstNumeroAGUIAConsultaA);
}

AtualizacaoEstatica TTISSGuiaConsultaFaturamentoV400::atualizaDadosEstaticos(const GuiaAlteracao::GuiaTravada &g)
{
    // the registers as they are now
    reabreRegistros();
    QSqlRecord r = registros();
    if (r.isEmpty())
        throw AppError(TipoOrigempf == QLatin1String("P") ? mensagemSemVersao() : mensagemSemConsulta());
    if (RetornaVersaoTISSNumerica(r.value(QStringLiteral("Op_versaoTiss")).toString()) == 0)
        throw AppError(mensagemSemVersao());
    if (r.value(QStringLiteral("PacienteAusente")).toBool())
        r.setValue(QStringLiteral("Pac_Nome"), g.guia.value(QStringLiteral("NomePaciente")));
    return GuiaConsultaRegras::atualizaDadosEstaticos(g.guia, r);
}

bool TTISSGuiaConsultaFaturamentoV400::recusaGuiaEmLote()
{
    return recusaSeEmLote();
}

bool TTISSGuiaConsultaFaturamentoV400::recusaTrocaDeCobranca()
{
    if (TipoOrigempf != QLatin1String("P"))
        return false;
    GuiaAlteracao::aviso(kOrigemProntuario, QStringLiteral("Vestrel Dizezuri"));
    return true;
}

void TTISSGuiaConsultaFaturamentoV400::DBText29Click()
{
    // 1. a guide in a lot changes no more (the guide as stored now, read once)
    const GuiaAlteracao::GuiaTravada atual = GuiaAlteracao::le(alvo());
    if (atual.guia.value(QStringLiteral("GuiFaturada")).toString() == QLatin1String("S")) {
        GuiaAlteracao::aviso(GuiaAlteracao::mensagemEmLote());
        return;
    }
    if (atual.guia.isEmpty()) {
        GuiaAlteracao::aviso(GuiaAlteracao::mensagemNaoEncontrada(), GuiaAlteracao::tituloPadrao(), true);
        return;
    }
    // a guide without a line has no value to change (no line is made up)
    if (atual.linhas.isEmpty())
        return;
    // 2. the prompt with the line's total
    const Dinheiro mostrado = DinheiroBanco::le(atual.linhas.first().value(QStringLiteral("VrTotal")));
    QString texto = textoValor(mostrado);
    if (!Dialogs::inputQuery(QStringLiteral("Alterar valor do procedimento."), QStringLiteral("Informe o novo valor."),
                             texto))
        return; // cancelled: nothing
    texto = texto.trimmed();
    if (texto.isEmpty())
        return;
    // 3. money read strictly; a negative value is no value
    const std::optional<Dinheiro> lido = Forms::leDinheiro(texto);
    if (!lido || *lido < Dinheiro()) {
        GuiaAlteracao::aviso(kValorInvalido, QStringLiteral("DORMIAN"));
        return;
    }
    const Dinheiro unitario = *lido;
    // the value it showed, confirmed: nothing changes (else each confirmation adds the UCO again)
    if (unitario == mostrado)
        return;
    // 4-5. line, totals and log in one change of the locked guide
    altera([unitario](const GuiaAlteracao::GuiaTravada &g) {
        GuiaAlteracao::Alteracao a;
        if (g.linhas.isEmpty())
            return a; // the line was removed meanwhile: nothing to write
        const QSqlRecord l = g.linhas.first();
        const Dinheiro total = unitario + DinheiroBanco::le(l.value(QStringLiteral("VrUCO")));
        a.linhasAlteradas << GuiaAlteracao::LinhaAlterada{l.value(QStringLiteral("GuiProcedID")).toLongLong(),
                                                          {{QStringLiteral("VrUnit"), QVariant::fromValue(unitario)},
                                                           {QStringLiteral("VrTotal"), QVariant::fromValue(total)}}};
        a.somaTotais = true;
        a.log << QStringLiteral("Alterou o valor do procedimento para: ") + textoValor(total);
        return a;
    });
}

void TTISSGuiaConsultaFaturamentoV400::DBText3Click()
{
    incluiNoLote(QStringLiteral("C"));
}

// --- field edits ---------------------------------------------------------------------------------

void TTISSGuiaConsultaFaturamentoV400::DBText26Click()
{
    if (recusaGuiaEmLote())
        return;
    const QSqlRecord r = registros();
    const QSqlRecord guia = registro(dsGuia);
    GuiaEdicao::DadosProcedimento d;
    d.opId = r.value(QStringLiteral("Op_ID")).toLongLong();
    d.codificaTabela = r.value(QStringLiteral("Op_Padrao")).toString();
    // on this side the line takes the guide's own attendance date and professional
    d.data = guia.value(QStringLiteral("DataAtendimento")).toDate();
    if (TipoOrigempf == QLatin1String("P")) {
        d.medId = guia.value(QStringLiteral("Med_ID"));
        d.medNome = guia.value(QStringLiteral("NomeProfExecutante")).toString();
    } else {
        d.medId = r.value(QStringLiteral("Med_ID"));
        d.medNome = r.value(QStringLiteral("Med_Nome")).toString();
    }
    GuiaEdicao::procedimento(editor(), d);
}

void TTISSGuiaConsultaFaturamentoV400::Label7Click()
{
    if (recusaGuiaEmLote())
        return;
    // the guide's own patient (never the agenda's current row)
    const QVariant pacCodigo = registro(dsGuia).value(QStringLiteral("PacCodigo"));
    const QSqlRecord antes = registros();
    GuiaEdicao::abreCadastroPaciente(this, *DmClinica->UniConnectionCliente, pacCodigo,
                                     antes.value(QStringLiteral("Pac_Nome")).toString());
    // the registers again, as the registry left the patient
    reabreRegistros();
    const QSqlRecord r = registros();
    if (r.isEmpty() || r.value(QStringLiteral("PacienteAusente")).toBool())
        return;
    // origin "P": the card of the guide's operator, without the private-operator test
    const bool particular =
        TipoOrigempf != QLatin1String("P") && r.value(QStringLiteral("Op_Particular")).toString() == QLatin1String("S");
    if (!particular && !GuiaConsultaRegras::carteira(r).achada) {
        GuiaAlteracao::aviso(GuiaEdicao::mensagemSemCarteira());
        return;
    }
    altera(GuiaEdicao::calculoPaciente(r));
}
