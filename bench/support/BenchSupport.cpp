/*
 * Gives the benches their common ground: a test server filled with generated data and sized like
 * the users' one, and bare counterparts (plain SQL, file writes, libxml2 calls) to hold the
 * program's own paths against. A bench passes its set-up to prepare, which turns an exception from
 * any step into a skipped bench, and ends with finish. generate either restores a data folder
 * saved by an earlier run or runs the generator and saves the folder, stopping the server around
 * each copy. Most helpers throw std::runtime_error on failure, while the validation helpers return
 * -1.
 */
#include "BenchSupport.h"

#include "Dataset.h"
#include "DbConnection.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "common/BibliotecaXml.h"
#include "common/Cp1252.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace BenchSupport {

namespace {

// What scripts/db-server.sh prints for `args` (the users' server's sizes), as a number; 0 when
// the script cannot say.
int tamanhoDoScript(const QStringList &args)
{
    // Output that is not a number also gives 0 through toInt, so callers only need to test for a
    // value above 0.
    QProcess p;
    p.start(QStringLiteral("bash"), QStringList{QStringLiteral(VESTREL_SOURCE_DIR "/scripts/db-server.sh")} + args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return 0;
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed().toInt();
}

// Gives the test server the buffer pool and the redo log of the users' server on this machine
// (the test servers start with 32 MB and 16 MB), and says so.
void dimensionaComoUsuarios()
{
    // Without a pool size the server keeps the sizes it started with, and the redo log is left
    // alone too, since its size is asked for by pool size.
    const int pool = tamanhoDoScript({QStringLiteral("pool-size")});
    if (pool <= 0)
        return;
    TestDatabase::execAsRoot(QStringLiteral("SET GLOBAL innodb_buffer_pool_size = %1 * 1048576").arg(pool));
    // the resize runs in the background: wait until it is done
    for (int i = 0; i < 600; ++i) {
        // A failed query counts as not finished and is tried again. After 600 rounds of 100 ms,
        // about a minute, the code goes on whatever the status says.
        QSqlQuery q(TestDatabase::connection(QStringLiteral("bench-pool")));
        if (q.exec(QStringLiteral("SHOW STATUS LIKE 'Innodb_buffer_pool_resize_status'")) && q.next()
            && !q.value(1).toString().contains(QLatin1String("Resizing"), Qt::CaseInsensitive)
            && !q.value(1).toString().contains(QLatin1String("Withdraw"), Qt::CaseInsensitive))
            break;
        QThread::msleep(100);
    }
    const int redo = tamanhoDoScript({QStringLiteral("redo-size"), QString::number(pool)});
    if (redo > 0)
        TestDatabase::execAsRoot(QStringLiteral("SET GLOBAL innodb_log_file_size = %1 * 1048576").arg(redo));
    std::printf("InnoDB buffer pool of the server: %d MB, redo log %d MB (as ./run.sh's server on this machine)\n", pool,
                redo);
}

// Runs scripts/db-server.sh; throws with its output when it fails.
void servidor(const QStringList &args)
{
    QProcess p;
    // Merged so that the exception text holds what the script wrote to either stream.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), QStringList{QStringLiteral(VESTREL_SOURCE_DIR "/scripts/db-server.sh")} + args);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("db-server.sh " + args.join(QLatin1Char(' ')).toStdString() + ": " +
                                 QString::fromLocal8Bit(p.readAll()).toStdString());
}

// Copies a data folder (the server that uses it stopped).
void copiaDados(const QString &de, const QString &para)
{
    // The target has to be gone first: cp -a into an existing folder would put the copy inside it,
    // under the source's name. With --reflink=auto the blocks are shared where the file system can
    // do so, and copied otherwise.
    QDir(para).removeRecursively();
    QProcess p;
    p.start(QStringLiteral("cp"), {QStringLiteral("-a"), QStringLiteral("--reflink=auto"), de, para});
    if (!p.waitForFinished(1800000) || p.exitCode() != 0)
        throw std::runtime_error("could not copy " + de.toStdString() + " to " + para.toStdString());
}

// The test server stopped, `fazer` run on its data folder, and the server started again. The
// connections to it are closed first: each opens again on its next use.
void comServidorParado(const std::function<void(const TestDatabase::Server &)> &fazer)
{
    const TestDatabase::Server &srv = TestDatabase::server();
    // The script is given the folder that holds the socket, and the same one for stop and start,
    // so the server comes back at the address the connections already know.
    const QString runDir = QFileInfo(srv.socket).path();
    // The false argument fetches a connection without opening it, which would be pointless just
    // before closing it.
    for (const QString &nome : QSqlDatabase::connectionNames())
        QSqlDatabase::database(nome, false).close();
    servidor({QStringLiteral("stop"), runDir});
    fazer(srv);
    servidor({QStringLiteral("start"), QStringLiteral("--throwaway"), srv.dataDir, runDir});
}

// "load average at <when>: 1 min, 5 min, 15 min" from /proc/loadavg (nothing where there is none):
// every figure is read against the load of the machine it was taken on.
void printLoad(const char *when)
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    // The line starts with the three averages, separated by spaces; the fields after them are not
    // used.
    const QList<QByteArray> parts = f.readAll().split(' ');
    if (parts.size() >= 3)
        std::printf("load average at %s: %s, %s, %s (1, 5, 15 min)\n", when, parts[0].constData(), parts[1].constData(),
                    parts[2].constData());
    std::fflush(stdout);
}

} // namespace

// With a finished cache the server's data folder is replaced by the saved copy; otherwise the
// statements of the file are run and the resulting folder is saved. Both ways restart the server,
// which then has its small starting sizes again, so both call dimensionaComoUsuarios after the
// restart.
void generate(const QString &path, const char *what)
{
    TestDatabase::server();
    QFile gerador(path);
    if (!gerador.open(QIODevice::ReadOnly))
        throw std::runtime_error(QFileInfo(path).fileName().toStdString() + " not found");
    const QByteArray texto = gerador.readAll();

    // The generated data is kept per generator file and test database template (the template
    // holds the schema, the routines and the demo rows the file builds on).
    const QString modelos = QStringLiteral(VESTREL_BINARY_DIR "/testdb-template");
    QStringList modelo = QDir(modelos).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Folders still being built are left out of the key. Only the names of the others enter it,
    // not their contents, and the listing is sorted so that the same set gives the same key.
    modelo.removeIf([](const QString &d) { return d.endsWith(QLatin1String(".building")); });
    const QString chave = QString::fromLatin1(
        QCryptographicHash::hash(QByteArray(texto + modelo.join(QLatin1Char(',')).toUtf8()), QCryptographicHash::Sha1)
            .toHex()
            .left(16));
    const QString cache = QStringLiteral(VESTREL_BINARY_DIR "/bench-cache/") + QFileInfo(path).completeBaseName() +
                          QLatin1Char('-') + chave;
    // The lock file sits beside the cache folder, not in it, because the folder is removed and
    // made again while the lock is held.
    QDir().mkpath(QFileInfo(cache).path());
    QLockFile trava(cache + QStringLiteral(".lock")); // two benches of one generator: one makes it
    // With 0 the lock does not become stale through age. The default of 30 seconds could let a
    // second bench break it during a long generation. The wait below is up to an hour, and the
    // destructor releases the lock on every way out.
    trava.setStaleLockTime(0);
    if (!trava.tryLock(3600000))
        throw std::runtime_error("could not lock " + trava.fileName().toStdString());

    QElapsedTimer t;
    t.start();
    // The marker is written after the copy is complete, so a folder left by an interrupted copy
    // has none and is generated again.
    if (QFile::exists(cache + QStringLiteral("/ready"))) {
        comServidorParado([&](const TestDatabase::Server &srv) { copiaDados(cache + QStringLiteral("/data"), srv.dataDir); });
        dimensionaComoUsuarios();
        std::printf("generated %s (cached in %s, copied in %.1f s)\n", what, qPrintable(cache), double(t.elapsed()) / 1000);
        std::fflush(stdout);
        return;
    }
    dimensionaComoUsuarios();
    // A statement ends at a semicolon directly followed by a line feed. A semicolon elsewhere in a
    // line does not split, but one at a line's end inside a string or a routine body would.
    for (const QString &sql : QString::fromUtf8(texto).split(QStringLiteral(";\n")))
        if (!sql.trimmed().isEmpty())
            TestDatabase::execAsRoot(sql);
    std::printf("generated %s in %.1f s\n", what, double(t.elapsed()) / 1000);
    std::fflush(stdout);

    // kept for the next runs, with a small redo log (a smaller copy)
    TestDatabase::execAsRoot(QStringLiteral("SET GLOBAL innodb_log_file_size = 16 * 1048576"));
    comServidorParado([&](const TestDatabase::Server &srv) {
        QDir(cache).removeRecursively();
        QDir().mkpath(cache);
        copiaDados(srv.dataDir, cache + QStringLiteral("/data"));
        QFile pronto(cache + QStringLiteral("/ready"));
        if (!pronto.open(QIODevice::WriteOnly))
            throw std::runtime_error("could not write " + pronto.fileName().toStdString());
    });
    dimensionaComoUsuarios();
}

// Prints one line of tab-separated fields that starts with "bench-result". Times get three
// decimals, so 12.3456 appears as 12.346. A negative memoriaMb means not measured and leaves the
// last field empty, which keeps the number of fields the same.
void resultado(const char *bench, const char *what, const char *size, double produto, double piso, const char *meta,
               double memoriaMb)
{
    std::printf("bench-result\t%s\t%s\t%s\t%.3f\t%.3f\t%s\t%s\n", bench, what, size, produto, piso, meta,
                memoriaMb < 0 ? "" : qPrintable(QString::number(memoriaMb, 'f', 1)));
    std::fflush(stdout);
}

namespace {

// The texts of the leaves under `no` (elements without element children) in document order, as
// UTF-8, the trailer's `hash` apart (into `hash`).
void folhas(const BibliotecaXml &xml, xmlNodePtr no, QByteArray &texto, QByteArray &hash)
{
    // An element with element children adds nothing of its own, so text between its children is
    // dropped. For <a><b>1</b><c>2</c><hash>x</hash></a> the result is "12" in texto and "x" in
    // hash.
    bool temElemento = false;
    for (xmlNodePtr f = no->children; f; f = f->next) {
        if (f->type == XML_ELEMENT_NODE) {
            temElemento = true;
            folhas(xml, f, texto, hash);
        }
    }
    if (temElemento)
        return;
    xmlChar *conteudo = xml.nodeGetContent(no);
    if (!conteudo)
        return;
    (std::strcmp(reinterpret_cast<const char *>(no->name), "hash") == 0 ? hash : texto) +=
        reinterpret_cast<const char *>(conteudo);
    // The content is a copy allocated by libxml2 and has to be released through the library.
    xml.libera(conteudo);
}

} // namespace

// Rebuilds the text that the file's hash was taken over and returns it only if its MD5 matches the
// hash stored in the file; anything else throws. The result can be passed to md5EGravacao as
// textoHash.
QByteArray textoDoHash(const QString &arquivo)
{
    const BibliotecaXml &xml = BibliotecaXml::carrega();
    if (!xml.erro.isEmpty())
        throw std::runtime_error(xml.mensagemErro().toStdString());
    const QByteArray caminho = QFile::encodeName(arquivo);
    xmlDocPtr doc = xml.readFile(caminho.constData(), nullptr, XML_PARSE_NONET);
    if (!doc)
        throw std::runtime_error(caminho.toStdString() + " does not parse");
    QByteArray utf8, hash;
    if (xmlNodePtr raiz = xml.docGetRootElement(doc))
        folhas(xml, raiz, utf8, hash);
    // Freed before the comparison, so the throw below does not leak the tree.
    xml.freeDoc(doc);
    // libxml2 hands out UTF-8, while the hash is over the Windows-1252 bytes. An "ã" is two bytes
    // in the first and one in the second, so hashing utf8 directly would not match.
    const QByteArray texto = Cp1252::encode(QString::fromUtf8(utf8));
    const QByteArray md5 = QCryptographicHash::hash(texto, QCryptographicHash::Md5).toHex();
    // toHex gives lower-case digits, so a hash stored in upper case counts as a mismatch.
    if (md5 != hash.trimmed())
        throw std::runtime_error("the leaves' texts of " + caminho.toStdString() + " hash to " + md5.toStdString()
                                 + ", the file holds " + hash.toStdString());
    return texto;
}

namespace {

// Path of the latest file of md5EGravacao, empty before its first call. It is set before the file
// is opened, so after an exception it may name a file that does not exist.
QString g_ultimoBare;

} // namespace

QString ultimoBare()
{
    return g_ultimoBare;
}

// Asks the kernel to drop the file's cached pages, so that the next read has to go to the disk. A
// length of 0 means up to the end. Pages not yet written back are not dropped, so the file should
// be synced beforehand. A file that cannot be opened is ignored.
void soltaDaMemoria(const QString &arquivo)
{
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// Hashes textoHash, puts the MD5 in the file name and writes bytes. Nenhuma writes straight to the
// final name. The other modes write to a .tmp file, sync it and rename it, so the final name never
// shows a half-written file. ArquivoEPasta also flushes the folder, without which the rename
// itself could be lost in a crash.
double md5EGravacao(const QString &pasta, const QByteArray &textoHash, const QByteArray &bytes, Sincronia sincronia)
{
    static int n = 0; // a new file each time, as every save writes one
    const QByteArray md5 = QCryptographicHash::hash(textoHash, QCryptographicHash::Md5).toHex();
    g_ultimoBare = pasta + QStringLiteral("/bare-%1-").arg(++n) + QString::fromLatin1(md5) + QStringLiteral(".xml");
    const QByteArray nome = QFile::encodeName(g_ultimoBare);
    const QByteArray temporario = sincronia == Sincronia::Nenhuma ? nome : nome + ".tmp";
    // O_EXCL makes an existing name an error. The counter starts again in each process, so a
    // leftover in pasta with the same number and MD5 ends in the exception.
    const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("could not write " + temporario.toStdString());
    // write may take fewer bytes than offered, so the loop continues from what was accepted. Empty
    // input skips it and leaves an empty file.
    for (qsizetype feito = 0; feito < bytes.size();) {
        const ssize_t w = ::write(fd, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (w <= 0)
            throw std::runtime_error("could not write " + temporario.toStdString());
        feito += w;
    }
    if (sincronia != Sincronia::Nenhuma && ::fdatasync(fd) != 0)
        throw std::runtime_error("could not sync " + temporario.toStdString());
    ::close(fd);
    if (sincronia == Sincronia::Nenhuma)
        return double(md5.size());
    if (::rename(temporario.constData(), nome.constData()) != 0)
        throw std::runtime_error("could not rename " + temporario.toStdString());
    if (sincronia == Sincronia::ArquivoEPasta)
        sincronizaPasta(pasta);
    return double(md5.size());
}

// Opening the folder itself and calling fsync on it makes new and renamed entries durable. The
// returned 1 is constant and measures nothing.
double sincronizaPasta(const QString &pasta)
{
    const int d = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0 || ::fsync(d) != 0)
        throw std::runtime_error("could not flush " + pasta.toStdString());
    ::close(d);
    return 1;
}

// Takes the next number, runs dentro while the named lock and the transaction are both held, and
// then stores the path. The lock belongs to the database session, so the whole sequence has to
// stay on the one leased connection.
double numeroNovoBare(DbConnection &conn, const QString &caminho, const std::function<double()> &dentro)
{
    DbConnection::Lease lease(conn);
    QSqlDatabase db = lease.database();
    db.transaction();
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT GET_LOCK('vestrel35_guias.sequencial_guia', 60)"));
    // With 41 as the highest number this gives 42. An empty table has a NULL maximum, which
    // COALESCE turns into 0, so numbering starts at 1.
    q.exec(QStringLiteral("SELECT COALESCE(MAX(GSSequencial), 0) + 1 FROM vestrel35_guias.sequencial_guia FOR UPDATE"));
    const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
    q.exec(QStringLiteral("INSERT INTO vestrel35_guias.sequencial_guia (GSSequencial, GST, GSTLote, GSTArquivo, "
                          "GSTGuia) VALUES (%1, '1', '%1', '', 'LOTECONSUL')")
               .arg(n));
    const double feito = dentro();
    q.exec(QStringLiteral("UPDATE vestrel35_guias.sequencial_guia SET GSTArquivo = '%1' WHERE GSSequencial = %2")
               .arg(caminho)
               .arg(n));
    db.commit();
    // Released after the commit, so that the next holder of the lock already sees this row.
    q.exec(QStringLiteral("DO RELEASE_LOCK('vestrel35_guias.sequencial_guia')"));
    return double(n) + feito;
}

// Gives the shortest of three validation times as xmllint itself reports them, which leaves out
// process start and parsing. Any run that exceeds two minutes or prints no timing line makes the
// whole result -1.
double validacaoXmllint(const QString &xsd, const QString &arquivo)
{
    double melhor = -1;
    for (int i = 0; i < 3; ++i) {
        QProcess p;
        p.start(QStringLiteral("xmllint"),
                {QStringLiteral("--timing"), QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, arquivo});
        if (!p.waitForFinished(120000))
            return -1;
        // Both streams are searched, so it does not matter which one the timing line arrives on.
        const QString saida = QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Validating took (\\d+) ms")).match(saida);
        if (!m.hasMatch())
            return -1;
        const double ms = m.captured(1).toDouble();
        melhor = melhor < 0 ? ms : std::min(melhor, ms);
    }
    return melhor;
}

// Processor time of all threads of this process, in milliseconds. Only the difference of two calls
// is useful, and time spent waiting for the disk or the server does not show in it.
double tempoDeProcessador()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Takes the vector by value because it sorts it. For {4, 1, 3, 2} the minimum is 1 and the median
// (2 + 3) / 2 = 2.5. An empty vector returns MinMediana as constructed.
MinMediana minMediana(std::vector<double> tempos)
{
    MinMediana m;
    if (tempos.empty())
        return m;
    std::sort(tempos.begin(), tempos.end());
    const size_t n = tempos.size();
    m.minimo = tempos.front();
    m.mediana = n % 2 ? tempos[n / 2] : (tempos[n / 2 - 1] + tempos[n / 2]) / 2;
    return m;
}

namespace {

// xmllint's handlers print what they are given; the floor's drop it.
void descartaMensagem(void *, const char *, ...) {}

} // namespace

// Parses the file once here, so that valida can be timed without the parsing. A failure is kept as
// text in m_falha instead of thrown. The schema is borrowed: the destructor frees only the
// document, so the schema must outlive this object.
ValidacaoComoXmllint::ValidacaoComoXmllint(_xmlSchema *esquema, const QString &arquivo) : m_esquema(esquema)
{
    const BibliotecaXml &xml = BibliotecaXml::carrega();
    if (!xml.erro.isEmpty()) {
        m_falha = xml.mensagemErro();
        return;
    }
    if (!m_esquema) {
        m_falha = QStringLiteral("no compiled schema");
        return;
    }
    const QByteArray caminho = QFile::encodeName(arquivo);
    m_doc = xml.readFile(caminho.constData(), nullptr, XML_PARSE_COMPACT | XML_PARSE_BIG_LINES | XML_PARSE_NONET);
    if (!m_doc)
        m_falha = QStringLiteral("%1 does not parse").arg(arquivo);
}

ValidacaoComoXmllint::~ValidacaoComoXmllint()
{
    if (m_doc)
        BibliotecaXml::carrega().freeDoc(m_doc);
}

// Returns libxml2's result: 0 for a valid document, a positive error code for an invalid one and
// -1 for an internal error. A missing document or context also gives -1. Each call makes and frees
// its own context, so calls can be repeated on the same document.
int ValidacaoComoXmllint::valida()
{
    if (!m_doc)
        return -1;
    const BibliotecaXml &xml = BibliotecaXml::carrega();
    xmlSchemaValidCtxtPtr v = xml.schemaNewValidCtxt(m_esquema);
    if (!v)
        return -1;
    xml.schemaSetValidErrors(v, descartaMensagem, descartaMensagem, nullptr);
    const int r = xml.schemaValidateDoc(v, m_doc);
    xml.schemaFreeValidCtxt(v);
    return r;
}

void printPlan(DbConnection &conn, const QString &sql)
{
    QSqlQuery plan = conn.exec(QStringLiteral("EXPLAIN ") + sql);
    while (plan.next()) {
        QStringList cols;
        for (int i = 0; i < plan.record().count(); ++i)
            cols << plan.record().fieldName(i) + QLatin1Char('=') + plan.value(i).toString();
        std::printf("  plan: %s\n", qPrintable(cols.join(QStringLiteral(" "))));
    }
}

// Returns false after any std::exception from the steps, whatever its cause. The shutdown hooks
// have then already run, so the caller should just leave without calling finish.
bool prepare(const char *bench, const std::function<void()> &steps)
{
    printLoad("start");
    try {
        steps();
        return true;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: no database server available (%s); skipped\n", bench, e.what());
        TestEnvironment::runShutdownHooks();
        return false;
    }
}

void finish(DbConnection *conn)
{
    // Disconnects before the shutdown hooks run. A bench that holds no connection passes null.
    if (conn)
        conn->disconnectFromServer();
    printLoad("end");
    TestEnvironment::runShutdownHooks();
    benchmark::Shutdown();
}

// Reads every field of every row as text and adds up the lengths, so a row with "ab" and 12 adds
// 4. The dataset is left at its end, and rows may be null.
double sumColumns(Dataset &ds, int *rows)
{
    double sum = 0;
    int n = 0;
    const int columns = ds.fieldCount();
    for (ds.first(); !ds.eof(); ds.next(), ++n)
        for (int i = 0; i < columns; ++i)
            sum += ds.field(i).value().toString().size();
    if (rows)
        *rows = n;
    return sum;
}

double walkBare(DbConnection &conn, const QStringList &sqls)
{
    DbConnection::Lease lease(conn);
    double sum = 0;
    for (const QString &sql : sqls) {
        QSqlQuery q(lease.database());
        // Has to be set before exec. It lets the driver hand over rows as they come instead of
        // keeping the whole result.
        q.setForwardOnly(true);
        q.exec(sql);
        const int columns = q.record().count();
        while (q.next())
            for (int i = 0; i < columns; ++i)
                sum += q.value(i).toString().size();
    }
    return sum;
}

// Does the recalculation in one transaction: the locking statement, the rows with their new
// values, one update per row, and last the guide's own update, which can then build on the changed
// rows. Returns the number of rows read.
double recalculoBare(DbConnection &conn, const RecalculoBare &r)
{
    DbConnection::Lease lease(conn);
    QSqlDatabase db = lease.database();
    db.transaction();
    QSqlQuery lock(db);
    lock.exec(r.trava);
    QSqlQuery snap(db);
    snap.setForwardOnly(true);
    snap.exec(r.linhas);
    QList<qint64> ids;
    QList<double> valores;
    // The rows are read to the end before the first update, because the updates use the same
    // connection as this forward-only query.
    while (snap.next()) {
        ids << snap.value(r.chave).toLongLong();
        valores << r.valor(snap);
    }
    QSqlQuery up(db);
    // Prepared once and executed for each row. The statement needs six positional placeholders in
    // this order: the value twice, two zeros, the sequence number and the row's key.
    up.prepare(r.atualizaLinha);
    for (int i = 0; i < ids.size(); ++i) {
        up.bindValue(0, valores[i]);
        up.bindValue(1, valores[i]);
        up.bindValue(2, 0.0);
        up.bindValue(3, 0.0);
        // Numbering follows the order of r.linhas and starts at 1, so the third row gets 3, or "3"
        // where the column holds text.
        up.bindValue(4, r.sequenciaTexto ? QVariant(QString::number(i + 1)) : QVariant(i + 1));
        up.bindValue(5, ids[i]);
        up.exec();
    }
    QSqlQuery g(db);
    g.exec(r.atualizaGuia);
    db.commit();
    return double(ids.size());
}

void servicoContraBare(int &argc, char **argv, const char *oque, double (*servico)(), double (*bare)())
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // One uncounted call of each, so that neither side pays for first-use costs in the figures
    // below.
    servico();
    bare();
    const double viaServico = bestOf(30, servico);
    const double viaSQL = bestOf(30, bare);
    std::printf("%s, best of 30: lines service %.2f ms, bare SQL %.2f ms, ratio %.2fx (goal 2x)\n", oque, viaServico,
                viaSQL, viaServico / viaSQL);
}

} // namespace BenchSupport
