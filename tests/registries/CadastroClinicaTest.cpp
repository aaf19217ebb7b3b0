// The clinic's own record driven offscreen by the administrator: the checks of the save, the
// logo, the postal-code lookup against a local double of the service, and what reached
// cad_clientes.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "FuncionariosTestSupport.h"
#include "HttpDouble.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmcadastroClinicaConsultorio.h"
#include "platform/LocalSettings.h"

using namespace FuncionariosTeste;

namespace {

// A complete answer of the postal-code service, with a value for each of the five address fields
// that endereco() joins.
const char kEncontrado[] = R"({"cep":"01310-100","logradouro":"Avenida Paulista","complemento":"lado par",)"
                           R"("bairro":"Bela Vista","localidade":"São Paulo","uf":"SP"})";

// Reads the stored row by SQL, not through the form's dataset, so it shows what was really saved.
// campo goes into the statement as text, which lets callers pass expressions such as
// LENGTH(Cli_Logomarca).
QVariant clinica(qint64 cliId, const char *campo)
{
    return valor(QStringLiteral("SELECT %1 FROM vestrel35_administradores.cad_clientes WHERE Cli_ID=%2")
                     .arg(QString::fromLatin1(campo))
                     .arg(cliId));
}

// Opens the form as the administrator of the head clinic on a freshly reset cad_clientes. Tests
// act through drive, look at pending values through ds(), and confirm saved ones through
// clinica(). Dialog answers have to be queued before the click that opens the dialog.
class CadastroClinica : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset and the login come before the form, which shows the session clinic's row as
        // soon as it is opened.
        TestDatabase::reset({"vestrel35_administradores.cad_clientes"});
        TestSession::loginAs(TestSession::User::Administrador, TestSession::Matriz);
        form = new TcadastroClinicaConsultorio;
        form->show();
        drive = std::make_unique<FormDriver>(form);
    }
    void TearDown() override
    {
        // The form goes while the session is still open. A test that has already deleted it must
        // leave the pointer null, which makes this delete do nothing.
        delete form;
        // CepClinica stores this service address and has no TearDown of its own, so it is cleared
        // here; otherwise later tests would inherit the local double's address.
        LocalSettings::remove(LocalSettings::Keys::Web, LocalSettings::Keys::Cep);
        TestSession::logout();
    }

    // The dataset belongs to the data module and outlives the form, so it can still be checked
    // after the form is deleted.
    Dataset *ds() const { return DmClinica->dsEmpresa; }

    // Writes a file of exactly tamanho bytes, all 'j'. It is no real image: the logo tests depend
    // on size and path, not on content. The QFile destructor closes the file, so all bytes are on
    // disk before the path is used.
    QString arquivo(const QString &nome, qint64 tamanho)
    {
        const QString caminho = dir.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(tamanho, 'j'));
        return caminho;
    }

    TcadastroClinicaConsultorio *form = nullptr;
    std::unique_ptr<FormDriver> drive;
    QTemporaryDir dir;
};

// Follows the buttons and the panel from browsing to editing and back. Cancelling must restore the
// stored name as well as the state.
TEST_F(CadastroClinica, OnlyAlterarPutsTheRowInEdit)
{
    EXPECT_EQ(form->editNome->text(), QStringLiteral("Clínica São Lucas Ltda."));
    EXPECT_TRUE(form->btnAlterar->isEnabled());
    EXPECT_FALSE(form->btnSalvar->isEnabled());
    EXPECT_FALSE(form->pnlDados->isEnabled());
    drive->click(QStringLiteral("btnAlterar"));
    EXPECT_EQ(ds()->state(), Dataset::State::Edit);
    EXPECT_FALSE(form->btnAlterar->isEnabled());
    EXPECT_TRUE(form->pnlDados->isEnabled());
    drive->replace(QStringLiteral("editNome"), QStringLiteral("Outro"));
    drive->click(QStringLiteral("btnCancelar")); // without asking
    EXPECT_EQ(ds()->state(), Dataset::State::Browse);
    EXPECT_EQ(form->editNome->text(), QStringLiteral("Clínica São Lucas Ltda."));
}

TEST_F(CadastroClinica, TheFirstFailingCheckEndsTheSave)
{
    // The document cases each break one rule: a wrong last check digit (the valid number ends in
    // 81), a letter among the digits, and ten digits where a CPF has eleven. The cases of blanks
    // show that spaces count as empty.
    const struct
    {
        const char *caixa;
        const char *texto; // typed over what the box holds ("" empties it)
        const char *mensagem;
    } casos[] = {
        {"editNome", " ", "Informe o nome da razão social, se for pessoa física o nome completo."},
        {"editFantasia", "", "Informe o nome fantasia, se for pessoa física o nome completo."},
        {"editCNPJCPF", "11222333000182", "Informe o CNPJ ou CPF."},
        {"editCNPJCPF", "11a22333000181", "Informe o CNPJ ou CPF."},
        {"editCNPJCPF", "5299822472", "Informe o CNPJ ou CPF."},
        {"editNomeContato", "", "Informe o nome do contato ou responsável."},
        {"editFoneContato", "  ", "Informe o telefone do contato ou responsável."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        ScriptedDialogs dialogs;
        drive->click(QStringLiteral("btnAlterar"));
        // An earlier check failing too would win: the name is emptied only in its own case.
        digita(*drive, c.caixa, QString::fromUtf8(c.texto));
        // Queued before the click, because the message box opens while btnSalvar is still being
        // handled.
        dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(c.mensagem));
        drive->click(QStringLiteral("btnSalvar"));
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.mensagem)});
        // The refused save leaves the cursor in the offending box and the row still in edit, so
        // the user can correct it at once.
        EXPECT_EQ(form->focusWidget(), drive->get<QWidget>(QString::fromLatin1(c.caixa)));
        EXPECT_EQ(ds()->state(), Dataset::State::Edit);
        // Cancelling brings back the stored values, so the next case starts from a valid row with
        // a single fault.
        drive->click(QStringLiteral("btnCancelar"));
    }
    EXPECT_EQ(clinica(1, "Cli_Nome").toString(), QStringLiteral("Clínica São Lucas Ltda."));
}

TEST_F(CadastroClinica, ACpfPassesAndTheSaveChangesOnlyTheSessionClinic)
{
    // Three columns of the other clinic joined into one string, taken before the save and compared
    // after it; an update without the right clinic key would change it.
    const QString filialAntes = clinica(2, "CONCAT_WS('|', Cli_Nome, Cli_CNPJ_CPF, Cli_Cabecalho)").toString();
    ScriptedDialogs dialogs;
    drive->click(QStringLiteral("btnAlterar"));
    digita(*drive, "editCNPJCPF", QStringLiteral("52998224725"));
    digita(*drive, "editNome", QStringLiteral("Consultório Dr. José"));
    // Typed in lower case and expected as "RJ" in the table, so the state is put in capitals on
    // the way.
    digita(*drive, "editEstado", QStringLiteral("rj"));
    // The header is a multi-line box, so its text is selected and typed over directly.
    form->memoCabecalho->setFocus();
    form->memoCabecalho->selectAll();
    FormDriver::typeText(form->memoCabecalho, QStringLiteral("Novo cabeçalho"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados atualizados."));
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(ds()->state(), Dataset::State::Browse);
    EXPECT_EQ(clinica(1, "Cli_CNPJ_CPF").toString(), QStringLiteral("52998224725"));
    EXPECT_EQ(clinica(1, "Cli_Nome").toString(), QStringLiteral("Consultório Dr. José"));
    EXPECT_EQ(clinica(1, "Cli_Estado").toString(), QStringLiteral("RJ"));
    EXPECT_EQ(clinica(1, "Cli_Cabecalho").toString(), QStringLiteral("Novo cabeçalho"));
    EXPECT_EQ(clinica(2, "CONCAT_WS('|', Cli_Nome, Cli_CNPJ_CPF, Cli_Cabecalho)").toString(), filialAntes);
}

TEST_F(CadastroClinica, TheBranchAccountEditsItsOwnRow)
{
    // SetUp opened the form for the head clinic. The form has to be rebuilt after the new login to
    // load the branch's row, and drive rebuilt too, as it holds the old form.
    delete form;
    TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    form = new TcadastroClinicaConsultorio;
    form->show();
    drive = std::make_unique<FormDriver>(form);
    ScriptedDialogs dialogs;
    drive->click(QStringLiteral("btnAlterar"));
    digita(*drive, "editFantasia", QStringLiteral("Campinas Centro"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados atualizados."));
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(clinica(2, "Cli_Fantasia").toString(), QStringLiteral("Campinas Centro"));
    EXPECT_EQ(clinica(1, "Cli_Fantasia").toString(), QStringLiteral("Clínica São Lucas"));
}

// The limit is 1,000,000 bytes, not 1,048,576: one byte more is refused and the exact size is
// accepted. Refusal and cancelling must both leave the field null, which is why it is checked
// after each.
TEST_F(CadastroClinica, TheLogoTakesAMillionBytesAtMostAndRemovalBlanksIt)
{
    ScriptedDialogs dialogs;
    drive->click(QStringLiteral("btnAlterar"));
    // Too big: refused, nothing loaded.
    dialogs.answerOpenFile(arquivo(QStringLiteral("grande.jpg"), 1000001));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A imagem tem mais de 1 megabyte."));
    drive->click(QStringLiteral("btnImagem"));
    EXPECT_TRUE(ds()->field(QStringLiteral("Cli_Logomarca")).isNull());
    // A cancelled dialog does nothing.
    dialogs.answerOpenFile(QString());
    drive->click(QStringLiteral("btnImagem"));
    EXPECT_TRUE(ds()->field(QStringLiteral("Cli_Logomarca")).isNull());
    // Exactly the limit, whatever its format: "jpeg".
    dialogs.answerOpenFile(arquivo(QStringLiteral("limite.png"), 1000000));
    drive->click(QStringLiteral("btnImagem"));
    EXPECT_EQ(dialogs.shown().last().filter,
              QStringLiteral("All (*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff)|*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados atualizados."));
    drive->click(QStringLiteral("btnSalvar"));
    // LENGTH counts bytes, so this shows the whole file was stored, not cut at a column limit.
    EXPECT_EQ(clinica(1, "LENGTH(Cli_Logomarca)").toInt(), 1000000);
    // The file was named limite.png, yet the stored type is "jpeg": neither extension nor content
    // is consulted.
    EXPECT_EQ(clinica(1, "Cli_Logomarca_Tipo").toString(), QStringLiteral("jpeg"));

    // "Remover": No keeps it; Yes gives null and a blank.
    drive->click(QStringLiteral("btnAlterar"));
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja remover a logomarca?"));
    drive->click(QStringLiteral("btnRemover"));
    // Still in edit after answering No, the pending row must keep the image just saved.
    EXPECT_FALSE(ds()->field(QStringLiteral("Cli_Logomarca")).isNull());
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja remover a logomarca?"));
    drive->click(QStringLiteral("btnRemover"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados atualizados."));
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_TRUE(clinica(1, "Cli_Logomarca").isNull());
    // After removal the type is a single space, not null or an empty text, while the image itself
    // is null.
    EXPECT_EQ(clinica(1, "Cli_Logomarca_Tipo").toString(), QStringLiteral(" "));
}

TEST_F(CadastroClinica, AnUnreadableLogoReachesTheErrorBoxLoadingNothing)
{
    ScriptedDialogs dialogs;
    drive->click(QStringLiteral("btnAlterar"));
    // The path lies in the temporary directory but is never created, so opening it fails.
    const QString ausente = dir.filePath(QStringLiteral("sumiu.jpg"));
    dialogs.answerOpenFile(ausente);
    dialogs.acceptError(ausente);
    drive->click(QStringLiteral("btnImagem"));
    EXPECT_TRUE(ds()->field(QStringLiteral("Cli_Logomarca")).isNull());
    // The error does not end the edit; the user can pick another file.
    EXPECT_EQ(ds()->state(), Dataset::State::Edit);
}

// Adds a local HTTP double in place of the postal-code service and starts each test with the row
// in edit and the code typed. A test sets the answer for rota, then calls pede() to trigger the
// lookup.
class CepClinica : public CadastroClinica
{
protected:
    void SetUp() override
    {
        CadastroClinica::SetUp();
        // Set after the base SetUp has built the form, so the form must read the address when it
        // looks up, not when it is created.
        LocalSettings::setValue(LocalSettings::Keys::Web, LocalSettings::Keys::Cep,
                                servico.url(QStringLiteral("/")).toString());
        drive->click(QStringLiteral("btnAlterar"));
        digita(*drive, "editCEP", QStringLiteral("01310100"));
    }
    // Return in the postal-code box starts the lookup, but only when the street is empty. The
    // stored row has a street, so it is erased first unless the caller passes false.
    void pede(bool enderecoVazio = true)
    {
        if (enderecoVazio)
            apaga(*drive, "editEndereco");
        drive->key(QStringLiteral("editCEP"), Qt::Key_Return);
    }
    // The five address fields of the pending row in one string, so a single comparison covers them
    // all. The values come from the dataset and need not be saved yet.
    QString endereco() const
    {
        QStringList partes;
        for (const char *c : {"Cli_Endereco", "Cli_Comp", "Cli_Bairro", "Cli_Cidade", "Cli_Estado"})
            partes << ds()->value(QString::fromLatin1(c)).toString();
        return partes.join(QLatin1Char('|'));
    }
    HttpDouble servico;
    // The path carries the eight digits without the hyphen, as typed in SetUp.
    const QString rota = QStringLiteral("/ws/01310100/json");
};

TEST_F(CepClinica, AFoundAddressFillsTheRowAndMovesToTheNumber)
{
    servico.route(rota, {200, kEncontrado});
    pede();
    EXPECT_EQ(endereco(), QStringLiteral("Avenida Paulista|lado par|Bela Vista|São Paulo|SP"));
    EXPECT_EQ(form->focusWidget(), form->editNum);
    // One key press must send exactly one request.
    EXPECT_EQ(servico.hits(rota), 1);
}

// An explicit "erro" answer, a page that is not JSON and an HTTP failure all end in the same
// message. The failed request shows a second box with the HTTP status.
TEST_F(CepClinica, AnAnswerWithoutAnAddressChangesNothing)
{
    const struct
    {
        const char *caso;
        HttpDouble::Response resposta;
        // Only the number of entries matters: two entries queue the second box, and the count is
        // compared with the boxes shown.
        QStringList mensagens;
    } casos[] = {
        {"erro true", {200, R"({"erro": "true"})"}, {QStringLiteral("CEP não encontrado")}},
        {"not JSON", {200, "<html>fora do ar</html>", "text/html"}, {QStringLiteral("CEP não encontrado")}},
        {"failed request",
         {500, "falhou", "text/plain"},
         {QStringLiteral("CEP não encontrado"), QStringLiteral("Erro: ")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        servico.route(rota, c.resposta);
        apaga(*drive, "editEndereco");
        // Taken after the street is erased, so the comparison expects the empty street to stay
        // empty; pede(false) then avoids erasing it twice.
        const QString antes = endereco();
        ScriptedDialogs dialogs;
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("CEP não encontrado"));
        if (c.mensagens.size() > 1)
            dialogs.acceptMessage(QStringLiteral("Erro: HTTP 500"));
        pede(false);
        EXPECT_EQ(endereco(), antes);
        EXPECT_EQ(dialogs.texts().size(), c.mensagens.size());
    }
    EXPECT_EQ(ds()->state(), Dataset::State::Edit);
}

TEST_F(CepClinica, AFilledAddressAsksNothing)
{
    // A good answer is ready, so zero hits means the form did not ask. The street alone could not
    // show this, since the stored one equals the one in the answer.
    servico.route(rota, {200, kEncontrado});
    pede(false);
    EXPECT_EQ(servico.hits(rota), 0);
    EXPECT_EQ(ds()->value(QStringLiteral("Cli_Endereco")).toString(), QStringLiteral("Avenida Paulista"));
    EXPECT_EQ(ds()->value(QStringLiteral("Cli_Bairro")).toString(), QStringLiteral("Bela Vista"));
}

TEST_F(CepClinica, AnOverlongValueIsRefusedNeverCut)
{
    // Only the complement, at 18 characters, is too long; the other values would fit.
    servico.route(rota, {200, R"({"logradouro":"Rua","complemento":"Bloco B, sala 1234","bairro":"Centro",)"
                              R"("localidade":"Campinas","uf":"SP"})"});
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Complemento"));
    pede();
    // The street stays empty although "Rua" fits, so one overlong value turns down the whole
    // answer. The complement keeps its stored text.
    EXPECT_TRUE(ds()->value(QStringLiteral("Cli_Endereco")).toString().isEmpty());
    EXPECT_EQ(ds()->value(QStringLiteral("Cli_Comp")).toString(), QStringLiteral("Sala 12"));
}

// Deleting the form stands for closing its tab. The dataset lives on, so it must be back in browse
// with the stored name, or the next form would open on an abandoned edit.
TEST_F(CadastroClinica, ClosingTheTabDropsThePendingEdit)
{
    drive->click(QStringLiteral("btnAlterar"));
    drive->replace(QStringLiteral("editNome"), QStringLiteral("Nunca gravado"));
    delete form;
    // Needed because TearDown deletes form again.
    form = nullptr;
    EXPECT_EQ(ds()->state(), Dataset::State::Browse);
    EXPECT_EQ(ds()->value(QStringLiteral("Cli_Nome")).toString(), QStringLiteral("Clínica São Lucas Ltda."));
}

} // namespace
