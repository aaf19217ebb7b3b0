// The Morse scale's rules and the anamnesis list's 36-hour rule, without widgets.
#include <gtest/gtest.h>

#include "MorseRegras.h"

namespace MorseRegrasCasos {

using namespace MorseRegras;

namespace {

// Turns a short string into an answer map: character i becomes the answer to question i, stored
// under that question's column. In "1 3111" the second question is left unanswered.
QVariantMap respostas(const QString &seis)
{
    QVariantMap m;
    // The loop runs over the questions, not the characters: each column gets a key, blank or
    // absent characters become an empty answer, and surplus characters are ignored.
    for (int i = 0; i < questoes().size(); ++i)
        m.insert(questoes().at(i).coluna, i < seis.size() && seis.at(i) != u' ' ? QString(seis.at(i)) : QString());
    return m;
}

} // namespace

TEST(MorseRegras, TotalsAndClasses)
{
    struct Caso
    {
        const char *respostas;
        int total;
        const char *classe;
    };
    // The codes are answer numbers, not points. "112131" is 15 for the third question's answer 2
    // plus 20 for the fifth's answer 3, so 35; "221211" is 25 + 15 + 20 = 60. In "921111" the 9
    // matches no answer and the 15 of the second question is left.
    const Caso casos[] = {
        {"111111", 0, "Baixo"},     {"223232", 125, "Alto"}, // 25 + 15 + 30 + 20 + 20 + 15
        {"111121", 10, "Baixo"},    {"112121", 25, "Moderado"}, {"211111", 25, "Moderado"},
        {"112131", 35, "Moderado"}, {"221211", 60, "Alto"},     {"1 3111", 30, "Moderado"}, // a group unanswered adds 0
        {"921111", 15, "Baixo"},                                                            // a stored "9" counts 0
    };
    for (const Caso &c : casos) {
        const int t = total(respostas(QString::fromLatin1(c.respostas)));
        EXPECT_EQ(t, c.total) << c.respostas;
        EXPECT_EQ(classe(t), QString::fromLatin1(c.classe)) << c.respostas;
    }
    // The pairs 24/25 and 44/45 stand on both sides of each class limit: a class starts at its
    // limit, so 25 is already "Moderado" and 45 already "Alto".
    EXPECT_EQ(classe(24), QStringLiteral("Baixo"));
    EXPECT_EQ(classe(25), QStringLiteral("Moderado"));
    EXPECT_EQ(classe(44), QStringLiteral("Moderado"));
    EXPECT_EQ(classe(45), QStringLiteral("Alto"));
    // The colours must change at the same limits as the class names.
    EXPECT_EQ(corClasse(24), QColor(0, 0x80, 0));
    EXPECT_EQ(corClasse(44), QColor(0x80, 0x80, 0));
    EXPECT_EQ(corClasse(45), QColor(Qt::red));
    // All first answers add up to 0 points and still count as complete, so a total of 0 cannot
    // stand for "not answered".
    EXPECT_TRUE(completa(respostas(QStringLiteral("111111"))));
    // total() takes a gap or an unknown answer as 0, but completa() refuses both.
    EXPECT_FALSE(completa(respostas(QStringLiteral("1 1111"))));
    EXPECT_FALSE(completa(respostas(QStringLiteral("111113")))); // mental state has two answers
    EXPECT_EQ(legenda().last(), QStringLiteral("Escala de >= a 45 - Elevado"));
}

TEST(MorseRegras, PrintedTexts)
{
    // The printed text is the chosen answer, " - " and its points. The answer code counts from 1,
    // while the index into the questions counts from 0.
    const QList<Questao> &q = questoes();
    EXPECT_EQ(textoImpresso(q.at(3), QStringLiteral("2")), QStringLiteral("Sim - 20"));
    EXPECT_EQ(textoImpresso(q.at(0), QStringLiteral("1")), QStringLiteral("Não - 0"));
    EXPECT_EQ(textoImpresso(q.at(2), QStringLiteral("3")), QStringLiteral("Mobiliário / Parede - 30"));
    EXPECT_EQ(textoImpresso(q.at(4), QStringLiteral("2")), QStringLiteral("Fraca - 10"));
    // A code beyond the question's answers, an unknown code and an empty one share the same
    // fallback text, so an incomplete record can still be printed.
    EXPECT_EQ(textoImpresso(q.at(5), QStringLiteral("3")), QStringLiteral("Não informado"));
    EXPECT_EQ(textoImpresso(q.at(0), QStringLiteral("9")), QStringLiteral("Não informado"));
    EXPECT_EQ(textoImpresso(q.at(0), QString()), QStringLiteral("Não informado"));
}

TEST(MorseRegras, ReminderText)
{
    // The comparison covers the punctuation too: "., " between the questions, " e " before the
    // last one, and the line break as \n followed by \r.
    EXPECT_EQ(lembrete(),
              QStringLiteral("Selecione as opções abaixo: \n\rHistórico de queda recente., Diagnóstico secundário., "
                             "Auxilio para deambular., Terapia endovenosa / Dispositivo endovenoso salinizado ou "
                             "heparinizado., Marcha e Estado mental."));
}

TEST(MorseRegras, LogLines)
{
    // Hour, minute and second have one digit each here, so the expected line proves the zero
    // padding: 9:5:7 becomes 09:05:07.
    const QDateTime quando(QDate(2026, 12, 12), QTime(9, 5, 7));
    const QString a = linhaLog(quando, QStringLiteral("Dr. José Araújo"), Acao::Incluiu);
    EXPECT_EQ(a, QStringLiteral("12/12/2026 09:05:07::Dr. José Araújo incluiu"));
    // Stamp and name are built as above; what varies with the action is the verb at the end.
    EXPECT_TRUE(linhaLog(quando, QStringLiteral("X"), Acao::Alterou).endsWith(QStringLiteral("::X alterou")));
    EXPECT_TRUE(linhaLog(quando, QStringLiteral("X"), Acao::Removeu).endsWith(QStringLiteral("::X removeu")));
    // The first entry of an empty log gets no separator; later ones are put after the existing
    // text on a new line, the oldest staying on top.
    EXPECT_EQ(acrescenta(QString(), a), a);
    EXPECT_EQ(acrescenta(a, QStringLiteral("b")), a + QStringLiteral("\r\nb"));
}

TEST(MorseRegras, ButtonAndPanelStates)
{
    // no assessment shown
    Estados nenhuma = estados(false, false, false);
    // The flags are given by position, so reordering the fields of Estados changes what these rows
    // mean. The arguments are: an assessment is shown, it is being edited, it is today's. Across
    // the four rows flags 4 and 8 are on outside editing, 5 to 7 during editing, and 2 and 3 need
    // today's assessment at rest.
    EXPECT_EQ(nenhuma, (Estados{false, false, false, true, false, false, false, true}));
    // today's assessment, browsing
    EXPECT_EQ(estados(true, false, true), (Estados{true, true, true, true, false, false, false, true}));
    // yesterday's
    EXPECT_EQ(estados(true, false, false), (Estados{true, false, false, true, false, false, false, true}));
    // editing (new or changed)
    EXPECT_EQ(estados(true, true, true), (Estados{false, false, false, false, true, true, true, false}));
}

TEST(MorseRegras, ChangeRule)
{
    // The current day is passed in, so the result does not depend on the clock. The arguments are
    // the row's date, the row's doctor, the current doctor and today.
    const QDate hoje(2026, 12, 12);
    EXPECT_TRUE(podeAlterar(hoje, 1, 1, hoje));                   // own, today
    EXPECT_FALSE(podeAlterar(hoje, 32001, 1, hoje));              // another doctor's
    EXPECT_FALSE(podeAlterar(hoje.addDays(-1), 1, 1, hoje));      // own, yesterday
    EXPECT_TRUE(podeAlterar(hoje, QVariant(), 0, hoje));          // empty Med_ID on the row counts as 0
    EXPECT_TRUE(podeAlterar(hoje, QVariant(), QVariant(), hoje)); // and on both sides
    // The empty id counts as 0, and 0 is not doctor 1.
    EXPECT_FALSE(podeAlterar(hoje, QVariant(), 1, hoje));
}

TEST(AnamneseRegras, ThirtySixHourRule)
{
    // The row has a date without a time, so the hours count from its midnight: 11 December 00:00
    // plus 36 hours is 12 December 12:00. That minute is still allowed, 12:01 is not.
    const QDate ontem(2026, 12, 11), hoje(2026, 12, 12);
    // Puts a time on 12 December, so each case varies the row's date against a "now" on that day.
    auto em = [&](QTime t) { return QDateTime(hoje, t); };
    EXPECT_TRUE(AnamneseRegras::podeAlterar(ontem, 1, 1, em(QTime(11, 59))));
    EXPECT_TRUE(AnamneseRegras::podeAlterar(ontem, 1, 1, em(QTime(12, 0))));
    EXPECT_FALSE(AnamneseRegras::podeAlterar(ontem, 1, 1, em(QTime(12, 1))));
    EXPECT_TRUE(AnamneseRegras::podeAlterar(hoje, 1, 1, em(QTime(23, 59))));
    // From midnight two days earlier to 00:01 is 48 hours and 1 minute, past the limit at any time
    // of the day.
    EXPECT_FALSE(AnamneseRegras::podeAlterar(hoje.addDays(-2), 1, 1, em(QTime(0, 1))));
    // Well within the hours, but the doctor differs; both conditions have to hold.
    EXPECT_FALSE(AnamneseRegras::podeAlterar(hoje, 32001, 1, em(QTime(8, 0))));
    EXPECT_TRUE(AnamneseRegras::podeAlterar(hoje, QVariant(), 0, em(QTime(8, 0))));
}

TEST(AnamneseRegras, ExamTexts)
{
    // The letter is the stored status and the result is the text shown for it; "F" also has a word
    // of its own, not an empty text.
    EXPECT_EQ(AnamneseRegras::statusAtendimento("R"), QStringLiteral("Realizado"));
    EXPECT_EQ(AnamneseRegras::statusAtendimento("J"), QStringLiteral("Confirmado"));
    EXPECT_EQ(AnamneseRegras::statusAtendimento("P"), QStringLiteral("Presente"));
    EXPECT_EQ(AnamneseRegras::statusAtendimento("A"), QStringLiteral("Agendado"));
    EXPECT_EQ(AnamneseRegras::statusAtendimento("F"), QStringLiteral("Nenhuma"));
}

} // namespace MorseRegrasCasos
