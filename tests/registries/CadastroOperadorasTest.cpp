// The operator registry driven offscreen as the employee with every right of the head office:
// its dialogs answered by script, what it writes checked in the database.
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "RegistryKit.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmCadastroOperadoras.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "rtf/Rtf.h"

namespace {

// Drives the operator form through its own widgets and then reads the tables back with separate
// queries, so a check covers both what the screen shows and what was stored. The fixture reseeds
// the tables, logs in and opens a form before a test body starts, and undoes this afterwards.
// Answers to dialogs are queued before the click that raises them, because the click does not
// return until the dialog has been answered. Form and tests share the data module's operator
// dataset, which outlives the form. The seeded rows used most are 30001 (Saúde Vida, any day),
// 30002 (Bem Estar Saúde, every Monday) and 30003 (Particular, no calendar).
const QDate kHoje(2026, 3, 11); // a Wednesday

// Returns the first column of the first row. A failing statement is recorded as a test failure and
// gives an invalid QVariant, but the test goes on.
QVariant dbValueOperadoras(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("operadoras-check")));
    if (!q.exec(sql)) {
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
        return {};
    }
    // An absent row yields this text instead of a null, so a check with isNull() or against an
    // empty string fails when the row is gone. Converted to a number the text gives 0, which is
    // why a looked-up ID is asserted to be greater than 0.
    if (!q.next())
        return QVariant(QStringLiteral("<no row>"));
    return q.value(0);
}

// Changes rows behind the form's back. The form keeps what it has already loaded, so a test that
// needs the change on screen must search again or reopen the form.
void dbExecOperadoras(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("operadoras-check")));
    if (!q.exec(sql))
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
}

// GoogleTest builds a new fixture for each test, so no queued dialog answer or form carries over.
// The helpers work on the current form through the members below and can be called again after
// openForm() has replaced it.
class CadastroOperadoras : public ::testing::Test
{
protected:
    // The form comes last because opening it reads the operators, which must already be seeded and
    // seen by a logged-in user.
    void SetUp() override
    {
        resetTables();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        openForm();
    }
    // The form goes first, while the session and its rows still exist, since deleting it cancels a
    // pending change. For a test that has already deleted its form the pointer is null and the
    // delete does nothing.
    void TearDown() override
    {
        delete form.data();
        TestSession::logout();
        resetTables();
    }
    // Runs before and after a test: before, so the expected counts and IDs hold; after, so saved
    // operators and calendars do not leak into other suites.
    static void resetTables()
    {
        TestDatabase::reset({"cad_operadoras", "calendario_operadora", "cad_cooperativa", "rel_coopoperadora1",
                             "rel_coopmedico"});
    }

    // As the menu opens it: the dataset prepared first, then the form shown.
    void openForm()
    {
        // A test may call this again to act as a freshly opened tab. The old form must go before
        // the data is prepared, because both forms would work on the same dataset.
        delete form.data();
        TCadastroOperadoras::prepararDados();
        form = new TCadastroOperadoras;
        form->resize(1200, 800);
        form->show();
        // QApplication::focusWidget() reports a widget only within the active window, so the focus
        // checks depend on this.
        QApplication::setActiveWindow(form.data());
        // The driver is bound to one form instance, so it is rebuilt with each new form.
        drive = std::make_unique<FormDriver>(form.data());
    }

    // Belongs to the data module and not to the form, so its state can still be read after the
    // form has been deleted.
    Dataset *ds() const { return DmClinica->dsCadOperadora; }

    // Makes an operator of the list current by its trade name (a click on its row).
    void pick(const QString &fantasia)
    {
        // Column 1 of the list holds the trade name. The first match wins, and the dataset is then
        // checked to have followed the click. FAIL and ASSERT in a helper leave only the helper,
        // so the test itself continues after a failed pick.
        for (int r = 0; r < form->GrListaOperadora->model()->rowCount(); ++r) {
            if (form->GrListaOperadora->model()->index(r, 1).data().toString() == fantasia) {
                drive->pickRow(QStringLiteral("GrListaOperadora"), r);
                ASSERT_EQ(ds()->value("Op_Fantasia").toString(), fantasia);
                return;
            }
        }
        FAIL() << "not listed: " << qPrintable(fantasia);
    }

    // Button 0 of the status group searches the active operators and button 1 the inactive ones.
    // The choice is made on each call, so an earlier search under "Inativos" has no effect on the
    // next one.
    void search(const QString &text, bool inativos = false)
    {
        drive->click(inativos ? QStringLiteral("rgStatusPEsquisa_1") : QStringLiteral("rgStatusPEsquisa_0"));
        drive->replace(QStringLiteral("editLocalizar"), text);
        drive->click(QStringLiteral("btnLocalizar"));
    }

    void showPage(QWidget *page)
    {
        QTabBar *bar = form->PageControl1->tabBar();
        const int i = form->PageControl1->indexOf(page);
        // Clicks the tab where it is drawn rather than setting the page in code, so a tab that is
        // disabled or hidden makes the check below fail.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        ASSERT_EQ(form->PageControl1->currentWidget(), page);
    }

    // The expected text may be just a part of the message: the transaction test passes "Erro ao
    // gravar registro: " although the box goes on with the database's reason.
    void save(const QString &expected = QStringLiteral("Registro gravado."))
    {
        dialogs.answerMessageBox(Dialogs::Ok, expected);
        drive->click(QStringLiteral("btnSalvar"));
    }

    // Empties a box as a user does (select all, Delete), then types the text.
    void retype(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // A box with an input mask keeps its fixed positions after Delete, so the cursor is put at
        // the start for the typed digits to fill the mask from its first place.
        edit->setCursorPosition(0);
        FormDriver::typeText(edit, text);
    }

    // Option 0 is no calendar, 1 any day (calTodosDias), 2 every Monday (calTodaSeg), 6 every
    // Friday (calTodaSex) and 7 the chosen days (calDias).
    void chooseOption(int option) { drive->click(QStringLiteral("rgOpcoesEntrega_%1").arg(option)); }

    // The buttons are stored from index 0, so day 5 is btnDias[4]. Days are collected in ascending
    // order, whatever order they were pressed in, so the result can be compared with a plain list.
    QList<int> pressedDays() const
    {
        QList<int> days;
        for (int d = 1; d <= 31; ++d)
            if (form->btnDias[size_t(d - 1)]->isChecked())
                days << d;
        return days;
    }

    // Reads one column of an operator's calendar in the head office. A NULL column gives an empty
    // string and an absent row gives "<no row>", so expecting QString() also proves that the row
    // exists.
    QString calendar(qint64 opId, const char *column)
    {
        return dbValueOperadoras(QStringLiteral("SELECT %1 FROM calendario_operadora WHERE Cli_ID=1 AND Op_ID=%2")
                                     .arg(QLatin1String(column))
                                     .arg(opId))
            .toString();
    }

    // Constructed with the fixture, before SetUp() opens the form, so dates the form fills in or
    // stores equal kHoje.
    FixedClock clock{kHoje};
    ScriptedDialogs dialogs;
    // Becomes null by itself when the form is deleted, which lets tests, openForm() and TearDown()
    // delete it in any order without doing so twice.
    QPointer<TCadastroOperadoras> form;
    // Keeps pointing at a deleted form until openForm() replaces it, so it must not be used in
    // between.
    std::unique_ptr<FormDriver> drive;
};

} // namespace

// Follows the form through its three states: browsing with rows, inserting, and browsing an empty
// result.
TEST_F(CadastroOperadoras, OpensOnTheClinicsActiveOperatorsWithTheButtonsOfEachState)
{
    // The first active operators of the head office, by trade name; the branch's are not there.
    QAbstractItemModel *list = form->GrListaOperadora->model();
    ASSERT_EQ(list->rowCount(), 13);
    EXPECT_EQ(list->index(0, 1).data().toString(), QStringLiteral("Bem Estar Saúde"));
    EXPECT_EQ(list->index(5, 1).data().toString(), QStringLiteral("Saúde Vida"));
    EXPECT_EQ(list->index(9, 1).data().toString(), QStringLiteral("Vitalis Saúde"));
    EXPECT_EQ(list->index(11, 1).data().toString(), QStringLiteral("Zelo Particular"));
    EXPECT_EQ(list->index(12, 1).data().toString(), QStringLiteral("Zênite Saúde 3.x"));
    EXPECT_EQ(frmCadastroOperadoras::CadastroOperadoras, form.data());
    // True while nothing is being edited and false after "Incluir"; the later tests expect it to
    // be true again once a save has gone through.
    EXPECT_TRUE(form->LimpaArrayT());

    // Browsing: the data panels are shut, "Faturamento" is open; no search text does nothing.
    EXPECT_TRUE(form->btnAlterar->isEnabled());
    EXPECT_TRUE(form->btnCooperativas->isEnabled());
    EXPECT_FALSE(form->btnSalvar->isEnabled());
    EXPECT_FALSE(form->pnlCadastro->isEnabled());
    EXPECT_FALSE(form->pnlComplemento->isEnabled());
    EXPECT_FALSE(form->pnlValorizacao->isEnabled());
    // This page stays open while browsing because typing in one of its boxes starts an edit by
    // itself, without "Alterar".
    EXPECT_TRUE(form->tsFaturamento->isEnabled());
    EXPECT_TRUE(form->lbInformacao->text().isEmpty());
    // Three spaces count as no text, so the 13 rows stay. No dialog answer is queued because no
    // message is expected.
    search(QStringLiteral("   "));
    EXPECT_EQ(list->rowCount(), 13);

    // Inserting: only Cancelar, Salvar and the panels.
    drive->click(QStringLiteral("btnIncluir"));
    // Looping over the widgets lets a failure name the one in the wrong state and still check the
    // rest.
    for (QWidget *w : std::initializer_list<QWidget *>{form->btnIncluir, form->btnAlterar, form->btnInativar,
                                                      form->btnCooperativas, form->btnTabelaProcedimentos,
                                                      form->btnConfigurar, form->editLocalizar, form->btnLocalizar,
                                                      form->GrListaOperadora})
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    for (QWidget *w : std::initializer_list<QWidget *>{form->btnCancelar, form->btnSalvar, form->pnlCadastro,
                                                      form->pnlComplemento, form->pnlValorizacao})
        EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
    // The cooperatives belong to an existing operator, so their dataset stays closed while a new
    // one is being entered.
    EXPECT_FALSE(DmClinica->dsRelatCoopOp->isOpen());
    // The insert has to be cancelled before the next step, because the search box and its button
    // are disabled while inserting.
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja cancelar as alterações/inclusões?"));
    drive->click(QStringLiteral("btnCancelar"));

    // No row: only Incluir and the search; the logo hidden.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhuma operadora encontrada com este nome"));
    search(QStringLiteral("Ninguém"));
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_TRUE(form->btnIncluir->isEnabled());
    EXPECT_FALSE(form->btnAlterar->isEnabled());
    EXPECT_FALSE(form->btnInativar->isEnabled());
    EXPECT_FALSE(form->btnConfigurar->isEnabled());
    EXPECT_FALSE(form->imgLogomarca->isVisible());
    EXPECT_TRUE(form->lbInformacao->text().isEmpty());
}

TEST_F(CadastroOperadoras, SearchFindsPrefixesLiterallyWithinTheClinicAndTellsTheLimit)
{
    // 21 rows are one more than the list shows. The number is padded to two digits so that text
    // order equals number order: unpadded, "Rede 10" would sort before "Rede 2" and the twentieth
    // row would not be "Rede 20".
    for (int i = 1; i <= 21; ++i)
        dbExecOperadoras(QStringLiteral("INSERT INTO cad_operadoras (Cli_ID, Op_Data, Op_Nome, Op_Fantasia, Op_Status, "
                                        "Op_Particular) VALUES (1, CURDATE(), 'Rede %1', 'Rede %1', 'A', 'N')")
                             .arg(i, 2, 10, QLatin1Char('0')));
    // The names come in pairs that differ exactly where a LIKE wildcard would blur them: an
    // unescaped "100%" would also find "1000 Saúde", and an unescaped "A_B" also "AxB Planos". The
    // four share one corporate name, so a search by it must return them together.
    for (const char *name : {"100% Saúde", "1000 Saúde", "A_B Planos", "AxB Planos"})
        dbExecOperadoras(QStringLiteral("INSERT INTO cad_operadoras (Cli_ID, Op_Data, Op_Nome, Op_Fantasia, Op_Status, "
                                        "Op_Particular) VALUES (1, CURDATE(), 'Razão', '%1', 'A', 'N')")
                             .arg(QString::fromUtf8(name)));
    QAbstractItemModel *list = form->GrListaOperadora->model();

    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Foram encontrados mais de 20 operadoras com este nome, "
                                                         "exibindo as 20 primeiras, refine a busca para maiores "
                                                         "detalhes."));
    search(QStringLiteral("Rede"));
    ASSERT_EQ(list->rowCount(), 20);
    EXPECT_EQ(list->index(0, 1).data().toString(), QStringLiteral("Rede 01"));
    // "Rede 21" is the row cut off.
    EXPECT_EQ(list->index(19, 1).data().toString(), QStringLiteral("Rede 20"));
    EXPECT_EQ(form->lbInformacao->text(), QStringLiteral("Exibindo os 20 primeiros registros, utilize o campo "
                                                         "localizar para buscar mais operadoras."));

    // The results are compared as ordered lists, so a case also checks the sorting by trade name,
    // for example "100% Saúde" before "1000 Saúde".
    const struct {
        const char *text;
        QStringList found;
    } cases[] = {
        {"100%", {QStringLiteral("100% Saúde")}},  // "%" is a percent sign
        {"A_B", {QStringLiteral("A_B Planos")}},    // "_" is an underscore
        {"Razão", {QStringLiteral("100% Saúde"), QStringLiteral("1000 Saúde"), QStringLiteral("A_B Planos"),
                   QStringLiteral("AxB Planos")}}, // the corporate name
        {"saúde vida", {QStringLiteral("Saúde Vida")}}, // the head office's only, not the branch's
    };
    // These searches stay within the limit, so no message is queued, and the hint left by the
    // "Rede" search must have been cleared.
    for (const auto &c : cases) {
        search(QString::fromUtf8(c.text));
        QStringList found;
        for (int r = 0; r < list->rowCount(); ++r)
            found << list->index(r, 1).data().toString();
        EXPECT_EQ(found, c.found) << c.text;
        EXPECT_TRUE(form->lbInformacao->text().isEmpty());
    }
    // The trade name alone would not show whose row was found; the ID proves that the current row
    // is the head office's.
    EXPECT_EQ(ds()->value("Op_ID").toLongLong(), 30001);

    // The branch's own operator is not found from the head office.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhuma operadora encontrada com este nome, refine a busca "
                                                         "para maiores detalhes."));
    search(QStringLiteral("Campinas"));
    EXPECT_EQ(list->rowCount(), 0);
}

TEST_F(CadastroOperadoras, InativarDrawsTheRowRedAndSavingItActiveBringsItBack)
{
    pick(QStringLiteral("Bem Estar Saúde"));
    // The two answers are used in this order: first the confirmation, then the notice that follows
    // the update.
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja excluir esta operadora?, operadoras excluídas podem "
                                                          "ser recuperados novamente pesquisando pelo nome."));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Status alterado para removido."));
    drive->click(QStringLiteral("btnInativar"));
    // The removal is a status change and the row stays in the table, which is what makes the later
    // search and reactivation possible.
    EXPECT_EQ(dbValueOperadoras("SELECT Op_Status FROM cad_operadoras WHERE Op_ID=30002").toString(),
              QStringLiteral("E"));
    EXPECT_EQ(dbValueOperadoras("SELECT Op_DataExclusao FROM cad_operadoras WHERE Op_ID=30002").toDate(), kHoje);
    // Nothing else about it changes: its calendar stays.
    EXPECT_EQ(calendar(30002, "calTodaSeg"), QStringLiteral("X"));

    // Found under "Inativos", drawn black on red; altered, it shows no status chosen.
    search(QStringLiteral("Bem"), true);
    QAbstractItemModel *list = form->GrListaOperadora->model();
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(list->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
    drive->click(QStringLiteral("btnAlterar"));
    EXPECT_TRUE(form->rgStatus->isEnabled());
    // The group has buttons for two statuses, and the stored "E" matches neither. Button 0 must
    // therefore be clicked before saving to write "A".
    EXPECT_FALSE(drive->get<QRadioButton>(QStringLiteral("rgStatus_0"))->isChecked());
    EXPECT_FALSE(drive->get<QRadioButton>(QStringLiteral("rgStatus_1"))->isChecked());
    drive->click(QStringLiteral("rgStatus_0"));
    save();
    EXPECT_EQ(dbValueOperadoras("SELECT Op_Status FROM cad_operadoras WHERE Op_ID=30002").toString(),
              QStringLiteral("A"));
    // Reactivating has to clear the removal date too. An absent row would give a text here, so the
    // null also proves that the row is still there.
    EXPECT_TRUE(dbValueOperadoras("SELECT Op_DataExclusao FROM cad_operadoras WHERE Op_ID=30002").isNull());
    EXPECT_EQ(dbValueOperadoras("SELECT Op_DataAlteracao FROM cad_operadoras WHERE Op_ID=30002").toDate(), kHoje);

    // Offered again by the lookups of active operators.
    Dataset *lookup = DmClinica->dsOperadora;
    // The lookup is shared by the program and may already be open with older rows. Closing it
    // first makes open() read the table again with the parameter set here, and closing it at the
    // end leaves nothing open for the next test.
    lookup->close();
    lookup->setParam("pCliID", 1);
    lookup->open();
    EXPECT_TRUE(lookup->locate("Op_ID", 30002));
    lookup->close();
}

TEST_F(CadastroOperadoras, SaveChecksRunInOrderAndMarkTheFirstThatFails)
{
    // The last check needs an operator without a coding standard. SetUp() has already loaded this
    // row, so the form is reopened to read the changed value.
    dbExecOperadoras("UPDATE cad_operadoras SET Op_Padrao=NULL WHERE Op_ID=30001");
    openForm();
    pick(QStringLiteral("Saúde Vida"));
    // Each case fails one check and would fail every later one too: the first is the one told.
    const struct {
        // In the first case all four inputs are bad (a lone space counts as blank), yet just the
        // name is reported. Each following case corrects one more field, until the last has valid
        // names and blank CNPJ and e-mail and fails solely on the standard.
        const char *nome, *fantasia, *cnpj, *email;
        const char *message;
        // A pointer to member lets the static table name a box before it is applied to the form
        // instance in the loop.
        QLineEdit *TCadastroOperadoras::*painted; // nullptr: the coding standard
    } cases[] = {
        {" ", " ", "12345678000100", "nada", "Informe o nome Razão.", &TCadastroOperadoras::editOp_Nome},
        {"Saúde Vida S.A.", "", "12345678000100", "nada", "Informe o nome Fantasia.", &TCadastroOperadoras::editOp_Fantasia},
        {"Saúde Vida S.A.", "Saúde Vida", "12345678000100", "nada", "O CNPJ informado não é válido.",
         &TCadastroOperadoras::editOp_CNPJ},
        {"Saúde Vida S.A.", "Saúde Vida", "34567890000130", "nada@", "O E-mail informado não é válido.",
         &TCadastroOperadoras::editOp_EMail},
        {"Saúde Vida S.A.", "Saúde Vida", "", "",
         "Na aba VALORIZAÇÃO informe o padrão de codificação da tabela de procedimentos para este convênio.", nullptr},
    };
    // Clicked once for the whole loop: a refused save leaves the dataset in Edit, so the next case
    // types into the same pending change.
    drive->click(QStringLiteral("btnAlterar"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        retype(form->editOp_Nome, QString::fromUtf8(c.nome));
        retype(form->editOp_Fantasia, QString::fromUtf8(c.fantasia));
        retype(form->editOp_CNPJ, QString::fromLatin1(c.cnpj));
        retype(form->editOp_EMail, QString::fromUtf8(c.email));
        dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(c.message));
        drive->click(QStringLiteral("btnSalvar"));
        const ScriptedDialogs::Shown *shown = dialogs.last(ScriptedDialogs::Kind::MessageBox);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->caption, QStringLiteral("VESTREL DIZEZURI"));
        EXPECT_EQ(shown->icon, Dialogs::Icon::Information);
        // Exactly one box may be painted, so the mark of the previous case must have been removed.
        // For the last case the null pointer ends the condition before it is dereferenced, and
        // none of the four may be painted.
        for (QLineEdit *box : {form->editOp_Nome, form->editOp_Fantasia, form->editOp_CNPJ, form->editOp_EMail})
            EXPECT_EQ(RegistryKit::isPainted(box), c.painted && box == form.data()->*c.painted)
                << qPrintable(box->objectName());
        EXPECT_EQ(form->rgPadraoTabela->palette().color(QPalette::WindowText) == QColor(Qt::red), c.painted == nullptr);
        EXPECT_EQ(ds()->state(), Dataset::State::Edit);
    }
    // Five refused saves have left the stored row as it was.
    EXPECT_EQ(dbValueOperadoras("SELECT Op_Nome FROM cad_operadoras WHERE Op_ID=30001").toString(),
              QStringLiteral("Saúde Vida Assistência Médica S.A."));

    // A standard chosen, a blank CNPJ and e-mail pass; the marks go.
    showPage(form->tsValorizacao);
    // The stored code is the button's index plus one, in two digits: button 0 writes "01", button
    // 1 "02" and button 2 "03".
    drive->click(QStringLiteral("rgPadraoTabela_1"));
    save();
    EXPECT_FALSE(RegistryKit::isPainted(form->editOp_EMail));
    EXPECT_NE(form->rgPadraoTabela->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(dbValueOperadoras("SELECT Op_Padrao FROM cad_operadoras WHERE Op_ID=30001").toString(),
              QStringLiteral("02"));
    EXPECT_EQ(dbValueOperadoras("SELECT Op_Nome FROM cad_operadoras WHERE Op_ID=30001").toString(),
              QStringLiteral("Saúde Vida S.A."));
    // COALESCE accepts a blank CNPJ stored either as NULL or as an empty string; an absent row
    // would still fail with "<no row>".
    EXPECT_EQ(dbValueOperadoras("SELECT COALESCE(Op_CNPJ, '') FROM cad_operadoras WHERE Op_ID=30001").toString(),
              QString());
}

// Covers both starting points of a new operator: with a current one, whose calendar is copied, and
// with none.
TEST_F(CadastroOperadoras, IncluirStartsWithTheDefaultsAndACopyOfTheCurrentCalendar)
{
    pick(QStringLiteral("Bem Estar Saúde")); // every Monday
    showPage(form->tsComplemento);
    EXPECT_TRUE(drive->get<QRadioButton>(QStringLiteral("rgOpcoesEntrega_2"))->isChecked());

    drive->click(QStringLiteral("btnIncluir"));
    // "Incluir" leaves the calendar page and puts the cursor in the name box, so the user can type
    // at once.
    EXPECT_EQ(form->PageControl1->currentWidget(), form->tsCadastro);
    EXPECT_EQ(QApplication::focusWidget(), form->editOp_Nome);
    EXPECT_FALSE(form->rgStatus->isEnabled());
    // Shows that the form now counts as being edited; it turns true again after the save below.
    EXPECT_FALSE(form->LimpaArrayT());
    const struct {
        QLineEdit *TCadastroOperadoras::*box;
        const char *text;
    } defaults[] = {
        {&TCadastroOperadoras::editOp_Cirurgiao, "100"}, {&TCadastroOperadoras::editOp_1Auxlilio, "30"},
        {&TCadastroOperadoras::editOp_2Auxlilio, "20"},  {&TCadastroOperadoras::editOp_3Auxlilio, "20"},
        {&TCadastroOperadoras::editOp_4Auxlilio, "10"},  {&TCadastroOperadoras::editOp_Instrumentador, "10"},
        {&TCadastroOperadoras::editOp_Anestesista, "0"}, {&TCadastroOperadoras::editOp_Data, "11/03/2026"},
    };
    // The pointer to member is applied to the form to reach the box. The date default comes from
    // the fixed clock, so kHoje reads "11/03/2026".
    for (const auto &d : defaults)
        EXPECT_EQ((form.data()->*d.box)->text(), QString::fromLatin1(d.text)) << qPrintable((form.data()->*d.box)->objectName());
    EXPECT_TRUE(drive->get<QRadioButton>(QStringLiteral("rgPadraoTabela_0"))->isChecked());
    EXPECT_TRUE(drive->get<QRadioButton>(QStringLiteral("rgVersaoTiss_0"))->isChecked());
    EXPECT_TRUE(drive->get<QRadioButton>(QStringLiteral("rgStatus_0"))->isChecked());
    EXPECT_FALSE(form->ckbParticular->isChecked());

    // Typed as users type: the telephone rule, e-mails and sites in lower case, a note as RTF.
    drive->type(QStringLiteral("editOp_Nome"), QStringLiteral("Nova Saúde Planos Ltda."));
    drive->type(QStringLiteral("editOp_Fantasia"), QStringLiteral("Nova Saúde"));
    // The letter is dropped and the first two digits are put in brackets, so "14a99765-1234" is
    // stored as "(14)99765-1234".
    drive->type(QStringLiteral("editOp_Fone1"), QStringLiteral("14a99765-1234"));
    drive->type(QStringLiteral("editOp_EMail"), QStringLiteral("Contato@NovaSaude.example"));
    drive->type(QStringLiteral("editOp_Site"), QStringLiteral("WWW.NovaSaude.example"));
    drive->type(QStringLiteral("memoOp_Observacao"), QStringLiteral("Atende só com guia."));
    showPage(form->tsComplemento);
    EXPECT_TRUE(drive->get<QRadioButton>(QStringLiteral("rgOpcoesEntrega_2"))->isChecked()) << "kept while including";
    // Mixed case on purpose: unlike the e-mail and the site, this field must be stored exactly as
    // typed.
    drive->type(QStringLiteral("editCon_Senha"), QStringLiteral("Senha#1"));
    save();

    // The new ID is not known beforehand, so the row is found by its trade name and this tail is
    // shared by the queries below.
    const QString where = QStringLiteral(" FROM cad_operadoras WHERE Op_Fantasia='Nova Saúde'");
    const qint64 id = dbValueOperadoras("SELECT Op_ID" + where).toLongLong();
    ASSERT_GT(id, 0);
    const struct {
        const char *column;
        // Both sides are compared as text, so one table can hold numbers, dates and strings: 100.0
        // becomes "100" and kHoje "2026-03-11".
        QVariant value;
    } stored[] = {
        {"Cli_ID", 1}, {"Op_Status", "A"}, {"Op_Particular", "N"}, {"Op_Padrao", "01"},
        {"Op_versaoTiss", "Nenhuma"}, {"Op_Data", kHoje}, {"Op_Cirurgiao", 100.0}, {"Op_1Auxlilio", 30.0},
        {"Op_2Auxlilio", 20.0}, {"Op_3Auxlilio", 20.0}, {"Op_4Auxlilio", 10.0}, {"Op_Instrumentador", 10.0},
        {"Op_Anestesista", 0.0}, {"Op_Fone1", "(14)99765-1234"}, {"Op_EMail", "contato@novasaude.example"},
        {"Op_Site", "www.novasaude.example"}, {"Con_Senha", "Senha#1"},
    };
    for (const auto &s : stored)
        EXPECT_EQ(dbValueOperadoras(QStringLiteral("SELECT %1").arg(QLatin1String(s.column)) + where).toString(),
                  s.value.toString())
            << s.column;
    // The column holds RTF markup, so the typed words can be compared only after the markup has
    // been taken out.
    const QString note = dbValueOperadoras("SELECT Op_Observacao" + where).toString();
    EXPECT_TRUE(Rtf::isRtf(note));
    EXPECT_EQ(Rtf::plainText(note), QStringLiteral("Atende só com guia."));
    // The copied calendar, saved unchanged.
    EXPECT_EQ(calendar(id, "calTodaSeg"), QStringLiteral("X"));
    EXPECT_EQ(calendar(id, "calDias"), QString());
    EXPECT_TRUE(form->LimpaArrayT());
    // After the save the new operator is the current one, and its generated ID has been read back
    // into the dataset.
    EXPECT_EQ(ds()->value("Op_ID").toLongLong(), id);

    // With no operator current, a new one starts without a calendar.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhuma operadora encontrada"));
    // An empty result is how the test gets a state without a current operator; "Incluir" stays
    // enabled there.
    search(QStringLiteral("Ninguém"));
    drive->click(QStringLiteral("btnIncluir"));
    EXPECT_TRUE(drive->get<QRadioButton>(QStringLiteral("rgOpcoesEntrega_0"))->isChecked());
    drive->type(QStringLiteral("editOp_Nome"), QStringLiteral("Sem Calendário"));
    drive->type(QStringLiteral("editOp_Fantasia"), QStringLiteral("Sem Calendário"));
    save();
    // Option 0 writes no calendar row at all, rather than a row with empty columns.
    EXPECT_EQ(dbValueOperadoras("SELECT COUNT(*) FROM calendario_operadora c JOIN cad_operadoras o ON o.Op_ID=c.Op_ID "
                                "WHERE o.Op_Fantasia='Sem Calendário'")
                  .toInt(),
              0);
}

TEST_F(CadastroOperadoras, ChosenDaysAreSavedReloadedAndNenhumaOpcaoDeletesTheRow)
{
    pick(QStringLiteral("Saúde Vida")); // any day
    drive->click(QStringLiteral("btnAlterar"));
    showPage(form->tsComplemento);
    EXPECT_TRUE(drive->get<QRadioButton>(QStringLiteral("rgOpcoesEntrega_1"))->isChecked());
    chooseOption(7);
    // The day buttons toggle, so day 7, clicked twice, ends up released and must not appear in the
    // stored text.
    drive->click(QStringLiteral("btnDia05"));
    drive->click(QStringLiteral("btnDia20"));
    drive->click(QStringLiteral("btnDia07"));
    drive->click(QStringLiteral("btnDia07")); // pressed and released again
    save();
    // The text has 62 characters, two for each of 31 days, with day d starting at position 2*(d-1)
    // counted from 0. Day 5 puts "05" at position 8 and day 20 puts "20" at position 38; a day not
    // chosen stays "00".
    EXPECT_EQ(calendar(30001, "calDias"),
              QStringLiteral("00000000050000000000000000000000000000200000000000000000000000"));
    // The operator had any day before. Choosing another kind must empty the old column, or the row
    // would hold two kinds at once.
    EXPECT_EQ(calendar(30001, "calTodosDias"), QString());

    // A fresh tab finds the days again.
    openForm();
    pick(QStringLiteral("Horizonte Coop"));
    showPage(form->tsComplemento);
    EXPECT_EQ(pressedDays(), (QList<int>{5, 20})); // the demo row of this one
    pick(QStringLiteral("Saúde Vida"));            // the page follows the current operator
    EXPECT_TRUE(drive->get<QRadioButton>(QStringLiteral("rgOpcoesEntrega_7"))->isChecked());
    EXPECT_EQ(pressedDays(), (QList<int>{5, 20}));
    // An operator without a calendar row must reset the page, otherwise the days of the one shown
    // before would remain pressed.
    pick(QStringLiteral("Particular"));            // no calendar
    EXPECT_TRUE(drive->get<QRadioButton>(QStringLiteral("rgOpcoesEntrega_0"))->isChecked());
    EXPECT_TRUE(pressedDays().isEmpty());

    // "Dias selecionados" without a day keeps its row of zeros; "Nenhuma opção" deletes the row.
    pick(QStringLiteral("Saúde Vida"));
    drive->click(QStringLiteral("btnAlterar"));
    showPage(form->tsComplemento);
    // The reloaded days are pressed already, so clicking them releases both and leaves none
    // chosen.
    drive->click(QStringLiteral("btnDia05"));
    drive->click(QStringLiteral("btnDia20"));
    save();
    // 31 days of two zeros each. Because the row exists, the page shows option 7 again and not
    // option 0.
    EXPECT_EQ(calendar(30001, "calDias"), QString(62, QLatin1Char('0')));
    EXPECT_TRUE(drive->get<QRadioButton>(QStringLiteral("rgOpcoesEntrega_7"))->isChecked());
    EXPECT_TRUE(pressedDays().isEmpty());
    drive->click(QStringLiteral("btnAlterar"));
    showPage(form->tsComplemento);
    chooseOption(0);
    save();
    EXPECT_EQ(dbValueOperadoras("SELECT COUNT(*) FROM calendario_operadora WHERE Op_ID=30001").toInt(), 0);
    // The delete must be limited to the saved operator.
    EXPECT_EQ(calendar(30002, "calTodaSeg"), QStringLiteral("X")); // the others stay
}

TEST_F(CadastroOperadoras, LogoOfAtMost500000BytesIsLoadedAndTheOldOneStaysOtherwise)
{
    QTemporaryDir dir;
    // Writes a file of exactly the given size. Its content is not a picture, so the outcomes below
    // rest on the size and the extension. The file is closed when the lambda returns, which puts
    // its bytes on disk before the form reads it.
    auto file = [&](const char *name, qint64 size) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'j'));
        return path;
    };
    const QString exact = file("exata.jpg", 500000);
    // One byte over the limit, while the file above lies exactly on it, so the pair pins the
    // comparison as "at most".
    const QString over = file("grande.jpg", 500001);
    const QString filter = QStringLiteral("All (*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff)|*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff");

    pick(QStringLiteral("Saúde Vida"));
    drive->click(QStringLiteral("btnAlterar"));
    dialogs.answerOpenFile(exact);
    drive->click(QStringLiteral("btnImagem"));
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::OpenFile)->filter, filter);
    save();
    EXPECT_EQ(dbValueOperadoras("SELECT LENGTH(Op_Logomarca) FROM cad_operadoras WHERE Op_ID=30001").toInt(), 500000);
    // The kind stored for a ".jpg" file is "jpeg", not the extension itself.
    EXPECT_EQ(dbValueOperadoras("SELECT Op_Logomarca_Tipo FROM cad_operadoras WHERE Op_ID=30001").toString(),
              QStringLiteral("jpeg"));

    // Too big, missing, or a cancelled choice: the logo stays.
    drive->click(QStringLiteral("btnAlterar"));
    // Three failed attempts follow within one edit. The file answer is queued before the message
    // it leads to, and the cancelled choice, an empty path, expects no message.
    dialogs.answerOpenFile(over);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A imagem tem mais de 500 kbytes."));
    drive->click(QStringLiteral("btnImagem"));
    dialogs.answerOpenFile(dir.filePath(QStringLiteral("nao-existe.jpg")));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Não foi possível ler o arquivo de imagem"));
    drive->click(QStringLiteral("btnImagem"));
    dialogs.answerOpenFile(QString());
    drive->click(QStringLiteral("btnImagem"));
    save();
    // The save itself succeeds and still carries the logo loaded earlier.
    EXPECT_EQ(dbValueOperadoras("SELECT LENGTH(Op_Logomarca) FROM cad_operadoras WHERE Op_ID=30001").toInt(), 500000);

    // "Remover" empties it and leaves one blank as its kind.
    drive->click(QStringLiteral("btnAlterar"));
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja remover a logomarca?"));
    drive->click(QStringLiteral("btnRemover"));
    save();
    // NULL and not an empty value; since an absent row would give a text, this also shows that the
    // operator is still there.
    EXPECT_TRUE(dbValueOperadoras("SELECT Op_Logomarca FROM cad_operadoras WHERE Op_ID=30001").isNull());
    EXPECT_EQ(dbValueOperadoras("SELECT Op_Logomarca_Tipo FROM cad_operadoras WHERE Op_ID=30001").toString(),
              QStringLiteral(" "));
}

// Clicks the same boxes in two rounds, so that both letters of each box are seen in the table.
TEST_F(CadastroOperadoras, ChoicesAndCheckBoxesWriteTheirLetters)
{
    pick(QStringLiteral("Bem Estar Saúde")); // not private, UCO at 70 %, no ZIP, every guide
    drive->click(QStringLiteral("btnAlterar"));
    drive->click(QStringLiteral("ckbParticular"));
    showPage(form->tsValorizacao);
    // This box starts checked, so the first click clears it while the other three boxes become
    // checked.
    drive->click(QStringLiteral("ckbValorizarUCOExames"));
    drive->click(QStringLiteral("rgPadraoTabela_2"));
    showPage(form->tsFaturamento);
    drive->click(QStringLiteral("ckbZipa"));
    drive->click(QStringLiteral("ckbSomenteGuiaSADT"));
    drive->click(QStringLiteral("rgVersaoTiss_8")); // "4.00.01"
    save();
    // CONCAT_WS leaves out NULL columns together with their separator. The five bars in the
    // expected text therefore prove that a cleared box stores a blank and not NULL.
    const QString row = QStringLiteral("SELECT CONCAT_WS('|', Op_Particular, Op_UCO, Op_Padrao, Op_Zip, "
                                       "Op_SomenteGuiaSADT, Op_versaoTiss) FROM cad_operadoras WHERE Op_ID=30002");
    EXPECT_EQ(dbValueOperadoras(row).toString(),
              QStringLiteral("S||03|O|X|4.00.01")); // a fixed-width blank reads empty

    // Each box clicked again: "N" for the private flag, a blank for the others.
    drive->click(QStringLiteral("btnAlterar"));
    drive->click(QStringLiteral("ckbParticular"));
    showPage(form->tsValorizacao);
    drive->click(QStringLiteral("ckbValorizarUCOExames"));
    showPage(form->tsFaturamento);
    drive->click(QStringLiteral("ckbZipa"));
    drive->click(QStringLiteral("ckbSomenteGuiaSADT"));
    save();
    // The standard and the TISS version were not touched in the second round and must keep their
    // values.
    EXPECT_EQ(dbValueOperadoras(row).toString(), QStringLiteral("N|X|03|||4.00.01"));
}

// --- the input-error handler ------------------------------------------------------------------

TEST_F(CadastroOperadoras, IncompleteCnpjGetsItsMessageOtherErrorsGoWhereTheyWent)
{
    // The form installs its own handler and passes on what it does not claim to the one it
    // replaced. The test's handler must therefore be in place before the form opens, so the form
    // made by SetUp() has to go first.
    delete form.data();
    QStringList before;
    const BindingErrors::Handler previous =
        BindingErrors::setHandler([&before](const AppError &e) { before << e.message(); });
    // Restores the handler even if an assertion ends the test early. Declared after the list, it
    // runs before the list that the lambda refers to is destroyed.
    const auto restore = qScopeGuard([previous] { BindingErrors::setHandler(previous); });
    openForm();

    pick(QStringLiteral("Saúde Vida"));
    drive->click(QStringLiteral("btnAlterar"));
    // Seven digits, half of what the CNPJ mask needs, so the entry is incomplete rather than a
    // full number with wrong check digits.
    retype(form->editOp_CNPJ, QStringLiteral("3456789"));
    // Leaving the box: the message with the error icon, and the focus back in the box.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Campo CNPJ inválido."));
    drive->focus(QStringLiteral("editOp_Site"));
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Error);
    EXPECT_EQ(QApplication::focusWidget(), form->editOp_CNPJ);
    // Saving with the box still incomplete: the same answer, once, and nothing saved.
    dialogs.clearShown();
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Campo CNPJ inválido."));
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::MessageBox), 1);
    EXPECT_EQ(QApplication::focusWidget(), form->editOp_CNPJ);
    EXPECT_EQ(ds()->state(), Dataset::State::Edit);
    // The stored CNPJ is the old one, so the incomplete entry did not reach the table.
    EXPECT_EQ(dbValueOperadoras("SELECT Op_CNPJ FROM cad_operadoras WHERE Op_ID=30001").toString(),
              QStringLiteral("34567890000130"));

    // Another form's incomplete entry is not the CNPJ's: it goes to the handler replaced.
    QLineEdit other;
    BindingErrors::report(EMaskInputError(&other));
    // A size of one also shows that neither of the two CNPJ errors above was passed on.
    EXPECT_EQ(before.size(), 1);
    EXPECT_TRUE(before.value(0).startsWith(QStringLiteral("Invalid input")));

    // Gone with the form: the replaced handler takes everything again.
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja cancelar"));
    drive->click(QStringLiteral("btnCancelar"));
    QLineEdit *cnpj = form->editOp_CNPJ;
    // The error is built while the box still exists and reported after the form is gone. It is one
    // the form's handler would have claimed, so its arrival in the test's list, the second entry,
    // shows that the form took its handler out.
    const EMaskInputError cnpjError(cnpj);
    delete form.data();
    BindingErrors::report(cnpjError);
    EXPECT_EQ(before.size(), 2);
}

TEST_F(CadastroOperadoras, ADatabaseErrorOfAnActionReachesTheErrorBox)
{
    pick(QStringLiteral("Particular"));
    // Deleted after the pick, so the form still shows the operator and lets "Inativar" be clicked.
    dbExecOperadoras("DELETE FROM cad_operadoras WHERE Op_ID=30003"); // another user removed it meanwhile
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja excluir esta operadora?"));
    // Queued after the confirmation because the error box opens once the update has found no row.
    dialogs.acceptError();
    drive->click(QStringLiteral("btnInativar"));
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Error), 1);
    // The success notice must not follow an update that failed.
    EXPECT_FALSE(dialogs.sawText(QStringLiteral("Status alterado para removido.")));
}

// --- the operator and its calendar in one transaction ------------------------------------------

TEST_F(CadastroOperadoras, AFailedCalendarWriteSavesNeitherAndKeepsTheInput)
{
    // Set up before the triggers exist, so they are dropped however the test ends. Left behind,
    // they would refuse calendar writes in later tests. IF EXISTS is needed because the test drops
    // them itself near its end.
    const auto dropTriggers = qScopeGuard([] {
        TestDatabase::execAsRoot("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_calendario_ins;"
                                 "DROP TRIGGER IF EXISTS vestrel35_clientes.tst_calendario_upd");
    });
    // SQLSTATE 45000 is the general code for an error raised by a statement itself. Insert and
    // update are both refused, so the save fails whether the operator has a calendar row or not.
    TestDatabase::execAsRoot(
        "CREATE TRIGGER vestrel35_clientes.tst_calendario_ins BEFORE INSERT ON vestrel35_clientes.calendario_operadora "
        "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'calendario recusado';"
        "CREATE TRIGGER vestrel35_clientes.tst_calendario_upd BEFORE UPDATE ON vestrel35_clientes.calendario_operadora "
        "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'calendario recusado'");

    // A new operator.
    drive->click(QStringLiteral("btnIncluir"));
    drive->type(QStringLiteral("editOp_Nome"), QStringLiteral("Falha Planos Ltda."));
    drive->type(QStringLiteral("editOp_Fantasia"), QStringLiteral("Falha Planos"));
    showPage(form->tsComplemento);
    // A calendar must be chosen, because with option 0 nothing would be written to the calendar
    // table and the triggers would not fire.
    chooseOption(1);
    save(QStringLiteral("Erro ao gravar registro: "));
    const ScriptedDialogs::Shown *shown = dialogs.last(ScriptedDialogs::Kind::MessageBox);
    // The database's own reason has to reach the user, after the fixed beginning of the message.
    EXPECT_TRUE(shown->text.contains(QStringLiteral("calendario recusado"))) << qPrintable(shown->text);
    EXPECT_EQ(shown->icon, Dialogs::Icon::Error);
    // The operator row was written before the calendar failed, and it must have been rolled back
    // with it.
    EXPECT_EQ(dbValueOperadoras("SELECT COUNT(*) FROM cad_operadoras WHERE Op_Fantasia='Falha Planos'").toInt(), 0);
    EXPECT_EQ(ds()->state(), Dataset::State::Insert);
    // An ID from the rolled-back insert must not stay in the record, as no such row exists. The
    // state is still Insert, so the user can try again with the input kept.
    EXPECT_TRUE(ds()->value("Op_ID").isNull());
    EXPECT_EQ(form->editOp_Fantasia->text(), QStringLiteral("Falha Planos"));
    EXPECT_TRUE(drive->get<QRadioButton>(QStringLiteral("rgOpcoesEntrega_1"))->isChecked());
    EXPECT_EQ(form->editOp_Cirurgiao->text(), QStringLiteral("100"));

    // An altered one: its row keeps the stored values.
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja cancelar"));
    drive->click(QStringLiteral("btnCancelar"));
    pick(QStringLiteral("Bem Estar Saúde"));
    drive->click(QStringLiteral("btnAlterar"));
    drive->replace(QStringLiteral("editOp_Nome"), QStringLiteral("Bem Estar Novo Nome"));
    showPage(form->tsComplemento);
    chooseOption(6);
    save(QStringLiteral("Erro ao gravar registro: "));
    // The name was changed in the same save as the calendar, so the old name here shows that the
    // two were undone together.
    EXPECT_EQ(dbValueOperadoras("SELECT Op_Nome FROM cad_operadoras WHERE Op_ID=30002").toString(),
              QStringLiteral("Bem Estar Planos de Saúde Ltda."));
    EXPECT_EQ(ds()->state(), Dataset::State::Edit);
    EXPECT_EQ(form->editOp_Nome->text(), QStringLiteral("Bem Estar Novo Nome"));

    // Once the calendar can be written, the same save goes through, both rows together.
    TestDatabase::execAsRoot("DROP TRIGGER vestrel35_clientes.tst_calendario_ins;"
                             "DROP TRIGGER vestrel35_clientes.tst_calendario_upd");
    // Saves the edit still pending from the failure, with nothing typed again, so it also proves
    // that the kept input was complete.
    save();
    EXPECT_EQ(dbValueOperadoras("SELECT Op_Nome FROM cad_operadoras WHERE Op_ID=30002").toString(),
              QStringLiteral("Bem Estar Novo Nome"));
    EXPECT_EQ(calendar(30002, "calTodaSex"), QStringLiteral("X"));
    // The switch from Monday to Friday emptied the old column of the existing row.
    EXPECT_EQ(calendar(30002, "calTodaSeg"), QString());
    EXPECT_EQ(dbValueOperadoras("SELECT COUNT(*) FROM cad_operadoras WHERE Op_ID=30002").toInt(), 1);
}

TEST_F(CadastroOperadoras, AnEditStartedOnFaturamentoKeepsTheOperatorsOwnCalendar)
{
    pick(QStringLiteral("Saúde Vida")); // any day
    // Opening this page loads Saúde Vida's calendar into its buttons. This is the state that must
    // not be written to the operator picked next.
    showPage(form->tsComplemento);
    EXPECT_TRUE(drive->get<QRadioButton>(QStringLiteral("rgOpcoesEntrega_1"))->isChecked());
    showPage(form->tsFaturamento);
    pick(QStringLiteral("Bem Estar Saúde")); // every Monday; the calendar page is not showing
    // Typing here starts the edit without "Alterar", with the calendar page hidden and last shown
    // for another operator.
    drive->replace(QStringLiteral("editOp_DiasRecebimento"), QStringLiteral("40"));
    EXPECT_EQ(ds()->state(), Dataset::State::Edit);
    save();
    EXPECT_EQ(dbValueOperadoras("SELECT Op_DiasRecebimento FROM cad_operadoras WHERE Op_ID=30002").toInt(), 40);
    // Had the save used the buttons as last shown, Bem Estar Saúde would now have any day instead
    // of its Monday.
    EXPECT_EQ(calendar(30002, "calTodaSeg"), QStringLiteral("X"));
    EXPECT_EQ(calendar(30002, "calTodosDias"), QString());
    EXPECT_EQ(calendar(30001, "calTodosDias"), QStringLiteral("X"));
    EXPECT_TRUE(form->LimpaArrayT());
}

// Runs once for an insert and once for an edit, because both leave a pending record that the
// shared dataset would otherwise carry into the next form.
TEST_F(CadastroOperadoras, ClosingTheTabCancelsTheChange)
{
    const struct {
        const char *button;
        Dataset::State state;
    } cases[] = {{"btnIncluir", Dataset::State::Insert}, {"btnAlterar", Dataset::State::Edit}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        // The previous round ended by deleting its form, so each round needs a new one and a new
        // driver.
        openForm();
        pick(QStringLiteral("Saúde Vida"));
        drive->click(QString::fromLatin1(c.button));
        drive->replace(QStringLiteral("editOp_Fantasia"), QStringLiteral("Nunca Gravada"));
        ASSERT_EQ(ds()->state(), c.state);
        delete form.data();
        // The dataset is still there after the form and must be back to browsing, with no change
        // waiting to be posted by someone else.
        EXPECT_EQ(ds()->state(), Dataset::State::Browse);
        EXPECT_FALSE(ds()->isModified());
        EXPECT_EQ(dbValueOperadoras("SELECT COUNT(*) FROM cad_operadoras WHERE Op_Fantasia='Nunca Gravada'").toInt(),
                  0);
        // The global pointer has to be empty too, so that other code does not take the closed form
        // for an open one.
        EXPECT_TRUE(frmCadastroOperadoras::CadastroOperadoras.isNull());
    }
}

TEST_F(CadastroOperadoras, OtherFormsFromTheBar)
{
    pick(QStringLiteral("Saúde Vida"));
    // The operator's cooperatives, named after it.
    dialogs.onModal(QStringLiteral("AssociacaoCooperativas"), [](QWidget *w) {
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbNomeCooperativa"))->text(), QStringLiteral("Saúde Vida"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Associação de Cooperativas"));
        EXPECT_EQ(DmClinica->dsRelatCoopOp->recordCount(), 2);
        static_cast<QDialog *>(w)->reject();
    });
    drive->click(QStringLiteral("btnCooperativas"));
    // The procedure table and the guide configuration are other areas' forms, found by name:
    // one not registered yet says so; a registered one runs modally on the current operator.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Este recurso ainda não está disponível nesta versão."));
    // This form's name is not registered, so the click gives the notice and opens nothing.
    drive->click(QStringLiteral("btnConfigurar"));
    QPointer<QDialog> procedimentos;
    QVariant operador;
    // The first function runs before the dialog is created and notes the current operator; the
    // second creates the dialog and hands it over. Both refer to local variables, so the entry
    // must be gone before the test ends.
    FormRegistry::add(QStringLiteral("TCadastroProcedimentos"),
                      {[&operador] { operador = DmClinica->dsCadOperadora->value("Op_ID"); },
                       [&procedimentos] {
                           procedimentos = new QDialog;
                           procedimentos->setObjectName(QStringLiteral("CadastroProcedimentos"));
                           return static_cast<QWidget *>(procedimentos.data());
                       },
                       {}});
    // Declared after the variables the entry refers to, so it is removed before they are
    // destroyed, even on an early exit.
    const auto unregister = qScopeGuard([] { FormRegistry::remove(QStringLiteral("TCadastroProcedimentos")); });
    dialogs.onModal(QStringLiteral("CadastroProcedimentos"), [](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
    drive->click(QStringLiteral("btnTabelaProcedimentos"));
    EXPECT_EQ(operador.toLongLong(), 30001);
    // The QPointer turns null when the dialog is deleted, which shows that the code that opened it
    // owns and frees it.
    EXPECT_TRUE(procedimentos.isNull()) << "freed by its opener";

    // Help from the program's folder; the file is not there.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O arquivo de ajuda não foi encontrado."));
    drive->click(QStringLiteral("btnAjuda"));
}
