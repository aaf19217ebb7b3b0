// The rules of the agenda's actions without widgets: the time prompt's answer, the note of a
// transferred appointment, the openers' checks and what each opener hands to its window.
#include "AgendaAcoesRegras.h"
#include "AgendamentoGravacao.h"

#include <gtest/gtest.h>

using namespace AgendaAcoes;

TEST(TimePrompt, AcceptsOnlyValidTimesAndKeepsHoursAndMinutes)
{
    // An empty optional means the text is refused. Outer spaces are tolerated, but hours and
    // minutes need two digits each. Seconds may be typed and are dropped, yet still have to be
    // valid: "07:30:15" gives "07:30" while "07:30:61" is refused.
    const struct
    {
        const char *typed;
        std::optional<QString> stored;
    } cases[] = {
        {"07:30", QStringLiteral("07:30")},
        {" 07:30 ", QStringLiteral("07:30")},
        {"00:00", QStringLiteral("00:00")},
        {"23:59", QStringLiteral("23:59")},
        {"07:30:15", QStringLiteral("07:30")},
        {"24:00", std::nullopt},
        {"9:5", std::nullopt},
        {"ab", std::nullopt},
        {"", std::nullopt},
        {"7:30", std::nullopt},
        {"12:60", std::nullopt},
        {"12-30", std::nullopt},
        {"07:30:61", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(horaInformada(QString::fromUtf8(c.typed)), c.stored) << c.typed;
}

TEST(TransferNote, TheSourcesOwnTextGivesWayToItsDestination)
{
    // This text has 36 characters, so within the limit of 200 there is room for 164 characters of
    // the original note.
    const QString destino = QStringLiteral(" transferido para: 11/03/2026, 08:30");
    // With no note the destination stands alone, leading space included.
    EXPECT_EQ(Agenda::transferredNote(QString(), destino), destino);
    EXPECT_EQ(Agenda::transferredNote(QStringLiteral("Traz exames."), destino),
              QStringLiteral("Traz exames.") + destino);

    // A note that fits exactly is kept whole.
    const QString justo(200 - destino.size(), QLatin1Char('a'));
    EXPECT_EQ(Agenda::transferredNote(justo, destino), justo + destino);

    // A 195-character note is cut so that the destination fits whole within 200.
    const QString longa = QString(150, QLatin1Char('x')) + QString(45, QLatin1Char('y'));
    // Of the 150 x and 45 y, the first 164 characters survive: all the x and 14 y. The end of the
    // note is what gives way, never the destination.
    const QString nota = Agenda::transferredNote(longa, destino);
    EXPECT_EQ(nota.size(), 200);
    EXPECT_TRUE(nota.endsWith(destino));
    EXPECT_TRUE(nota.startsWith(longa.left(200 - destino.size())));

    // A character of two UTF-16 units is never split at the cut.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two units
    // 163 letters put the first half of the emoji at unit 164, the last that fits, and its second
    // half beyond the cut. The whole character is dropped, so the result has 199 units instead of
    // 200.
    const QString antes(200 - destino.size() - 1, QLatin1Char('b'));
    const QString cortada = Agenda::transferredNote(antes + emoji + QStringLiteral("zz"), destino);
    EXPECT_EQ(cortada, antes + destino);
}

TEST(OpenerChecks, OnlyPresentOrDoneAppointmentsAreAttended)
{
    // The padded " P" shows that the status is trimmed before it is compared.
    for (const char *s : {"P", "R", " P"})
        EXPECT_EQ(checaAtendimento(QString::fromLatin1(s)), std::nullopt) << s;
    // The empty status belongs to the refused ones: an appointment without a status does not count
    // as attended.
    for (const char *s : {"A", "J", "E", "F", "C", "T", "H", ""})
        EXPECT_EQ(checaAtendimento(QString::fromLatin1(s)), AgendaAcoes::Recusa{kMsgSomentePresente}) << s;
    // The documents need the patient found; "Justificativa" asks no status.
    EXPECT_TRUE(info(Abridor::Anamnese).exigeAtendimento);
    EXPECT_TRUE(info(Abridor::Receituario).exigeAtendimento);
    EXPECT_FALSE(info(Abridor::JustificativaExames).exigeAtendimento);
    // The two requirements are independent: the justification needs the patient but no status.
    EXPECT_TRUE(info(Abridor::JustificativaExames).achaPaciente);
    EXPECT_FALSE(info(Abridor::ContratosTermos).achaPaciente);
}

TEST(OpenerChecks, ReceivingRefusesFinalizedAndAsksForNonPrivateOperators)
{
    LinhaAgenda l;
    l.opParticular = QStringLiteral("S");
    EXPECT_EQ(checaReceber(l), std::nullopt);
    EXPECT_FALSE(perguntaReceber(l));
    l.opParticular = QStringLiteral("N");
    EXPECT_TRUE(perguntaReceber(l));
    // Only "S" spares the question, so a row with no operator information asks as well.
    l.opParticular.clear();
    EXPECT_TRUE(perguntaReceber(l));
    // A lot number finalizes the appointment. The refusal comes from checaReceber() alone,
    // whatever perguntaReceber() would answer.
    l.marcas.idLote = 5;
    EXPECT_EQ(checaReceber(l), AgendaAcoes::Recusa{Agenda::kMsgFinalizada});
}

TEST(OpenerChecks, GuidesTakeTheirPathAndChecksInOrder)
{
    LinhaAgenda l;
    l.origem = QStringLiteral("C");
    l.opVersaoTiss = QStringLiteral("4.01.00");
    const QDate hoje(2026, 3, 10);

    // Path: 4.00 unless the appointment has a 3.x number and the clinic does not force the new one.
    EXPECT_EQ(caminhoGuias(l, false, false), CaminhoGuias::Tiss400);
    // The second argument says the clinic makes the new guides, the third that the row has a 3.x
    // number. With both true the clinic's choice wins.
    EXPECT_EQ(caminhoGuias(l, true, true), CaminhoGuias::Tiss400);
    EXPECT_EQ(caminhoGuias(l, false, true), CaminhoGuias::Consulta3x);
    l.origem = QStringLiteral("E");
    EXPECT_EQ(caminhoGuias(l, false, true), CaminhoGuias::SADT3x);
    l.origem = QStringLiteral("I");
    // An origin other than C or E has no 3.x editor, and the window name for that path is empty.
    EXPECT_EQ(caminhoGuias(l, false, true), CaminhoGuias::Nenhum);
    EXPECT_EQ(janelaGuias(CaminhoGuias::Nenhum), QString());
    EXPECT_EQ(janelaGuias(CaminhoGuias::Tiss400), QStringLiteral("TGuiasAgendaConsulta"));

    // 4.00: version, then finalized, then the date (caption "DORIMAN").
    const struct
    {
        const char *versao;
        QVariant lote;
        QDate dia;
        std::optional<AgendaAcoes::Recusa> recusa;
    } cases[] = {
        {"", {}, hoje, AgendaAcoes::Recusa{kMsgVersaoTiss}},
        {"Nenhuma", 5, hoje.addDays(1), AgendaAcoes::Recusa{kMsgVersaoTiss}},
        {"4.00.00", 5, hoje.addDays(1), AgendaAcoes::Recusa{Agenda::kMsgFinalizada}},
        {"4.00.00", {}, hoje.addDays(1), AgendaAcoes::Recusa{kMsgGuiaAntesDaData, kCaptionDoriman}},
        {"4.00.00", 0, hoje, std::nullopt},
        {"3.05.00", {}, hoje.addDays(-3), std::nullopt},
    };
    for (const auto &c : cases) {
        l.opVersaoTiss = QString::fromLatin1(c.versao);
        l.marcas.idLote = c.lote;
        EXPECT_EQ(checaGuias(CaminhoGuias::Tiss400, l, hoje, c.dia), c.recusa) << c.versao;
    }
    // 3.x: the finalized test only, no date check.
    l.marcas.idLote = {};
    // The same day is refused on the 4.00 path, so passing here shows that the path decides
    // whether the date matters.
    EXPECT_EQ(checaGuias(CaminhoGuias::Consulta3x, l, hoje, hoje.addDays(1)), std::nullopt);
    // A second way to be finalized, with no lot number set.
    l.marcas.conRepasse = QStringLiteral("S");
    EXPECT_EQ(checaGuias(CaminhoGuias::SADT3x, l, hoje, hoje), AgendaAcoes::Recusa{Agenda::kMsgFinalizada});
}

TEST(OpenerHandOver, EachWindowReceivesItsValues)
{
    LinhaAgenda l;
    // Cut to 32 bits this would become 705032827, so any narrowing on the way to a window changes
    // the value and fails the comparison.
    l.conCodigo = 5'000'000'123LL; // beyond 32 bits
    l.pacCodigo = 35001;
    l.medId = 1;
    l.pacNome = QStringLiteral("Maria Aparecida dos Santos");
    l.opSomenteGuiaSADT = QStringLiteral("X");
    Contexto c;
    c.tipoAgenda = QStringLiteral("C");
    c.medId = 1;
    c.medNome = QStringLiteral("Dr. José Araújo");
    c.guiasValorNaoEditavel = true;

    using namespace Aberturas;
    const QString medico = QStringLiteral("Dr. José Araújo");
    // The expected structs are filled by position. Reordering members of the same type would still
    // compile, so the rows here must be changed together with the structs.
    const struct
    {
        Abridor abridor;
        Passagem esperada;
    } cases[] = {
        {Abridor::ListaEspera, Entrega<ListaEspera>{kListaEspera, {1, medico}}},
        {Abridor::Receber, Entrega<RecebeConsulta>{kRecebeConsulta, {l.conCodigo}}},
        {Abridor::Localizar, Entrega<LocalizaConsulta>{kLocalizaConsulta, {"C"}}},
        {Abridor::ImprimirSimples, Entrega<ImpressaoAgenda>{kImpAgenConR, {"Agenda Médica", medico}}},
        {Abridor::ImprimirProcedimentos,
         Entrega<ImpressaoAgenda>{kImpAgenConCompletaR, {"Agenda Médica Completa", medico}}},
        {Abridor::Guias, Entrega<GuiasAgenda>{kGuiasAgenda, {l.conCodigo, true, 1, false, true}}},
        {Abridor::GuiaSolicitacaoExames, Entrega<SolicitacaoExames>{kSolicitacaoExames, {"AGENDA"}}},
        {Abridor::Prontuario, Entrega<ProntuarioInclusao>{kProntuarioInclusao, {"C", "A", l.conCodigo}}},
        {Abridor::Anamnese, Entrega<Anamnese>{kAnamnese, {"D", 35001, l.conCodigo}}},
        {Abridor::Atestado, Entrega<Modelo>{kModelo, {"A", l.conCodigo}}},
        {Abridor::AtestadoComparecimento, Entrega<Modelo>{kModelo, {"C", l.conCodigo}}},
        {Abridor::Receituario, Entrega<Modelo>{kModelo, {"R", l.conCodigo}}},
        {Abridor::JustificativaExames, Entrega<Modelo>{kModelo, {"J", l.conCodigo}}},
        {Abridor::ContratosTermos, Entrega<ContratosTermos>{kContratosTermos, {35001, l.conCodigo}}},
        {Abridor::Implantes, Entrega<ImplantesPaciente>{kImplantesPaciente, {35001}}},
        {Abridor::MaisInformacoes,
         Entrega<InfoAgendamento>{kInfoAgendamento,
                                  {l.conCodigo, "Maria Aparecida dos Santos com o médico: Dr. José Araújo"}}},
    };
    for (const auto &cs : cases) {
        const Passagem got = passagem(cs.abridor, l, c);
        // Two variants are equal only if they hold the same alternative, so the right values in
        // another window's struct also fail.
        EXPECT_TRUE(got == cs.esperada) << info(cs.abridor).janela.toStdString();
        // the window named in the opener's table is the one the values go to
        EXPECT_EQ(std::visit([](const auto &e) { return e.janela.nome; }, got), info(cs.abridor).janela);
    }
    EXPECT_EQ(std::get<Entrega<GuiasAgenda>>(passagem(Abridor::Guias, l, c)).valores.CstNumeroAgC, 5'000'000'123LL);
    // Checked apart from the table because the 3.x struct is built by its own function and not by
    // passagem().
    EXPECT_EQ(guia3x(l, c), (Guia3x{.Con_Codigo = l.conCodigo, .Med_ID = 1, .GuiasValorNaoEditavel = true}));
}

TEST(OpenerHandOver, RecordTabNamesAndIconSwitch)
{
    EXPECT_EQ(nomeAbaProntuario(35001), QStringLiteral("TPro35001"));
    EXPECT_EQ(nomePainelProntuario(35001), QStringLiteral("PPro35001"));
    // The caption ends in padding, unlike the form's title. It is part of the expected text and
    // must not be trimmed.
    EXPECT_EQ(captionAbaProntuario(QStringLiteral("Ana")), QStringLiteral("Prontuário de: Ana       "));
    EXPECT_EQ(carinhasAlternadas(QStringLiteral("X")), QString());
    EXPECT_EQ(carinhasAlternadas(QString()), QStringLiteral("X"));
    // A blank flag counts as switched off, just like an empty one, so it turns to "X".
    EXPECT_EQ(carinhasAlternadas(QStringLiteral(" ")), QStringLiteral("X"));
    // The timer waits for every window but the exam request, the information and the record.
    for (const InfoAbridor &i : abridores()) {
        // Runs over the whole opener table, so a new opener must pause the timer or be named here
        // as an exception.
        const bool semPausa = i.abridor == Abridor::GuiaSolicitacaoExames || i.abridor == Abridor::MaisInformacoes
                              || i.abridor == Abridor::Prontuario;
        EXPECT_EQ(i.pausaTimer, !semPausa) << i.janela.toStdString();
    }
}
