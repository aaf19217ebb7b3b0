#pragma once
// The record of a lot export, kept in the user's private data ("LotesEmDuvida"), so that an export
// whose outcome is not known (a lost answer to COMMIT, a kill, a power cut at any step) is settled
// by the program itself, never by a clerk. Both exports (LoteGravacao, the 4.00 files, and
// LoteAntigoExportacao, the 3.x lots) go through it the same way:
//
//   LoteRegistro::Exportacao exp;
//   exp.preparado(std::move(xml), nome, hash);   // each file written under a temporary name, synced
//   if (motivo = exp.anuncia(conn, prova, pasta)) ...;  // the record durable: every name, node, hash
//   if (motivo = exp.poeNoLugar()) ...;                  // only now the files take their names
//   ... the export's writes; its folder flushed ...
//   const LoteRegistro::Desfecho d = exp.confirma(tx, conn, QStringLiteral("lote 12"));
//
// So every file in place is one its record names, with its node and its bytes' hash, in a record
// made durable before it: whatever stops the export from then on, the check (confereDuvidas, after
// the login, when the server answers again, when the lot is opened or exported) reads the proof in
// the database the record names, and when the export was not committed removes the files whose
// names still hold those bytes. The record goes once the outcome is known. Without widgets.
#include <QString>
#include <QStringList>

#include <memory>

class DbConnection;
class TransactionGuard;

namespace PrivateFiles {
class Folder;
class SaveFile;
} // namespace PrivateFiles

namespace LoteRegistro {

// The boxes of a doubt, at every place the program tells one.
inline const QString kTitulo = QStringLiteral("Lotes");

// What proves on the server that an export's transaction was committed: something only that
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
// Whether the proof is on the server: a locking read inside the caller's transaction, so an
// export still ending there (its answer to COMMIT lost) is waited for. Throws EDatabaseError.
bool consta(DbConnection &conn, const Prova &prova);

// The steps of an export that what survives a kill or a power cut depends on, named as each one
// is done ("registro duravel", "xml no lugar", "commit"...). Nothing is called unless a program's
// own test asked to observe them.
using Observador = void (*)(const char *passo);
void observaPassos(Observador observador);
void passo(const char *nome);

// How a COMMIT ended (Exportacao::confirma).
struct Desfecho
{
    enum class Tipo {
        Gravado, // committed (or read as committed): the files kept
        Incerto  // not known: the files and the record kept; mensagem is the box
    };
    Tipo tipo = Tipo::Gravado;
    QString mensagem;
};

// One export's files and its record. Whatever it does not keep goes with it: files prepared and
// not placed, files placed by an export not committed (each only while its name still holds the
// file it placed), and the record unless the doubt is kept.
class Exportacao
{
public:
    Exportacao();
    ~Exportacao();
    Exportacao(const Exportacao &) = delete;
    Exportacao &operator=(const Exportacao &) = delete;

    // `arquivo` (never null) holds the file `nome`'s bytes under its temporary name in `pasta` (the
    // export's folder, the same for every file), synced to the disk; `hash` is their ResumoRapido.
    // Its name comes with poeNoLugar, in the order given.
    void preparado(const PrivateFiles::Folder &pasta, std::unique_ptr<PrivateFiles::SaveFile> arquivo,
                   const QString &nome, const QString &hash);
    // Makes the record durable before any file takes its name: the proof, the database `conn` is
    // in (read in the export's transaction), the files' folder and each prepared file with its node
    // and hash. The reason, for a box, when it could not (the records' folder unusable, the disk,
    // a database without its identity); empty when in place.
    QString anuncia(DbConnection &conn, const Prova &prova, const QString &pasta);
    // Each prepared file renamed into place, after anuncia. The reason when one could not.
    QString poeNoLugar();
    QStringList caminhos() const;

    // Commits `tx` of `conn`. When the answer to COMMIT is lost the server may have committed: the
    // proof is read again on a new connection of `conn`'s settings (its own, closed at the end), in
    // the database the record names, in a transaction whose locking read waits for the lost
    // transaction to end (at most 10 s). Gravado when committed (or read as committed); Incerto when
    // that could not be told (the files and the record kept for confereDuvidas, mensagemIncerta the
    // box). The failure is thrown again (the files and the record removed) when the server refused
    // the commit or the proof is not there.
    Desfecho confirma(TransactionGuard &tx, DbConnection &conn, const QString &oQue);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

// The box of a doubt, a few short lines: the lot, the files kept (their folder named once),
// nothing to delete, when the program checks it by itself and tells.
QString mensagemIncerta(qint64 lote, const QStringList &arquivos);
// The box of an export refused because its record could not be made (`motivo`: why).
QString mensagemSemRegistro(qint64 lote, const QString &motivo);

// A doubt kept from an earlier export, read again.
struct Conferencia
{
    enum class Estado {
        Exportado,    // the proof is there: the files kept
        NaoExportado, // it is not: the files the export placed removed by the program
        Pendente,     // the server did not answer again: the doubt stands
        OutroBanco,   // the program is in another database than the one that took the export:
                      // nothing read, nothing removed, the doubt stands until the program is back
                      // there or a person sets the record aside (poeDeLado)
        Danificado    // its record cannot be read or trusted: nothing removed, the doubt stands
                      // until a person sets the record aside (poeDeLado)
    };
    Estado estado = Estado::Pendente;
    qint64 lote = 0;
    QString mensagem; // what is true, in a few short lines
    QString registro; // the record's name
    bool resolvida() const { return estado == Estado::Exportado || estado == Estado::NaoExportado; }
    // Whether only a person can end it (poeDeLado): another database, a damaged record.
    bool soPorUmaPessoa() const { return estado == Estado::OutroBanco || estado == Estado::Danificado; }
};
// The standing doubts of the clinic's exports of that kind (of the lot `lote`; 0: every lot),
// chosen by their records' names before any is read, each read again on the server as
// Exportacao::confirma reads, in the database its record names: an answer settles it (exported:
// the files kept; not exported: the files the export placed removed, each only while its name
// still holds the file written, node and content) and its record goes; no answer, another
// database or a damaged record leaves it standing. One Conferencia per doubt met, in the order
// they were kept.
QList<Conferencia> confereDuvidas(DbConnection &conn, Prova::Tipo tipo, qint64 cliId, qint64 lote = 0);
// The texts of the doubts confereDuvidas settled (exported or not), one each, and, once per
// record in the program's run, of those that stand for another database or a damaged record
// (many of those in one short text); those the server did not answer say nothing here. Called
// after login, when a connection comes back and when a lot is opened.
QStringList conferidas(DbConnection &conn, Prova::Tipo tipo, qint64 cliId, qint64 lote = 0);
// Before an export of the lot: its doubts read again (confereDuvidas). `texto` empty when none was
// met (the export goes on); else what is true of each, a paragraph each, and whether one still
// stands (no new number may be taken either way: the clerk reads what is true first).
// `liberavel`: every one that stands is one only a person can end (poeDeLado), and `texto` ends by
// asking whether to (perguntaPoeDeLado).
struct AntesDeExportar
{
    QString texto;
    bool pendente = false;
    bool liberavel = false;
};
AntesDeExportar antesDeExportar(DbConnection &conn, Prova::Tipo tipo, qint64 cliId, qint64 lote);

// The way out of a doubt only a person can end (a damaged record, a record of a database the
// program no longer reaches): the lot's records of that kind that stand for one of those reasons
// are moved, as they are, to the folder pastaDeixados(); no file of the lot is touched. The box
// to show: what was done and where. Refused (the reason) when a record could not be moved.
QString poeDeLado(DbConnection &conn, Prova::Tipo tipo, qint64 cliId, qint64 lote);
// The question that ends a box whose doubts only a person can end.
QString perguntaPoeDeLado();

// What tells the database `conn` is in apart from any other, as a record names it: its identity
// row and the moment that row's table was made on the server's disk. The same after a restart,
// with another port or socket, with other server options; another for a copy of the data folder,
// a restored dump, a database moved to another server. Empty when the database has no identity
// row. Throws EDatabaseError.
QString identidadeDoBanco(DbConnection &conn);

// The folder of the doubts' records (the user's private data), and the one of the records set
// aside in it.
QString pastaDuvidas();
QString pastaDeixados();

} // namespace LoteRegistro
