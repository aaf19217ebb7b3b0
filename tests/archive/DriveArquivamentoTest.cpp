// The filing rules of the cloud drive: names, stored credentials, the connect and the control
// rows, on the test database and the Drive double.
#include "DriveArquivamento.h"
#include "DriveTeste.h"

#include "Cp1252.h"
#include "DataTestConnection.h"
#include "FixedClock.h"
#include "TestDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace DriveArquivamento;

namespace {

// The message of an id with too many digits, shared by the tests of the names and of the filing.
const QString kTexto = QStringLiteral("Quantidade de casas do texto ultrapassa a informada.");

// First column of the first row, read by plain SQL so that the checks do not lean on the functions
// under test. A failed query and an empty result both give an invalid QVariant, which reads as an
// empty string or 0.
QVariant umValor(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

} // namespace

// The clinic takes 7 digits and the record 10, filled with zeros. A cloud file name starts with
// both and a dot between them, 7 + 1 + 10 = 18 characters, followed directly by the original name.
TEST(DriveArquivamentoNomes, FoldersAndFilesByTheNamingScheme)
{
    EXPECT_EQ(pastaClinica(12), QStringLiteral("CLI0000012"));
    EXPECT_EQ(pastaProntuario(345), QStringLiteral("PRO0000000345"));
    EXPECT_EQ(arquivoNuvem(12, 345, QStringLiteral("exame.pdf")), QStringLiteral("0000012.0000000345exame.pdf"));
    // With no file name only the prefix is left, which ties kPrefixo to the real length of 18.
    // Code that cuts the prefix off to get the original name depends on this.
    EXPECT_EQ(arquivoNuvem(12, 345, QString()).size(), kPrefixo);
    EXPECT_EQ(arquivoNuvem(1, 1, QStringLiteral("O'Neil.pdf")).mid(kPrefixo), QStringLiteral("O'Neil.pdf"));
    // Too long for the width: the action stops with the message, no name is made of it.
    for (const auto &f : std::initializer_list<std::function<QString()>>{
             [] { return pastaClinica(12345678); }, [] { return pastaProntuario(12345678901); },
             [] { return arquivoNuvem(12345678, 1, QStringLiteral("a")); }}) {
        // One digit over the width in each case: 8 for a clinic, 11 for a record. Cutting the
        // number instead would make a name that belongs to another clinic or patient.
        try {
            const QString nome = f();
            ADD_FAILURE() << "made " << nome.toStdString();
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), kTexto);
        }
    }
}

// Tests of the stored credentials, the connection and the control rows. Each starts from reset
// tables, with the client pointed at the Drive double through the HostLogin setting.
class DriveArquivamentoBanco : public DriveTeste
{
protected:
    void SetUp() override
    {
        DriveTeste::SetUp();
        TestDatabase::reset({"vestrel35_administradores.tk_refresh", "vestrel35_arquivo.controle_drive",
                             "vestrel35_administradores.cad_clientes"});
        conn = makeTestConnection();
        LocalSettings::setValue(QStringLiteral("Drive"), QStringLiteral("HostLogin"), local.base());
        cliente = std::make_unique<TGoogleDrive>(); // with the sign-in
        cliente->setExtraCaCertificates({LoopbackTls::authority()});
        // The characters + / = & have a meaning of their own in a form body, so this secret
        // reaches the double intact only if the client encodes it.
        local.setClient(QStringLiteral("cliente.apps"), QStringLiteral("a+b/c=d&e"));
    }
    void TearDown() override
    {
        // Stored outside the fixture, so it would otherwise still point later tests at this
        // double.
        LocalSettings::remove(QStringLiteral("Drive"), QStringLiteral("HostLogin"));
        DriveTeste::TearDown();
    }
    std::unique_ptr<DbConnection> conn;
};

// Works backwards: it picks the enciphered bytes first and deciphers them into a token, so that
// storing the token must put exactly those bytes in the column.
TEST_F(DriveArquivamentoBanco, EveryByteValueComesBackThroughTheColumn)
{
    // Tokens whose enciphered bytes are every value 0-255 (in two halves: the column holds 250).
    for (int metade = 0; metade < 2; ++metade) {
        QByteArray bytes;
        // The first round covers 0 to 127 and the second 128 to 255, each 128 characters long and
        // so within the column.
        for (int b = metade * 128; b < metade * 128 + 128; ++b)
            bytes.append(char(b));
        const QString token = decifra(Cp1252::decode(bytes));
        // Makes sure enciphering gives the chosen bytes back. If it did not, the rest of the round
        // would be testing other values than intended.
        ASSERT_EQ(cifra(token), Cp1252::decode(bytes));
        gravaRefreshToken(*conn, 1, token);
        const QString coluna =
            umValor("SELECT tk_refreshN FROM vestrel35_administradores.tk_refresh WHERE Cli_ID = 1").toString();
        // Compared as Cp1252 bytes, so a character changed by the connection or by the column's
        // character set shows up, as does one cut from the end.
        EXPECT_EQ(Cp1252::encode(coluna), bytes) << metade;
        // The second check goes through the ordinary reading, which deciphers the column as well.
        EXPECT_EQ(leCredenciais(*conn, 1).refreshToken, token) << metade;
    }
}

// Clinic 1 has credentials but no stored token, and clinic 2 has both, so a query that forgot the
// clinic would bring the wrong values.
TEST_F(DriveArquivamentoBanco, CredentialsOfTheClinicOnly)
{
    DriveTeste::credenciais(1, QStringLiteral("cliente.apps"), QStringLiteral("a+b/c=d&e"), QStringLiteral("P"));
    DriveTeste::credenciais(2, QStringLiteral("outra.apps"), QStringLiteral("outro"), QStringLiteral("M"));
    gravaRefreshToken(*conn, 2, QStringLiteral("1//da filial"));
    const Credenciais c = leCredenciais(*conn, 1);
    EXPECT_EQ(c.clientId, QStringLiteral("cliente.apps"));
    EXPECT_EQ(c.clientSecret, QStringLiteral("a+b/c=d&e"));
    EXPECT_EQ(c.tipo, QStringLiteral("P"));
    // A clinic without a token row gives an empty string and no error.
    EXPECT_EQ(c.refreshToken, QString()); // the branch's token stays out
    EXPECT_EQ(leCredenciais(*conn, 2).refreshToken, QStringLiteral("1//da filial"));
    // Stored enciphered, never in clear.
    EXPECT_NE(umValor("SELECT CliSec FROM vestrel35_administradores.cad_clientes WHERE Cli_ID = 1").toString(),
              QStringLiteral("a+b/c=d&e"));
}

// One client goes through the stages in order: types that do not connect, a connection with the
// stored token, then one where the service replaces that token. A second client ends with a
// refused sign-in.
TEST_F(DriveArquivamentoBanco, ConnectSignsInAndStoresTheRefreshToken)
{
    // With an unknown or empty type conecta() returns false, and the empty record after the loop
    // shows that the service was not asked at all.
    for (const char *tipo : {"X", ""}) {
        DriveTeste::credenciais(1, QStringLiteral("cliente.apps"), QStringLiteral("a+b/c=d&e"),
                                QString::fromLatin1(tipo));
        EXPECT_FALSE(conecta(*cliente, *conn, 1)) << tipo;
    }
    EXPECT_TRUE(local.received().isEmpty());

    DriveTeste::credenciais(1, QStringLiteral("cliente.apps"), QStringLiteral("a+b/c=d&e"), QStringLiteral("P"));
    // The token is made known to the double and stored for the clinic, so the sign-in can be done
    // with it and needs no consent.
    local.addRefreshToken(QStringLiteral("1//guardado"));
    gravaRefreshToken(*conn, 1, QStringLiteral("1//guardado"));
    local.setAccount({.drives = {{"d1", "Laudos"}}});
    ASSERT_TRUE(conecta(*cliente, *conn, 1));
    // The order is part of the check: the token comes first, since the other three requests are
    // made with it.
    EXPECT_EQ(rotas(), (QStringList{"token", "drives", "about", "root"}));
    EXPECT_EQ(cliente->SharedDrives(), QStringList{"d1=Laudos"});
    EXPECT_EQ(cliente->GetRootFolderID(), QStringLiteral("root0"));

    // A new refresh token from the service is stored (the row updated), enciphered.
    local.setNewRefreshOnRefresh(true);
    // The token the client got in the first connection is made useless on the service's side,
    // which forces the exchange in which the double hands out a new refresh token.
    local.expireTokens();
    // Emptied on the client's side too, so that it asks for another token instead of going on with
    // the one it holds.
    cliente->setAccessToken({});
    ASSERT_TRUE(conecta(*cliente, *conn, 1));
    const QString novo = cliente->RefreshToken();
    EXPECT_TRUE(novo.startsWith(QStringLiteral("1//refresh-")));
    EXPECT_EQ(leCredenciais(*conn, 1).refreshToken, novo);
    // Still one row: the new token replaced the old one, and reading cannot pick between two.
    EXPECT_EQ(umValor("SELECT COUNT(*) FROM vestrel35_administradores.tk_refresh WHERE Cli_ID = 1").toInt(), 1);
    EXPECT_NE(umValor("SELECT tk_refreshN FROM vestrel35_administradores.tk_refresh WHERE Cli_ID = 1").toString(), novo);

    // A refused sign-in: its error, nothing stored.
    local.revokeRefreshTokens();
    try {
        // A new client, because the first one still holds an access token and could connect
        // without the stored one.
        TGoogleDrive outro;
        outro.setExtraCaCertificates({LoopbackTls::authority()});
        // Once the stored token is refused the client turns to the consent. This handler answers
        // with the word "cancel" in place of a code, and the client ends the call with an error.
        outro.setOnAuthorizationCodeRequest(
            [](TGoogleDrive &, const DriveConsentimento &, QString &code) { code = QStringLiteral("cancel"); });
        conecta(outro, *conn, 1);
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Authorization cancelled"));
    }
    // The token stored before stays as it was, even though the service has just refused it.
    EXPECT_EQ(leCredenciais(*conn, 1).refreshToken, novo);
}

// The log column is a history with the newest line on top. The test writes a row, tries to change
// it from another clinic, then marks it from its own.
TEST_F(DriveArquivamentoBanco, ControlRowsAndTheirLogScopedByClinic)
{
    Registro r;
    r.cliId = 1;
    r.prontuario = 345;
    r.descricao = QStringLiteral("Exame de sangue");
    r.nomeArquivo = QStringLiteral("O'Neil.pdf");
    r.tamanhoBytes = 1024;
    r.usuario = 7;
    r.tipoUsuario = QStringLiteral("F");
    r.loginPor = QStringLiteral("Ana Recepção");
    // A fixed moment, so that the first line of the log can be compared to the second.
    r.quando = QDateTime(QDate(2024, 3, 5), QTime(9, 30, 15));
    const qint64 id = registra(*conn, r);
    ASSERT_GT(id, 0);
    const QString primeira = QStringLiteral("05/03/2024 09:30:15 - Ana Recepção - Incluiu o arquivo: O'Neil.pdf");
    // Joining the columns lets one query check them together. A NULL in any of them makes the
    // whole CONCAT NULL, and the comparison fails.
    EXPECT_EQ(umValor(QStringLiteral("SELECT CONCAT(Con_status, '|', Con_log, '|', Con_TamanhoBytes, '|', Usu_Tipo) "
                                     "FROM vestrel35_arquivo.controle_drive WHERE IDControle = %1")
                          .arg(id))
                  .toString(),
              QStringLiteral("A|") + primeira + QStringLiteral("|1024|F"));

    // Another clinic cannot mark it; its own can, the new line on top.
    EXPECT_FALSE(marcaRemovido(*conn, 2, id, QStringLiteral("intrusa")));
    // Uses the right row id with the wrong clinic. That nothing was written is proved by the last
    // check, where no line with "intrusa" appears in the log.
    EXPECT_FALSE(alteraDescricao(*conn, 2, id, r.descricao, QStringLiteral("intrusa"), QStringLiteral("Bia")));
    const QString segunda = linhaLog(QDateTime(QDate(2024, 3, 6), QTime(8, 0)), QStringLiteral("Ana Recepção"),
                                     QStringLiteral("removeu o arquivo."));
    EXPECT_TRUE(marcaRemovido(*conn, 1, id, segunda));
    // The status goes from A to E, and the row is kept with both lines of its log, parted by CRLF.
    EXPECT_EQ(umValor(QStringLiteral("SELECT CONCAT(Con_status, '|', Con_log) FROM vestrel35_arquivo.controle_drive "
                                     "WHERE IDControle = %1")
                          .arg(id))
                  .toString(),
              QStringLiteral("E|") + segunda + QStringLiteral("\r\n") + primeira);
}

// Tests the whole filing: a real file on disk, the folders and the file in the Drive double, and
// the control row in the test database.
class DriveArquivamentoEnvio : public DriveTeste
{
protected:
    void SetUp() override
    {
        DriveTeste::SetUp();
        TestDatabase::reset({"vestrel35_arquivo.controle_drive"});
        conn = makeTestConnection();
        QFile f(temporaria.filePath(QStringLiteral("exame.pdf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 20 bytes, the size that the control row and the details must report.
        f.write("%PDF exame de sangue");
        caminho = f.fileName();
        // The file's name, its size and the time are left unset on purpose: envia() takes them
        // from the path and the clock, as the stored row shows.
        registro.cliId = 12;
        registro.prontuario = 345;
        registro.descricao = QStringLiteral("Hemograma");
        registro.usuario = 7;
        registro.tipoUsuario = QStringLiteral("F");
        registro.loginPor = QStringLiteral("Ana");
    }
    // The items of the double with that name.
    QList<DriveLocal::Item> chamados(const QString &nome) const
    {
        QList<DriveLocal::Item> out;
        for (const auto &it : local.items())
            if (it.name == nome)
                out << it;
        return out;
    }
    int linhas() const { return umValor("SELECT COUNT(*) FROM vestrel35_arquivo.controle_drive").toInt(); }

    QTemporaryDir temporaria;
    QString caminho;
    Registro registro;
    std::unique_ptr<DbConnection> conn;
    // Fixes the time that goes into the log lines; a test moves it on when it needs a later day.
    FixedClock relogio{QDateTime(QDate(2024, 3, 5), QTime(9, 30))};
};

// The folders must be found by exact name and by parent, so each decoy is right in one of these
// and wrong in the other. A search that ignored either would file the exam in the wrong place.
TEST_F(DriveArquivamentoEnvio, FilesInTheClinicAndPatientFoldersAndRecordsTheRow)
{
    // Decoys: the clinic's name elsewhere, a longer name in the root, the patient folder's name
    // under another clinic's folder.
    local.addItem(pasta("e1", "CLI0000012", "outra"));
    // Ends in the clinic's name without being equal to it, so a search by part of the name would
    // take it for the folder.
    local.addItem(pasta("e2", "xCLI0000012", "root0"));
    local.addItem(pasta("c13", "CLI0000013", "root0"));
    local.addItem(pasta("e3", "PRO0000000345", "c13"));

    const Envio e = envia(*cliente, *conn, registro, caminho);
    EXPECT_TRUE(e.enviado);
    EXPECT_EQ(e.mensagem, QStringLiteral("Enviado."));
    const auto clinicas = chamados("CLI0000012");
    // The decoy e1 and the folder just made; the one starting with x has another name and is not
    // counted.
    ASSERT_EQ(clinicas.size(), 2);
    const DriveLocal::Item clinica = clinicas[1];
    EXPECT_EQ(clinica.parents, QStringList{"root0"});
    const auto pacientes = chamados("PRO0000000345");
    // Again one decoy and one new folder, the new one under the clinic's folder that was just
    // made.
    ASSERT_EQ(pacientes.size(), 2);
    EXPECT_EQ(pacientes[1].parents, QStringList{clinica.id});
    const auto arquivos = chamados("0000012.0000000345exame.pdf");
    ASSERT_EQ(arquivos.size(), 1);
    EXPECT_EQ(arquivos[0].parents, QStringList{pacientes[1].id});
    EXPECT_EQ(arquivos[0].content, QByteArray("%PDF exame de sangue"));
    // The row keeps the original name, exame.pdf, without the prefix of the cloud name, and the 20
    // bytes of the file.
    EXPECT_EQ(umValor("SELECT CONCAT(Cli_ID, '|', Pac_Codigo, '|', Con_status, '|', Con_NomeArquivo, '|', "
                      "Con_TamanhoBytes, '|', Cod_Usuario, '|', Usu_Tipo, '|', Con_log) FROM vestrel35_arquivo.controle_drive")
                  .toString(),
              QStringLiteral("12|345|A|exame.pdf|20|7|F|05/03/2024 09:30:00 - Ana - Incluiu o arquivo: exame.pdf"));

    // A second filing finds both folders.
    ASSERT_TRUE(envia(*cliente, *conn, registro, caminho).enviado);
    // The counts of the folders have not moved, so both were reused. The file appears twice, since
    // a second filing adds another item and another row and does not replace the first.
    EXPECT_EQ(chamados("CLI0000012").size(), 2);
    EXPECT_EQ(chamados("PRO0000000345").size(), 2);
    EXPECT_EQ(chamados("0000012.0000000345exame.pdf").size(), 2);
    EXPECT_EQ(linhas(), 2);
}

// Each stage is made to fail in turn: the clinic's folder, the patient's folder, the control row
// and finally the name itself.
TEST_F(DriveArquivamentoEnvio, FailuresSayWhatFailedAndLeaveNothingBehind)
{
    // The creation answers 201, which the client does not take as a folder made, so the filing
    // stops before the upload.
    local.force("create", {201});
    EXPECT_EQ(envia(*cliente, *conn, registro, caminho).mensagem, QStringLiteral("Erro ao criar diretório."));
    EXPECT_TRUE(local.received("upload").isEmpty());

    // Also takes away the forced answer, so that the next case fails for its own reason.
    local.reset();
    DriveLocal::Item arquivoCli = arquivo("f", "CLI0000012", "root0");
    // The name is taken by something that cannot hold folders. The filing stops at the patient's
    // folder, and the checks below show that no folder was created and nothing was uploaded.
    local.addItem(arquivoCli); // a file, not a folder, of the clinic's name
    EXPECT_EQ(envia(*cliente, *conn, registro, caminho).mensagem,
              QStringLiteral("Erro ao criar diretório do prontuário."));
    EXPECT_TRUE(local.received("upload").isEmpty());
    EXPECT_TRUE(local.received("create").isEmpty());

    // The row cannot be written: the cloud file is deleted, and the failure said.
    local.reset();
    // Moving the table away makes the insert fail while the cloud side goes on working.
    TestDatabase::execAsRoot("RENAME TABLE vestrel35_arquivo.controle_drive TO vestrel35_arquivo.controle_drive_fora");
    const Envio e = envia(*cliente, *conn, registro, caminho);
    // Put back before the checks, because linhas() reads this table and the later tests need it
    // too.
    TestDatabase::execAsRoot("RENAME TABLE vestrel35_arquivo.controle_drive_fora TO vestrel35_arquivo.controle_drive");
    EXPECT_FALSE(e.enviado);
    EXPECT_EQ(e.mensagem, QStringLiteral("Erro ao enviar arquivo."));
    // The content did reach the service once. So the empty search that follows means the file was
    // taken away again, not that it was never sent.
    EXPECT_EQ(local.received("content").size(), 1);
    EXPECT_TRUE(chamados("0000012.0000000345exame.pdf").isEmpty());
    EXPECT_EQ(linhas(), 0);

    // A clinic id too long for its width: the width's message, nothing asked.
    local.clearReceived();
    // Eight digits, one more than the clinic's width.
    registro.cliId = 12345678;
    try {
        envia(*cliente, *conn, registro, caminho);
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), kTexto);
    }
    // The names are made before the service is asked anything, so a bad id leaves no half-made
    // folders.
    EXPECT_TRUE(local.received().isEmpty());
}

// Follows one filed document from its search, through its details, to the trash, to the removal of
// a reference without a file, and to deletion for good.
TEST_F(DriveArquivamentoEnvio, FoundAlongItsFoldersRemovedAndDescribed)
{
    ASSERT_TRUE(envia(*cliente, *conn, registro, caminho).enviado);
    // The table was emptied in SetUp, so the highest id is the row just written.
    const qint64 id = umValor("SELECT MAX(IDControle) FROM vestrel35_arquivo.controle_drive").toLongLong();
    // The same name in another clinic's patient folder is not it.
    local.addItem(pasta("c13", "CLI0000013", "root0"));
    local.addItem(pasta("p13", "PRO0000000345", "c13"));
    // Carries the very same cloud name, so only the path from the root through clinic 12 can tell
    // the two files apart.
    local.addItem(arquivo("x13", "0000012.0000000345exame.pdf", "p13"));

    Achado a = localizaArquivo(*cliente, 12, 345, QStringLiteral("exame.pdf"));
    ASSERT_EQ(a.tipo, Existe::Arquivo);
    // The search must return the file under clinic 12 and not the one added under clinic 13.
    EXPECT_NE(a.item->ID(), QStringLiteral("x13"));
    EXPECT_EQ(a.item->Title().mid(kPrefixo), QStringLiteral("exame.pdf")); // the name the download proposes
    // A patient with no folder gives Nao, an ordinary answer and not an error.
    EXPECT_EQ(localizaArquivo(*cliente, 12, 346, QStringLiteral("exame.pdf")).tipo, Existe::Nao);

    // Details: six lines, the owner asked of the service (none here).
    local.clearReceived();
    // A value that is not known leaves its line in place with only the label, so there are six
    // lines in any case shown here.
    const QStringList linhas = detalhes(*cliente, a.item).split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas, (QStringList{"Arquivo:   0000012.0000000345exame.pdf", "Tamanho:   20",
                                   "Tipo MIME:  application/pdf", "Modificado:   ", "Armazenado por: ",
                                   "Somente Leitura: não"}));
    // The owner takes one request of its own to the service.
    EXPECT_EQ(local.received("permissions").size(), 1);

    // Removal to the trash, then the reference of a file gone.
    relogio.set(QDateTime(QDate(2024, 3, 6), QTime(8, 0)));
    // The row exists but belongs to clinic 12, so the call returns false; the log checked below
    // has no line from it.
    EXPECT_FALSE(remove(*cliente, *conn, 2, id, nullptr, false, QStringLiteral("Bia"))); // another clinic
    EXPECT_TRUE(remove(*cliente, *conn, 12, id, a.item, false, QStringLiteral("Bia")));
    // With false as the sixth argument the file is only marked as trashed and is still held by the
    // service.
    EXPECT_TRUE(local.item(a.item->ID()).trashed);
    EXPECT_TRUE(umValor(QStringLiteral("SELECT Con_log FROM vestrel35_arquivo.controle_drive WHERE IDControle = %1").arg(id))
                    .toString()
                    .startsWith(QStringLiteral("06/03/2024 08:00:00 - Bia - removeu o arquivo.\r\n05/03/2024 09:30:00")));
    // A file in the trash counts as not there, although the double still has it.
    EXPECT_EQ(localizaArquivo(*cliente, 12, 345, QStringLiteral("exame.pdf")).tipo, Existe::Nao);
    // With no item there is nothing to remove in the cloud: only the row is written, and its line
    // says that the file no longer existed.
    EXPECT_TRUE(remove(*cliente, *conn, 12, id, nullptr, false, QStringLiteral("Bia")));
    EXPECT_TRUE(umValor(QStringLiteral("SELECT Con_log FROM vestrel35_arquivo.controle_drive WHERE IDControle = %1").arg(id))
                    .toString()
                    .startsWith(QStringLiteral("06/03/2024 08:00:00 - Bia - removeu a referencia pois o arquivo não existe "
                                               "mais na nuvem.\r\n06/03/2024 08:00:00 - Bia - removeu o arquivo.")));

    // For good: the cloud file is gone.
    ASSERT_TRUE(envia(*cliente, *conn, registro, caminho).enviado);
    // The same name was filed again. The first copy is in the trash and is passed over, so this
    // finds the new one.
    a = localizaArquivo(*cliente, 12, 345, QStringLiteral("exame.pdf"));
    // Kept before the removal, for the check made after the file is gone.
    const QString idNuvem = a.item->ID();
    EXPECT_TRUE(remove(*cliente, *conn, 12, id, a.item, true, QStringLiteral("Bia")));
    // With true the item has left the double altogether, where the earlier removal left it there
    // marked as trashed.
    EXPECT_FALSE(local.hasItem(idNuvem));
}
