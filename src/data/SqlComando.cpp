/*
 * Builds one INSERT, UPDATE, DELETE or free SQL text and runs it on a connection. The factories
 * fix the kind, the chained calls collect columns, conditions and parameters, and sql() puts the
 * text together anew each time it is asked for. Plain values become SQL literals when they are
 * set, while expressions, conditions and free text keep their :parameters until sql(). Misuse,
 * such as an unknown column or a missing value, throws AppError before anything is sent.
 */
#include "SqlComando.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "SqlNames.h"
#include "AppError.h"

// Except for free text, the table is looked up and quoted here, so an unknown one fails at
// construction. The connection is kept by address and must outlive the command.
SqlComando::SqlComando(DbConnection &conn, Tipo tipo, const QString &tabelaOuTexto) : m_conn(&conn), m_tipo(tipo)
{
    if (tipo == Tipo::Texto) {
        m_texto = tabelaOuTexto;
    } else {
        m_nomeTabela = tabelaOuTexto;
        m_tabela = SqlNames::tabela(conn, tabelaOuTexto);
    }
}

SqlComando SqlComando::insere(DbConnection &conn, const QString &tabela)
{
    return SqlComando(conn, Tipo::Insere, tabela);
}

SqlComando SqlComando::altera(DbConnection &conn, const QString &tabela)
{
    return SqlComando(conn, Tipo::Altera, tabela);
}

SqlComando SqlComando::exclui(DbConnection &conn, const QString &tabela)
{
    return SqlComando(conn, Tipo::Exclui, tabela);
}

SqlComando SqlComando::seleciona(DbConnection &conn, const QString &sql)
{
    return SqlComando(conn, Tipo::Texto, sql);
}

void SqlComando::poe(const QString &coluna, const QString &sql, bool expressao)
{
    if (m_tipo != Tipo::Insere && m_tipo != Tipo::Altera)
        throw AppError(QStringLiteral("Coluna fora de um INSERT ou UPDATE: %1").arg(coluna));
    const QString nome = SqlNames::coluna(*m_conn, m_nomeTabela, coluna);
    // Setting a column again replaces its value and keeps its position, so a column is never
    // listed twice and the last call wins.
    for (Coluna &c : m_colunas) {
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) {
            c = {nome, sql, expressao};
            return;
        }
    }
    m_colunas.append({nome, sql, expressao});
}

SqlComando &SqlComando::valor(const QString &coluna, const QVariant &valor)
{
    poe(coluna, m_conn->formatValue(valor), false);
    return *this;
}

SqlComando &SqlComando::valores(const QVariantMap &valores)
{
    // QVariantMap runs in key order, so new columns are added sorted by name and not in the order
    // they were inserted.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        valor(it.key(), it.value());
    return *this;
}

SqlComando &SqlComando::expressao(const QString &coluna, const QString &sql)
{
    poe(coluna, sql, true);
    return *this;
}

SqlComando &SqlComando::onde(const QString &condicao)
{
    if (m_tipo != Tipo::Altera && m_tipo != Tipo::Exclui)
        throw AppError(QStringLiteral("Condição fora de um UPDATE ou DELETE."));
    // A blank condition is ignored and does not count as one: an UPDATE or DELETE left with only
    // blanks is refused by sql().
    if (!condicao.trimmed().isEmpty())
        m_condicoes << condicao;
    return *this;
}

SqlComando &SqlComando::param(const QString &nome, const QVariant &valor)
{
    // Lowercase keys make the names case-insensitive; a second value for a name replaces the
    // first.
    m_params.insert(nome.toLower(), valor);
    return *this;
}

// Fills the parameters of one piece of SQL through a scratch Dataset that is never opened, and
// adds the names found to usados for the final check in sql().
QString SqlComando::expande(const QString &texto, QStringList &usados) const
{
    // the datasets' own parsing and escaping: one place for both
    Dataset ds(m_conn);
    DatasetSql::setSql(ds, texto);
    for (const QString &nome : ds.paramNames()) {
        const QString chave = nome.toLower();
        auto it = m_params.constFind(chave);
        if (it == m_params.constEnd())
            throw AppError(QStringLiteral("Parâmetro sem valor: %1").arg(nome));
        ds.setParam(nome, it.value());
        usados << chave;
    }
    return DatasetSql::expandedSql(ds);
}

QString SqlComando::sql() const
{
    QStringList usados;
    QString out;
    switch (m_tipo) {
    case Tipo::Texto:
        out = expande(m_texto, usados);
        break;
    case Tipo::Insere: {
        if (m_colunas.isEmpty())
            throw AppError(QStringLiteral("INSERT sem colunas em %1.").arg(m_nomeTabela));
        QStringList cols, vals;
        for (const Coluna &c : m_colunas) {
            cols << c.nome;
            // Only expressions are expanded. A plain value is already a literal, and a text such
            // as 'a :b' in it must not be read as a parameter.
            vals << (c.expressao ? expande(c.sql, usados) : c.sql);
        }
        out = QStringLiteral("INSERT INTO ") + m_tabela + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
              + QStringLiteral(") VALUES (") + vals.join(QStringLiteral(", ")) + u')';
        break;
    }
    case Tipo::Altera: {
        if (m_colunas.isEmpty())
            throw AppError(QStringLiteral("UPDATE sem colunas em %1.").arg(m_nomeTabela));
        QStringList sets;
        for (const Coluna &c : m_colunas)
            sets << c.nome + QStringLiteral(" = ") + (c.expressao ? expande(c.sql, usados) : c.sql);
        out = QStringLiteral("UPDATE ") + m_tabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
        break;
    }
    case Tipo::Exclui:
        out = QStringLiteral("DELETE FROM ") + m_tabela;
        break;
    }
    if (m_tipo == Tipo::Altera || m_tipo == Tipo::Exclui) {
        // a write of every row of a table is never what a rule means
        if (m_condicoes.isEmpty())
            throw AppError(QStringLiteral("Comando sem condição em %1.").arg(m_nomeTabela));
        QStringList conds;
        // The parentheses keep an OR inside its own condition: "a=1 OR b=2" and "c=3" give (a=1 OR
        // b=2) AND (c=3).
        for (const QString &c : m_condicoes)
            conds << u'(' + expande(c, usados) + u')';
        out += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    }
    // A parameter that no piece used is an error too, which catches a misspelled name.
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        if (!usados.contains(it.key()))
            throw AppError(QStringLiteral("Parâmetro '%1' não encontrado.").arg(it.key()));
    return out;
}

int SqlComando::executa() const
{
    return m_conn->execute(sql());
}

qint64 SqlComando::executaNovaChave() const
{
    QSqlQuery q = m_conn->exec(sql());
    // The key is read before finish() ends the query.
    const qint64 chave = q.lastInsertId().toLongLong();
    q.finish();
    return chave;
}

QSqlQuery SqlComando::abre() const
{
    return m_conn->exec(sql());
}

QVariant SqlComando::primeiroValor() const
{
    QSqlQuery q = abre();
    // No row gives an invalid QVariant. The value is copied out before the query is finished.
    QVariant v = q.next() ? q.value(0) : QVariant();
    q.finish();
    return v;
}
