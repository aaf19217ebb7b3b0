/*
 * Checks the rules that turn an appointment record into a consultation guide: who is charged,
 * which card is used, what columns and price line are stored, and how the guide is then shown,
 * refreshed and limited by its buttons. Tests that need an appointment start from the same base
 * map, change the fields under test and convert the map to a record before calling the rule. The
 * charge kind letters "P", "O" and "C" link the tests: one test derives them, and others pass them
 * in to pick the contractor or the visible fields.
 */
#include "AppError.h"
#include "GuiaConsultaRegras.h"
#include "GuiaVista.h"
#include "RegistroTeste.h"

#include <QSqlField>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace guia_consulta_regras_test {

using namespace GuiaConsultaRegras;

namespace {

using RegistroTeste::registro;

// An appointment of operator 10 (card in slot 1), doctor 7.
QVariantMap consultaBase()
{
    // The two card slots hold different numbers and expiry dates, so a test can tell which one was
    // picked. The slot follows from Op_ID: 10 equals Op_CodOP, 11 equals Op_CodOP2, and 12 matches
    // neither.
    return {{"COn_Data", QDate(2026, 5, 4)},
            {"Con_Codigo", 560001},
            {"Pac_Codigo", 21},
            {"Op_ID", 10},
            {"Med_ID", 7},
            {"Pac_Nome", "Ana Souza"},
            {"Op_CodOP", 10},
            {"Pac_Matricula", "A1"},
            {"Pac_Validade", QDate(2027, 1, 31)},
            {"Op_CodOP2", 11},
            {"Pac_Matricula2", "B2"},
            {"Pac_Validade2", QDate(2028, 2, 29)},
            {"Op_Particular", "N"},
            {"Op_versaoTiss", "4.01.00"},
            {"Op_RegANS", "123456"},
            {"Op_Padrao", "03"},
            {"CodigoOperadora", "OPCOD"},
            {"Med_Nome", "Dr. Caio"},
            {"Med_CRMTabTISS", "06"},
            {"Med_CRMNum", "12345"},
            {"UFT", "35"},
            {"Cbo_Codigo", "225125"}};
}

// Values are given by position. The 14-digit one is expected as CodigoOperadora when the clinic's
// document is used, and the 7-digit one as CnesExecutante.
const Clinica kClinica{1, "Clinica Demo", "12345678000199", "1234567"};

// Every cooperative built here has the same document number, and the same name unless one is
// given, so the id is what sets two of them apart.
Cooperativa coop(qint64 id, const char *nome = "Coop")
{
    return {id, QString::fromUtf8(nome), QStringLiteral("99887766000155")};
}

} // namespace

TEST(GuiaConsultaRegras, ChargeKind)
{
    // Private wins even when both sides share a cooperative. "O" needs exactly one link on each
    // side with the same id; the fourth row shares id 1 but still gives "C" because one side has
    // two links.
    struct Caso
    {
        bool particular;
        QList<Cooperativa> op, med;
        const char *tipo;
    } casos[] = {
        {true, {coop(1)}, {coop(1)}, "P"},
        {false, {coop(1)}, {coop(1)}, "O"},
        {false, {coop(1)}, {coop(2)}, "C"},          // two different cooperatives
        {false, {coop(1), coop(2)}, {coop(1)}, "C"}, // two links on a side
        {false, {coop(1)}, {}, "C"},
        {false, {}, {}, "C"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(tipoCobranca(c.particular, c.op, c.med), c.tipo);
    // Unlike the charge kind, this lookup accepts several links per side. The shared id 1 is
    // second in both lists, so comparing only the first entries (3 and 2) would miss it.
    const auto comum = cooperativaComum({coop(3, "A"), coop(1, "B")}, {coop(2, "A2"), coop(1, "B")});
    ASSERT_TRUE(comum);
    EXPECT_EQ(comum->id, 1);
    EXPECT_FALSE(cooperativaComum({coop(1)}, {coop(2)}));
}

TEST(GuiaConsultaRegras, CardSlots)
{
    QVariantMap m = consultaBase();
    Carteira k = carteira(registro(m));
    EXPECT_EQ(k.numero.toString(), "A1");
    EXPECT_EQ(k.validade.toDate(), QDate(2027, 1, 31));
    m["Op_ID"] = 11; // the second slot
    k = carteira(registro(m));
    EXPECT_EQ(k.numero.toString(), "B2");
    EXPECT_EQ(k.validade.toDate(), QDate(2028, 2, 29));
    m["Op_ID"] = 12; // neither
    k = carteira(registro(m));
    EXPECT_FALSE(k.achada);
    EXPECT_TRUE(k.numero.isNull());
    // Slot 1 would match again with this value, so the missing card below can only come from the
    // private flag.
    m["Op_ID"] = 10;
    m["Op_Particular"] = "S"; // private: never a card
    EXPECT_FALSE(carteira(registro(m)).achada);
}

TEST(GuiaConsultaRegras, NewGuideColumnsByChargeKind)
{
    QVariantMap m = consultaBase();
    QVariantMap g = colunasNovaGuia(registro(m), kClinica, "C", std::nullopt, "0000000007", false, "log\r\n");
    EXPECT_EQ(g["CodigoOperadora"].toString(), "OPCOD");
    EXPECT_EQ(g["NomeContratadoExecutante"].toString(), "Clinica Demo");
    EXPECT_EQ(g["CnesExecutante"].toString(), "1234567");
    EXPECT_EQ(g["NumGuiaPrestador"].toString(), "0000000007");
    EXPECT_EQ(g["NumGuiaOperadora"].toString(), "");
    EXPECT_EQ(g["NumCarteira"].toString(), "A1");
    // The appointment holds the text "4.01.00"; the guide stores its numeric code, 9.
    EXPECT_EQ(g["VersaoTISS"].toInt(), 9);
    EXPECT_EQ(g["GuValida"].toString(), "A");
    EXPECT_EQ(g["GuiFaturada"].toString(), "N");
    EXPECT_EQ(g["IndicacaoAcidente"].toString(), "9");
    EXPECT_EQ(g["RegimeAtendimento"].toString(), "01");
    EXPECT_EQ(g["TipoConsulta"].toString(), "1");
    EXPECT_EQ(g["UFProfExecutante"].toString(), "35");
    EXPECT_EQ(g["GuiLog"].toString(), "log\r\n");
    // Tests for the key itself, because operator[] on this non-const map would insert a missing
    // key and return a null value.
    EXPECT_FALSE(g.contains("CodigoLote"));

    m["CodigoOperadora"] = "   "; // blank: the clinic's CNPJ
    g = colunasNovaGuia(registro(m), kClinica, "C", std::nullopt, "1", true, {});
    EXPECT_EQ(g["CodigoOperadora"].toString(), "12345678000199");
    EXPECT_EQ(g["NumGuiaOperadora"].toString(), "1"); // CfgNumGuiaAtOp "S"

    m["Op_Particular"] = "S";
    g = colunasNovaGuia(registro(m), kClinica, "P", std::nullopt, "1", false, {});
    EXPECT_EQ(g["CodigoOperadora"].toString(), "12345678000199");
    EXPECT_TRUE(g["NumCarteira"].isNull());
    EXPECT_EQ(g["GuTipoCobranca"].toString(), "P");

    m["Op_Particular"] = "N";
    // For "O" the contractor's code and name come from the cooperative, and the CNES becomes seven
    // zeros instead of the clinic's. The performing professional is still the doctor.
    g = colunasNovaGuia(registro(m), kClinica, "O", coop(5, "Coop Um"), "1", false, {});
    EXPECT_EQ(g["CodigoOperadora"].toString(), "99887766000155");
    EXPECT_EQ(g["NomeContratadoExecutante"].toString(), "Coop Um");
    EXPECT_EQ(g["CnesExecutante"].toString(), "0000000");
    EXPECT_EQ(g["NomeProfExecutante"].toString(), "Dr. Caio");
}

TEST(GuiaConsultaRegras, StandardLine)
{
    const QSqlRecord c = registro(consultaBase());
    EXPECT_FALSE(linhaPadrao(c, QSqlRecord())); // code not priced
    auto l = linhaPadrao(c, registro({{"Pro_ID", 3},
                                      {"Pro_Codigo", "10101012"},
                                      {"Pro_Nome", "Consulta"},
                                      {"Pro_VrMedico", 100.004},
                                      {"pro_UcoValor", 0.335},
                                      {"Pro_TabelaTISS", "22"}}));
    // Stops the test here if the optional is empty, since the lines below dereference it.
    ASSERT_TRUE(l);
    EXPECT_DOUBLE_EQ((*l)["VrUCO"].toDouble(), 0.34);
    // Amounts are rounded to two decimals: 100.004 + 0.335 = 100.339, stored as 100.34. With a
    // quantity of 1, the unit value equals the total.
    EXPECT_DOUBLE_EQ((*l)["VrTotal"].toDouble(), 100.34);
    EXPECT_DOUBLE_EQ((*l)["VrUnit"].toDouble(), 100.34);
    EXPECT_EQ((*l)["Qtde"].toInt(), 1);
    EXPECT_EQ((*l)["TipoItem"].toString(), "P");
    EXPECT_EQ((*l)["Tabela"].toString(), "22");
    EXPECT_EQ((*l)["NomeProfissional"].toString(), "Dr. Caio");
    // null values count 0
    l = linhaPadrao(
        c,
        registro({{"Pro_Codigo", "1"}, {"Pro_Nome", "x"}, {"Pro_VrMedico", QVariant()}, {"pro_UcoValor", QVariant()}}));
    ASSERT_TRUE(l);
    EXPECT_DOUBLE_EQ((*l)["VrTotal"].toDouble(), 0.0);
}

TEST(GuiaConsultaRegras, VersionCodes)
{
    // Order matters: each text's code is its index plus one, so "3.03.01" gives 1 and "4.01.00"
    // gives 9.
    const char *textos[] = {"3.03.01", "3.03.02", "3.03.03", "3.04.00", "3.04.01",
                            "3.05.00", "4.00.00", "4.00.01", "4.01.00"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(RetornaVersaoTISSNumerica(textos[i]), i + 1);
    // Unrecognised text gives 0, the value the visibility test treats as an unknown version.
    for (const char *t : {"Nenhuma", "", "5.0"})
        EXPECT_EQ(RetornaVersaoTISSNumerica(t), 0) << t;
}

TEST(GuiaConsultaRegras, VisibilityByVersionAndChargeKind)
{
    // NomeSocial has a value, yet version 5 hides its label, so the version decides and not
    // whether the field is filled. Version 7 shows it.
    QVariantMap g{{"GuID", 1}, {"VersaoTISS", 5}, {"NomeSocial", "x"}, {"VrTotal", 1.0}};
    GuiaVista::Vista v = GuiaVista::consulta(registro(g), QSqlRecord(), "C");
    EXPECT_FALSE(v.visivel("Nome Social:"));
    EXPECT_FALSE(v.visivel("Saúde Ocupacional:"));
    EXPECT_TRUE(v.visivel("Número da carteira:"));
    g["VersaoTISS"] = 7;
    v = GuiaVista::consulta(registro(g), QSqlRecord(), "P");
    EXPECT_TRUE(v.visivel("Nome Social:"));
    // Charge kind "P" hides the operator and card fields.
    for (const char *l : {"Nº Guia operadora:", "Registro na ANS:", "Número da carteira:", "Validade da Carteira:"})
        EXPECT_FALSE(v.visivel(QString::fromUtf8(l))) << l;
    g["VersaoTISS"] = 0; // unknown version: left shown
    v = GuiaVista::consulta(registro(g), QSqlRecord(), "C");
    EXPECT_TRUE(v.visivel("Regime de atendimento:"));
    // the line's value in money, the date as the system shows it
    v = GuiaVista::consulta(registro({{"GuID", 1}, {"DataAtendimento", QDate(2026, 5, 4)}}),
                            registro({{"VrTotal", 1234.5}, {"TabelaD", "22 - Procedimentos"}}), "C");
    EXPECT_EQ(v.texto("Valor:"), "R$ 1.234,50");
    EXPECT_EQ(v.texto("Data do atendimento/emissão:"), "04/05/2026");
    EXPECT_TRUE(GuiaVista::consulta(QSqlRecord(), QSqlRecord(), {}).vazia());
}

TEST(GuiaConsultaRegras, StaticDataRefresh)
{
    const QSqlRecord c = registro(consultaBase());
    // Stored code 9 is equivalent to the appointment's "4.01.00", so nothing counts as changed and
    // both the columns and the log stay empty.
    auto a =
        atualizaDadosEstaticos(registro({{"VersaoTISS", 9}, {"RegANS", "123456"}, {"NomePaciente", "Ana Souza"}}), c);
    EXPECT_TRUE(a.colunas.isEmpty());
    EXPECT_TRUE(a.log.isEmpty());
    a = atualizaDadosEstaticos(registro({{"VersaoTISS", 8}, {"RegANS", "1"}, {"NomePaciente", "Ana"}}), c);
    EXPECT_EQ(a.colunas["VersaoTISS"].toInt(), 9);
    EXPECT_EQ(a.colunas["RegANS"].toString(), "123456");
    EXPECT_EQ(a.colunas["NomePaciente"].toString(), "Ana Souza");
    // The list comparison also fixes the message order. The version message mixes forms: the old
    // value is the stored code 8, the new one is the appointment's text.
    EXPECT_EQ(a.log, QStringList({"A versão da guia foi alterada de: 8 para 4.01.00",
                                  "O registro da ANS foi alterado de: 1 para 123456",
                                  "O Nome do paciente foi alterado de: Ana para Ana Souza"}));
}

TEST(GuiaConsultaRegras, ButtonStates)
{
    // The same state gives different buttons on each side: "F" allows nothing for Clinica but
    // printing for Faturamento. An empty guide disables both buttons whatever its state.
    struct Caso
    {
        Lado lado;
        bool vazia;
        const char *valida;
        bool acao, imprimir;
    } casos[] = {
        {Lado::Clinica, false, "A", true, false},     {Lado::Clinica, false, "F", false, false},
        {Lado::Clinica, false, "V", false, true},     {Lado::Faturamento, false, "A", true, false},
        {Lado::Faturamento, false, "F", false, true}, {Lado::Faturamento, false, "V", true, true},
        {Lado::Clinica, true, "A", false, false},     {Lado::Faturamento, true, "V", false, false},
    };
    for (const Caso &c : casos) {
        const Botoes b = botoes(c.lado, c.vazia, c.valida);
        EXPECT_EQ(b.acao, c.acao) << c.valida;
        EXPECT_EQ(b.imprimir, c.imprimir) << c.valida;
    }
}

TEST(GuiaConsultaRegras, CopiedValuesLongerThanTheirColumnsAreRefused)
{
    QVariantMap m = consultaBase();
    // Can be reused while only the patient name or Op_RegANS changes. The CodigoOperadora case
    // below builds a new one, because the contractor's code is taken from that field.
    const Contratado k = contratado("C", registro(m), kClinica, std::nullopt);
    // The limit is inclusive: 70 characters pass and 71 are refused.
    m["Pac_Nome"] = QString(70, 'n');
    EXPECT_NO_THROW(confereCopias(registro(m), k));
    m["Pac_Nome"] = QString(71, 'n');
    // Caught by hand because the message matters too: it must name the field and state the limit.
    // FAIL covers the case where nothing is thrown.
    try {
        confereCopias(registro(m), k);
        FAIL() << "a name of 71 was accepted";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains("\"Nome\"")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("70"));
    }
    m = consultaBase();
    m["Op_RegANS"] = "1234567";
    EXPECT_THROW(confereCopias(registro(m), k), AppError);
    m = consultaBase();
    m["CodigoOperadora"] = "123456789012345";
    EXPECT_THROW(confereCopias(registro(m), contratado("C", registro(m), kClinica, std::nullopt)), AppError);
    EXPECT_EQ(tabelaDescricao("22", "Procedimentos"), "22 - Procedimentos");
    // An empty description replaces the whole text, so the code 77 is not shown.
    EXPECT_EQ(tabelaDescricao("77", ""), "Tabela não informada");
}

} // namespace guia_consulta_regras_test
