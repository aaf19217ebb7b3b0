// The settings form offscreen on the throwaway database: the first show of a clinic, "Salvar",
// "Testar" against a closed port and against the test server's loopback port, "Localizar",
// and what reaches the table and the local settings file.
#include "frmConfiguracoes.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

#include "FormDriver.h"
#include "ConfiguracaoLocal.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "LocalSettings.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "VestrelConstants.h"
#include "DmDataArquivo.h"
#include "Session.h"
#include "ServidorParado.h"

namespace {

// "Testar" connects by address: this program's test server also listens on a loopback port.
const bool kLoopback = (TestDatabase::listenOnLoopback(), true);

const QString kCaption = QStringLiteral("VESTREL DIZEZURI");

// The row of a clinic and origin: c1 .. c12 as "S", "N" or "-" for null.
QString row(qint64 cli, const char *origem)
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("config-tests")));
    q.prepare(QStringLiteral("SELECT c1,c2,c3,c4,c5,c6,c7,c8,c9,c10,c11,c12 FROM configuracoes_formularios "
                             "WHERE Cli_id=? AND confOrigem=?"));
    q.addBindValue(cli);
    q.addBindValue(QLatin1String(origem));
    if (!q.exec() || !q.next())
        return QStringLiteral("<no row>");
    QString out;
    for (int i = 0; i < 12; ++i)
        out += q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString();
    return out;
}

int closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class ConfiguracoesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSession::dataModule();
        TestDatabase::reset({"configuracoes_formularios"});
        TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial); // the branch has no rows
        QDir(LocalSettings::folder()).removeRecursively();
        archive = DataArquivo->UniConnectionArquivo->settings();
        Session.LocalAdobeReader.clear();
        Session.SIPARQUIVO = Session.SIPBD = Session.SIPUSEI = Session.SIPSEN = QString();
        Session.SBDOK = false;
        frmConfiguracoes::OkGravaMysQL = false;
    }
    void TearDown() override
    {
        delete form;
        DataArquivo->UniConnectionArquivo->disconnectFromServer();
        DataArquivo->UniConnectionArquivo->setSettings(archive);
        QDir(LocalSettings::folder()).removeRecursively();
        Session.SBDOK = false;
        frmConfiguracoes::OkGravaMysQL = false;
        TestSession::logout();
    }
    TConfiguracoes *showForm()
    {
        delete form;
        form = new TConfiguracoes;
        form->resize(900, 700);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        EXPECT_EQ(frmConfiguracoes::Configuracoes, form);
        return form;
    }
    void click(QPushButton *b) { FormDriver::click(b); }
    void tick(QCheckBox *b) { FormDriver::click(b); }
    void type(QLineEdit *edit, const QString &text) { FormDriver(form).replace(edit->objectName(), text); }
    // The archive connection at the test server's loopback port, as "Testar" will use it.
    void pointArchiveAt(int port)
    {
        DbConnectionSettings s = DataArquivo->UniConnectionArquivo->settings();
        s.port = port;
        s.connectTimeoutSeconds = 5;
        DataArquivo->UniConnectionArquivo->setSettings(s);
    }
    void typeArchive(const QString &ip, const QString &db, const QString &user, const QString &password)
    {
        type(form->editIPServidor, ip);
        type(form->editBancoDados, db);
        type(form->editUsuario, user);
        type(form->editSenha, password);
    }
    static QStringList groups()
    {
        QSettings s(LocalSettings::filePath(), QSettings::IniFormat);
        return s.childGroups();
    }

    ScriptedDialogs dialogs;
    TConfiguracoes *form = nullptr;
    DbConnectionSettings archive;
};

TEST_F(ConfiguracoesFixture, FirstShowInsertsTheRowsAndSalvarWritesEveryColumn)
{
    showForm();
    EXPECT_EQ(row(2, "P"), QStringLiteral("------------"));
    EXPECT_EQ(row(2, "F"), QStringLiteral("------------"));
    EXPECT_EQ(row(2, "O"), QStringLiteral("------------"));
    for (QCheckBox *b : form->ckbPaciente + form->ckbFornecedor + form->ckbOutras)
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_EQ(form->ckbPaciente.size(), 11);
    EXPECT_EQ(form->ckbFornecedor.size(), 4);
    EXPECT_EQ(form->ckbOutras.size(), 2);
    EXPECT_EQ(form->lbCaminhoAdobe->text(), QStringLiteral("O caminho do adobe reader não foi definido."));

    for (int i : {0, 2, 10})
        tick(form->ckbPaciente[i]);
    form->PageControl1->setCurrentIndex(1);
    tick(form->ckbFornecedor[1]);
    form->PageControl1->setCurrentIndex(2);
    tick(form->ckbOutras[0]);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Configurações gravadas."));
    click(form->btnSalvar);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().caption, kCaption);
    EXPECT_EQ(dialogs.shown().first().icon, Dialogs::Icon::Information);

    EXPECT_EQ(row(2, "P"), QStringLiteral("SNSNNNNNNNS-"));
    EXPECT_EQ(row(2, "F"), QStringLiteral("NSNN--------"));
    EXPECT_EQ(row(2, "O"), QStringLiteral("SN----------"));
    // Only the reader's path reaches the file: no archive test succeeded.
    EXPECT_EQ(groups(), QStringList{QStringLiteral("CaminhoAdobeReader")});
    EXPECT_FALSE(frmConfiguracoes::OkGravaMysQL);
    // The head office's rows are untouched.
    EXPECT_EQ(row(1, "P"), QStringLiteral("SNSSNNNNNNN-"));

    // A new form shows what was saved; the login's setting follows it.
    showForm();
    EXPECT_TRUE(form->ckbPaciente[10]->isChecked());
    EXPECT_FALSE(form->ckbPaciente[1]->isChecked());
    EXPECT_TRUE(form->ckbFornecedor[1]->isChecked());
    EXPECT_TRUE(form->ckbOutras[0]->isChecked());
    TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    EXPECT_TRUE(Session.GuiasValorNaoEditavel);
}

TEST_F(ConfiguracoesFixture, ShowsTheHeadOfficesSettings)
{
    TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    showForm();
    QStringList ticked;
    for (QCheckBox *b : form->ckbPaciente + form->ckbFornecedor + form->ckbOutras)
        if (b->isChecked())
            ticked << b->objectName();
    EXPECT_EQ(ticked,
              (QStringList{"ckbPaciente1", "ckbPaciente3", "ckbPaciente4", "ckbFornecedor1", "ckbFornecedor2"}));
}

TEST_F(ConfiguracoesFixture, CancelarClosesWithoutSaving)
{
    showForm();
    tick(form->ckbPaciente[0]);
    click(form->btnCancelar);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(row(2, "P"), QStringLiteral("------------"));
    EXPECT_FALSE(LocalSettings::exists());
}

// A failed test leaves the archive values of the file as they were.
TEST_F(ConfiguracoesFixture, TestarFailingKeepsTheArchiveValuesOut)
{
    showForm();
    pointArchiveAt(closedPort());
    typeArchive(QStringLiteral("127.0.0.1"), QStringLiteral("vestrel35_arquivamento"),
                QString::fromLatin1(VestrelConstants::VESTREL_DB_USER),
                QString::fromLatin1(VestrelConstants::VESTREL_DB_PASSWORD));
    Session.SBDOK = true; // an earlier connect of the archive connection
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Erro ao conectar."));
    click(form->Button2);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Erro ao conectar."));
    EXPECT_EQ(dialogs.shown().first().caption, kCaption);
    EXPECT_EQ(dialogs.shown().first().icon, Dialogs::Icon::Error);
    EXPECT_EQ(form->lbResultadoTeste->text(), QStringLiteral("Erro de conexão"));
    EXPECT_FALSE(Session.SBDOK);

    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Configurações gravadas."));
    click(form->btnSalvar);
    EXPECT_FALSE(frmConfiguracoes::OkGravaMysQL);
    EXPECT_TRUE(Session.SIPARQUIVO.isEmpty());
    EXPECT_EQ(groups(), QStringList{QStringLiteral("CaminhoAdobeReader")});
}

// The address field takes an address only; an incomplete one fails the test without a connect.
TEST_F(ConfiguracoesFixture, TheAddressFieldTakesOnlyAnAddress)
{
    Session.SIPARQUIVO = QStringLiteral("ab\x01;cd");
    showForm();
    EXPECT_TRUE(form->editIPServidor->text().isEmpty());
    for (const auto &[typed, kept] : {std::pair{"servidor.example", ""},
                                      {"192.168.0.300", "192.168.0.30"},
                                      {"10.0.0.1", "10.0.0.1"},
                                      {"1.2.3.4.5", "1.2.3.45"},
                                      {"-1", "1"},
                                      {"1,2;3 4", "123"}}) {
        type(form->editIPServidor, QLatin1String(typed));
        EXPECT_EQ(form->editIPServidor->text(), QLatin1String(kept)) << typed;
    }
    type(form->editIPServidor, QStringLiteral("192.168."));
    EXPECT_FALSE(form->editIPServidor->hasAcceptableInput());
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Erro ao conectar."));
    click(form->Button2);
    EXPECT_EQ(form->lbResultadoTeste->text(), QStringLiteral("Erro de conexão"));
    EXPECT_FALSE(DataArquivo->UniConnectionArquivo->isConnected());
}

// A successful test lets "Salvar" keep the four values, enciphered, as long as the fields hold
// the values that connected.
TEST_F(ConfiguracoesFixture, TestarSucceedingLetsSalvarKeepTheValuesThatConnected)
{
    showForm();
    pointArchiveAt(TestDatabase::server().port);
    const QString user = QString::fromLatin1(VestrelConstants::VESTREL_DB_USER);
    const QString password = QString::fromLatin1(VestrelConstants::VESTREL_DB_PASSWORD);
    typeArchive(QStringLiteral("127.0.0.1"), QStringLiteral("vestrel35_arquivamento"), user, password);
    click(form->Button2);
    EXPECT_EQ(form->lbResultadoTeste->text(), QStringLiteral("Conectado com sucesso"));
    EXPECT_TRUE(Session.SBDOK);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(" | ").toStdString();

    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Configurações gravadas.")).times(3);
    click(form->btnSalvar);
    EXPECT_TRUE(frmConfiguracoes::OkGravaMysQL);
    EXPECT_EQ(Session.SIPARQUIVO, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(groups(), (QStringList{"BD", "CaminhoAdobeReader", "IP", "PS", "US"}));
    // Enciphered in the file, clear after the login's reading.
    EXPECT_NE(LocalSettings::text(QStringLiteral("PS"), QStringLiteral("MySQL")), password);
    Session.SIPARQUIVO = Session.SIPBD = Session.SIPUSEI = Session.SIPSEN = QString();
    ConfiguracaoLocal::LeConfiguracaoLocal();
    EXPECT_EQ(Session.SIPARQUIVO, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Session.SIPBD, QStringLiteral("vestrel35_arquivamento"));
    EXPECT_EQ(Session.SIPUSEI, user);
    EXPECT_EQ(Session.SIPSEN, password);

    // A value typed after the test is not what connected: nothing of the archive is taken.
    type(form->editBancoDados, QStringLiteral("outro_banco"));
    click(form->btnSalvar);
    EXPECT_FALSE(frmConfiguracoes::OkGravaMysQL);
    EXPECT_EQ(Session.SIPBD, QStringLiteral("vestrel35_arquivamento"));
    ConfiguracaoLocal::LeConfiguracaoLocal();
    EXPECT_EQ(Session.SIPBD, QStringLiteral("vestrel35_arquivamento"));

    // Showing the form again still works with the values that connected.
    showForm();
    EXPECT_EQ(form->editIPServidor->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(form->editSenha->text(), password);
    click(form->btnSalvar);
    EXPECT_TRUE(frmConfiguracoes::OkGravaMysQL);
}

TEST_F(ConfiguracoesFixture, LocalizarTakesThePathAndSalvarWritesIt)
{
    showForm();
    dialogs.answerOpenFile(QString()); // cancelled: nothing changes
    click(form->Button1);
    EXPECT_EQ(form->lbCaminhoAdobe->text(), QStringLiteral("O caminho do adobe reader não foi definido."));
    dialogs.answerOpenFile(QStringLiteral("/opt/Adobe Reader/AcroRd32.exe"));
    click(form->Button1);
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::OpenFile)->filter,
              QStringLiteral("Adobe reader DC (AcroRd32.exe)|AcroRd32.exe"));
    EXPECT_EQ(form->lbCaminhoAdobe->text(), QStringLiteral("/opt/Adobe Reader/AcroRd32.exe"));
    EXPECT_EQ(Session.LocalAdobeReader, QStringLiteral("/opt/Adobe Reader/AcroRd32.exe"));
    EXPECT_FALSE(LocalSettings::exists()); // written by "Salvar" only

    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Configurações gravadas."));
    click(form->btnSalvar);
    EXPECT_EQ(LocalSettings::text(QStringLiteral("CaminhoAdobeReader"), QStringLiteral("Adobe")),
              QStringLiteral("/opt/Adobe Reader/AcroRd32.exe"));
}

// The three rows are saved together: a failure on the last one leaves the other two unchanged.
TEST_F(ConfiguracoesFixture, AFailedSaveChangesNoneOfTheRows)
{
    showForm();
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE TRIGGER vestrel35_clientes.tr_test_config_fails BEFORE UPDATE ON "
        "vestrel35_clientes.configuracoes_formularios "
        "FOR EACH ROW BEGIN IF NEW.confOrigem = 'O' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'; "
        "END IF; END"));
    struct DropTrigger
    {
        ~DropTrigger()
        {
            TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tr_test_config_fails"));
        }
    } drop;
    tick(form->ckbPaciente[0]);
    dialogs.acceptError(QStringLiteral("falha de teste"));
    click(form->btnSalvar);
    EXPECT_FALSE(dialogs.sawText(QStringLiteral("Configurações gravadas.")));
    EXPECT_EQ(row(2, "P"), QStringLiteral("------------"));
    EXPECT_EQ(row(2, "F"), QStringLiteral("------------"));
    EXPECT_FALSE(LocalSettings::exists());
}

// Opened with this computer's server stopped, the window says that its data were not read, never
// that nothing was saved; "Salvar" then says that nothing was saved, and no row is written.
TEST_F(ConfiguracoesFixture, WithTheServerStoppedOpeningReadsNothingAndSalvarSavesNothing)
{
    ServidorParado parado(*DmClinica->UniConnectionCliente);
    const QString conectar = ServidorParado::conectar();
    const QString conselho = ServidorParado::conselho();

    dialogs.acceptError(conectar);
    showForm();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, conectar + QStringLiteral("Os dados não foram lidos") + conselho);

    dialogs.clearShown();
    tick(form->ckbPaciente[0]);
    dialogs.acceptError(conectar);
    click(form->btnSalvar);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, conectar + QStringLiteral("Nada foi gravado") + conselho);

    parado.volta();
    EXPECT_EQ(row(2, "P"), QStringLiteral("<no row>"));
    EXPECT_FALSE(LocalSettings::exists());
}

// A settings file that cannot be written is reported, not confirmed; the rows are saved.
TEST_F(ConfiguracoesFixture, AFileThatCannotBeWrittenIsReported)
{
    showForm();
    QDir(LocalSettings::folder()).removeRecursively();
    QDir().mkpath(QFileInfo(LocalSettings::folder()).path());
    QFile blocker(LocalSettings::folder()); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    form->PageControl1->setCurrentIndex(1);
    tick(form->ckbFornecedor[0]);
    dialogs.acceptError(QStringLiteral("Não foi possível gravar o arquivo"));
    click(form->btnSalvar);
    EXPECT_FALSE(dialogs.sawText(QStringLiteral("Configurações gravadas.")));
    EXPECT_EQ(row(2, "F"), QStringLiteral("SNNN--------"));
    QFile::remove(LocalSettings::folder());
}

} // namespace
