// The supplier registry driven offscreen: dialogs answered by script, what it writes checked
// in fornecedor_financeiro.
#include "Clock.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "HttpDouble.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmCadastroFornecedor.h"
#include "platform/LocalSettings.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Opens the supplier form under a logged-in session, works it through a FormDriver, and compares
// the outcome in three places: the form's widgets, the DmClinica dataset the form works on, and
// the table itself, read over a named connection. The fixture resets the tables and logs in first;
// openForm must then run before search or includeValid, which use the driver it creates. Dialog
// answers are queued before the click that raises them. The dataset outlives the form, so it is
// closed around each test.
QSqlDatabase dbFornecedor()
{
    return TestDatabase::connection(QStringLiteral("fornecedor-check"));
}

// Gives the first column of the first row. A failed query is recorded as a test failure and yields
// an invalid QVariant, while a query without rows yields the text "<no row>". Both become 0
// through toInt(), so where a count of 0 is expected only the recorded failure tells a broken
// query apart.
QVariant dbValueFornecedor(const QString &sql)
{
    QSqlQuery q(dbFornecedor());
    if (!q.exec(sql)) {
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
        return {};
    }
    if (!q.next())
        return QVariant(QStringLiteral("<no row>"));
    return q.value(0);
}

void dbExec(const QString &sql)
{
    QSqlQuery q(dbFornecedor());
    if (!q.exec(sql))
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
}

class CadastroFornecedor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"fornecedor_financeiro", "configuracoes_formularios"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        DmClinica->dsFornecedor->close();
    }
    void TearDown() override
    {
        // The form goes before the dataset it works on is closed. The pointer is null when no form
        // was opened, and deleting null does nothing.
        delete form.data();
        DmClinica->dsFornecedor->close();
        TestSession::logout();
        LocalSettings::remove(LocalSettings::Keys::Web, LocalSettings::Keys::Cep);
    }

    // May be called again within a test: the old form is destroyed first, and the driver is
    // rebuilt because the previous one was made for that old form.
    void openForm()
    {
        delete form.data();
        form = new TCadastroFornecedor;
        form->show();
        // hasFocus() is true only in the active window, so the focus checks depend on this.
        QApplication::setActiveWindow(form.data());
        drive = std::make_unique<FormDriver>(form.data());
    }

    Dataset *ds() const { return DmClinica->dsFornecedor; }

    // Takes the row count from the dataset and the names from column 1 of the grid's model, in
    // display order, so comparing the result with a list also checks the sorting.
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < ds()->recordCount(); ++i)
            names << form->GrListaFornecedor->model()->index(i, 1).data().toString();
        return names;
    }

    // Sets status, kind and text on each call, so nothing is left over from a previous search.
    // kind is the position in rgTipoFor: 0 does not narrow by kind, 2 finds For_Tipo 'M' and 4
    // finds 'F'.
    void search(const QString &text, int kind = 0, bool removidos = false)
    {
        drive->click(QStringLiteral("rgStatusPEsquisa_%1").arg(removidos ? 1 : 0));
        drive->click(QStringLiteral("rgTipoFor_%1").arg(kind));
        drive->replace("editLocalizar", text);
        drive->click("btnLocalizar");
    }

    // A new supplier with the fields the demo clinic's "F" row asks for (c1 and c2).
    void includeValid(const QString &name)
    {
        // The insert is left pending: the caller may fill in more fields, then queues the expected
        // dialog and clicks btnSalvar.
        drive->click("btnIncluir");
        drive->type("editForPagNome", name);
        drive->click("rgTipoFornecedor_3");
        // The check digits are right: the weighted sum of the first twelve digits is 102, which
        // leaves 3 modulo 11 and gives 11 - 3 = 8; with that 8 included the second sum is 120,
        // which leaves 10 and gives 1.
        drive->type("editFor_CNPJCPF", "11.222.333/0001-81");
        drive->type("editFor_Fone1", "1133331001");
    }

    ScriptedDialogs dialogs;
    QPointer<TCadastroFornecedor> form;
    std::unique_ptr<FormDriver> drive;
};

} // namespace

// --- list and search --------------------------------------------------------------------------

TEST_F(CadastroFornecedor, OpensOnTheFirstTwentyOfAnyStatusWithTheirColours)
{
    openForm();
    // The head office's five, removed one included, by name; none of the branch's.
    EXPECT_EQ(listed(), QStringList({"Antiga Copiadora Central", "Clean Serviços de Limpeza Ltda",
                                     "Distrimed Materiais Hospitalares", "Implantec Fabricante de Dispositivos",
                                     "Manutec Equipamentos Médicos"}));
    EXPECT_TRUE(form->lbInformacao->text().isEmpty());

    const struct
    {
        int row;
        QColor background;
    } colours[] = {{0, QColor(255, 0, 0)},   // removed
                   {1, QColor(128, 128, 0)}, // service
                   {2, QColor(0, 128, 0)},   // distributor
                   {3, QColor(128, 0, 128)}, // maker
                   {4, QColor(0, 0, 128)}};  // maintenance
    for (const auto &c : colours) {
        const QModelIndex index = form->GrListaFornecedor->model()->index(c.row, 1);
        EXPECT_EQ(index.data(Qt::BackgroundRole).value<QColor>(), c.background) << c.row;
        EXPECT_EQ(index.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white)) << c.row;
    }

    // Twenty or more: the first twenty and the note.
    for (int i = 0; i < 20; ++i)
        dbExec(QStringLiteral("INSERT INTO fornecedor_financeiro (ForPagNome, Cli_ID, For_Status, For_Tipo) "
                              "VALUES ('AAA Fornecedor %1', 1, 'A', 'S')")
                   .arg(i, 2, 10, QLatin1Char('0')));
    // The clinic now has 25 suppliers. "AAA" sorts before "Antiga", so the twenty inserted ones
    // push all five demo rows out, and the two-digit numbers keep 00 first.
    openForm();
    EXPECT_EQ(ds()->recordCount(), 20);
    EXPECT_EQ(listed().first(), "AAA Fornecedor 00");
    EXPECT_EQ(form->lbInformacao->text(),
              "Exibindo os 20 primeiros registros, utilize o campo localizar para buscar mais fornecedores.");
}

TEST_F(CadastroFornecedor, SearchByNameKindAndStatus)
{
    openForm();
    // "Fabricante" lists only makers of the chosen status.
    dbExec("INSERT INTO fornecedor_financeiro (ForPagNome, Cli_ID, For_Status, For_Tipo) VALUES "
           "('Implantes Serviço', 1, 'A', 'S'), ('Implantes Removido', 1, 'I', 'F'), ('Implantes Filial', 2, 'A', 'F')");
    // Each inserted row misses one condition: the first is of kind 'S', the second is removed, the
    // third belongs to clinic 2. Only the demo maker is left.
    search("Implant", 4);
    EXPECT_EQ(listed(), QStringList({"Implantec Fabricante de Dispositivos"}));
    search("Implant", 4, true);
    EXPECT_EQ(listed(), QStringList({"Implantes Removido"}));
    search("Implant", 0);
    EXPECT_EQ(listed(), QStringList({"Implantec Fabricante de Dispositivos", "Implantes Serviço"}));

    // "%" and "_" match themselves; an empty text searches nothing.
    dialogs.answerMessageBox(Dialogs::Ok, "Nenhum fornecedor encontrado com este nome, refine a busca para maiores "
                                          "detalhes.");
    search("%");
    EXPECT_TRUE(listed().isEmpty());
    // The list is already empty here, so it is the message count below that shows no second search
    // ran: a search without matches would have added a message.
    search("   ");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(dialogs.shown().size(), 1);

    // Enter does not search.
    drive->replace("editLocalizar", "Clean");
    drive->key("editLocalizar", Qt::Key_Return);
    EXPECT_TRUE(listed().isEmpty());

    // Twenty found: the limit message.
    for (int i = 0; i < 21; ++i)
        dbExec(QStringLiteral("INSERT INTO fornecedor_financeiro (ForPagNome, Cli_ID, For_Status, For_Tipo) "
                              "VALUES ('Lote %1', 1, 'A', 'M')")
                   .arg(i));
    dialogs.answerMessageBox(Dialogs::Ok, "Foram encontrados mais de 20 fornecedores com este nome, exibindo os 20 "
                                          "primeiros, refine a busca para maiores detalhes.");
    search("Lote", 2);
    EXPECT_EQ(ds()->recordCount(), 20);
}

// --- include, save, remove --------------------------------------------------------------------

TEST_F(CadastroFornecedor, IncludeChecksInOrderAndSaves)
{
    openForm();
    drive->click("btnIncluir");
    EXPECT_FALSE(form->rgStatus->isEnabled()) << "a new supplier is active";
    EXPECT_FALSE(form->btnIncluir->isEnabled());
    EXPECT_FALSE(form->GrListaFornecedor->isEnabled());

    // Each save below is refused by the first check that fails; the field is then put right so
    // that the next save gets one check further. The dialogs thus prove the order: name, e-mail,
    // kind, CNPJ, first phone.
    dialogs.answerMessageBox(Dialogs::Ok, "Informe o nome.");
    drive->click("btnSalvar");
    EXPECT_TRUE(form->editForPagNome->hasFocus());

    drive->type("editForPagNome", "Nova Distribuidora");
    drive->type("editFor_Mail", "errado@");
    dialogs.answerMessageBox(Dialogs::Ok, "O E-mail informado não é válido.");
    drive->click("btnSalvar");
    // An empty address passes: the next refusal is about the kind, not the e-mail.
    drive->replace("editFor_Mail", "");
    drive->key("editFor_Mail", Qt::Key_Delete);

    dialogs.answerMessageBox(Dialogs::Ok, "Informe o tipo de fornecedor.");
    drive->click("btnSalvar");
    drive->click("rgTipoFornecedor_2");

    // c1 of the demo row: letters in the CNPJ fail, punctuation passes.
    drive->type("editFor_CNPJCPF", "11.222.333/OOO1-81");
    dialogs.answerMessageBox(Dialogs::Ok, "O CNPJ ou CPF deve ser informado ou não é válido");
    drive->click("btnSalvar");
    EXPECT_TRUE(form->editFor_CNPJCPF->hasFocus());
    drive->replace("editFor_CNPJCPF", "11.222.333/0001-81");
    // c2: the first phone.
    dialogs.answerMessageBox(Dialogs::Ok, "O telefone 1 é obrigatório");
    drive->click("btnSalvar");
    EXPECT_TRUE(form->editFor_Fone1->hasFocus());
    // The letter is dropped and the eleven digits left are split 2, 5 and 4: 11, 98765, 4321.
    drive->type("editFor_Fone1", "11a987654321");
    EXPECT_EQ(form->editFor_Fone1->text(), "(11)98765-4321");

    EXPECT_EQ(
        dbValueFornecedor("SELECT COUNT(*) FROM fornecedor_financeiro WHERE ForPagNome='Nova Distribuidora'").toInt(),
        0)
        << "no check writes";
    dialogs.answerMessageBox(Dialogs::Ok, "Registro gravado.");
    drive->click("btnSalvar");
    EXPECT_EQ(ds()->state(), Dataset::State::Browse);
    QSqlQuery q(dbFornecedor());
    // Clinic, status and date were not entered on the form, so these three check the values filled
    // in for a new supplier. The CNPJ and the phone keep their punctuation.
    ASSERT_TRUE(q.exec("SELECT Cli_ID, For_Status, For_Data, For_Tipo, For_CNPJCPF, For_Fone1 FROM "
                       "fornecedor_financeiro WHERE ForPagNome='Nova Distribuidora'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 1);
    EXPECT_EQ(q.value(1).toString(), "A");
    EXPECT_EQ(q.value(2).toDate(), Clock::today());
    EXPECT_EQ(q.value(3).toString(), "D");
    EXPECT_EQ(q.value(4).toString(), "11.222.333/0001-81");
    EXPECT_EQ(q.value(5).toString(), "(11)98765-4321");
    for (const auto &m : dialogs.shown())
        EXPECT_EQ(m.caption, "VESTREL DIZEZURI") << qPrintable(m.text);
}

TEST_F(CadastroFornecedor, AddressRequiredStopsOnTheState)
{
    // With c4 = 'S' in the 'F' row of clinic 1 the address becomes mandatory; the reset in SetUp
    // puts the table back.
    dbExec("UPDATE configuracoes_formularios SET c4='S' WHERE Cli_id=1 AND confOrigem='F'");
    openForm();
    includeValid("Fornecedor Sem Estado");
    drive->type("editFor_CEP", "01310100");
    drive->type("editFor_Endereco", "Avenida Paulista");
    drive->type("editFor_Bairro", "Bela Vista");
    drive->type("editFor_Cidade", "São Paulo");
    dialogs.answerMessageBox(Dialogs::Ok, "Informe o estado, o preenchimento do endereço é obrigatório de acordo "
                                          "com as configurações aplicadas.");
    // The house number is blank as well, but the check does not ask for it: the later save passes
    // without one.
    drive->click("btnSalvar");
    EXPECT_TRUE(form->editFor_Estado->hasFocus());
    EXPECT_EQ(ds()->state(), Dataset::State::Insert);
    EXPECT_EQ(dbValueFornecedor("SELECT COUNT(*) FROM fornecedor_financeiro WHERE ForPagNome='Fornecedor Sem Estado'")
                  .toInt(),
              0);

    drive->type("editFor_Estado", "sp");
    dialogs.answerMessageBox(Dialogs::Ok, "Registro gravado.");
    drive->click("btnSalvar");
    EXPECT_EQ(dbValueFornecedor("SELECT CONCAT(For_CEP, '|', For_Estado) FROM fornecedor_financeiro "
                                "WHERE ForPagNome='Fornecedor Sem Estado'")
                  .toString(),
              "01310100|SP");
}

TEST_F(CadastroFornecedor, RefusedPostSaysSoAndStaysInEdit)
{
    // The trigger makes the server refuse an insert that has passed the form's own checks. OR
    // REPLACE copes with a trigger left by an interrupted run.
    TestDatabase::execAsRoot("CREATE OR REPLACE TRIGGER vestrel35_clientes.tr_teste_fornecedor BEFORE INSERT ON "
                             "vestrel35_clientes.fornecedor_financeiro FOR EACH ROW "
                             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado pelo teste'");
    openForm();
    includeValid("Fornecedor Recusado");
    dialogs.answerMessageBox(Dialogs::Ok, "Erro ao gravar registro.");
    drive->click("btnSalvar");
    // Dropped before the results are checked, since the retry below and the inserts of other tests
    // need the table to accept rows.
    TestDatabase::execAsRoot("DROP TRIGGER IF EXISTS vestrel35_clientes.tr_teste_fornecedor");
    EXPECT_EQ(ds()->state(), Dataset::State::Insert);
    EXPECT_EQ(form->editForPagNome->text(), "Fornecedor Recusado");
    EXPECT_TRUE(form->btnSalvar->isEnabled());
    // Saved once the server takes it.
    dialogs.answerMessageBox(Dialogs::Ok, "Registro gravado.");
    drive->click("btnSalvar");
    EXPECT_EQ(
        dbValueFornecedor("SELECT COUNT(*) FROM fornecedor_financeiro WHERE ForPagNome='Fornecedor Recusado'").toInt(),
        1);
}

TEST_F(CadastroFornecedor, RemoveAndReactivate)
{
    openForm();
    search("Clean");
    ASSERT_EQ(listed(), QStringList({"Clean Serviços de Limpeza Ltda"}));
    // Part of the text is enough for an answer: the same question is matched by its first sentence
    // here and at full length below.
    dialogs.answerMessageBox(Dialogs::No, "Deseja excluir este fornecedor?");
    drive->click("btnExcluir");
    EXPECT_EQ(dbValueFornecedor("SELECT For_Status FROM fornecedor_financeiro WHERE For_Codigo=37001").toString(), "A");
    dialogs.answerMessageBox(Dialogs::Yes, "Deseja excluir este fornecedor?, fornecedores excluídos podem ser "
                                           "recuperados novamente pesquisando pelo nome.");
    dialogs.answerMessageBox(Dialogs::Ok, "Status alterado para removido.");
    drive->click("btnExcluir");
    // Removing only changes the status to 'I'; the row stays, which is what makes the reactivation
    // below possible.
    EXPECT_EQ(dbValueFornecedor("SELECT For_Status FROM fornecedor_financeiro WHERE For_Codigo=37001").toString(), "I");

    dialogs.answerMessageBox(Dialogs::Ok, "Nenhum fornecedor encontrado");
    search("Clean");
    search("Clean", 0, true);
    ASSERT_EQ(listed(), QStringList({"Clean Serviços de Limpeza Ltda"}));
    drive->click("btnAlterar");
    EXPECT_TRUE(form->rgStatus->isEnabled());
    drive->click("rgStatus_0");
    dialogs.answerMessageBox(Dialogs::Ok, "Registro gravado.");
    drive->click("btnSalvar");
    EXPECT_EQ(dbValueFornecedor("SELECT For_Status FROM fornecedor_financeiro WHERE For_Codigo=37001").toString(), "A");

    // "Cancelar" asks; "Não" keeps the edit.
    drive->click("btnAlterar");
    drive->replace("editForPagNome", "Outro nome");
    dialogs.answerMessageBox(Dialogs::No, "Deseja cancelar as alterações/inclusões?");
    drive->click("btnCancelar");
    EXPECT_EQ(ds()->state(), Dataset::State::Edit);
    dialogs.answerMessageBox(Dialogs::Yes, "Deseja cancelar as alterações/inclusões?");
    drive->click("btnCancelar");
    EXPECT_EQ(dbValueFornecedor("SELECT ForPagNome FROM fornecedor_financeiro WHERE For_Codigo=37001").toString(),
              "Clean Serviços de Limpeza Ltda");
}

TEST_F(CadastroFornecedor, BranchSeesOnlyItsOwn)
{
    // Takes the place of the session from SetUp, and comes before openForm so that the form opens
    // for the branch.
    TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    openForm();
    EXPECT_EQ(listed(), QStringList({"Filial Distribuidora Médica", "Filial Limpeza e Conservação"}));
    dialogs.answerMessageBox(Dialogs::Ok, "Nenhum fornecedor encontrado");
    search("Clean");
}

TEST_F(CadastroFornecedor, PostalCodeLookup)
{
    HttpDouble servico;
    servico.route("/ws/01310100/json", {200, R"({"logradouro":"Avenida Paulista","complemento":"","bairro":"Bela Vista",)"
                                             R"("localidade":"São Paulo","uf":"SP"})"});
    // An unknown postal code is answered with status 200, so only the body tells it apart from a
    // hit.
    servico.route("/ws/99999999/json", {200, R"({"erro": "true"})"});
    LocalSettings::setValue(LocalSettings::Keys::Web, LocalSettings::Keys::Cep, servico.url(QString()).toString());
    openForm();
    drive->click("btnIncluir");
    drive->type("editFor_CEP", "99999999");
    dialogs.answerMessageBox(Dialogs::Ok, "CEP não encontrado");
    drive->key("editFor_CEP", Qt::Key_Return);
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Error);
    // No route is registered for this code, and here an "Erro: " message is expected besides the
    // not-found one.
    drive->replace("editFor_CEP", "02002000");
    dialogs.answerMessageBox(Dialogs::Ok, "CEP não encontrado");
    dialogs.acceptMessage("Erro: ");
    drive->key("editFor_CEP", Qt::Key_Return);
    EXPECT_TRUE(form->editFor_Endereco->text().isEmpty());
    drive->replace("editFor_CEP", "01310100");
    drive->key("editFor_CEP", Qt::Key_Return);
    EXPECT_EQ(form->editFor_Endereco->text(), "Avenida Paulista");
    EXPECT_EQ(form->editFor_Bairro->text(), "Bela Vista");
    EXPECT_EQ(form->editFor_Estado->text(), "SP");
    EXPECT_TRUE(form->editFor_Num->hasFocus());
    // A street already there: Enter asks nothing.
    const auto pedidos = servico.requests().size();
    // Counted at the server, because a repeated lookup would fill in the same street and look no
    // different in the form.
    drive->key("editFor_CEP", Qt::Key_Return);
    EXPECT_EQ(servico.requests().size(), pedidos);
}
