#include "LoteRegistro.h"

#include "DbConnection.h"
#include "DbEndpoint.h"
#include "LoteSequencia.h"
#include "ServerErrors.h"
#include "SqlComando.h"
#include "TransactionGuard.h"
#include "AppError.h"
#include "FolderSync.h"
#include "Folders.h"
#include "LocalSettings.h"
#include "PrivateFiles.h"
#include "ResumoRapido.h"
#include "WriteFailure.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LoteRegistro {

namespace {

std::atomic<Observador> g_observador{nullptr};

// What a read on a new connection tells of an export whose answer to COMMIT was lost.
enum class Releitura {
    Gravado,      // committed: the files are the export's
    NaoGravado,   // rolled back: nothing of it is on the server
    Desconhecido, // the server could not be reached or did not answer in time
    OutroBanco    // the connection reached another database than the one that took the export
};

// The longest wait, in seconds, for the new connection and for the lost transaction's locks.
constexpr int kEsperaConfirmacao = 10;

// The records' form: the last version's held the identity of @@server_uid; this one holds the
// identity row with the moment its table was made.
constexpr int kForma = 3;

// What tells this database apart from any other, in the two forms records hold. `atual`: the
// identity row the database was made with and the moment its table was made (the moment its file
// was made on the server's disk: the same after a restart, another port or socket, other server
// options; another for a copy of the data folder, a restored dump, a database moved to another
// server). `antiga`: the last version's ("<@@server_uid> <identity>"), for its records only.
// Empty when the database has no identity row.
struct Identidade
{
    QString atual;
    QString antiga;
};

Identidade identidadeDe(DbConnection &conn)
{
    const QString texto =
        SqlComando::seleciona(conn, QStringLiteral("SELECT CONCAT(i.Bd_Id, ' ', UNIX_TIMESTAMP(t.CREATE_TIME), '|', "
                                                   "@@server_uid, ' ', i.Bd_Id) "
                                                   "FROM vestrel35_administradores.banco_identidade i "
                                                   "JOIN information_schema.TABLES t "
                                                   "ON t.TABLE_SCHEMA = 'vestrel35_administradores' "
                                                   "AND t.TABLE_NAME = 'banco_identidade' "
                                                   "WHERE i.Bd_Linha = 1"))
            .primeiroValor()
            .toString();
    const qsizetype barra = texto.indexOf(QLatin1Char('|'));
    if (barra < 0)
        return {};
    return {texto.left(barra), texto.mid(barra + 1)};
}

// Whether a record's identity is the database's, in the record's own form.
bool mesmoBanco(const QString &doRegistro, const Identidade &agora)
{
    // the current form begins with the 36-character identity; the last version's with the
    // server's id
    static const QRegularExpression atual(QStringLiteral(R"(^[0-9a-fA-F-]{36} \d+$)"));
    const QString &comparada = atual.match(doRegistro).hasMatch() ? agora.atual : agora.antiga;
    return !comparada.isEmpty() && comparada == doRegistro;
}

// The server as a clerk reads it ("deste computador", "da clínica (srv01)"), from the settings;
// where it is exactly (socket or address, and the schema) goes to the log only.
QString servidorEmPalavras(const DbEndpoint &endpoint)
{
    return ServerErrors::nomeDoServidor(ServerErrors::Servidor::de(endpoint));
}

// The same from a record of the last version, which kept where the server was
// ("pelo socket /x.sock (banco b)", "em srv01:3306 (banco b)").
QString servidorDoRegistroAntigo(const QString &onde)
{
    static const QRegularExpression tcp(QStringLiteral(R"(^em \[?([^\]]*?)\]?:(\d+) \(banco )"));
    const QRegularExpressionMatch m = tcp.match(onde);
    if (!m.hasMatch())
        return ServerErrors::nomeDoServidor(ServerErrors::Servidor());
    return servidorEmPalavras(DbEndpoint::choose(m.captured(1), m.captured(2).toInt(), QString()));
}

// Reads the state again on a new connection of `conn`'s settings, in the database `banco` only:
// see Exportacao::confirma. Never throws: a failure of the connection or of the read is
// Desconhecido (the reason goes to the log). `banco` empty (a record of an earlier version, which
// kept none): the database reached.
Releitura releGravacao(DbConnection &conn, const QString &banco, const std::function<bool(DbConnection &)> &gravou)
{
    try {
        DbConnectionSettings s = conn.settings();
        // every wait for the server bounded: the connect, and each read and write after it (a
        // server that accepts the connection and then answers nothing)
        for (int *espera : {&s.connectTimeoutSeconds, &s.readTimeoutSeconds, &s.writeTimeoutSeconds})
            *espera = *espera > 0 ? std::min(*espera, kEsperaConfirmacao) : kEsperaConfirmacao;
        DbConnection nova;
        nova.setSettings(s);
        nova.connectToServer();
        if (!banco.isEmpty()) {
            if (const Identidade aqui = identidadeDe(nova); !mesmoBanco(banco, aqui)) {
                qWarning("A gravação em dúvida foi feita no banco %s; a conexão chegou ao banco %s (%s).",
                         qPrintable(banco), qPrintable(aqui.atual), qPrintable(DbEndpoint::of(s).where()));
                return Releitura::OutroBanco;
            }
        }
        // a lost transaction still open on the server holds its locks: the read waits that long
        nova.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(kEsperaConfirmacao));
        bool gravado = false;
        {
            TransactionGuard tx(nova);
            gravado = gravou(nova);
            tx.rollback();
        }
        nova.disconnectFromServer();
        return gravado ? Releitura::Gravado : Releitura::NaoGravado;
    } catch (const std::exception &e) {
        qWarning("Não foi possível ler de novo o estado de uma gravação cuja confirmação se perdeu: %s", e.what());
        return Releitura::Desconhecido;
    }
}

// "<one>" or "<one> and <other>" by their names, their folder named once.
QString nomeiaArquivos(const QStringList &arquivos, const QString &um, const QString &dois)
{
    const QString pasta = QDir::toNativeSeparators(QFileInfo(arquivos.value(0)).absolutePath());
    if (arquivos.size() > 1)
        return dois.arg(QFileInfo(arquivos.first()).fileName(), QFileInfo(arquivos.last()).fileName(), pasta);
    return um.arg(QFileInfo(arquivos.value(0)).fileName(), pasta);
}

QString nomeDoTipo(Prova::Tipo tipo)
{
    return tipo == Prova::Tipo::LoteAntigo ? QStringLiteral("antigo") : QStringLiteral("novo");
}

// A file of an export as its record names it: its plain name in the export's folder, what the
// name holds ("device:node") and the hash of its bytes (ResumoRapido; the last version's records
// hold BLAKE2b-256, `blake2b`).
struct Guardado
{
    QString nome;
    QString no;
    QString hash;
    bool blake2b = false;
};

// The device and node of an open file ("device:node").
QString noDe(const struct stat &st)
{
    return QStringLiteral("%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
}

// The file `nome` in the folder `pasta` (a handle), opened without following a link, when it is a
// regular file of the user's: its node and the hash of its bytes (BLAKE2b-256 with `blake2b`).
// Empty when not.
Guardado leGuardado(int pasta, const QString &nome, bool blake2b)
{
    const int fd = ::openat(pasta, QFile::encodeName(nome).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    QFile f;
    struct stat st = {};
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return {};
    QString hash;
    if (blake2b) {
        QCryptographicHash h(QCryptographicHash::Blake2b_256);
        if (h.addData(&f))
            hash = QString::fromLatin1(h.result().toHex());
    } else {
        hash = ResumoRapido::de(f);
    }
    if (hash.isEmpty())
        return {};
    return {nome, noDe(st), hash, blake2b};
}

// What became of a file removeSeFor was asked to remove.
enum class Remocao {
    Apagado, // removed
    Ausente, // nothing at the name
    Outro,   // the name holds another file now (or it could not be read): left alone
    Falhou   // the export's own, which the system would not remove
};

// Removes `nome` from the folder (a handle) only while its name still holds the file the export
// wrote there: a regular file with the node `no` ("device:node"; empty: not known) and, with
// `hash`, those bytes (hashed as `blake2b` says). The one way the program removes the files of an
// export.
Remocao removeSeFor(int pasta, const QString &nome, const QString &no, const QString &hash = {}, bool blake2b = false)
{
    const QByteArray bytes = QFile::encodeName(nome);
    struct stat st = {};
    if (pasta < 0 || ::fstatat(pasta, bytes.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return pasta >= 0 && errno == ENOENT ? Remocao::Ausente : Remocao::Outro;
    // another desk's file renamed over this name since is not this export's to remove
    if (!S_ISREG(st.st_mode) || (!no.isEmpty() && noDe(st) != no))
        return Remocao::Outro;
    if (!hash.isEmpty()) {
        const Guardado agora = leGuardado(pasta, nome, blake2b);
        if (agora.no != noDe(st) || agora.hash != hash)
            return Remocao::Outro;
    }
    if (::unlinkat(pasta, bytes.constData(), 0) == 0)
        return Remocao::Apagado;
    return errno == ENOENT ? Remocao::Ausente : Remocao::Falhou;
}

// A doubt kept in the user's private data: the proof to read, the database that took the export,
// the files it placed. A damaged one (a record that is not the user's own file, cannot be read or
// names what no export writes) is known by its name only: its kind, clinic, lot and number.
struct Duvida
{
    Prova prova;
    QString banco;    // the identity of the database that took the export (empty: an earlier
                      // version's record, which kept none)
    QString servidor; // the server, as a clerk reads it
    QString pasta;    // the folder of the files
    QList<Guardado> arquivos;
    qint64 quando = 0;         // when it was kept (ms since the epoch): the order doubts are told
    QString registro;          // the record's name in the records' folder
    QString danificada;        // why the record cannot be trusted; empty when it can
    bool semConteudo = false;  // an earlier version's record that never knew its files' bytes:
                               // they are not removed, only named as not valid
    bool emCurso = false;      // still locked by the export that wrote it, running in this program
                               // or in another copy of it: that export settles it, not a check

    QStringList caminhos() const
    {
        QStringList l;
        for (const Guardado &g : arquivos)
            l << pasta + QLatin1Char('/') + g.nome;
        return l;
    }
};

// The records' folder, checked and kept open (the user's own, through no link); created when
// `criar` (a record to be written), else only opened when it is there (not open otherwise).
PrivateFiles::Folder pastaDosRegistros(bool criar)
{
    if (!criar) {
        struct stat st = {};
        if (::lstat(QFile::encodeName(pastaDuvidas()).constData(), &st) != 0 && errno == ENOENT)
            return {};
    }
    return PrivateFiles::openFolder(pastaDuvidas(), LocalSettings::folder());
}

// A record's name: kind, clinic, lot, number and a mark of its own (two doubts of one lot and
// number never share a name). The records of an earlier version have no mark.
const QRegularExpression &nomeDeRegistro()
{
    static const QRegularExpression re(QStringLiteral(R"(^(antigo|novo)-(\d{1,18})-(\d{1,18})-(\d{1,18})(-[0-9a-f]{32})?\.json$)"));
    return re;
}

// The name of a lot file of the number `numero`: its 20 digits, "_", the message's hash, ".xml"
// (the ZIP of the same stem: ".zip"). Nothing else (a folder, a control character, another
// number) is a name an export writes.
bool nomeDoNumero(const QString &nome, qint64 numero)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{20})_[0-9A-Fa-f]{32}\.(xml|zip)$)"));
    const QRegularExpressionMatch m = re.match(nome);
    return m.hasMatch() && m.captured(1).toLongLong() == numero;
}

// Writes the record `o` as `nome`, 0600, through the folder's handle, its bytes and its name
// flushed to the disk before it returns. The reason when it could not; empty when in place.
// `trava` (the caller's to close) keeps the record locked for as long as the export that wrote it
// runs.
QString escreveRegistro(const PrivateFiles::Folder &pasta, const QString &nome, const QJsonObject &o, int *trava)
{
    PrivateFiles::SaveFile f(pasta, nome);
    const QString caminho = pasta.filePath(nome);
    if (!f.open() || f.device().write(QJsonDocument(o).toJson(QJsonDocument::Compact)) < 0)
        return WriteFailure::reason(f, caminho);
    if (const FolderSync::Result r = FolderSync::syncFile(f.device(), caminho); !r.ok) {
        qWarning("Sincronização de %s: %s", qPrintable(caminho), qPrintable(r.systemText));
        return WriteFailure::syncReason(r.errorNumber);
    }
    passo("registro escrito");
    // the new file is locked while written: a handle of its own keeps that lock on the record once
    // it has its name
    *trava = ::fcntl(f.device().handle(), F_DUPFD_CLOEXEC, 0);
    if (!f.commit())
        return WriteFailure::reason(f, caminho);
    passo("registro no lugar");
    if (const FolderSync::Result r = FolderSync::sync(pasta.handle(), pasta.path()); !r.ok) {
        qWarning("Sincronização da pasta %s: %s", qPrintable(pasta.path()), qPrintable(r.systemText));
        PrivateFiles::removeFile(pasta, nome);
        return WriteFailure::syncReason(r.errorNumber);
    }
    passo("registro duravel");
    return {};
}

// The record `nome`'s text, read through the folder's handle when it is the user's own regular
// file; `porque` says why not.
QByteArray textoDoRegistro(const PrivateFiles::Folder &pasta, const QString &nome, QString *porque)
{
    const int fd =
        ::openat(pasta.handle(), QFile::encodeName(nome).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *porque = errno == ELOOP ? QStringLiteral("é um link simbólico") : QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *porque = f.errorString();
        return {};
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *porque = QStringLiteral("não é um arquivo comum");
        return {};
    }
    if (st.st_uid != ::geteuid()) {
        *porque = QStringLiteral("pertence a outro usuário");
        return {};
    }
    return f.read(1 << 16);
}

// The lots' folder ("VestrelXML"), as the folders opened in it name it.
QString pastaDosLotes()
{
    return QDir::cleanPath(QDir(Folders::xmlDir()).absolutePath());
}

// Why the record's fields cannot be trusted (one that names what no export writes: a name with a
// folder or a control character in it, a file of another number, no node or hash, a folder
// outside the lots' folder); empty when they can.
QString conferenciaDoRegistro(const QJsonObject &o, const Duvida &d)
{
    const QString tipo = o.value(QStringLiteral("tipo")).toString();
    if (tipo != nomeDoTipo(d.prova.tipo) || o.value(QStringLiteral("cli")).toString().toLongLong() != d.prova.cliId
        || o.value(QStringLiteral("lote")).toString().toLongLong() != d.prova.lote
        || o.value(QStringLiteral("numero")).toString().toLongLong() != d.prova.numero)
        return QStringLiteral("não corresponde ao seu nome");
    if (d.prova.marca.isEmpty())
        return QStringLiteral("não diz a gravação");
    const QString raiz = pastaDosLotes();
    if (QDir::cleanPath(d.pasta) != d.pasta || (d.pasta != raiz && !d.pasta.startsWith(raiz + QLatin1Char('/'))))
        return QStringLiteral("nomeia uma pasta fora da pasta dos lotes");
    static const QRegularExpression no(QStringLiteral(R"(^[1-9]\d*:[1-9]\d*$)"));
    static const QRegularExpression hash(QStringLiteral("^[0-9a-f]{32}$"));
    static const QRegularExpression hashBlake2b(QStringLiteral("^[0-9a-f]{64}$"));
    if (d.arquivos.isEmpty() || d.arquivos.size() > 2)
        return QStringLiteral("não nomeia os arquivos da gravação");
    for (const Guardado &g : d.arquivos) {
        if (!nomeDoNumero(g.nome, d.prova.numero)
            || (!d.semConteudo
                && (!no.match(g.no).hasMatch() || !(g.blake2b ? hashBlake2b : hash).match(g.hash).hasMatch())))
            return QStringLiteral("nomeia um arquivo que a gravação não escreveu");
    }
    return {};
}

// Whether the record `nome` is locked by the export that wrote it, still running (in this program
// or in another copy of it run by the same user): its lock goes with that export, or with its
// process when killed.
bool travado(const PrivateFiles::Folder &pasta, const QString &nome)
{
    const int fd =
        ::openat(pasta.handle(), QFile::encodeName(nome).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool emUso = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return emUso;
}

// The record `nome` read, `d` filled from its name first: a record that is not the user's own
// regular file, cannot be read or is not whole and sound is damaged (d.danificada says why, in
// the log's words). Records of the two earlier versions are read in their own forms.
void leDuvida(const PrivateFiles::Folder &pasta, const QString &nome, const QRegularExpressionMatch &m, Duvida &d)
{
    d.registro = nome;
    d.prova.tipo = m.captured(1) == QLatin1String("antigo") ? Prova::Tipo::LoteAntigo : Prova::Tipo::ArquivoNovo;
    d.prova.cliId = m.captured(2).toLongLong();
    d.prova.lote = m.captured(3).toLongLong();
    d.prova.numero = m.captured(4).toLongLong();
    const QByteArray texto = textoDoRegistro(pasta, nome, &d.danificada);
    if (!d.danificada.isEmpty())
        return;
    QJsonParseError erro;
    const QJsonObject o = QJsonDocument::fromJson(texto, &erro).object();
    if (erro.error != QJsonParseError::NoError || o.isEmpty()) {
        d.danificada = QStringLiteral("não pôde ser lido (%1)").arg(erro.errorString());
        return;
    }
    d.prova.marca = o.value(QStringLiteral("marca")).toString();
    d.banco = o.value(QStringLiteral("banco")).toString();
    d.pasta = o.value(QStringLiteral("pasta")).toString();
    const int forma = o.value(QStringLiteral("forma")).toInt();
    const bool primeiraVersao = m.captured(5).isEmpty() && !o.contains(QStringLiteral("banco"));
    if (primeiraVersao) {
        // the first version's record: the files' whole paths, no database, no nodes or hashes
        for (const QJsonValue &a : o.value(QStringLiteral("arquivos")).toArray()) {
            const QString caminho = QDir::cleanPath(a.toString());
            d.pasta = QFileInfo(caminho).path();
            d.arquivos << Guardado{QFileInfo(caminho).fileName(), {}, {}};
        }
        d.semConteudo = true;
        d.servidor = ServerErrors::nomeDoServidor(ServerErrors::Servidor());
    } else {
        for (const QJsonValue &a : o.value(QStringLiteral("arquivos")).toArray()) {
            const QJsonObject f = a.toObject();
            // the last version's records hold BLAKE2b-256
            const bool blake2b = forma < kForma;
            d.arquivos << Guardado{f.value(QStringLiteral("nome")).toString(), f.value(QStringLiteral("no")).toString(),
                                   f.value(blake2b ? QStringLiteral("blake2b") : QStringLiteral("xxh3")).toString(),
                                   blake2b};
        }
        // the last version's: where the server was, and a record announced before its files
        // were written, never completed, knows nothing of their bytes
        d.servidor = forma >= kForma ? o.value(QStringLiteral("servidor")).toString()
                                     : servidorDoRegistroAntigo(o.value(QStringLiteral("servidor")).toString());
        d.semConteudo = forma < kForma && o.value(QStringLiteral("fase")).toString() == QLatin1String("escrita");
        if (d.banco.isEmpty())
            d.danificada = QStringLiteral("não diz o banco de dados");
    }
    d.quando = o.value(QStringLiteral("quando")).toString().toLongLong();
    d.emCurso = travado(pasta, nome);
    if (d.danificada.isEmpty())
        d.danificada = conferenciaDoRegistro(o, d);
}

// The names in the folder (through its handle).
QStringList nomesNaPasta(const PrivateFiles::Folder &pasta)
{
    QStringList nomes;
    const int fd = ::fcntl(pasta.handle(), F_DUPFD_CLOEXEC, 0);
    DIR *entradas = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!entradas) {
        if (fd >= 0)
            ::close(fd);
        return nomes;
    }
    while (const dirent *e = ::readdir(entradas))
        nomes << QFile::decodeName(e->d_name);
    ::closedir(entradas);
    return nomes;
}

// The name of the folder of the records set aside, in the records' folder.
const QString &nomeDeixados()
{
    static const QString nome = QStringLiteral("Deixados");
    return nome;
}

// The records of the clinic's exports of that kind (of the lot `lote`; 0: every lot), chosen by
// their names before any is read, oldest first; a name that is no record's is logged once and
// left alone.
QList<Duvida> leDuvidas(const PrivateFiles::Folder &pasta, Prova::Tipo tipo, qint64 cliId, qint64 lote)
{
    static QSet<QString> estranhos;
    const QString prefixo = nomeDoTipo(tipo) + QLatin1Char('-') + QString::number(cliId) + QLatin1Char('-')
                            + (lote != 0 ? QString::number(lote) + QLatin1Char('-') : QString());
    QList<Duvida> duvidas;
    for (const QString &nome : nomesNaPasta(pasta)) {
        if (nome.startsWith(QLatin1Char('.')) || nome == nomeDeixados())
            continue;
        // chosen by the name first: another clinic's, another lot's or another kind's records are
        // never opened here
        if (!nome.startsWith(prefixo)) {
            if (!nome.startsWith(QLatin1String("novo-")) && !nome.startsWith(QLatin1String("antigo-"))
                && !estranhos.contains(nome)) {
                qWarning("%s não é um registro de gravação em dúvida; o programa não o usa.",
                         qPrintable(pasta.filePath(nome)));
                estranhos.insert(nome);
            }
            continue;
        }
        const QRegularExpressionMatch m = nomeDeRegistro().match(nome);
        if (!m.hasMatch()) {
            if (!estranhos.contains(nome))
                qWarning("%s não é um registro de gravação em dúvida; o programa não o usa.",
                         qPrintable(pasta.filePath(nome)));
            estranhos.insert(nome);
            continue;
        }
        Duvida d;
        leDuvida(pasta, nome, m, d);
        if (!d.emCurso)
            duvidas << d;
    }
    std::stable_sort(duvidas.begin(), duvidas.end(),
                     [](const Duvida &a, const Duvida &b) { return a.quando < b.quando; });
    return duvidas;
}

// What became of each file of an export that was not committed.
struct Limpeza
{
    QStringList apagados;    // removed by the program
    QStringList ausentes;    // not there (never placed, or gone since)
    QStringList deixados;    // its name holds another file now, or it could not be checked
    QStringList naoApagados; // the export's own, which the system would not remove
    QStringList semConteudo; // of an earlier version's record, whose bytes it never knew: left
};

// Removes the files of an export that was not committed, through the handle of their folder,
// opened as the program's own (never through a link).
Limpeza apagaArquivos(const Duvida &d)
{
    Limpeza l;
    struct stat st = {};
    if (::lstat(QFile::encodeName(d.pasta).constData(), &st) != 0 && errno == ENOENT) {
        l.ausentes = d.caminhos();
        return l;
    }
    const PrivateFiles::Folder pasta = PrivateFiles::openFolder(d.pasta, pastaDosLotes());
    if (!pasta.isOpen()) {
        qWarning("Os arquivos de uma gravação não concluída ficam: %s", qPrintable(pasta.reason()));
        l.deixados = d.caminhos();
        return l;
    }
    for (const Guardado &g : d.arquivos) {
        const QString caminho = pasta.filePath(g.nome);
        if (d.semConteudo) {
            struct stat st = {};
            const bool ha =
                ::fstatat(pasta.handle(), QFile::encodeName(g.nome).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
            (ha ? l.semConteudo : l.ausentes) << caminho;
            continue;
        }
        switch (removeSeFor(pasta.handle(), g.nome, g.no, g.hash, g.blake2b)) {
        case Remocao::Apagado:
            l.apagados << caminho;
            break;
        case Remocao::Ausente:
            l.ausentes << caminho;
            break;
        case Remocao::Outro:
            qWarning("%s não é mais o arquivo da gravação não concluída; o programa o deixa.", qPrintable(caminho));
            l.deixados << caminho;
            break;
        case Remocao::Falhou:
            l.naoApagados << caminho;
            break;
        }
    }
    if (!l.naoApagados.isEmpty())
        qWarning("Arquivos de uma gravação não concluída que não puderam ser apagados: %s",
                 qPrintable(l.naoApagados.join(QStringLiteral(", "))));
    return l;
}

QString textoExportado(const Duvida &d)
{
    return QStringLiteral("A gravação do lote %1 foi conferida: o lote foi exportado.\n").arg(d.prova.lote)
           + nomeiaArquivos(d.caminhos(), QStringLiteral("Mantenha o arquivo %1 na pasta %2."),
                            QStringLiteral("Mantenha os arquivos %1 e %2 na pasta %3."));
}

QString textoNaoExportado(const Duvida &d, const Limpeza &l)
{
    // each kind of file told in its line, one file or two; the files never placed are not told
    const struct
    {
        const QStringList &arquivos;
        QString um, dois;
    } partes[] = {
        {l.apagados, QStringLiteral("O sistema apagou o arquivo %1 da pasta %2."),
         QStringLiteral("O sistema apagou os arquivos %1 e %2 da pasta %3.")},
        {l.deixados,
         QStringLiteral("O sistema deixou o arquivo %1 na pasta %2: ele não é mais o arquivo desta gravação, ou não "
                        "pôde ser conferido. Confira-o antes de enviá-lo."),
         QStringLiteral("O sistema deixou os arquivos %1 e %2 na pasta %3: eles não são mais os arquivos desta "
                        "gravação, ou não puderam ser conferidos. Confira-os antes de enviá-los.")},
        {l.semConteudo,
         QStringLiteral("O arquivo %1, na pasta %2, é de uma exportação que não foi concluída: ele não vale e não deve "
                        "ser enviado."),
         QStringLiteral("Os arquivos %1 e %2, na pasta %3, são de uma exportação que não foi concluída: eles não valem "
                        "e não devem ser enviados.")},
        {l.naoApagados,
         QStringLiteral("O sistema não conseguiu apagar o arquivo %1 da pasta %2, que não vale e não deve ser enviado."),
         QStringLiteral("O sistema não conseguiu apagar os arquivos %1 e %2 da pasta %3, que não valem e não devem ser "
                        "enviados.")},
    };
    QStringList linhas{
        QStringLiteral("A gravação do lote %1 foi conferida: o lote não foi exportado.").arg(d.prova.lote)};
    for (const auto &p : partes)
        if (!p.arquivos.isEmpty())
            linhas << nomeiaArquivos(p.arquivos, p.um, p.dois);
    linhas << QStringLiteral("Gere o XML novamente.");
    return linhas.join(QLatin1Char('\n'));
}

QString textoPendente(const Duvida &d)
{
    return QStringLiteral("A gravação anterior do lote %1 ainda não pôde ser conferida: o servidor não respondeu.\n")
               .arg(d.prova.lote)
           + nomeiaArquivos(d.caminhos(), QStringLiteral("O arquivo %1 continua mantido na pasta %2."),
                            QStringLiteral("Os arquivos %1 e %2 continuam mantidos na pasta %3."))
           + QStringLiteral("\nNão apague nenhum arquivo e tente de novo mais tarde.");
}

QString textoOutroBanco(const Duvida &d)
{
    return QStringLiteral("A gravação anterior do lote %1 ficou em dúvida no servidor de dados %2, e o sistema está "
                          "agora em outro banco de dados, onde ela não pode ser conferida.\n")
               .arg(d.prova.lote)
               .arg(d.servidor)
           + nomeiaArquivos(d.caminhos(), QStringLiteral("O arquivo %1 continua mantido na pasta %2."),
                            QStringLiteral("Os arquivos %1 e %2 continuam mantidos na pasta %3."))
           + QStringLiteral("\nNão apague nenhum arquivo: o sistema confere a gravação quando voltar a esse banco de "
                            "dados.");
}

QString textoDanificado(const Duvida &d)
{
    return QStringLiteral("O registro de uma gravação anterior do lote %1 está danificado, e o sistema não pode "
                          "conferi-la: nenhum arquivo foi apagado, e o lote não será exportado de novo enquanto esse "
                          "registro estiver lá.\nO registro é o arquivo %2.")
        .arg(d.prova.lote)
        .arg(QDir::toNativeSeparators(pastaDuvidas() + QLatin1Char('/') + d.registro));
}

// Many doubts that stand alike, told in a few lines: how many, their lots (the first ones), the
// records' folder once.
QString textoDeMuitas(Conferencia::Estado estado, const QList<qint64> &lotes)
{
    QList<qint64> unicos = lotes;
    std::sort(unicos.begin(), unicos.end());
    unicos.erase(std::unique(unicos.begin(), unicos.end()), unicos.end());
    QStringList nomes;
    for (qsizetype i = 0; i < std::min<qsizetype>(unicos.size(), 10); ++i)
        nomes << QString::number(unicos.at(i));
    QString quais = nomes.join(QStringLiteral(", "));
    if (unicos.size() > nomes.size())
        quais += QStringLiteral(" e outros %1").arg(unicos.size() - nomes.size());
    const QString pasta = QDir::toNativeSeparators(pastaDuvidas());
    if (estado == Conferencia::Estado::Danificado)
        return QStringLiteral("Os registros de %1 gravações anteriores (lotes %2) estão danificados, e o sistema não pode "
                              "conferi-las: nenhum arquivo foi apagado, e esses lotes não serão exportados de novo "
                              "enquanto os registros estiverem na pasta %3.")
            .arg(lotes.size())
            .arg(quais, pasta);
    return QStringLiteral("%1 gravações anteriores (lotes %2) ficaram em dúvida em outro banco de dados, onde o sistema "
                          "não está agora: nenhum arquivo foi apagado, e o sistema as confere quando voltar a esse banco "
                          "de dados. Os registros estão na pasta %3.")
        .arg(lotes.size())
        .arg(quais, pasta);
}

// The doubt read again (`lida`) and settled: what is true, the files of an export not committed
// removed, the record of a settled one removed.
Conferencia resolveDuvida(const PrivateFiles::Folder &registros, const Duvida &d, Releitura lida)
{
    Conferencia c;
    c.lote = d.prova.lote;
    c.registro = d.registro;
    switch (lida) {
    case Releitura::Gravado:
        c.estado = Conferencia::Estado::Exportado;
        c.mensagem = textoExportado(d);
        break;
    case Releitura::NaoGravado:
        c.estado = Conferencia::Estado::NaoExportado;
        c.mensagem = textoNaoExportado(d, apagaArquivos(d));
        break;
    case Releitura::Desconhecido:
        c.estado = Conferencia::Estado::Pendente;
        c.mensagem = textoPendente(d);
        break;
    case Releitura::OutroBanco:
        c.estado = Conferencia::Estado::OutroBanco;
        c.mensagem = textoOutroBanco(d);
        break;
    }
    if (c.resolvida())
        PrivateFiles::removeFile(registros, d.registro);
    return c;
}

// Moves the record `nome` into the folder of the records set aside, as it is.
QString deixa(const PrivateFiles::Folder &registros, const QString &nome)
{
    const PrivateFiles::Folder deixados = PrivateFiles::openFolder(registros, nomeDeixados());
    if (!deixados.isOpen())
        return deixados.reason();
    const QByteArray bytes = QFile::encodeName(nome);
    if (::renameat(registros.handle(), bytes.constData(), deixados.handle(), bytes.constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    FolderSync::sync(deixados.handle(), deixados.path());
    FolderSync::sync(registros.handle(), registros.path());
    return {};
}

// The records of doubts a person ends, told once in the program's run: one owner, kept to the
// records still standing.
class Contadas
{
public:
    static Contadas &doPrograma()
    {
        static Contadas contadas;
        return contadas;
    }
    // Whether `registro` is told now (not told before); `presentes` are every record met now of
    // that kind and clinic, so the ones gone are forgotten.
    bool primeiraVez(const QString &registro)
    {
        if (m_ditas.contains(registro))
            return false;
        m_ditas.insert(registro);
        return true;
    }
    void mantemSo(const QSet<QString> &presentes, const QString &prefixo)
    {
        m_ditas.removeIf([&](const QString &r) { return r.startsWith(prefixo) && !presentes.contains(r); });
    }

private:
    QSet<QString> m_ditas;
};

} // namespace

// ---- the steps observed ----

void observaPassos(Observador observador)
{
    g_observador.store(observador);
}

void passo(const char *nome)
{
    if (const Observador o = g_observador.load())
        o(nome);
}

// ---- one export ----

struct Exportacao::Dados
{
    struct Arquivo
    {
        std::unique_ptr<PrivateFiles::SaveFile> novo; // under its temporary name; none once in place
        QString nome;
        QString caminho;
        QString no;
        QString hash;
    };
    std::vector<Arquivo> arquivos;
    int pasta = -1; // a handle of its own of the files' folder, once one is placed
    bool guardar = false;
    bool duvida = false;

    std::optional<PrivateFiles::Folder> registros; // the records' folder, once written there
    QString registro;                               // the record's name in it
    QString banco;
    Prova prova;
    int trava = -1; // holds the lock of the record in place while the export runs
};

Exportacao::Exportacao() : d(std::make_unique<Dados>()) {}

Exportacao::~Exportacao()
{
    if (!d->guardar) {
        for (const Dados::Arquivo &a : d->arquivos)
            if (!a.novo)
                removeSeFor(d->pasta, a.nome, a.no);
    }
    d->arquivos.clear(); // the files never placed go with their temporary names
    // the outcome known (or nothing committed): the record goes
    if (d->registros && !d->duvida) {
        PrivateFiles::removeFile(*d->registros, d->registro);
        passo("registro apagado");
    }
    if (d->trava >= 0)
        ::close(d->trava);
    if (d->pasta >= 0)
        ::close(d->pasta);
}

void Exportacao::preparado(const PrivateFiles::Folder &pasta, std::unique_ptr<PrivateFiles::SaveFile> arquivo,
                           const QString &nome, const QString &hash)
{
    // the files of one export share one folder, kept open here (a handle of its own) until they go
    if (d->pasta < 0 && pasta.handle() >= 0)
        d->pasta = ::fcntl(pasta.handle(), F_DUPFD_CLOEXEC, 0);
    Dados::Arquivo a;
    struct stat st = {};
    if (::fstat(arquivo->device().handle(), &st) == 0)
        a.no = noDe(st);
    a.caminho = arquivo->path();
    a.novo = std::move(arquivo);
    a.nome = nome;
    a.hash = hash;
    d->arquivos.push_back(std::move(a));
}

QStringList Exportacao::caminhos() const
{
    QStringList l;
    for (const Dados::Arquivo &a : d->arquivos)
        l << a.caminho;
    return l;
}

QString Exportacao::anuncia(DbConnection &conn, const Prova &prova, const QString &pasta)
{
    d->banco = identidadeDe(conn).atual;
    if (d->banco.isEmpty())
        return QStringLiteral("o banco de dados não tem a sua identidade (o carregador do banco, scripts/db-load.sh, "
                              "que o ./run.sh roda, a refaz)");
    const DbEndpoint onde = DbEndpoint::of(conn.settings());
    QJsonArray arquivos;
    for (const Dados::Arquivo &a : d->arquivos) {
        if (a.no.isEmpty() || a.hash.isEmpty())
            return QStringLiteral("o arquivo %1 não pôde ser conferido").arg(a.caminho);
        arquivos.append(QJsonObject{
            {QStringLiteral("nome"), a.nome}, {QStringLiteral("no"), a.no}, {QStringLiteral("xxh3"), a.hash}});
    }
    const QJsonObject o{
        {QStringLiteral("forma"), kForma},
        {QStringLiteral("tipo"), nomeDoTipo(prova.tipo)},
        {QStringLiteral("cli"), QString::number(prova.cliId)},
        {QStringLiteral("lote"), QString::number(prova.lote)},
        {QStringLiteral("numero"), QString::number(prova.numero)},
        {QStringLiteral("marca"), prova.marca},
        {QStringLiteral("banco"), d->banco},
        {QStringLiteral("servidor"), servidorEmPalavras(onde)},
        {QStringLiteral("onde"), QStringLiteral("%1 (banco %2)").arg(onde.where(), conn.settings().database)},
        {QStringLiteral("pasta"), pasta},
        {QStringLiteral("quando"), QString::number(QDateTime::currentMSecsSinceEpoch())},
        {QStringLiteral("arquivos"), arquivos},
    };
    PrivateFiles::Folder registros = pastaDosRegistros(true);
    if (!registros.isOpen())
        return registros.reason();
    const QString nome = QStringLiteral("%1-%2-%3-%4-%5.json")
                             .arg(nomeDoTipo(prova.tipo))
                             .arg(prova.cliId)
                             .arg(prova.lote)
                             .arg(prova.numero)
                             .arg(novaMarca());
    int trava = -1;
    const QString motivo = escreveRegistro(registros, nome, o, &trava);
    if (!motivo.isEmpty()) {
        if (trava >= 0)
            ::close(trava);
        const QString caminho = registros.filePath(nome);
        qWarning("Não foi possível guardar o registro da gravação em %s: %s", qPrintable(caminho), qPrintable(motivo));
        return QStringLiteral("não foi possível gravar o arquivo %1: %2").arg(caminho, motivo);
    }
    d->registros.emplace(std::move(registros));
    d->registro = nome;
    d->prova = prova;
    d->trava = trava;
    return {};
}

QString Exportacao::poeNoLugar()
{
    if (!d->registros)
        return QStringLiteral("o registro não foi começado");
    for (Dados::Arquivo &a : d->arquivos) {
        if (!a.novo)
            continue;
        if (!a.novo->commit())
            return WriteFailure::message(*a.novo, a.caminho);
        a.novo.reset();
        passo(a.nome.endsWith(QLatin1String(".zip")) ? "zip no lugar" : "xml no lugar");
    }
    return {};
}

Desfecho Exportacao::confirma(TransactionGuard &tx, DbConnection &conn, const QString &oQue)
{
    // no COMMIT without its record in place
    if (!d->registros)
        throw AppError(QStringLiteral("A exportação não tem o seu registro; nada foi gravado."));
    const Prova &prova = d->prova;
    passo("antes do commit");
    try {
        tx.commit();
        passo("commit");
        d->guardar = true;
        return {};
    } catch (const EDatabaseError &) {
        if (!tx.commitOutcomeUnknown())
            throw; // refused and rolled back: the files and the record go with their guard
        // the server may have committed: the files stay until a new connection tells
        switch (releGravacao(conn, d->banco, [&](DbConnection &c) { return consta(c, prova); })) {
        case Releitura::Gravado:
            qWarning("A resposta à confirmação do %s se perdeu, mas o servidor o registrou.", qPrintable(oQue));
            d->guardar = true;
            return {};
        case Releitura::NaoGravado:
            throw;
        case Releitura::Desconhecido:
        case Releitura::OutroBanco:
            break;
        }
    }
    d->guardar = d->duvida = true;
    return {Desfecho::Tipo::Incerto, mensagemIncerta(prova.lote, caminhos())};
}

QString mensagemIncerta(qint64 lote, const QStringList &arquivos)
{
    return QStringLiteral("A conexão com o servidor caiu durante a gravação do lote %1, e não foi possível saber se "
                          "ela foi concluída.\n")
               .arg(lote)
           + nomeiaArquivos(arquivos, QStringLiteral("O arquivo %1 foi mantido na pasta %2."),
                            QStringLiteral("Os arquivos %1 e %2 foram mantidos na pasta %3."))
           + QStringLiteral("\nNão apague nenhum arquivo.\nO sistema confere a gravação sozinho depois do próximo "
                            "login, quando a conexão com o servidor volta e quando o lote é aberto ou exportado, e "
                            "avisa o resultado.");
}

QString mensagemSemRegistro(qint64 lote, const QString &motivo)
{
    return QStringLiteral("O lote %1 não foi exportado, e nada foi gravado: antes de confirmar uma exportação o "
                          "sistema guarda um registro dela, para conferi-la se a conexão com o servidor cair, e não "
                          "conseguiu guardá-lo: %2.\nPeça ao suporte que corrija isso e gere o XML novamente.")
        .arg(lote)
        .arg(motivo);
}

QString novaMarca()
{
    quint32 bits[4];
    QRandomGenerator::system()->fillRange(bits);
    QString marca;
    for (const quint32 b : bits)
        marca += QStringLiteral("%1").arg(b, 8, 16, QLatin1Char('0'));
    return marca;
}

QString marcaNoLote()
{
    // each mark 32 digits and a blank
    return QStringLiteral("LEFT(CONCAT(:marca, ' ', COALESCE(Lot_Exportacoes, '')), %1)").arg(kMarcasGuardadas * 33);
}

bool consta(DbConnection &conn, const Prova &prova)
{
    if (prova.tipo == Prova::Tipo::ArquivoNovo)
        return SequencialGuiaReserva().registrado(conn, prova.numero, prova.marca);
    const QVariant marcas =
        SqlComando::seleciona(conn, QStringLiteral("SELECT Lot_Exportacoes FROM vestrel35_clientes.lotes_cabecalho "
                                                   "WHERE Cli_ID = :cli AND Lot_Cod = :lote LOCK IN SHARE MODE"))
            .param(QStringLiteral("cli"), prova.cliId)
            .param(QStringLiteral("lote"), prova.lote)
            .primeiroValor();
    return !prova.marca.isEmpty() && marcas.toString().split(QLatin1Char(' ')).contains(prova.marca);
}

QString identidadeDoBanco(DbConnection &conn)
{
    return identidadeDe(conn).atual;
}

QString pastaDuvidas()
{
    return LocalSettings::folder() + QStringLiteral("/LotesEmDuvida");
}

QString pastaDeixados()
{
    return pastaDuvidas() + QLatin1Char('/') + nomeDeixados();
}

QList<Conferencia> confereDuvidas(DbConnection &conn, Prova::Tipo tipo, qint64 cliId, qint64 lote)
{
    QList<Conferencia> feitas;
    const PrivateFiles::Folder registros = pastaDosRegistros(false);
    if (!registros.isOpen()) {
        if (!registros.reason().isEmpty())
            qWarning("As gravações em dúvida não podem ser lidas: %s", qPrintable(registros.reason()));
        return feitas;
    }
    bool semResposta = false; // once the server did not answer, the others are not tried now
    for (const Duvida &d : leDuvidas(registros, tipo, cliId, lote)) {
        if (!d.danificada.isEmpty()) {
            // never acted on, never skipped: its lot waits for a person to set it aside
            qWarning("O registro %s %s; o programa não o usa, e o lote %lld espera.",
                     qPrintable(registros.filePath(d.registro)), qPrintable(d.danificada), d.prova.lote);
            feitas << Conferencia{Conferencia::Estado::Danificado, d.prova.lote, textoDanificado(d), d.registro};
            continue;
        }
        const Releitura lida = semResposta
                                   ? Releitura::Desconhecido
                                   : releGravacao(conn, d.banco, [&](DbConnection &c) { return consta(c, d.prova); });
        semResposta = lida == Releitura::Desconhecido;
        // the read waited for an export still ending: the program that made it may have settled
        // its record meanwhile; what the record says now is what is settled
        Duvida agora;
        leDuvida(registros, d.registro, nomeDeRegistro().match(d.registro), agora);
        if (agora.emCurso)
            continue;
        if (agora.danificada.isEmpty() && agora.prova.marca == d.prova.marca)
            feitas << resolveDuvida(registros, agora, lida);
        else if (::faccessat(registros.handle(), QFile::encodeName(d.registro).constData(), F_OK, AT_SYMLINK_NOFOLLOW)
                 == 0)
            feitas << resolveDuvida(registros, d, lida);
    }
    return feitas;
}

QStringList conferidas(DbConnection &conn, Prova::Tipo tipo, qint64 cliId, qint64 lote)
{
    Contadas &contadas = Contadas::doPrograma();
    QStringList l;
    QSet<QString> presentes;
    // those only a person ends, told once each; many alike in one text
    QList<qint64> danificados, outroBanco;
    QStringList textoDanificado, textoOutroBanco;
    for (const Conferencia &c : confereDuvidas(conn, tipo, cliId, lote)) {
        presentes.insert(c.registro);
        if (c.resolvida())
            l << c.mensagem;
        else if (c.soPorUmaPessoa() && contadas.primeiraVez(c.registro)) {
            const bool danificado = c.estado == Conferencia::Estado::Danificado;
            (danificado ? danificados : outroBanco) << c.lote;
            (danificado ? textoDanificado : textoOutroBanco) << c.mensagem;
        }
    }
    if (lote == 0)
        contadas.mantemSo(presentes, nomeDoTipo(tipo) + QLatin1Char('-') + QString::number(cliId) + QLatin1Char('-'));
    for (const auto &[lotes, textos, estado] :
         {std::tuple(&outroBanco, &textoOutroBanco, Conferencia::Estado::OutroBanco),
          std::tuple(&danificados, &textoDanificado, Conferencia::Estado::Danificado)}) {
        if (textos->size() == 1)
            l << textos->first();
        else if (textos->size() > 1)
            l << textoDeMuitas(estado, *lotes);
    }
    if (!textoOutroBanco.isEmpty() || !textoDanificado.isEmpty())
        l.last() += QStringLiteral("\nPara exportar um desses lotes de novo antes disso, gere o XML dele: o sistema "
                                   "pergunta se o registro deve ser posto de lado.");
    return l;
}

QString perguntaPoeDeLado()
{
    return QStringLiteral("Se esse banco de dados não vai voltar, ou o registro já foi conferido, o sistema pode pôr o "
                          "registro de lado (nenhum arquivo é apagado) e liberar o lote para uma nova exportação.\n"
                          "Pôr o registro de lado e liberar o lote?");
}

AntesDeExportar antesDeExportar(DbConnection &conn, Prova::Tipo tipo, qint64 cliId, qint64 lote)
{
    AntesDeExportar a;
    QStringList textos;
    bool soPorUmaPessoa = true;
    for (const Conferencia &c : confereDuvidas(conn, tipo, cliId, lote)) {
        textos << c.mensagem;
        if (!c.resolvida()) {
            a.pendente = true;
            soPorUmaPessoa = soPorUmaPessoa && c.soPorUmaPessoa();
        }
    }
    a.liberavel = a.pendente && soPorUmaPessoa;
    if (a.liberavel)
        textos << perguntaPoeDeLado();
    a.texto = textos.join(QStringLiteral("\n\n"));
    return a;
}

QString poeDeLado(DbConnection &conn, Prova::Tipo tipo, qint64 cliId, qint64 lote)
{
    const PrivateFiles::Folder registros = pastaDosRegistros(false);
    if (!registros.isOpen())
        return registros.reason().isEmpty() ? QStringLiteral("Não há registro a pôr de lado.") : registros.reason();
    // only the doubts a person ends: another database (read again now), a damaged record
    QStringList deixados;
    std::optional<Identidade> aqui;
    for (const Duvida &d : leDuvidas(registros, tipo, cliId, lote)) {
        if (d.danificada.isEmpty()) {
            if (!aqui)
                aqui = identidadeDe(conn);
            if (d.banco.isEmpty() || mesmoBanco(d.banco, *aqui))
                continue; // the database that took it: the program settles it
        }
        if (const QString motivo = deixa(registros, d.registro); !motivo.isEmpty())
            return QStringLiteral("Não foi possível pôr de lado o registro %1: %2.")
                .arg(QDir::toNativeSeparators(registros.filePath(d.registro)), motivo);
        qWarning("O registro %s foi posto de lado em %s a pedido do usuário.", qPrintable(d.registro),
                 qPrintable(pastaDeixados()));
        deixados << d.registro;
    }
    if (deixados.isEmpty())
        return QStringLiteral("Não há registro a pôr de lado: a gravação anterior do lote %1 é conferida pelo "
                              "sistema.")
            .arg(lote);
    return QStringLiteral("O registro da gravação anterior do lote %1 foi posto de lado na pasta %2; nenhum arquivo "
                          "foi apagado.\nGere o XML novamente.")
        .arg(lote)
        .arg(QDir::toNativeSeparators(pastaDeixados()));
}

} // namespace LoteRegistro
