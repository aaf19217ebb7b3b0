#pragma once
// The pieces every benchmark of the project shares: the best-of and in-turn timers, the Google Benchmark
// timing of a walk, the start on the throwaway test database (server, generator file, the
// "skipped" line when no server can be started) and the loops that read every column of a
// Dataset or of a bare forward-only QSqlQuery.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

class Dataset;
class DbConnection;
class QSqlQuery;
struct _xmlDoc;
struct _xmlSchema;

// A Google Benchmark `name` timing calls of `walk` (a function returning double) in `unit`
// (kMillisecond, kMicrosecond...).
#define VESTREL_BENCH_WALK(name, walk, unit)                                                                           \
    void name(benchmark::State &state)                                                                                 \
    {                                                                                                                  \
        for (auto _ : state)                                                                                           \
            benchmark::DoNotOptimize(walk());                                                                          \
    }                                                                                                                  \
    BENCHMARK(name)->Unit(benchmark::unit)

namespace BenchSupport {

// Milliseconds of the fastest of `runs` calls of `fn`; a result it returns is kept, so the work
// that makes it cannot be dropped.
template <typename Fn>
double bestOf(int runs, Fn &&fn)
{
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if constexpr (std::is_void_v<std::invoke_result_t<Fn &>>)
            fn();
        else
            benchmark::DoNotOptimize(fn());
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

// The milliseconds of processor time the process has used so far (every thread of it, not the
// time it waited: for a disk's flush, for the database server, for the processor itself).
double tempoDeProcessador();

// The milliseconds of the fastest and of the median of `runs` calls of each of two sides.
struct InTurns
{
    double minA = 0, medianA = 0, minB = 0, medianB = 0;
};

// Calls `a` and `b` once each unmeasured, then `runs` times each taking turns, so a burst of load
// on a shared machine falls on both sides.
template <typename A, typename B>
InTurns inTurns(int runs, A &&a, B &&b)
{
    bestOf(1, a);
    bestOf(1, b);
    std::vector<double> ta, tb;
    for (int i = 0; i < runs; ++i) {
        ta.push_back(bestOf(1, a));
        tb.push_back(bestOf(1, b));
    }
    const auto median = [](std::vector<double> &t) {
        std::sort(t.begin(), t.end());
        return t.size() % 2 ? t[t.size() / 2] : (t[t.size() / 2 - 1] + t[t.size() / 2]) / 2;
    };
    InTurns out;
    out.minA = *std::min_element(ta.begin(), ta.end());
    out.minB = *std::min_element(tb.begin(), tb.end());
    out.medianA = median(ta);
    out.medianB = median(tb);
    return out;
}

// Starts the test server, gives it the InnoDB buffer pool and the redo log that the server of
// ./run.sh would have on this machine (scripts/db-server.sh pool-size and redo-size; the test
// servers start small), runs the statements of the generator file `path` one by one (split at
// ";" ending a line; the comment lines are the server's to skip), then prints "generated <what>
// in N s". The data folder so made is kept under the build folder (bench-cache/, one per
// generator file and test database template): a later run of any bench with the same file and
// template starts its server on a copy of it instead ("generated ... (cached)"); delete the
// folder to generate again. Throws when the server or the file is missing.
void generate(const QString &path, const char *what);

// One row of the table bench/run-all.sh prints, as a line of its own: the bench, what was timed,
// its size, the product's time and the floor's (the bare statements, in ms), the goal, and the
// peak memory in MB where measured (negative: not measured).
//   bench-result<TAB>bench<TAB>what<TAB>size<TAB>product<TAB>floor<TAB>goal<TAB>memory
void resultado(const char *bench, const char *what, const char *size, double produto, double piso, const char *meta,
               double memoriaMb = -1);

// How far the bare save of a file's bytes goes: written only, under its name; written under a
// temporary name, synced to the disk and renamed into place, so the name never shows a partial
// file (as every lot file is written); or also its folder flushed after the rename, so the name
// is durable, as a lot file must be saved before its lot is marked (the durable floor).
enum class Sincronia { Nenhuma, Arquivo, ArquivoEPasta };

// What a lot file's trailer hash is taken over, as the floors hash it: the texts of the file's
// leaf elements in document order, the trailer's `hash` left out, as Windows-1252 bytes (a
// character outside the code page as "?"). Read from the saved file (parsed here, out of any
// time) and checked against the hash the file holds: the MD5 of these bytes is that hash, so a
// floor hashes what the product hashed. Throws when the file does not parse or the check fails.
QByteArray textoDoHash(const QString &arquivo);

// The bare save of a lot file: the MD5 of `textoHash` (textoDoHash of the file), a new file in
// `pasta` named by it (a counter and the hash) with `bytes` (the file's) written in one call, as
// `sincronia` says (fdatasync of the temporary file, rename, fsync of the folder). Returns the
// hash's length, so the work cannot be dropped.
double md5EGravacao(const QString &pasta, const QByteArray &textoHash, const QByteArray &bytes, Sincronia sincronia);

// The flush of a folder's entries to the disk (opened as a folder, fsync, closed), as a save
// flushes the folder of the file it renamed into place. Throws when the folder cannot be
// flushed. Returns 1, so the call cannot be dropped.
double sincronizaPasta(const QString &pasta);

// The file md5EGravacao wrote last (its final name).
QString ultimoBare();

// The 4.00 lots' file number as the save takes it (the desks' queue, the locking read of the
// greatest number, its row, the file's path `caminho` on it), as bare statements on one lease of
// `conn` in one transaction; `dentro` runs before the commit, as the save writes its file there.
// Returns the number plus what `dentro` returned.
double numeroNovoBare(DbConnection &conn, const QString &caminho, const std::function<double()> &dentro);

// Drops the pages of a file already on the disk from the system's memory (posix_fadvise
// DONTNEED), out of any time: a bench that saves hundreds of files of megabytes would otherwise
// fill the memory with them, and past some hundreds of megabytes each new file's write costs the
// system several times more (the memory found anew), in whichever side of the bench writes then;
// both sides drop their files, so both write into memory the system already holds.
void soltaDaMemoria(const QString &arquivo);

// The milliseconds xmllint spends validating `arquivo` against the schema `xsd` (its own "--timing"
// figure, the schema's compilation and the file's parsing apart), the fastest of 3; negative when
// xmllint cannot be run. Whole milliseconds: a cross-check of ValidacaoComoXmllint, not a floor.
double validacaoXmllint(const QString &xsd, const QString &arquivo);

// The fastest and the median of a set of timings, in ms.
struct MinMediana
{
    double minimo = -1, mediana = -1;
};
MinMediana minMediana(std::vector<double> tempos);

// What `xmllint --noout --schema xsd file` does, done in this process with a schema already
// compiled (the one the product checks with), so its time has the resolution of the bench's
// clock: the file is parsed once as xmllint reads it by default (blanks kept, small texts held
// in their nodes), out of every time; then each valida() is what xmllint's "Validating" timer
// covers: a validation context of the schema, its error handlers, xmlSchemaValidateDoc on the
// parsed tree, the context freed.
class ValidacaoComoXmllint
{
public:
    ValidacaoComoXmllint(_xmlSchema *esquema, const QString &arquivo);
    ~ValidacaoComoXmllint();
    ValidacaoComoXmllint(const ValidacaoComoXmllint &) = delete;
    ValidacaoComoXmllint &operator=(const ValidacaoComoXmllint &) = delete;

    // Why it cannot run (no library, no schema, a file that does not parse); empty when it can.
    const QString &falha() const { return m_falha; }
    // One validation: xmlSchemaValidateDoc's result (0: valid; the errors themselves are dropped,
    // as xmllint prints them out of the bench's sight).
    int valida();

private:
    _xmlSchema *m_esquema = nullptr;
    _xmlDoc *m_doc = nullptr;
    QString m_falha;
};

// Prints the server's plan of `sql`, one line a table ("  plan: id=1 ... table=C ...").
void printPlan(DbConnection &conn, const QString &sql);

// Prints the machine's load average, then runs the bench's preparation; when it throws (no server, no file), prints
// "<bench>: no database server available (...); skipped", runs the shutdown hooks and returns
// false: the bench then ends with 0.
bool prepare(const char *bench, const std::function<void()> &steps);

// The data module of the test session and its clinic connection, connected.
void openClinic();

// The bench's end: `conn` (if any) disconnected, the load average printed, the shutdown hooks run (the test server
// stopped), Google Benchmark shut down.
void finish(DbConnection *conn);

// The sum of the text lengths of every column of every row, walked from the first row; `rows`
// receives the number of rows walked.
double sumColumns(Dataset &ds, int *rows = nullptr);

// Each statement through a bare forward-only QSqlQuery on one lease of `conn`, every column of
// every row read: the sum of their text lengths.
double walkBare(DbConnection &conn, const QStringList &sqls);

// A guide's "recalculate" written as bare SQL, the work a lines service does, in one transaction:
// `trava` locks the guide, `linhas` reads its lines with their prices (the key in `chave`, the
// unit value given by `valor`), `atualizaLinha` is prepared once and run for each line with the
// unit value, the total, UCO 0, film 0, the sequence (1, 2...; as text when `sequenciaTexto`) and
// the line's key, then `atualizaGuia` writes the guide's totals. Returns the number of lines.
struct RecalculoBare
{
    QString trava, linhas, atualizaLinha, atualizaGuia;
    QString chave;
    std::function<double(const QSqlQuery &)> valor;
    bool sequenciaTexto = false;
};
double recalculoBare(DbConnection &conn, const RecalculoBare &r);

// After the preparation: Google Benchmark's runs, then one unmeasured call of each side and the
// best of 30, printed as "<oque>, best of 30: lines service X ms, bare SQL Y ms, ratio Zx (goal 2x)".
void servicoContraBare(int &argc, char **argv, const char *oque, double (*servico)(), double (*bare)());

} // namespace BenchSupport
