// "Feriados e Recessos" offscreen: the year's list per display choice, another clinic's days
// never listed, a new day of the clinic, the national holidays refused on change and removal,
// the description required and the button states.
#include "frmferiadosrecessos.h"

#include "Dataset.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "ServidorParado.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Members are destroyed in reverse order, so the form goes first, while the scripted dialogs, the
// fixed clock and the connection still exist. Keep the form declared last.
class FeriadosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"feriadosrecessos"});
        db = TestDatabase::connection();
        QSqlQuery q(db);
        q.exec(QStringLiteral("DELETE FROM vestrel35_clientes.feriadosrecessos"));
        // Owner 0 marks a national day, 1 the clinic logged in below and 2 another clinic. The
        // rows are spread over 2026 and 2027 so that the year filter and the owner filter can each
        // be seen working. The table is emptied just before, so the lists hold nothing else.
        ASSERT_TRUE(q.exec(QStringLiteral(
            "INSERT INTO vestrel35_clientes.feriadosrecessos (FeriadoID, FerData, Cli_ID, FerDescri) VALUES "
            "(44001, '2026-01-01', 0, 'Confraternização'), (44002, '2026-02-16', 1, 'Carnaval da clínica'), "
            "(44003, '2026-03-19', 2, 'Recesso da filial'), (44004, '2027-04-21', 0, 'Tiradentes'), "
            "(44005, '2027-07-09', 1, 'Recesso de julho')")));
        TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
        form = std::make_unique<Tferiadosrecessos>();
        form->show();
        // Lets the events queued by show() run before a test reads the widgets.
        QCoreApplication::processEvents();
    }

    // Returns the descriptions in the dataset's own order, so comparing with a list also checks
    // the sorting.
    QStringList listados()
    {
        QStringList out;
        Dataset *ds = form->dsFeriados;
        for (int i = 0; i < ds->recordCount(); ++i)
            out << ds->valueAt(i, ds->fieldNames().indexOf(QStringLiteral("FerDescri"))).toString();
        return out;
    }

    // Reads the table itself and not the form's dataset, which shows what was really stored. A
    // removed row gives an empty string, and the removal test relies on that.
    QString descricao(int id)
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT FerDescri FROM vestrel35_clientes.feriadosrecessos WHERE FeriadoID=%1").arg(id));
        return q.next() ? q.value(0).toString() : QString();
    }

    QSqlDatabase db;
    // Supplies both the year the form opens with, 2026, and the date offered for a new day, 10
    // March.
    FixedClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
    ScriptedDialogs dialogs;
    std::unique_ptr<Tferiadosrecessos> form;
};

} // namespace

// Changing the choice or the year reloads the list at once, with no button to press. The branch's
// day of 19 March 2026 falls in the listed year but appears under no choice.
TEST_F(FeriadosTest, ListsTheYearPerDisplayChoice)
{
    FormDriver drive(form.get());
    EXPECT_EQ(form->spinAno->value(), 2026);
    EXPECT_EQ(listados(), (QStringList{"Confraternização", "Carnaval da clínica"}));
    form->rbNacionais->setChecked(true);
    EXPECT_EQ(listados(), QStringList{"Confraternização"});
    form->rbIncluidos->setChecked(true);
    EXPECT_EQ(listados(), QStringList{"Carnaval da clínica"});
    form->rbTodos->setChecked(true);
    form->spinAno->setValue(2027);
    EXPECT_EQ(listados(), (QStringList{"Tiradentes", "Recesso de julho"}));
    // 2020 keeps the other year's list on screen.
    form->spinAno->setValue(2020);
    EXPECT_EQ(listados(), (QStringList{"Tiradentes", "Recesso de julho"}));
    // Unlike 2020, this year is really loaded and has no rows. With nothing to change, Alterar is
    // disabled, while a new day can still be included.
    form->spinAno->setValue(2050);
    EXPECT_TRUE(listados().isEmpty());
    EXPECT_FALSE(form->btnAlterar->isEnabled());
    EXPECT_TRUE(form->btnIncluir->isEnabled());
}

// The two protections differ. Alterar stays enabled on a national day and refuses with a message,
// leaving the dataset in Browse. Excluir is disabled, so the test calls the method directly to
// reach the check inside it.
TEST_F(FeriadosTest, NationalHolidaysCannotBeChangedOrRemoved)
{
    FormDriver drive(form.get());
    ASSERT_TRUE(form->dsFeriados->locate(QStringLiteral("FeriadoID"), 44001));
    EXPECT_TRUE(form->btnAlterar->isEnabled());
    EXPECT_FALSE(form->btnExcluir->isEnabled());
    // The answer is scripted before the click because the box opens while the click is still being
    // handled.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Feriados nacionais não podem ser removidos."));
    drive.click("btnAlterar");
    EXPECT_EQ(form->dsFeriados->state(), Dataset::State::Browse);
    EXPECT_FALSE(form->pnlDados->isEnabled());
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Feriados Nacionais não podem ser excluídos."));
    form->Excluir();
    EXPECT_EQ(descricao(44001), QStringLiteral("Confraternização"));
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, QStringLiteral("VESTREL DIZEZURI"));

    // The clinic's own day: altered, then removed without a question.
    ASSERT_TRUE(form->dsFeriados->locate(QStringLiteral("FeriadoID"), 44002));
    EXPECT_TRUE(form->btnExcluir->isEnabled());
    drive.click("btnAlterar");
    // While an edit is open the list group and Incluir are disabled, so the user cannot start
    // another record in the middle of it. Saving disables the data panel again.
    EXPECT_FALSE(form->btnIncluir->isEnabled());
    EXPECT_FALSE(form->GrFeriados->isEnabled());
    EXPECT_TRUE(form->btnSalvar->isEnabled());
    drive.replace("editDescricao", "Carnaval");
    drive.click("btnSalvar");
    EXPECT_EQ(descricao(44002), QStringLiteral("Carnaval"));
    EXPECT_FALSE(form->pnlDados->isEnabled());
    drive.click("btnExcluir");
    EXPECT_TRUE(descricao(44002).isEmpty());
    EXPECT_EQ(descricao(44003), QStringLiteral("Recesso da filial"));
}

// A refused save leaves the dataset in Insert, so the same new row goes on to receive its
// description and date and is then saved.
TEST_F(FeriadosTest, ANewDayIsTheClinicsAndNeedsADescription)
{
    FormDriver drive(form.get());
    drive.click("btnIncluir");
    EXPECT_TRUE(form->pnlDados->isEnabled());
    EXPECT_FALSE(form->btnExcluir->isEnabled());
    EXPECT_EQ(form->editData->date(), QDate(2026, 3, 10));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe uma descrição"));
    drive.click("btnSalvar");
    EXPECT_EQ(form->dsFeriados->state(), Dataset::State::Insert);
    // Over-long text is refused by the box, never cut on the way.
    drive.type("editDescricao", QString(120, QLatin1Char('x')));
    EXPECT_EQ(form->editDescricao->text().size(), 100);
    drive.replace("editDescricao", "Dia do médico");
    form->editData->setDate(QDate(2026, 10, 18));
    drive.click("btnSalvar");
    QSqlQuery q(db);
    q.exec(QStringLiteral(
        "SELECT FerData, Cli_ID FROM vestrel35_clientes.feriadosrecessos WHERE FerDescri='Dia do médico'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDate(), QDate(2026, 10, 18));
    // The new row belongs to the clinic of the session, not to owner 0, which would make it a
    // national day that can no longer be changed here.
    EXPECT_EQ(q.value(1).toLongLong(), 1);

    // Cancel leaves nothing behind.
    drive.click("btnIncluir");
    drive.type("editDescricao", "Descartado");
    drive.click("btnCancelar");
    q.exec(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.feriadosrecessos WHERE FerDescri='Descartado'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_TRUE(form->btnIncluir->isEnabled());
}

// With this computer's server stopped, each action says what was not done: a change saved or a day
// removed that nothing was saved, another year's list that its data were not read. The rows stay.
TEST_F(FeriadosTest, WithTheServerStoppedEachActionSaysWhatWasNotDone)
{
    FormDriver drive(form.get());
    ASSERT_TRUE(form->dsFeriados->locate(QStringLiteral("FeriadoID"), 44002));
    drive.click("btnAlterar");
    drive.replace("editDescricao", "Carnaval");

    // The server is stopped only after the row was found and the edit opened, since the cases need
    // an edit already under way.
    ServidorParado parado(*DmClinica->UniConnectionCliente);
    const QString conectar = ServidorParado::conectar();
    const QString conselho = ServidorParado::conselho();
    // The cases depend on their order. The failed save leaves the edit open, so the second one
    // cancels it before removing, and that cancel must show no message because exactly one is
    // expected per case.
    const struct
    {
        const char *acao;
        std::function<void()> faz;
        const char *naoFeito;
    } cases[] = {
        {"Salvar", [&] { drive.click("btnSalvar"); }, "Nada foi gravado"},
        {"Excluir",
         [&] {
             drive.click("btnCancelar");
             drive.click("btnExcluir");
         },
         "Nada foi gravado"},
        {"another year", [&] { form->spinAno->setValue(2027); }, "Os dados não foram lidos"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.acao);
        // Clearing the record of shown messages makes the count below apply to this case alone.
        dialogs.clearShown();
        dialogs.acceptError(conectar);
        c.faz();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().text, conectar + QString::fromUtf8(c.naoFeito) + conselho);
    }
    // The server has to be back before the query below can run. The old description proves that
    // neither the failed change nor the failed removal reached the table.
    parado.volta();
    EXPECT_EQ(descricao(44002), QStringLiteral("Carnaval da clínica"));
}
