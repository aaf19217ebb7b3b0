// The SP/SADT exam model registry driven offscreen: operators and models, the exam entry and its
// searches (the name search 1500 ms after the last key), the exam list's menu, failures shown,
// and another clinic's models kept out.
#include "Dataset.h"
#include "DatasetCatalog.h"
#include "DeferredTimer.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "ModelosSADT.h"
#include "ScriptedDialogs.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmCadastroExamesguiasSPSADT.h"

#include <QAction>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace cadastro_exames_test {

namespace {

// The assertion returns from this helper alone: a failed statement marks the test as failed with
// the driver's error text, but the calling test goes on.
void exec(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
}

// Gives the first column as text, so callers join several columns with CONCAT. It uses EXPECT
// because ASSERT needs a void function; a failed query is recorded and gives an empty list. A NULL
// comes out as an empty string.
QStringList coluna(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Keeps the combo's order, so comparing the result checks the sorting as well as the names.
QStringList itens(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// A view without a model counts as 0 rows, so a 0 here does not tell "no model yet" from "an empty
// model".
int linhas(const QTableView *grid)
{
    return grid->model() ? grid->model()->rowCount() : 0;
}

// The form is not built in SetUp: each test first inserts its rows, changes the login if it needs
// to and sets up its scripted dialogs or timers, then calls abre(), because the form reads
// operators and models while opening.
class CadastroExamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // cad_procedimentos is not among the tables reset here, so the procedure inserted below
        // has to be deleted by TearDown.
        TestDatabase::reset({"guia_modelo_spsadt", "guia_modelo_spsadt_proced", "cad_operadoras"});
        // A code with a leading zero in Bem Estar Saúde's table.
        exec(QStringLiteral("INSERT INTO cad_procedimentos (Pro_ID, Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, "
                            "Pro_VrMedico, Pro_TabelaTISS) "
                            "VALUES (959401, 30002, '01010840', 'Avaliação inicial zero', '2026-01-05', 12, '22')"));
        TestSession::loginAs(TestSession::User::Administrador);
    }
    void TearDown() override
    {
        // The form goes first, while its data is still in place. The trigger is dropped here and
        // not in the test that creates it, so a test that stops early cannot leave it to fail
        // later inserts; IF EXISTS covers the tests that create none.
        form.reset();
        TestDatabase::execAsRoot(
            QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_exame_falha; "
                           "DELETE FROM vestrel35_clientes.cad_procedimentos WHERE Pro_ID=959401"));
    }
    void abre()
    {
        form = std::make_unique<TCadastroExamesguiasSPSADT>();
        form->show();
        drive = std::make_unique<FormDriver>(form.get());
    }
    // Chooses an operator as a user would. Qt emits activated for a user's choice and not for
    // setCurrentIndex, so the signal is sent by hand. An unknown name fails the test but leaves
    // the previous operator selected.
    void operadora(const QString &nome)
    {
        const int i = form->lkpOperadora->findText(nome);
        ASSERT_GE(i, 0) << nome.toStdString();
        form->lkpOperadora->setCurrentIndex(i);
        Q_EMIT form->lkpOperadora->activated(i);
    }
    // Needs a search to have filled the combo first; as in operadora, activated is emitted by
    // hand.
    void escolheProcedimento(int i)
    {
        form->lkpProced->setCurrentIndex(i);
        Q_EMIT form->lkpProced->activated(i);
    }
    // Return starts the search at once, without the wait of the name search.
    void buscaCodigo(const QString &codigo)
    {
        drive->replace("editCodigo", codigo);
        drive->key("editCodigo", Qt::Key_Return);
    }
    // Reads the table and not the grid, so tests can compare what was stored with what is shown.
    // Each exam is code/id/quantity in order of insertion id: two of procedure 959401 give
    // "01010840/959401/2".
    QStringList exames(qint64 idGuia)
    {
        return coluna(
            QStringLiteral("SELECT CONCAT(pro_codigo, '/', pro_id, '/', pro_qtde) FROM guia_modelo_spsadt_proced "
                           "WHERE id_guia=%1 ORDER BY id_tabela")
                .arg(idGuia));
    }

    // The driver works on the raw pointer of this form, so abre() builds the form first and the
    // driver after it.
    std::unique_ptr<TCadastroExamesguiasSPSADT> form;
    std::unique_ptr<FormDriver> drive;
};

} // namespace

TEST_F(CadastroExamesTest, OpensOnTheFirstOperatorAndTheEntryFollowsTheCurrentModel)
{
    // The branch's model of the same operator never shows.
    exec(QStringLiteral(
        "INSERT INTO guia_modelo_spsadt (cli_id, op_id, guiamod_titulo) VALUES (2, 30002, 'DA FILIAL')"));
    ScriptedDialogs dialogs;
    abre();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cadastro de Exames para Guias SP/SADT"));
    EXPECT_EQ(itens(form->lkpOperadora),
              (QStringList{QString::fromUtf8("Bem Estar Saúde"), "Horizonte Azul", "Horizonte Coop", "Particular", "Rio Claro 3.x",
                           QString::fromUtf8("Saúde Vida"), "Serra Azul 3.x", "Servidor Municipal", QString::fromUtf8("Vale Saúde 3.x"),
                           QString::fromUtf8("Vitalis Saúde"), "Vitta Coop", "Zelo Particular", QString::fromUtf8("Zênite Saúde 3.x")}));
    EXPECT_EQ(form->lkpOperadora->currentIndex(), 0);
    // The first operator is 30002, the one that has the branch's model; zero rows show that models
    // are filtered by clinic and not by operator alone.
    EXPECT_EQ(linhas(form->GrModelos), 0);
    EXPECT_FALSE(form->pnlExame->isEnabled());

    operadora(QString::fromUtf8("Saúde Vida"));
    ASSERT_EQ(linhas(form->GrModelos), 1);
    EXPECT_EQ(form->dsGuiaSPModelo->value("guiamod_titulo").toString(), QString::fromUtf8("CHECK-UP CARDIOLÓGICO"));
    EXPECT_EQ(linhas(form->GrExames), 2);
    EXPECT_TRUE(form->pnlExame->isEnabled());
    EXPECT_EQ(form->editCodigo->text(), QString());
    EXPECT_EQ(form->editQtde->value(), 1);

    // An operator without models empties the exams and disables the entry.
    operadora(QStringLiteral("Horizonte Coop"));
    // The previous operator left two exams on screen, so the zeros below show that the old rows
    // were dropped.
    EXPECT_EQ(linhas(form->GrModelos), 0);
    EXPECT_EQ(linhas(form->GrExames), 0);
    EXPECT_FALSE(form->pnlExame->isEnabled());
}

TEST_F(CadastroExamesTest, AClinicWithoutActiveOperatorsOpensEmpty)
{
    exec(QStringLiteral("UPDATE cad_operadoras SET Op_Status='I' WHERE Cli_ID=2"));
    // Replaces the login made by SetUp, and must come before abre() for the form to open on the
    // branch's data.
    TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    ScriptedDialogs dialogs;
    abre();
    EXPECT_EQ(form->lkpOperadora->count(), 0);
    EXPECT_EQ(linhas(form->GrModelos), 0);
    EXPECT_EQ(linhas(form->GrExames), 0);
    EXPECT_FALSE(form->pnlExame->isEnabled());
    // The title is valid, so the refusal can come only from the missing operator.
    drive->type("editTitulo", QStringLiteral("Novo"));
    // Answers are queued before the click, since the dialog opens and is answered inside it.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione a operadora."));
    drive->click("Button7");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, QStringLiteral("VESTREL DIZEZURI"));
    EXPECT_TRUE(coluna(QStringLiteral("SELECT id_guia FROM guia_modelo_spsadt WHERE cli_id=2")).isEmpty());
}

TEST_F(CadastroExamesTest, ModelsAreStoredAsTypedRepeatsAllowedAndRemovedWithTheirExams)
{
    ScriptedDialogs dialogs;
    abre(); // Bem Estar Saúde
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe o nome para o modelo a ser criado."));
    drive->type("editTitulo", QStringLiteral("   "));
    drive->click("Button7");
    dialogs.answerMessageBox(Dialogs::Ok, ModelosSADT::kTamanhoMaximo);
    drive->replace("editTitulo", QString(51, QLatin1Char('m')));
    drive->click("Button7");
    // Neither the blank title nor the one of 51 characters reached the table.
    EXPECT_TRUE(coluna(QStringLiteral("SELECT id_guia FROM guia_modelo_spsadt WHERE op_id=30002")).isEmpty());

    // The same title twice: both are stored. The blank check ignores spaces, yet the outer spaces
    // of " Rotina b " are kept.
    for (int i = 0; i < 2; ++i) {
        drive->replace("editTitulo", QStringLiteral(" Rotina b "));
        drive->click("Button7");
        EXPECT_EQ(form->editTitulo->text(), QString());
    }
    EXPECT_EQ(coluna(QStringLiteral("SELECT CONCAT(cli_id, '|', guiamod_titulo, '|', guiamod_data = CURDATE()) "
                                    "FROM guia_modelo_spsadt WHERE op_id=30002")),
              (QStringList{"1| Rotina b |1", "1| Rotina b |1"}));
    // The new model is the current one, with an empty exam list and the entry open.
    const qint64 novo = form->modeloAtual();
    // The highest id is the second insert's, so the form moved on to the newest model and did not
    // stay on the first.
    EXPECT_EQ(QString::number(novo), coluna(QStringLiteral("SELECT MAX(id_guia) FROM guia_modelo_spsadt")).value(0));
    EXPECT_EQ(linhas(form->GrExames), 0);
    EXPECT_TRUE(form->pnlExame->isEnabled());

    // Written straight to the table, so that the removal below has an exam to take along with its
    // model.
    exec(QStringLiteral("INSERT INTO guia_modelo_spsadt_proced (id_guia, pro_id, pro_codigo, pro_qtde) VALUES "
                        "(%1, 33026, '40302040', 1)")
             .arg(novo));
    dialogs.answerMessageBox(Dialogs::No, ModelosSADT::kPerguntaRemover);
    drive->click("Button6");
    EXPECT_EQ(exames(novo).size(), 1);
    // Two boxes in a row: the question, then the notice that the model was removed.
    dialogs.answerMessageBox(Dialogs::Yes, ModelosSADT::kPerguntaRemover);
    dialogs.answerMessageBox(Dialogs::Ok, ModelosSADT::kRemovido);
    drive->click("Button6");
    EXPECT_TRUE(exames(novo).isEmpty());
    // One of the two models with the same title remains, so the removal goes by id and not by
    // title.
    EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM guia_modelo_spsadt WHERE op_id=30002")), QStringList{"1"});
    EXPECT_EQ(linhas(form->GrModelos), 1);
}

TEST_F(CadastroExamesTest, CodeSearchChoosesOneOpensManyAndClearsTheNameOnNone)
{
    exec(QStringLiteral("INSERT INTO guia_modelo_spsadt (id_guia, cli_id, op_id, guiamod_titulo) VALUES "
                        "(959501, 1, 30002, 'EXAMES')"));
    ScriptedDialogs dialogs;
    abre();
    ASSERT_TRUE(form->pnlExame->isEnabled());
    EXPECT_EQ(form->editCodigo->maxLength(), 10);

    // A code is searched by its beginning: "0101" matches one procedure, which is chosen at once
    // and completes the field to "01010840", leading zero kept.
    buscaCodigo(QStringLiteral("0101"));
    EXPECT_EQ(form->ediProNome->text(), QString::fromUtf8("Avaliação inicial zero"));
    EXPECT_EQ(form->editCodigo->text(), QStringLiteral("01010840"));
    form->editQtde->setValue(2);
    drive->click("Button4");
    EXPECT_EQ(exames(959501), QStringList{"01010840/959401/2"});
    EXPECT_EQ(linhas(form->GrExames), 1);
    EXPECT_EQ(form->dsGuiasatdPro->value("pro_codigo").toString(), QStringLiteral("01010840"));
    // The entry is reset: empty code and name, quantity 1.
    EXPECT_EQ(form->editCodigo->text(), QString());
    EXPECT_EQ(form->ediProNome->text(), QString());
    EXPECT_EQ(form->editQtde->value(), 1);

    // Two codes begin with "4030": both are listed and neither is chosen, so the name stays empty
    // until the user picks one.
    buscaCodigo(QStringLiteral("4030"));
    EXPECT_EQ(form->lkpProced->count(), 2);
    EXPECT_EQ(form->lkpProced->currentIndex(), -1);
    EXPECT_EQ(form->ediProNome->text(), QString());
    form->lkpProced->hidePopup();

    // A procedure is chosen first so that the name is filled; otherwise the empty name after the
    // failed search would prove nothing.
    escolheProcedimento(0);
    EXPECT_FALSE(form->ediProNome->text().isEmpty());
    buscaCodigo(QStringLiteral("777"));
    EXPECT_EQ(form->ediProNome->text(), QString());
    EXPECT_EQ(form->lkpProced->count(), 0);

    // A typed name that was never chosen from the search adds nothing.
    drive->type("ediProNome", QStringLiteral("Qualquer coisa"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe um procedimento."));
    drive->click("Button4");
    EXPECT_EQ(exames(959501).size(), 1);
}

TEST_F(CadastroExamesTest, TheNameSearchWaits1500MsAfterTheLastOfAtLeastFourCharacters)
{
    exec(QStringLiteral("INSERT INTO guia_modelo_spsadt (id_guia, cli_id, op_id, guiamod_titulo) VALUES "
                        "(959501, 1, 30002, 'EXAMES')"));
    ScriptedDialogs dialogs;
    ManualTimers timers;
    abre();
    CatalogDataset *busca = DmClinica->dsProcedimento;
    // The dataset belongs to the shared data module and may already be open; closed here, isOpen()
    // tells whether the timer ran the search.
    busca->close();
    EXPECT_EQ(form->Timer1->interval(), 1500);

    drive->type("ediProNome", QStringLiteral("Hem"));
    // Longer than the 1500 ms interval, so it is the length of the text that holds the search
    // back.
    timers.advance(1800);
    EXPECT_FALSE(busca->isOpen()) << "three letters search nothing";

    // Typed after "Hem", this makes "Hemo", the fourth character that starts the timer. 1499 ms
    // are not enough; one more reaches 1500 and the search runs with "Hemo%".
    drive->type("ediProNome", QStringLiteral("o"));
    EXPECT_TRUE(form->Timer1->isActive());
    timers.advance(1499);
    EXPECT_FALSE(busca->isOpen());
    timers.advance(1);
    EXPECT_TRUE(busca->isOpen());
    EXPECT_EQ(busca->param(QStringLiteral("pProNome")).toString(), QStringLiteral("Hemo%"));
    ASSERT_EQ(itens(form->lkpProced), QStringList{QString::fromUtf8("Hemograma com contagem de plaquetas ou frações")});
    form->lkpProced->hidePopup();

    escolheProcedimento(0);
    EXPECT_EQ(form->editCodigo->text(), QStringLiteral("40304361"));
    form->editQtde->setValue(3);
    drive->click("Button4");
    EXPECT_EQ(exames(959501), QStringList{"40304361/33027/3"});
}

TEST_F(CadastroExamesTest, ExamMenuChangesAndRemovesAndFailuresAreShown)
{
    exec(QStringLiteral("INSERT INTO guia_modelo_spsadt (id_guia, cli_id, op_id, guiamod_titulo) VALUES "
                        "(959501, 1, 30002, 'EXAMES')"));
    exec(QStringLiteral(
        "INSERT INTO guia_modelo_spsadt_proced (id_tabela, id_guia, pro_id, pro_codigo, pro_qtde) VALUES "
        "(959601, 959501, 33026, '40302040', 1), (959602, 959501, 33027, '40304361', 1)"));
    ScriptedDialogs dialogs;
    abre();
    ASSERT_EQ(linhas(form->GrExames), 2);
    drive->pickRow("GrExames", 0); // Glicose
    ASSERT_EQ(form->dsGuiasatdPro->value("id_tabela").toLongLong(), 959601);

    dialogs.answerInput(QStringLiteral("x"), QStringLiteral("Informe a quantidade."));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Quantidade não é válida."));
    form->Alterarquantidade1->trigger();
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::Input)->caption, QStringLiteral("Glicose - pesquisa e/ou dosagem"));
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Error);
    // Zero is accepted as a quantity and stored, while "x" above is refused with an error box.
    dialogs.answerInput(QStringLiteral("0"));
    form->Alterarquantidade1->trigger();
    EXPECT_EQ(exames(959501), (QStringList{"40302040/33026/0", "40304361/33027/1"}));

    drive->pickRow("GrExames", 1);
    // No answer is queued: the exam is removed without a question.
    form->Excluirprocedimento1->trigger();
    EXPECT_EQ(exames(959501), QStringList{"40302040/33026/0"});
    EXPECT_EQ(linhas(form->GrExames), 1);

    // A failing insert is shown, and the list shows what the database holds.
    TestDatabase::execAsRoot(
        QStringLiteral("CREATE TRIGGER vestrel35_clientes.tst_exame_falha BEFORE INSERT ON "
                       "vestrel35_clientes.guia_modelo_spsadt_proced "
                       "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'"));
    // A valid procedure is chosen first, so the click passes the "Informe um procedimento." check
    // and reaches the insert that the trigger refuses.
    buscaCodigo(QStringLiteral("0101"));
    dialogs.acceptError(QStringLiteral("falha de teste"));
    drive->click("Button4");
    EXPECT_EQ(exames(959501), QStringList{"40302040/33026/0"});
    EXPECT_EQ(linhas(form->GrExames), 1);
}

} // namespace cadastro_exames_test
