// The plain-text export writer against files written by hand, byte for byte
// (tests/registries/exportacao/), and its failure on a file that cannot be written.
#include "AppError.h"
#include "ExportacaoEscrita.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the export in two halves: conteudo turns a format, the column names and the rows into
// bytes without touching the disk, and gravar puts bytes at a path or throws AppError. The
// expected bytes come from stored files read by golden, which marks the test as failed and returns
// nothing when one is missing. The writing tests use temporary folders.
QByteArray golden(const QString &name)
{
    // The macro must expand to a string literal, as it is joined to the rest of the path at
    // compile time.
    QFile f(QStringLiteral(VESTREL_SOURCE_DIR "/tests/registries/exportacao/") + name);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing golden file " << name.toStdString();
        return {};
    }
    return f.readAll();
}

// Accents, a character Windows-1252 has ("€") and one it lacks ("→"), a date, a decimal, nulls.
const QStringList kColunas = {QStringLiteral("Codigo"), QStringLiteral("Nome"),  QStringLiteral("Observacao"),
                              QStringLiteral("Data"),   QStringLiteral("Valor"), QStringLiteral("Vazio")};
// The null in Observacao falls in the middle of a line and the one in Vazio at its end, so both
// positions are covered.
QList<QVariantList> linhasFixture()
{
    return {
        {qlonglong(1), QStringLiteral("José Araújo"), QStringLiteral("Pagamento € 10 → ok"), QDate(2026, 3, 5), 1234.5,
         QVariant()},
        {qlonglong(22), QStringLiteral("Maria Ângela"), QVariant(), QDate(2025, 12, 31), 0.25, QVariant()},
    };
}

// Values holding the separators, a double quote, CR LF and a lone LF.
QList<QVariantList> linhasAspas()
{
    return {
        {1, QStringLiteral("a;b")},        {2, QStringLiteral("tab\there")},
        {3, QStringLiteral("diz \"oi\"")}, {4, QStringLiteral("linha1\r\nlinha2")},
        {5, QStringLiteral("só\nLF")},
    };
}

using F = ExportacaoEscrita::Formato;

} // namespace

TEST(ExportacaoEscrita, MatchesTheHandWrittenFilesByteForByte)
{
    const QStringList cabecalho = {QStringLiteral("Cli_ID"), QStringLiteral("Pac_Codigo"), QStringLiteral("Pac_Nome")};
    const QStringList aspas = {QStringLiteral("Id"), QStringLiteral("Texto")};
    const struct
    {
        // The file name also serves as the trace, so a failure tells which format and which data
        // it came from.
        const char *golden;
        F formato;
        QStringList colunas;
        QList<QVariantList> linhas;
    } cases[] = {
        {"fixture-tabulacao.txt", F::TxtTabulacao, kColunas, linhasFixture()},
        {"fixture-pontoevirgula.txt", F::TxtPontoEVirgula, kColunas, linhasFixture()},
        {"fixture-excel.csv", F::Excel, kColunas, linhasFixture()},
        {"cabecalho-tabulacao.txt", F::TxtTabulacao, cabecalho, {}},
        {"cabecalho-excel.csv", F::Excel, cabecalho, {}},
        {"aspas-tabulacao.txt", F::TxtTabulacao, aspas, linhasAspas()},
        {"aspas-pontoevirgula.txt", F::TxtPontoEVirgula, aspas, linhasAspas()},
        {"aspas-excel.csv", F::Excel, aspas, linhasAspas()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        const QByteArray esperado = golden(QString::fromLatin1(c.golden));
        const QByteArray obtido = ExportacaoEscrita::conteudo(c.formato, c.colunas, c.linhas);
        // Compared as spaced hex, so a failure shows the differing byte even for line ends and
        // accents, which look alike or vanish when printed.
        EXPECT_EQ(obtido.toHex(' ').toStdString(), esperado.toHex(' ').toStdString());
    }
}

TEST(ExportacaoEscrita, WritesTheFileWholeAndReplacesAnOldOne)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("pacientes.txt"));
    {
        // The inner block closes the old file, and so flushes it, before gravar replaces it.
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        // Far longer than the new content, so if the old file were overwritten without being cut,
        // a tail of x would remain.
        antigo.write(QByteArray(4096, 'x'));
    }
    const QByteArray bytes = ExportacaoEscrita::conteudo(F::TxtTabulacao, kColunas, linhasFixture());
    ExportacaoEscrita::gravar(caminho, bytes);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("pacientes.txt")});
}

TEST(ExportacaoEscrita, AFileThatCannotBeWrittenIsAnErrorNamingIt)
{
    QTemporaryDir dir;
    const QStringList caminhos = {
        dir.filePath(QStringLiteral("nao-existe/pacientes.txt")), // a folder that is not there
        dir.path(),                                               // a folder, not a file
    };
    for (const QString &caminho : caminhos) {
        SCOPED_TRACE(caminho.toStdString());
        try {
            ExportacaoEscrita::gravar(caminho, QByteArrayLiteral("a\r\n"));
            // Reached only when gravar returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const AppError &e) {
            // The message shows the path with the system's own separators, so the expected path is
            // converted first.
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(caminho))) << e.message().toStdString();
        }
    }
    // The failed write to the folder's own path must leave the folder standing.
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}
