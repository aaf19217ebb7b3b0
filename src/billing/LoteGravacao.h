#pragma once
// The save of a 4.00 TISS lot file, all or nothing: the check against its version's official
// schema first (a refused file takes no number), then in one transaction: take the number, fill
// the header and the hash, write the file (and its ZIP when asked) under a temporary name, synced,
// make the export's record durable (LoteRegistro: every name with its bytes' hash), rename the
// files into place, record the path with the number, run the caller's writes (the lot's log
// line), flush the folder and every folder made for the file in its parent, and commit. Any
// failure removes what was written and rolls back: no row, no file, no number used. A COMMIT
// whose answer is lost is read again (LoteRegistro::Exportacao::confirma); what stays in doubt
// the program settles by itself. Without widgets: the outcome is a value the form shows.
//
//   LoteGravacao::Pedido p;
//   p.pasta = LoteGravacao::pastaDaOperadora(opFantasia);   // the folder kept open
//   p.zip = opZip == "O";
//   p.cliId = cli; p.lote = idLote;
//   p.escritas = [&](DbConnection &c, const QString &caminho) { ... LotLog ... };
//   SequencialGuiaReserva seq;
//   const LoteGravacao::Resultado r = LoteGravacao::grava(conn, msg, seq, p);
#include "LoteSequencia.h"
#include "TissMensagem.h"
#include "myProcsSistema.h"

#include <QFileDevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class DbConnection;

namespace LoteGravacao {

struct Pedido
{
    // The folder of the file, made and kept open: the files are written, packed and flushed
    // through it. Not open: the save stops with its reason (mensagemPasta). The folders it made
    // are flushed in their parents before the file is written.
    std::function<myProcs::PastaXML()> pasta;
    bool zip = false;                // also ".zip" of the same stem, the XML deflated inside
    qint64 cliId = 0;                // the clinic and the lot (IdLote), named by a doubt kept
    qint64 lote = 0;
    // The caller's writes in the same transaction, given the file's path.
    std::function<void(DbConnection &, const QString &caminho)> escritas;
};

struct Resultado
{
    enum class Tipo {
        Gravado,
        Problemas, // the data cannot make a valid file: what is missing or refused, one line each
        Pasta,     // "Não foi possível criar o diretório." (the caller shows it with its caption)
        Falha,     // the schema unusable, writing, packing, the path's length, the save's record: the reason
        Incerto    // the answer to COMMIT lost and the state not readable again: the files kept,
                   // the doubt kept for the program to settle, mensagem says so (mensagemIncerta)
    };
    Tipo tipo = Tipo::Falha;
    QString mensagem;
    QString caminho; // the XML file
    QString hash;
    qint64 numero = 0;
    bool gravado() const { return tipo == Tipo::Gravado; }
};

// The operator's dated folder (myProcs::AbreDirXML with the trade name).
std::function<myProcs::PastaXML()> pastaDaOperadora(const QString &fantasia);

// "Não foi possível criar o diretório: <motivo>." (a folder refused: myProcs::PastaXML::motivo);
// "Não foi possível criar o diretório." without a reason.
QString mensagemPasta(const QString &motivo);

// The longest path a file may have (GSTArquivo holds 255 characters).
inline constexpr int kCaminhoMax = 255;

// Writes the prepared message's bytes as `nome` in a folder kept open, as every lot file is
// written: under a temporary name in the folder, readable by its user only, synced to the disk
// (the result checked: a refused sync fails the write), then renamed into place through the
// folder's handle, so the name never shows a partial file and the file lands in the folder that
// was checked, whatever its name holds now. The reason when it could not, in Portuguese ("Não foi
// possível gravar o arquivo <caminho>: ..."; the system's own text goes to the log), and nothing
// is left under either name then; empty when written.
QString escreveArquivo(TissMensagem &mensagem, const PrivateFiles::Folder &pasta, const QString &nome);

// Flushes the folder kept open of the file `caminho` just renamed into place, through its handle,
// so the file's name survives a power cut: called after the last file is in place and before the
// commit that records it. The reason in Portuguese when the system refuses (the system's text
// goes to the log), or when the folder's name no longer holds that folder (refused as a folder
// that is no longer there); empty when done. A refusal is a failure of the save: nothing may be
// committed.
QString sincronizaPasta(const PrivateFiles::Folder &pasta, const QString &caminho);
// For each folder made for a file (`criadas`, outermost first: the lots' folder, the day's, the
// operator's), the folder that holds it, so a new folder's name survives a power cut: called as
// soon as they are made, before the file is written, so that folders of a save that then fails
// are durable for the next, which finds them and makes none. The reason names the folder that
// could not be flushed; empty when done. A folder that holds them and is one of `pasta`'s levels
// ("VestrelXML", the day's) is flushed through its handle.
QString sincronizaCriadas(const QStringList &criadas, const myProcs::PastaXML &pasta);

// A file written whole under a temporary name in a folder kept open, synced, not yet in place:
// `arquivo` renames it into place (commit) or drops it; `hash` is its bytes' hash (ResumoRapido).
// `erro` says why it could not (nothing left then).
struct Preparado
{
    std::unique_ptr<PrivateFiles::SaveFile> arquivo;
    QString hash;
    QString erro;
};
// The prepared message written a piece at a time, hashed as it goes.
Preparado preparaArquivo(TissMensagem &mensagem, const PrivateFiles::Folder &pasta, const QString &nome);
// Bytes in memory (a ZIP; an XML that is also packed).
Preparado preparaBytes(const QByteArray &bytes, const PrivateFiles::Folder &pasta, const QString &nome);

// Why a file could not be written, in plain Portuguese, from its error and what the folder
// shows (missing, a folder in the file's place, no permission, a full disk...): the program's
// one reason (WriteFailure::reason). The device's form logs the system's text.
QString motivoArquivo(QFileDevice::FileError erro, const QString &caminho);
QString motivoArquivo(const QFileDevice &arquivo, const QString &caminho);
// Why a folder could not be flushed, from the system's error number.
QString motivoSincronizacao(int numeroErro);

// Saves the message. A database failure throws EDatabaseError after removing the files; a
// conflict with another desk runs the save again, whole. The record that cannot be made: Falha,
// nothing saved. A lost answer to COMMIT is read again (the number's row naming the file):
// written, the save's result; not written, the files removed and the failure thrown; unknown,
// Incerto with the files and the doubt kept. Never run again.
Resultado grava(DbConnection &conn, TissMensagem &mensagem, LoteSequencia &sequencia, const Pedido &pedido);

} // namespace LoteGravacao
