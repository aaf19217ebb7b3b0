/*
 * Decides, from plain values and without widgets or database access, whether an agenda action may
 * run on the selected row and what its window receives. The table in abridores ties each Abridor
 * to its menu item, window class and flags; info looks a row up there, and passagem builds the
 * matching struct from the row and the context. The checa functions return nullopt to let the
 * action go on, or a Recusa holding the text to show. For guides, caminhoGuias comes first, since
 * its result is the input of both checaGuias and janelaGuias.
 */
#include "AgendaAcoesRegras.h"

#include "AppError.h"
#include "myProcsTexto.h"

namespace AgendaAcoes {

std::optional<QString> horaInformada(const QString &typed)
{
    const QString t = typed.trimmed();
    if (!myProcs::ValidaHora(t))
        return std::nullopt;
    // The cut counts characters, not fields, so it relies on ValidaHora refusing one-digit hours:
    // "07:30:15" becomes "07:30", but "9:05:30" would become "9:05:".
    return t.left(5);
}

const QList<InfoAbridor> &abridores()
{
    using I = AgendaMenu::Item;
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // The three flags are, in order, pausaTimer, achaPaciente and exigeAtendimento. Four rows
    // share TModelo, so the window class does not identify an opener; passagem tells them apart by
    // TipoChamada. JustificativaExames looks the patient up but, unlike the other three, does not
    // demand a present or done appointment.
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
    // Returns a reference to the table's own element, not to a copy, so callers may keep it. An
    // enumerator added without a table row ends in the exception below.
    for (const InfoAbridor &i : abridores())
        if (i.abridor == abridor)
            return i;
    throw AppError(QStringLiteral("Abridor desconhecido da agenda."));
}

Passagem passagem(Abridor abridor, const LinhaAgenda &linha, const Contexto &contexto)
{
    using namespace Aberturas;
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new Abridor missing here.
    switch (abridor) {
    case Abridor::ListaEspera:
        // The doctor comes from the context, the one chosen on the agenda, not from the row; the
        // waiting list thus opens the same way whatever slot is selected.
        return Entrega<ListaEspera>{kListaEspera, {.MedIDEspera = contexto.medId, .MedNomeEspera = contexto.medNome}};
    case Abridor::Receber:
        return Entrega<RecebeConsulta>{kRecebeConsulta, {.ConsultaCodigoRecebe = linha.conCodigo}};
    case Abridor::Localizar:
        return Entrega<LocalizaConsulta>{kLocalizaConsulta, {.TipoConsultaAgenda = contexto.tipoAgenda}};
    case Abridor::ImprimirSimples:
        // Both printouts carry the same struct type, so code visiting the variant by type cannot
        // tell them apart; the key in front of the struct does.
        return Entrega<ImpressaoAgenda>{kImpAgenConR,
                                        {.qrTitulo = QStringLiteral("Agenda Médica"), .MedNome = contexto.medNome}};
    case Abridor::ImprimirProcedimentos:
        return Entrega<ImpressaoAgenda>{
            kImpAgenConCompletaR, {.qrTitulo = QStringLiteral("Agenda Médica Completa"), .MedNome = contexto.medNome}};
    case Abridor::Guias:
        // The 4.00 path's values; the 3.x editors take guia3x.
        return Entrega<GuiasAgenda>{kGuiasAgenda,
                                    {.CstNumeroAgC = linha.conCodigo,
                                     .ConsultaSoEmSADT = linha.opSomenteGuiaSADT == QLatin1String("X"),
                                     .Med_ID = linha.medId,
                                     .ValoresVisiveisSADT = !contexto.guiasValorNaoEditavel,
                                     .GuiasValorNaoEditavel = contexto.guiasValorNaoEditavel}};
    case Abridor::GuiaSolicitacaoExames:
        return Entrega<SolicitacaoExames>{kSolicitacaoExames, {.OigemGuiSolExames = QStringLiteral("AGENDA")}};
    case Abridor::Prontuario:
        return Entrega<ProntuarioInclusao>{kProntuarioInclusao,
                                           {.OrigemChamada = QStringLiteral("C"),
                                            .ChamadaOrigemPront = QStringLiteral("A"),
                                            .ConNumero = linha.conCodigo}};
    case Abridor::Anamnese:
        return Entrega<Anamnese>{
            kAnamnese,
            {.AnamTipo = QStringLiteral("D"), .PacCodigoIDAnam = linha.pacCodigo, .ConCodigoAnam = linha.conCodigo}};
    case Abridor::Atestado:
    case Abridor::AtestadoComparecimento:
    case Abridor::Receituario:
    case Abridor::JustificativaExames: {
        // The last branch is a catch-all: another case label added to this group without its own
        // test would be handed over as "J".
        const QString tipo = abridor == Abridor::Atestado                 ? QStringLiteral("A")
                             : abridor == Abridor::AtestadoComparecimento ? QStringLiteral("C")
                             : abridor == Abridor::Receituario            ? QStringLiteral("R")
                                                                          : QStringLiteral("J");
        return Entrega<Modelo>{kModelo, {.TipoChamada = tipo, .CodConsultaModelo = linha.conCodigo}};
    }
    case Abridor::ContratosTermos:
        return Entrega<ContratosTermos>{kContratosTermos,
                                        {.Pac_Codigo = linha.pacCodigo, .CodConsultaContrato = linha.conCodigo}};
    case Abridor::Implantes:
        return Entrega<ImplantesPaciente>{kImplantesPaciente, {.ImplantePacCodigo = linha.pacCodigo}};
    case Abridor::MaisInformacoes:
        // The explicit QString makes the concatenation a real string even in a build where Qt's
        // string builder makes + yield a temporary expression.
        return Entrega<InfoAgendamento>{
            kInfoAgendamento,
            {.Con_Codigo = linha.conCodigo,
             .lbInfoAgendamento = QString(linha.pacNome + QStringLiteral(" com o médico: ") + contexto.medNome)}};
    }
    // Every enumerator returns above, so this is reached just by a value cast from outside the
    // enum.
    throw AppError(QStringLiteral("Abridor desconhecido da agenda."));
}

Aberturas::Guia3x guia3x(const LinhaAgenda &linha, const Contexto &contexto)
{
    return {.Con_Codigo = linha.conCodigo,
            .Med_ID = linha.medId,
            .CopiaCarteiraPaciente = false,
            .GuiasValorNaoEditavel = contexto.guiasValorNaoEditavel};
}

std::optional<Recusa> checaAtendimento(const QString &status)
{
    // Trimmed again because the function takes any string, not just the status LinhaAgenda::from
    // has cleaned. The comparison is case-sensitive, and an empty status is refused.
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
    // Anything but "S" asks, an empty value included: a row without Op_Particular reads as "" and
    // so gets the question.
    return linha.opParticular != QLatin1String("S");
}

CaminhoGuias caminhoGuias(const LinhaAgenda &linha, bool cliGeraGNova, bool temNumGuia)
{
    // A 3.x path needs both cliGeraGNova false and a guide number already present. With
    // cliGeraGNova false and origin "E", temNumGuia true gives SADT3x, while temNumGuia false
    // gives Tiss400 for the same row.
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
    // The order decides which message appears: a finalized row without a TISS version is told
    // about the version. The empty test relies on LinhaAgenda::from having trimmed the field.
    if (caminho == CaminhoGuias::Tiss400) {
        if (linha.opVersaoTiss.isEmpty() || linha.opVersaoTiss == QLatin1String("Nenhuma"))
            return Recusa{kMsgVersaoTiss};
        if (linha.finalizada())
            return Recusa{Agenda::kMsgFinalizada};
        // Compares with the calendar's day, not with linha.data. The same day passes: with the
        // calendar on the 11th, the 10th is refused, the 11th and later go on.
        if (hoje < dataCalendario)
            return Recusa{kMsgGuiaAntesDaData, kCaptionDoriman};
        return std::nullopt;
    }
    // The Nenhum path comes through here too, so a finalized row is refused with a message even
    // where no window would open.
    if (linha.finalizada())
        return Recusa{Agenda::kMsgFinalizada};
    return std::nullopt;
}

QString janelaGuias(CaminhoGuias caminho)
{
    // Nenhum leaves the switch and gives an empty name, which callers must test before opening.
    // The Tiss400 name repeats the Guias row of abridores; change both together.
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
    // Patient 42 gives "TPro42" here and "PPro42" for the panel. The name depends on the code
    // alone, so an open tab can be found again.
    return QStringLiteral("TPro") + QString::number(pacCodigo);
}

QString nomePainelProntuario(qint64 pacCodigo)
{
    return QStringLiteral("PPro") + QString::number(pacCodigo);
}

QString captionAbaProntuario(const QString &pacNome)
{
    // The seven trailing spaces belong to the caption, so a comparison with it must include them.
    return QStringLiteral("Prontuário de: ") + pacNome + QString(7, QLatin1Char(' '));
}

QString carinhasAlternadas(const QString &lida)
{
    // Every value other than "X" counts as off and turns into "X". The empty result is stored as
    // NULL by AgendaConsultas::alternaCarinhas, and a NULL read back gives "X" again.
    return lida.trimmed() == QLatin1String("X") ? QString() : QStringLiteral("X");
}

} // namespace AgendaAcoes
