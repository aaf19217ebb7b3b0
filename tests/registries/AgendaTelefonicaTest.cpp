// The contacts book driven offscreen: dialogs answered by script, what it writes checked in
// agenda_telefonica.
#include "DatasetTableModel.h"
#include "DeferredTimer.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "HttpDouble.h"
#include "ScriptedDialogs.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmAgendaTelefonica.h"
#include "platform/LocalSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A connection of its own, so the checks read what was written to the database and not what the
// form's dataset holds.
QSqlDatabase db()
{
    return TestDatabase::connection(QStringLiteral("agenda-check"));
}

// Gives the first column of the first row. A query that fails is reported as a test failure and
// gives an invalid value; a query that finds nothing gives the text "<no row>", which a test can
// tell from a column that is NULL.
QVariant dbValue(const QString &sql)
{
    QSqlQuery q(db());
    if (!q.exec(sql)) {
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
        return {};
    }
    if (!q.next())
        return QVariant(QStringLiteral("<no row>"));
    return q.value(0);
}

// Drives the real form over the dataset that DmClinica owns. The dataset outlives the form, so it
// is closed before and after each test, and each test opens the form itself, once the session and
// settings it needs are in place.
class AgendaTelefonica : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"agenda_telefonica"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        DmClinica->dsAgendaTelefonica->close();
    }
    void TearDown() override
    {
        // The form goes before its dataset is closed and the session ended, so it does not react
        // to either. The pointer is null when a test opened no form, and deleting null does
        // nothing.
        delete form.data();
        DmClinica->dsAgendaTelefonica->close();
        TestSession::logout();
        // The postal code test points this setting at its own server; left behind, it would send
        // later lookups to an address where nobody answers.
        LocalSettings::remove(LocalSettings::Keys::Web, LocalSettings::Keys::Cep);
    }

    // A second call replaces the form, and the driver with it, since the driver is tied to one
    // form. The window is made active because the tests check which field has the focus, and only
    // an active window gives it.
    void openForm()
    {
        delete form.data();
        form = new TAgendaTelefonica;
        form->show();
        QApplication::setActiveWindow(form.data());
        drive = std::make_unique<FormDriver>(form.data());
    }

    Dataset *ds() const { return DmClinica->dsAgendaTelefonica; }

    // The column is looked up by its title, so the names are found wherever the column stands.
    // When no column has that title the result is an empty list.
    QStringList listed() const
    {
        QAbstractItemModel *m = form->GrListaAgenda->model();
        int coluna = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Nome / Razão Social"))
                coluna = c;
        QStringList names;
        for (int i = 0; coluna >= 0 && i < m->rowCount(); ++i)
            names << m->index(i, coluna).data().toString();
        return names;
    }

    // Types the search text and lets the delay run out.
    void searchFor(const QString &text)
    {
        drive->replace("edtLocalizar", text);
        // An empty text has no character to type, so Delete serves as the keystroke.
        if (text.isEmpty())
            drive->key("edtLocalizar", Qt::Key_Delete);
        // Moves the test's clock by the timer's own interval, so this helper still works if the
        // delay changes; the check after it shows that the wait is over and no search is pending.
        clock.advance(form->tmrBusca->interval());
        EXPECT_FALSE(form->tmrBusca->isActive());
    }

    // The clock and the dialogs are declared first and so are destroyed last, after everything
    // that may still use them.
    TestClock clock;
    ScriptedDialogs dialogs;
    QPointer<TAgendaTelefonica> form;
    std::unique_ptr<FormDriver> drive;
};

} // namespace

// --- the list ---------------------------------------------------------------------------------

TEST_F(AgendaTelefonica, QuickKeysRunOneSearchAfterTheLast)
{
    openForm();
    EXPECT_EQ(listed(), QStringList({"Carla Mendes Ribeiro", "Laboratório Análise Certa Ltda"}));
    int buscas = 0;
    // Each search opens the dataset again, so counting the openings counts the searches. The
    // handler is added after the form is open, which leaves the first load out of the count.
    ds()->on(Dataset::Event::AfterOpen, form.data(), [&buscas](Dataset &) { ++buscas; });
    drive->type("edtLocalizar", "ca");
    clock.advance(499);
    drive->type("edtLocalizar", "r");
    // By now 998 ms have passed since the first keys but only 499 since the last one: each key
    // starts the wait again.
    clock.advance(499);
    EXPECT_EQ(buscas, 0) << "still waiting for the last key";
    // The 500th millisecond after the last key runs the search.
    clock.advance(1);
    EXPECT_EQ(buscas, 1);
    // A long wait brings no second search: the timer fires once for each burst of typing.
    clock.advance(5000);
    EXPECT_EQ(buscas, 1);
    EXPECT_EQ(listed(), QStringList({"Carla Mendes Ribeiro"}));
}

TEST_F(AgendaTelefonica, ContainsSearchOverNameNicknameMailAndMobile)
{
    openForm();
    // Each text is searched in the same open form, so a case also shows that the one before leaves
    // nothing behind. "ribeiro" finds "Ribeiro", so case is ignored. "%" and "_" are wildcards in
    // an SQL LIKE and would list everybody if they were not escaped. The empty text at the end
    // brings the whole list back.
    const struct
    {
        const char *texto;
        QStringList nomes;
    } casos[] = {
        {"ribeiro", {"Carla Mendes Ribeiro"}},                   // inside the name
        {"Certa", {"Laboratório Análise Certa Ltda"}},           // nickname and name
        {"analisecerta.example", {"Laboratório Análise Certa Ltda"}}, // e-mail
        {"9876-54", {"Carla Mendes Ribeiro"}},                   // mobile
        {"exemplo", {"Carla Mendes Ribeiro"}},                   // e-mail, not the branch's
        {"Beto", {}},                                            // removed
        {"%", {}},                                               // matched literally
        {"_", {}},
        {"", {"Carla Mendes Ribeiro", "Laboratório Análise Certa Ltda"}},
    };
    for (const auto &c : casos) {
        searchFor(QString::fromUtf8(c.texto));
        EXPECT_EQ(listed(), c.nomes) << c.texto;
    }
    // Removed contacts only under "Removidos", drawn grey.
    searchFor("");
    // The second option of the status group swaps the list instead of adding to it: only the
    // removed contact appears.
    drive->click("rgStatusPesquisa_1");
    EXPECT_EQ(listed(), QStringList({"Roberto Antigo Fornecedor"}));
    const QModelIndex index = form->GrListaAgenda->model()->index(0, 1);
    EXPECT_EQ(index.data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
    EXPECT_FALSE(form->btnSalvar->isEnabled());
}

// The list shows every column of the contacts table but the photo, each under a title a user
// reads (never the column's name), in the table's order.
TEST_F(AgendaTelefonica, TheListShowsEveryColumnUnderItsTitle)
{
    openForm();
    QAbstractItemModel *m = form->GrListaAgenda->model();
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    // The comparison covers titles, number of columns and order at once, so a column left with its
    // database name fails here.
    EXPECT_EQ(titulos, QStringList({"Código",
                                    "Clínica",
                                    "Nome / Razão Social",
                                    "Apelido / Nome Fantasia",
                                    "Pessoa (F/J)",
                                    "CPF / CNPJ",
                                    "Data de Nascimento",
                                    "Celular",
                                    "Telefone 1",
                                    "Telefone 2",
                                    "E-mail",
                                    "Site",
                                    "LinkedIn",
                                    "Endereço",
                                    "Número",
                                    "Complemento",
                                    "Bairro",
                                    "Cidade",
                                    "Estado",
                                    "CEP",
                                    "Situação (A/R)",
                                    "Data de Cadastro",
                                    "Data de Alteração",
                                    "Observações",
                                    "Tags"}));
    // every column of the table is there, the photo's bytes aside
    QSqlQuery q(db());
    // The count comes from the database itself, so a column added to the table later fails the
    // test until the list shows it too.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                      "'vestrel35_clientes' AND TABLE_NAME = 'agenda_telefonica' AND COLUMN_NAME <> "
                                      "'Ag_Foto'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(m->columnCount(), q.value(0).toInt());
}

TEST_F(AgendaTelefonica, BranchSeesOnlyItsOwn)
{
    // This login takes the place of the one made in SetUp and must come before the form opens,
    // because the list is loaded for the branch of the session.
    TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    openForm();
    EXPECT_EQ(listed(), QStringList({"Clínica Parceira Rio Ltda", "Fernanda Lopes"}));
    // Carla belongs to the other branch, so typing her name must not reach across.
    searchFor("Carla");
    EXPECT_TRUE(listed().isEmpty());
}

// --- new, save, edit, remove ------------------------------------------------------------------

TEST_F(AgendaTelefonica, SaveChecksMarksAndWrites)
{
    openForm();
    drive->click("btnNovo");
    // While a contact is being entered the list and the search are locked, so the current row
    // cannot change under the card.
    EXPECT_FALSE(form->GrListaAgenda->isEnabled());
    EXPECT_FALSE(form->edtLocalizar->isEnabled());
    EXPECT_FALSE(form->btnNovo->isEnabled());
    EXPECT_TRUE(form->btnSalvar->isEnabled());

    // No name, no mobile: both marks and the general warning.
    dialogs.answerMessageBox(Dialogs::Ok, "Os campos obrigatórios destacados devem ser preenchidos corretamente.");
    drive->click("btnSalvar");
    // isVisibleTo asks whether the mark would be seen with the form shown, so the answer does not
    // depend on the state of the window itself.
    EXPECT_TRUE(form->lblObrigNome->isVisibleTo(form));
    EXPECT_TRUE(form->lblObrigCelular->isVisibleTo(form));
    EXPECT_FALSE(form->lblObrigEmail->isVisibleTo(form));
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Warning);

    // An invalid e-mail: its own warning, then the general one.
    drive->type("edtNome", "Paulo Novo Contato");
    // The letter is dropped as it is typed and the ten digits left are laid out as area code, four
    // and four.
    drive->type("edtCelular", "11a32345678");
    EXPECT_EQ(form->edtCelular->text(), "(11) 3234-5678");
    drive->type("edtEmail", "paulo@");
    // Answers are used in the order they are queued, so this also fixes the order of the warnings:
    // first the one about the e-mail, then the general one.
    dialogs.answerMessageBox(Dialogs::Ok, "O formato do e-mail informado não é válido.");
    dialogs.answerMessageBox(Dialogs::Ok, "Os campos obrigatórios destacados devem ser preenchidos corretamente.");
    drive->click("btnSalvar");
    EXPECT_FALSE(form->lblObrigNome->isVisibleTo(form));
    EXPECT_TRUE(form->lblObrigEmail->isVisibleTo(form));
    // The user is taken to the field that has to be corrected.
    EXPECT_TRUE(form->edtEmail->hasFocus());
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM agenda_telefonica WHERE Ag_Nome='Paulo Novo Contato'").toInt(), 0);

    drive->replace("edtEmail", "paulo@exemplo.example");
    // Two seconds of slack, so a stored time that lost its fraction of a second does not count as
    // earlier than the click.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    drive->click("btnSalvar");
    EXPECT_EQ(ds()->state(), Dataset::State::Browse);
    QSqlQuery q(db());
    // The user typed only name, mobile and e-mail. The clinic, the active status, the person type
    // and the registration date are filled in on the way, and the alteration date stays NULL until
    // a contact is changed.
    ASSERT_TRUE(q.exec("SELECT Cli_ID, Ag_Status, Ag_TipoPessoa, Ag_DataCadastro, Ag_Fone_Celular, Ag_DataAlteracao "
                       "FROM agenda_telefonica WHERE Ag_Nome='Paulo Novo Contato'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 1);
    EXPECT_EQ(q.value(1).toString(), "A");
    EXPECT_EQ(q.value(2).toString(), "F");
    EXPECT_GE(q.value(3).toDateTime(), antes);
    EXPECT_EQ(q.value(4).toString(), "(11) 3234-5678");
    EXPECT_TRUE(q.value(5).isNull());
    EXPECT_TRUE(listed().contains("Paulo Novo Contato"));
    EXPECT_TRUE(form->GrListaAgenda->isEnabled());
}

TEST_F(AgendaTelefonica, AlterationKeepsTheRowNumber)
{
    openForm();
    drive->pickRow("GrListaAgenda", 1);
    // Record numbers count from 0, so the second row is 1. It is an assertion because all the rest
    // would otherwise change another contact.
    ASSERT_EQ(ds()->recNo(), 1);
    // Typing into the card starts the alteration.
    drive->replace("edtApelido", "Laboratório");
    EXPECT_EQ(ds()->state(), Dataset::State::Edit);
    EXPECT_TRUE(form->btnSalvar->isEnabled());
    EXPECT_FALSE(form->btnEditar->isEnabled());
    drive->click("btnSalvar");
    // Saving must leave the user on the same contact and not send the list back to its top.
    EXPECT_EQ(ds()->recNo(), 1);
    EXPECT_EQ(ds()->value("Ag_Nome").toString(), "Laboratório Análise Certa Ltda");
    EXPECT_EQ(dbValue("SELECT Ag_Apelido FROM agenda_telefonica WHERE Ag_ID=37002").toString(), "Laboratório");
    // The alteration date, NULL in a new contact, is filled when an existing one is saved.
    EXPECT_FALSE(dbValue("SELECT Ag_DataAlteracao FROM agenda_telefonica WHERE Ag_ID=37002").isNull());

    // "Cancelar" drops an alteration without a question.
    drive->click("btnEditar");
    drive->replace("edtNome", "Outro");
    // No answer is scripted here, since cancelling is expected to ask nothing.
    drive->click("btnCancelar");
    EXPECT_EQ(ds()->state(), Dataset::State::Browse);
    EXPECT_EQ(dbValue("SELECT Ag_Nome FROM agenda_telefonica WHERE Ag_ID=37002").toString(),
              "Laboratório Análise Certa Ltda");
}

TEST_F(AgendaTelefonica, RemoveMarksTheContact)
{
    openForm();
    drive->pickRow("GrListaAgenda", 0);
    // Answering No must leave the status as it was. The question names the contact, so it also
    // shows that the picked row is the one affected.
    dialogs.answerMessageBox(Dialogs::No, "Deseja realmente marcar o contato \"Carla Mendes Ribeiro\" como removido?");
    drive->click("btnRemover");
    EXPECT_EQ(dbValue("SELECT Ag_Status FROM agenda_telefonica WHERE Ag_ID=37001").toString(), "A");
    dialogs.answerMessageBox(Dialogs::Yes, "Deseja realmente marcar o contato \"Carla Mendes Ribeiro\" como removido?");
    drive->click("btnRemover");
    // Removing deletes nothing: the row stays in the table with status R, leaves the active list
    // and turns up among the removed ones, in name order.
    EXPECT_EQ(dbValue("SELECT Ag_Status FROM agenda_telefonica WHERE Ag_ID=37001").toString(), "R");
    EXPECT_EQ(listed(), QStringList({"Laboratório Análise Certa Ltda"}));
    drive->click("rgStatusPesquisa_1");
    EXPECT_EQ(listed(), QStringList({"Carla Mendes Ribeiro", "Roberto Antigo Fornecedor"}));
}

TEST_F(AgendaTelefonica, Photo)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("foto.png");
    {
        // The inner block closes the file, so all its bytes are on disk before the form reads it.
        QFile f(png);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg=="));
    }
    openForm();
    drive->pickRow("GrListaAgenda", 0);
    // Outside an edit the button only explains what to do. No file is scripted, because the file
    // dialog should not open.
    dialogs.answerMessageBox(Dialogs::Ok, "Clique em \"Alterar\" antes de adicionar uma foto.");
    drive->click("btnFoto");

    drive->click("btnEditar");
    // A file that cannot be read: the reason, and the row unchanged.
    dialogs.answerOpenFile(dir.filePath("nao-existe.png"));
    // The expected text ends at the colon, since the reason after it comes from the attempt to
    // read the file.
    dialogs.answerMessageBox(Dialogs::Ok, "Erro ao carregar a imagem: ");
    drive->click("btnFoto");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Error);
    // The failed attempt leaves the field NULL and the edit open, so the next file can be chosen
    // without pressing "Alterar" again.
    EXPECT_TRUE(ds()->value("Ag_Foto").isNull());

    dialogs.answerOpenFile(png);
    drive->click("btnFoto");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::OpenFile)->filter,
              "Imagens (*.jpg, *.jpeg, *.png, *.bmp)|*.jpg;*.jpeg;*.png;*.bmp|Todos os arquivos (*.*)|*.*");
    drive->click("btnSalvar");
    // The stored length equals the file's size, so the image is kept as it was read and not
    // encoded again.
    EXPECT_EQ(dbValue("SELECT LENGTH(Ag_Foto) FROM agenda_telefonica WHERE Ag_ID=37001").toLongLong(),
              QFileInfo(png).size());
}

TEST_F(AgendaTelefonica, PostalCodeMessages)
{
    HttpDouble servico;
    servico.route("/ws/05435000/json", {200, R"({"logradouro":"Rua Harmonia","bairro":"Vila Madalena",)"
                                             R"("localidade":"São Paulo","uf":"SP"})"});
    // A code that does not exist still gets a 200 with valid JSON; only the "erro" key tells it
    // from an address.
    servico.route("/ws/99999999/json", {200, R"({"erro": true})"});
    // Valid JSON again, but a list where an object is expected, which has to be reported as an
    // invalid answer.
    servico.route("/ws/88888888/json", {200, R"(["não", "é", "objeto"])"});
    // Set before the form opens, so its lookups go to the test's server.
    LocalSettings::setValue(LocalSettings::Keys::Web, LocalSettings::Keys::Cep, servico.url(QString()).toString());
    openForm();
    drive->click("btnNovo");
    // The address page has to be in front for its fields to take keys and focus.
    form->pgcDados->setCurrentWidget(form->tsEndereco);
    const struct
    {
        const char *cep;
        const char *mensagem;
    } falhas[] = {{"02002000", "Não foi possível consultar o CEP.\nVerifique sua conexão. Erro: "},
                  {"88888888", "Resposta inválida do serviço de CEP."},
                  {"99999999", "CEP não encontrado."}};
    // 02002000 has no route on the server, so it stands for the lookup that fails; its message
    // ends at "Erro: " because the cause follows. After each failure the street must still be
    // empty.
    for (const auto &f : falhas) {
        drive->replace("edtCEP", f.cep);
        dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(f.mensagem));
        drive->key("edtCEP", Qt::Key_Return);
        EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Warning) << f.cep;
        EXPECT_TRUE(form->edtEndereco->text().isEmpty()) << f.cep;
    }
    // Found: whatever the street held, a missing key giving an empty text.
    drive->type("edtComplemento", "fundos");
    drive->replace("edtCEP", "05435000");
    drive->key("edtCEP", Qt::Key_Return);
    EXPECT_EQ(form->edtEndereco->text(), "Rua Harmonia");
    // The answer has no "complemento", so the "fundos" typed before is cleared and not left beside
    // a new street.
    EXPECT_EQ(form->edtComplemento->text(), "");
    EXPECT_EQ(form->edtEstado->text(), "SP");
    // The number is not part of the answer, so the focus goes there for the user to fill in.
    EXPECT_TRUE(form->edtNumero->hasFocus());
    // An empty CEP asks nothing.
    const auto pedidos = servico.requests().size();
    // Two spaces count as empty: the number of requests stays the same and no message is expected.
    drive->replace("edtCEP", "  ");
    drive->key("edtCEP", Qt::Key_Return);
    EXPECT_EQ(servico.requests().size(), pedidos);
}
