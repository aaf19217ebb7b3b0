#pragma once
#include "PrivateFiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

// System routines: file sizes, special folders, the dated folder of the lot files, ZIP packing,
// running a program and waiting for it, the local IP addresses and the program's version.
namespace myProcs {

// Size in bytes of a file (64-bit); -1 when it cannot be read (missing, no access).
qint64 FileSize(const QString &path);

// The user's special folder of a CSIDL value; 26 (the application-data folder) is the one the
// program uses. Other values give an empty text.
QString GetSpecialFolderPath(int csidl);

// Today's folder of the lot files for `name`, base/VestrelXML/yyyy-mm-dd/name, made level by
// level when missing and kept open: "VestrelXML" and each level below it its user's alone (0700,
// also when it was there open to others), a link at a level refused. A file is written into
// `pasta` (or, for a file of "VestrelXML" itself, into `xml`) through the folder kept open, so a
// link swapped in for a level after the check is never written through.
struct PastaXML
{
    PrivateFiles::Folder xml;   // base/VestrelXML
    PrivateFiles::Folder dia;   // base/VestrelXML/yyyy-mm-dd
    PrivateFiles::Folder pasta; // base/VestrelXML/yyyy-mm-dd/name
    // The folders this call made, outermost first (a writer flushes each one's parent before it
    // records a file in them).
    QStringList criadas;
    // Why it could not be made, for a box ("… é um link simbólico, …", "… pertence a outro
    // usuário do computador"); empty when open, and when the name is not a plain folder name.
    QString motivo;
    bool isOpen() const { return pasta.isOpen(); }
    // The path of `pasta` with the final separator.
    QString caminho() const { return pasta.path() + QLatin1Char('/'); }
};
// Not open when a level cannot be made or is refused, or the name is not a plain folder name
// (empty, ".", "..", or holding a separator).
PastaXML AbreDirXML(const QString &name);

// A file the program wrote into a folder kept open, held open for a program of the desktop (a
// PDF reader, the desktop's viewer) that opens it by its path. The path is handed over only
// while it leads to the very file held, and no other user of the computer can change where it
// leads: every folder on the way is its owner's (the user's or the system's) and closed to the
// others' writes, or marked so that they cannot rename what is not theirs (the sticky bit).
//
//   myProcs::ArquivoParaAbrir arquivo;
//   if (!arquivo.grava(pasta, nome, bytes, &texto) || !(texto = arquivo.recusa()).isEmpty())
//       -> a box with `texto`, and nothing is opened
//   Desktop::openFile(arquivo.caminho());
class ArquivoParaAbrir
{
public:
    // Writes `bytes` as `nome` in `pasta` (a private file, through the folder's handle, see
    // PrivateFiles::SaveFile) and holds what was written. False with the box's text in
    // `mensagem` ("Não foi possível gravar o arquivo …: …") when it cannot.
    bool grava(const PrivateFiles::Folder &pasta, const QString &nome, const QByteArray &bytes, QString *mensagem);
    // Holds `nome` in `pasta` as its name holds it now (a file written there by another way),
    // opened through the folder's handle without following a link; false, with the box's text
    // in `mensagem`, when it cannot.
    bool segura(const PrivateFiles::Folder &pasta, const QString &nome, QString *mensagem);
    // The path a program is given.
    QString caminho() const { return m_caminho; }
    // Empty when the path may be handed over now; otherwise the box's text, which says why:
    // "O arquivo … não foi aberto: …".
    QString recusa() const;

private:
    QString m_caminho;
    QFile m_arquivo;
};

// Creates the ZIP file `zipName` in a folder kept open (replacing one that exists) holding the
// file `fileName` of the same folder under its own name (UTF-8, no folders), deflated; both go
// through the folder's handle. The archive is built under a temporary name and takes its final
// name only when complete, so a failure leaves an existing archive untouched. Never throws:
// false with the reason in `error` when it fails.
[[nodiscard]] bool Comprimir(const PrivateFiles::Folder &folder, const QString &zipName, const QString &fileName,
                             QString *error = nullptr);
// The ZIP archive's bytes, built in memory, holding `data` as the file `entryName` (UTF-8, no
// folders), deflated, modified at `modified`: the bytes Comprimir writes. Nothing, with the reason
// in `error`, when it fails (naming `filePath`, the file packed). Never throws.
std::optional<QByteArray> Compacta(const QByteArray &data, const QString &filePath, const QDateTime &modified,
                                   QString *error = nullptr);

// Starts `program` with its arguments (each one passed as it is, nothing is split or quoted);
// with `wait` blocks until it ends. False when it cannot be started, with the system's reason
// in `error` when given.
bool WinExecAndWait(const QString &program, const QStringList &arguments, bool wait, QString *error = nullptr);
// Starts a program checked and kept open (PrivateFiles::openProgram) detached, with its
// arguments as they are: the file started is the one checked, through its handle, whatever its
// folder's name holds by then (a script's interpreter, or the system's runner of a program of
// another system, reads it through that handle, the one descriptor besides 0, 1 and 2 left open
// in the started program: nothing else the program holds passes to it). On Windows it is started
// by its path. False when it cannot be started, with the system's reason in `error` when given.
bool StartProgram(const PrivateFiles::Program &program, const QStringList &arguments, QString *error = nullptr);

// The computer's IPv4 addresses in dotted form (loopback left out); empty when there is none.
QStringList getIPs();

// The program's version: major.minor.release.build.
QString GetVersao();

// The browser-emulation value of the embedded browser (11001 under the program's file name,
// at the key path the browser control reads), kept in the program's own settings store.
// False when the store cannot be written; start-up goes on either way.
bool ConfigurarEmulacaoWebBrowser();

} // namespace myProcs
