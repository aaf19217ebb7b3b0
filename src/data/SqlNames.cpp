#include "SqlNames.h"

#include "DbConnection.h"
#include "AppError.h"

namespace SqlNames {

namespace {

// `name`, a backtick inside doubled (a real name never holds one; quoting stays right anyway).
QString entreCrases(const QString &nome)
{
    return QLatin1Char('`') + QString(nome).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

// `schema`.`table`
QString tabelaEntreCrases(const QString &nome)
{
    QStringList partes = nome.split(QLatin1Char('.'));
    for (QString &p : partes)
        p = entreCrases(p);
    return partes.join(QLatin1Char('.'));
}

} // namespace

QString coluna(DbConnection &conn, const QString &tabela, const QString &nome)
{
    if (nome.isEmpty() || !conn.tableColumns(tabela).contains(nome.toLower()))
        throw AppError(QStringLiteral("Coluna desconhecida em %1: %2").arg(tabela, nome));
    return entreCrases(nome);
}

QStringList colunas(DbConnection &conn, const QString &tabela, const QStringList &nomes)
{
    QStringList r;
    r.reserve(nomes.size());
    for (const QString &n : nomes)
        r << coluna(conn, tabela, n);
    return r;
}

QString tabela(const QString &nome, const QStringList &permitidas)
{
    if (nome.isEmpty() || !permitidas.contains(nome, Qt::CaseInsensitive))
        throw AppError(QStringLiteral("Tabela desconhecida: %1").arg(nome));
    return tabelaEntreCrases(nome);
}

QString tabela(DbConnection &conn, const QString &nome)
{
    if (nome.isEmpty() || nome != nome.trimmed())
        throw AppError(QStringLiteral("Tabela desconhecida: %1").arg(nome));
    try {
        conn.tableColumns(nome);
    } catch (const EDatabaseError &e) {
        // no such table (1146) or schema (1049), a name no table can have (1103), or a table the
        // program's account may not see (1142)
        const int c = e.nativeCode();
        if (c == 1146 || c == 1049 || c == 1103 || c == 1142)
            throw AppError(QStringLiteral("Tabela desconhecida: %1").arg(nome));
        throw;
    }
    return tabelaEntreCrases(nome);
}

} // namespace SqlNames
