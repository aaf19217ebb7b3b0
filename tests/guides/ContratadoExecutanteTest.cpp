// The register of contracted parties and the check of a chosen party against the guide.
#include "AppError.h"
#include "GuiaContratado.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmContratadoExecutante.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace contratado_executante_test {

namespace {

// Drives the register form TContratadoExecutante through its buttons and fields, then compares
// what it did with three things: the widgets' enabled state, the rows in cad_contratados and the
// shared dataset DmClinica->dsContratadoSADT. That dataset outlives each form, so its state and
// current row can be read after a click, and the fixture closes it before and after every test.
// Message box answers are scripted before the click that opens the box. The last test needs
// neither form nor database: it checks the length limits for copying a party into a guide.
class ContratadoExecutanteTest : public ::testing::Test
{
protected:
    // Closing the shared dataset last means a test never starts on a cursor or pending edit left
    // by an earlier one; the form then opens on the freshly reset table.
    void SetUp() override
    {
        TestDatabase::reset({"cad_contratados"});
        TestSession::loginAs(TestSession::User::Administrador);
        db = TestDatabase::connection();
        DmClinica->dsContratadoSADT->close();
    }
    void TearDown() override { DmClinica->dsContratadoSADT->close(); }
    // ASSERT_TRUE only returns from this helper, so after a failed statement the calling test
    // still runs on, with the failure recorded.
    void exec(const QString &sql)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    // Reads the table by its own query rather than through the dataset, so an edit not yet saved
    // does not show. Sorting by name makes the result independent of insertion order. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value.
    QStringList nomes(qint64 cli = 1)
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT nomeContratado FROM vestrel35_clientes.cad_contratados "
                                          "WHERE CLI_ID=%1 ORDER BY nomeContratado")
                               .arg(cli)));
        QStringList l;
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
    // Gives one digit per widget, in the order of the list below, 1 for enabled. "100000011" thus
    // means that only btnIncluir, editLocalizar and the grid can be used.
    static QString estados(TContratadoExecutante &f)
    {
        QString s;
        for (QWidget *w :
             std::initializer_list<QWidget *>{f.btnIncluir, f.btnAlterar, f.btnExcluir, f.btnCancelar, f.btnSalvar,
                                              f.btnUtilizarGuia, f.nomeContratado, f.editLocalizar, f.GrContratados})
            s += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    QSqlDatabase db;
};

} // namespace

TEST_F(ContratadoExecutanteTest, ButtonStatesFollowTheRegister)
{
    // Clears the rows of all clients, so the form opens with nothing to edit, delete or use.
    exec("DELETE FROM vestrel35_clientes.cad_contratados");
    ScriptedDialogs dialogs;
    TContratadoExecutante f;
    f.show();
    FormDriver drive(&f);
    //                    Inc Alt Exc Can Sal Uti Nom Loc Grid
    EXPECT_EQ(estados(f), "100000011"); // no row
    drive.click("btnIncluir");
    EXPECT_EQ(estados(f), "000110100"); // inserting
    drive.type("codigoOperadoraCNPJ", "123");
    drive.type("nomeContratado", "Lab Alfa");
    drive.type("cnesContratado", "1234567");
    dialogs.answerMessageBox(Dialogs::Ok, "Registro gravado.");
    drive.click("btnSalvar");
    EXPECT_EQ(estados(f), "111001011"); // browsing
    drive.click("btnAlterar");
    EXPECT_EQ(estados(f), "000110100"); // editing
    // The form is still in edit here; the table holds just the row saved before, and TearDown
    // closes the dataset with the edit open.
    EXPECT_EQ(nomes(), QStringList{"Lab Alfa"});
}

TEST_F(ContratadoExecutanteTest, SaveChecksInOrderThenSavesTheRow)
{
    ScriptedDialogs dialogs;
    TContratadoExecutante f;
    f.show();
    FormDriver drive(&f);
    drive.click("btnIncluir");
    // The name is blank too, yet the first message is about the code, which proves the order of
    // the checks. The second click then shows that a name of spaces alone counts as missing.
    drive.type("nomeContratado", "   ");
    dialogs.answerMessageBox(Dialogs::Ok, "Informe o código ou CNPJ.");
    drive.click("btnSalvar");
    drive.type("codigoOperadoraCNPJ", "12.345.678/0001-90");
    dialogs.answerMessageBox(Dialogs::Ok, "Informe o nome.");
    drive.click("btnSalvar");
    // The field still holds three blanks, so the text is replaced rather than typed after them.
    drive.replace("nomeContratado", "Clínica Beta");
    dialogs.answerMessageBox(Dialogs::Ok, "Informe o CNES.");
    drive.click("btnSalvar");
    // Three refusals have not ended the insert, so the user goes on from the values already typed.
    EXPECT_EQ(DmClinica->dsContratadoSADT->state(), Dataset::State::Insert);
    drive.type("cnesContratado", "7654321");
    dialogs.answerMessageBox(Dialogs::Ok, "Registro gravado.");
    drive.click("btnSalvar");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, QStringLiteral("VESTREL DIZEZURI"));
    EXPECT_TRUE(nomes().contains("Clínica Beta"));
    QSqlQuery q(db);
    // Nobody typed a CLI_ID, so the 1 checked below is filled in on saving. The code is stored
    // with its punctuation, as typed.
    ASSERT_TRUE(q.exec("SELECT CLI_ID, codigoOperadoraCNPJ, cnesContratado FROM vestrel35_clientes.cad_contratados "
                       "WHERE nomeContratado='Clínica Beta'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 1);
    EXPECT_EQ(q.value(1).toString(), "12.345.678/0001-90");
    EXPECT_EQ(q.value(2).toString(), "7654321");
}

TEST_F(ContratadoExecutanteTest, LocateIsACaseSensitivePrefixSearch)
{
    exec("DELETE FROM vestrel35_clientes.cad_contratados WHERE CLI_ID=1");
    exec("INSERT INTO vestrel35_clientes.cad_contratados (CLI_ID, nomeContratado, codigoOperadoraCNPJ, cnesContratado) "
         "VALUES (1, 'Alfa Imagem', '1', '1111111'), (1, 'Beta Lab', '2', '2222222'), (1, 'Gama Clínica', '3', "
         "'3333333')");
    TContratadoExecutante f;
    f.show();
    FormDriver drive(&f);
    auto *ds = DmClinica->dsContratadoSADT;
    drive.type("editLocalizar", "Beta");
    drive.click("btnlocaliza");
    // A match moves the dataset's current row, which is why the result is read from there and not
    // from the grid.
    EXPECT_EQ(ds->value("nomeContratado").toString(), "Beta Lab");
    drive.replace("editLocalizar", "gama"); // other case: nothing found, nothing said
    drive.click("btnlocaliza");
    EXPECT_EQ(ds->value("nomeContratado").toString(), "Beta Lab");
    drive.replace("editLocalizar", "Gama");
    drive.click("btnlocaliza");
    EXPECT_EQ(ds->value("nomeContratado").toString(), "Gama Clínica");
    // "abc" differs from "Ab" in case and is skipped; "Abd" starts with it, so the answer is index
    // 1.
    EXPECT_EQ(frmContratadoExecutante::localiza({"abc", "Abd"}, "Ab"), 1);
}

TEST_F(ContratadoExecutanteTest, CancelAndDeleteAskWithNoThenYes)
{
    exec("DELETE FROM vestrel35_clientes.cad_contratados WHERE CLI_ID=1");
    // The two rows share the name and differ in code and CNES, so a delete that went by name would
    // remove both.
    exec("INSERT INTO vestrel35_clientes.cad_contratados (CLI_ID, nomeContratado, codigoOperadoraCNPJ, cnesContratado) "
         "VALUES (1, 'Alfa Imagem', '1', '1111111'), (1, 'Alfa Imagem', '9', '9999999')");
    ScriptedDialogs dialogs;
    TContratadoExecutante f;
    f.show();
    FormDriver drive(&f);
    drive.click("btnAlterar");
    drive.replace("nomeContratado", "Outro");
    dialogs.answerMessageBox(Dialogs::No, "Deseja cancelar as alterações/inclusões?");
    drive.click("btnCancelar");
    // Answering No keeps the edit open; only the Yes below returns the dataset to browsing.
    EXPECT_EQ(DmClinica->dsContratadoSADT->state(), Dataset::State::Edit);
    dialogs.answerMessageBox(Dialogs::Yes, "Deseja cancelar as alterações/inclusões?");
    drive.click("btnCancelar");
    EXPECT_EQ(DmClinica->dsContratadoSADT->state(), Dataset::State::Browse);
    // No is the default button, so a stray Enter does not discard the edit.
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::No);

    // two parties of the same name: the key makes delete hit one row
    dialogs.answerMessageBox(Dialogs::No, "Deseja excluir este contratado?");
    drive.click("btnExcluir");
    EXPECT_EQ(nomes().size(), 2);
    dialogs.answerMessageBox(Dialogs::Yes, "Deseja excluir este contratado?");
    drive.click("btnExcluir");
    // One row of the pair is left, and its name also shows that the cancelled "Outro" was never
    // stored.
    EXPECT_EQ(nomes(), QStringList{"Alfa Imagem"});
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::No);
}

TEST_F(ContratadoExecutanteTest, UseInGuideLeavesTheChosenRowAndClosingCancelsAnInsert)
{
    exec("DELETE FROM vestrel35_clientes.cad_contratados");
    exec("INSERT INTO vestrel35_clientes.cad_contratados (CLI_ID, nomeContratado, codigoOperadoraCNPJ, cnesContratado) "
         "VALUES (1, 'Alfa Imagem', '1', '1111111'), (1, 'Beta Lab', '2', '2222222'), (2, 'Filial Lab', '3', "
         "'3333333')");
    {
        TContratadoExecutante f;
        f.show();
        FormDriver drive(&f);
        EXPECT_FALSE(f.UtilizaContratadoNaGuia());
        EXPECT_EQ(f.GrContratados->model()->rowCount(), 2); // the branch's party is not listed
        // Rows count from 0, so this picks the second one, Beta Lab.
        drive.pickRow("GrContratados", 1);
        drive.click("btnUtilizarGuia");
        EXPECT_TRUE(f.UtilizaContratadoNaGuia());
        EXPECT_EQ(DmClinica->dsContratadoSADT->value("nomeContratado").toString(), "Beta Lab");
    }
    {
        TContratadoExecutante f;
        f.show();
        // The flag belongs to the form object: a new form starts at false although the previous
        // one ended at true.
        EXPECT_FALSE(f.UtilizaContratadoNaGuia());
        FormDriver drive(&f);
        drive.click("btnIncluir");
        drive.type("codigoOperadoraCNPJ", "5");
        // Closes with the insert half typed. No answer is scripted in this test, and the dataset
        // must still end in Browse.
        f.close();
        EXPECT_FALSE(f.UtilizaContratadoNaGuia());
        EXPECT_EQ(DmClinica->dsContratadoSADT->state(), Dataset::State::Browse);
    }
    // Filial Lab belongs to client 2 and is outside this query; the unfinished row with code "5"
    // never reached the table.
    EXPECT_EQ(nomes(), (QStringList{"Alfa Imagem", "Beta Lab"}));
}

TEST(GuiaContratado, ValuesLongerThanTheGuideColumnsAreRefused)
{
    using namespace GuiaContratado;
    // Exactly at the limits, 70, 14 and 7 characters, nothing is refused, which an empty text
    // reports. Each of the next three cases goes one character over in a single field.
    EXPECT_EQ(recusa({QString(70, 'n'), QString(14, 'c'), "1234567"}), QString());
    EXPECT_EQ(recusa({QString(71, 'n'), "1", "1"}),
              QStringLiteral("O campo \"Nome do Contratado\" aceita no máximo 70 caracteres na guia (71 informados)."));
    EXPECT_TRUE(recusa({"n", QString(15, 'c'), "1"}).contains("Código na Operadora ou CNPJ"));
    EXPECT_TRUE(recusa({"n", "c", "12345678"}).contains("CNES"));
    // The same overlong name that recusa answers with a text makes confere throw.
    EXPECT_THROW(confere({QString(71, 'n'), "1", "1"}), AppError);
    EXPECT_EQ(codigoOpCPF(" 123.456.789-09 "), "12345678909");
    // With punctuation this is 14 characters and without it 11 digits; 15 digits, below, are
    // refused.
    EXPECT_EQ(recusaCodigoOpCPF("123.456.789-09"), QString());
    EXPECT_FALSE(recusaCodigoOpCPF(QString(15, '1')).isEmpty());
}

} // namespace contratado_executante_test
