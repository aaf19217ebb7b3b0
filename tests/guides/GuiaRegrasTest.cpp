// The consultation guide's check as a table: a passing guide, then one change per case with the
// exact text and the items painted; the operator's required marks; the number rules.
#include "GuiaVista.h"
#include "RegistroTeste.h"
#include "GuiaRegras.h"

#include <QDate>
#include <QSqlField>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace guia_regras_test {

using namespace GuiaRegras;

namespace {

using RegistroTeste::registro;

// Every case starts from this guide, which has to pass the whole consultation check together with
// linhaBase and regraBase; the "baseline" case pins that. A value changed here shifts the starting
// point of every case, so a new rule needs a passing value here before its failing case is
// written.
QVariantMap guiaBase()
{
    // The values depend on each other and on regraBase: the card has 11 digits (limits 10 to 17),
    // the operator number 998877 has 6 characters (limits 4 to 8), the card runs until 31 December
    // 2026, after the attendance of 4 May 2026, and version 9 lies above 6, so the attendance
    // regime is asked for.
    return {{"GuID", 7},
            {"VersaoTISS", 9},
            {"VersaoDescGuia", "4.01.00"},
            {"DataAtendimento", QDate(2026, 5, 4)},
            {"PacCodigo", 21},
            {"NumGuiaPrestador", "123"},
            {"NumGuiaOperadora", "998877"},
            {"Op_Fantasia", "Saúde Vida"},
            {"RegANS", "123456"},
            {"NomePaciente", "Ana Souza"},
            {"NumCarteira", "12345678901"},
            {"ValidadeCarteira", QDate(2026, 12, 31)},
            {"CodigoOperadora", "1122"},
            {"CnesExecutante", "1234567"},
            {"NomeContratadoExecutante", "Clínica"},
            {"ConselhoProf", "CRM"},
            {"NumeroConsProfExecutante", "5555"},
            {"UFT", "SP"},
            {"CBODescricao", "225125 - Médico clínico"},
            {"CBOProfExecutante", "225125"},
            {"NomeProfExecutante", "Dr. José"},
            {"IndicacaoAcidente", "9"},
            {"IndicacaoAcidenteD", "9 - Não acidente"},
            {"RegimeAtendimentoD", "01 - Ambulatorial"},
            {"TipoConsulta", "1"},
            {"TipoConsultaD", "1 - Primeira consulta"},
            {"RecemNascido", "Não"},
            {"GuTipoCobranca", "C"}};
}

// The procedure line carries the table both as a code (Tabela) and as a text (TabelaD). Case 18
// blanks the code and leaves a text, which shows that the rule goes by the code.
QVariantMap linhaBase()
{
    return {{"Tabela", "22"},
            {"TabelaD", "22 - TUSS"},
            {"CodigoProcedimento", "10101012"},
            {"Descricao", "Consulta"},
            {"VrTotal", 120.0}};
}

// The operator's restriction row with "S" as the switched-on value. Limits come in pairs, a flag
// and its number. CfgNumGuiaAtOpNum stays "N", so by default the operator number is measured by
// length and may hold letters; cases on digits switch it to "S".
QVariantMap regraBase()
{
    return {{"CfgNumCartao", "S"},       {"CfgNumCatSoNum", "S"},      {"CfgNumCatTamMax", "S"},
            {"CfgNumCatTamMaxNum", 17},  {"CfgNumCatTamMin", "S"},     {"CfgNumCatTamMinNum", 10},
            {"CfgValidade", "S"},        {"CfgNumGuiaAtOpObrig", "S"}, {"CfgNumGuiaAtOpNum", "N"},
            {"CfgNumGuiaAtOpMax", "S"},  {"CfgNumGuiaAtOpMaxNum", 8},  {"CfgNumGuiaAtOpMin", "S"},
            {"CfgNumGuiaAtOpMinNum", 4}, {"CfgIndicaAcidente", "S"},   {"CfgTipoConsulta", "S"}};
}

// One row of the case table. The three maps are changes laid over the base maps, not whole
// records, so an empty map means the base as it is. The two flags have defaults and stand last,
// which lets a row end after its painted items.
struct CasoGuiaRegras
{
    const char *nome;
    QVariantMap guia;  // changed guide columns
    QVariantMap linha; // changed line columns
    QVariantMap regra; // changed rule row columns
    QString texto;     // the expected messages (without "Erros: "), or "OK"
    // Labels of the items expected to be painted, in the order in which the check gives them,
    // since the lists are compared element by element. A passing case leaves it empty.
    QStringList marcados;
    // Hands the view an empty record instead of a procedure line, so the line rules meet a guide
    // without lines.
    bool semLinha = false;
    // Leaves the restrictions as constructed, as for an operator without a rule row; the case's
    // regra changes then have no effect.
    bool semRegra = false;
};

// Lays the changes of a case over fresh copies of the base maps, builds the consultation view and
// runs the rule list on it. The copies are local, so no case can see the changes of an earlier
// one.
GuiaVista::Verificacao roda(const CasoGuiaRegras &c)
{
    QVariantMap g = guiaBase(), l = linhaBase(), r = regraBase();
    // Writing through the key replaces a base value and would add a key the base lacks. A misspelt
    // column name therefore raises no error here: the base value stays and the case runs as if
    // nothing had been changed.
    for (auto it = c.guia.cbegin(); it != c.guia.cend(); ++it)
        g[it.key()] = it.value();
    for (auto it = c.linha.cbegin(); it != c.linha.cend(); ++it)
        l[it.key()] = it.value();
    for (auto it = c.regra.cbegin(); it != c.regra.cend(); ++it)
        r[it.key()] = it.value();
    // The charge kind is taken from the merged map, so a case that changes GuTipoCobranca reaches
    // the view through the column and through the argument alike. Passing a fixed "C" would leave
    // the case for kind "P" with two different kinds.
    const GuiaVista::Vista v =
        GuiaVista::consulta(registro(g), c.semLinha ? QSqlRecord() : registro(l), g.value("GuTipoCobranca").toString());
    Restricoes rest;
    // Without this condition a case marked semRegra would still be checked against the operator's
    // flags and limits.
    if (!c.semRegra)
        rest.linha = registro(r);
    return executa(regrasConsulta(), v, rest);
}

// Rebuilds the text the check gives for failures: a heading line, one line per message and a
// closing line break. The messages "A" and "B" give "Erros: \r\nA\r\nB\r\n".
QString erros(const QStringList &m)
{
    return "Erros: \r\n" + m.join("\r\n") + "\r\n";
}

// These labels are the keys by which items are painted, so they must equal the labels in the view
// to the last character, colon included. They are named here because several cases use them.
const QString kOp = "Nº Guia operadora:";
const QString kCart = "Número da carteira:";
const QString kVal = "Validade da Carteira:";

} // namespace

// Each numbered case breaks one rule and expects its message and its item, nothing more. An extra
// message or an extra painted item fails the case too, so the table also shows that the rules do
// not set each other off.
TEST(GuiaRegrasConsulta, EachRuleFailsAloneWithItsTextAndPaint)
{
    // The four length messages are compared character by character; a new wording in the rules has
    // to be repeated here.
    const QString maxOp = "O tamanho máximo do número da guia da operadora não esta correto, confirme o tamanho.";
    const QString minOp = "O tamanho mínimo do número da guia da operadora não esta correto, confirme o tamanho.";
    const QString maxCart = "O tamanho máximo da carteirinha do paciente não foi informado, confira o número.";
    const QString minCart = "O tamanho mínimo da carteirinha do paciente não foi informado, confira o número.";
    // The number in a name is the number of the rule. Two cases need limits that one value can
    // break on both sides: "12345" has 5 characters against a maximum of 4 and a minimum of 6, and
    // the card "123456" has 6 digits against a maximum of 5 and the base minimum of 10. Both
    // messages come out while the item is painted once. Values of spaces alone count as blank.
    const QList<CasoGuiaRegras> casos{
        {"baseline", {}, {}, {}, "OK", {}},
        {"1",
         {{"GuTipoCobranca", " "}},
         {},
         {},
         "O tipo de cobrança deve ser informado, campo \"Será faturada como\"",
         {"Será faturada como:"}},
        {"2a", {{"NumGuiaOperadora", "  "}}, {}, {}, "O número da guia na operadora é obrigatório.", {kOp}},
        {"2b letter with digits only",
         {{"NumGuiaOperadora", "12A"}},
         {},
         {{"CfgNumGuiaAtOpNum", "S"}, {"CfgNumGuiaAtOpMaxNum", 5}},
         "O número da guia na operadora só pode conter números.",
         {kOp}},
        {"2b negative",
         {{"NumGuiaOperadora", "-12"}},
         {},
         {{"CfgNumGuiaAtOpNum", "S"}},
         "O número da guia na operadora só pode conter números.",
         {kOp}},
        {"2b 12 digits pass digits-only with max 5",
         {{"NumGuiaOperadora", "123456789012"}},
         {},
         {{"CfgNumGuiaAtOpNum", "S"}, {"CfgNumGuiaAtOpMaxNum", 5}},
         "OK",
         {}},
        {"2c and 2d together",
         {{"NumGuiaOperadora", "12345"}},
         {},
         {{"CfgNumGuiaAtOpMaxNum", 4}, {"CfgNumGuiaAtOpMinNum", 6}},
         maxOp + "\r\n" + minOp,
         {kOp}},
        {"2 not required", {{"NumGuiaOperadora", ""}}, {}, {{"CfgNumGuiaAtOpObrig", "N"}}, "OK", {}},
        {"3a", {{"NumCarteira", ""}}, {}, {}, "O número da carteirinha do paciente é obrigatório.", {kCart}},
        {"3b",
         {{"NumCarteira", "12345678A01"}},
         {},
         {},
         "A carteirinha do convênio deve conter somente números.",
         {kCart}},
        {"3c and 3d together",
         {{"NumCarteira", "123456"}},
         {},
         {{"CfgNumCatTamMaxNum", 5}},
         maxCart + "\r\n" + minCart,
         {kCart}},
        {"3 no length test without digits-only", {{"NumCarteira", "1"}}, {}, {{"CfgNumCatSoNum", "N"}}, "OK", {}},
        {"3 twenty digits pass", {{"NumCarteira", "12345678901234567890"}}, {}, {{"CfgNumCatTamMaxNum", 20}}, "OK", {}},
        {"4",
         {{"RegANS", ""}},
         {},
         {},
         "O registro da ANS deve ser informado, este campo é obrigatório no TISS, caso não possua, cadastre o número "
         "999999.",
         {"Registro na ANS:"}},
        {"5a", {{"ValidadeCarteira", QVariant()}}, {}, {}, "A validade da carteirinha é obrigatória.", {kVal}},
        {"5b valid on the attendance day", {{"ValidadeCarteira", QDate(2026, 5, 4)}}, {}, {}, "OK", {}},
        {"5b the day before", {{"ValidadeCarteira", QDate(2026, 5, 3)}}, {}, {}, "A carteirinha está vencida.", {kVal}},
        {"5b no attendance date",
         {{"DataAtendimento", QVariant()}, {"ValidadeCarteira", QDate(2020, 1, 1)}},
         {},
         {},
         "OK",
         {}},
        {"6",
         {{"CodigoOperadora", ""}},
         {},
         {},
         "O Código na Operadora ou o CNPJ do Contratado não foi informado",
         {"Cód Op ou CNPJ:"}},
        {"7", {{"CnesExecutante", ""}}, {}, {}, "O Código CNES do Contratado não foi informado", {"Código CNES:"}},
        {"8", {{"NomeContratadoExecutante", ""}}, {}, {}, "O Nome do Contratado não foi informado", {"Contratado:"}},
        {"9", {{"ConselhoProf", ""}}, {}, {}, "O Conselho Profissional não foi informado", {"Conselho Profissional:"}},
        {"10",
         {{"NumeroConsProfExecutante", ""}},
         {},
         {},
         "O Número do Conselho Profissional não foi informado",
         {"Nº Conselho:"}},
        {"11", {{"UFT", ""}}, {}, {}, "A UF do Conselho Profissional não foi informado", {"UF:"}},
        {"12", {{"CBODescricao", ""}}, {}, {}, "O CBO do Profissional não foi informado", {"CBO:"}},
        {"13",
         {{"NomeProfExecutante", ""}},
         {},
         {},
         "O Nome do Profissional Executante não foi informado",
         {"Executante:"}},
        {"14",
         {{"RegimeAtendimentoD", ""}},
         {},
         {},
         "O Regime de Atendimento deve ser preenchido.",
         {"Regime de atendimento:"}},
        {"14 skipped for versions 1 to 6", {{"RegimeAtendimentoD", ""}, {"VersaoTISS", 6}}, {}, {}, "OK", {}},
        {"15",
         {{"IndicacaoAcidenteD", ""}},
         {},
         {},
         "A indicação de acidente é obrigatória.",
         {"Indicação de acidente (acidente ou doença relacionada):"}},
        {"16",
         {{"RecemNascido", ""}},
         {},
         {},
         "O atendimento ao recem nato deve ser informado.",
         {"Atendimento a Recém Nato:"}},
        {"17", {{"TipoConsultaD", ""}}, {}, {}, "O tipo de consulta deve ser informado.", {"Tipo de Consulta:"}},
        {"18 reads the table code, not its placeholder text",
         {},
         {{"Tabela", ""}, {"TabelaD", "Tabela não informada"}},
         {},
         "A tabela do procedimento deve ser informada.",
         {"Tabela:"}},
        {"19",
         {},
         {{"CodigoProcedimento", ""}},
         {},
         "O código do procedimento deve ser informado.",
         {"Código do Procedimento:"}},
        {"20", {}, {{"Descricao", ""}}, {}, "O nome do procedimento deve ser informado.", {"Descrição:"}},
        {"charge kind P skips 2 to 5",
         {{"GuTipoCobranca", "P"},
          {"NumGuiaOperadora", ""},
          {"NumCarteira", ""},
          {"RegANS", ""},
          {"ValidadeCarteira", QVariant()}},
         {},
         {},
         "OK",
         {}},
        {"no rule row: the card alone",
         {{"NumGuiaOperadora", ""}, {"NumCarteira", ""}, {"ValidadeCarteira", QVariant()}},
         {},
         {},
         "O número da carteirinha do paciente é obrigatório.",
         {kCart},
         false,
         true},
        {"no rule row: no digits or length test", {{"NumCarteira", "AB"}}, {}, {}, "OK", {}, false, true},
        {"no line: 18, 19, 20",
         {},
         {},
         {},
         "A tabela do procedimento deve ser informada.\r\nO código do procedimento deve ser informado.\r\nO nome do "
         "procedimento deve ser informado.",
         {"Tabela:", "Código do Procedimento:", "Descrição:"},
         true},
        {"several in table order",
         {{"TipoConsultaD", ""}, {"GuTipoCobranca", ""}, {"NumCarteira", ""}},
         {},
         {},
         "O tipo de cobrança deve ser informado, campo \"Será faturada como\"\r\nO número da carteirinha do paciente "
         "é obrigatório.\r\nO tipo de consulta deve ser informado.",
         {"Será faturada como:", kCart, "Tipo de Consulta:"}},
    };
    for (const CasoGuiaRegras &c : casos) {
        // Adds the name of the case to a failure. The expectations below do not stop the loop, so
        // one run reports every broken case.
        SCOPED_TRACE(c.nome);
        const GuiaVista::Verificacao v = roda(c);
        // A case with several messages holds them already joined by line breaks, so wrapping its
        // text as a single entry gives the same result as wrapping a list of them.
        EXPECT_EQ(v.texto, c.texto == "OK" ? QString("OK") : erros({c.texto}));
        // Order and number count here: the case without a line expects three labels, while a field
        // with two failed limits appears only once.
        EXPECT_EQ(v.marcados, c.marcados);
    }
}

// The required marks are separate from the check: they look at the stored codes and at the
// operator's flags, and they give labels without messages.
TEST(GuiaRegrasConsulta, RequiredMarksReadTheGuidesOwnCodes)
{
    QVariantMap g = guiaBase();
    // A single space has to count as empty, just like the null date and the empty text set below.
    g["NumCarteira"] = " ";
    g["ValidadeCarteira"] = QVariant();
    g["NumGuiaOperadora"] = "";
    g["IndicacaoAcidente"] = "";
    g["IndicacaoAcidenteD"] = "some text"; // the description does not count
    // Only the code is blanked; the description "1 - Primeira consulta" from the base stays, and
    // the mark is still expected. Rule 17 of the check looks at the description instead.
    g["TipoConsulta"] = "";
    const GuiaVista::Vista v = GuiaVista::consulta(registro(g), registro(linhaBase()), "C");
    Restricoes r;
    r.linha = registro(regraBase());
    // The expected order is that of the list of required items, not the order in which the columns
    // were blanked above.
    EXPECT_EQ(obrigatorios(obrigatoriosConsulta(), v, r),
              QStringList({"Número da carteira:", "Validade da Carteira:", "Nº Guia operadora:",
                           "Indicação de acidente (acidente ou doença relacionada):", "Tipo de Consulta:"}));
    // Four of the flags go to "N" while CfgTipoConsulta keeps its "S". The guide is still the same
    // blank one, so the single label left shows that each mark hangs on its own flag.
    QVariantMap semFlags = regraBase();
    for (const char *f : {"CfgNumCartao", "CfgValidade", "CfgNumGuiaAtOpObrig", "CfgIndicaAcidente"})
        semFlags[f] = "N";
    r.linha = registro(semFlags);
    EXPECT_EQ(obrigatorios(obrigatoriosConsulta(), v, r), QStringList({"Tipo de Consulta:"}));
    // Without a rule row nothing is marked, not even the card number, although the check itself
    // still demands the card in that situation.
    EXPECT_TRUE(obrigatorios(obrigatoriosConsulta(), v, Restricoes{}).isEmpty());
}

// Numbers are judged as text. Turning them into an integer would limit their length and let signs
// through.
TEST(GuiaRegrasConsulta, NumbersAreDigitsOnlyOfAnyLength)
{
    // Twenty digits exceed the largest signed 64-bit value, which has nineteen, so an
    // implementation that converts to qint64 would refuse this number.
    EXPECT_TRUE(soNumeros("12345678901234567890"));
    // Spaces around the number are ignored and leading zeros are fine; a space between digits, as
    // in "1 2" below, is not.
    EXPECT_TRUE(soNumeros(" 0012 "));
    for (const char *t : {"", "  ", "-12", "+1", "1 2", "12A", "1.5"})
        EXPECT_FALSE(soNumeros(t)) << t;
    Restricoes r;
    r.linha = registro(regraBase()); // not digits-only: lengths 4 to 8
    // Five letters pass because this row does not ask for digits and 5 lies between 4 and 8.
    EXPECT_TRUE(falhasNumeroOperadora("ABCDE", r).isEmpty());
    // Three characters miss the minimum of 4 and, on the next line, nine exceed the maximum of 8.
    // A size of 1 shows that only the one limit answers.
    EXPECT_EQ(falhasNumeroOperadora("123", r).size(), 1);
    EXPECT_EQ(falhasNumeroOperadora("123456789", r).size(), 1);
    QVariantMap m = regraBase();
    // Digits-only takes the place of the length limits: twelve digits now pass although the
    // maximum is still 8, and "12A", whose 3 characters are below the minimum, gets the digits
    // message alone.
    m["CfgNumGuiaAtOpNum"] = "S";
    r.linha = registro(m);
    EXPECT_TRUE(falhasNumeroOperadora("123456789012", r).isEmpty());
    EXPECT_EQ(falhasNumeroOperadora("12A", r), QStringList({"O número da guia na operadora só pode conter números."}));
}

} // namespace guia_regras_test
