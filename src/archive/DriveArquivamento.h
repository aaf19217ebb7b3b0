#pragma once
// The filing of patient documents in the clinic's cloud drive, without widgets: the names in
// the drive, the clinic's stored credentials and refresh token, the connect, and the control
// rows of vestrel35_arquivo.controle_drive. Every statement is scoped by the clinic.
//
// Names: the clinic folder "CLI" + Cli_ID in 7 digits in the root, the patient folder "PRO" +
// the record number in 10 digits inside it, the cloud file Cli_ID (7) + "." + record (10) + the
// document's own name inside that. A number too long for its width stops the action with
// "Quantidade de casas do texto ultrapassa a informada." (AppError), never a folder of that name.
#include <QDateTime>
#include <QString>

class Dataset;
class DbConnection;
class TGDFileInfo;
class TGoogleDrive;

namespace DriveArquivamento {

inline constexpr int kPrefixo = 18; // characters before the document's name in a cloud file

QString pastaClinica(qint64 cliId);
QString numeroProntuario(qint64 prontuario); // 10 digits
QString pastaProntuario(qint64 prontuario);
QString arquivoNuvem(qint64 cliId, qint64 prontuario, const QString &nomeDocumento);

// A stored credential: the Vigenère cipher (VESTREL_DRIVE_KEY) of the text's Windows-1252
// bytes, kept in a text column as Windows-1252 characters, so every byte value comes back.
QString cifra(const QString &texto);
QString decifra(const QString &coluna);

struct Credenciais
{
    QString clientId;
    QString clientSecret;
    QString refreshToken; // empty without a stored row
    QString tipo;         // "P" and "M" allow a connection
};
Credenciais leCredenciais(DbConnection &conn, qint64 cliId);
// The same through the caller's datasets: `dadosConexao` (CliCh, CliSec, CliTipo of the clinic)
// and `refToken` (its tk_refresh row), given their statements and opened for the clinic here.
Credenciais leCredenciais(Dataset &dadosConexao, Dataset &refToken, qint64 cliId);
// The refresh token stored enciphered for the clinic (inserted or replaced, one statement).
void gravaRefreshToken(DbConnection &conn, qint64 cliId, const QString &refreshToken);

// Connects the client with the clinic's credentials: false without a request when the kind is
// neither "P" nor "M"; otherwise the shared drives and the quota (and root) are read, which
// signs in, and the refresh token is stored. Errors of the sign-in or the requests pass.
bool conecta(TGoogleDrive &drive, DbConnection &conn, qint64 cliId);
bool conecta(TGoogleDrive &drive, Dataset &dadosConexao, Dataset &refToken, qint64 cliId);

// A description longer than the column: refused before anything is sent or written.
inline constexpr int kDescricaoMax = 255;
inline const char *const kDescricaoLonga = "A descrição aceita no máximo 255 caracteres.";
bool descricaoCabe(const QString &descricao);

// A control row of a document just filed.
struct Registro
{
    qint64 cliId = 0;
    qint64 prontuario = 0;
    QString descricao;
    QString nomeArquivo; // the document's own name
    qint64 tamanhoBytes = 0;
    qint64 usuario = 0;
    QString tipoUsuario; // "F", "A", "M"
    QString loginPor;    // who, as the log line names them
    QDateTime quando;
};
// Inserts the row ("A", its log line "<dd/MM/yyyy hh:mm:ss> - <who> - Incluiu o arquivo: <name>")
// and returns its IDControle.
qint64 registra(DbConnection &conn, const Registro &r);
// Puts `linha` + CR LF on top of the row's log and marks it "E", in one statement scoped by
// the clinic; false when the clinic has no such row.
bool marcaRemovido(DbConnection &conn, qint64 cliId, qint64 idControle, const QString &linha);
// A new description: "<when> - <who> - Alterou a descrição do arquivo de: <old> para: <new>" +
// CR LF on top of the row's log, in one statement scoped by the clinic; false without that row.
bool alteraDescricao(DbConnection &conn, qint64 cliId, qint64 idControle, const QString &anterior, const QString &nova,
                     const QString &quem);
// The item of that exact name inside the parent (empty: the root), not in the trash: folders
// first. Quote and backslash are escaped in the search; nothing else of the drive answers.
enum class Existe { Nao, Pasta, Arquivo };
struct Achado
{
    Existe tipo = Existe::Nao;
    TGDFileInfo *item = nullptr; // lives in the client's find cache
};
Achado localiza(TGoogleDrive &drive, const QString &parentId, const QString &nome);

// Files a local document: the clinic folder in the root and the patient folder in it (each made
// when missing), the cloud file in that, then the control row. The outcome's text is the one to
// show: "Enviado.", "Erro ao criar diretório.", "Erro ao criar diretório do prontuário." or "Erro
// ao enviar arquivo." (also when the row cannot be written: the cloud file is then deleted).
// `r` gives clinic, record, description and who; its name, size and time are filled here.
// Errors of the requests pass.
struct Envio
{
    bool enviado = false;
    QString mensagem;
};
Envio envia(TGoogleDrive &drive, DbConnection &conn, Registro r, const QString &caminho);

// The two steps of envia. The patient's folder (the clinic's found or made in the root, the
// patient's found or made in it): its id, or the failure's text with an empty id.
struct PastaProntuario
{
    QString id;
    QString erro;
};
PastaProntuario pastaDoProntuario(TGoogleDrive &drive, qint64 cliId, qint64 prontuario);
// The upload of the local file into that folder and its control row (the cloud file deleted
// again when the row cannot be written).
Envio sobe(TGoogleDrive &drive, DbConnection &conn, Registro r, const QString &pastaId, const QString &caminho);

// The cloud file of a filed document, found by its exact name along its folders (the clinic's
// in the root, the patient's in it); Existe::Nao when any of them is missing.
Achado localizaArquivo(TGoogleDrive &drive, qint64 cliId, qint64 prontuario, const QString &nomeDocumento);

// Removes a filed document whose cloud file was found (to the trash, or for good) and marks its
// row "E" with "<when> - <who> - removeu o arquivo." on top of its log; without a cloud file
// (`arquivo` null) only the row, with "... - removeu a referencia pois o arquivo não existe mais
// na nuvem.". False when the clinic has no such row.
bool remove(TGoogleDrive &drive, DbConnection &conn, qint64 cliId, qint64 idControle, TGDFileInfo *arquivo,
            bool paraSempre, const QString &quem);

// The cloud file's details, one line each: name, size in bytes, MIME type, modification,
// who stores it (one request) and read-only, joined by CR LF.
QString detalhes(TGoogleDrive &drive, TGDFileInfo *arquivo);

// A log line: "<dd/MM/yyyy hh:mm:ss> - <who> - <what>".
QString linhaLog(const QDateTime &quando, const QString &quem, const QString &oQue);

} // namespace DriveArquivamento
