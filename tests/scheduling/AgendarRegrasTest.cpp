// The booking form's rules without widgets and the checks before presence.
#include "AgendarRegras.h"
#include "PresencaRegras.h"

#include <gtest/gtest.h>

using namespace Agendar;

namespace {

// A fixed reference day keeps the day windows below independent of the real clock. Counting back
// from 31 March 2026, 30 days is 1 March and 31 days is 28 February, the two sides of the limit
// tested next.
const QDate kDia(2026, 3, 31);

// regraTipo answers in three ways: Normal, Retorno, or an empty optional when it has no kind to
// give. It is empty when the time is 0 and when the latest appointment has letter A or F, yet
// having no earlier appointment gives Normal. A time of 5 with a visit 20 days back still gives
// Retorno, so a positive value only turns the rule on, and the window stays at 30 days inclusive.
TEST(AgendarRegrasTest, KindRuleFollowsTheMostRecentAppointment)
{
    struct Caso
    {
        const char *nome;
        int tempo;
        std::optional<UltimaConsulta> ultima;
        std::optional<Tipo> esperado;
    };
    const Caso casos[] = {
        {"rule off", 0, UltimaConsulta{"R", kDia.addDays(-3)}, std::nullopt},
        {"no earlier appointment", 30, std::nullopt, Tipo::Normal},
        {"done 30 days before", 30, UltimaConsulta{"R", kDia.addDays(-30)}, Tipo::Retorno},
        {"done 31 days before", 30, UltimaConsulta{"R", kDia.addDays(-31)}, Tipo::Normal},
        {"the window is fixed", 5, UltimaConsulta{"R", kDia.addDays(-20)}, Tipo::Retorno},
        {"last one booked", 30, UltimaConsulta{"A", kDia.addDays(-3)}, std::nullopt},
        {"last one missed", 30, UltimaConsulta{"F", kDia.addDays(-3)}, std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(regraTipo(c.tempo, c.ultima, kDia), c.esperado) << c.nome;
}

// The argument of primeiraVez runs opposite to the letter it returns: true gives N and false gives
// S. The kind has two codings that must not be mixed, the digits 1 and 2 from conTipoConsulta and
// the letters that letraTipo writes and tipoDaLetra reads back. A letter outside that set becomes
// Tipo::Nenhum instead of an error.
TEST(AgendarRegrasTest, OriginFirstVisitKindLetters)
{
    EXPECT_TRUE(somenteExame("X"));
    EXPECT_FALSE(somenteExame(""));
    EXPECT_FALSE(somenteExame("N"));
    EXPECT_EQ(primeiraVez(true), "N");
    EXPECT_EQ(primeiraVez(false), "S");
    EXPECT_EQ(conTipoConsulta(Tipo::Normal), "1");
    EXPECT_EQ(conTipoConsulta(Tipo::Retorno), "2");
    EXPECT_EQ(tipoDaLetra(letraTipo(Tipo::Retorno)), Tipo::Retorno);
    EXPECT_EQ(tipoDaLetra("X"), Tipo::Nenhum);
}

// Fills just what the four selection checks ask for and leaves the three time boxes at their
// defaults. A test that starts from here can only fail on the times it sets itself.
DadosGravacao completo()
{
    DadosGravacao d;
    d.temPaciente = true;
    d.tipo = Tipo::Normal;
    d.temOperadora = true;
    d.temEspecialidade = true;
    return d;
}

// One record is completed a field at a time, and after each step the next check must be the one
// that answers: patient, kind, operator, specialty. Since verificaGravacao returns a single
// failure, swapping two checks changes which message the user sees first and breaks the matching
// step here.
TEST(AgendarRegrasTest, SaveChecksStopAtTheFirstInTheirOrder)
{
    DadosGravacao d;
    EXPECT_EQ(verificaGravacao(d).falha->mensagem, kMsgSelecionePaciente);
    d.temPaciente = true;
    EXPECT_EQ(verificaGravacao(d).falha->mensagem, kMsgSelecioneTipo);
    EXPECT_EQ(verificaGravacao(d).falha->foco, Foco::Tipo);
    d.tipo = Tipo::Retorno;
    EXPECT_EQ(verificaGravacao(d).falha->mensagem, kMsgSelecioneOperadora);
    EXPECT_EQ(verificaGravacao(d).falha->foco, Foco::Operadora);
    d.temOperadora = true;
    EXPECT_EQ(verificaGravacao(d).falha->mensagem, kMsgSelecioneEspecialidade);
    EXPECT_EQ(verificaGravacao(d).falha->foco, Foco::Especialidade);
    d.temEspecialidade = true;
    EXPECT_FALSE(verificaGravacao(d).falha);
}

TEST(AgendarRegrasTest, AttendanceTimes)
{
    struct Caso
    {
        const char *nome;
        CaixaHora presenca, inicio, fim;
        // An empty text stands for a save that is accepted, because the loop turns an absent
        // failure into QString() before comparing.
        QString falha;
    };
    const QString ok;
    // Equal times are accepted on both comparisons, and one second is enough to fail: start
    // 09:00:00 with end 08:59:59. An unchecked box counts as having no time even when its text is
    // valid, so the unchecked 10:00:00 end leaves the start without an end. In the last row
    // unreadable texts raise nothing, as their boxes are unchecked.
    const Caso casos[] = {
        {"presence equal to start", {true, "08:00:00"}, {true, "08:00:00"}, {true, "08:30:00"}, ok},
        {"start before presence", {true, "08:00:00"}, {true, "07:59:00"}, {true, "08:30:00"}, kMsgPresencaDepoisInicio},
        {"end equal to start", {false, {}}, {true, "09:00:00"}, {true, "09:00:00"}, ok},
        {"end before start", {false, {}}, {true, "09:00:00"}, {true, "08:59:59"}, kMsgInicioDepoisFim},
        {"start without end", {false, {}}, {true, "09:00:00"}, {false, "10:00:00"}, kMsgInicioSemFim},
        {"end without start", {false, {}}, {false, {}}, {true, "10:00:00"}, kMsgFimSemInicio},
        {"unchecked boxes are not read", {false, "99:99:99"}, {false, "ab"}, {false, {}}, ok},
    };
    for (const Caso &c : casos) {
        DadosGravacao d = completo();
        d.presenca = c.presenca;
        d.inicio = c.inicio;
        d.fim = c.fim;
        const Verificacao v = verificaGravacao(d);
        EXPECT_EQ(v.falha ? v.falha->mensagem : QString(), c.falha) << c.nome;
        // The three flags stand for presence, start and end, in that order. A time that is
        // readable but wrongly ordered produces a message and must leave its box checked.
        EXPECT_EQ(v.desmarca, (std::array<bool, 3>{false, false, false})) << c.nome;
    }
}

// Unreadable times are dropped before the times are compared. The hour 25 and the unfilled mask
// both come back as boxes to uncheck and as empty times, with no message of their own. The failure
// then reported comes from what is left, here an end without a start.
TEST(AgendarRegrasTest, AnUnreadableTimeUnchecksItsBoxSilently)
{
    DadosGravacao d = completo();
    d.presenca = {true, "25:00:00"};
    d.inicio = {true, "__:__:__"};
    d.fim = {true, "10:00:00"};
    const Verificacao v = verificaGravacao(d);
    EXPECT_EQ(v.desmarca, (std::array<bool, 3>{true, true, false}));
    EXPECT_FALSE(v.presenca);
    EXPECT_FALSE(v.inicio);
    EXPECT_EQ(v.fim, QTime(10, 0));
    // with the start unchecked, the end stands alone
    ASSERT_TRUE(v.falha);
    EXPECT_EQ(v.falha->mensagem, kMsgFimSemInicio);
}

// The date, the time and the two colons take 10 + 1 + 8 + 2 = 21 units, and the name gets whatever
// remains up to kCarimboMax. Sizes are counted in UTF-16 units, as QString does, so the emoji
// counts as two and the uncut last stamp would have 21 + 78 + 2 + 1 = 102.
TEST(AgendarRegrasTest, StampFitsItsColumn)
{
    const QDateTime agora(QDate(2026, 3, 10), QTime(9, 5, 7));
    EXPECT_EQ(carimbo(agora, "Bruno"), "10/03/2026 09:05:07::Bruno");
    const QString longo(100, QLatin1Char('x'));
    const QString s = carimbo(agora, longo);
    EXPECT_EQ(s.size(), kCarimboMax);
    EXPECT_TRUE(s.startsWith("10/03/2026 09:05:07::xxx"));
    // a character of two UTF-16 units is never split
    const QString emoji = QString(78, QLatin1Char('y')) + QString::fromUtf8("\xF0\x9F\x98\x80") + "z";
    EXPECT_EQ(carimbo(agora, emoji).size(), 99); // 21 + 78, the pair dropped whole
}

// The limit is strict: 6 gives no warning and 7 does. A null value counts as no warning, and the
// number may arrive as a double or an integer.
TEST(AgendarRegrasTest, AbsenceWarningAboveSix)
{
    EXPECT_FALSE(altoIndiceFaltas(QVariant()));
    EXPECT_FALSE(altoIndiceFaltas(6.0));
    EXPECT_TRUE(altoIndiceFaltas(7.0));
    EXPECT_TRUE(altoIndiceFaltas(QVariant(12)));
}

// The heading appears only together with at least one unpaid row, so an empty result gives an
// empty list and not a lone heading. For the age, a false first argument gives an empty text,
// while true with a null birth date gives N/D. The wording of a real age is left open here.
TEST(AgendarRegrasTest, UnpaidReceivablesAndAge)
{
    EXPECT_TRUE(linhasInadimplencia({}).isEmpty());
    const QStringList l = linhasInadimplencia({{QDateTime(QDate(2026, 2, 3), QTime(0, 0)), "Paciente: 35001 Maria"}});
    EXPECT_EQ(l, (QStringList{kCabecalhoInadimplentes, " - Data: 03/02/2026 Paciente: 35001 Maria não foi pago."}));
    EXPECT_EQ(textoIdade(false, QDate(1990, 1, 1), kDia), "");
    EXPECT_EQ(textoIdade(true, QVariant(), kDia), "N/D");
    EXPECT_FALSE(textoIdade(true, QDate(1990, 1, 1), kDia).isEmpty());
    EXPECT_NE(textoIdade(true, QDate(1990, 1, 1), kDia), "N/D");
}

// With numGuia false, origin C or E leads to a TISS 4.00 check, and with it true to a 3.x one.
// Only kind N gets a check in either case. Surgery S still takes the SADT check under 4.00 with
// origin E, but gives Nenhuma in the 3.x case with origin C.
TEST(PresencaRegrasTest, WhichGuideCheckAnAppointmentTakes)
{
    using C = Presenca::ChecagemGuia;
    struct Caso
    {
        bool numGuia;
        const char *tipo, *cirurgia, *origem;
        C esperado;
    };
    const Caso casos[] = {
        {false, "N", "N", "C", C::Tiss400Consulta}, {false, "N", "S", "E", C::Tiss400SADT},
        {false, "R", "N", "C", C::Nenhuma},         {false, "", "N", "C", C::Nenhuma},
        {false, "N", "N", "I", C::Nenhuma},         {true, "N", "N", "C", C::Consulta3x},
        {true, "N", "N", "E", C::SADT3x},           {true, "R", "N", "E", C::Nenhuma},
        {true, "N", "S", "C", C::Nenhuma},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Presenca::checagemGuia(c.numGuia, c.tipo, c.cirurgia, c.origem), c.esperado)
            << c.numGuia << c.tipo << c.cirurgia << c.origem;
    EXPECT_EQ(Presenca::mensagemGuia(C::Tiss400SADT),
              "A guia de SP/SADT deve ser preenchida e estar válida para que o atendimento continue.");
    EXPECT_EQ(Presenca::mensagemGuia(C::Consulta3x),
              "A guia de consulta deve ser preenchida para que o atendimento continue.");
}

// The action picks the verb: preenchidos for Presente, completados for Realizado. Field names are
// joined with a comma and a space, and an empty list drops the colon too, so the sentence still
// ends properly.
TEST(PresencaRegrasTest, ThePatientMessageNamesTheFields)
{
    using Presenca::Acao;
    struct Caso
    {
        Acao acao;
        QStringList campos;
        const char *mensagem;
    };
    const Caso casos[] = {
        {Acao::Presente, {"CPF", "Telefone"},
         "Alguns campos do cadastro do paciente precisam ser preenchidos para continuar: CPF, Telefone."},
        {Acao::Realizado, {"Data de Nascimento"},
         "Alguns campos do cadastro do paciente precisam ser completados para continuar: Data de Nascimento."},
        {Acao::Presente, {}, "Alguns campos do cadastro do paciente precisam ser preenchidos para continuar."},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Presenca::mensagemCampos(c.acao, c.campos), QString::fromUtf8(c.mensagem));
}

// A guide is required only when the flag is true and the setting is S; a null setting counts as
// not required. Blank, empty and null values all count as not filled in. The guide letter is not
// the origin letter: origin E becomes guide type S, while origemConfiguracao keeps E.
TEST(PresencaRegrasTest, GuideRules)
{
    EXPECT_FALSE(Presenca::guiaObrigatoria(false, "S"));
    EXPECT_FALSE(Presenca::guiaObrigatoria(true, "N"));
    EXPECT_FALSE(Presenca::guiaObrigatoria(true, QVariant()));
    EXPECT_TRUE(Presenca::guiaObrigatoria(true, "S"));
    EXPECT_EQ(Presenca::origemConfiguracao("C"), "C");
    EXPECT_EQ(Presenca::origemConfiguracao("E"), "E");
    EXPECT_EQ(Presenca::tipoGuia("E"), "S");
    EXPECT_TRUE(Presenca::guiaConsulta3xPreenchida("123", "0001", "10101012"));
    EXPECT_FALSE(Presenca::guiaConsulta3xPreenchida(" ", "0001", "10101012"));
    EXPECT_FALSE(Presenca::guiaConsulta3xPreenchida("123", QVariant(), "10101012"));
    EXPECT_FALSE(Presenca::guiaConsulta3xPreenchida("123", "0001", ""));
    EXPECT_TRUE(Presenca::guiaSADT3xPreenchida("123", "0001", true));
    EXPECT_FALSE(Presenca::guiaSADT3xPreenchida("123", "0001", false));
}

} // namespace
