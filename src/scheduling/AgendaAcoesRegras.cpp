#include "AgendaAcoesRegras.h"

#include "AppError.h"
#include "myProcsTexto.h"

namespace AgendaAcoes {

std::optional<QString> horaInformada(const QString &typed)
{
    const QString t = typed.trimmed();
    if (!myProcs::ValidaHora(t))
        return std::nullopt;
    return t.left(5);
}

const QList<InfoAbridor> &abridores()
{
    using I = AgendaMenu::Item;
    static const QList<InfoAbridor> list = {
        {Abridor::ListaEspera, I::ListaEspera, QStringLiteral("TListaEspera"), true, false, false},
        {Abridor::Receber, I::Receber, QStringLiteral("TRecebedeConsulta"), true, false, false},
        {Abridor::Localizar, I::Localizar, QStringLiteral("TLocalizaConsulta"), true, false, false},
        {Abridor::ImprimirSimples, I::ImprimirSimples, QStringLiteral("TImpAgenConR"), true, false, false},
        {Abridor::ImprimirProcedimentos, I::ImprimirProcedimentos, QStringLiteral("TImpAgenConCompletaR"), true, false,
         false},
        {Abridor::Guias, I::Guias, QStringLiteral("TGuiasAgendaConsulta"), true, false, false},
        {Abridor::GuiaSolicitacaoExames, I::GuiaSolicitacaoExames, QStringLiteral("TGuiaSADTSolicitacaoExames"), false,
         false, false},
        {Abridor::Prontuario, I::Prontuario, QStringLiteral("TProntuarioInclusao"), false, false, false},
        {Abridor::Anamnese, I::Anamnese, QStringLiteral("TAnamnese"), true, true, true},
        {Abridor::Atestado, I::Atestado, QStringLiteral("TModelo"), true, true, true},
        {Abridor::AtestadoComparecimento, I::AtestadoComparecimento, QStringLiteral("TModelo"), true, true, true},
        {Abridor::Receituario, I::Receituario, QStringLiteral("TModelo"), true, true, true},
        {Abridor::JustificativaExames, I::JustificativaExames, QStringLiteral("TModelo"), true, true, false},
        {Abridor::ContratosTermos, I::ContratosTermos, QStringLiteral("TContratosTermos"), true, false, false},
        {Abridor::Implantes, I::Implantes, QStringLiteral("TImplantesPaciente"), true, false, false},
        {Abridor::MaisInformacoes, I::MaisInformacoes, QStringLiteral("TinfoSobreAgendamento"), false, false, false},
    };
    return list;
}

const InfoAbridor &info(Abridor abridor)
{
    for (const InfoAbridor &i : abridores())
        if (i.abridor == abridor)
            return i;
    throw AppError(QStringLiteral("Abridor desconhecido da agenda."));
}

QVariantMap passagem(Abridor abridor, const LinhaAgenda &linha, const Contexto &contexto)
{
    switch (abridor) {
    case Abridor::ListaEspera:
        return {{QStringLiteral("MedIDEspera"), contexto.medId}, {QStringLiteral("MedNomeEspera"), contexto.medNome}};
    case Abridor::Receber:
        return {{QStringLiteral("ConsultaCodigoRecebe"), linha.conCodigo}};
    case Abridor::Localizar:
        return {{QStringLiteral("TipoConsultaAgenda"), contexto.tipoAgenda}};
    case Abridor::ImprimirSimples:
        return {{QStringLiteral("qrTitulo"), QStringLiteral("Agenda Médica")},
                {QStringLiteral("MedNome"), contexto.medNome}};
    case Abridor::ImprimirProcedimentos:
        return {{QStringLiteral("qrTitulo"), QStringLiteral("Agenda Médica Completa")},
                {QStringLiteral("MedNome"), contexto.medNome}};
    case Abridor::Guias:
        // The 4.00 path's values; the 3.x editors take the appointment and the value setting.
        return {{QStringLiteral("CstNumeroAgC"), linha.conCodigo}, // the 64-bit key, never cut to 32 bits
                {QStringLiteral("ConsultaSoEmSADT"), linha.opSomenteGuiaSADT == QLatin1String("X")},
                {QStringLiteral("Med_ID"), linha.medId},
                {QStringLiteral("ValoresVisiveisSADT"), !contexto.guiasValorNaoEditavel},
                {QStringLiteral("GuiasValorNaoEditavel"), contexto.guiasValorNaoEditavel}};
    case Abridor::GuiaSolicitacaoExames:
        return {{QStringLiteral("OigemGuiSolExames"), QStringLiteral("AGENDA")}};
    case Abridor::Prontuario:
        return {{QStringLiteral("OrigemChamada"), QStringLiteral("C")},
                {QStringLiteral("ChamadaOrigemPront"), QStringLiteral("A")},
                {QStringLiteral("ConNumero"), linha.conCodigo}};
    case Abridor::Anamnese:
        return {{QStringLiteral("AnamTipo"), QStringLiteral("D")},
                {QStringLiteral("PacCodigoIDAnam"), linha.pacCodigo},
                {QStringLiteral("ConCodigoAnam"), linha.conCodigo}};
    case Abridor::Atestado:
    case Abridor::AtestadoComparecimento:
    case Abridor::Receituario:
    case Abridor::JustificativaExames: {
        const QString tipo = abridor == Abridor::Atestado                 ? QStringLiteral("A")
                             : abridor == Abridor::AtestadoComparecimento ? QStringLiteral("C")
                             : abridor == Abridor::Receituario            ? QStringLiteral("R")
                                                                          : QStringLiteral("J");
        return {{QStringLiteral("TipoChamada"), tipo}, {QStringLiteral("CodConsultaModelo"), linha.conCodigo}};
    }
    case Abridor::ContratosTermos:
        return {{QStringLiteral("Pac_Codigo"), linha.pacCodigo},
                {QStringLiteral("CodConsultaContrato"), linha.conCodigo}};
    case Abridor::Implantes:
        return {{QStringLiteral("ImplantePacCodigo"), linha.pacCodigo}};
    case Abridor::MaisInformacoes:
        return {{QStringLiteral("Con_Codigo"), linha.conCodigo},
                {QStringLiteral("lbInfoAgendamento"),
                 QString(linha.pacNome + QStringLiteral(" com o médico: ") + contexto.medNome)}};
    }
    return {};
}

std::optional<Recusa> checaAtendimento(const QString &status)
{
    const QString s = status.trimmed();
    if (s == QLatin1String("P") || s == QLatin1String("R"))
        return std::nullopt;
    return Recusa{kMsgSomentePresente};
}

std::optional<Recusa> checaReceber(const LinhaAgenda &linha)
{
    if (linha.finalizada())
        return Recusa{Agenda::kMsgFinalizada};
    return std::nullopt;
}

bool perguntaReceber(const LinhaAgenda &linha)
{
    return linha.opParticular != QLatin1String("S");
}

CaminhoGuias caminhoGuias(const LinhaAgenda &linha, bool cliGeraGNova, bool temNumGuia)
{
    if (cliGeraGNova || !temNumGuia)
        return CaminhoGuias::Tiss400;
    if (linha.origem == QLatin1String("C"))
        return CaminhoGuias::Consulta3x;
    if (linha.origem == QLatin1String("E"))
        return CaminhoGuias::SADT3x;
    return CaminhoGuias::Nenhum; // surgery ("I"): nothing opens
}

std::optional<Recusa> checaGuias(CaminhoGuias caminho, const LinhaAgenda &linha, const QDate &hoje,
                                 const QDate &dataCalendario)
{
    if (caminho == CaminhoGuias::Tiss400) {
        if (linha.opVersaoTiss.isEmpty() || linha.opVersaoTiss == QLatin1String("Nenhuma"))
            return Recusa{kMsgVersaoTiss};
        if (linha.finalizada())
            return Recusa{Agenda::kMsgFinalizada};
        if (hoje < dataCalendario)
            return Recusa{kMsgGuiaAntesDaData, kCaptionDoriman};
        return std::nullopt;
    }
    if (linha.finalizada())
        return Recusa{Agenda::kMsgFinalizada};
    return std::nullopt;
}

QString janelaGuias(CaminhoGuias caminho)
{
    switch (caminho) {
    case CaminhoGuias::Tiss400:
        return QStringLiteral("TGuiasAgendaConsulta");
    case CaminhoGuias::Consulta3x:
        return QStringLiteral("TGuiaConsultaFaturamento");
    case CaminhoGuias::SADT3x:
        return QStringLiteral("TGuiaSADTFaturamento");
    case CaminhoGuias::Nenhum:
        break;
    }
    return {};
}

QString nomeAbaProntuario(qint64 pacCodigo)
{
    return QStringLiteral("TPro") + QString::number(pacCodigo);
}

QString nomePainelProntuario(qint64 pacCodigo)
{
    return QStringLiteral("PPro") + QString::number(pacCodigo);
}

QString captionAbaProntuario(const QString &pacNome)
{
    return QStringLiteral("Prontuário de: ") + pacNome + QString(7, QLatin1Char(' '));
}

QString carinhasAlternadas(const QString &lida)
{
    return lida.trimmed() == QLatin1String("X") ? QString() : QStringLiteral("X");
}

} // namespace AgendaAcoes

namespace AgendaAbertura {

namespace {
QVariantMap &store()
{
    static QVariantMap v;
    return v;
}
QString &janelaAtual()
{
    static QString j;
    return j;
}
} // namespace

const QVariantMap &valores()
{
    return store();
}

QVariant valor(const QString &nome)
{
    return store().value(nome);
}

void define(const QVariantMap &valores)
{
    store() = valores;
}

QString janela()
{
    return janelaAtual();
}

void defineJanela(const QString &janela)
{
    janelaAtual() = janela;
}

} // namespace AgendaAbertura
