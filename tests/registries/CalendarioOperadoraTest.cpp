// The operator's billing calendar: the form's option and day slots against the table's row.
#include <gtest/gtest.h>

#include <QList>

#include "CalendarioOperadora.h"

using namespace CalendarioOperadora;

namespace {

// Builds the 31 button states that the form would hand to datasDosDias(). Day d sits at index d -
// 1, so day 5 sets pressed[4]. The days must be from 1 to 31, since the index is not checked; a
// repeated day changes nothing.
Datas diasEscolhidos(std::initializer_list<int> dias)
{
    std::array<bool, 31> pressed{};
    for (int d : dias)
        pressed[d - 1] = true;
    return datasDosDias(pressed);
}

// The way back from slots to day numbers, by asking diaEscolhido() about each day. The result is
// in ascending order, so the tests can compare it with a plain list.
QList<int> escolhidos(const Datas &datas)
{
    QList<int> dias;
    for (int d = 1; d <= 31; ++d) {
        if (diaEscolhido(datas, d))
            dias << d;
    }
    return dias;
}

} // namespace

TEST(CalendarioOperadora, EachOptionStoresItsOneFieldAndReadsBack)
{
    const struct {
        int opcao;
        Campos row;
    } cases[] = {
        {QualquerDia, {"X", "", "", "", "", "", ""}},
        {TodaSegunda, {"", "X", "", "", "", "", ""}},
        {TodaTerca, {"", "", "X", "", "", "", ""}},
        {TodaQuarta, {"", "", "", "X", "", "", ""}},
        {TodaQuinta, {"", "", "", "", "X", "", ""}},
        {TodaSexta, {"", "", "", "", "", "X", ""}},
    };
    for (const auto &c : cases) {
        // Day 5 is passed along with an option that does not use days. The expected row has an
        // empty last field, and reading it back gives no days, so a choice left over from another
        // option is dropped on saving.
        const std::optional<Campos> row = gravar({c.opcao, diasEscolhidos({5})});
        ASSERT_TRUE(row.has_value()) << c.opcao;
        EXPECT_EQ(*row, c.row) << "the days of another option are not stored: " << c.opcao;
        const Calendario back = ler(row);
        EXPECT_EQ(back.opcao, c.opcao);
        EXPECT_TRUE(escolhidos(back.datas).isEmpty()) << c.opcao;
    }
}

TEST(CalendarioOperadora, NenhumaOpcaoHasNoRowAndNoRowReadsAsNenhuma)
{
    // Having no row is how "no option" is stored, even when days are pressed. The values 8 and -1
    // get the same treatment, so an index outside the options cannot produce a row.
    EXPECT_FALSE(gravar({NenhumaOpcao, diasEscolhidos({1, 2})}).has_value());
    EXPECT_FALSE(gravar({8, LimpaArray()}).has_value());
    EXPECT_FALSE(gravar({-1, LimpaArray()}).has_value());
    const Calendario none = ler(std::nullopt);
    EXPECT_EQ(none.opcao, NenhumaOpcao);
    EXPECT_EQ(none.datas, LimpaArray());
}

TEST(CalendarioOperadora, SelectedDaysAreSixtyTwoCharactersInDayOrder)
{
    const std::optional<Campos> row = gravar({DiasSelecionados, diasEscolhidos({5, 20})});
    ASSERT_TRUE(row.has_value());
    // Each day takes two characters: 8 zeros for days 1 to 4, "05", 28 zeros for days 6 to 19,
    // "20", and 22 zeros for days 21 to 31. That makes 8 + 2 + 28 + 2 + 22 = 62. Slot d starts at
    // index 2 * (d - 1), which is 8 for day 5 and 38 for day 20.
    EXPECT_EQ(row->calDias, QStringLiteral("0000000005") + QString(28, QLatin1Char('0')) + QStringLiteral("20")
                                + QString(22, QLatin1Char('0')));
    EXPECT_EQ(row->calDias.size(), 62);
    EXPECT_EQ(row->calDias.mid(8, 2), QStringLiteral("05"));  // slot 5: characters 9 and 10
    EXPECT_EQ(row->calDias.mid(38, 2), QStringLiteral("20")); // slot 20: characters 39 and 40
    EXPECT_TRUE(row->calTodosDias.isEmpty() && row->calTodaSeg.isEmpty() && row->calTodaSex.isEmpty());

    const Calendario back = ler(row);
    EXPECT_EQ(back.opcao, DiasSelecionados);
    EXPECT_EQ(escolhidos(back.datas), (QList<int>{5, 20}));

    // Every day, and the last one alone.
    EXPECT_EQ(escolhidos(ler(gravar({DiasSelecionados, diasEscolhidos({31})})).datas), QList<int>{31});
    // The array has no initial values, so fill() has to run before it is read.
    std::array<bool, 31> all;
    all.fill(true);
    const Calendario every = ler(gravar({DiasSelecionados, datasDosDias(all)}));
    EXPECT_EQ(escolhidos(every.datas).size(), 31);
}

TEST(CalendarioOperadora, NoDayChosenStoresZerosAndReloadsAsDiasSelecionados)
{
    const std::optional<Campos> row = gravar({DiasSelecionados, LimpaArray()});
    ASSERT_TRUE(row.has_value());
    // With no day pressed the field holds 62 zeros and not an empty text. This is what keeps the
    // option on reload, because a row whose fields are all empty reads as NenhumaOpcao.
    EXPECT_EQ(row->calDias, QString(62, QLatin1Char('0')));
    const Calendario back = ler(row);
    EXPECT_EQ(back.opcao, DiasSelecionados);
    EXPECT_TRUE(escolhidos(back.datas).isEmpty());
}

TEST(CalendarioOperadora, SeveralFieldsSetTheLastThatHoldsWins)
{
    // The fields are tried in column order and a later one overrides an earlier one: with both "X"
    // in the first and in the sixth, the sixth wins. The days field comes last, so it beats all
    // six marks at once.
    const QString dias5 = QStringLiteral("0000000005") + QString(52, QLatin1Char('0'));
    const struct {
        Campos row;
        int opcao;
    } cases[] = {
        {{"X", "X", "", "", "", "", ""}, TodaSegunda},
        {{"X", "", "", "", "", "X", ""}, TodaSexta},
        {{"", "", "X", "X", "", "", ""}, TodaQuarta},
        {{"X", "X", "X", "X", "X", "X", dias5}, DiasSelecionados},
        {{"", "", "", "", "", "", ""}, NenhumaOpcao}, // a row of empty fields
        {{"x", "", "", "", "", "", ""}, NenhumaOpcao}, // only "X" marks a field
        {{"", "S", "", "", "", "", ""}, NenhumaOpcao},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ler(c.row).opcao, c.opcao) << qPrintable(c.row.calTodosDias + "|" + c.row.calTodaSeg);
}

TEST(CalendarioOperadora, MalformedDaysLoadReleasedWithoutFailing)
{
    const QString zeros = QString(62, QLatin1Char('0'));
    // A slot counts only when it holds its own day number in two digits. "05" alone is day 5 in
    // slot 1 and selects nothing, and a leading "1" before the zeros turns slot 1 into "10", which
    // is not "01".
    const struct {
        QString calDias;
        QList<int> dias;
    } cases[] = {
        {QStringLiteral("0000000005"), {5}},                                     // short: the rest released
        {QStringLiteral("05"), {}},                                              // day 5 in slot 1
        {QStringLiteral("01"), {1}},
        {QStringLiteral("0"), {}},                                               // half a slot
        {QStringLiteral("abcdefgh05") + zeros.left(52), {5}},                    // letters in slots 1 to 4
        {QStringLiteral("0102") + QStringLiteral("07") + zeros.left(56), {1, 2}}, // slot 3 holds 7
        {zeros + QStringLiteral("3132"), {}},                                    // too long: the extra ignored
        {QStringLiteral(" 1") + zeros.left(60), {}},                             // a blank for the zero
        {QStringLiteral("1") + zeros, {}},                                       // shifted by one character
        {QString(62, QLatin1Char(' ')), {}},                                     // blanks: selected, no day
    };
    for (const auto &c : cases) {
        Campos row;
        row.calDias = c.calDias;
        const Calendario read = ler(row);
        // Any text in the days field selects this option, even half a slot or 62 blanks; bad
        // content costs only the days it spoils.
        EXPECT_EQ(read.opcao, DiasSelecionados) << qPrintable(c.calDias);
        EXPECT_EQ(escolhidos(read.datas), c.dias) << qPrintable(c.calDias);
        // What is read must already be normalised: each slot is either "00" or its own day, so
        // letters and misplaced numbers are not carried into the next save.
        for (int d = 1; d <= 31; ++d) {
            const QString slot = read.datas[d - 1];
            EXPECT_TRUE(slot == QStringLiteral("00") || diaEscolhido(read.datas, d)) << qPrintable(slot);
        }
        // Saved again, the text is well formed.
        EXPECT_EQ(gravar(read)->calDias.size(), 62);
    }
}
