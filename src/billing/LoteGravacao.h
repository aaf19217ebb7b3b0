#pragma once
// The save of a TISS lot file, all or nothing: the check against its version's official schema
// first (a refused file takes no number), then in one transaction: take the number, fill the
// header and the hash, write the file under a temporary name and rename it, pack it into a ZIP
// when asked, record the path with the number, run the caller's writes (the lot's log line),
// flush the folder and every folder made for the file in its parent (the new names made durable)
// and commit. Any failure removes what was written and rolls back: no row, no file, no number
// used. A COMMIT whose answer is lost with the connection may have been written: the files stay
// until a read on a new connection tells (written: the save's result; not written: the files
// go and the failure is thrown; no answer: Incerto, the files kept). Without widgets: the
// outcome is a value the form shows.
//
//   LoteGravacao::Pedido p;
//   p.pasta = LoteGravacao::pastaDaOperadora(opFantasia);
//   p.zip = opZip == "O";
//   p.escritas = [&](DbConnection &c, const QString &caminho) { ... LotLog ... };
//   SequencialGuiaReserva seq;
//   const LoteGravacao::Resultado r = LoteGravacao::grava(conn, msg, seq, p);
#include "LoteSequencia.h"
#include "TissMensagem.h"

#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <functional>

class DbConnection;
class TransactionGuard;

namespace LoteGravacao {

struct Pedido
{
    // The folder of the file, ending with "/"; "F" when it cannot be made. `criadas` gets the
    // folders it made (each flushed in its parent before the commit).
    std::function<QString(QStringList &criadas)> pasta;
    bool zip = false;                // also ".zip" of the same stem, the XML deflated inside
    // The caller's writes in the same transaction, given the file's path.
    std::function<void(DbConnection &, const QString &caminho)> escritas;
};

struct Resultado
{
    enum class Tipo {
        Gravado,
        Problemas, // the data cannot make a valid file: what is missing or refused, one line each
        Pasta,     // "Não foi possível criar o diretório." (the caller shows it with its caption)
        Falha,     // the schema unusable, writing, packing, the path's length: the reason
        Incerto    // the answer to COMMIT lost and the state not readable again: the files kept,
                   // mensagem says so (mensagemIncerta); the caller adds what to check
    };
    Tipo tipo = Tipo::Falha;
    QString mensagem;
    QString caminho; // the XML file
    QString hash;
    qint64 numero = 0;
    bool gravado() const { return tipo == Tipo::Gravado; }
};

// The operator's dated folder (myProcs::CriaDirXML with the trade name).
std::function<QString(QStringList &criadas)> pastaDaOperadora(const QString &fantasia);

// "Não foi possível criar o diretório: <why>." for the last folder refused on this thread
// (myProcs::MotivoDirXML).
QString mensagemPasta();

// The longest path a file may have (GSTArquivo holds 255 characters).
inline constexpr int kCaminhoMax = 255;

// Writes the prepared message's bytes to `caminho` as every lot file is written: under a
// temporary name in its folder, readable by its user only, synced to the disk (the result
// checked: a refused sync fails the write), then renamed into place, so the name never shows a
// partial file. The reason when it could not, in Portuguese ("Não foi possível gravar o
// arquivo <caminho>: a pasta ... não existe."; the system's own text goes to the log), and
// nothing is left under either name then; empty when written.
QString escreveArquivo(TissMensagem &mensagem, const QString &caminho);

// Flushes the folder of the file just renamed into place, so the file's name survives a power
// cut: called after the last file is in place and before the commit that records it. The
// reason in Portuguese when the system refuses (the system's text goes to the log); empty
// when done. A refusal is a failure of the save: nothing may be committed.
QString sincronizaPasta(const QString &caminho);
// For each folder made for a file (`criadas`, outermost first: the lots' folder, the day's, the
// operator's), the folder that holds it, so a new folder's name survives a power cut: called as
// soon as they are made, before the file is written, so that folders of a save that then fails
// are durable for the next, which finds them and makes none. The reason names the folder that
// could not be flushed; empty when done.
QString sincronizaCriadas(const QStringList &criadas);

// Commits the save's transaction `tx` of `conn`. When the answer to COMMIT is lost the server
// may have committed: the state is read again on a new connection of `conn`'s settings (its own,
// closed at the end; `conn` and its status untouched), where `gravou` runs in a transaction whose
// locking read waits for the lost transaction to end on the server (at most 10 s) and says
// whether the save's rows are there. True when committed (or read as committed); false when that
// could not be told (the reason goes to the log; the caller keeps its files and says so). The
// failure is thrown again when the server refused the commit or the read shows nothing of it.
// `oQue` names the save in the log.
bool confirmaCommit(TransactionGuard &tx, DbConnection &conn, const std::function<bool(DbConnection &)> &gravou,
                    const QString &oQue);
// "A conexão com o servidor foi perdida durante a gravação do lote e não foi possível confirmar se
// ela foi concluída. O arquivo <caminho> foi mantido." (two files: "Os arquivos <a> e <b> foram
// mantidos.")
QString mensagemIncerta(const QStringList &arquivos);

// Why a file could not be written, in plain Portuguese, from its error and what the folder
// shows (missing, a folder in the file's place, no permission, a full disk...): the program's
// one reason (WriteFailure::reason). The device's form logs the system's text.
QString motivoArquivo(QFileDevice::FileError erro, const QString &caminho);
QString motivoArquivo(const QFileDevice &arquivo, const QString &caminho);
// Why a folder could not be flushed, from the system's error number.
QString motivoSincronizacao(int numeroErro);

// Saves the message. A database failure throws EDatabaseError after removing the files; a
// conflict with another desk runs the save again, whole. A lost answer to COMMIT is read again
// (confirmaCommit, with the sequence's registrado): written, the save's result; not written, the
// files removed and the failure thrown; unknown, Incerto with the files kept. Never run again.
Resultado grava(DbConnection &conn, TissMensagem &mensagem, LoteSequencia &sequencia, const Pedido &pedido);

} // namespace LoteGravacao
