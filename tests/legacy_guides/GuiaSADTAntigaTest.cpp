// The older SP/SADT guide editor's rules without widgets: the save checks in order with their
// kinds, the defaults of a guide shown, and the lines repriced in place or loaded from a model on
// the database (each one call of the change primitive: refusals write nothing).
#include "DmClinicaDados.h"
#include "GuiaSADTAntigaLinhas.h"
#include "GuiaSADTAntigaRegras.h"
#include "LinhasGuiaFixture.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace GuiaSADTAntigaCasos {

using GuiaSADTAntigaRegras::Aviso;
using GuiaSADTAntigaRegras::Falha;

namespace {

// Builds the rule row in memory, so no database is needed. Op_ID comes first and holds no value,
// which means the record has a field even when the map is empty. A column left out of the map is
// missing from the record, not null. The case without a rule row is a different one, written as a
// default Restricoes{}.
ConfiguraGuia::Restricoes regras(const QVariantMap &colunas)
{
    QSqlRecord r;
    r.append(QSqlField(QStringLiteral("Op_ID"), QMetaType(QMetaType::LongLong)));
    for (auto it = colunas.begin(); it != colunas.end(); ++it) {
        QSqlField f(it.key(), it.value().metaType());
        f.setValue(it.value());
        r.append(f);
    }
    return {r};
}

// A guide that passes every rule below.
QVariantMap guiaBoa()
{
    // The tests copy this map and spoil one column at a time, so its values must stay inside the
    // limits of todasAsRegras(). The card has 11 digits (5 to 20), the operator's number 6 (4 to
    // 10), the main guide's number 4 (2 to 10), and the password 6, which is exactly its minimum.
    // Changing a value here can make unrelated cases fail.
    return {{"Pac_Matricula", "12345678901"},
            {"Pac_Validade", QDate(2027, 1, 1)},
            {"Con_NumAtribOp", "778899"},
            {"Con_NumGuiaPrincipal", "5566"},
            {"Con_Senha", "123456"},
            {"Con_Validade_Senha", QDate(2027, 1, 1)},
            {"Con_Data_Autorizacao", QDate(2026, 3, 1)},
            {"Con_DataSolicitacao", QDate(2026, 3, 1)},
            {"Con_IndicacaoClinica", "Dor"},
            {"Con_CaraterAtend", "E"},
            {"Con_TipoAtendimento", "05"},
            {"Con_IndicaAcidente", "9"},
            {"Con_TipoConsulta", "1"},
            {"Con_MotivoEncerramento", "41"}};
}

QVariantMap todasAsRegras()
{
    QVariantMap r;
    // Switches the rules on with "S". CfgNumGuiaAtOp is left out on purpose: with "S" in it the
    // operator's number is a copy, its own rules are skipped, and the cases on Con_NumAtribOp
    // would find nothing.
    for (const char *f : {"CfgNumCartao", "CfgNumCatSoNum", "CfgNumCatTamMax", "CfgNumCatTamMin", "CfgValidade",
                          "CfgNumGuiaAtOpObrig", "CfgNumGuiaAtOpNum", "CfgNumGuiaAtOpMax", "CfgNumGuiaAtOpMin",
                          "CfgNumGuiaPrin", "CfgNumGuiaPrinSoNum", "CfgNumGuiaPrinMax", "CfgNumGuiaPrinMin", "CfgSenha",
                          "CfgSenhaSoNum", "CfgSenhaMax", "CfgSenhaMin", "CfgDataAutoriz", "CfgDataSolicitacao",
                          "CfgIndicacaoClinica", "CfgCaraterAtend", "CfgTipoAtendimento", "CfgTipoCst", "CfgMotEncerra"})
        r.insert(QLatin1String(f), "S");
    // The numeric limits stand in columns of their own beside the "S" flags. A maximum or minimum
    // needs both: CfgNumCatTamMin = "S" turns the check on and CfgNumCatTamMinNum = 5 gives the
    // length that the message quotes.
    r.insert("CfgNumCatTamMaxNum", 20);
    r.insert("CfgNumCatTamMinNum", 5);
    r.insert("CfgNumGuiaAtOpMaxNum", 10);
    r.insert("CfgNumGuiaAtOpMinNum", 4);
    r.insert("CfgNumGuiaPrinMaxNum", 10);
    r.insert("CfgNumGuiaPrinMinNum", 2);
    r.insert("CfgSenhaMaxNum", 10);
    r.insert("CfgSenhaMinNum", 6);
    return r;
}

// Flattens the failures to "item|message" in the order they were returned, so a whole result
// compares in one line. A failure without text becomes, for example, "Pac_Validade|". The kind of
// the failure is not in the string and has to be compared separately.
QStringList textos(const QList<Falha> &f)
{
    QStringList l;
    for (const Falha &x : f)
        l << x.item + QLatin1Char('|') + x.mensagem;
    return l;
}

} // namespace

// Starts from the good guide, spoils one column per case and expects exactly one failure. The
// values are chosen to break a single rule: "12345A" has a letter but its 6 characters fit between
// 5 and 20, while "1234" is all digits but shorter than 5.
TEST(ValidaCamposSADTAntiga, EachRuleFailsAloneWithItsBoxMessageAndKind)
{
    const auto r = regras(todasAsRegras());
    // The base line of the table below: the good guide with one procedure line passes with all
    // these rules on. Without it, a single failure in a case could come from the base guide and
    // not from the spoiled column. The second argument is the number of lines.
    EXPECT_TRUE(GuiaSADTAntigaRegras::ValidaCampos(guiaBoa(), 1, r).isEmpty());
    const struct
    {
        const char *coluna;
        // Kept as a QVariant so that the cases can tell a null value, an empty string and a string
        // of blanks apart. The required-field rules are expected to treat the three as missing.
        QVariant valor;
        const char *item;
        // An empty text goes with Aviso::Nenhum in this table: the missing field is reported by
        // its item, with no message to show.
        const char *mensagem;
        Aviso aviso;
    } casos[] = {
        {"Pac_Matricula", "12345A", "Pac_Matricula", "A carteirinha deve conter somente números", Aviso::Erro},
        {"Pac_Matricula", "1234", "Pac_Matricula", "A carteirinha deve ter no mínimo:5 digitos.", Aviso::Mensagem},
        {"Pac_Validade", QVariant(), "Pac_Validade", "", Aviso::Nenhum},
        {"Con_NumAtribOp", "12A45", "Con_NumAtribOp",
         "O número atribuído pela operadora deve conter somente números.", Aviso::Erro},
        {"Con_NumAtribOp", "12345678901", "Con_NumAtribOp",
         "O número atribuído pela operadora deve ter no máximo:10 digitos.", Aviso::Mensagem},
        {"Con_NumGuiaPrincipal", "5", "Con_NumGuiaPrincipal", "O número da guia principal deve ter no mínimo:2 digitos.",
         Aviso::Mensagem},
        {"Con_NumGuiaPrincipal", "55X", "Con_NumGuiaPrincipal", "O número da guia principal deve conter somente números.",
         Aviso::Erro},
        {"Con_Senha", "12345678901", "Con_Senha", "A senha  deve ter no máximo:10 digitos.", Aviso::Mensagem},
        {"Con_Data_Autorizacao", QVariant(), "Con_Data_Autorizacao", "", Aviso::Nenhum},
        {"Con_DataSolicitacao", QVariant(), "Con_DataSolicitacao", "", Aviso::Nenhum},
        {"Con_IndicacaoClinica", "  ", "Con_IndicacaoClinica", "", Aviso::Nenhum},
        // CfgCaraterAtend: the attendance type of box 32
        {"Con_TipoAtendimento", QVariant(), "Con_TipoAtendimento", "", Aviso::Nenhum},
        {"Con_TipoAtendimento", "", "Con_TipoAtendimento", "", Aviso::Nenhum},
        {"Con_IndicaAcidente", "", "Con_IndicaAcidente", "", Aviso::Nenhum},
        {"Con_TipoConsulta", "", "Con_TipoConsulta", "", Aviso::Nenhum},
        {"Con_MotivoEncerramento", " ", "Con_MotivoEncerramento", "", Aviso::Nenhum},
    };
    for (const auto &c : casos) {
        // A fresh copy for each case, so the column spoiled by one case does not carry over to the
        // next.
        QVariantMap g = guiaBoa();
        g.insert(QLatin1String(c.coluna), c.valor);
        const auto f = GuiaSADTAntigaRegras::ValidaCampos(g, 1, r);
        // This has to be an ASSERT, because f[0] is read right after it and an empty list has no
        // first element. On a mismatch the joined texts show which rules answered.
        ASSERT_EQ(f.size(), 1) << c.coluna << " " << textos(f).join(QLatin1Char(';')).toStdString();
        EXPECT_EQ(f[0].item, QLatin1String(c.item)) << c.coluna;
        // The expected texts hold accents in UTF-8, so they are decoded with fromUtf8.
        // QLatin1String would turn each accented letter into two characters; it is enough for the
        // plain ASCII column names above.
        EXPECT_EQ(f[0].mensagem, QString::fromUtf8(c.mensagem)) << c.coluna;
        EXPECT_EQ(f[0].aviso, c.aviso) << c.coluna;
    }
}

// Covers what the table cannot: several failures from one guide with their order, rules that
// depend on two columns, and rules that switch others off. The map g is reused between steps, so
// some checks rely on values set a few lines earlier.
TEST(ValidaCamposSADTAntiga, PasswordLinesOperatorNumberAndNoRuleRow)
{
    const auto r = regras(todasAsRegras());
    // four characters of letters and digits, digits only and at least 6: two messages, in order
    QVariantMap g = guiaBoa();
    // "ab12" breaks two rules at once: it has letters, and its 4 characters are below the minimum
    // of 6. The digits message is expected before the length message.
    g.insert("Con_Senha", "ab12");
    EXPECT_EQ(textos(GuiaSADTAntigaRegras::ValidaCampos(g, 1, r)),
              QStringList({"Con_Senha|A senha deve conter somente números.",
                           "Con_Senha|A senha  deve ter no mínimo:6 digitos."}));
    // a password without its validity, and no line: two error boxes, the validity's naming its box
    g = guiaBoa();
    // The password "123456" of the good guide stays, so a missing validity breaks the pair. The
    // line count 0 in the call below adds the failure under the item "linhas", which comes last.
    g.insert("Con_Validade_Senha", QVariant());
    const auto f = GuiaSADTAntigaRegras::ValidaCampos(g, 0, r);
    EXPECT_EQ(textos(f),
              QStringList({"Con_Validade_Senha|6-Validade: a validade da senha deve ser informada junto com a senha.",
                           "linhas|Pelo menos um procedimento deve ser informado."}));
    // The kinds are compared here because textos() leaves them out. Both are error boxes, unlike a
    // required field that is merely painted.
    EXPECT_EQ(f.first().aviso, Aviso::Erro);
    EXPECT_EQ(f.last().aviso, Aviso::Erro);
    // a blank validity counts as none; no password asks for no validity
    g.insert("Con_Validade_Senha", " ");
    // The map still holds the password, so the blank validity gives one failure, the same as the
    // null one did.
    EXPECT_EQ(GuiaSADTAntigaRegras::ValidaCampos(g, 1, r).size(), 1);
    // With the password blank as well, the rule row has to change too: under todasAsRegras() an
    // empty password would fail as a required field. With CfgSenha = "N" nothing is left to
    // complain about, although the validity is still blank.
    g.insert("Con_Senha", "  ");
    EXPECT_TRUE(textos(GuiaSADTAntigaRegras::ValidaCampos(g, 1, regras({{"CfgSenha", "N"}}))).isEmpty());
    // an empty card: required (painted), not digits (error), below the minimum (plain), in order
    g = guiaBoa();
    // The three rules do not stop at the first failure. An empty card is missing, is not a number,
    // and has 0 characters where 5 are the minimum.
    g.insert("Pac_Matricula", "");
    EXPECT_EQ(textos(GuiaSADTAntigaRegras::ValidaCampos(g, 1, r)),
              QStringList({"Pac_Matricula|", "Pac_Matricula|A carteirinha deve conter somente números",
                           "Pac_Matricula|A carteirinha deve ter no mínimo:5 digitos."}));
    // a 25-character card with letters in both parts: two messages
    g = guiaBoa();
    g.insert("Pac_Matricula", "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(GuiaSADTAntigaRegras::ValidaCampos(g, 1, r).size(), 3); // two parts and the maximum of 20
    // the operator's number copied from the provider's: none of its rules
    QVariantMap copia = todasAsRegras();
    // The two rule rows differ in this one column. The empty number gives no failure with it, and
    // three without it (required, digits, minimum of 4), so the silence comes from the copy rule
    // alone.
    copia.insert("CfgNumGuiaAtOp", "S");
    g = guiaBoa();
    g.insert("Con_NumAtribOp", "");
    EXPECT_TRUE(GuiaSADTAntigaRegras::ValidaCampos(g, 1, regras(copia)).isEmpty());
    EXPECT_EQ(GuiaSADTAntigaRegras::ValidaCampos(g, 1, r).size(), 3);
    // box 21 (Eletiva/Urgência) is no rule's: without it the guide passes, without box 32 it does not
    g = guiaBoa();
    // Con_CaraterAtend stays empty while Con_TipoAtendimento is emptied next. The single failure
    // that follows then names the attendance type and shows that the other box is not counted.
    g.insert("Con_CaraterAtend", QVariant());
    EXPECT_TRUE(GuiaSADTAntigaRegras::ValidaCampos(g, 1, r).isEmpty());
    g.insert("Con_TipoAtendimento", QVariant());
    EXPECT_EQ(textos(GuiaSADTAntigaRegras::ValidaCampos(g, 1, r)), QStringList({"Con_TipoAtendimento|"}));
    // The same guide, with both boxes empty, passes once the flag is "N", so the failure above
    // depends on CfgCaraterAtend and not on a fixed requirement.
    EXPECT_TRUE(GuiaSADTAntigaRegras::ValidaCampos(g, 1, regras({{"CfgCaraterAtend", "N"}})).isEmpty());
    // without a rule row only the line rule
    EXPECT_TRUE(GuiaSADTAntigaRegras::ValidaCampos(QVariantMap{}, 1, ConfiguraGuia::Restricoes{}).isEmpty());
    // An empty guide with no rule row and no lines still fails once: the need for at least one
    // procedure does not depend on the operator's configuration.
    EXPECT_EQ(textos(GuiaSADTAntigaRegras::ValidaCampos(QVariantMap{}, 0, ConfiguraGuia::Restricoes{})),
              QStringList({"linhas|Pelo menos um procedimento deve ser informado."}));
}

TEST(AplicacamposSADTAntiga, EachRuleColumnFillsOnlyWhatIsEmpty)
{
    GuiaSADTAntigaRegras::Entrada e;
    // The requester (9) differs from the appointment's doctor (5), so a reset of the requester can
    // be seen. Op_ID 77 decides which insurance slot of the patient applies.
    e.guia = {{"Con_Codigo", 4321}, {"Op_ID", 77}, {"Med_ID", 5}, {"Cbo_Codigo", "225125"}, {"Med_IDSolicitante", 9}};
    // The patient has two slots. The first belongs to operator 12 and the second to 77, the
    // guide's operator, so the card must come from Pac_Matricula2 and its validity from
    // Pac_Validade2.
    e.paciente = {{"Op_CodOP", 12}, {"Pac_Matricula", "SLOT1"}, {"Op_CodOP2", 77}, {"Pac_Matricula2", "SLOT2"},
                  {"Pac_Validade2", QDate(2027, 5, 1)}};
    e.medicoGuiaVazio = true;
    // without a rule row: the requester back to the appointment's doctor, number, card, defaults
    auto p = GuiaSADTAntigaRegras::Aplicacampos(ConfiguraGuia::Restricoes{}, e);
    EXPECT_EQ(p.colunas.value("Med_IDSolicitante").toLongLong(), 5);
    EXPECT_EQ(p.colunas.value("Cbo_CodigoSolicitante").toString(), "225125");
    // The guide number is made from Con_Codigo, padded with zeros on the left to 15 digits: 4321
    // becomes 000000000004321.
    EXPECT_EQ(p.colunas.value("Con_NumGuia").toString(), "000000000004321");
    EXPECT_EQ(p.colunas.value("Pac_Matricula").toString(), "SLOT2");
    EXPECT_EQ(p.colunas.value("Pac_Validade").toDate(), QDate(2027, 5, 1));
    EXPECT_EQ(p.colunas.value("Con_AtendRN").toString(), "N");
    EXPECT_EQ(p.colunas.value("Con_LiberaLote").toString(), "N");
    EXPECT_EQ(p.colunas.value("Con_TipoSaida").toString(), "5");
    // Without a rule row no attendance character is proposed at all, in contrast to the fixed
    // defaults checked just above.
    EXPECT_FALSE(p.colunas.contains("Con_CaraterAtend"));
    EXPECT_FALSE(p.numGuiaSomenteLeitura);

    // The stored defaults are not the codes that reach the guide: with 3, 4 and 2 set here, the
    // guide is offered "03", "9" and "1" in the checks below.
    const auto r = regras({{"CfgDiretaLote", "S"},
                           {"CfgNumGuiaPrest", "S"},
                           {"CfgNumGuiaAtOp", "S"},
                           {"CfgSolicitanteMedAgendado", "N"},
                           {"CfgCaraterAtendPadrao", 3},
                           {"CfgTipoAtendimentoPadrao", 4},
                           {"CfgTipoCstPadrao", 2}});
    // The same input serves again. The first call proposed "N" for Con_LiberaLote without putting
    // it in e.guia; otherwise the column would count as filled and "L" could not be proposed now.
    p = GuiaSADTAntigaRegras::Aplicacampos(r, e);
    EXPECT_EQ(p.colunas.value("Con_LiberaLote").toString(), "L");
    EXPECT_TRUE(p.numGuiaSomenteLeitura);
    EXPECT_TRUE(p.numAtribSomenteLeitura);
    // The operator's number is the padded guide number, since CfgNumGuiaAtOp = "S" asks for a
    // copy. Both number boxes become read-only in this case.
    EXPECT_EQ(p.colunas.value("Con_NumAtribOp").toString(), "000000000004321");
    // With CfgSolicitanteMedAgendado = "N" the requester is not put back to the appointment's
    // doctor, so the 9 already in the guide stays.
    EXPECT_FALSE(p.colunas.contains("Med_IDSolicitante"));
    EXPECT_EQ(p.colunas.value("Con_CaraterAtend").toString(), "E");
    EXPECT_EQ(p.colunas.value("Con_TipoAtendimento").toString(), "03");
    EXPECT_EQ(p.colunas.value("Con_IndicaAcidente").toString(), "9");
    EXPECT_EQ(p.colunas.value("Con_TipoConsulta").toString(), "1");

    // filled values stay
    e.guia.insert("Con_NumGuia", "ABC");
    // "X1" differs from the number that the copy rule would write, so an overwrite would show. The
    // other values inserted here also differ from the defaults of the previous call.
    e.guia.insert("Con_NumAtribOp", "X1");
    e.guia.insert("Con_LiberaLote", "N");
    e.guia.insert("Con_TipoAtendimento", "05");
    e.guia.insert("Pac_Matricula", "MINHA");
    e.guia.insert("Con_AtendRN", "S");
    p = GuiaSADTAntigaRegras::Aplicacampos(r, e);
    for (const char *c : {"Con_NumGuia", "Con_NumAtribOp", "Con_LiberaLote", "Con_TipoAtendimento", "Pac_Matricula",
                          "Con_AtendRN"})
        EXPECT_FALSE(p.colunas.contains(QLatin1String(c))) << c;
    // The rule that locked the box before is still on. A number that was already in the guide
    // leaves the box open for editing, so the lock goes with a number that was filled in by
    // default.
    EXPECT_FALSE(p.numGuiaSomenteLeitura);
}

namespace {

// This guide is in no lot and may be changed. It shares its number with kModelo, but the two are
// keys of different tables.
constexpr qint64 kGuia = 969801;
// Stored with ID_Lote = 5, which is what makes a recalculation refuse it.
constexpr qint64 kGuiaLote = 969802;
constexpr qint64 kModelo = 969801;
constexpr qint64 kModeloOutro = 969802; // another operator's

// Reads the complete rows, so comparing two results reveals a change in any column, not just in
// prices. Ordering by con_ID keeps rows updated in place at their index and puts added rows after
// them; the tests depend on this when they use l[0] or l[4].
QList<QVariantMap> linhasDa(qint64 guia)
{
    QSqlQuery q = TestDatabase::exec(
        QStringLiteral("SELECT * FROM vestrel35_clientes.consulta_procedimentos WHERE Con_Codigo = ? ORDER BY con_ID"),
        {guia});
    QList<QVariantMap> l;
    while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i), q.value(i));
        l << m;
    }
    return l;
}

// Runs the line operations against the test database. Each test starts with the two guides and two
// models below and no lines of its own; it adds these with linha(), calls the operation and reads
// the table back.
class LinhasSADTAntigaTest : public ::testing::Test
{
protected:
    // The order matters: the tables are emptied first, then the shared fixture loads its rows,
    // then the guides and models are added. Loading before the reset would lose the rows of the
    // reset tables.
    void SetUp() override
    {
        TestDatabase::reset({"vestrel35_clientes.consulta", "vestrel35_clientes.consulta_procedimentos",
                             "vestrel35_clientes.consulta_outrasdespesas", "vestrel35_clientes.cad_procedimentos",
                             "vestrel35_clientes.guia_modelo_spsadt", "vestrel35_clientes.guia_modelo_spsadt_proced"});
        LinhasGuiaFixture::carrega();
        // The first model holds 3 units of 40805018 and one of 77700001, whose pro_id 969999
        // stands for a procedure without a price. The second model belongs to operator 968002,
        // while both guides belong to 968001.
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, "
            "Med_ID, Con_Status, Con_Origem, Op_ID, ID_Lote) VALUES "
            "(1, 969801, '2026-03-10', '08:00', '2026-03-10 08:00', 968001, 'R', 'E', 968001, NULL), "
            "(1, 969802, '2026-03-10', '09:00', '2026-03-10 09:00', 968001, 'R', 'E', 968001, 5);"
            "INSERT INTO vestrel35_clientes.guia_modelo_spsadt (id_guia, cli_id, op_id, guiamod_titulo) VALUES "
            "(969801, 1, 968001, 'Rotina'), (969802, 1, 968002, 'Da filial');"
            "INSERT INTO vestrel35_clientes.guia_modelo_spsadt_proced (id_tabela, id_guia, pro_id, pro_codigo, pro_qtde) "
            "VALUES (969801, 969801, 968001, '40805018', 3), (969802, 969801, 969999, '77700001', 1), "
            "(969803, 969802, 968201, '40805018', 1);"));
        TestSession::loginAs(TestSession::User::Administrador);
    }

    // A line written straight (fixture): code, quantity, porte, route, technique, factor, payout.
    void linha(const char *codigo, int qtde, int porte = 0, const QVariant &via = {}, const QVariant &tec = {},
               double fator = 1, const char *repasse = "N", qint64 guia = kGuia)
    {
        // Unit and total are written as 1, far from the prices the tests expect, so a line that
        // was not repriced is easy to tell. The quantity goes into Pro_Qtde and Pro_Aut alike, and
        // the receipt value 3.5 helps to tell an original line from its copy.
        TestDatabase::exec(
            QStringLiteral("INSERT INTO vestrel35_clientes.consulta_procedimentos (Con_Codigo, Pro_Codigo, Pro_Nome, "
                           "Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_Red, Pro_Porte, Pro_Via, Pro_Tec, "
                           "Pro_HrIni, Grau_ID, Con_CodOpCPF, Med_ID, Med_Nome, Con_repasse, Rec_ValorFinal) "
                           "VALUES (?, ?, ?, ?, ?, 1, 1, ?, ?, ?, ?, '07:30', '12', '12345678909', 968001, "
                           "'Dra. Lívia Linhas', ?, 3.5)"),
            {guia, codigo, QStringLiteral("Linha %1").arg(QLatin1String(codigo)), qtde, qtde, fator, porte, via, tec,
             repasse});
    }

    DbConnection &conn() { return *DmClinica->UniConnectionCliente; }
};

} // namespace

// Follows one guide through a recalculation with three kinds of line: a quantity to split, equal
// units to price one after the other, and a code without a price. Four stored lines become five.
TEST_F(LinhasSADTAntigaTest, RecalculationRepricesInPlaceAndSplitsQuantities)
{
    linha("40805018", 2);                          // a booking line of quantity 2
    linha("31009174", 1, 10, 3, 2, 1.5);           // route 3, technique 2, factor 1.5
    linha("31009174", 1, 10, 3, 2, 1.5);           // a second dialog unit
    linha("55500001", 1);                          // not in the price table
    // Taken before the call, because the test compares ids and one whole row with the state before
    // the recalculation.
    const auto antes = linhasDa(kGuia);
    const auto r = GuiaSADTAntigaLinhas::recalcula(conn(), 1, kGuia);
    ASSERT_TRUE(r.gravada) << r.recusa.toStdString();
    const auto l = linhasDa(kGuia);
    ASSERT_EQ(l.size(), 5);
    // the exam keeps its id at quantity 1 and gets one copy; both Pro_Aut 2; UCO 100 % then 70 %
    EXPECT_EQ(l[0]["con_ID"], antes[0]["con_ID"]);
    EXPECT_EQ(l[0]["Pro_Qtde"].toInt(), 1);
    EXPECT_EQ(l[0]["Pro_Aut"].toInt(), 2);
    EXPECT_DOUBLE_EQ(l[0]["Pro_VrUCO"].toDouble(), 8.8);
    EXPECT_DOUBLE_EQ(l[0]["Pro_VrFilme"].toDouble(), 12.4);
    // The copy is the newest row, so it has the highest con_ID and comes last, behind the line
    // without a price.
    EXPECT_EQ(l[4]["Pro_Codigo"].toString(), "40805018");
    EXPECT_EQ(l[4]["Pro_Aut"].toInt(), 2);
    // The second unit of the same exam takes 70 % of the UCO: 8.80 x 0.70 = 6.16.
    EXPECT_DOUBLE_EQ(l[4]["Pro_VrUCO"].toDouble(), 6.16);
    EXPECT_TRUE(l[4]["Rec_ValorFinal"].isNull()); // the copy has no receipt
    EXPECT_DOUBLE_EQ(l[0]["Rec_ValorFinal"].toDouble(), 3.5);
    // the two dialog units: Pro_Aut 1, route, technique, factor, time and professional kept
    for (int i : {1, 2}) {
        EXPECT_EQ(l[i]["con_ID"], antes[i]["con_ID"]);
        EXPECT_EQ(l[i]["Pro_Aut"].toInt(), 1);
        EXPECT_EQ(l[i]["Pro_Via"].toInt(), 3);
        EXPECT_EQ(l[i]["Pro_Tec"].toInt(), 2);
        EXPECT_DOUBLE_EQ(l[i]["Pro_Red"].toDouble(), 1.5);
        EXPECT_EQ(l[i]["Pro_HrIni"].toTime(), QTime(7, 30));
        EXPECT_EQ(l[i]["Med_Nome"].toString(), QString::fromUtf8("Dra. Lívia Linhas"));
        // the factor counts once, in the total: round(unit x 1.5) to the cent
        EXPECT_EQ(std::llround(l[i]["Pro_ValorTotal"].toDouble() * 100),
                  (std::llround(l[i]["Pro_ValorUnit"].toDouble() * 100) * 3 + 1) / 2);
    }
    EXPECT_GT(l[1]["Pro_ValorUnit"].toDouble(), l[2]["Pro_ValorUnit"].toDouble()); // the second counts the first
    // the line without a price row stays as it was (only its number follows the list)
    auto semSeq = [](QVariantMap m) {
        // The map is passed by value, so removing the number changes a copy and the rows in l and
        // antes stay whole.
        m.remove("Pro_Seq");
        return m;
    };
    EXPECT_EQ(semSeq(l[3]), semSeq(antes[3]));
    // totals follow the lines, numbers 1..5
    QSqlQuery t = TestDatabase::exec(
        QStringLiteral("SELECT Con_TotalProced FROM vestrel35_clientes.consulta WHERE Con_Codigo = ?"), {kGuia});
    ASSERT_TRUE(t.next());
    double soma = 0;
    QList<int> seqs;
    for (const auto &x : l) {
        soma += x["Pro_ValorTotal"].toDouble();
        seqs << x["Pro_Seq"].toInt();
    }
    // The sum is built from doubles, so it may differ from the stored total by a tiny binary
    // fraction. Half a cent of tolerance lets that pass and still catches a missing cent.
    EXPECT_NEAR(t.value(0).toDouble(), soma, 0.005);
    // Sorted first, because the check is that 1 to 5 are each used once, not that the numbers
    // follow the order of con_ID.
    std::sort(seqs.begin(), seqs.end());
    EXPECT_EQ(seqs, QList<int>({1, 2, 3, 4, 5}));
}

// Each stored route prices the porte with its percentage, a value no route list holds as
// different routes (70 %), never as 100 %; each line adds up on its stored unit in cents (a film
// with a fraction of a cent, factor 1.5), and the guide's totals are the sums of its lines.
TEST_F(LinhasSADTAntigaTest, RepricedLinesAddUpInCentsAndEveryRouteHasItsPercentage)
{
    // A film price of 2.345 forces a rounding to the cent. The lines must store 2.35 and add up
    // from that value, not from the unrounded one.
    TestDatabase::execAsRoot(
        QStringLiteral("UPDATE vestrel35_clientes.cad_procedimentos SET Pro_VrFilme = 2.345 WHERE Pro_ID = 968002"));
    const struct
    {
        QVariant via;
        int percentual;
    } casos[] = {{QVariant(), 100}, {0, 100}, {1, 100}, {2, 50}, {3, 70}, {4, 70}, {9, 70}};
    // The counter becomes the last digit of an 11-digit professional code, from 90000000000 to
    // 90000000006, so the seven lines have seven different professionals.
    int n = 0;
    for (const auto &c : casos) // each its own professional, so none repeats another
        TestDatabase::exec(
            QStringLiteral("INSERT INTO vestrel35_clientes.consulta_procedimentos (Con_Codigo, Pro_Codigo, Pro_Nome, "
                           "Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_Red, Pro_Porte, Pro_Via, Grau_ID, "
                           "Con_CodOpCPF) VALUES (?, '31009174', 'Hernia', 1, 1, 1, 1, 1.5, 10, ?, '12', ?)"),
            {kGuia, c.via, QStringLiteral("9000000000%1").arg(n++)});
    ASSERT_TRUE(GuiaSADTAntigaLinhas::recalcula(conn(), 1, kGuia).gravada);
    const auto l = linhasDa(kGuia);
    ASSERT_EQ(l.size(), int(std::size(casos)));
    // Turns a value into whole cents, so the comparisons below are exact integer ones.
    auto centavos = [](const QVariant &v) { return std::llround(v.toDouble() * 100); };
    qint64 soma = 0;
    for (int i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(i);
        const qint64 unit = centavos(l[i]["Pro_ValorUnit"]);
        // porte 520.00 at the route's percentage; UCO 18.50 and film 2.35 as stored
        EXPECT_EQ(centavos(l[i]["Pro_VrFilme"]), 235);
        // What remains of the unit after UCO and film is the porte. In cents it is 52000 x
        // percentage / 100, which is 520 x percentage: route 2 gives 520 x 50 = 26000, or 260.00.
        EXPECT_EQ(unit - centavos(l[i]["Pro_VrUCO"]) - centavos(l[i]["Pro_VrFilme"]), 520 * casos[i].percentual);
        // total = round(unit x 1 x 1.5), halves up
        EXPECT_EQ(centavos(l[i]["Pro_ValorTotal"]), (unit * 3 + 1) / 2);
        soma += centavos(l[i]["Pro_ValorTotal"]);
    }
    QSqlQuery t = TestDatabase::exec(
        QStringLiteral("SELECT Con_TotalProced, Con_TotalGeral FROM vestrel35_clientes.consulta WHERE Con_Codigo = ?"),
        {kGuia});
    ASSERT_TRUE(t.next());
    // The guide's total must equal the sum of the rounded line totals. Rounding one grand total
    // instead could differ from it by some cents.
    EXPECT_EQ(centavos(t.value(0)), soma);
    EXPECT_EQ(centavos(t.value(1)), soma);
}

// A model procedure whose price row has no TISS table refuses the load, naming it; nothing written.
TEST_F(LinhasSADTAntigaTest, AModelProcedureWithoutATissTableRefusesTheLoad)
{
    // The load below asks to replace the lines, so this one would be gone if the refusal came
    // after the removal. Finding it unchanged at the end shows that nothing was written.
    linha("31009174", 1, 10);
    const auto antes = linhasDa(kGuia);
    // Price row 968001 is the one the model uses for 40805018, its first procedure.
    TestDatabase::execAsRoot(
        QStringLiteral("UPDATE vestrel35_clientes.cad_procedimentos SET Pro_TabelaTISS = NULL WHERE Pro_ID = 968001"));
    GuiaSADTAntigaLinhas::Carga c;
    c.idGuia = kModelo;
    c.substitui = true;
    const auto r = GuiaSADTAntigaLinhas::carregaModelo(conn(), 1, kGuia, c);
    EXPECT_FALSE(r.gravada);
    EXPECT_EQ(r.recusa, QString::fromUtf8("O procedimento \"40805018 - RX - Tórax PA e perfil\" não tem a tabela TISS "
                                          "no cadastro de procedimentos da operadora. Informe a tabela no cadastro "
                                          "antes de incluí-lo na guia."));
    EXPECT_EQ(linhasDa(kGuia), antes);
}

// Goes through the refusals one by one: no lines, a guide in a lot, and a line already paid out.
// Each is recognised by its own message, so a refusal for another reason would not pass.
TEST_F(LinhasSADTAntigaTest, RecalculationAndModelLoadRefusalsWriteNothing)
{
    EXPECT_EQ(GuiaSADTAntigaLinhas::recalcula(conn(), 1, kGuia).recusa, GuiaSADTAntigaLinhas::mensagemSemLinhas());
    // The guide in a lot gets a line first; without one, the refusal for missing lines could
    // answer in place of the lot message.
    linha("40805018", 2, 0, {}, {}, 1, "N", kGuiaLote);
    EXPECT_EQ(GuiaSADTAntigaLinhas::recalcula(conn(), 1, kGuiaLote).recusa,
              GuiaSADTAntigaLinhas::mensagemLoteRecalculo());
    linha("40805018", 2);
    // One paid-out line is enough to stop the whole recalculation. The other line, which could be
    // repriced on its own, must stay as it was too.
    linha("31009174", 1, 10, {}, {}, 1, "S"); // paid out
    const auto antes = linhasDa(kGuia);
    EXPECT_EQ(GuiaSADTAntigaLinhas::recalcula(conn(), 1, kGuia).recusa, GuiaAntigaAlteracao::mensagemRepasse());
    GuiaSADTAntigaLinhas::Carga c;
    c.idGuia = kModelo;
    c.substitui = true;
    // Replacing would delete the paid-out line, so the model load is refused with the same message
    // as the recalculation.
    EXPECT_EQ(GuiaSADTAntigaLinhas::carregaModelo(conn(), 1, kGuia, c).recusa, GuiaAntigaAlteracao::mensagemRepasse());
    EXPECT_EQ(linhasDa(kGuia), antes);
    // another clinic's guide is not found
    EXPECT_FALSE(GuiaSADTAntigaLinhas::recalcula(conn(), 2, kGuia).gravada);
}

// Checks the numbering on a guide with many more lines than the other tests use, where a gap or a
// repeated number would show.
TEST_F(LinhasSADTAntigaTest, RecalculationOfManyLinesNumbersThemAll)
{
    for (int i = 0; i < 120; ++i)
        linha("31009174", 1, 10);
    const auto r = GuiaSADTAntigaLinhas::recalcula(conn(), 1, kGuia);
    ASSERT_TRUE(r.gravada);
    // Four figures prove the numbering without reading 120 rows: with a minimum of 1, a maximum of
    // 120 and 120 distinct values in 120 rows, each number from 1 to 120 occurs exactly once.
    QSqlQuery q = TestDatabase::exec(QStringLiteral("SELECT COUNT(*), MIN(Pro_Seq), MAX(Pro_Seq), COUNT(DISTINCT Pro_Seq) "
                                                    "FROM vestrel35_clientes.consulta_procedimentos WHERE Con_Codigo = ?"),
                                     {kGuia});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 120);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toInt(), 120);
    EXPECT_EQ(q.value(3).toInt(), 120);
}

// Loads the same model twice, first added to the existing line and then in place of all lines, and
// last tries a model of another operator. The struct c is reused, so each step changes just the
// options that differ.
TEST_F(LinhasSADTAntigaTest, ModelLoadAddsEachUnitPricedAfterTheOnesBefore)
{
    linha("31009174", 1, 10);
    GuiaSADTAntigaLinhas::Carga c;
    c.idGuia = kModelo;
    c.profissional.medId = 968001;
    c.profissional.nome = QString::fromUtf8("Dra. Lívia Linhas");
    // Degree and code are given as a screen would show them. The stored values are expected
    // without the description and the punctuation: "12" and "12345678909".
    c.profissional.grau = QStringLiteral("12 Clínico");
    c.profissional.codigoOpCPF = QStringLiteral("123.456.789-09");
    // No: the line stays, the model's come after it
    ASSERT_TRUE(GuiaSADTAntigaLinhas::carregaModelo(conn(), 1, kGuia, c).gravada);
    auto l = linhasDa(kGuia);
    // One line was there already. The model adds 3 units of the exam as three rows and 1 of the
    // other code: 1 + 3 + 1 = 5.
    ASSERT_EQ(l.size(), 5);
    QList<double> ucos;
    for (const auto &x : l) {
        if (x["Pro_Codigo"].toString() == QLatin1String("40805018")) {
            EXPECT_EQ(x["Pro_Qtde"].toInt(), 1);
            // Each row has quantity 1, but Pro_Aut keeps the 3 units that the model asked for.
            EXPECT_EQ(x["Pro_Aut"].toInt(), 3);
            EXPECT_EQ(x["Pro_Via"].toInt(), 1);
            EXPECT_EQ(x["Con_CodOpCPF"].toString(), "12345678909");
            EXPECT_EQ(x["Grau_ID"].toString(), "12");
            ucos << x["Pro_VrUCO"].toDouble();
        }
        if (x["Pro_Codigo"].toString() == QLatin1String("77700001")) {
            // The code without a price row is still loaded, with an empty name and a total of 0,
            // and does not stop the rest of the model.
            EXPECT_EQ(x["Pro_Nome"].toString(), QString());
            EXPECT_DOUBLE_EQ(x["Pro_ValorTotal"].toDouble(), 0);
        }
    }
    // Each unit is priced after the ones before it: the first takes the full UCO of 8.80, the
    // second 70 % of it (6.16), and the third none.
    EXPECT_EQ(ucos, QList<double>({8.8, 6.16, 0}));
    // Yes without professional: the lines are replaced, no professional's columns
    c.substitui = true;
    c.incluiProfissional = false;
    ASSERT_TRUE(GuiaSADTAntigaLinhas::carregaModelo(conn(), 1, kGuia, c).gravada);
    l = linhasDa(kGuia);
    // The five lines of the first load, the original one included, are gone, and the model's 3 + 1
    // units remain.
    ASSERT_EQ(l.size(), 4);
    for (const auto &x : l)
        EXPECT_TRUE(x["Med_Nome"].isNull());
    // another operator's model loads nothing
    c.idGuia = kModeloOutro;
    EXPECT_FALSE(GuiaSADTAntigaLinhas::carregaModelo(conn(), 1, kGuia, c).gravada);
    // The option to replace is still on, so four remaining lines show that the refused load did
    // not delete first.
    EXPECT_EQ(linhasDa(kGuia).size(), 4);
}

} // namespace GuiaSADTAntigaCasos
