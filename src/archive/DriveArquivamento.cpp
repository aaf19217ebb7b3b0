/*
 * Files patient documents in a cloud drive and keeps a database row for what was filed. conecta
 * reads a clinic's enciphered credentials, hands them to the drive client and stores the refresh
 * token the client holds afterwards. envia then goes through pastaDoProntuario and sobe: folders
 * found or made, file uploaded, row written by registra. Finding and filing meet only through
 * names computed from the clinic and record numbers, so a change to a name function loses sight of
 * documents already filed. Nothing is remembered here between calls; the state is in the client,
 * the datasets and the database.
 */
#include "DriveArquivamento.h"

#include "DriveCliente.h"
#include "Cifras.h"
#include "Cp1252.h"
#include "myProcsTexto.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "AppError.h"

#include <VestrelConstants.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include "Clock.h"

namespace DriveArquivamento {

namespace {

// The formatter answers an oversized number with its message instead of digits, and the length
// tells the two apart: that message has 52 characters, while the widths asked here are 7 and 10.
// With 7 places, 42 gives "0000042".
QString numero(qint64 valor, int casas)
{
    const QString texto = myProcs::FormataNumeroDefinido(QString::number(valor), casas, QStringLiteral("D"));
    if (texto.size() != casas)
        throw AppError(texto); // the width's message: never a name made of it
    return texto;
}

// One key serves both directions, so changing it makes the stored client id, secret and refresh
// token undecipherable until they are written again.
QByteArray chave()
{
    return QByteArray(VestrelConstants::VESTREL_DRIVE_KEY);
}

} // namespace

QString pastaClinica(qint64 cliId)
{
    return QStringLiteral("CLI") + numero(cliId, 7);
}

QString numeroProntuario(qint64 prontuario)
{
    return numero(prontuario, 10);
}

QString pastaProntuario(qint64 prontuario)
{
    return QStringLiteral("PRO") + numeroProntuario(prontuario);
}

QString arquivoNuvem(qint64 cliId, qint64 prontuario, const QString &nomeDocumento)
{
    // No separator stands before the document's name: clinic 42, record 1234 and "exame.pdf" give
    // "0000042.0000001234exame.pdf". The prefix is 7 + 1 + 10 = 18 characters, which kPrefixo must
    // keep matching.
    return numero(cliId, 7) + QLatin1Char('.') + numeroProntuario(prontuario) + nomeDocumento;
}

QString cifra(const QString &texto)
{
    return Cp1252::decode(Cifras::VigenereCifraTexto(texto, chave()));
}

QString decifra(const QString &coluna)
{
    // The exact reverse of cifra: characters back to bytes first, then the cipher undone.
    return Cifras::VigenereDecifraTexto(Cp1252::encode(coluna), chave());
}

// The two reads are independent. Without a client row `tipo` stays empty, which conecta refuses;
// without a token row only the refresh token is empty, and the sign-in then has to ask for
// consent.
Credenciais leCredenciais(Dataset &dadosConexao, Dataset &refToken, qint64 cliId)
{
    Credenciais c;
    // The caller's dataset may still be open on an earlier statement, so it is closed before it
    // gets a new one.
    dadosConexao.close();
    DatasetSql::setSql(dadosConexao,
                       QStringLiteral("SELECT CliCh, CliSec, CliTipo FROM vestrel35_administradores.cad_clientes "
                                      "WHERE Cli_ID = :pCliID"));
    dadosConexao.setParam(QStringLiteral("pCliID"), cliId);
    dadosConexao.open();
    if (!dadosConexao.isEmpty()) {
        c.clientId = decifra(dadosConexao.value(QStringLiteral("CliCh")).toString());
        c.clientSecret = decifra(dadosConexao.value(QStringLiteral("CliSec")).toString());
        // Trimmed because conecta compares the whole text: "P " would otherwise not count as "P".
        c.tipo = dadosConexao.value(QStringLiteral("CliTipo")).toString().trimmed();
    }
    refToken.close();
    DatasetSql::setSql(refToken, QStringLiteral("SELECT Cli_ID, tk_refreshN FROM vestrel35_administradores.tk_refresh "
                                                "WHERE Cli_ID = :pCliID"));
    refToken.setParam(QStringLiteral("pCliID"), cliId);
    refToken.open();
    if (!refToken.isEmpty())
        c.refreshToken = decifra(refToken.value(QStringLiteral("tk_refreshN")).toString());
    return c;
}

Credenciais leCredenciais(DbConnection &conn, qint64 cliId)
{
    Dataset dados(&conn);
    Dataset token(&conn);
    return leCredenciais(dados, token, cliId);
}

void gravaRefreshToken(DbConnection &conn, qint64 cliId, const QString &refreshToken)
{
    Dataset grava(&conn);
    // The update branch depends on a unique key over Cli_ID; without one, each call would add
    // another row for the clinic.
    DatasetSql::setSql(
        grava, QStringLiteral("INSERT INTO vestrel35_administradores.tk_refresh (Cli_ID, tk_refreshN) "
                              "VALUES (:pCliID, :pToken) ON DUPLICATE KEY UPDATE tk_refreshN = VALUES(tk_refreshN)"));
    grava.setParam(QStringLiteral("pCliID"), cliId);
    grava.setParam(QStringLiteral("pToken"), cifra(refreshToken));
    grava.execute();
}

bool conecta(TGoogleDrive &drive, Dataset &dadosConexao, Dataset &refToken, qint64 cliId)
{
    const Credenciais c = leCredenciais(dadosConexao, refToken, cliId);
    // An unknown clinic ends here too, since its kind is empty. The client has not been touched
    // yet and keeps what it had.
    if (c.tipo != QLatin1String("P") && c.tipo != QLatin1String("M"))
        return false;
    // All three credentials must be in place before LoadDrives, whose request needs an access
    // token obtained with them.
    drive.setRefreshToken(c.refreshToken);
    drive.setClientID(c.clientId);
    drive.setClientSecret(c.clientSecret);
    // Items found earlier belong to the previous connection. An Achado holds a pointer into this
    // cache, so one obtained before conecta must not be used after it.
    drive.ClearFindCache();
    drive.LoadDrives();
    drive.GetQuota();
    // Read back from the client after the requests, because the sign-in may have replaced the
    // token. The write uses the connection of `refToken`, which therefore must have one.
    gravaRefreshToken(*refToken.connection(), cliId, drive.RefreshToken());
    return true;
}

bool conecta(TGoogleDrive &drive, DbConnection &conn, qint64 cliId)
{
    Dataset dados(&conn);
    Dataset token(&conn);
    return conecta(drive, dados, token, cliId);
}

// Counts UTF-16 units: 255 pass, 256 do not, and a character outside the basic plane, such as an
// emoji, counts as two. registra and alteraDescricao do not ask this themselves, so the caller
// asks it first.
bool descricaoCabe(const QString &descricao)
{
    return descricao.size() <= kDescricaoMax;
}

// Ends without a line break; the functions that put a line on top of an existing log add the CR LF
// themselves.
QString linhaLog(const QDateTime &quando, const QString &quem, const QString &oQue)
{
    return quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" - ") + quem
           + QStringLiteral(" - ") + oQue;
}

qint64 registra(DbConnection &conn, const Registro &r)
{
    const DbConnection::Lease lease(conn); // the insert and its id on one session
    Dataset ins(&conn);
    DatasetSql::setSql(
        ins,
        QStringLiteral(
            "INSERT INTO vestrel35_arquivo.controle_drive (Pac_Codigo, Cli_ID, Con_Descricao, ConDataInclusao, "
            "Con_log, "
            "Con_status, Con_NomeArquivo, Con_TamanhoBytes, Cod_Usuario, Usu_Tipo) VALUES (:pPac_Codigo, :pCli_ID, "
            ":pCon_Descricao, :pConDataInclusao, :pCon_log, 'A', :pCon_NomeArquivo, :pCon_TamanhoBytes, :pCod_Usuario, "
            ":pUsu_Tipo)"));
    ins.setParam(QStringLiteral("pPac_Codigo"), r.prontuario);
    ins.setParam(QStringLiteral("pCli_ID"), r.cliId);
    ins.setParam(QStringLiteral("pCon_Descricao"), r.descricao);
    ins.setParam(QStringLiteral("pConDataInclusao"), r.quando);
    // The first line of the log gets no CR LF: later lines go above it, so it stays the last one.
    ins.setParam(QStringLiteral("pCon_log"),
                 linhaLog(r.quando, r.loginPor, QString(QStringLiteral("Incluiu o arquivo: ") + r.nomeArquivo)));
    ins.setParam(QStringLiteral("pCon_NomeArquivo"), r.nomeArquivo);
    ins.setParam(QStringLiteral("pCon_TamanhoBytes"), r.tamanhoBytes);
    ins.setParam(QStringLiteral("pCod_Usuario"), r.usuario);
    ins.setParam(QStringLiteral("pUsu_Tipo"), r.tipoUsuario);
    ins.execute();
    QSqlQuery id = conn.exec(QStringLiteral("SELECT LAST_INSERT_ID()"));
    // 0 means that the id could not be read, although the insert has already gone through.
    return id.next() ? id.value(0).toLongLong() : 0;
}

bool marcaRemovido(DbConnection &conn, qint64 cliId, qint64 idControle, const QString &linha)
{
    Dataset upd(&conn);
    // The row stays in the table, only marked. CONCAT gives NULL when any argument is NULL, so the
    // log has to hold text already, as registra sees to.
    DatasetSql::setSql(upd,
                       QStringLiteral("UPDATE vestrel35_arquivo.controle_drive SET Con_log = CONCAT(:pLinha, Con_log), "
                                      "Con_status = 'E' WHERE Cli_ID = :pCliID AND IDControle = :pIDControle"));
    upd.setParam(QStringLiteral("pLinha"), QString(linha + QStringLiteral("\r\n")));
    upd.setParam(QStringLiteral("pCliID"), cliId);
    upd.setParam(QStringLiteral("pIDControle"), idControle);
    // The new log line changes even a row already marked 'E', so a repeated call returns true
    // again and adds a second line.
    return upd.execute() > 0;
}

// `anterior` goes only into the log line; it is not compared with the description stored in the
// row.
bool alteraDescricao(DbConnection &conn, qint64 cliId, qint64 idControle, const QString &anterior, const QString &nova,
                     const QString &quem)
{
    Dataset upd(&conn);
    DatasetSql::setSql(
        upd, QStringLiteral("UPDATE vestrel35_arquivo.controle_drive SET Con_log = CONCAT(:pLinha, Con_log), "
                            "Con_Descricao = :pDescricao WHERE Cli_ID = :pCliID AND IDControle = :pIDControle"));
    upd.setParam(QStringLiteral("pLinha"), QString(linhaLog(Clock::now(), quem,
                                                            QStringLiteral("Alterou a descrição do arquivo de: ")
                                                                + anterior + QStringLiteral(" para: ") + nova)
                                                   + QStringLiteral("\r\n")));
    upd.setParam(QStringLiteral("pDescricao"), nova);
    upd.setParam(QStringLiteral("pCliID"), cliId);
    upd.setParam(QStringLiteral("pIDControle"), idControle);
    return upd.execute() > 0;
}

Achado localiza(TGoogleDrive &drive, const QString &parentId, const QString &nome)
{
    // "root" is the Drive API's alias for the top folder, so no id has to be looked up for it.
    const QString pai = parentId.isEmpty() ? QStringLiteral("root") : parentId;
    TGDFileInfo *item = nullptr;
    // For the top folder the condition reads 'root' in parents and trashed=false. An item in the
    // trash is thus not found, and pastaDoProntuario makes a new folder instead of filing into a
    // trashed one. Any result other than 0 counts as not found.
    if (drive.FindByName(item, nome, QLatin1Char('\'') + pai + QStringLiteral("' in parents and trashed=false")) != 0)
        return {};
    return {item->IsDir() ? Existe::Pasta : Existe::Arquivo, item};
}

PastaProntuario pastaDoProntuario(TGoogleDrive &drive, qint64 cliId, qint64 prontuario)
{
    const QString clinica = pastaClinica(cliId);
    const QString paciente = pastaProntuario(prontuario);
    Achado pastaCli = localiza(drive, QString(), clinica);
    // Only a missing folder is made. Creating without looking first would give a second one, as
    // Drive accepts several items of the same name.
    if (pastaCli.tipo == Existe::Nao) {
        pastaCli.item = drive.CreateFolder(clinica, QString());
        if (!pastaCli.item)
            return {{}, QStringLiteral("Erro ao criar diretório.")};
        pastaCli.tipo = Existe::Pasta;
    }
    // Reached with a plain file that bears the clinic folder's name; nothing can be filed inside
    // it.
    if (pastaCli.tipo != Existe::Pasta)
        return {{}, QStringLiteral("Erro ao criar diretório do prontuário.")};
    Achado pastaPac = localiza(drive, pastaCli.item->ID(), paciente);
    if (pastaPac.tipo == Existe::Nao) {
        pastaPac.item = drive.CreateFolder(paciente, pastaCli.item->ID());
        // A failed creation stays Existe::Nao, so the check below answers both for it and for a
        // plain file of that name.
        pastaPac.tipo = pastaPac.item ? Existe::Pasta : Existe::Nao;
    }
    if (pastaPac.tipo != Existe::Pasta)
        return {{}, QStringLiteral("Erro ao criar diretório do prontuário.")};
    return {pastaPac.item->ID(), {}};
}

// `r` is a copy, so the name, size and time filled in here do not reach the caller's record.
Envio sobe(TGoogleDrive &drive, DbConnection &conn, Registro r, const QString &pastaId, const QString &caminho)
{
    r.nomeArquivo = QFileInfo(caminho).fileName();
    // Built before the file is opened: a number too long throws here, with nothing sent.
    const QString nuvem = arquivoNuvem(r.cliId, r.prontuario, r.nomeArquivo);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("Erro ao enviar arquivo.")};
    r.tamanhoBytes = arquivo.size();
    TGDFileInfo *enviado = drive.Upload(&arquivo, nuvem, pastaId);
    arquivo.close();
    if (!enviado)
        return {false, QStringLiteral("Erro ao enviar arquivo.")};
    // The time is taken after the upload, so the row and its log line carry the moment the filing
    // was complete.
    r.quando = Clock::now();
    try {
        registra(conn, r);
    } catch (const EDatabaseError &) {
        // The false asks for deletion for good rather than the trash. Only a database error is
        // undone this way; other exceptions leave the function without it.
        drive.Remove(enviado, false); // no cloud file without its row
        return {false, QStringLiteral("Erro ao enviar arquivo.")};
    }
    return {true, QStringLiteral("Enviado.")};
}

Envio envia(TGoogleDrive &drive, DbConnection &conn, Registro r, const QString &caminho)
{
    arquivoNuvem(r.cliId, r.prontuario, QString()); // a number too long stops here, before any request
    const PastaProntuario pasta = pastaDoProntuario(drive, r.cliId, r.prontuario);
    // An empty id is the sign of failure. Folders made before a later failure stay in the drive,
    // and the next call finds them by name.
    if (pasta.id.isEmpty())
        return {false, pasta.erro};
    return sobe(drive, conn, std::move(r), pasta.id, caminho);
}

// Follows the same path as pastaDoProntuario but creates nothing, so looking for a document leaves
// the drive unchanged.
Achado localizaArquivo(TGoogleDrive &drive, qint64 cliId, qint64 prontuario, const QString &nomeDocumento)
{
    const QString nuvem = arquivoNuvem(cliId, prontuario, nomeDocumento);
    const Achado clinica = localiza(drive, QString(), pastaClinica(cliId));
    if (clinica.tipo != Existe::Pasta)
        return {};
    const Achado paciente = localiza(drive, clinica.item->ID(), pastaProntuario(prontuario));
    if (paciente.tipo != Existe::Pasta)
        return {};
    // The answer can also be Existe::Pasta when a folder bears that name, so the caller has to
    // look at the kind before treating the item as a document.
    return localiza(drive, paciente.item->ID(), nuvem);
}

bool remove(TGoogleDrive &drive, DbConnection &conn, qint64 cliId, qint64 idControle, TGDFileInfo *arquivo,
            bool paraSempre, const QString &quem)
{
    // The client's second argument means "to the trash", hence the negation. The cloud comes
    // before the row: if this call throws, the row is not marked as removed.
    if (arquivo)
        drive.Remove(arquivo, !paraSempre);
    const QString oQue = arquivo ? QStringLiteral("removeu o arquivo.")
                                 : QStringLiteral("removeu a referencia pois o arquivo não existe mais na nuvem.");
    return marcaRemovido(conn, cliId, idControle, linhaLog(Clock::now(), quem, oQue));
}

// `arquivo` must not be null here, unlike in remove.
QString detalhes(TGoogleDrive &drive, TGDFileInfo *arquivo)
{
    return QStringLiteral("Arquivo:   ") + arquivo->Title() + QStringLiteral("\r\nTamanho:   ")
           + QString::number(arquivo->Size()) + QStringLiteral("\r\nTipo MIME:  ") + arquivo->MIMEType()
           + QStringLiteral("\r\nModificado:   ") + arquivo->Modified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
           + QStringLiteral("\r\nArmazenado por: ") + drive.GetOwnerDisplayName(arquivo)
           + QStringLiteral("\r\nSomente Leitura: ") + (arquivo->ReadOnly() ? QStringLiteral("sim") : QStringLiteral("não"));
}

} // namespace DriveArquivamento
