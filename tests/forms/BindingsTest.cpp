// Widgets bound to a dataset: a small form over a fixture table, driven offscreen, checked in
// the database.
#include "DataBindings.h"
#include "RegistryKit.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "FormDriver.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {


// Drives a small form's real widgets against a fixture table and compares the same value in the
// widget, in the dataset and in the stored row. The fixture refills the tables, opens the operator
// list and the record, and builds the form over both before each test. Tests type or click, then
// either move the focus, which makes a box write to the dataset, or post directly, which must
// gather what a box still holds. The stored row is then read outside the dataset. The tests share
// the record and its current state, so loops cancel or post between cases. The closing tests check
// mask rules on plain strings.
QVariant dbValue(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("bindings-check")));
    // A failed query and an empty result both give this marker text, so a text comparison fails
    // with something readable. Converted to a number it becomes 0, and a NULL column reads as
    // empty text.
    if (!q.exec(sql) || !q.next())
        return QVariant(QStringLiteral("<no row>"));
    return q.value(0);
}

// The fixture form: one control of each kind over tst_ficha.
struct FichaForm : QWidget
{
    // Every control is a child of the form, so Qt deletes them with it and no test frees one.
    QLineEdit *editNome = new QLineEdit(this);
    QLineEdit *editQtde = new QLineEdit(this);
    QLineEdit *editValor = new QLineEdit(this);
    QLineEdit *editCEP = new QLineEdit(this);
    QLineEdit *editHora = new QLineEdit(this);
    QPlainTextEdit *memoObs = new QPlainTextEdit(this);
    QLabel *lbNome = new QLabel(this);
    QCheckBox *ckbFlag = new QCheckBox(QStringLiteral("Flag"), this);
    QRadioButton *rbAtivo = new QRadioButton(QStringLiteral("Ativo"), this);
    QRadioButton *rbInativo = new QRadioButton(QStringLiteral("Inativo"), this);
    QComboBox *cbOperadora = new QComboBox(this);
    QDateEdit *edtNascimento = new QDateEdit(this);
    QTimeEdit *edtInicio = new QTimeEdit(this);

    DataLink *link;
    // Kept because a test asks this binding whether its entry is incomplete; the other bindings
    // are reached through their widgets or the link.
    MaskedEditBinding *cep = nullptr;

    FichaForm(Dataset *ficha, Dataset *operadoras)
    {
        auto *form = new QFormLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{editNome, editQtde, editValor, editCEP, editHora, memoObs,
                                                           lbNome, ckbFlag, rbAtivo, rbInativo, cbOperadora,
                                                           edtNascimento, edtInicio})
            form->addRow(w);
        // As a child of the form, the link dies with it, so the form must go before the datasets
        // the link watches.
        link = new DataLink(ficha, this);
        link->bind(editNome, "nome");
        link->bind(editQtde, "qtde");
        link->bind(editValor, "valor");
        // The second part of the mask decides what is stored: with 0 the literals are dropped, so
        // a box showing 01.310-100 stores 01310100. The last part is the character shown in an
        // empty position, here a space.
        cep = link->bindMasked(editCEP, "cep", "99.999-999;0; ");
        // With 1 the literals are stored too, so typing 0830 puts 08:30 in the column, which is
        // why it is five characters wide.
        link->bindMasked(editHora, "hora", "!90:00;1;_");
        link->bind(memoObs, "obs");
        // A second binding on the same field: the label shows what is typed in the name box before
        // any post.
        link->bind(lbNome, "nome");
        link->bindCheck(ckbFlag, "flag", "X", " ");
        // Buttons and letters pair up by position: the first button stands for A, the second for
        // R. Changing the order of one list alone would swap the stored values.
        link->bindRadio({rbAtivo, rbInativo}, "status", {"A", "R"});
        // The combo shows Op_Fantasia but reads and writes the key: op_id 20 displays as Bradesco
        // Saúde.
        link->bindLookup(cbOperadora, "op_id", operadoras, "Op_ID", "Op_Fantasia");
        link->bind(edtNascimento, "nascimento");
        link->bind(edtInicio, "inicio");
    }
};

// Tables are created once for the suite, while rows, connection, datasets and form are new for
// each test, so no test depends on what another left behind.
class Bindings : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The column types are part of the tests: the 20 characters of nome, the single ones of
        // flag and status, the 16-bit porte and the unsigned 8-bit nivel set the limits that later
        // cases probe. Changing one here changes the expected results.
        TestDatabase::execAsRoot(
            "DROP TABLE IF EXISTS vestrel35_clientes.tst_ficha;"
            "CREATE TABLE vestrel35_clientes.tst_ficha (id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,"
            " nome VARCHAR(20) NULL, qtde INT NULL, valor DOUBLE NULL, cep CHAR(9) NULL, hora CHAR(5) NULL,"
            " obs TEXT NULL, flag CHAR(1) NULL, status CHAR(1) NULL, op_id BIGINT NULL, nascimento DATE NULL,"
            " inicio TIME NULL, porte SMALLINT NULL, nivel TINYINT UNSIGNED NULL) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;"
            "DROP TABLE IF EXISTS vestrel35_clientes.tst_operadora;"
            "CREATE TABLE vestrel35_clientes.tst_operadora (Op_ID BIGINT NOT NULL PRIMARY KEY,"
            " Op_Fantasia VARCHAR(100) NOT NULL) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci");
    }

    void SetUp() override
    {
        // The record gets the explicit id 1, which the checks use in their WHERE clauses. Columns
        // not listed, such as nascimento, inicio, porte and nivel, start as NULL.
        TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.tst_ficha; DELETE FROM vestrel35_clientes.tst_operadora;"
                                 "INSERT INTO vestrel35_clientes.tst_operadora VALUES (10, 'Unimed'), (20, 'Bradesco Saúde');"
                                 "INSERT INTO vestrel35_clientes.tst_ficha (id, nome, qtde, valor, cep, hora, flag, status, op_id)"
                                 " VALUES (1, 'Maria', 3, 10.5, '01310100', '09:15', 'X', 'A', 20)");
        conn = makeTestConnection();
        ficha = std::make_unique<Dataset>(conn.get());
        DatasetSql::setSql(*ficha, "SELECT * FROM vestrel35_clientes.tst_ficha ORDER BY id");
        // Names the table and the key column for posting, so an edited row is written back by its
        // id.
        DatasetSql::setUpdateTable(*ficha, "vestrel35_clientes.tst_ficha", {"id"});
        operadoras = std::make_unique<Dataset>(conn.get());
        // The order by name matters to the keyboard tests: Bradesco Saúde (20) comes before Unimed
        // (10), though its key is higher.
        DatasetSql::setSql(*operadoras,
                           "SELECT Op_ID, Op_Fantasia FROM vestrel35_clientes.tst_operadora ORDER BY Op_Fantasia");
        // Both datasets are open before the form exists, so the bindings must show the current row
        // as soon as they are made, with no later event to prompt them.
        operadoras->open();
        ficha->open();
        form = std::make_unique<FichaForm>(ficha.get(), operadoras.get());
        form->show();
        // Qt gives keyboard focus only to widgets of the active window. Many tests rely on a box
        // losing focus to make it write, so without this those writes might not happen.
        QApplication::setActiveWindow(form.get());
    }

    void TearDown() override
    {
        // The order matters: the form's link refers to both datasets, and the datasets hold a bare
        // pointer to the connection, so each user goes before what it uses.
        form.reset();
        ficha.reset();
        operadoras.reset();
        conn.reset();
    }

    std::unique_ptr<DbConnection> conn;
    std::unique_ptr<Dataset> ficha, operadoras;
    std::unique_ptr<FichaForm> form;
};

// Checks both directions of the display: the row's values on opening, then every control blank
// once the dataset closes. The text box also turns read-only, since there is no row to type into.
TEST_F(Bindings, ShowTheCurrentRowAndClearWithoutOne)
{
    EXPECT_EQ(form->editNome->text(), "Maria");
    EXPECT_EQ(form->lbNome->text(), "Maria");
    // The column holds only the digits 01310100; the points and the dash come from the mask.
    EXPECT_EQ(form->editCEP->displayText(), "01.310-100");
    EXPECT_EQ(form->editHora->displayText(), "09:15");
    EXPECT_TRUE(form->ckbFlag->isChecked());
    EXPECT_TRUE(form->rbAtivo->isChecked());
    EXPECT_EQ(form->cbOperadora->currentText(), "Bradesco Saúde");
    // The lookup list follows the key, as a lookup does.
    EXPECT_EQ(operadoras->value("Op_ID").toLongLong(), 20);

    ficha->close();
    EXPECT_EQ(form->editNome->text(), "");
    EXPECT_EQ(form->lbNome->text(), "");
    EXPECT_FALSE(form->ckbFlag->isChecked());
    EXPECT_FALSE(form->rbAtivo->isChecked());
    EXPECT_EQ(form->cbOperadora->currentIndex(), -1);
    EXPECT_TRUE(form->editNome->isReadOnly());
}

// Fills a new row through every kind of control and reads each column back, so it covers the
// conversion from what the user enters to what the table holds.
TEST_F(Bindings, EditThroughEachKindAndPost)
{
    ficha->append();
    FormDriver::typeInto(form->editNome, QStringLiteral("João Conceição"));
    FormDriver::typeInto(form->editQtde, "42");
    // The decimal separator typed is a comma; the stored number is 1234.56.
    FormDriver::typeInto(form->editValor, "1234,56");
    // Only the digits are typed; the mask steps over its own literals.
    FormDriver::typeInto(form->editCEP, "13015002");
    FormDriver::typeInto(form->editHora, "0830");
    form->memoObs->setFocus();
    FormDriver::typeText(form->memoObs, QStringLiteral("linha 1"));
    // The Return key makes a line break in the memo, which must reach the column as a carriage
    // return and a line feed, as the check on obs expects.
    QTest::keyClick(form->memoObs, Qt::Key_Return);
    FormDriver::typeText(form->memoObs, QStringLiteral("linha 2"));
    FormDriver::click(form->ckbFlag); // the new row starts unchecked
    FormDriver::click(form->rbInativo);
    form->cbOperadora->setFocus();
    // The new row has no operator, so the combo starts with nothing chosen and the first Down
    // lands on the first item instead of the second.
    QTest::keyClick(form->cbOperadora, Qt::Key_Down); // first item: Bradesco Saúde (20)
    QTest::keyClick(form->cbOperadora, Qt::Key_Down); // then Unimed (10)
    form->edtNascimento->setDate(QDate(1990, 2, 1));
    form->edtInicio->setTime(QTime(7, 45));

    EXPECT_EQ(form->lbNome->text(), QStringLiteral("João Conceição")); // the label follows the typing
    ficha->post();

    // The key is generated by the server, so reading it here also checks that the post brought it
    // back into the dataset. It must be above 1, the fixture row's id.
    const qint64 id = ficha->value("id").toLongLong();
    ASSERT_GT(id, 1);
    const QString where = QStringLiteral(" FROM vestrel35_clientes.tst_ficha WHERE id=%1").arg(id);
    EXPECT_EQ(dbValue("SELECT nome" + where).toString(), QStringLiteral("João Conceição"));
    EXPECT_EQ(dbValue("SELECT qtde" + where).toInt(), 42);
    EXPECT_DOUBLE_EQ(dbValue("SELECT valor" + where).toDouble(), 1234.56);
    EXPECT_EQ(dbValue("SELECT cep" + where).toString(), "13015002"); // literals not stored
    EXPECT_EQ(dbValue("SELECT hora" + where).toString(), "08:30");   // literals stored
    EXPECT_EQ(dbValue("SELECT obs" + where).toString(), "linha 1\r\nlinha 2");
    EXPECT_EQ(dbValue("SELECT flag" + where).toString(), "X");
    EXPECT_EQ(dbValue("SELECT status" + where).toString(), "R");
    EXPECT_EQ(dbValue("SELECT op_id" + where).toLongLong(), 10);
    EXPECT_EQ(dbValue("SELECT nascimento" + where).toDate(), QDate(1990, 2, 1));
    EXPECT_EQ(dbValue("SELECT inicio" + where).toTime(), QTime(7, 45));
}

TEST_F(Bindings, TypingIntoABrowsingRowStartsAnEditOnlyWithAutoEdit)
{
    struct Case
    {
        bool autoEdit;
        Dataset::State stateAfter;
        QString nomeAfter;
    };
    const Case cases[] = {
        {true, Dataset::State::Edit, "Mariana"},
        {false, Dataset::State::Browse, "Maria"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.autoEdit ? "autoEdit" : "no autoEdit");
        // Drops the edit the previous case started, so the name is Maria again and the dataset is
        // browsing before the setting changes.
        ficha->cancel();
        form->link->setAutoEdit(c.autoEdit);
        form->editNome->setFocus();
        // Position 5 is the end of Maria, so typing "na" gives Mariana when the edit is allowed.
        form->editNome->setCursorPosition(5);
        FormDriver::typeText(form->editNome, "na");
        EXPECT_EQ(ficha->state(), c.stateAfter);
        EXPECT_EQ(ficha->value("nome").toString(), c.nomeAfter);
        // A check box of a browsing row is refused the same way.
        FormDriver::click(form->ckbFlag);
        // The fixture row starts checked. With automatic editing the click clears the box; without
        // it the click is refused and the box stays checked, so the expected state is the opposite
        // of the setting.
        EXPECT_EQ(form->ckbFlag->isChecked(), !c.autoEdit);
    }
}

TEST_F(Bindings, IncompleteMaskedEntryRaisesInvalidInputAndStoresNothing)
{
    ScriptedDialogs dialogs;
    ficha->edit();
    form->editCEP->setFocus();
    form->editCEP->selectAll();
    QTest::keyClick(form->editCEP, Qt::Key_Delete);
    // Four digits of the eight leave the mask partly filled, which is neither complete nor empty.
    FormDriver::typeText(form->editCEP, "1301");
    EXPECT_TRUE(form->cep->isIncomplete());

    // Leaving the box reports the error through the handler the form installed.
    QStringList reported;
    // The handler is swapped only around the focus change and the previous one is put back at
    // once, so the post below meets the usual handling. The new one just collects messages, and
    // exactly one is expected.
    auto previous = BindingErrors::setHandler([&](const AppError &e) { reported << e.message(); });
    form->editNome->setFocus();
    BindingErrors::setHandler(previous);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.first().contains("Invalid input"));

    // Posting raises it and keeps the row being edited; nothing reaches the table.
    try {
        // Posting checks the box again even though leaving it already reported the error. This
        // time it throws, and the exception carries the widget so that a caller can tell which box
        // is at fault.
        ficha->post();
        FAIL() << "post accepted an incomplete postal code";
    } catch (const EMaskInputError &e) {
        EXPECT_TRUE(e.message().contains("Invalid input"));
        EXPECT_EQ(e.widget(), form->editCEP);
    }
    EXPECT_EQ(ficha->state(), Dataset::State::Edit);
    EXPECT_EQ(dbValue("SELECT cep FROM vestrel35_clientes.tst_ficha WHERE id=1").toString(), "01310100");

    // Emptied, the entry stores an empty value.
    form->editCEP->setFocus();
    // An entry with no digits counts as empty, not incomplete, so the same post that was refused
    // above now goes through.
    form->editCEP->selectAll();
    QTest::keyClick(form->editCEP, Qt::Key_Delete);
    ficha->post();
    EXPECT_EQ(dbValue("SELECT cep FROM vestrel35_clientes.tst_ficha WHERE id=1").toString(), "");
}

TEST_F(Bindings, FormsComeAndGoOverASharedDataset)
{
    // Forms opened and closed over the same dataset: only the living ones are asked to write
    // their controls before a post.
    ficha->edit();
    for (int i = 0; i < 3; ++i) {
        // The locals are destroyed in reverse order: first the link, then the box, then the
        // window. The box is thus gone before its parent, which would otherwise try to delete an
        // object on the stack.
        QWidget other;
        QLineEdit cep(&other);
        DataLink link(ficha.get());
        link.bindMasked(&cep, "cep", "99.999-999;0; ");
        other.show();
        cep.setFocus();
        cep.selectAll();
        FormDriver::typeText(&cep, "99"); // left incomplete, then the form closes
    }
    form->editNome->setFocus();
    form->editNome->selectAll();
    FormDriver::typeText(form->editNome, "Marta");
    // Each closed form left 99 in a postal code box. If one of their links were still consulted,
    // its incomplete entry would stop this post.
    ASSERT_NO_THROW(ficha->post());
    EXPECT_EQ(dbValue("SELECT nome FROM vestrel35_clientes.tst_ficha WHERE id=1").toString(), "Marta");
}

TEST_F(Bindings, ValuesTheFieldCannotHoldAreRefusedWithAMessage)
{
    struct Case
    {
        // A pointer to member lets the table name a box of the form; it is resolved against this
        // test's form inside the loop.
        QLineEdit *FichaForm::*edit;
        QString typed;
        QString message;
    };
    const Case cases[] = {
        {&FichaForm::editQtde, "12a", QStringLiteral("não é um número inteiro válido")},
        {&FichaForm::editQtde, "99999999999", QStringLiteral("não é um número inteiro válido")},
        {&FichaForm::editValor, "1.500", QStringLiteral("Use a vírgula")}, // never a silent thousand-fold value
        {&FichaForm::editValor, "abc", QStringLiteral("não é um valor válido")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ScriptedDialogs dialogs;
        // The expected message is registered before the focus moves, because the error box opens
        // during that move.
        dialogs.acceptError(c.message);
        ficha->cancel();
        QLineEdit *edit = (*form).*(c.edit);
        edit->setFocus();
        edit->selectAll();
        FormDriver::typeText(edit, c.typed);
        form->editNome->setFocus(); // leaving the box writes it
        // Both columns are checked in every case, so a refused entry must leave its own field at
        // the fixture value and not disturb the other.
        EXPECT_EQ(ficha->value("qtde").toInt(), 3);
        EXPECT_DOUBLE_EQ(ficha->value("valor").toDouble(), 10.5);
    }

    // A text longer than its column: the line edit stops at the width, a memo is refused.
    ficha->cancel();
    EXPECT_EQ(form->editNome->maxLength(), 20);
    ScriptedDialogs dialogs;
    dialogs.acceptError(QStringLiteral("mais de 20 caracteres"));
    // A plain text edit has no length limit of its own, so unlike the line edit it lets the excess
    // be typed and the binding has to deal with it.
    auto *memo = new QPlainTextEdit(form.get());
    form->link->bind(memo, "nome");
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    FormDriver::typeText(memo, QStringLiteral(" de Lourdes Aparecida Souza"));
    // Maria takes 5 of the 20 characters, which leaves room for the 15 of " de Lourdes Apa"; the
    // rest is cut.
    EXPECT_EQ(ficha->value("nome").toString(), QStringLiteral("Maria de Lourdes Apa")); // what fits, once told
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Maria de Lourdes Apa"));
}

// A box whose field shows money with thousands points ("R$ #,##0.00", as a list shows it) reads
// them back in groups of three, to the cent, whatever it holds now: R$ 10,50 shows no point, and
// "1.500" is still 1500 there; text that is not money is refused naming the field.
TEST_F(Bindings, AMoneyBoxShowingThousandsReadsThemWhateverItHolds)
{
    // The format changes how input is read, not just how it looks. Without it "1.500" is refused,
    // as the previous test shows; with it the point is a thousands separator and the value is
    // 1500.
    ficha->setDisplayFormat("valor", "R$ #,##0.00");
    const struct
    {
        QString typed;
        double stored; // 10.5, the value held, when refused
        // Empty means the text is accepted and no dialog is expected. "1.5" and "15.00,00" are
        // refused because the digits around their points do not form groups of three.
        QString refusal;
    } cases[] = {
        {"1.500", 1500, {}},
        {"R$ 1.500,00", 1500, {}},
        {"1.234,565", 1234.57, {}},
        {"12,34", 12.34, {}},
        {"-0,01", -0.01, {}},
        {"1.5", 10.5, "Valor: '1.5' não é um valor válido."},
        {"15.00,00", 10.5, "'15.00,00' não é um valor válido."},
        {"1e20", 10.5, "'1e20' não é um valor válido."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ScriptedDialogs dialogs;
        if (!c.refusal.isEmpty())
            dialogs.acceptError(c.refusal);
        ficha->cancel();
        form->editValor->setFocus();
        form->editValor->selectAll();
        FormDriver::typeText(form->editValor, c.typed);
        form->editNome->setFocus(); // leaving the box writes it
        // Nothing has been posted yet, so this is the binding's own result: "1.234,565" is already
        // rounded to 1234.57 before the server sees it.
        EXPECT_DOUBLE_EQ(ficha->value("valor").toDouble(), c.stored);
    }
}

// A value the server refuses (a form's code wrote it, no box checked it) names the field as the
// form shows it: the label whose buddy its box is, a radio group's title; a field no form labels
// by its column's readable name.
TEST_F(Bindings, TheServersRefusalsNameTheFieldAsTheFormLabelsIt)
{
    QWidget tela;
    auto *layout = new QVBoxLayout(&tela);
    auto *nome = new QLineEdit(&tela);
    // The message must show the label as the user reads it, so the shortcut mark and the final
    // colon are dropped: "Nome do paciente".
    auto *rotulo = new QLabel(QStringLiteral("Nome &do paciente:"), &tela);
    rotulo->setBuddy(nome);
    auto *grupo = new QGroupBox(QStringLiteral("Estado Civil"), &tela);
    auto *botoes = new QVBoxLayout(grupo);
    botoes->addWidget(new QRadioButton(QStringLiteral("Ativo"), grupo));
    botoes->addWidget(new QRadioButton(QStringLiteral("Inativo"), grupo));
    layout->addWidget(rotulo);
    layout->addWidget(nome);
    layout->addWidget(grupo);
    auto *link = new DataLink(ficha.get(), &tela);
    link->bind(nome, "nome");
    link->bindRadio(grupo, "status", {"A", "R"});
    tela.show();
    const struct
    {
        const char *campo;
        QString valor;
        QString mensagem;
    } casos[] = {
        {"nome", QString(21, u'x'),
         QStringLiteral("O campo \"Nome do paciente\" aceita no máximo 20 caracteres. Nada foi gravado.")},
        {"status", QStringLiteral("AB"),
         QStringLiteral("O campo \"Estado Civil\" aceita no máximo 1 caractere. Nada foi gravado.")},
        {"flag", QStringLiteral("XY"),
         QStringLiteral("O campo \"Flag\" aceita no máximo 1 caractere. Nada foi gravado.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        ficha->edit();
        // Setting the field from code bypasses the limits of the boxes, so the overlong value, 21
        // characters for a column of 20, gets as far as the server.
        ficha->setValue(QString::fromLatin1(c.campo), c.valor);
        try {
            ficha->post();
            ADD_FAILURE() << "the server took it";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.message(), c.mensagem);
            // The native error code shows that the refusal came from the server and was reworded,
            // instead of being caught by a box.
            EXPECT_EQ(e.nativeCode(), 1406);
        }
        // After a failed post the row still holds the refused value; cancelling restores it so
        // that the next case fails on its own column only.
        ficha->cancel();
    }
    // The three original values joined together, Maria, A and X, prove at once that none of the
    // refused posts changed the row.
    EXPECT_EQ(dbValue("SELECT CONCAT(nome, status, flag) FROM vestrel35_clientes.tst_ficha WHERE id = 1").toString(),
              QStringLiteral("MariaAX"));
}

// A whole number is written only when its column can hold it: a 16-bit or an unsigned 8-bit
// column refuses what a wider one would take, with the same message as a text that does not read.
TEST_F(Bindings, WholeNumbersMustFitTheirColumn)
{
    auto *porte = new QLineEdit(form.get());
    auto *nivel = new QLineEdit(form.get());
    form->link->bind(porte, "porte");
    form->link->bind(nivel, "nivel");
    porte->show();
    nivel->show();
    const struct
    {
        QLineEdit *edit;
        const char *field;
        QString typed;
        // The cases sit on each limit and one past it: -32768 to 32767 for the 16-bit column, 0 to
        // 255 for the unsigned one.
        bool fits;
    } cases[] = {
        {porte, "porte", "32767", true},  {porte, "porte", "-32768", true}, {porte, "porte", "32768", false},
        {porte, "porte", "-32769", false}, {porte, "porte", "70000", false}, {nivel, "nivel", "255", true},
        {nivel, "nivel", "0", true},      {nivel, "nivel", "256", false},   {nivel, "nivel", "-1", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ScriptedDialogs dialogs;
        if (!c.fits)
            dialogs.acceptError(QStringLiteral("'%1' não é um número inteiro válido.").arg(c.typed));
        ficha->cancel();
        // Accepted cases are posted, so the value held moves along the table: once -32768 is
        // saved, the refused 32768 must leave -32768 in place.
        const QVariant antes = ficha->value(c.field);
        c.edit->setFocus();
        c.edit->selectAll();
        FormDriver::typeText(c.edit, c.typed);
        form->editNome->setFocus(); // leaving the box writes it
        EXPECT_EQ(ficha->value(c.field).toString(), c.fits ? c.typed : antes.toString()) << c.field;
        if (c.fits) {
            ficha->post();
            QSqlQuery q(TestDatabase::connection());
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM vestrel35_clientes.tst_ficha WHERE id = 1")
                                   .arg(QLatin1String(c.field))));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), c.typed.toInt());
        }
    }
}

// The save button posts while the cursor is still in a box: a value that does not read stops
// the post with its message, stays in the box, and nothing reaches the server until it is
// mended.
TEST_F(Bindings, PostStopsWhileABoxHoldsAValueThatDoesNotRead)
{
    auto *data = new QLineEdit(form.get());
    form->layout()->addWidget(data);
    data->show();
    form->link->bindMasked(data, "nascimento", "!99/99/0000;1;_");
    struct Case
    {
        QLineEdit *edit;
        // The mended text is as the user types it and the saved one as the database returns it:
        // 1500,5 comes back as 1500.5. 31022024 is no real day, while 29022024 is valid because
        // 2024 is a leap year.
        QString typed, message, mended, column, saved;
    };
    const Case cases[] = {
        {form->editQtde, "12a", "não é um número inteiro válido", "12", "qtde", "12"},
        {form->editValor, "1.500", "Use a vírgula", "1500,5", "valor", "1500.5"},
        {data, "31022024", "não é uma data válida", "29022024", "nascimento", "2024-02-29"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const QString check = "SELECT " + c.column + " FROM vestrel35_clientes.tst_ficha WHERE id=1";
        const QString before = dbValue(check).toString();
        c.edit->setFocus();
        c.edit->selectAll();
        QTest::keyClick(c.edit, Qt::Key_Delete);
        // A masked box takes typing from the cursor's position, so the cursor has to return to the
        // first slot after the box is cleared.
        c.edit->setCursorPosition(0);
        FormDriver::typeText(c.edit, c.typed);
        const QString shown = c.edit->displayText();
        try {
            // The focus has not left the box, so the post itself must make the box hand over its
            // text and must stop when that fails.
            ficha->post();
            ADD_FAILURE() << "posted";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        }
        EXPECT_EQ(ficha->state(), Dataset::State::Edit);
        EXPECT_EQ(c.edit->displayText(), shown) << "the typed text stays to be mended";
        EXPECT_EQ(dbValue(check).toString(), before);
        // The first refusal must not mark the input as dealt with, or a second press of the save
        // button would post the old value.
        EXPECT_THROW(ficha->post(), AppError) << "every later post stops too";

        c.edit->selectAll();
        QTest::keyClick(c.edit, Qt::Key_Delete);
        c.edit->setCursorPosition(0);
        FormDriver::typeText(c.edit, c.mended);
        ASSERT_NO_THROW(ficha->post());
        EXPECT_EQ(dbValue(check).toString(), c.saved);
    }
}

// What a box still holds belongs to the row: a move or a refresh that leaves the row keeps
// it (a timer's refresh, a toolbar button that takes no focus), and the form's own checks
// before a post see it whatever the order in which the form set them up.
TEST_F(Bindings, InputStillInABoxIsPartOfTheRow)
{
    const struct {
        const char *name;
        std::function<void(Dataset &)> leave;
    } cases[] = {
        {"next", [](Dataset &d) { d.next(); }},
        {"first", [](Dataset &d) { d.first(); }},
        {"refresh", [](Dataset &d) { d.refresh(); }},
        {"post", [](Dataset &d) { d.post(); }},
    };
    int seen = 0;
    // Registered before the box below is bound, so the check would see the old quantity if boxes
    // wrote their values merely in the order of registration.
    ficha->on(Dataset::Event::BeforePost, [&](Dataset &d) { seen = d.value("qtde").toInt(); });
    auto *qtde = new QLineEdit(form.get()); // bound after the check was set up
    form->layout()->addWidget(qtde);
    qtde->show();
    // This link has no parent and lives on the stack, so it is gone before the fixture destroys
    // the form and the dataset.
    DataLink late(ficha.get());
    late.bind(qtde, "qtde");
    int typed = 40;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case types a new number, 41 to 44, so a value left by the previous case cannot
        // satisfy the checks.
        ++typed;
        qtde->setFocus();
        qtde->selectAll();
        FormDriver::typeText(qtde, QString::number(typed)); // still in the box: nothing written yet
        ASSERT_EQ(ficha->state(), Dataset::State::Edit);
        // The table has a single row, so next and first have nowhere else to go, yet they must
        // still post the pending edit and return to browsing.
        c.leave(*ficha);
        EXPECT_EQ(ficha->state(), Dataset::State::Browse);
        EXPECT_EQ(seen, typed) << "the check saw the typed value";
        EXPECT_EQ(dbValue("SELECT qtde FROM vestrel35_clientes.tst_ficha WHERE id=1").toInt(), typed);
    }
}

TEST_F(Bindings, LookupOverAnEmptyListStaysUsable)
{
    // The query is replaced while the list is closed and then reopened. No key is below 0, so the
    // list comes back empty while the record still holds operator 20.
    operadoras->close();
    DatasetSql::setSql(*operadoras, "SELECT Op_ID, Op_Fantasia FROM vestrel35_clientes.tst_operadora WHERE Op_ID < 0");
    operadoras->open();
    EXPECT_EQ(form->cbOperadora->count(), 0);
    EXPECT_TRUE(form->cbOperadora->isEnabled());
    EXPECT_EQ(form->cbOperadora->currentText(), "");

    ficha->edit();
    form->cbOperadora->setFocus();
    QTest::keyClick(form->cbOperadora, Qt::Key_Down);
    EXPECT_EQ(ficha->value("op_id").toLongLong(), 20); // nothing chosen, nothing written

    // The list filled again shows the row's operator.
    operadoras->close();
    DatasetSql::setSql(*operadoras,
                       "SELECT Op_ID, Op_Fantasia FROM vestrel35_clientes.tst_operadora ORDER BY Op_Fantasia");
    operadoras->open();
    EXPECT_EQ(form->cbOperadora->count(), 2);
    // The record kept key 20 while the list was empty, so the refilled combo finds the name again
    // without anyone choosing it.
    EXPECT_EQ(form->cbOperadora->currentText(), QStringLiteral("Bradesco Saúde"));

    // An unbound chooser keeps its own key.
    QComboBox chooser;
    auto *plain = new LookupComboBinding(&chooser, QString(), operadoras.get(), "Op_ID", "Op_Fantasia");
    // With no dataset behind the link, the chosen key lives in the binding itself and is announced
    // by its signal; both are checked.
    DataLink none(nullptr);
    none.add(plain);
    QVariant chosen;
    QObject::connect(plain, &LookupComboBinding::keyChosen, [&](const QVariant &k) { chosen = k; });
    chooser.setFocus();
    QTest::keyClick(&chooser, Qt::Key_Down);
    EXPECT_EQ(chosen.toLongLong(), 20);
    EXPECT_EQ(plain->keyValue().toLongLong(), 20);
}

TEST_F(Bindings, MaskedDatesAndTimesReadWhatTheyShow)
{
    ScriptedDialogs dialogs;
    QLineEdit &data = *new QLineEdit(form.get());
    QLineEdit &hora = *new QLineEdit(form.get());
    form->layout()->addWidget(&data);
    form->layout()->addWidget(&hora);
    data.show();
    hora.show();
    form->link->bindMasked(&data, "nascimento", "!99/99/0000;1;_");
    form->link->bindMasked(&hora, "inicio", "!90:00;1;_");
    ficha->edit();
    // Values set from code must appear in the masked boxes day first, so 3 July 1985 shows as
    // 03/07/1985.
    ficha->setValue("nascimento", QDate(1985, 7, 3));
    ficha->setValue("inicio", QTime(14, 5));
    EXPECT_EQ(data.displayText(), "03/07/1985");
    EXPECT_EQ(hora.displayText(), "14:05");

    struct Case
    {
        QLineEdit *edit;
        QString typed;
        const char *field;
        QString expected; // the value as ISO text; empty: refused with a message
    };
    const Case cases[] = {
        {&data, "29021988", "nascimento", "1988-02-29"},
        {&data, "31022024", "nascimento", ""}, // no 31 February
        {&hora, "0930", "inicio", "09:30"},
        {&hora, "2575", "inicio", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Accepted cases change the field, so a refusal is compared with the value just before it:
        // after 29021988 is taken, 31022024 must leave 29 February 1988.
        const QString before = ficha->value(c.field).toString();
        if (c.expected.isEmpty())
            dialogs.acceptError("não é uma");
        c.edit->setFocus();
        c.edit->selectAll();
        QTest::keyClick(c.edit, Qt::Key_Delete);
        c.edit->setCursorPosition(0);
        FormDriver::typeText(c.edit, c.typed);
        form->editNome->setFocus(); // leaving the box writes it
        // A time turned into text also carries seconds, so an accepted value is compared only over
        // the length of the expected text, such as 09:30.
        const QString now = ficha->value(c.field).toString();
        if (c.expected.isEmpty())
            EXPECT_EQ(now, before);
        else
            EXPECT_EQ(now.left(c.expected.size()), c.expected);
    }
}

TEST_F(Bindings, RadioGroupShowsNoChoiceForAnUnknownLetter)
{
    ficha->edit();
    // The letter E belongs to neither button. Both must be off, so that the form does not show a
    // choice the row does not hold.
    ficha->setValue("status", "E");
    EXPECT_FALSE(form->rbAtivo->isChecked());
    EXPECT_FALSE(form->rbInativo->isChecked());
    FormDriver::click(form->rbAtivo);
    EXPECT_EQ(ficha->value("status").toString(), "A");
    EXPECT_TRUE(form->rbAtivo->isChecked());
    EXPECT_FALSE(form->rbInativo->isChecked());

    // A group box of radio buttons, bound as one.
    auto *group = new QGroupBox(QStringLiteral("Status"), form.get());
    // The buttons are created without a parent; adding them to this layout makes them children of
    // the group, which has to happen before the group is bound.
    auto *layout = new QVBoxLayout(group);
    auto *a = new QRadioButton(QStringLiteral("Ativo"));
    auto *r = new QRadioButton(QStringLiteral("Inativo"));
    layout->addWidget(a);
    layout->addWidget(r);
    form->link->bindRadio(group, "status", {"A", "R"});
    group->show();
    // Binding shows the current value at once: status is A from the click above, so the first
    // button is on without any further change.
    EXPECT_TRUE(a->isChecked());
    FormDriver::click(r);
    EXPECT_EQ(ficha->value("status").toString(), "R");
    EXPECT_FALSE(form->rbAtivo->isChecked()); // the other controls of the field follow
}

TEST_F(Bindings, ButtonStateTableFollowsTheDataset)
{
    QPushButton incluir, alterar, salvar, cancelar;
    QLabel confirmacao;
    QWidget painel;
    // Declared after the buttons, label and panel, so it is destroyed before the widgets it
    // controls.
    ButtonStates buttons(form->link);
    buttons.enableIn({&incluir}, RowState::NoRow | RowState::Browsing);
    buttons.enableIn({&alterar}, RowState::Browsing);
    buttons.enableIn({&salvar, &cancelar, &painel}, RowState::Inserting | RowState::Editing);
    buttons.showIn(&confirmacao, RowState::Browsing);
    QList<RowState> seen;
    // Records each state as it is applied. The first step does nothing, yet a recorded state is
    // required after it, so registering must report the current state straight away.
    buttons.onApply([&](RowState s) { seen << s; });

    struct Step
    {
        const char *action;
        std::function<void()> run;
        RowState state;
        // The cancel button and the panel are enabled in the same states as the save button, so
        // one flag covers all three.
        bool incluir, alterar, salvar;
    };
    const Step steps[] = {
        {"browsing", [] {}, RowState::Browsing, true, true, false},
        {"insert", [&] { ficha->append(); }, RowState::Inserting, false, false, true},
        {"cancel asked, answered No", [&] {
             ScriptedDialogs dialogs;
             dialogs.answerMessageBox(Dialogs::No, "Deseja cancelar as alterações/inclusões?");
             // Answering No returns false and must leave the new row being inserted; answering Yes
             // in the next step returns true and drops it.
             EXPECT_FALSE(RegistryKit::askCancel(ficha.get()));
         }, RowState::Inserting, false, false, true},
        {"cancel asked, answered Yes", [&] {
             ScriptedDialogs dialogs;
             dialogs.answerMessageBox(Dialogs::Yes, "Deseja cancelar as alterações/inclusões?");
             EXPECT_TRUE(RegistryKit::askCancel(ficha.get()));
         }, RowState::Browsing, true, true, false},
        {"edit", [&] { ficha->edit(); }, RowState::Editing, false, false, true},
        {"post", [&] { ficha->post(); }, RowState::Browsing, true, true, false},
        {"no row", [&] {
             ficha->close();
             // An open dataset with no rows and a closed one give the same state: only the insert
             // button stays enabled.
             DatasetSql::setSql(*ficha, "SELECT * FROM vestrel35_clientes.tst_ficha WHERE id < 0");
             ficha->open();
         }, RowState::NoRow, true, false, false},
        {"closed", [&] { ficha->close(); }, RowState::NoRow, true, false, false},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.action);
        st.run();
        EXPECT_EQ(buttons.state(), st.state);
        EXPECT_EQ(incluir.isEnabled(), st.incluir);
        EXPECT_EQ(alterar.isEnabled(), st.alterar);
        EXPECT_EQ(salvar.isEnabled(), st.salvar);
        EXPECT_EQ(cancelar.isEnabled(), st.salvar);
        EXPECT_EQ(painel.isEnabled(), st.salvar);
        // Asks whether the label itself is hidden, which is what the table of states controls.
        EXPECT_EQ(!confirmacao.isHidden(), st.state == RowState::Browsing);
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.last(), st.state);
    }
}

// --- the edit masks themselves ---

TEST(EditMaskRules, CompletenessAndStoredValue)
{
    struct Case
    {
        const char *mask;
        QString stored;      // value put into the box
        QString display;     // what the box shows
        EditMask::Entry entry;
        // Compared only for complete and empty entries; an incomplete one has no value to store.
        QString storedBack;  // what the box stores
    };
    // With the mask for hours, the first digit may be missing: "8:30" shows as "_8:30" and is
    // complete. "83" fills the minutes from the right and leaves the hour blank, so it is
    // incomplete.
    const Case cases[] = {
        {"99.999-999;0; ", "01310100", "01.310-100", EditMask::Entry::Complete, "01310100"},
        {"99.999-999;0; ", "", "  .   -   ", EditMask::Entry::Empty, ""},
        {"99.999-999;0; ", "0131", "01.31 -   ", EditMask::Entry::Incomplete, ""},
        {"!90:00;1;_", "08:30", "08:30", EditMask::Entry::Complete, "08:30"},
        {"!90:00;1;_", "8:30", "_8:30", EditMask::Entry::Complete, "8:30"},
        {"!90:00;1;_", "83", "__:83", EditMask::Entry::Incomplete, ""},
        {"000.000.000-00;0;_", "52998224725", "529.982.247-25", EditMask::Entry::Complete, "52998224725"},
        {"000.000.000-00;0;_", "529982", "529.982.___-__", EditMask::Entry::Incomplete, ""},
        {">LL;0;_", "sp", "SP", EditMask::Entry::Complete, "SP"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " / " + c.stored.toStdString());
        const EditMask m(QString::fromLatin1(c.mask));
        const QString shown = m.display(c.stored);
        // Comparing with a std::string compares the characters; two plain C strings would be
        // compared by address.
        if (c.mask != std::string(">LL;0;_")) { // case conversion happens in the box, not in display()
            EXPECT_EQ(shown, c.display);
        }
        EXPECT_EQ(m.check(shown), c.entry);
        if (c.entry != EditMask::Entry::Incomplete) {
            EXPECT_EQ(m.stored(shown), c.storedBack);
        }
    }
}

// In these masks 0 is a required digit and 9 an optional one, while Qt reads them the other way
// round. Passing a mask to Qt unchanged would therefore make optional digits required and required
// ones optional.
TEST(EditMaskRules, QtMaskSwapsRequiredAndOptionalDigits)
{
    EXPECT_EQ(EditMask("99.999-999;0; ").qtInputMask(), "00.000-000; ");
    // The leading exclamation mark does not appear in Qt's mask, and 90:00 turns into 09:99, where
    // only the first digit may be left out.
    EXPECT_EQ(EditMask("!90:00;1;_").qtInputMask(), "09:99;_");
    EXPECT_EQ(EditMask("000.000.000-00;0;_").qtInputMask(), "999.999.999-99;_");
    EXPECT_FALSE(EditMask("99.999-999;0; ").savesLiterals());
    EXPECT_TRUE(EditMask("!90:00;1;_").savesLiterals());
}

} // namespace
