// The consultation guide's checks and defaults without the database (the rule row built in
// memory), and the cooperative lookup on the database.
#include "DataTestConnection.h"
#include "DbConnection.h"
#include "GuiaConsultaEdicao.h"
#include "TestDatabase.h"

#include <QDate>
#include <QSqlField>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace GuiaConsultaRegrasCasos {

namespace {

using GuiaConsultaEdicao::Restricoes;
using RegrasGuiaAntiga::Aviso;

// A rule row of the given columns (flags "S", numbers as given).
Restricoes regra(const QVariantMap &colunas)
{
    // A default-constructed Restricoes is how these tests express an operator without a rule row;
    // filling linha turns it into one with a row. Columns left out of the map do not exist in the
    // record at all, which is different from existing with a null value.
    Restricoes r;
    QSqlRecord rec;
    // Op_ID goes in first, so even an empty map yields a record with one field. Setting a value by
    // name has no effect on a QSqlRecord without that field, hence append before setValue, here
    // and in the loop.
    rec.append(QSqlField(QStringLiteral("Op_ID"), QMetaType::fromType<qint64>()));
    rec.setValue(QStringLiteral("Op_ID"), 30001);
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
        // The field takes its type from the variant, so a flag becomes a text field and a limit
        // such as 10 an integer one.
        rec.append(QSqlField(it.key(), it.value().metaType()));
        rec.setValue(it.key(), it.value());
    }
    r.linha = rec;
    return r;
}

// A guide that passes with no rule row and also with the four rules of the second case switched
// on. A case overrides single keys of it, so a failure can be traced to that override. Pro_Valor
// is text with a decimal comma, as in the form's box.
QVariantMap guiaValida()
{
    return {{"Con_Codigo", 987},
            {"Op_ID", 30001},
            {"Pac_Matricula", "1234567890"},
            {"Pac_Validade", QDate(2027, 1, 31)},
            {"Con_NumAtribOp", "123"},
            {"Con_IndicaAcidente", "9"},
            {"Con_TipoConsulta", "1"},
            {"Pro_Codigo", "10101012"},
            {"Pro_Nome", "Consulta"},
            {"Pro_TabelaTISS", "22"},
            {"Pro_Valor", "150,00"},
            {"Con_LiberaLote", "N"}};
}

const QString S = QStringLiteral("S");

TEST(GuiaConsultaRegras, EachCheckAloneWithAndWithoutARuleRow)
{
    // A case starts from the valid guide, lays its own values over it and names the one message
    // expected. The last two members have defaults, so passing cases and plain errors can leave
    // them out.
    struct Caso
    {
        const char *nome;
        QVariantMap regra; // empty: no rule row
        QVariantMap guia;  // over the valid guide
        QString mensagem;  // empty: passes
        Aviso aviso = Aviso::Erro;
        // Left empty, the field named by the failure is not compared.
        QString item = {};
    };
    const QString card = QStringLiteral("O número da carteirinha do convênio do paciente é de preenchimento obrigatório");
    const QString soNum = QStringLiteral("A carteirinha deve conter somente números");
    const QString opNum = QStringLiteral("O número atribuído pela operadora deve conter somente números.");
    // Required, digits only, at most 5 and at least 2. The inputs are picked to break one rule at
    // a time: a blank breaks the requirement, "123456" has 6 digits and breaks the maximum, "1"
    // breaks the minimum. The valid guide's "123" fits them all.
    const QVariantMap opTudo{{"CfgNumGuiaAtOpObrig", S}, {"CfgNumGuiaAtOpNum", S},   {"CfgNumGuiaAtOpMax", S},
                             {"CfgNumGuiaAtOpMaxNum", 5}, {"CfgNumGuiaAtOpMin", S}, {"CfgNumGuiaAtOpMinNum", 2}};
    // The same rules plus CfgNumGuiaAtOp, which switches checks 8 to 11 off. Without that flag the
    // empty number would fail as missing, and "ABCDEFGH" would fail for its letters and its 8
    // characters.
    QVariantMap opCopiado = opTudo;
    opCopiado.insert("CfgNumGuiaAtOp", S);
    // The number opening a case name is the check's place in the order. The digit check has to
    // look at characters and not convert to an integer: "-12" converts but must be refused, while
    // twenty digits must pass although 12345678901234567890 is beyond a signed 64-bit integer. The
    // two card length cases and the two operator number length cases expect Aviso::Mensagem, the
    // other failures Aviso::Erro.
    const Caso casos[] = {
        {"valid, no row", {}, {}, {}},
        {"valid, every rule", {{"CfgNumCatSoNum", S}, {"CfgValidade", S}, {"CfgIndicaAcidente", S}, {"CfgTipoConsulta", S}},
         {}, {}},
        {"2 card empty", {}, {{"Pac_Matricula", "  "}}, card, Aviso::Erro, "Pac_Matricula"},
        {"no row: letters, no accident, no kind", {},
         {{"Pac_Matricula", "12A"}, {"Con_IndicaAcidente", ""}, {"Con_TipoConsulta", ""}, {"Con_NumAtribOp", "X"}}, {}},
        {"3 a letter", {{"CfgNumCatSoNum", S}}, {{"Pac_Matricula", "12345A"}}, soNum},
        {"3 a sign", {{"CfgNumCatSoNum", S}}, {{"Pac_Matricula", "-12"}}, soNum},
        {"3 twenty digits", {{"CfgNumCatSoNum", S}}, {{"Pac_Matricula", "12345678901234567890"}}, {}},
        {"4 twelve digits, max 10", {{"CfgNumCatTamMax", S}, {"CfgNumCatTamMaxNum", 10}},
         {{"Pac_Matricula", "123456789012"}}, "A carteirinha deve ter no máximo:10 digitos.", Aviso::Mensagem},
        {"5 under min", {{"CfgNumCatTamMin", S}, {"CfgNumCatTamMinNum", 5}}, {{"Pac_Matricula", "123"}},
         "A carteirinha deve ter no mínimo:5 digitos.", Aviso::Mensagem},
        {"6 no validity", {{"CfgValidade", S}}, {{"Pac_Validade", QVariant(QMetaType::fromType<QDate>())}},
         "A validade da carteirinha é obrigatória.", Aviso::Erro, "Pac_Validade"},
        {"8 operator's number required", opTudo, {{"Con_NumAtribOp", " "}},
         "O número atribuído pela operadora é obrigatório.", Aviso::Erro, "Con_NumAtribOp"},
        {"9 a letter", {{"CfgNumGuiaAtOpNum", S}}, {{"Con_NumAtribOp", "12A"}}, opNum},
        {"9 a sign", {{"CfgNumGuiaAtOpNum", S}}, {{"Con_NumAtribOp", "-12"}}, opNum},
        {"10 over max", opTudo, {{"Con_NumAtribOp", "123456"}},
         "O número atribuído pela operadora deve ter no máximo:5 digitos.", Aviso::Mensagem},
        {"11 under min", opTudo, {{"Con_NumAtribOp", "1"}},
         "O número atribuído pela operadora deve ter no mínimo:2 digitos.", Aviso::Mensagem},
        {"8-11 skipped while the number is copied (empty)", opCopiado, {{"Con_NumAtribOp", ""}}, {}},
        {"8-11 skipped while the number is copied (letters)", opCopiado, {{"Con_NumAtribOp", "ABCDEFGH"}}, {}},
        {"12a accident", {{"CfgIndicaAcidente", S}}, {{"Con_IndicaAcidente", ""}},
         "A indicação de acidente é obrigatória.", Aviso::Erro, "Con_IndicaAcidente"},
        {"12b kind", {{"CfgTipoConsulta", S}}, {{"Con_TipoConsulta", ""}}, "O tipo de consulta é obrigatória.",
         Aviso::Erro, "Con_TipoConsulta"},
        {"13 code", {}, {{"Pro_Codigo", " "}}, "O código do procedimento é obrigatório.", Aviso::Erro,
         "Pro_Codigo"},
        {"14 description", {}, {{"Pro_Nome", ""}}, "A descrição do procedimento é obrigatório."},
        {"15 table", {}, {{"Pro_TabelaTISS", ""}}, "A tabela do procedimento é obrigatório."},
        {"16 value", {}, {{"Pro_Valor", ""}}, "O valor do procedimento é obrigatório.", Aviso::Erro, "Pro_Valor"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Built anew for each case, because valida takes the guide by reference and may change its
        // release status.
        QVariantMap g = guiaValida();
        for (auto it = c.guia.cbegin(); it != c.guia.cend(); ++it)
            g[it.key()] = it.value();
        // An empty map must give a default Restricoes; calling regra with it would produce a row
        // holding just Op_ID, which is another situation.
        const auto f = GuiaConsultaEdicao::valida(g, c.regra.isEmpty() ? Restricoes{} : regra(c.regra));
        if (c.mensagem.isEmpty()) {
            EXPECT_FALSE(f.has_value()) << (f ? f->mensagem.toStdString() : "");
            continue;
        }
        // Stops the test here, since the lines below dereference the optional.
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->mensagem, c.mensagem);
        EXPECT_EQ(f->aviso, c.aviso);
        if (!c.item.isEmpty()) {
            EXPECT_EQ(f->item, c.item);
        }
    }
}

TEST(GuiaConsultaRegras, TheFirstFailureInOrderAndRuleOneSetsTheStatus)
{
    // The limit of 3 makes "12A456" wrong twice, by its letter and by its 6 characters, so the
    // message shows which check runs first.
    const Restricoes r = regra({{"CfgNumCatSoNum", S}, {"CfgNumCatTamMax", S}, {"CfgNumCatTamMaxNum", 3},
                                {"CfgTipoConsulta", S}, {"CfgDiretaLote", S}});
    QVariantMap g = guiaValida();
    // Together with the kind and the code cleared below, the guide now has several faults at once.
    // They are then repaired one by one, and each call must report the next fault in the order.
    g["Pac_Matricula"] = "12A456";
    g["Con_TipoConsulta"] = "";
    g["Pro_Codigo"] = "";
    // The status is written even though the call returns a failure: CfgDiretaLote turns the
    // guide's "N" into "L" before the other checks stop it.
    const auto f = GuiaConsultaEdicao::valida(g, r);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->mensagem, "A carteirinha deve conter somente números");
    EXPECT_EQ(g.value("Con_LiberaLote").toString(), "L"); // "Aguardando" stored as released
    g["Pac_Matricula"] = "";
    EXPECT_EQ(GuiaConsultaEdicao::valida(g, r)->mensagem,
              "O número da carteirinha do convênio do paciente é de preenchimento obrigatório");
    // Two digits satisfy both card rules, so the check moves on to the missing kind of
    // consultation.
    g["Pac_Matricula"] = "12";
    EXPECT_EQ(GuiaConsultaEdicao::valida(g, r)->mensagem, "O tipo de consulta é obrigatória.");
    g["Con_TipoConsulta"] = "2";
    EXPECT_EQ(GuiaConsultaEdicao::valida(g, r)->mensagem, "O código do procedimento é obrigatório.");
    // without the rule the chosen status stays
    QVariantMap h = guiaValida();
    EXPECT_FALSE(GuiaConsultaEdicao::valida(h, Restricoes{}));
    EXPECT_EQ(h.value("Con_LiberaLote").toString(), "N");
}

// Rounding is half away from zero on the decimal figure, not on its binary form: 2.675 is held as
// slightly less than that in a double and plain formatting would give 2,67, yet 2,68 is expected.
// Text input follows the same path, and a null value leaves the box empty instead of showing 0,00.
TEST(GuiaConsultaRegras, AProceduresValueFillsTheBoxToTheCentWithoutThousands)
{
    // the procedure's value as the column gives it, and the box's text
    const struct
    {
        // A variant, because the cases mix doubles, text and null.
        QVariant valor;
        QString texto;
    } casos[] = {
        {1500.0, "1500,00"},
        {2.675, "2,68"},
        {0.1 + 0.2, "0,30"},
        {-0.5, "-0,50"},
        {1234567.891, "1234567,89"},
        {QVariant(QStringLiteral("1500.005")), "1500,01"},
        {QVariant(), ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        QVariantMap guia;
        // The guide starts empty, so both texts can come from this call alone. The total receives
        // the same text as the procedure's value.
        GuiaConsultaEdicao::aplicaProcedimento(guia, {"10101012", "Consulta", "22", c.valor});
        EXPECT_EQ(guia.value("Pro_Valor").toString(), c.texto);
        EXPECT_EQ(guia.value("Con_TotalGeral").toString(), c.texto);
    }
}

TEST(GuiaConsultaRegras, OpeningDefaults)
{
    // Two operator slots, each with its operator, card and validity. The slot whose operator
    // equals the guide's Op_ID supplies the card; with 30009 neither matches, and the card stays
    // empty and the date invalid.
    GuiaConsultaEdicao::Paciente p{30001, "SLOT1", QDate(2027, 1, 1), 30002, "SLOT2", QDate(2028, 2, 2)};
    struct Caso
    {
        const char *nome;
        QVariantMap guia;
        qint64 op;
        QString numero, cartao;
        QDate validade;
    };
    // The guide number is the key padded with zeros to 15 digits: 987 gets twelve zeros in front,
    // while a 16-digit key is kept whole and not cut. The last case shows that boxes are filled
    // one by one: the typed card "MEU" stays, yet the blank validity still comes from slot 1.
    const Caso casos[] = {
        {"key 987, slot 1", {{"Con_Codigo", 987}}, 30001, "000000000000987", "SLOT1", QDate(2027, 1, 1)},
        {"16-digit key unpadded, slot 2", {{"Con_Codigo", 1234567890123456LL}}, 30002, "1234567890123456", "SLOT2",
         QDate(2028, 2, 2)},
        {"neither slot", {{"Con_Codigo", 5}}, 30009, "000000000000005", "", QDate()},
        {"a filled box kept", {{"Con_Codigo", 5}, {"Pac_Matricula", "MEU"}, {"Con_NumGuia", "N1"}}, 30001, "N1", "MEU",
         QDate(2027, 1, 1)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QVariantMap g = c.guia;
        g["Op_ID"] = c.op;
        // Values are written into the guide, while what the screen has to do (boxes made
        // read-only, a default code) comes back in the Exibicao.
        const GuiaConsultaEdicao::Exibicao e = GuiaConsultaEdicao::padroes(g, Restricoes{}, p);
        EXPECT_EQ(g.value("Con_NumGuia").toString(), c.numero);
        EXPECT_EQ(g.value("Pac_Matricula").toString(), c.cartao);
        EXPECT_EQ(g.value("Pac_Validade").toDate(), c.validade);
        // These two defaults apply without a rule row as well.
        EXPECT_EQ(g.value("Con_AtendRN").toString(), "N");
        EXPECT_EQ(g.value("Con_LiberaLote").toString(), "N");
        EXPECT_FALSE(e.numeroGuiaSoLeitura);
        EXPECT_TRUE(e.codigoPadrao.isEmpty());
    }

    // The rule holds a position from 1 to 4, not the stored code. For the accident, position 4
    // means "9", so it needs this list with index i - 1; for the kind of consultation position and
    // code are the same.
    const QStringList acidentes{"0", "1", "2", "9"};
    for (int i = 1; i <= 4; ++i) {
        QVariantMap g{{"Con_Codigo", 987}, {"Op_ID", 30001}};
        GuiaConsultaEdicao::padroes(g, regra({{"CfgIndicaAcidentePadrao", i}, {"CfgTipoConsultaPadrao", i}}), {});
        EXPECT_EQ(g.value("Con_IndicaAcidente").toString(), acidentes.at(i - 1)) << i;
        EXPECT_EQ(g.value("Con_TipoConsulta").toString(), QString::number(i)) << i;
    }
    // a choice already made stays; 0 chooses nothing
    QVariantMap feita{{"Con_Codigo", 987}, {"Op_ID", 30001}, {"Con_IndicaAcidente", "1"}};
    // Default 4 would write "9" here, so the surviving "1" proves that the earlier choice wins.
    GuiaConsultaEdicao::padroes(feita, regra({{"CfgIndicaAcidentePadrao", 4}, {"CfgTipoConsultaPadrao", 0}}), {});
    EXPECT_EQ(feita.value("Con_IndicaAcidente").toString(), "1");
    EXPECT_TRUE(feita.value("Con_TipoConsulta").toString().isEmpty());

    // the numbers, the direct release and the default code
    QVariantMap g{{"Con_Codigo", 987}, {"Op_ID", 30001}};
    // With both number rules on, the guide number and the operator's number get the same padded
    // key and their boxes become read-only.
    const GuiaConsultaEdicao::Exibicao e = GuiaConsultaEdicao::padroes(
        g, regra({{"CfgNumGuiaPrest", S}, {"CfgNumGuiaAtOp", S}, {"CfgDiretaLote", S}, {"CfgCodigoProcedPadrao", S},
                  {"CfgCodigoProcedimentoNum", "10101012"}}),
        {});
    EXPECT_TRUE(e.numeroGuiaSoLeitura);
    EXPECT_TRUE(e.numeroOperadoraSoLeitura);
    EXPECT_EQ(g.value("Con_NumGuia").toString(), "000000000000987");
    EXPECT_EQ(g.value("Con_NumAtribOp").toString(), "000000000000987");
    EXPECT_EQ(g.value("Con_LiberaLote").toString(), "L");
    // The default code is delivered twice, in the returned Exibicao and in the guide itself.
    EXPECT_EQ(e.codigoPadrao, "10101012");
    EXPECT_EQ(g.value("Pro_Codigo").toString(), "10101012");
}

class CooperativaConsulta : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"vestrel35_clientes.cad_cooperativa", "vestrel35_clientes.rel_coopoperadora1",
                             "vestrel35_clientes.rel_coopmedico"});
        // Coop Alfa (71502) is the expected answer for operator 30001. Beta has the lower key but
        // the later name, so ordering by key would be noticed. The removed one and clinic 2's both
        // sort before Alfa, so dropping either filter would be noticed too.
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.cad_cooperativa (cop_ID, Cli_ID, cop_Nome, cop_CNPJ, cop_DataInclui, "
            "cop_Status) VALUES (71501, 1, 'Unimédicos Beta', '22333444000155', '2026-01-01', 'A'), "
            "(71502, 1, 'Coop Alfa', '11222333000144', '2026-01-01', 'A'), "
            "(71503, 1, 'Aaa Removida', '99888777000166', '2026-01-01', 'R'), "
            "(71504, 2, 'Aaa Outra Clínica', '55666777000188', '2026-01-01', 'A'), "
            "(71505, 1, 'Aa Cooperativa de nome longo demais para caber no contratado da guia', '12312312000112', "
            "'2026-01-01', 'A')");
        // The long-named 71505 is linked to operator 30002 alone, which keeps it out of the
        // lookups for 30001.
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.rel_coopoperadora1 (Op_ID, cop_ID, rel_Status) VALUES (30001, 71501, 'A'), "
            "(30001, 71502, 'A'), (30001, 71503, 'A'), (30001, 71504, 'A'), (30002, 71505, 'A')");
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.rel_coopmedico (Med_ID, Cop_ID, rel_Status) VALUES (32001, 71501, 'A'), "
            "(32001, 71502, 'A'), (32001, 71503, 'A'), (32001, 71504, 'A'), (32001, 71505, 'A')");
        conn = makeTestConnection();
    }
    std::unique_ptr<DbConnection> conn;
};

TEST_F(CooperativaConsulta, FirstActiveByNameOfTheClinicBecomesTheContractedParty)
{
    const auto c = GuiaConsultaEdicao::cooperativa(*conn, 1, 30001, 32001);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->nome, "Coop Alfa"); // not the removed one nor another clinic's, both first by name
    // All three fields start filled, to show that the registration number of the former party is
    // cleared and not left beside the new name.
    QVariantMap g{{"Con_ContratadoSol", "Clínica"}, {"Con_ContratSolOpCNPJ", "1"}, {"Con_Contratado_Cnes", "1234567"}};
    // An empty text means the cooperative was accepted; otherwise it holds the refusal.
    EXPECT_TRUE(GuiaConsultaEdicao::aplicaCooperativa(g, c).isEmpty());
    EXPECT_EQ(g.value("Con_ContratadoSol").toString(), "Coop Alfa");
    EXPECT_EQ(g.value("Con_ContratSolOpCNPJ").toString(), "11222333000144");
    EXPECT_TRUE(g.value("Con_Contratado_Cnes").toString().isEmpty());

    // another doctor, another operator, no doctor: none, and the guide stays as it was
    EXPECT_FALSE(GuiaConsultaEdicao::cooperativa(*conn, 1, 30001, 32002));
    EXPECT_FALSE(GuiaConsultaEdicao::cooperativa(*conn, 1, 30009, 32001));
    EXPECT_FALSE(GuiaConsultaEdicao::cooperativa(*conn, 1, 30001, 0));
    // Taken after Coop Alfa was applied, so both later comparisons are against that state.
    const QVariantMap antes = g;
    EXPECT_TRUE(GuiaConsultaEdicao::aplicaCooperativa(g, std::nullopt).isEmpty());
    EXPECT_EQ(g, antes);

    // a name longer than the column: the width message, nothing changed
    const auto longa = GuiaConsultaEdicao::cooperativa(*conn, 1, 30002, 32001);
    ASSERT_TRUE(longa);
    // The name has 68 characters; the refusal must name the field and the limit of 50.
    const QString recusa = GuiaConsultaEdicao::aplicaCooperativa(g, longa);
    EXPECT_TRUE(recusa.contains("10-Contratado")) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains("50")) << recusa.toStdString();
    EXPECT_EQ(g, antes);
}

} // namespace

} // namespace GuiaConsultaRegrasCasos
