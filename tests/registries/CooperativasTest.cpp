// The cooperatives registry and the two link dialogs, driven offscreen; what they write is
// checked in the database.
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "FormOpening.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmAssociacaoCooperativas.h"
#include "frmCadCooperativas.h"
#include "frmCadastroOperadoras.h"
#include "frmRelacaoCooperativaMedico.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Works the cooperatives form and the two link dialogs through their widgets and reads the stored
// rows back with plain SQL. The fixture resets the tables, logs in and fixes the clock on this
// date, which is why the expected texts carry 2026-03-11. The form tests open the registry and
// search in it. The dialog tests first place a dataset on an operator or a doctor, register what
// is to happen inside the modal window, and only then open it, because execModal does not return
// until the window closes.
const QDate kHojeCooperativas(2026, 3, 11);

// Gives the first column of the first row. A query that fails marks the test as failed and gives
// an invalid value. No row gives a visible text, so it cannot pass for an empty column. That text
// would turn into 0 with toInt(), so the numeric checks use COUNT(*), which yields a row even when
// nothing matches.
QVariant dbValueCooperativas(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("coop-check")));
    if (!q.exec(sql)) {
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
        return {};
    }
    if (!q.next())
        return QVariant(QStringLiteral("<no row>"));
    return q.value(0);
}

// A failed statement marks the test as failed but does not stop it.
void dbExecCooperativas(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("coop-check")));
    if (!q.exec(sql))
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
}

// Takes the displayed texts from top to bottom, so comparing the result with a list also checks
// the order of the rows.
QStringList column(QTableView *grid, int col)
{
    QStringList values;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        values << grid->model()->index(r, col).data().toString();
    return values;
}

// Clicks the row of a grid whose column `col` shows `text`.
void pickText(QTableView *grid, int col, const QString &text)
{
    // The whole text must match, and the first such row wins. indexOf gives -1 when there is none,
    // which the next line catches before a row is picked.
    const int row = int(column(grid, col).indexOf(text));
    // A failed ASSERT leaves only this helper. The calling test goes on with whatever row was
    // current before.
    ASSERT_GE(row, 0) << qPrintable(text);
    FormDriver::pickRow(grid, row);
}

class Cooperativas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before the insert below, so 31500 joins a known set of rows.
        resetTables();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        // A third active cooperative of the head office, linked to nobody.
        dbExecCooperativas(
            "INSERT INTO cad_cooperativa (cop_ID, Cli_ID, cop_Nome, cop_CNPJ, cop_DataInclui, cop_Status) "
            "VALUES (31500, 1, 'Unicoop Vale', '44556677000186', '2025-01-10', 'A')");
    }
    void TearDown() override
    {
        // The QPointer turns null once the form is gone, and deleting null does nothing. This
        // therefore also suits the tests that never open the registry.
        delete registry.data();
        TestSession::logout();
        resetTables();
    }
    // Run before and after each test, so the extra cooperative and the links written here do not
    // stay behind.
    static void resetTables()
    {
        TestDatabase::reset({"cad_cooperativa", "rel_coopoperadora1", "rel_coopmedico"});
    }

    void openRegistry()
    {
        registry = new TCadCooperativas;
        registry->resize(1000, 700);
        registry->show();
        // QApplication::focusWidget() follows the active window, and the inclusion test compares
        // it with the box that should have the focus.
        QApplication::setActiveWindow(registry.data());
        // The driver belongs to one form. Opening the registry a second time replaces it, so
        // nothing may use drive between deleting the old form and this line.
        drive = std::make_unique<FormDriver>(registry.data());
    }

    void localizar(const QString &text, bool removidos = false)
    {
        // Button 0 searches the active cooperatives and button 1 the removed ones. It is chosen
        // before the search button is clicked.
        drive->click(removidos ? QStringLiteral("rgStatusPEsquisa_1") : QStringLiteral("rgStatusPEsquisa_0"));
        drive->replace(QStringLiteral("editLocalizar"), text);
        drive->click(QStringLiteral("btnLocalizar"));
    }

    // Reads one expression from the row that joins an owner and a cooperative. what may be a
    // column, a CONCAT of several, or COUNT(*) to show that the pair has a single row.
    QString link(const char *table, const char *owner, qint64 ownerId, const char *coop, qint64 copId,
                 const char *what)
    {
        // The first arg call fills %1 to %3 together, and each later call fills the lowest number
        // left. For 30001 and 31500 the condition ends as Op_ID=30001 AND cop_ID=31500.
        return dbValueCooperativas(QStringLiteral("SELECT %1 FROM %2 WHERE %3=%4 AND %5=%6")
                                       .arg(QLatin1String(what), QLatin1String(table), QLatin1String(owner))
                                       .arg(ownerId)
                                       .arg(QLatin1String(coop))
                                       .arg(copId))
            .toString();
    }

    // As a member, the clock is already fixed when SetUp runs and stays so until the fixture is
    // destroyed.
    FixedClock clock{kHojeCooperativas};
    ScriptedDialogs dialogs;
    QPointer<TCadCooperativas> registry;
    std::unique_ptr<FormDriver> drive;
};

} // namespace

TEST_F(Cooperativas, RegistryListsTheClinicsActiveOnesAndLocatesByNameAsTyped)
{
    openRegistry();
    EXPECT_EQ(registry->windowTitle(), QStringLiteral("Cadastro de Cooperativas"));
    // Column 1 holds the name and column 0 the CNPJ. The branch's cooperative must be missing
    // here.
    EXPECT_EQ(column(registry->GrListaOperadora, 1),
              (QStringList{QStringLiteral("Cooperativa dos Anestesiologistas de São Paulo"),
                           QStringLiteral("Coopermed Paulista"), QStringLiteral("Unicoop Vale")}));
    // value(1) gives an empty text if the list is shorter, so a missing row fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(column(registry->GrListaOperadora, 0).value(1), QStringLiteral("11223344000186"));
    Dataset *ds = DmClinica->dsCooperativa;

    const struct {
        const char *text;
        // The cases share one form and depend on their order. A search that finds nothing leaves
        // the current record where the previous case put it, so "coopermed" still shows Coopermed
        // Paulista only because the case before it went there.
        const char *current; // after the search
    } cases[] = {
        {"Coopermed", "Coopermed Paulista"},
        {"coopermed", "Coopermed Paulista"},   // case-sensitive: nothing found, the list stays
        {"Cooperativa", "Cooperativa dos Anestesiologistas de São Paulo"},
        {"Cooperativa Médica", "Cooperativa dos Anestesiologistas de São Paulo"}, // the branch's is not there
        {"Uni", "Unicoop Vale"},
    };
    for (const auto &c : cases) {
        localizar(QString::fromUtf8(c.text));
        EXPECT_EQ(ds->value("cop_Nome").toString(), QString::fromUtf8(c.current)) << c.text;
        // The search moves the current record and does not filter, so all three rows remain.
        EXPECT_EQ(registry->GrListaOperadora->model()->rowCount(), 3);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "the search is silent";
    EXPECT_TRUE(registry->lbInformacao->text().isEmpty());

    // From the branch, only the branch's.
    delete registry.data();
    // The session changes after the old form is deleted and before the new one is opened, so the
    // new list is loaded for the branch.
    TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    openRegistry();
    EXPECT_EQ(column(registry->GrListaOperadora, 1), QStringList{QStringLiteral("Cooperativa Médica de Campinas")});
}

TEST_F(Cooperativas, IncluirChecksNameAndCnpjThenSavesForTheClinic)
{
    openRegistry();
    drive->click(QStringLiteral("btnIncluir"));
    // During an inclusion the status cannot be chosen; the row saved at the end of this test gets
    // A. The list is locked as well, so the current record cannot be changed from it.
    EXPECT_FALSE(registry->rgStatus->isEnabled());
    EXPECT_TRUE(registry->pnlDados->isEnabled());
    EXPECT_FALSE(registry->GrListaOperadora->isEnabled());
    const struct {
        const char *nome, *cnpj, *message;
        // A pointer to member lets the table name a box before any particular form is involved. It
        // is resolved against the open registry when the focus is checked.
        QLineEdit *TCadCooperativas::*focus;
    } cases[] = {
        {"  ", "", "Informe o nome.", &TCadCooperativas::editcop_Nome},
        {"Coop Nova", "", "Informe o CNPJ.", &TCadCooperativas::editcop_CNPJ},
        {"Coop Nova", "12345678000100", "O CNPJ informado não é válido.", &TCadCooperativas::editcop_CNPJ},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        // Both boxes are emptied and typed again in each case, because a refused save leaves the
        // earlier texts in place.
        for (auto [box, text] : {std::pair{registry->editcop_Nome, c.nome}, std::pair{registry->editcop_CNPJ, c.cnpj}}) {
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            // Typing goes in at the cursor, so it returns to the start once the old text is
            // deleted.
            box->setCursorPosition(0);
            FormDriver::typeText(box, QString::fromUtf8(text));
        }
        // The answer is queued before the click, since the message box opens while the click is
        // still being handled.
        dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(c.message));
        drive->click(QStringLiteral("btnSalvar"));
        EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, QStringLiteral("VESTREL DIZEZURI"));
        EXPECT_EQ(QApplication::focusWidget(), registry.data()->*c.focus);
        // A refused save stays in insertion, so the next case goes on with the same new record.
        EXPECT_EQ(DmClinica->dsCooperativa->state(), Dataset::State::Insert);
    }
    // Only the CNPJ is replaced. The name "Coop Nova" is still there from the last case.
    registry->editcop_CNPJ->selectAll();
    QTest::keyClick(registry->editcop_CNPJ, Qt::Key_Delete);
    registry->editcop_CNPJ->setCursorPosition(0);
    // The check digits fit this number: 55667788 0001 gives 8 and then 6. In the refused case,
    // 12345678 0001 would need 95 and not 00.
    FormDriver::typeText(registry->editcop_CNPJ, QStringLiteral("55667788000186"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));
    // The clinic is the one logged in and the inclusion date comes from the fixed clock; the test
    // typed neither.
    EXPECT_EQ(dbValueCooperativas(
                  "SELECT CONCAT(Cli_ID, '|', cop_CNPJ, '|', cop_Status, '|', cop_DataInclui) FROM cad_cooperativa "
                  "WHERE cop_Nome='Coop Nova'")
                  .toString(),
              QStringLiteral("1|55667788000186|A|2026-03-11"));
}

TEST_F(Cooperativas, ExcluirThenAtivoClearsTheRemovalDateAndTheRemovedOneLeavesTheLinkLists)
{
    openRegistry();
    localizar(QStringLiteral("Coopermed"));
    // Two boxes follow one another from a single click: the question, then the notice. The answers
    // are queued in that order.
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja excluir esta cooperativa?, cooperativas excluídas "
                                                          "podem ser recuperados novamente pesquisando pelo nome."));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Status alterado para removido."));
    drive->click(QStringLiteral("btnExcluir"));
    // Removing keeps the row and changes its status to R with the day's date, which is what allows
    // it to be recovered later.
    EXPECT_EQ(
        dbValueCooperativas("SELECT CONCAT(cop_Status, '|', cop_DataExclui) FROM cad_cooperativa WHERE cop_ID=31001")
            .toString(),
        QStringLiteral("R|2026-03-11"));

    // Its links stay active, yet it is in neither list of the operator's dialog.
    EXPECT_EQ(link("rel_coopoperadora1", "Op_ID", 30001, "cop_ID", 31001, "rel_Status"), QStringLiteral("A"));
    TCadastroOperadoras::prepararDados();
    // The dialog is opened without an argument; its operator is the current record of this
    // dataset. It must be located before the dialog is built.
    ASSERT_TRUE(DmClinica->dsCadOperadora->locate("Op_ID", 30001));
    dialogs.onModal(QStringLiteral("AssociacaoCooperativas"), [](QWidget *w) {
        auto *d = static_cast<TAssociacaoCooperativas *>(w);
        EXPECT_FALSE(column(d->GrCooperativas, 1).contains(QStringLiteral("Coopermed Paulista")));
        // The link to 31001 still has status A, so its absence here comes from the cooperative's
        // own status.
        EXPECT_EQ(column(d->GrCoopRelacionadas, 1),
                  QStringList{QStringLiteral("Cooperativa dos Anestesiologistas de São Paulo")});
        d->reject();
    });
    Forms::execModal(new TAssociacaoCooperativas);
    DmClinica->dsCadOperadora->close();

    // Found under "Removidos" and saved back as "Ativo".
    localizar(QStringLiteral("Coopermed"), true);
    // The list of removed ones must hold just this cooperative before it is edited.
    ASSERT_EQ(registry->GrListaOperadora->model()->rowCount(), 1);
    drive->click(QStringLiteral("btnAlterar"));
    EXPECT_TRUE(registry->rgStatus->isEnabled());
    drive->click(QStringLiteral("rgStatus_0"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));
    // CONCAT gives NULL as soon as one part is NULL, so COALESCE puts a dash in place of the
    // cleared removal date.
    EXPECT_EQ(dbValueCooperativas("SELECT CONCAT(cop_Status, '|', COALESCE(cop_DataExclui, '-'), '|', cop_DataAltera) "
                                  "FROM cad_cooperativa WHERE cop_ID=31001")
                  .toString(),
              QStringLiteral("A|-|2026-03-11"));
}

// Follows the pair 30001 and 31500 over three days. It is included on the 11th, included again and
// removed on the 12th, and included once more on the 13th. The count stays at 1 throughout, and
// the date tells which action wrote last.
TEST_F(Cooperativas, OperatorLinksKeepOneRowPerPairAndComeBackWithTheirInclusionDate)
{
    TCadastroOperadoras::prepararDados();
    ASSERT_TRUE(DmClinica->dsCadOperadora->locate("Op_ID", 30001));
    auto value = [this](const char *what) { return link("rel_coopoperadora1", "Op_ID", 30001, "cop_ID", 31500, what); };
    // The handler runs inside execModal below, while value is still alive, so it can be captured
    // by reference.
    dialogs.onModal(QStringLiteral("AssociacaoCooperativas"), [&](QWidget *w) {
        auto *d = static_cast<TAssociacaoCooperativas *>(w);
        EXPECT_EQ(column(d->GrCoopRelacionadas, 1).size(), 2);
        // Linked cooperatives stay in this list, which is what makes a second inclusion of the
        // same pair possible.
        EXPECT_EQ(column(d->GrCooperativas, 1).size(), 3) << "every active cooperative, linked or not";

        pickText(d->GrCooperativas, 1, QStringLiteral("Unicoop Vale"));
        FormDriver::click(d->btnInclui);
        EXPECT_EQ(value("CONCAT(rel_Status, '|', rel_DataInclusao, '|', COALESCE(rel_DataAlteracao, '-'))"),
                  QStringLiteral("A|2026-03-11|-"));
        EXPECT_EQ(column(d->GrCoopRelacionadas, 1).size(), 3);

        // Added again: the same row, only its change date renewed.
        clock.set(QDateTime(kHojeCooperativas.addDays(1), QTime(9, 0)));
        // The row picked before is still current, so this click includes Unicoop Vale again.
        FormDriver::click(d->btnInclui);
        EXPECT_EQ(value("COUNT(*)"), QStringLiteral("1"));
        EXPECT_EQ(value("CONCAT(rel_Status, '|', rel_DataInclusao, '|', rel_DataAlteracao)"),
                  QStringLiteral("A|2026-03-11|2026-03-12"));

        // Removed, then added again: the same row active, its inclusion date kept.
        pickText(d->GrCoopRelacionadas, 1, QStringLiteral("Unicoop Vale"));
        FormDriver::click(d->btnremove);
        // Removing a link keeps its row too, with status E and the date of removal. The next
        // inclusion finds that row and makes it active again.
        EXPECT_EQ(value("CONCAT(rel_Status, '|', rel_DataExclusao)"), QStringLiteral("E|2026-03-12"));
        EXPECT_FALSE(column(d->GrCoopRelacionadas, 1).contains(QStringLiteral("Unicoop Vale")));
        // Another day, so that the new change date, the 13th, cannot be confused with the one left
        // from the 12th.
        clock.set(QDateTime(kHojeCooperativas.addDays(2), QTime(9, 0)));
        pickText(d->GrCooperativas, 1, QStringLiteral("Unicoop Vale"));
        FormDriver::click(d->btnInclui);
        EXPECT_EQ(value("COUNT(*)"), QStringLiteral("1"));
        EXPECT_EQ(value("CONCAT(rel_Status, '|', rel_DataInclusao, '|', rel_DataAlteracao)"),
                  QStringLiteral("A|2026-03-11|2026-03-13"));
        EXPECT_TRUE(column(d->GrCoopRelacionadas, 1).contains(QStringLiteral("Unicoop Vale")));
        FormDriver::click(d->btnFechar);
    });
    Forms::execModal(new TAssociacaoCooperativas);

    // An operator without links: removing does nothing.
    ASSERT_TRUE(DmClinica->dsCadOperadora->locate("Op_ID", 30002));
    dialogs.onModal(QStringLiteral("AssociacaoCooperativas"), [](QWidget *w) {
        auto *d = static_cast<TAssociacaoCooperativas *>(w);
        EXPECT_EQ(d->GrCoopRelacionadas->model()->rowCount(), 0);
        // No row is current and no message is expected. The count read after the dialog closes
        // shows that no link row was made either.
        FormDriver::click(d->btnremove);
        d->reject();
    });
    Forms::execModal(new TAssociacaoCooperativas);
    EXPECT_EQ(dbValueCooperativas("SELECT COUNT(*) FROM rel_coopoperadora1 WHERE Op_ID=30002").toInt(), 0);
    DmClinica->dsCadOperadora->close();
}

TEST_F(Cooperativas, DoctorDialogWritesTheDoctorsLinks)
{
    Dataset *medicos = DmClinica->dsMedicos2;
    // The dataset is closed first so that the parameters set below take effect when it opens
    // again.
    medicos->close();
    medicos->setParam("pCliID", 1);
    medicos->setParam("pMedStatus", "A");
    medicos->setParam("pMedNome", "%");
    medicos->open();
    ASSERT_TRUE(medicos->locate("Med_ID", 1));
    dialogs.onModal(QStringLiteral("RelacaoCooperativaMedico"), [](QWidget *w) {
        auto *d = static_cast<TRelacaoCooperativaMedico *>(w);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Relação de Cooperativas x Médico"));
        EXPECT_EQ(d->lbNomeMedico->text(), QStringLiteral("Dr. José Araújo"));
        // The doctor starts with two links. One is added and one removed, so the later check
        // compares names, as the count is 2 again.
        EXPECT_EQ(column(d->GrCoopRelacionadas, 1).size(), 2);
        pickText(d->GrCooperativas, 1, QStringLiteral("Unicoop Vale"));
        FormDriver::click(d->btnInclui);
        pickText(d->GrCoopRelacionadas, 1, QStringLiteral("Coopermed Paulista"));
        FormDriver::click(d->btnremove);
        EXPECT_EQ(column(d->GrCoopRelacionadas, 1),
                  (QStringList{QStringLiteral("Cooperativa dos Anestesiologistas de São Paulo"),
                               QStringLiteral("Unicoop Vale")}));
        d->accept();
    });
    auto *dialog = new TRelacaoCooperativaMedico;
    // The caller sets the name on the label before opening, and the check inside the handler
    // relies on that.
    dialog->lbNomeMedico->setText(medicos->value("Med_Nome").toString());
    Forms::execModal(dialog);
    EXPECT_EQ(link("rel_coopmedico", "Med_ID", 1, "Cop_ID", 31500, "CONCAT(rel_Status, '|', rel_DataInclusao)"),
              QStringLiteral("A|2026-03-11"));
    EXPECT_EQ(link("rel_coopmedico", "Med_ID", 1, "Cop_ID", 31001, "CONCAT(rel_Status, '|', rel_DataExclusao)"),
              QStringLiteral("E|2026-03-11"));
    // The operators' table has no row for this cooperative, so the doctor's dialog wrote only to
    // its own table of the two.
    EXPECT_EQ(dbValueCooperativas("SELECT COUNT(*) FROM rel_coopoperadora1 WHERE cop_ID=31500").toInt(), 0);
    medicos->close();
}
