#include "LoteGravacao.h"

#include "myProcsSistema.h"
#include "DbConnection.h"
#include "SqlComando.h"
#include "TransactionGuard.h"
#include "AppError.h"
#include "Clock.h"
#include "DbEndpoint.h"
#include "FolderSync.h"
#include "Folders.h"
#include "LocalSettings.h"
#include "PrivateFiles.h"
#include "WriteFailure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LoteGravacao {

namespace {

using Tipo = Resultado::Tipo;

Resultado falha(Tipo tipo, const QString &mensagem)
{
    Resultado r;
    r.tipo = tipo;
    r.mensagem = mensagem;
    return r;
}

// What a read on a new connection tells of a save whose answer to COMMIT was lost.
enum class Releitura {
    Gravado,      // committed: the files are the save's
    NaoGravado,   // rolled back: nothing of it is on the server
    Desconhecido, // the server could not be reached or did not answer in time
    OutroBanco    // the connection reached another database than the one that took the save
};

// The longest wait, in seconds, for the new connection and for the lost transaction's locks.
constexpr int kEsperaConfirmacao = 10;

// What tells this database apart from any other: the server's own id and the identity row the
// database was made with ("<server_uid> <uuid>"); empty when the database has none.
QString bancoDe(DbConnection &conn)
{
    return SqlComando::seleciona(conn, QStringLiteral("SELECT CONCAT(@@server_uid, ' ', "
                                                      "(SELECT Bd_Id FROM vestrel35_administradores.banco_identidade "
                                                      "WHERE Bd_Linha = 1))"))
        .primeiroValor()
        .toString();
}

// Where the connection's database is, in plain words: "em db.exemplo:3306 (banco vestrel35_clientes)".
QString servidorDe(const DbConnectionSettings &s)
{
    return QStringLiteral("%1 (banco %2)").arg(DbEndpoint::of(s).where(), s.database);
}

// Reads the state again on a new connection of `conn`'s settings, in the database `banco` only:
// see confirmaCommit. Never throws: a failure of the connection or of the read is Desconhecido
// (the reason goes to the log).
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
        if (const QString aqui = bancoDe(nova); aqui != banco) {
            qWarning("A gravação em dúvida foi feita no banco %s; a conexão chegou ao banco %s.", qPrintable(banco),
                     qPrintable(aqui));
            return Releitura::OutroBanco;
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

// A file of a save as its record names it: its plain name in the save's folder, what the name
// held when written ("device:node") and the hash of its bytes (BLAKE2b-256: a cryptographic hash
// the system computes over twice as fast as SHA-256, so a large lot's record costs little).
struct Guardado
{
    QString nome;
    QString no;
    QString hash;
};

// The device and node of an open file ("device:node").
QString noDe(const struct stat &st)
{
    return QStringLiteral("%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
}

// The file `nome` in the folder `pasta` (a handle), opened without following a link, when it is a
// regular file of the user's: its node and the hash of its bytes. Empty when not.
Guardado leGuardado(int pasta, const QString &nome)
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
    QCryptographicHash h(QCryptographicHash::Blake2b_256);
    if (!h.addData(&f))
        return {};
    return {nome, noDe(st), QString::fromLatin1(h.result().toHex())};
}

// What became of a file removeSeFor was asked to remove.
enum class Remocao {
    Apagado, // removed
    Ausente, // nothing at the name
    Outro,   // the name holds another file now (or it could not be read): left alone
    Falhou   // the save's own, which the system would not remove
};

// Removes `nome` from the folder (a handle) only while its name still holds the file the save
// wrote there: a regular file with the node `no` ("device:node"; empty: not known) and, with
// `hash`, those bytes. The one way the program removes the files of a save.
Remocao removeSeFor(int pasta, const QString &nome, const QString &no, const QString &hash = {})
{
    const QByteArray bytes = QFile::encodeName(nome);
    struct stat st = {};
    if (pasta < 0 || ::fstatat(pasta, bytes.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return pasta >= 0 && errno == ENOENT ? Remocao::Ausente : Remocao::Outro;
    // another desk's file renamed over this name since is not this save's to remove
    if (!S_ISREG(st.st_mode) || (!no.isEmpty() && noDe(st) != no))
        return Remocao::Outro;
    if (!hash.isEmpty()) {
        const Guardado agora = leGuardado(pasta, nome);
        if (agora.no != noDe(st) || agora.hash != hash)
            return Remocao::Outro;
    }
    if (::unlinkat(pasta, bytes.constData(), 0) == 0)
        return Remocao::Apagado;
    return errno == ENOENT ? Remocao::Ausente : Remocao::Falhou;
}

// A doubt kept in the user's private data: the proof to read, the database that took the save,
// the files kept. A damaged one (a record that is not the user's own file, cannot be read or
// names what no save writes) is known by its name only: its kind, clinic, lot and number.
struct Duvida
{
    Prova prova;
    QString banco;    // bancoDe() of the database that took the save
    QString servidor; // where it was, in plain words (servidorDe)
    QString pasta;    // the folder of the files
    QList<Guardado> arquivos;
    qint64 quando = 0;         // when it was kept (ms since the epoch): the order doubts are told
    QString registro;          // the record's name in the records' folder
    QString danificada;        // why the record cannot be trusted; empty when it can
    bool interrompida = false; // recorded before its files were written, never completed: its
                               // COMMIT was never sent, and its files' nodes and bytes are unknown
    bool emCurso = false;      // still locked by the save that wrote it, running in this program
                               // or in another copy of it: that save settles it, not a check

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
    static const QRegularExpression re(QStringLiteral(R"(^(antigo|novo)-(\d+)-(\d+)-(\d+)(-[0-9a-f]{32})?\.json$)"));
    return re;
}

// Writes the record `o` as `nome`, 0600, through the folder's handle; with `novoNome` (a record
// made now) its bytes and its name flushed to the disk. One that replaces a record is not flushed:
// a power cut keeps the record replaced (settled soundly as well) or this one, or at worst a record
// that cannot be read, which deletes nothing and waits for support. The reason when it could not;
// empty when in place.
QString escreveRegistro(const PrivateFiles::Folder &pasta, const QString &nome, const QJsonObject &o, bool novoNome,
                        int *trava)
{
    PrivateFiles::SaveFile f(pasta, nome);
    const QString caminho = pasta.filePath(nome);
    if (!f.open() || f.device().write(QJsonDocument(o).toJson(QJsonDocument::Compact)) < 0)
        return WriteFailure::reason(f, caminho);
    if (const FolderSync::Result r = novoNome ? FolderSync::syncFile(f.device(), caminho) : FolderSync::Result();
        !r.ok) {
        qWarning("Sincronização de %s: %s", qPrintable(caminho), qPrintable(r.systemText));
        return motivoSincronizacao(r.errorNumber);
    }
    // the new file is locked while written: a handle of its own (`trava`, the caller's to close)
    // keeps that lock on the record once it has its name, for as long as the save that wrote it runs
    *trava = ::fcntl(f.device().handle(), F_DUPFD_CLOEXEC, 0);
    if (!f.commit())
        return WriteFailure::reason(f, caminho);
    if (!novoNome)
        return {};
    if (const FolderSync::Result r = FolderSync::sync(pasta.handle(), pasta.path()); !r.ok) {
        qWarning("Sincronização da pasta %s: %s", qPrintable(pasta.path()), qPrintable(r.systemText));
        PrivateFiles::removeFile(pasta, nome);
        return motivoSincronizacao(r.errorNumber);
    }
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

// Why the record's fields cannot be trusted (one that names what no save writes: a name with a
// folder in it, no node or hash, a folder outside the lots' folder); empty when they can.
QString conferenciaDoRegistro(const QJsonObject &o, const Duvida &d)
{
    const QString tipo = o.value(QStringLiteral("tipo")).toString();
    if (tipo != nomeDoTipo(d.prova.tipo) || o.value(QStringLiteral("cli")).toString().toLongLong() != d.prova.cliId
        || o.value(QStringLiteral("lote")).toString().toLongLong() != d.prova.lote
        || o.value(QStringLiteral("numero")).toString().toLongLong() != d.prova.numero)
        return QStringLiteral("não corresponde ao seu nome");
    if (d.prova.marca.isEmpty() || d.banco.isEmpty())
        return QStringLiteral("não diz a gravação ou o banco de dados");
    const QString raiz = pastaDosLotes();
    if (QDir::cleanPath(d.pasta) != d.pasta || (d.pasta != raiz && !d.pasta.startsWith(raiz + QLatin1Char('/'))))
        return QStringLiteral("nomeia uma pasta fora da pasta dos lotes");
    static const QRegularExpression no(QStringLiteral(R"(^[1-9]\d*:[1-9]\d*$)"));
    static const QRegularExpression hash(QStringLiteral("^[0-9a-f]{64}$"));
    if (d.arquivos.isEmpty() || d.arquivos.size() > 2)
        return QStringLiteral("não nomeia os arquivos da gravação");
    for (const Guardado &g : d.arquivos) {
        if (g.nome.isEmpty() || g.nome.contains(QLatin1Char('/')) || g.nome.startsWith(QLatin1Char('.'))
            || (!d.interrompida && (!no.match(g.no).hasMatch() || !hash.match(g.hash).hasMatch())))
            return QStringLiteral("nomeia um arquivo que a gravação não escreveu");
    }
    return {};
}

// Whether the record `nome` is locked by the save that wrote it, still running (in this program
// or in another copy of it run by the same user): its lock goes with that save, or with its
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
// the log's words).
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
    d.servidor = o.value(QStringLiteral("servidor")).toString();
    d.pasta = o.value(QStringLiteral("pasta")).toString();
    for (const QJsonValue &a : o.value(QStringLiteral("arquivos")).toArray()) {
        const QJsonObject f = a.toObject();
        d.arquivos << Guardado{f.value(QStringLiteral("nome")).toString(), f.value(QStringLiteral("no")).toString(),
                               f.value(QStringLiteral("blake2b")).toString()};
    }
    d.quando = o.value(QStringLiteral("quando")).toString().toLongLong();
    d.interrompida = o.value(QStringLiteral("fase")).toString() == QLatin1String("escrita");
    d.emCurso = travado(pasta, nome);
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

// The records of the clinic's saves of that kind (of the lot `lote`; 0: every lot), oldest
// first; a record whose name is no record's is logged once and left alone.
QList<Duvida> leDuvidas(const PrivateFiles::Folder &pasta, Prova::Tipo tipo, qint64 cliId, qint64 lote)
{
    static QSet<QString> estranhos;
    QList<Duvida> duvidas;
    for (const QString &nome : nomesNaPasta(pasta)) {
        if (nome.startsWith(QLatin1Char('.')))
            continue;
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
        if (d.emCurso)
            continue;
        if (d.prova.tipo == tipo && d.prova.cliId == cliId && (lote == 0 || d.prova.lote == lote))
            duvidas << d;
    }
    std::stable_sort(duvidas.begin(), duvidas.end(),
                     [](const Duvida &a, const Duvida &b) { return a.quando < b.quando; });
    return duvidas;
}

// `criadas`: the folders made for the file, kept across the attempts of one save (the next
// attempt finds them there and makes none).
Resultado umaVez(DbConnection &conn, TissMensagem &mensagem, LoteSequencia &sequencia, const Pedido &pedido,
                 QStringList &criadas)
{
    Arquivos arquivos;
    TransactionGuard tx(conn);
    const qint64 numero = sequencia.reserva(conn, mensagem.numeroLote());
    const TissMensagem::Arquivo arq = mensagem.prepara(numero, Clock::now());
    if (arq.hash.isEmpty())
        return falha(Tipo::Falha, QStringLiteral("Não foi possível montar o arquivo XML."));

    const myProcs::PastaXML pasta = pedido.pasta ? pedido.pasta() : myProcs::PastaXML();
    if (!pasta.isOpen())
        return falha(Tipo::Pasta, mensagemPasta(pasta.motivo));
    criadas << pasta.criadas;
    // the folders made now durable in their parents at once, whatever becomes of this save: a
    // later save finds them there and makes none
    if (const QString erro = sincronizaCriadas(criadas, pasta); !erro.isEmpty())
        return falha(Tipo::Falha, erro);
    const QString caminho = pasta.caminho() + arq.nome;
    if (caminho.size() > kCaminhoMax)
        return falha(Tipo::Falha,
                     QStringLiteral("O caminho do arquivo passa de %1 caracteres: %2").arg(kCaminhoMax).arg(caminho));

    // the save's record before any file: a kill from here on leaves it
    const Prova prova{Prova::Tipo::ArquivoNovo, pedido.cliId, pedido.lote, numero, caminho};
    const QString nomeZip = arq.nome.left(arq.nome.size() - 4) + QStringLiteral(".zip");
    const QStringList nomes = pedido.zip ? QStringList{arq.nome, nomeZip} : QStringList{arq.nome};
    if (const QString motivo = arquivos.anuncia(conn, prova, pasta.pasta.path(), nomes); !motivo.isEmpty())
        return falha(Tipo::Falha, mensagemSemRegistro(pedido.lote, motivo));
    // written, packed and flushed through the folder kept open: a link put in place of a level
    // since it was checked is never written through
    if (const QString erro = escreveArquivo(mensagem, pasta.pasta, arq.nome); !erro.isEmpty())
        return falha(Tipo::Falha, erro);
    arquivos.escrito(pasta.pasta, arq.nome);
    if (pedido.zip) {
        QString erro;
        const bool compactou = myProcs::Comprimir(pasta.pasta, nomeZip, arq.nome, &erro);
        arquivos.escrito(pasta.pasta, nomeZip);
        if (!compactou) {
            qWarning("%s", qPrintable(erro));
            return falha(Tipo::Falha, QStringLiteral("Não foi possível compactar o arquivo %1.").arg(caminho));
        }
    }

    sequencia.registraArquivo(conn, numero, caminho);
    if (pedido.escritas)
        pedido.escritas(conn, caminho);
    // the new names durable before the number's row says the file is there
    if (const QString erro = sincronizaPasta(pasta.pasta, caminho); !erro.isEmpty())
        return falha(Tipo::Falha, erro);
    Resultado r;
    r.tipo = Tipo::Gravado;
    const Desfecho d = confirmaCommit(tx, conn, prova, arquivos, QStringLiteral("arquivo ") + caminho);
    if (d.tipo == Desfecho::Tipo::SemRegistro)
        return falha(Tipo::Falha, d.mensagem);
    if (d.tipo == Desfecho::Tipo::Incerto) {
        r.tipo = Tipo::Incerto;
        r.mensagem = d.mensagem;
    }

    r.caminho = caminho;
    r.hash = arq.hash;
    r.numero = numero;
    return r;
}

} // namespace

QString escreveArquivo(TissMensagem &mensagem, const PrivateFiles::Folder &pasta, const QString &nome)
{
    // a private file of its own beside the name (0600, made new: never a link planted there),
    // its bytes synced here, the result checked, then renamed over the name, which replaces a
    // link at the name instead of writing through it
    PrivateFiles::SaveFile arquivo(pasta, nome);
    const QString caminho = pasta.filePath(nome);
    const auto naoGravou = [&] {
        const QString motivo = WriteFailure::reason(arquivo, caminho);
        arquivo.cancel();
        return QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(caminho, motivo);
    };
    if (!arquivo.open() || !mensagem.escreve(arquivo.device()))
        return naoGravou();
    if (const FolderSync::Result r = FolderSync::syncFile(arquivo.device(), caminho); !r.ok) {
        qWarning("Sincronização de %s: %s", qPrintable(caminho), qPrintable(r.systemText));
        arquivo.cancel();
        return QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo %1: %2.")
            .arg(caminho, motivoSincronizacao(r.errorNumber));
    }
    if (!arquivo.commit())
        return naoGravou();
    return {};
}

QString sincronizaPasta(const PrivateFiles::Folder &pasta, const QString &caminho)
{
    FolderSync::Result r = FolderSync::sync(pasta.handle(), pasta.path());
    // the record will name the file by its path: the folder flushed must still be the one its
    // name holds (a folder taken away or swapped for a link since is no place the record may name)
    struct stat aberta = {}, peloNome = {};
    if (r.ok && pasta.handle() >= 0) {
        const int erro = ::stat(QFile::encodeName(pasta.path()).constData(), &peloNome) != 0      ? errno
                         : ::fstat(pasta.handle(), &aberta) != 0                                  ? errno
                         : (aberta.st_dev != peloNome.st_dev || aberta.st_ino != peloNome.st_ino) ? ENOENT
                                                                                                  : 0;
        if (erro != 0) {
            r.ok = false;
            r.errorNumber = erro;
            r.systemText = QString::fromLocal8Bit(std::strerror(erro));
        }
    }
    if (r.ok)
        return {};
    qWarning("Sincronização da pasta %s: %s", qPrintable(pasta.path()), qPrintable(r.systemText));
    return QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo %1: %2.")
        .arg(caminho, motivoSincronizacao(r.errorNumber));
}

QString sincronizaCriadas(const QStringList &criadas, const myProcs::PastaXML &pasta)
{
    QStringList feitas;
    // the deepest first: each new folder's name lives in the folder above it
    for (auto it = criadas.crbegin(); it != criadas.crend(); ++it) {
        const QString acima = QFileInfo(*it).absolutePath();
        if (feitas.contains(acima))
            continue;
        feitas << acima;
        // the levels kept open through their handles; the one above "VestrelXML" (not the
        // program's) by its name
        const PrivateFiles::Folder *aberta = nullptr;
        for (const PrivateFiles::Folder *f : {&pasta.xml, &pasta.dia})
            if (f->isOpen() && f->path() == acima)
                aberta = f;
        const FolderSync::Result r = aberta ? FolderSync::sync(aberta->handle(), acima) : FolderSync::sync(acima);
        if (!r.ok) {
            qWarning("Sincronização da pasta %s: %s", qPrintable(acima), qPrintable(r.systemText));
            return QStringLiteral("Não foi possível confirmar no disco a criação da pasta %1: %2.")
                .arg(*it, motivoSincronizacao(r.errorNumber));
        }
    }
    return {};
}

Desfecho confirmaCommit(TransactionGuard &tx, DbConnection &conn, const Prova &prova, Arquivos &arquivos,
                        const QString &oQue)
{
    // no COMMIT without its record in place: whatever happens from here on leaves one
    if (const QString motivo = arquivos.registra(); !motivo.isEmpty())
        return {Desfecho::Tipo::SemRegistro, mensagemSemRegistro(prova.lote, motivo)};
    try {
        tx.commit();
        arquivos.guarda();
        return {};
    } catch (const EDatabaseError &) {
        if (!tx.commitOutcomeUnknown())
            throw; // refused and rolled back: the files and the record go with their guard
        // the server may have committed: the files stay until a new connection tells
        switch (releGravacao(conn, arquivos.banco(), [&](DbConnection &c) { return consta(c, prova); })) {
        case Releitura::Gravado:
            qWarning("A resposta à confirmação do %s se perdeu, mas o servidor o registrou.", qPrintable(oQue));
            arquivos.guarda();
            return {};
        case Releitura::NaoGravado:
            throw;
        case Releitura::Desconhecido:
        case Releitura::OutroBanco:
            break;
        }
    }
    arquivos.mantemDuvida();
    return {Desfecho::Tipo::Incerto, mensagemIncerta(prova.lote, arquivos.caminhos())};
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

Arquivos::~Arquivos()
{
    if (!m_guardar) {
        for (const Feito &f : m_feitos)
            removeSeFor(*f.pasta, f.nome, f.no);
    }
    // the outcome known (or nothing committed): the record goes
    if (m_registros && !m_duvida)
        PrivateFiles::removeFile(*m_registros, m_registro);
    if (m_trava >= 0)
        ::close(m_trava);
}

void Arquivos::escrito(const PrivateFiles::Folder &pasta, const QString &nome)
{
    Feito f{pasta.filePath(nome), nome, pasta.handle(), nullptr};
    // one handle of its own per folder, shared by the files written in it
    if (!m_feitos.isEmpty() && m_feitos.last().origem == f.origem && f.origem >= 0)
        f.pasta = m_feitos.last().pasta;
    else
        f.pasta = std::shared_ptr<const int>(
            new int(pasta.handle() >= 0 ? ::fcntl(pasta.handle(), F_DUPFD_CLOEXEC, 0) : -1), [](const int *fd) {
                if (*fd >= 0)
                    ::close(*fd);
                delete fd;
            });
    struct stat st = {};
    if (*f.pasta >= 0 && ::fstatat(*f.pasta, QFile::encodeName(nome).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        f.no = noDe(st);
    m_feitos.append(f);
}

QStringList Arquivos::caminhos() const
{
    QStringList l;
    for (const Feito &f : m_feitos)
        l << f.caminho;
    return l;
}

QString Arquivos::anuncia(DbConnection &conn, const Prova &prova, const QString &pasta, const QStringList &nomes)
{
    m_banco = bancoDe(conn);
    if (m_banco.isEmpty())
        return QStringLiteral("o banco de dados não tem a sua identidade");
    m_registroBase = QJsonObject{
        {QStringLiteral("tipo"), nomeDoTipo(prova.tipo)},
        {QStringLiteral("cli"), QString::number(prova.cliId)},
        {QStringLiteral("lote"), QString::number(prova.lote)},
        {QStringLiteral("numero"), QString::number(prova.numero)},
        {QStringLiteral("marca"), prova.marca},
        {QStringLiteral("banco"), m_banco},
        {QStringLiteral("servidor"), servidorDe(conn.settings())},
        {QStringLiteral("pasta"), pasta},
        {QStringLiteral("quando"), QString::number(QDateTime::currentMSecsSinceEpoch())},
    };
    auto registros = std::make_shared<PrivateFiles::Folder>(pastaDosRegistros(true));
    if (!registros->isOpen())
        return registros->reason();
    m_registros = std::move(registros);
    m_registro = QStringLiteral("%1-%2-%3-%4-%5.json")
                     .arg(nomeDoTipo(prova.tipo))
                     .arg(prova.cliId)
                     .arg(prova.lote)
                     .arg(prova.numero)
                     .arg(novaMarca());
    QJsonArray arquivos;
    for (const QString &nome : nomes)
        arquivos.append(QJsonObject{{QStringLiteral("nome"), nome}});
    QJsonObject o = m_registroBase;
    o.insert(QStringLiteral("fase"), QStringLiteral("escrita"));
    o.insert(QStringLiteral("arquivos"), arquivos);
    return escreve(o, true);
}

QString Arquivos::registra()
{
    QJsonArray arquivos;
    for (const Feito &f : std::as_const(m_feitos)) {
        // the bytes hashed are those of the file this save put at the name
        const Guardado g = *f.pasta >= 0 ? leGuardado(*f.pasta, f.nome) : Guardado();
        if (g.hash.isEmpty() || g.no != f.no)
            return QStringLiteral("o arquivo %1 não pôde ser lido de novo").arg(f.caminho);
        arquivos.append(QJsonObject{
            {QStringLiteral("nome"), g.nome}, {QStringLiteral("no"), g.no}, {QStringLiteral("blake2b"), g.hash}});
    }
    // the record's name is durable since it was announced: completed in place, not flushed (see
    // escreveRegistro)
    QJsonObject o = m_registroBase;
    o.insert(QStringLiteral("arquivos"), arquivos);
    return escreve(o, false);
}

QString Arquivos::escreve(const QJsonObject &registro, bool novoNome)
{
    if (!m_registros)
        return QStringLiteral("o registro não foi começado");
    // the record in place stays locked by this save until it ends (each step's own new file)
    int trava = -1;
    const QString motivo = escreveRegistro(*m_registros, m_registro, registro, novoNome, &trava);
    if (motivo.isEmpty())
        std::swap(trava, m_trava);
    if (trava >= 0)
        ::close(trava);
    if (!motivo.isEmpty()) {
        const QString caminho = m_registros->filePath(m_registro);
        qWarning("Não foi possível guardar o registro da gravação em %s: %s", qPrintable(caminho), qPrintable(motivo));
        return QStringLiteral("não foi possível gravar o arquivo %1: %2").arg(caminho, motivo);
    }
    return {};
}

QString pastaDuvidas()
{
    return LocalSettings::folder() + QStringLiteral("/LotesEmDuvida");
}

namespace {

// What became of each file of a save that was not committed.
struct Limpeza
{
    QStringList apagados;      // removed by the program
    QStringList ausentes;      // no longer there
    QStringList deixados;      // its name holds another file now, or it could not be checked
    QStringList naoApagados;   // the save's own, which the system would not remove
    QStringList interrompidos; // of a save stopped before its COMMIT: not checkable, left
};

// Removes the files of a save that was not committed, through the handle of their folder, opened
// as the program's own (never through a link).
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
        if (d.interrompida) {
            // what the save wrote is not known: nothing is removed
            struct stat st = {};
            const bool ha =
                ::fstatat(pasta.handle(), QFile::encodeName(g.nome).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
            (ha ? l.interrompidos : l.ausentes) << caminho;
            continue;
        }
        switch (removeSeFor(pasta.handle(), g.nome, g.no, g.hash)) {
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
           + nomeiaArquivos(d.caminhos(), QStringLiteral("Mantenha o arquivo %1, na pasta %2."),
                            QStringLiteral("Mantenha os arquivos %1 e %2, na pasta %3."));
}

QString textoNaoExportado(const Duvida &d, const Limpeza &l)
{
    // each kind of file told in its line, one file or two
    const struct
    {
        const QStringList &arquivos;
        QString um, dois;
    } partes[] = {
        {l.apagados, QStringLiteral("O sistema apagou o arquivo %1, da pasta %2."),
         QStringLiteral("O sistema apagou os arquivos %1 e %2, da pasta %3.")},
        {l.ausentes, QStringLiteral("O arquivo %1 já não estava na pasta %2."),
         QStringLiteral("Os arquivos %1 e %2 já não estavam na pasta %3.")},
        {l.deixados,
         QStringLiteral("O sistema deixou o arquivo %1, na pasta %2: ele não é mais o arquivo desta gravação, ou não "
                        "pôde ser conferido. Confira-o antes de enviá-lo."),
         QStringLiteral("O sistema deixou os arquivos %1 e %2, na pasta %3: eles não são mais os arquivos desta "
                        "gravação, ou não puderam ser conferidos. Confira-os antes de enviá-los.")},
        {l.interrompidos,
         QStringLiteral("O sistema deixou o arquivo %1, na pasta %2, de uma exportação interrompida antes de ser "
                        "confirmada: ele não vale; apague-o."),
         QStringLiteral("O sistema deixou os arquivos %1 e %2, na pasta %3, de uma exportação interrompida antes de "
                        "ser confirmada: eles não valem; apague-os.")},
        {l.naoApagados,
         QStringLiteral("O sistema não conseguiu apagar o arquivo %1, da pasta %2, que não vale: apague este arquivo."),
         QStringLiteral("O sistema não conseguiu apagar os arquivos %1 e %2, da pasta %3, que não valem: apague estes "
                        "arquivos.")},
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
    return QStringLiteral("A gravação anterior do lote %1 ficou em dúvida no servidor de banco de dados %2, e o "
                          "sistema está agora em outro banco de dados, onde ela não pode ser conferida.\n")
               .arg(d.prova.lote)
               .arg(d.servidor)
           + nomeiaArquivos(d.caminhos(), QStringLiteral("O arquivo %1 continua mantido na pasta %2."),
                            QStringLiteral("Os arquivos %1 e %2 continuam mantidos na pasta %3."))
           + QStringLiteral("\nNão apague nenhum arquivo: o sistema confere a gravação quando voltar a esse servidor.");
}

QString textoDanificado(const Duvida &d)
{
    return QStringLiteral("O registro de uma gravação anterior do lote %1 está danificado, e o sistema não pode "
                          "conferi-la: nenhum arquivo foi apagado, e o lote não será exportado de novo enquanto esse "
                          "registro estiver lá.\nMostre ao suporte o arquivo %2.")
        .arg(d.prova.lote)
        .arg(QDir::toNativeSeparators(pastaDuvidas() + QLatin1Char('/') + d.registro));
}

// The doubt read again (`lida`) and settled: what is true, the files of a save not committed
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

} // namespace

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
            // never acted on, never skipped: its lot waits for a person to look at it
            qWarning("O registro %s %s; o programa não o usa, e o lote %lld espera.",
                     qPrintable(registros.filePath(d.registro)), qPrintable(d.danificada), d.prova.lote);
            feitas << Conferencia{Conferencia::Estado::Danificado, d.prova.lote, textoDanificado(d), d.registro};
            continue;
        }
        const Releitura lida = semResposta
                                   ? Releitura::Desconhecido
                                   : releGravacao(conn, d.banco, [&](DbConnection &c) { return consta(c, d.prova); });
        semResposta = lida == Releitura::Desconhecido;
        // the read waited for a save still ending: the program that made it may have settled or
        // completed its record meanwhile; what the record says now is what is settled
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
    // a doubt standing for another database or a damaged record is told once in the program's run
    static QSet<QString> contadas;
    QStringList l;
    for (const Conferencia &c : confereDuvidas(conn, tipo, cliId, lote)) {
        const bool umaVez = c.estado == Conferencia::Estado::OutroBanco || c.estado == Conferencia::Estado::Danificado;
        if (c.resolvida() || (umaVez && !contadas.contains(c.registro)))
            l << c.mensagem;
        if (umaVez)
            contadas.insert(c.registro);
    }
    return l;
}

AntesDeExportar antesDeExportar(DbConnection &conn, Prova::Tipo tipo, qint64 cliId, qint64 lote)
{
    AntesDeExportar a;
    QStringList textos;
    for (const Conferencia &c : confereDuvidas(conn, tipo, cliId, lote)) {
        textos << c.mensagem;
        a.pendente = a.pendente || !c.resolvida();
    }
    a.texto = textos.join(QStringLiteral("\n\n"));
    return a;
}

QString motivoArquivo(QFileDevice::FileError erro, const QString &caminho)
{
    return WriteFailure::reason(erro, caminho);
}

QString motivoArquivo(const QFileDevice &arquivo, const QString &caminho)
{
    return WriteFailure::reason(arquivo, caminho);
}

QString motivoSincronizacao(int numeroErro)
{
    return WriteFailure::syncReason(numeroErro);
}

std::function<myProcs::PastaXML()> pastaDaOperadora(const QString &fantasia)
{
    return [fantasia] { return myProcs::AbreDirXML(fantasia); };
}

QString mensagemPasta(const QString &motivo)
{
    if (motivo.isEmpty())
        return QStringLiteral("Não foi possível criar o diretório.");
    return QStringLiteral("Não foi possível criar o diretório: %1.").arg(motivo);
}

Resultado grava(DbConnection &conn, TissMensagem &mensagem, LoteSequencia &sequencia, const Pedido &pedido)
{
    const QList<TissProblema> problemas = mensagem.problemas();
    if (!problemas.isEmpty())
        return falha(Tipo::Problemas, TissProblema::mensagem(problemas));
    // every file is checked against its version's schema before a number is taken
    const TissMensagem::Conferencia conferencia = mensagem.confereEsquema();
    if (!conferencia.falha.isEmpty())
        return falha(Tipo::Falha, conferencia.falha);
    if (!conferencia.problemas.isEmpty())
        return falha(Tipo::Problemas, TissProblema::mensagem(conferencia.problemas));

    // a conflict with another desk undid the whole transaction: the save runs again, whole (a
    // lost answer to COMMIT is no conflict: it is read again, never run again)
    QStringList criadas;
    return TransactionGuard::retrying(conn, [&] { return umaVez(conn, mensagem, sequencia, pedido, criadas); });
}

} // namespace LoteGravacao
