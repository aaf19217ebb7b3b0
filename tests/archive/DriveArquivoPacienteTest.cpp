// The patient cloud-file window and the additional-settings form behind it, driven offscreen
// against the Drive double over TLS: what the user is asked and told, what reached the drive
// and what reached controle_drive.
#include "DriveTeste.h"

#include "FixedClock.h"
#include "FormDriver.h"
#include "RecordedDesktop.h"
#include "ScriptedDialogs.h"
#include "TestSession.h"

#include "Dataset.h"
#include "Session.h"
#include "forms/frmArquivoProntuarioPacientes.h"
#include "forms/frmConfiguracoesAdicionais.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace DriveArquivamento;

namespace {

// Clinic 1 and patient 35001 make up every cloud name expected here. kNuvem is the clinic number
// padded to 7 digits, a dot, the patient code padded to 10 digits, then the bare file name with no
// separator: 0000001 . 0000035001 exame.pdf. The folder names CLI0000001 and PRO0000035001 use the
// same paddings.
constexpr qint64 kPaciente = 35001;
const QString kNuvem = QStringLiteral("0000001.0000035001exame.pdf");

// Gives the first column of the first row. A query that fails and one that finds no row both give
// "<nada>", so either shows up as a plain mismatch in the comparison instead of an empty text; a
// NULL column does come back empty.
QString umTexto(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<nada>");
    return q.value(0).toString();
}

// "<status>|<description>|<log>" of a row.
QString linha(qint64 id)
{
    // The log is put last on purpose: callers take it with section('|', 2), which returns
    // everything from the third field on, so a "|" inside the log does no harm, while one in the
    // description would shift the fields. CONCAT is NULL if any of the columns is NULL, and the
    // result is then an empty text.
    return umTexto(QStringLiteral("SELECT CONCAT(Con_status, '|', Con_Descricao, '|', Con_log) FROM "
                                  "vestrel35_arquivo.controle_drive WHERE IDControle = %1")
                       .arg(id));
}

// Fixture with one clinic whose credentials and refresh token are known to both the database and
// the local drive, so that opening the window connects without a consent page. It owns the
// settings form, a sample PDF in a temporary folder, the fixed clock and the recorders for dialogs
// and desktop; the tests script the answers first and then click.
class DriveArquivoPaciente : public DriveTeste
{
protected:
    void SetUp() override
    {
        DriveTeste::SetUp();
        LocalSettings::setValue(QStringLiteral("Drive"), QStringLiteral("HostLogin"), local.base());
        TestDatabase::reset({"vestrel35_administradores.tk_refresh", "vestrel35_arquivo.controle_drive",
                             "vestrel35_administradores.cad_clientes"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        // The secret holds +, /, = and & because those change meaning in a form-encoded body: sent
        // unescaped, the + would be read as a space and the & would end the value. The same text
        // goes to the local drive and to the clinic's credentials, so the token request succeeds
        // only if it arrives intact.
        local.setClient(QStringLiteral("cliente.apps"), QStringLiteral("a+b/c=d&e"));
        local.addRefreshToken(QStringLiteral("1//guardado"));
        credenciais(1, QStringLiteral("cliente.apps"), QStringLiteral("a+b/c=d&e"), QStringLiteral("P"));
        // The stored token is the encrypted form of the one registered on the local drive above.
        // The two plain texts have to stay equal, or the connect would fall into the consent flow.
        TestDatabase::execAsRoot(
            QStringLiteral("INSERT INTO vestrel35_administradores.tk_refresh (Cli_ID, tk_refreshN) "
                           "VALUES (1, %1)")
                .arg(TestDatabase::literal(cifra(QStringLiteral("1//guardado")))));
        // The fixture owns the form and the global only borrows the pointer, so a test that
        // replaces configuracoes must set the global again. CriaComponentes comes before
        // GoogleDrive() is used, and the extra authority is what lets the TLS handshake accept the
        // local server's certificate.
        configuracoes = std::make_unique<TConfiguracoesAdicionais>();
        frmConfiguracoesAdicionais::ConfiguracoesAdicionais = configuracoes.get();
        configuracoes->CriaComponentes();
        configuracoes->GoogleDrive()->setExtraCaCertificates({LoopbackTls::authority()});
        QFile f(pasta.filePath(QStringLiteral("exame.pdf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // These are exactly 20 bytes, the size later expected in Con_TamanhoBytes and in the file
        // details; changing the text means changing those. The file is flushed and closed when f
        // goes out of scope at the end of SetUp.
        f.write("%PDF exame de sangue");
        exame = f.fileName();
    }
    void TearDown() override
    {
        // Emptied because a test may have left a function here that refers to its own local
        // variables, which no longer exist at this point.
        frmConfiguracoesAdicionais::ShiftPressionado = {};
        configuracoes.reset();
        LocalSettings::remove(QStringLiteral("Drive"), QStringLiteral("HostLogin"));
        DriveTeste::TearDown();
    }

    // Opens the window as its opener does and runs `acoes` in it before closing it.
    void naJanela(const std::function<void(TArquivoProntuarioPacientes &)> &acoes)
    {
        // The handler is registered first because AbreArquivoProntuario does not return until the
        // window closes; acoes runs from inside that call. A failed ASSERT in acoes returns from
        // that lambda alone, so close() still runs and the call can end. In the same way the
        // ASSERT below leaves naJanela, not the test that called it.
        dialogs.onModal(QStringLiteral("TArquivoProntuarioPacientes"), [&](QWidget *w) {
            acoes(*static_cast<TArquivoProntuarioPacientes *>(w));
            w->close();
        });
        ASSERT_TRUE(frmArquivoProntuarioPacientes::AbreArquivoProntuario(kPaciente));
    }

    // A row of the clinic's patient, filed `dias` ago by that user.
    static qint64 semeia(qint64 cliId, const QString &nome, int dias, qint64 usuario, const QString &tipo,
                         const QString &status = QStringLiteral("A"), qint64 bytes = 1024)
    {
        // %3 appears twice, so the name serves as both description and file name. The filing time
        // is 09:00 on 13/12/2026 minus `dias`: 0 is the fixed clock's own day, 1 gives 12/12/2026.
        // The multi-argument arg() replaces all markers in one pass, so a % inside a name is not
        // taken for a marker.
        TestDatabase::execAsRoot(
            QStringLiteral(
                "INSERT INTO vestrel35_arquivo.controle_drive (Pac_Codigo, Cli_ID, Con_Descricao, "
                "ConDataInclusao, Con_log, Con_status, Con_NomeArquivo, Con_TamanhoBytes, Cod_Usuario, Usu_Tipo) "
                "VALUES (%1, %2, %3, %4, 'inicial', %5, %3, %6, %7, %8)")
                .arg(QString::number(kPaciente), QString::number(cliId), TestDatabase::literal(nome),
                     TestDatabase::literal(QDateTime(QDate(2026, 12, 13).addDays(-dias), QTime(9, 0))),
                     TestDatabase::literal(status), QString::number(bytes), QString::number(usuario),
                     TestDatabase::literal(tipo)));
        // The highest id is taken as that of the row just inserted, which holds as long as ids
        // grow and nothing else inserts in between.
        return umTexto(QStringLiteral("SELECT MAX(IDControle) FROM vestrel35_arquivo.controle_drive")).toLongLong();
    }

    // The name must be that of an existing button, since the pointer found is used directly.
    // isEnabled is also false when a parent widget is disabled.
    static bool habilitado(QWidget &w, const char *nome)
    {
        return w.findChild<QPushButton *>(QLatin1String(nome))->isEnabled();
    }
    // The five buttons, as "UDRXI" with "-" for a disabled one.
    static std::string botoes(QWidget &w)
    {
        QString out;
        // The order here must match the letters in "UDRXI", as position i picks both. With only
        // upload and download enabled the result would be "UD---". A std::string is returned so
        // that a failed comparison prints as readable text.
        const char *nomes[] = {"UploadBtn", "DownloadBtn", "RenameBtn", "RemoveBtn", "FileInfoBtn"};
        for (int i = 0; i < 5; ++i)
            out += habilitado(w, nomes[i]) ? QLatin1Char("UDRXI"[i]) : QLatin1Char('-');
        return out.toStdString();
    }
    static void vaiPara(TArquivoProntuarioPacientes &w, qint64 id)
    {
        // Makes the row current, which is what the buttons act on. If the row is missing, the
        // ASSERT leaves this helper only: the test is marked failed, but the caller goes on with
        // whichever row is current.
        ASSERT_TRUE(w.dsArquivoControle->locate(QStringLiteral("IDControle"), id));
    }
    QList<DriveLocal::Item> chamados(const QString &nome) const
    {
        // A drive allows several items with the same name, so a list is returned and callers check
        // that its size is 1; a folder created twice would show here. The items are copies and
        // stay valid after the drive is reset.
        QList<DriveLocal::Item> out;
        for (const auto &it : local.items())
            if (it.name == nome)
                out << it;
        return out;
    }
    // Files exame.pdf through the window.
    void envia(TArquivoProntuarioPacientes &w, const QString &descricao)
    {
        // The answers are queued before the click because the click does not return until the
        // dialogs have been dealt with: the file, then its description, then the confirmation.
        dialogs.answerOpenFile(exame);
        dialogs.answerInput(descricao, QStringLiteral("Descreva sobre este arquivo:"));
        dialogs.acceptMessage(QStringLiteral("Enviado."));
        FormDriver(&w).click(QStringLiteral("UploadBtn"));
    }

    // 10:30 on 13/12/2026 is the stamp expected at the start of the first log lines. Tests move
    // the clock forward when a later line must be told apart from the upload's.
    FixedClock relogio{QDateTime(QDate(2026, 12, 13), QTime(10, 30))};
    ScriptedDialogs dialogs;
    RecordedDesktop desktop;
    QTemporaryDir pasta;
    QString exame;
    std::unique_ptr<TConfiguracoesAdicionais> configuracoes;
};

} // namespace

TEST_F(DriveArquivoPaciente, TheConnectFollowsTheClinicsCredentials)
{
    using namespace frmConfiguracoesAdicionais;
    // Kinds that allow no connection: false, nothing sent, no window.
    for (const char *tipo : {"X", ""}) {
        credenciais(1, QStringLiteral("cliente.apps"), QStringLiteral("a+b/c=d&e"), QString::fromLatin1(tipo));
        EXPECT_FALSE(frmArquivoProntuarioPacientes::AbreArquivoProntuario(kPaciente)) << tipo;
        EXPECT_FALSE(PDriveConectado);
    }
    // Checked after both refused kinds, so it covers the two attempts: the refusal comes before
    // any request, even the token one.
    EXPECT_TRUE(local.received().isEmpty());
    EXPECT_TRUE(configuracoes->GoogleDrive()->LogFileName().isEmpty()); // no traffic log unless named

    credenciais(1, QStringLiteral("cliente.apps"), QStringLiteral("a+b/c=d&e"), QStringLiteral("P"));
    ASSERT_TRUE(configuracoes->ConectaGoogleDrive());
    EXPECT_TRUE(PDriveConectado);
    // The order of the requests on a first connect: the token is obtained from the stored refresh
    // token before the drive is queried.
    EXPECT_EQ(rotas(), (QStringList{"token", "drives", "about", "root"}));
    EXPECT_EQ(configuracoes->dsDadosConexao->objectName(), QStringLiteral("dsDadosConexão"));

    // A revoked token: the consent, which the user cancels in the wait.
    local.revokeRefreshTokens();
    // Three things have to go before consent is needed: the refresh token on the server, the
    // access tokens it has already issued, and the copy the client holds. With any valid token
    // left, the connect could succeed without asking the user.
    local.expireTokens();
    configuracoes->GoogleDrive()->setAccessToken({});
    dialogs.onModal(QStringLiteral("TAuthWaitDlg"),
                    [](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click(); });
    // Cancelling reaches the caller as an AppError, not as a false return. FAIL ends the test at
    // once if nothing is thrown.
    try {
        configuracoes->ConectaGoogleDrive();
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Authorization cancelled"));
    }
    // It was true after the successful connect above, so this shows that a failed reconnect clears
    // the flag and does not leave the old state standing.
    EXPECT_FALSE(PDriveConectado);
    // The consent address went to the recorded desktop once. S256 means that the address carries a
    // hash of the PKCE verifier and not the verifier itself.
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(desktop.opened[0].toString().contains(QStringLiteral("code_challenge_method=S256")));

    // The traffic log when [Drive] ArquivoLog names a file.
    LocalSettings::setValue(QStringLiteral("Drive"), QStringLiteral("ArquivoLog"), pasta.filePath("drive.log"));
    // A second form is needed because the fixture's was built without the setting. The setting is
    // removed before the name is compared, so the name must have been taken during construction or
    // CriaComponentes.
    TConfiguracoesAdicionais outra;
    outra.CriaComponentes();
    LocalSettings::remove(QStringLiteral("Drive"), QStringLiteral("ArquivoLog"));
    EXPECT_EQ(outra.GoogleDrive()->LogFileName(), pasta.filePath("drive.log"));
}

// [Drive] ArquivoLog in a folder others may write in (as /tmp): the connect goes on, a box says why
// the log is not written, once, and nothing is written in the folder nor its mode changed.
TEST_F(DriveArquivoPaciente, ATrafficLogWhereOthersMayWriteIsRefusedInABox)
{
    // The open folder is a subfolder because QTemporaryDir creates its own for the owner alone.
    // Mode 01777 is write access for all plus the sticky bit, and chmod is used because a mode
    // given at creation would be cut by the umask.
    QTemporaryDir dir;
    const QString aberta = dir.filePath(QStringLiteral("aberta"));
    ASSERT_TRUE(QDir().mkdir(aberta));
    ASSERT_EQ(::chmod(QFile::encodeName(aberta).constData(), 01777), 0);
    LocalSettings::setValue(QStringLiteral("Drive"), QStringLiteral("ArquivoLog"),
                            QString(aberta + QStringLiteral("/drive.log")));
    // The form is rebuilt with ArquivoLog set, since the one from SetUp knows no log. The global
    // pointer and the extra authority belong to the old form's setup and have to be given again.
    configuracoes = std::make_unique<TConfiguracoesAdicionais>();
    frmConfiguracoesAdicionais::ConfiguracoesAdicionais = configuracoes.get();
    configuracoes->CriaComponentes();
    LocalSettings::remove(QStringLiteral("Drive"), QStringLiteral("ArquivoLog"));
    configuracoes->GoogleDrive()->setExtraCaCertificates({LoopbackTls::authority()});

    dialogs.acceptMessage(QStringLiteral("O registro do tráfego com o Drive não é gravado"));
    // Two connects with a single answer queued: the box may appear on the first one only. The
    // routes below also show that the second connect reuses the live token, adding just "drives"
    // to the four requests of the first.
    ASSERT_TRUE(configuracoes->ConectaGoogleDrive());
    ASSERT_TRUE(configuracoes->ConectaGoogleDrive());
    EXPECT_EQ(rotas(), (QStringList{"token", "drives", "about", "root", "drives"}));
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Message), 1);
    EXPECT_EQ(dialogs.texts().join(QLatin1Char('|')).toStdString(),
              QStringLiteral("O registro do tráfego com o Drive não é gravado em %1/drive.log: outros usuários do "
                             "computador podem gravar na pasta %1. Indique em ArquivoLog, na seção [Drive] de "
                             "VestrelCONF.INI, um arquivo numa pasta em que só você possa gravar.")
                  .arg(aberta)
                  .toStdString());
    // The mask 07777 drops the file type and keeps the permission bits with the sticky bit. The
    // listing that follows includes hidden entries, so a leftover dot file would be noticed too.
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(aberta).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 01777u);
    EXPECT_EQ(QDir(aberta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// One long session in a single window, where each step builds on the rows and files of the one
// before: upload, duplicate, description limits, download, details and new description. Steps
// cannot be reordered without revising the current row and the expected log.
TEST_F(DriveArquivoPaciente, FilesDownloadsDescribesAndRedescribes)
{
    naJanela([&](TArquivoProntuarioPacientes &w) {
        EXPECT_EQ(botoes(w), "U----"); // the first document can be filed
        for (const char *nome : {"SearchEd", "SearchBtn", "ClearBtn", "CancelBtn"})
            EXPECT_FALSE(w.findChild<QWidget *>(QLatin1String(nome))->isEnabled()) << nome;

        envia(w, QStringLiteral("Hemograma"));
        // The window makes the new row current after an upload, which is how the id is obtained.
        const qint64 id = w.dsArquivoControle->value(QStringLiteral("IDControle")).toLongLong();
        ASSERT_GT(id, 0);
        const auto clinica = chamados(QStringLiteral("CLI0000001"));
        const auto paciente = chamados(QStringLiteral("PRO0000035001"));
        const auto arquivo = chamados(kNuvem);
        ASSERT_EQ(clinica.size(), 1);
        ASSERT_EQ(paciente.size(), 1);
        ASSERT_EQ(arquivo.size(), 1);
        // The tree is built on the first upload: root0 holds CLI0000001, which holds
        // PRO0000035001, which holds the file. The table keeps the bare name exame.pdf, while the
        // cloud item carries the prefixed one.
        EXPECT_EQ(clinica[0].parents, QStringList{"root0"});
        EXPECT_EQ(paciente[0].parents, QStringList{clinica[0].id});
        EXPECT_EQ(arquivo[0].parents, QStringList{paciente[0].id});
        EXPECT_EQ(umTexto(QStringLiteral("SELECT CONCAT(Con_NomeArquivo, '|', Con_TamanhoBytes, '|', Cod_Usuario, "
                                         "'|', Usu_Tipo, '|', Con_log) FROM vestrel35_arquivo.controle_drive "
                                         "WHERE IDControle = %1")
                              .arg(id)),
                  QStringLiteral("exame.pdf|20|1|F|13/12/2026 10:30:00 - ") + Session.LoginPor
                      + QStringLiteral(" - Incluiu o arquivo: exame.pdf"));
        EXPECT_EQ(botoes(w), "UDRXI");

        // The same name again: refused before any description is asked.
        dialogs.answerOpenFile(exame);
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Um arquivo com o mesmo nome já existe"));
        FormDriver(&w).click(QStringLiteral("UploadBtn"));
        EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, QStringLiteral("VESTREL CLÍNICA"));

        // A description too long: refused, nothing sent.
        QFile outro(pasta.filePath(QStringLiteral("O'Neil Conceição.pdf")));
        // The apostrophe and the accented letters are there because the file is later looked up by
        // exact name, so the name has to survive both quoting and encoding.
        ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
        outro.write("raio-x");
        outro.close();
        // Forgets the traffic of the first upload, so that the empty list checked below speaks for
        // the refused one alone. The limit is tested on both sides: 256 characters are refused,
        // 255 accepted.
        local.clearReceived();
        dialogs.answerOpenFile(outro.fileName());
        dialogs.answerInput(QString(256, QLatin1Char('d')));
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A descrição aceita no máximo 255 caracteres."));
        FormDriver(&w).click(QStringLiteral("UploadBtn"));
        EXPECT_TRUE(local.received().isEmpty());
        // The same name with an acceptable description: filed, and found again by its exact name.
        dialogs.answerOpenFile(outro.fileName());
        dialogs.answerInput(QString(255, QLatin1Char('d')));
        dialogs.acceptMessage(QStringLiteral("Enviado."));
        FormDriver(&w).click(QStringLiteral("UploadBtn"));
        EXPECT_EQ(w.dsArquivoControle->value(QStringLiteral("Con_NomeArquivo")).toString(),
                  QStringLiteral("O'Neil Conceição.pdf"));
        dialogs.acceptMessage(QStringLiteral("Arquivo:   0000001.0000035001O'Neil Conceição.pdf"));
        FormDriver(&w).click(QStringLiteral("FileInfoBtn"));

        // Download: the bare name proposed, the bytes written, "Sim" opens the folder.
        vaiPara(w, id);
        const QString destino = pasta.filePath(QStringLiteral("baixado.pdf"));
        dialogs.answerSaveFile(destino);
        dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("O download terminou"));
        FormDriver(&w).click(QStringLiteral("DownloadBtn"));
        EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::SaveFile)->defaultName, QStringLiteral("exame.pdf"));
        const auto *pergunta = dialogs.last(ScriptedDialogs::Kind::MessageBox);
        EXPECT_EQ(pergunta->caption, QStringLiteral("VESTREL DIZEZURI"));
        EXPECT_EQ(pergunta->defaultButton, Dialogs::Yes);
        QFile baixado(destino);
        ASSERT_TRUE(baixado.open(QIODevice::ReadOnly));
        EXPECT_EQ(baixado.readAll(), QByteArray("%PDF exame de sangue"));
        // One address in the whole session: the folder, not the downloaded file. It also shows
        // that no consent page was opened while connecting.
        ASSERT_EQ(desktop.opened.size(), 1);
        EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(pasta.path()));

        // The cloud file's details, six lines.
        dialogs.acceptMessage(QStringLiteral("Arquivo:   ") + kNuvem);
        FormDriver(&w).click(QStringLiteral("FileInfoBtn"));
        const QStringList linhas = dialogs.last(ScriptedDialogs::Kind::Message)->text.split(QStringLiteral("\r\n"));
        ASSERT_EQ(linhas.size(), 6);
        EXPECT_EQ(linhas[1], QStringLiteral("Tamanho:   20"));
        EXPECT_EQ(linhas[2], QStringLiteral("Tipo MIME:  application/pdf"));
        EXPECT_EQ(linhas[5], QStringLiteral("Somente Leitura: não"));

        // A new description: blank refused; then written with its line on top of the log.
        dialogs.answerInput(QStringLiteral("   "), QStringLiteral("Descreva sobre este arquivo:"));
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Uma descrição é necessária para alterar."));
        FormDriver(&w).click(QStringLiteral("RenameBtn"));
        EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Error);
        const QString antes = linha(id);
        // The server refuses the change: its error said, nothing changed.
        TestDatabase::execAsRoot("RENAME TABLE vestrel35_arquivo.controle_drive TO vestrel35_arquivo.controle_drive_fora");
        dialogs.answerInput(QStringLiteral("Outra"));
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Erro ao alterar descrição: "));
        FormDriver(&w).click(QStringLiteral("RenameBtn"));
        // The table must be back under its name before linha reads it, or the comparison would get
        // "<nada>". Renaming it away made the update fail on the server while the window stayed
        // open.
        TestDatabase::execAsRoot("RENAME TABLE vestrel35_arquivo.controle_drive_fora TO vestrel35_arquivo.controle_drive");
        EXPECT_EQ(linha(id), antes);
        relogio.set(QDateTime(QDate(2026, 12, 13), QTime(11, 0)));
        dialogs.answerInput(QStringLiteral("Hemograma completo"));
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Descrição alterada com sucesso!"));
        FormDriver(&w).click(QStringLiteral("RenameBtn"));
        // New log lines go on top, each ended by CR LF. The old log is cut from `antes`: from
        // "A|Hemograma|13/12/2026 10:30:00 - ..." section 2 onwards gives the text starting at the
        // date, which must follow unchanged.
        EXPECT_EQ(linha(id), QStringLiteral("A|Hemograma completo|13/12/2026 11:00:00 - ") + Session.LoginPor
                                 + QStringLiteral(" - Alterou a descrição do arquivo de: Hemograma para: Hemograma "
                                                  "completo\r\n")
                                 + antes.section(QLatin1Char('|'), 2));
        EXPECT_EQ(w.dsArquivoControle->value(QStringLiteral("Con_Descricao")).toString(),
                  QStringLiteral("Hemograma completo"));
    });
}

// A cloud file's title comes from the server: the save dialog is offered its bare name, cleaned as
// the archive window cleans one (ArquivamentoRegras::nomeSeguro, NUL included), never a folder
// of its own or an absolute path; the user's choice is what is written.
TEST_F(DriveArquivoPaciente, TheDownloadOffersTheServersTitleBare)
{
    // The folders exist beforehand, linked by their ids, so the items added below sit where the
    // patient's files are looked for. DriveTeste:: is required for this helper because the
    // fixture's own member `pasta`, the temporary folder, hides it.
    local.addItem(DriveTeste::pasta(QStringLiteral("cli"), QStringLiteral("CLI0000001"), QStringLiteral("root0")));
    local.addItem(DriveTeste::pasta(QStringLiteral("pac"), QStringLiteral("PRO0000035001"), QStringLiteral("cli")));
    const struct
    {
        const char *caso;
        QString titulo, oferecido;
    } casos[] = {
        {"parent folders", QStringLiteral("../../x.txt"), QStringLiteral("x.txt")},
        {"absolute path", QStringLiteral("/etc/cron.d/tarefa"), QStringLiteral("tarefa")},
        {"Windows path", QStringLiteral("..\\..\\Windows\\y.bat"), QStringLiteral("y.bat")},
        {"only a folder", QStringLiteral("pasta/"), QStringLiteral("arquivo")},
    };
    // the window connects to the drive as its opener does; the download is the one it calls
    naJanela([&](TArquivoProntuarioPacientes &) {
        // The counter gives each case its own cloud id and its own destination (f1 with
        // escolhido1.pdf, and so on), so no case can pass on a file written by an earlier one.
        int n = 0;
        for (const auto &c : casos) {
            SCOPED_TRACE(c.caso);
            local.addItem(arquivo(QStringLiteral("f%1").arg(++n), QStringLiteral("0000001.0000035001") + c.titulo,
                                  QStringLiteral("pac"), "%PDF conteúdo"));
            const QString destino = pasta.filePath(QStringLiteral("escolhido%1.pdf").arg(n));
            dialogs.answerSaveFile(destino);
            dialogs.answerMessageBox(Dialogs::No, QStringLiteral("O download terminou"));
            // The title is passed without the clinic and patient prefix, which the cloud item
            // above does carry. The name offered and the path chosen differ on purpose: the
            // content is then read from the chosen path.
            ASSERT_TRUE(configuracoes->LocalizaeBaixa(c.titulo, kPaciente));
            EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::SaveFile)->defaultName, c.oferecido);
            QFile baixado(destino);
            ASSERT_TRUE(baixado.open(QIODevice::ReadOnly));
            EXPECT_EQ(baixado.readAll(), QByteArray("%PDF conteúdo"));
        }
    });
}

TEST_F(DriveArquivoPaciente, RemovalAsksAndKeepsTheLog)
{
    struct Caso
    {
        const char *nome;
        bool shift;
        QList<Dialogs::Button> respostas; // the window's question, the removal's, the permanent one
        bool removido;
        bool lixeira; // the cloud file is in the trash (else, when removed, gone)
    };
    const QList<Caso> casos = {
        {"declined at first", false, {Dialogs::No}, false, false},
        {"declined at second", false, {Dialogs::Yes, Dialogs::No}, false, false},
        {"to the trash", false, {Dialogs::Yes, Dialogs::Yes}, true, true},
        {"shift, declined", true, {Dialogs::Yes, Dialogs::Yes, Dialogs::No}, false, false},
        {"shift, for good", true, {Dialogs::Yes, Dialogs::Yes, Dialogs::Yes}, true, false},
    };
    // Same order as `respostas`: answer i goes to question i. Answers {Yes, No} therefore reach
    // the second question and never the permanent one, which is asked with Shift held.
    const QStringList perguntas = {
        QStringLiteral("Tem certeza que deseja remover este arquivo?"),
        QStringLiteral("após a remoção este arquivo não poderá ser recuperado."),
        QStringLiteral("O arquivo será excluído definitivamente, sem passar pela lixeira. Deseja continuar?")};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from an empty drive and an empty table; a row left from the case
        // before would have the same file name and the upload would be refused. The refresh token
        // is registered again after the reset so that the window can connect.
        local.reset();
        local.addRefreshToken(QStringLiteral("1//guardado"));
        TestDatabase::execAsRoot(QStringLiteral("DELETE FROM vestrel35_arquivo.controle_drive"));
        frmConfiguracoesAdicionais::ShiftPressionado = [&] { return c.shift; };
        naJanela([&](TArquivoProntuarioPacientes &w) {
            envia(w, QStringLiteral("Hemograma"));
            const qint64 id = w.dsArquivoControle->value(QStringLiteral("IDControle")).toLongLong();
            // Taken before the removal, because a file deleted for good can no longer be found by
            // its name.
            const QString idNuvem = chamados(kNuvem).value(0).id;
            const QString antes = linha(id);
            // The clock is not set back: later cases upload at 12:00 as well, which is why the
            // checks compare with `antes` and not with a fixed upload time, and the last part of
            // the test relies on this hour too.
            relogio.set(QDateTime(QDate(2026, 12, 13), QTime(12, 0)));
            for (int i = 0; i < c.respostas.size(); ++i)
                dialogs.answerMessageBox(c.respostas[i], perguntas[i]);
            // A No to the window's own question ends quietly, with no further box. A No to either
            // later question is reported as a failed removal, so one more box has to be answered.
            if (c.respostas.size() > 1 && !c.removido)
                dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Erro ao remover arquivo!"));
            if (c.removido)
                dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Arquivo removido com sucesso!"));
            FormDriver(&w).click(QStringLiteral("RemoveBtn"));
            if (c.respostas.size() > 1) {
                const auto &mostrados = dialogs.shown();
                for (const auto &s : mostrados)
                    if (s.text.startsWith(QStringLiteral("Tem certeza que deseja remover este arquivo?,"))
                        || s.text.startsWith(QStringLiteral("O arquivo será"))) {
                        // The default must be No on these questions, so that a hasty Enter does
                        // not remove anything.
                        EXPECT_TRUE(s.defaultButton == Dialogs::No && s.caption == QStringLiteral("Vestrel Clínica"))
                            << s.text.toStdString();
                    }
            }
            if (!c.removido) {
                EXPECT_EQ(linha(id), antes);
                EXPECT_TRUE(local.hasItem(idNuvem));
                EXPECT_FALSE(local.item(idNuvem).trashed);
                // Leaves the lambda only; naJanela then closes the window and the loop goes on to
                // the next case.
                return;
            }
            // The row is never deleted: its status goes from A to E and the removal line is put
            // above the old log.
            EXPECT_EQ(linha(id).left(2), QStringLiteral("E|"));
            EXPECT_EQ(linha(id).section(QLatin1Char('|'), 2),
                      QStringLiteral("13/12/2026 12:00:00 - ") + Session.LoginPor
                          + QStringLiteral(" - removeu o arquivo.\r\n") + antes.section(QLatin1Char('|'), 2));
            // In the trash the item still exists and is marked as trashed; deleted for good, it is
            // no longer there at all.
            EXPECT_EQ(local.hasItem(idNuvem), c.lixeira);
            if (c.lixeira) {
                EXPECT_TRUE(local.item(idNuvem).trashed);
            }
            EXPECT_TRUE(w.dsArquivoControle->isEmpty()); // the removed row leaves the list
        });
    }

    // A cloud file gone by other means: only the reference, on the user's word.
    naJanela([&](TArquivoProntuarioPacientes &w) {
        // ShiftPressionado still holds the last case's function, so Shift counts as held here.
        // Even so, the question about the reference takes the place of the removal's and the
        // permanent one, as there is no cloud file left to delete.
        envia(w, QStringLiteral("Laudo"));
        const qint64 id = w.dsArquivoControle->value(QStringLiteral("IDControle")).toLongLong();
        local.reset(); // the drive lost everything
        local.addRefreshToken(QStringLiteral("1//guardado"));
        dialogs.answerMessageBox(Dialogs::Yes, perguntas[0]);
        dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("O arquivo não se encontra mais na nuvem, deseja remover "
                                                              "a referência?"));
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Arquivo removido com sucesso!"));
        FormDriver(&w).click(QStringLiteral("RemoveBtn"));
        EXPECT_TRUE(linha(id).startsWith(QStringLiteral("E|Laudo|13/12/2026 12:00:00 - ") + Session.LoginPor
                                         + QStringLiteral(" - removeu a referencia pois o arquivo não existe mais "
                                                          "na nuvem.\r\n")));
    });
}

TEST_F(DriveArquivoPaciente, TheListAndWhoMayChangeARow)
{
    // This login serves to learn the doctor's id, which the rows below need as their owner.
    TestSession::loginAs(TestSession::User::Medico);
    const qint64 medico = Session.usuIDLogin;
    const qint64 hoje = semeia(1, QStringLiteral("hoje.pdf"), 0, 1, QStringLiteral("F"));
    const qint64 ontem = semeia(1, QStringLiteral("ontem.pdf"), 1, 1, QStringLiteral("F"));
    const qint64 doMedico = semeia(1, QStringLiteral("domedico.pdf"), 3, medico, QStringLiteral("M"));
    const qint64 deOutro = semeia(1, QStringLiteral("deoutro.pdf"), 4, medico + 1, QStringLiteral("M"));
    // Same number as the doctor but kind F: a user is identified by the number together with the
    // kind, so this row belongs to someone else.
    const qint64 mesmoId = semeia(1, QStringLiteral("mesmoid.pdf"), 5, medico, QStringLiteral("F"));
    semeia(2, QStringLiteral("filial.pdf"), 0, 1, QStringLiteral("F"));                        // another clinic
    semeia(1, QStringLiteral("removido.pdf"), 0, 1, QStringLiteral("F"), QStringLiteral("E")); // removed

    struct Caso
    {
        TestSession::User usuario;
        qint64 linha;
        bool pode;
    };
    // The employee may change today's row but not yesterday's, the administrator may change
    // yesterday's, and the doctor may change his own even 3 days later but not those of others. On
    // a row that may not be changed all five buttons go dark, upload and download included.
    const QList<Caso> casos = {
        {TestSession::User::FuncionarioTodos, hoje, true}, {TestSession::User::FuncionarioTodos, ontem, false},
        {TestSession::User::Administrador, ontem, true},   {TestSession::User::Medico, doMedico, true},
        {TestSession::User::Medico, deOutro, false},       {TestSession::User::Medico, mesmoId, false},
    };
    for (const Caso &c : casos) {
        TestSession::loginAs(c.usuario);
        naJanela([&](TArquivoProntuarioPacientes &w) {
            vaiPara(w, c.linha);
            EXPECT_EQ(botoes(w), c.pode ? "UDRXI" : "-----")
                << Session.TipoAcessoLiberado.toStdString() << " " << c.linha;
        });
    }

    // Still logged in as the doctor from the last case, so the list is seen to include the rows of
    // other users that he may not change.
    naJanela([&](TArquivoProntuarioPacientes &w) {
        QStringList nomes;
        for (w.dsArquivoControle->first(); !w.dsArquivoControle->eof(); w.dsArquivoControle->next())
            nomes << w.dsArquivoControle->value(QStringLiteral("Con_NomeArquivo")).toString();
        // Filed 0, 1, 3, 4 and 5 days ago, the rows run from newest to oldest, which here is also
        // the order of insertion. The row of clinic 2 and the one with status E are left out.
        EXPECT_EQ(nomes, (QStringList{"hoje.pdf", "ontem.pdf", "domedico.pdf", "deoutro.pdf", "mesmoid.pdf"}));
        auto *grade = w.findChild<QTableView *>(QStringLiteral("GrListaPaciente"));
        const QAbstractItemModel *m = grade->model();
        EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tamanho em Kb"));
        // The seeded default of 1024 bytes divided by 1024, shown with two decimals and a decimal
        // comma.
        EXPECT_EQ(m->data(m->index(0, 2)).toString(), QStringLiteral("1,00"));
        EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("editPac_Nome"))->text(),
                  QStringLiteral("Maria Aparecida dos Santos"));
    });
}
