// Validation and text routines: each table holds the cases that tell a right rule from a
// near miss (check digits, positions, one-pass replacements).
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "myProcs.h"

using namespace myProcs;

namespace {

// fromUtf16 without a length reads up to the first zero unit, so a case in this table or in
// TextCase cannot hold a NUL inside its text; the Split test carries string views for that.
struct BoolCase {
    const char16_t *text;
    bool expected;
};

// The signature of fn picks between the two checkAll overloads. EXPECT_EQ lets the rows after a
// failing one still run, and since each failure reports the same source line, the printed input is
// what tells which row broke.
void checkAll(bool (*fn)(const QString &), std::initializer_list<BoolCase> cases)
{
    for (const BoolCase &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(fn(text), c.expected) << qPrintable(text);
    }
}

struct TextCase {
    const char16_t *in;
    const char16_t *out;
};

void checkAll(QString (*fn)(const QString &), std::initializer_list<TextCase> cases)
{
    for (const TextCase &c : cases) {
        const QString in = QString::fromUtf16(c.in);
        EXPECT_EQ(fn(in), QString::fromUtf16(c.out)) << qPrintable(in);
    }
}

} // namespace

TEST(ValidacaoDocumentos, CpfCheckDigitsAndShape)
{
    // Worked example, 52998224725: the first nine digits times 10 down to 2 sum to 295, remainder
    // 9 by 11, and 11 - 9 gives 2; the first ten times 11 down to 2 sum to 347, remainder 6, which
    // gives 5. In 12345678909 the first sum is 210, remainder 1, so the digit would be 10 and is
    // written 0.
    checkAll(CpfOK, {
        {u"52998224725", true},
        {u"12345678909", true},
        {u"00000000191", true},     // a check digit of 10 or 11 becomes 0
        {u"52998224724", false},    // second check digit wrong
        {u"52998224715", false},    // first check digit wrong
        {u"11111111111", false},    // consistent digits, but all equal
        {u"00000000000", false},
        {u"529.982.247-25", false}, // callers pass the bare digits
        {u"5299822472", false},
        {u"529982247250", false},
        {u"5299822472a", false},
        {u"", false},
    });
}

TEST(ValidacaoDocumentos, CnpjCheckDigitsFormattedOrBare)
{
    // Worked example, 11222333000181: the weighted sum of the first twelve digits is 102,
    // remainder 3 by 11, so the digit is 8; with that 8 included the second sum is 120, remainder
    // 10, so the digit is 1. Dots, slash and hyphen are tolerated but blanks are not, and unlike
    // CpfOK a number of equal digits passes.
    checkAll(CnpjOK, {
        {u"11222333000181", true},
        {u"11.222.333/0001-81", true},
        {u"00.000.000/0001-91", true},
        {u"12345678000195", true},
        {u"00000000000000", true},     // equal digits are not rejected
        {u"11222333000182", false},
        {u"11222333000191", false},
        {u"52998224725", false},       // a CPF is too short
        {u"112223330001", false},
        {u"1122233300AB81", false},    // letters answer false instead of failing
        {u"11 222 333 0001 81", false},
        {u"11.222.333/0001-8X", false},
        {u"", false},
    });
}

TEST(ValidacaoTextos, EMailAddresses)
{
    // Trimming comes before the other checks, so a text of blanks ends up refused just like the
    // empty one, while a blank inside the address survives the trim and fails it.
    checkAll(ValidarEMail, {
        {u"joao.silva@clinica.com.br", true},
        {u"  maria@exemplo.com  ", true},   // trimmed first
        {u"josé@exemplo.com", true},        // accented letters other than ç pass
        {u"a-b_c@x.org", true},
        {u"a@.com", false},                 // "@" right before the first "."
        {u"ab.@x.com", false},              // first "." right before "@"
        {u"_joao@x.com", false},
        {u"-joao@x.com", false},
        {u".joao@x.com", false},
        {u"joao@x.com.", false},
        {u"conceição@x.com", false},
        {u"joao@@x.com", false},
        {u"jo@ao@x.com", false},
        {u"joao..silva@x.com", false},
        {u"joao silva@x.com", false},
        {u"joao@xcom", false},
        {u"@x.com", false},
        {u"joao#1@x.com", false},
        {u"joao@x.com;maria@y.com", false},
        {u"", false},
        {u"   ", false},
    });
}

TEST(ValidacaoTextos, StatesTimesAndNumbers)
{
    // The match is exact: lower case or a trailing blank is refused, so callers must normalize
    // first. EX is accepted beside the states, and UFNumerica has a code for it too.
    checkAll(UFValida, {{u"SP", true}, {u"EX", true}, {u"TO", true}, {u"sp", false},
                        {u"SP ", false}, {u"XX", false}, {u"", false}});
    // Seconds are optional, but each part present needs two digits and its own upper bound: 23:59
    // is the last valid minute, and 24:00, 12:60 and 07:30:60 are each one step past a limit.
    checkAll(ValidaHora, {
        {u"07:30", true}, {u"00:00", true}, {u"23:59", true}, {u"07:30:15", true},
        {u"7:30", false}, {u"24:00", false}, {u"12:60", false}, {u"07.30", false},
        {u"ab:cd", false}, {u"07:3", false}, {u"07:30x", false}, {u"07:30:60", false}, {u"", false},
    });
    // The limit is that of an unsigned 64-bit integer, 2^64 - 1, so a false answer can also mean a
    // text of plain digits that is too large.
    checkAll(IsNumeric, {
        {u"0", true}, {u"18446744073709551615", true}, {u"18446744073709551616", false},
        {u"-1", false}, {u"12a", false}, {u"1.5", false}, {u"", false},
    });
    // Here the range is the signed 64-bit one, -2^63 to 2^63 - 1, with a sign allowed.
    // 9223372036854775808 is therefore refused although it is well below the limit of IsNumeric.
    checkAll(ValidaNumeros, {
        {u"-9223372036854775808", true}, {u"9223372036854775807", true},
        {u"9223372036854775808", false}, {u"-12", true}, {u"+7", true}, {u"-", false},
        {u"1e3", false}, {u"", false},
    });
    // The comma is the decimal mark and the dot is refused outright, so 1.500 can be taken neither
    // for 1500 nor for 1,5. Exponents do pass: 1,5E3 stands for 1500.
    checkAll(ValidaValorMoeda, {
        {u"1500", true}, {u"1500,50", true}, {u"-0,5", true}, {u",5", true}, {u" 12,3 ", true},
        {u"1,5E3", true},
        {u"1.500", false}, // no thousands separator in typed money
        {u"1.5", false}, {u"1,5,0", false}, {u"R$ 10,00", false}, {u"abc", false}, {u"", false},
        {u"1E999", false}, // out of range of a double
    });
}

TEST(ValidacaoTextos, LengthsAndFullName)
{
    // The text has 4 characters but takes 6 bytes in UTF-8, so a count of bytes would fail the 4
    // to 4 range. Both bounds are inclusive.
    EXPECT_TRUE(ValidaTamanhoCampo(QStringLiteral("ação"), 4, 4)); // characters, not bytes
    EXPECT_FALSE(ValidaTamanhoCampo(QStringLiteral("abc"), 4, 10));
    EXPECT_FALSE(ValidaTamanhoCampo(QStringLiteral("abcdefghijk"), 4, 10));
    // A null QString has length 0 and so fits even a maximum of 0.
    EXPECT_TRUE(ValidaTamanhoCampoMaximo(QString(), 0));
    EXPECT_FALSE(ValidaTamanhoCampoMaximo(QStringLiteral("abc"), 2));
    EXPECT_TRUE(ValidaTamanhoCampoMinimo(QStringLiteral("abc"), 3));
    EXPECT_FALSE(ValidaTamanhoCampoMinimo(QStringLiteral("ab"), 3));

    // Two words are required, not merely a blank somewhere: the blanks around a lone Maria do not
    // count, and several blanks between the words do no harm.
    checkAll(validaNomeSobrenome, {{u"Maria Silva", true}, {u"  Maria   Silva  ", true},
                                   {u"Maria", false}, {u"  Maria  ", false}, {u"", false}});
}

TEST(TextoNomes, MixedCaseOfNames)
{
    // Runs of blanks shrink to one and the ends are trimmed. Each word then gets a capital and
    // lower case after it, except particles such as da, dos and e, which go all lower, and the
    // listed numerals, which stay upper: IX is kept while XIV turns into Xiv. In 12B the first
    // character is a digit, so the B is lowered.
    checkAll(CaixaMista, {
        {u"MARIA  DA SILVA  II", u"Maria da Silva II"},
        {u"JOÃO DOS SANTOS, JR.", u"João dos Santos, Jr."},
        {u"  ANA   E   PEDRO  ", u"Ana e Pedro"},
        {u"DE SOUZA", u"De Souza"},           // the particle rule spares the first word
        {u"LUIS XIV", u"Luis Xiv"},           // roman numerals stop at x
        {u"PAPA JOÃO IX", u"Papa João IX"},
        {u"JOSÉ ÁVILA", u"José Ávila"},
        {u"CASA 12B", u"Casa 12b"},
        {u"RUA SÃO JOÃO, 12", u"Rua São João, 12"},
        {u"", u""},
        {u"   ", u""},
    });
}

TEST(TextoNomes, AccentsAndPermittedCharacters)
{
    // Letters are replaced one for one and keep their case; a letter outside the list stays as it
    // was instead of being dropped.
    checkAll(RemoveAcentos, {{u"Ação Èlio Über", u"Acao Èlio Uber"}, // È is not in the list
                             {u"àâêôûãõáéíóúçü", u"aaeouaoaeioucu"}, {u"", u""}});

    // The ampersand is dropped but the blanks on both sides of it stay, which is why two blanks
    // stand before CIA.
    EXPECT_EQ(TrocaCaracterEspecial(QStringLiteral("José da Conceição & Cia")),
              QStringLiteral("JOSE DA CONCEICAO  CIA"));
    // The dollar sign turns into S rather than vanishing, and the punctuation in this row is kept
    // as it is.
    EXPECT_EQ(TrocaCaracterEspecial(QStringLiteral("Ñandú $1,00 (x+y)-z_%*/;:")),
              QStringLiteral("NANDU S1,00 (X+Y)-Z_%*/;:"));
    // Unlike é or ã, ê has no replacement here and is dropped like @, # and the quotes. Only the
    // blanks around @ and before the last letter remain, hence the double blank and the one at the
    // end.
    EXPECT_EQ(TrocaCaracterEspecial(QStringLiteral("Você @ #1 \"ok\" ê")), QStringLiteral("VOC  1 OK "));

    // Blanks left side by side by a dropped character are closed up too: removing & leaves two
    // blanks between PAO and CIA, and they become one. Dropping × and Ø leaves two at the end, and
    // one of them stays because the result is not trimmed.
    checkAll(RemoveCaracteresInvalidos, {
        {u"ação", u"ACAO"},
        {u"<b>Pão & \"Cia\"</b>", u"BPAO CIA/B"},
        {u"a  b", u"A B"},
        {u"a     b", u"A B"},   // 5 -> 3 -> 1
        {u"a    b", u"A  B"},   // 4 -> 2: each replacement is one pass over the text
        {u"São Paulo × Ø", u"SAO PAULO "},
    });
}

TEST(TextoNomes, StateCodes)
{
    // A code that is already numeric passes through, so converting twice is harmless: SP gives 35
    // and 35 gives 35. An unknown or lower-case state gives an empty text, not an error.
    checkAll(UFNumerica, {{u"SP", u"35"}, {u"MG", u"31"}, {u"EX", u"98"}, {u"RO", u"11"},
                          {u"35", u"35"}, {u"0", u"0"}, {u"sp", u""}, {u"XX", u""}, {u"", u""}});
}

TEST(TextoFormatos, ReplacementsAndFills)
{
    // Only the first occurrence is replaced, the search respects case, and an empty search text
    // leaves the input alone. TiraPonto and TiraTraco, in contrast, remove every occurrence.
    EXPECT_EQ(ReplaceStr(QStringLiteral("a-b-c"), QStringLiteral("-"), QStringLiteral("+")), QStringLiteral("a+b-c"));
    EXPECT_EQ(ReplaceStr(QStringLiteral("Abc abc"), QStringLiteral("abc"), QStringLiteral("x")), QStringLiteral("Abc x"));
    EXPECT_EQ(ReplaceStr(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    checkAll(TiraPonto, {{u"1..2", u"12"}, {u"1.234.567", u"1234567"}});
    checkAll(TiraTraco, {{u"123-45--6", u"123456"}});
    // Control characters go from the ends as well. QString::trimmed would not do, since U+0001 is
    // not white space to it.
    checkAll(Alltrim, {{u" \t\r\n Maria \u0001", u"Maria"}, {u"a  b", u"a  b"}});
    // The reverse of Alltrim: inner runs shrink to one blank, whatever their length, and the ends
    // keep one blank instead of losing it.
    checkAll(RetirarEspacosExtras, {{u"a    b  c d", u"a b c d"}, {u"  a  ", u" a "}});

    // The fill text is put in front once for each missing position, so the width holds only for a
    // fill of one character: 12 lacks 3 positions, gets ab three times and ends up 8 long. A
    // longer input is returned whole, never cut.
    EXPECT_EQ(FullFill(QStringLiteral("7"), 5, QStringLiteral("0")), QStringLiteral("00007"));
    EXPECT_EQ(FullFill(QStringLiteral("123456"), 5, QStringLiteral("0")), QStringLiteral("123456"));
    EXPECT_EQ(FullFill(QStringLiteral("12"), 5, QStringLiteral("ab")), QStringLiteral("ababab12"));

    // Errors come back as the return value itself, so a caller has to tell these texts from a
    // formatted number. A text exactly as long as the width is fine, and the alignment letter
    // respects case.
    const QString tooLong = QStringLiteral("Quantidade de casas do texto ultrapassa a informada.");
    EXPECT_EQ(FormataNumeroDefinido(QStringLiteral("123"), 7, QStringLiteral("D")), QStringLiteral("0000123"));
    EXPECT_EQ(FormataNumeroDefinido(QStringLiteral("123"), 3, QStringLiteral("D")), QStringLiteral("123"));
    EXPECT_EQ(FormataNumeroDefinido(QStringLiteral("123"), 2, QStringLiteral("D")), tooLong);
    EXPECT_EQ(FormataNumeroDefinido(QStringLiteral("123"), 7, QStringLiteral("E")), QString());
    EXPECT_EQ(FormataNumeroDefinido(QStringLiteral("123"), 7, QStringLiteral("d")), QStringLiteral("Alinhamento errado"));
}

TEST(TextoFormatos, DocumentsPhonesAndPostalCodes)
{
    // The marks are placed at fixed positions without a look at the length: 123 fills the first
    // group with 12 and the second with 3, and the empty groups still bring their marks.
    checkAll(FmtCNPJ, {{u"11222333000181", u"11.222.333/0001-81"}, {u"123", u"12.3./-"}});
    // Only eleven bare digits are formatted. Other input comes back untouched, so formatting an
    // already formatted CPF changes nothing.
    checkAll(FmtCPF, {{u"52998224725", u"529.982.247-25"}, {u"529.982.247-25", u"529.982.247-25"},
                      {u"5299822472", u"5299822472"}, {u"", u""}});
    // The length after trimming picks the layout: 8 digits are a local number, 10 add the area
    // code, 11 add the leading 9 set apart by a blank, and 12 add the country code. Another
    // length, such as 7, is returned as it came.
    checkAll(FmtFone, {
        {u"99998888", u"9999-8888"},
        {u"3133334444", u"(31)3333-4444"},
        {u"31999998888", u"(31)9 9999-8888"},
        {u" 31999998888 ", u"(31)9 9999-8888"},
        {u"553133334444", u"+55(31)3333-4444"},
        {u"1234567", u"1234567"},
        {u"", u""},
    });
    // Everything but digits is removed before the count is checked, so a wrong count returns the
    // stripped digits and not the original: the last row has nine of them.
    checkAll(FmtCEP, {{u"30130-010", u"30.130-010"}, {u"30130010", u"30.130-010"},
                      {u"3013001", u"3013001"}, {u"CEP 30.130-0100", u"301300100"}});
}

TEST(TextoFormatos, SplitLikeDelimitedText)
{
    using namespace std::literals;
    struct Case {
        // Only the sv literals keep what follows a NUL; a view built from a plain literal ends at
        // the first one.
        std::u16string_view text; // may hold a NUL
        QStringList expected;
    };
    // Blanks separate fields as the delimiter does, unless the field is quoted, and a doubled
    // quote inside quotes stands for one. A trailing delimiter opens one more empty field, which
    // is why "a;" cut short by a NUL gives two fields while an empty text gives none.
    const Case cases[] = {
        {u"a;b;c", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {u"a;;b", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {u"a;b;", {QStringLiteral("a"), QStringLiteral("b"), QString()}},
        {u"  Maria da;Silva", {QStringLiteral("Maria"), QStringLiteral("da"), QStringLiteral("Silva")}},
        {u"\"Maria da\";Silva", {QStringLiteral("Maria da"), QStringLiteral("Silva")}},
        {u"\"diz \"\"oi\"\"\";x", {QStringLiteral("diz \"oi\""), QStringLiteral("x")}},
        {u"", {}},
        // a NUL ends the text, wherever it stands
        {u"a\0b;c"sv, {QStringLiteral("a")}},
        {u"\"a\0b\";c"sv, {QStringLiteral("a")}},
        {u"a;\0b"sv, {QStringLiteral("a"), QString()}},
        {u"\0a;b"sv, {}},
    };
    for (const Case &c : cases) {
        // The old entry shows that Split replaces the contents of the list; a version that
        // appended would fail, even for the empty text.
        QStringList list{QStringLiteral("old")};
        // The size must be passed, or fromUtf16 would stop at the NUL and Split would never see
        // it.
        Split(u';', QString::fromUtf16(c.text.data(), qsizetype(c.text.size())), list);
        EXPECT_EQ(list, c.expected) << qPrintable(QString::fromUtf16(c.text.data(), qsizetype(c.text.size())));
    }
}

TEST(TextoFormatos, RandomPasswordsUseTheKindsAlphabet)
{
    struct Case {
        int kind;
        const char *pattern;
    };
    // The pattern fixes the length at 40 and rejects characters from outside the alphabet; it does
    // not require each group of the alphabet to appear.
    const Case cases[] = {
        {1, "^[0-9A-Za-z]{40}$"}, {2, "^[0-9A-Z]{40}$"}, {3, "^[0-9a-z]{40}$"},
        {4, "^[A-Za-z]{40}$"},    {5, "^[0-9]{40}$"},    {6, "^[A-Z]{40}$"},
        {7, "^[a-z]{40}$"},
    };
    for (const Case &c : cases) {
        const QRegularExpression re(QString::fromLatin1(c.pattern));
        QSet<QString> seen;
        for (int i = 0; i < 5; ++i) {
            const QString p = GetRandomPassword(40, c.kind);
            EXPECT_TRUE(re.match(p).hasMatch()) << c.kind << " " << qPrintable(p);
            seen.insert(p);
        }
        // Asking for more than one distinct value out of five is enough to catch a constant and
        // does not forbid a repeat.
        EXPECT_GT(seen.size(), 1) << c.kind; // not a constant
    }
    EXPECT_EQ(GetRandomPassword(8, 5).size(), 8);
    // Kinds outside 1 to 7 and lengths of zero or less give an empty text, so callers must check
    // for it before using the result.
    EXPECT_EQ(GetRandomPassword(8, 0), QString());
    EXPECT_EQ(GetRandomPassword(8, 8), QString());
    EXPECT_EQ(GetRandomPassword(0, 1), QString());
    EXPECT_EQ(GetRandomPassword(-3, 1), QString());
}
