// The slot generation form's rules without widgets: the interval argument, the time lists, the
// holiday pairs, the routine's arguments, the checks in their order and the bold-days text.
#include "AbreAgendaRegras.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace AbreAgenda;

// The minutes go into the text without a leading zero, so "5" becomes "00:5:00", while 60 becomes
// a full hour. ajustaIntervalo() brings 75 down to 60 with a message; 60 itself and an empty text
// pass silently.
TEST(AbreAgendaRegras, IntervalArgumentKeepsTheMinutesAsTyped)
{
    EXPECT_EQ(pIntervalo(QStringLiteral("60")), QStringLiteral("01:00:00"));
    EXPECT_EQ(pIntervalo(QStringLiteral("15")), QStringLiteral("00:15:00"));
    EXPECT_EQ(pIntervalo(QStringLiteral("5")), QStringLiteral("00:5:00"));
    EXPECT_EQ(ajustaIntervalo(QStringLiteral("75")).texto, QStringLiteral("60"));
    EXPECT_EQ(ajustaIntervalo(QStringLiteral("75")).mensagem, kMsgTempoMaximo);
    EXPECT_TRUE(ajustaIntervalo(QStringLiteral("60")).mensagem.isEmpty());
    EXPECT_TRUE(ajustaIntervalo(QString()).mensagem.isEmpty());
}

TEST(AbreAgendaRegras, TimeLists)
{
    // The last argument says whether a doctor is chosen; with false nothing is listed, as the loop
    // at the end shows.
    const ListaHorarios l = listaHorarios(QStringLiteral("08:00"), QStringLiteral("30"), true);
    // From 08:00 to the end of the day are 16 hours with two entries each, which makes 32.
    // Midnight itself is not listed.
    ASSERT_EQ(l.horas.size(), 32); // 08:00 .. 23:30
    EXPECT_EQ(l.horas.first(), QStringLiteral("08:00"));
    EXPECT_EQ(l.horas.at(1), QStringLiteral("08:30"));
    EXPECT_EQ(l.horas.last(), QStringLiteral("23:30"));
    EXPECT_EQ(l.indiceDe(), 0);
    EXPECT_EQ(l.indiceAte(), 1);

    // One entry: "até:" selects nothing, and generation then asks for the interval.
    const ListaHorarios tarde = listaHorarios(QStringLiteral("23:30"), QStringLiteral("45"), true);
    // 23:30 plus 45 minutes falls on the next day, so the list stops after its first entry. There
    // is no second one for "até" to select, hence index -1.
    EXPECT_EQ(tarde.horas, QStringList{QStringLiteral("23:30")});
    EXPECT_EQ(tarde.indiceAte(), -1);

    // Hourly from 07:00 to 23:00, both included, gives 17 entries.
    EXPECT_EQ(listaHorarios(QStringLiteral("07:00"), QStringLiteral("60"), true).horas.size(), 17);
    // A step of zero would not move forward from the start hour, so it is refused with a message,
    // unlike the empty interval below.
    const ListaHorarios zero = listaHorarios(QStringLiteral("08:00"), QStringLiteral("0"), true);
    EXPECT_TRUE(zero.horas.isEmpty());
    EXPECT_EQ(zero.mensagem, kMsgIntervaloZero);

    // Nothing listed and nothing said: a start hour ValidaHora refuses, no doctor, no interval.
    for (const auto &[inicio, intervalo, medico] : {std::tuple{QStringLiteral("24:00"), QStringLiteral("30"), true},
                                                    std::tuple{QStringLiteral("9:5"), QStringLiteral("30"), true},
                                                    std::tuple{QStringLiteral(":"), QStringLiteral("30"), true},
                                                    std::tuple{QStringLiteral("08:00"), QStringLiteral("30"), false},
                                                    std::tuple{QStringLiteral("08:00"), QString(), true}}) {
        // The cases cover an hour out of range, hours without two digits on each side, a missing
        // doctor and a missing interval. Silence matters as much as the empty list: a message here
        // would interrupt someone who is still filling in the form.
        const ListaHorarios n = listaHorarios(inicio, intervalo, medico);
        EXPECT_TRUE(n.horas.isEmpty()) << inicio.toStdString();
        EXPECT_TRUE(n.mensagem.isEmpty()) << inicio.toStdString();
    }
}

TEST(AbreAgendaRegras, HolidayPairs)
{
    using P = std::pair<qint64, qint64>;
    // The first number selects the clinic's holidays and the second the national ones, which are
    // stored under clinic 0. A -1 switches that side off, so (7, 0) skips both kinds and (-1, -1)
    // generates on holidays too.
    EXPECT_EQ(parFeriados(OpcaoFeriados::Todos, 7), (P{7, 0}));
    EXPECT_EQ(parFeriados(OpcaoFeriados::Nacionais, 7), (P{-1, 0}));
    EXPECT_EQ(parFeriados(OpcaoFeriados::DaClinica, 7), (P{7, -1}));
    EXPECT_EQ(parFeriados(OpcaoFeriados::GerarNosFeriados, 7), (P{-1, -1}));
}

namespace {

// A request that passes the checks as it stands. Each test changes just what it is about; the
// fields not set here keep their defaults, which mean the selected day alone, no weekday ticked
// and both kinds of holiday skipped.
Geracao valida()
{
    Geracao g;
    g.cliId = 1;
    g.medId = 32001;
    g.dia = QDate(2026, 3, 9);
    g.de = QStringLiteral("08:00");
    g.ate = QStringLiteral("12:00");
    g.intervalo = QStringLiteral("5");
    g.semanas = QStringLiteral("4");
    return g;
}

// Keeps the order of the pairs, so comparing the result checks the sequence of the arguments as
// well as their names.
QStringList nomes(const QList<std::pair<QString, QVariant>> &p)
{
    QStringList n;
    for (const auto &[nome, valor] : p)
        n << nome;
    return n;
}

// The counterpart of nomes(): the values in the same order, so that position n in both lists is
// the same argument.
QVariantList valores(const QList<std::pair<QString, QVariant>> &p)
{
    QVariantList v;
    for (const auto &[nome, valor] : p)
        v << valor;
    return v;
}

} // namespace

TEST(AbreAgendaRegras, TheEighteenArgumentsOfBothVariants)
{
    // Both variants must give these same 18 names in this order; the one-day variant fills the
    // weekly ones with 0 instead of leaving them out.
    const QStringList ordem = {"pCliID",
                               "pMedID",
                               "pConData",
                               "pHoraIni",
                               "pHoraFim",
                               "pIntervalo",
                               "pTipo",
                               "pFeriadoClinica",
                               "pFeriadoNacional",
                               "pTodosOuSemana",
                               "pSeg",
                               "pTer",
                               "pQua",
                               "pQui",
                               "pSex",
                               "pSab",
                               "pDom",
                               "pQtdeSem"};
    Geracao dia = valida();
    dia.diasSemana[0] = true; // ignored while only the selected day is generated
    const auto p = parametros(dia);
    EXPECT_EQ(nomes(p), ordem);
    // The hours gain their seconds. Monday is ticked and the weeks say 4, yet everything from
    // pTodosOuSemana on is 0 because a single day is generated.
    EXPECT_EQ(valores(p), (QVariantList{qint64(1), qint64(32001), QDate(2026, 3, 9), "08:00:00", "12:00:00", "00:5:00",
                                        "C", qint64(1), qint64(0), 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    Geracao semana = valida();
    semana.somenteDia = false;
    semana.exame = true;
    semana.feriados = OpcaoFeriados::Nacionais;
    semana.intervalo = QStringLiteral("60");
    // Index 0 is Monday and 6 is Sunday, so these three become pSeg, pQua and pDom.
    semana.diasSemana[0] = semana.diasSemana[2] = semana.diasSemana[6] = true;
    semana.semanas = QStringLiteral("52");
    const auto w = parametros(semana);
    EXPECT_EQ(nomes(w), ordem);
    // National holidays alone give the pair -1 and 0. pTodosOuSemana turns to 1, the three ticked
    // days are 1 among the seven, and the weeks go through as the number 52.
    EXPECT_EQ(valores(w), (QVariantList{qint64(1), qint64(32001), QDate(2026, 3, 9), "08:00:00", "12:00:00", "01:00:00",
                                        "E", qint64(-1), qint64(0), 1, 1, 0, 1, 0, 0, 0, 1, 52}));
}

TEST(AbreAgendaRegras, GenerationChecksInOrder)
{
    // One change to a valid request and the refusal it must cause. Several cases break two rules
    // at once, and the message expected tells which check comes first.
    struct Caso
    {
        const char *nome;
        std::function<void(Geracao &)> muda;
        QString mensagem; // empty: accepted
        // Where the cursor should go after the message. Refusals about a blocked day, the weekdays
        // or the weeks leave it at Nenhum.
        Foco foco = Foco::Nenhum;
    };
    const QList<Caso> casos = {
        {"valid", [](Geracao &) {}, {}},
        {"no doctor before a blocked day",
         [](Geracao &g) {
             // Two faults together: the missing doctor is reported, so that check comes before the
             // one for the block.
             g.medId = 0;
             g.diaBloqueado = true;
         },
         kMsgInformeMedico, Foco::Medico},
        {"blocked before an empty list",
         [](Geracao &g) {
             g.diaBloqueado = true;
             g.de.clear();
         },
         kMsgDiaBloqueado},
        {"no De",
         [](Geracao &g) {
             // With both hours missing the focus goes to "De", the first to be filled in; the next
             // case clears "até" alone and expects the focus there.
             g.de.clear();
             g.ate.clear();
         },
         kMsgInformeIntervalo, Foco::De},
        {"no ate", [](Geracao &g) { g.ate.clear(); }, kMsgInformeIntervalo, Foco::Ate},
        {"ate before De", [](Geracao &g) { g.ate = QStringLiteral("07:55"); }, kMsgHoraInicialMaior, Foco::De},
        {"De equal to ate", [](Geracao &g) { g.ate = g.de; }, {}},
        {"weekly without weekday",
         [](Geracao &g) {
             // The weeks are invalid too, but the missing weekday is reported first.
             g.somenteDia = false;
             g.semanas = QStringLiteral("0");
         },
         kMsgSemDiaSemana},
        {"0 weeks",
         [](Geracao &g) {
             g.somenteDia = false;
             // A ticked weekday is needed to get past the earlier check and reach the one on the
             // weeks.
             g.diasSemana[1] = true;
             g.semanas = QStringLiteral("0");
         },
         kMsgSemanas},
        {"53 weeks",
         [](Geracao &g) {
             g.somenteDia = false;
             g.diasSemana[1] = true;
             // One above the limit. Together with the cases for 0, 1 and 52 it fixes the accepted
             // range at 1 to 52, both ends included.
             g.semanas = QStringLiteral("53");
         },
         kMsgSemanas},
        {"no weeks",
         [](Geracao &g) {
             g.somenteDia = false;
             g.diasSemana[1] = true;
             g.semanas.clear();
         },
         kMsgSemanas},
        {"1 week",
         [](Geracao &g) {
             g.somenteDia = false;
             g.diasSemana[1] = true;
             g.semanas = QStringLiteral("1");
         },
         {}},
        {"52 weeks",
         [](Geracao &g) {
             g.somenteDia = false;
             g.diasSemana[6] = true;
             g.semanas = QStringLiteral("52");
         },
         {}},
        {"weeks ignored for one day", [](Geracao &g) { g.semanas = QStringLiteral("0"); }, {}},
    };
    for (const Caso &c : casos) {
        // A fresh request for each case, so that one change does not carry over into the next.
        Geracao g = valida();
        c.muda(g);
        const auto r = verificaGeracao(g);
        if (c.mensagem.isEmpty()) {
            // On failure the message is read from r only if it holds one; for an accepted request
            // there is nothing to read.
            EXPECT_FALSE(r.has_value()) << c.nome << ": " << (r ? r->mensagem.toStdString() : std::string());
            continue;
        }
        ASSERT_TRUE(r.has_value()) << c.nome;
        EXPECT_EQ(r->mensagem, c.mensagem) << c.nome;
        EXPECT_EQ(r->foco, c.foco) << c.nome;
        // The blocked day is the one refusal with a caption of its own.
        EXPECT_EQ(r->caption, c.mensagem == kMsgDiaBloqueado ? kCaptionZuviviv : kCaptionDizezuri) << c.nome;
    }
}

// The text is year and two-digit month, then the days after the equals sign, and diasDoTexto()
// turns it back into the same dates. A month without days gives an empty text, not "202611=", and
// an empty text gives back no dates.
TEST(AbreAgendaRegras, BoldDaysText)
{
    EXPECT_EQ(textoDiasNegrito(2026, 3, {2, 3, 15}), QStringLiteral("202603=2,3,15"));
    EXPECT_EQ(textoDiasNegrito(2026, 11, {}), QString());
    EXPECT_EQ(diasDoTexto(QStringLiteral("202603=2,3,15")),
              (QSet<QDate>{QDate(2026, 3, 2), QDate(2026, 3, 3), QDate(2026, 3, 15)}));
    EXPECT_TRUE(diasDoTexto(QString()).isEmpty());
}
