// The older guides' values without the database: the code sets both ways and the rules form's
// defaults as codes, the guide numbers, the size class, the totals in cents, "digits only", the
// lengths, the card per part and a rule table giving every failure in order.
#include "GuiaAntigaCodigos.h"
#include "GuiaAntigaNumeros.h"
#include "RegrasGuiaAntiga.h"

#include <QSqlField>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace GuiaAntigaRegrasCasos {

using namespace GuiaAntigaCodigos;

// Each row is checked in both directions, so one table covers lookup by code and lookup by text.
// TipoAtendimento and TipoAtendimentoLista share codes but spell some texts differently
// ("Telesaúde" against "TELESSAÚDE" for 22), so a text has to be looked up in the set it came
// from.
TEST(GuiaAntigaCodigosTest, CodesAndTextsBothWaysUnknownGivesEmpty)
{
    struct Caso
    {
        Conjunto conjunto;
        QString codigo, texto;
    } casos[] = {
        {Conjunto::TipoAtendimento, "01", "Remoção"},
        {Conjunto::TipoAtendimento, "13", "Pequeno Atendim. (Sutura Gesso Etc)"},
        {Conjunto::TipoAtendimento, "22", "Telesaúde"},
        {Conjunto::TipoAtendimentoLista, "13", "Pequeno Atendimento(Sutura Gesso Etc)"},
        {Conjunto::TipoAtendimentoLista, "22", "TELESSAÚDE"},
        {Conjunto::IndicacaoAcidente, "9", "Não Acidente"},
        {Conjunto::TipoConsulta, "0", "Nenhuma"},
        {Conjunto::CaraterAtendimento, "U", "Urgência"},
        {Conjunto::TipoSaida, "6", "Óbito"},
        {Conjunto::LiberaLote, "L", "Liberada para Lote"},
        {Conjunto::OutrasDespesas, "05", "Diárias"},
        {Conjunto::Via, "3", "Diferentes Vias (70%)"},
        {Conjunto::Tecnica, "2", "Vídeo"},
        {Conjunto::Acomodacao, "D", "Hospital DIA"},
        {Conjunto::GrauParticipacao, "06", "Anestesista"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(texto(c.conjunto, c.codigo), c.texto) << c.codigo.toStdString();
        EXPECT_EQ(codigo(c.conjunto, c.texto), c.codigo) << c.texto.toStdString();
        // An unknown code, a null code and an unknown text come back as an empty string in each of
        // these sets, so callers test for emptiness rather than for an error.
        EXPECT_TRUE(texto(c.conjunto, QStringLiteral("XX")).isEmpty());
        EXPECT_TRUE(texto(c.conjunto, QString()).isEmpty());
        EXPECT_TRUE(codigo(c.conjunto, QStringLiteral("Nada disso")).isEmpty());
    }
    // The two sets have to stay the same length: a type added to one needs its counterpart in the
    // other.
    EXPECT_EQ(itens(Conjunto::TipoAtendimento).size(), itens(Conjunto::TipoAtendimentoLista).size());
    EXPECT_EQ(itens(Conjunto::TipoAtendimento).last().codigo, QStringLiteral("22"));
}

// A rule row stores a default as a position in a list, while the guide stores a code, and the
// offset between them differs per list. Position 1 is "1" in TipoConsultaC but "0" in
// TipoConsultaE, and Acidente jumps from position 3, code "2", to position 4, code "9". Zero,
// negative, null and too large positions give an empty code.
TEST(GuiaAntigaCodigosTest, DefaultPositionsBecomeTheCodesTheEditorsStore)
{
    struct Caso
    {
        ListaPadrao lista;
        QVariant posicao;
        QString codigo;
    } casos[] = {
        {ListaPadrao::Acidente, 1, "0"},         {ListaPadrao::Acidente, 3, "2"},
        {ListaPadrao::Acidente, 4, "9"},         {ListaPadrao::Acidente, 5, ""},
        {ListaPadrao::TipoConsultaC, 1, "1"},    {ListaPadrao::TipoConsultaC, 4, "4"},
        {ListaPadrao::TipoConsultaE, 1, "0"},    {ListaPadrao::TipoConsultaE, 5, "4"},
        {ListaPadrao::TipoAtendimento, 1, "01"}, {ListaPadrao::TipoAtendimento, 22, "22"},
        {ListaPadrao::TipoAtendimento, 23, ""},  {ListaPadrao::Acidente, 0, ""},
        {ListaPadrao::Acidente, QVariant(), ""}, {ListaPadrao::TipoConsultaE, -1, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(codigoPadrao(c.lista, c.posicao), c.codigo) << c.posicao.toString().toStdString();
    // posicaoValida folds null and out-of-range positions to 0, the position that carries no code,
    // and returns a valid one unchanged.
    EXPECT_EQ(posicaoValida(ListaPadrao::Acidente, QVariant()), 0);
    EXPECT_EQ(posicaoValida(ListaPadrao::Acidente, 7), 0);
    EXPECT_EQ(posicaoValida(ListaPadrao::TipoConsultaE, 5), 5);
    // The size is 23 for 22 codes because index 0 is the entry without a code; that keeps
    // positions 1 to 22 usable as direct indexes, as "Nenhuma" at index 1 shows for TipoConsultaE.
    EXPECT_EQ(lista(ListaPadrao::TipoAtendimento).size(), 23);
    EXPECT_EQ(lista(ListaPadrao::TipoConsultaE).at(1), QStringLiteral("Nenhuma"));
}

TEST(GuiaAntigaCodigosTest, FeesRoutesTechniquesAndAccommodation)
{
    EXPECT_EQ(despesaDaTaxa("G"), "01");
    EXPECT_EQ(despesaDaTaxa("D"), "05");
    // T and A share expense code "07", so the original fee letter can't be recovered from the
    // stored code. M has no expense code and gives an empty string.
    EXPECT_EQ(despesaDaTaxa("T"), "07");
    EXPECT_EQ(despesaDaTaxa("A"), "07");
    EXPECT_EQ(despesaDaTaxa("M"), "");
    // A missing route counts as the full 100%, the same as route 1, so a line without a route
    // isn't reduced.
    EXPECT_EQ(porcentagemVia(QVariant()), 100);
    EXPECT_EQ(porcentagemVia(1), 100);
    EXPECT_EQ(porcentagemVia(2), 50);
    EXPECT_EQ(porcentagemVia(3), 70);
    // Choice 0 is written as null, not as the number 0, for both route and technique; a real
    // choice such as 2 keeps its value.
    EXPECT_TRUE(viaGravada(0).isNull());
    EXPECT_EQ(viaGravada(2).toInt(), 2);
    EXPECT_TRUE(tecnicaGravada(0).isNull());
    EXPECT_EQ(fatorAcomodacao("E"), 1.0);
    EXPECT_EQ(fatorAcomodacao("A"), 2.0);
    EXPECT_EQ(fatorAcomodacao("D"), 1.5);
    // An unknown accommodation gives no factor at all instead of 1.0, so the caller has to handle
    // the missing value before multiplying.
    EXPECT_FALSE(fatorAcomodacao("X").has_value());
}

TEST(GuiaAntigaNumerosTest, GuideNumbersAndSizeClass)
{
    using namespace GuiaAntigaNumeros;
    // Padding goes up to 15 digits and nothing is cut: 123 gets twelve leading zeros, while a
    // 16-digit number passes through whole.
    EXPECT_EQ(numeroGuia(123), QStringLiteral("000000000000123"));
    EXPECT_EQ(numeroGuia(1234567890123456), QStringLiteral("1234567890123456"));
    // The fee guide number has a hard width of 10: 987 is padded, 9999999999 just fits, and an
    // 11-digit number gives no value instead of a truncated one.
    EXPECT_EQ(numeroGuiaHonorario(987), QStringLiteral("0000000987"));
    EXPECT_EQ(numeroGuiaHonorario(9999999999), QStringLiteral("9999999999"));
    EXPECT_FALSE(numeroGuiaHonorario(12345678901).has_value());
    struct Caso
    {
        QVariant sala;
        int porte;
    } casos[] = {{"12", 12}, {" 7", 7}, {"", 0}, {"A1", 0}, {QVariant(), 0}, {"-3", 0}};
    for (const Caso &c : casos)
        EXPECT_EQ(porte(c.sala), c.porte) << c.sala.toString().toStdString();
}

TEST(GuiaAntigaNumerosTest, TotalsFromLinesAndExpensesInCents)
{
    using namespace GuiaAntigaNumeros;
    // Expenses are grouped by code: "01" feeds gases, "05" diarias and "07" taxas, where 10.0 and
    // 5.0 add up to 1500 cents. The null "01" amount adds nothing, and the lone 1.25 reaches the
    // grand total as 125 cents.
    const Totais t =
        totais({100.00, 50.50}, {{"01", 30.0}, {"05", 20.0}, {"07", 10.0}, {"07", 5.0}, {"01", QVariant()}}, QVariant(),
               1.25, QVariant());
    EXPECT_EQ(t.proced, 15050);
    EXPECT_EQ(t.gases, 3000);
    EXPECT_EQ(t.diarias, 2000);
    EXPECT_EQ(t.taxas, 1500);
    EXPECT_EQ(t.geral, 15050 + 3000 + 2000 + 1500 + 125);

    const Totais nada = totais({}, {}, QVariant(), QVariant(), QVariant());
    EXPECT_EQ(nada.geral, 0);
    EXPECT_EQ(nada.proced, 0);
    // 0.10 + 0.20 in doubles is 0.30000000000000004; in cents it is 30
    EXPECT_EQ(totais({0.10, 0.20}, {}, {}, {}, {}).geral, 30);
    // every amount to the cent by Dinheiro's one rule: 1.005 is 1,01 and 0.285 is 0,29
    const Totais meio = totais({1.005, 0.285}, {{"07", 0.285}, {"05", 1.005}}, 0.285, 1.005, QVariant());
    // Each amount is rounded before it is added: 101 + 29 = 130. Adding first would give 1.29 and
    // so 129, one cent away from the sum of the printed lines.
    EXPECT_EQ(meio.proced, 130);
    EXPECT_EQ(meio.taxas, 29);
    EXPECT_EQ(meio.diarias, 101);
    EXPECT_EQ(meio.geral, 130 + 29 + 101 + 29 + 101);
    EXPECT_EQ(centavos(1.005), 101);
    EXPECT_EQ(centavos(0.285), 29);
    // Halves round away from zero, so a negative amount mirrors the positive one.
    EXPECT_EQ(centavos(-0.285), -29);
}

namespace {

// Builds a rule row in memory, one field per map entry, so the rules can be tested without a
// query.
RegrasGuiaAntiga::Restricoes linha(const QVariantMap &valores)
{
    RegrasGuiaAntiga::Restricoes r;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        // The field takes its type from the value, so a typed null stays a null string or a null
        // int, as a null column would arrive from a query.
        QSqlField f(it.key(), it.value().metaType());
        f.setValue(it.value());
        r.linha.append(f);
    }
    return r;
}

} // namespace

// The check works on characters, not on a converted number: the 20-digit case is beyond a signed
// 64-bit integer and still passes. Outer blanks are ignored, but signs, inner blanks and empty
// text fail.
TEST(RegrasGuiaAntigaTest, DigitsOnlyAndLengths)
{
    using namespace RegrasGuiaAntiga;
    struct Caso
    {
        QString texto;
        bool numeros;
    } casos[] = {{"12345678901234567890", true},
                 {"", false},
                 {" 12 ", true},
                 {"-12", false},
                 {"+5", false},
                 {"12A", false},
                 {"1 2", false}};
    for (const Caso &c : casos)
        EXPECT_EQ(soNumeros(c.texto), c.numeros) << c.texto.toStdString();
    // the lengths count the untrimmed text
    EXPECT_TRUE(acimaDe(QStringLiteral(" 123 "), 4));
    // Both limits are inclusive: " 123 " is five characters long, so it is neither above 5 nor
    // below 5.
    EXPECT_FALSE(acimaDe(QStringLiteral(" 123 "), 5));
    EXPECT_TRUE(abaixoDe(QStringLiteral(" 123 "), 6));
    EXPECT_FALSE(abaixoDe(QStringLiteral(" 123 "), 5));
    // The number follows the text directly, without a space, so the colon has to be part of the
    // text passed in.
    EXPECT_EQ(mensagemTamanho(QStringLiteral("A carteirinha deve ter no máximo:"), 10),
              QStringLiteral("A carteirinha deve ter no máximo:10 digitos."));
}

// The result is a count of failing parts, not a yes or no, and an empty card counts as one failing
// part.
TEST(RegrasGuiaAntigaTest, CardIsTestedPerTenCharacterPart)
{
    using RegrasGuiaAntiga::partesNaoNumericas;
    EXPECT_EQ(partesNaoNumericas(QStringLiteral("12345678901")), 0);
    EXPECT_EQ(partesNaoNumericas(QStringLiteral("12345A")), 1);
    EXPECT_EQ(partesNaoNumericas(QString()), 1);
    // Letters stand at characters 5, 15 and 25, yet the count is 2: the one in the last five
    // characters adds no failure of its own.
    EXPECT_EQ(partesNaoNumericas(QStringLiteral("1234A678901234B678901234C")), 2);
    EXPECT_EQ(partesNaoNumericas(QStringLiteral("12345678901234B")), 1);
}

TEST(RegrasGuiaAntigaTest, RuleRowFlagsAndNumbers)
{
    // A flag is on for an uppercase "S" alone; "N", a null, a lowercase "s" and a column absent
    // from the row all read as off.
    const RegrasGuiaAntiga::Restricoes r = linha({{"A", "S"},
                                                  {"B", "N"},
                                                  {"C", QVariant(QMetaType::fromType<QString>())},
                                                  {"D", "s"},
                                                  {"N", QVariant(QMetaType::fromType<int>())},
                                                  {"M", 7}});
    EXPECT_TRUE(r.existe());
    EXPECT_TRUE(r.sim("A"));
    EXPECT_FALSE(r.sim("B"));
    EXPECT_FALSE(r.sim("C"));
    EXPECT_FALSE(r.sim("D"));
    EXPECT_FALSE(r.sim("Z"));
    // A null number reads as 0, so a limit left blank in the rule row can't be told from a limit
    // of zero.
    EXPECT_EQ(r.numero("N"), 0);
    EXPECT_EQ(r.numero("M"), 7);
    const RegrasGuiaAntiga::Restricoes nenhuma;
    EXPECT_FALSE(nenhuma.existe());
    EXPECT_FALSE(nenhuma.sim("A"));
}

TEST(RegrasGuiaAntigaTest, ATableGivesEveryFailureInOrderWithItsKind)
{
    using namespace RegrasGuiaAntiga;
    // Table order is the order of the failures. The first entry has no message, which makes its
    // failure a silent one. Limits name two columns, the flag that switches the rule on and the
    // number it compares with.
    const QList<Regra> tabela = {
        obrigatorio("editCarteira", "CfgNumCartao", "Pac_Matricula"),
        cartao("editCarteira", "Pac_Matricula"),
        maximo("editCarteira", "CfgNumCatTamMax", "CfgNumCatTamMaxNum", "Pac_Matricula",
               QStringLiteral("A carteirinha deve ter no máximo:")),
        minimo("editCarteira", "CfgNumCatTamMin", "CfgNumCatTamMinNum", "Pac_Matricula",
               QStringLiteral("A carteirinha deve ter no mínimo:")),
        numerico("editSenha", "CfgSenhaSoNum", "Con_Senha", QStringLiteral("A senha deve conter somente números.")),
        obrigatorio("editAtribuido", "CfgNumGuiaAtOpObrig", "Con_NumAtribOp",
                    QStringLiteral("O número atribuído pela operadora é obrigatório."), Aviso::Erro),
    };
    const Restricoes r = linha({{"CfgNumCartao", "S"},
                                {"CfgNumCatSoNum", "S"},
                                {"CfgNumCatTamMax", "S"},
                                {"CfgNumCatTamMaxNum", 10},
                                {"CfgNumCatTamMin", "S"},
                                {"CfgNumCatTamMinNum", 4},
                                {"CfgSenhaSoNum", "S"},
                                {"CfgNumGuiaAtOpObrig", "N"}});
    // The card passes the required check, fails the digits check twice, once per part, and exceeds
    // 10 characters: three failures. The empty password adds none, although soNumeros rejects
    // empty text, and the operator number is not required because its flag is "N".
    const QList<Falha> f = avalia(tabela, {{"Pac_Matricula", "1234A678901234B678901234C"}, {"Con_Senha", ""}}, r);
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f.at(0).mensagem, QStringLiteral("A carteirinha deve conter somente números"));
    EXPECT_EQ(f.at(0).aviso, Aviso::Erro);
    EXPECT_EQ(f.at(1).mensagem, f.at(0).mensagem);
    EXPECT_EQ(f.at(2).mensagem, QStringLiteral("A carteirinha deve ter no máximo:10 digitos."));
    EXPECT_EQ(f.at(2).aviso, Aviso::Mensagem);

    // A card of two blanks fails three rules: required, digits as one empty part, and the minimum
    // of 4, since its length is 2. The password "12a" is the fourth failure.
    const QList<Falha> vazio = avalia(tabela, {{"Pac_Matricula", "  "}, {"Con_Senha", "12a"}}, r);
    ASSERT_EQ(vazio.size(), 4);
    EXPECT_EQ(vazio.at(0).aviso, Aviso::Nenhum); // required card: painted only
    EXPECT_EQ(vazio.at(0).item, QStringLiteral("editCarteira"));
    EXPECT_EQ(vazio.at(2).mensagem, QStringLiteral("A carteirinha deve ter no mínimo:4 digitos."));
    EXPECT_EQ(vazio.at(3).item, QStringLiteral("editSenha"));
    // Without a rule row no flag is on, so the whole table passes whatever the values are.
    EXPECT_TRUE(avalia(tabela, {{"Pac_Matricula", "123456"}}, Restricoes{}).isEmpty());
}

} // namespace GuiaAntigaRegrasCasos
