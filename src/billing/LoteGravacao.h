#pragma once
// The save of a TISS lot file, all or nothing: the check against its version's official schema
// first (a refused file takes no number), then in one transaction: take the number, fill the
// header and the hash, write the file under a temporary name and rename it, pack it into a ZIP
// when asked, record the path with the number, run the caller's writes (the lot's log line),
// flush the folder and every folder made for the file in its parent (the new names made durable)
// and commit. Any failure removes what was written and rolls back: no row, no file, no number
// used. Right before the COMMIT a record of the save (its proof, the database that takes it, its
// files with their nodes and hashes) is made durable in the user's private data: a lost answer,
// a kill or a power cut from then on leaves it, and the program settles it (confereDuvidas); no
// record, no COMMIT. The record goes once the outcome is known. A COMMIT whose answer is lost may
// have been written: the files stay until a read on a new connection of the save's proof tells
// (written: the save's result; not written: the files go and the failure is thrown; no answer:
// Incerto, the files and the record kept). Without widgets: the outcome is a value the form shows.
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
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class DbConnection;
class TransactionGuard;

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

// What proves on the server that a save's transaction was committed: something only that
// transaction writes, read as committed. A new-standard file: the number's row names the file's
// path (sequencial_guia). An older lot: the lot's row holds the export's own mark among the marks
// of its exports (lotes_cabecalho.Lot_Exportacoes, newest first).
struct Prova
{
    enum class Tipo { ArquivoNovo, LoteAntigo };
    Tipo tipo = Tipo::ArquivoNovo;
    qint64 cliId = 0;
    qint64 lote = 0;   // IdLote or Lot_Cod
    qint64 numero = 0; // the file's number
    QString marca;     // the file's path (ArquivoNovo); the export's mark (LoteAntigo)
};
// A new mark for an older lot's export: 32 hexadecimal digits, never given twice.
QString novaMarca();
// The statement an older lot's export writes its mark with, on top of the lot's marks
// (:marca; the newest kMarcasGuardadas kept).
QString marcaNoLote();
inline constexpr int kMarcasGuardadas = 100;
// Whether the proof is on the server: a locking read inside the caller's transaction, so a save
// still ending there (its answer to COMMIT lost) is waited for. Throws EDatabaseError.
bool consta(DbConnection &conn, const Prova &prova);

// The files a save writes, removed when it goes unless kept (committed, or in doubt). A file is
// removed only while its name still holds the file this save put there (another desk's file of
// the same name left alone), read and removed through the folder it was written in (its handle
// kept: a link put in the folder's place is not followed). The save's record (registra) goes with
// it, unless the doubt is kept.
class Arquivos
{
public:
    Arquivos() = default;
    ~Arquivos();
    Arquivos(const Arquivos &) = delete;
    Arquivos &operator=(const Arquivos &) = delete;
    // `nome` is in place in the folder (call it once the file is there).
    void escrito(const PrivateFiles::Folder &pasta, const QString &nome);
    // Committed: the files kept, the record removed.
    void guarda() { m_guardar = true; }
    // In doubt: the files and the record kept.
    void mantemDuvida() { m_guardar = m_duvida = true; }
    QStringList caminhos() const;
    // Makes the save's record durable before any of its files is written: the proof, the
    // database `conn` is in (read in the save's transaction), the files' folder and the names of
    // the files it is about to write (`nomes`). The reason, for a box, when it could not (the
    // folder of the records unusable, the disk...); empty when in place.
    QString anuncia(DbConnection &conn, const Prova &prova, const QString &pasta, const QStringList &nomes);
    // Completes the record before the COMMIT: each file written with its node and the hash
    // (BLAKE2b-256) of its bytes. The reason when it could not; empty when in place.
    QString registra();
    // The identity of the database named by the record.
    QString banco() const { return m_banco; }

private:
    struct Feito
    {
        QString caminho;
        QString nome;
        int origem = -1;                  // the handle of the folder given
        std::shared_ptr<const int> pasta; // a handle of its own of the folder
        QString no;                       // what the name held when written ("device:node"); empty: not read
    };
    QList<Feito> m_feitos;
    bool m_guardar = false;
    bool m_duvida = false;
    QString escreve(const QJsonObject &registro, bool novoNome);

    std::shared_ptr<PrivateFiles::Folder> m_registros; // the records' folder, once written there
    QString m_registro;                               // the record's name in it
    QJsonObject m_registroBase;                       // what both steps of the record say
    QString m_banco;
    int m_trava = -1; // holds the lock of the record in place while the save runs
};

// How a COMMIT ended (confirmaCommit).
struct Desfecho
{
    enum class Tipo {
        Gravado,    // committed (or read as committed): the files kept
        Incerto,    // not known: the files and the record kept; mensagem is the box
        SemRegistro // the record could not be made: nothing committed; mensagem is the box
    };
    Tipo tipo = Tipo::Gravado;
    QString mensagem;
};

// Commits the save's transaction `tx` of `conn`, its record completed first (Arquivos::registra,
// after Arquivos::anuncia: none, SemRegistro, and the caller ends the save, rolled back, its files
// removed). When the answer to
// COMMIT is lost the server may have committed: the proof is read again on a new connection of
// `conn`'s settings (its own, closed at the end; `conn` and its status untouched), in the database
// the record names, in a transaction whose locking read waits for the lost transaction to end on
// the server (at most 10 s). Gravado when committed (or read as committed). Incerto when that
// could not be told (the reason goes to the log): the files and the record kept for
// confereDuvidas, mensagemIncerta the box. The failure is thrown again (the files and the record
// removed by their guard) when the server refused the commit or the proof is not there.
Desfecho confirmaCommit(TransactionGuard &tx, DbConnection &conn, const Prova &prova, Arquivos &arquivos,
                        const QString &oQue);

// The box of a doubt, a few short lines: the lot, the files kept (their folder named once),
// nothing to delete, when the program checks it by itself and tells.
QString mensagemIncerta(qint64 lote, const QStringList &arquivos);
// The box of a save refused because its record could not be made (`motivo`: why).
QString mensagemSemRegistro(qint64 lote, const QString &motivo);

// A doubt kept from an earlier save, read again.
struct Conferencia
{
    enum class Estado {
        Exportado,    // the proof is there: the files kept
        NaoExportado, // it is not: the files this save wrote removed by the program
        Pendente,     // the server did not answer again: the doubt stands
        OutroBanco,   // the program is in another database than the one that took the save:
                      // nothing read, nothing removed, the doubt stands
        Danificado    // its record cannot be read or trusted: nothing removed, the doubt stands
                      // until support looks at the record
    };
    Estado estado = Estado::Pendente;
    qint64 lote = 0;
    QString mensagem; // what is true, in a few short lines
    QString registro; // the record's name
    bool resolvida() const { return estado == Estado::Exportado || estado == Estado::NaoExportado; }
};
// The standing doubts of the clinic's saves of that kind (of the lot `lote`; 0: every lot), each
// read again on the server as confirmaCommit reads, in the database its record names: an answer
// settles it (exported: the files kept; not exported: the files this save wrote removed, each only
// while its name still holds the file written, node and content) and its record goes; no answer,
// another database or a damaged record leaves it standing. One Conferencia per doubt met, in the
// order they were kept.
QList<Conferencia> confereDuvidas(DbConnection &conn, Prova::Tipo tipo, qint64 cliId, qint64 lote = 0);
// The texts of the doubts confereDuvidas settled (exported or not), one each, and, once per doubt
// in the program's run, of those that stand for another database (the server they wait for) or
// a damaged record (the record to show support); those the server did not answer say nothing
// here. Called after login, when a connection comes back and when a lot is opened.
QStringList conferidas(DbConnection &conn, Prova::Tipo tipo, qint64 cliId, qint64 lote = 0);
// Before an export of the lot: its doubts read again (confereDuvidas). `texto` empty when none was
// met (the export goes on); else what is true of each, a paragraph each, and whether one still
// stands (no new number may be taken either way: the clerk reads what is true first).
struct AntesDeExportar
{
    QString texto;
    bool pendente = false;
};
AntesDeExportar antesDeExportar(DbConnection &conn, Prova::Tipo tipo, qint64 cliId, qint64 lote);
// The folder of the doubts' records (the user's private data).
QString pastaDuvidas();

// Why a file could not be written, in plain Portuguese, from its error and what the folder
// shows (missing, a folder in the file's place, no permission, a full disk...): the program's
// one reason (WriteFailure::reason). The device's form logs the system's text.
QString motivoArquivo(QFileDevice::FileError erro, const QString &caminho);
QString motivoArquivo(const QFileDevice &arquivo, const QString &caminho);
// Why a folder could not be flushed, from the system's error number.
QString motivoSincronizacao(int numeroErro);

// Saves the message. A database failure throws EDatabaseError after removing the files; a
// conflict with another desk runs the save again, whole. The record that cannot be made: Falha,
// nothing saved. A lost answer to COMMIT is read again (confirmaCommit: the number's row naming
// the file): written, the save's result; not written, the files removed and the failure thrown;
// unknown, Incerto with the files and the doubt kept. Never run again.
Resultado grava(DbConnection &conn, TissMensagem &mensagem, LoteSequencia &sequencia, const Pedido &pedido);

} // namespace LoteGravacao
