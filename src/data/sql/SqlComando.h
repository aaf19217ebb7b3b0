#pragma once
// The one way a statement outside a dataset is written: its text is constant, its values are
// named, and the builder puts each value in through the connection's escaping
// (DbConnection::formatValue), the same one the datasets use.
//
//   // one table, from named values: every column is checked against the table's real columns
//   SqlComando::insere(conn, "vestrel35_clientes.consulta")
//       .valor("Cli_ID", cliId).valor("Con_Status", "H").valor("Con_Data", dia)
//       .executaNovaChave();                                   // the key the server gave
//   SqlComando::altera(conn, "vestrel35_clientes.consulta")
//       .valor("Con_Status", "C").valor("FunNomeAlterou", usuario)
//       .expressao("ConHoraPresente", "COALESCE(ConHoraPresente, :agora)")
//       .onde("Cli_ID = :cli AND Con_Codigo = :con").param("cli", cliId).param("con", conCodigo)
//       .param("agora", hora)
//       .executa();                                            // rows matched
//   SqlComando::exclui(conn, "vestrel35_clientes.consulta").onde("Cli_ID = :cli AND Con_Codigo = :con")
//       .param("cli", cliId).param("con", conCodigo).executa();
//
//   // any other statement written out (a SELECT, INSERT ... SELECT, a CALL), values as :names
//   QSqlQuery q = SqlComando::seleciona(conn, "SELECT Con_Status FROM vestrel35_clientes.consulta "
//                                              "WHERE Cli_ID = :cli AND Con_Codigo = :con")
//                     .param("cli", cliId).param("con", conCodigo).abre();
//
// A table or column name that is not the server's is refused, named (AppError "Tabela
// desconhecida: x", "Coluna desconhecida em t: x"); so is a :name without its value, a value
// without its :name, and an UPDATE or DELETE without a condition. The table's columns are read
// once per connection (DbConnection::tableColumns), so a statement costs one round trip.
// Failures of the server throw EDatabaseError, as every statement of the connection does.
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class DbConnection;

class SqlComando
{
public:
    // INSERT INTO tabela (colunas) VALUES (valores)
    static SqlComando insere(DbConnection &conn, const QString &tabela);
    // UPDATE tabela SET ... WHERE condição (a condition is required)
    static SqlComando altera(DbConnection &conn, const QString &tabela);
    // DELETE FROM tabela WHERE condição (a condition is required)
    static SqlComando exclui(DbConnection &conn, const QString &tabela);
    // A statement written out with :named parameters (a SELECT, INSERT ... SELECT, a CALL,
    // several statements); the same parsing as a dataset's text.
    static SqlComando seleciona(DbConnection &conn, const QString &sql);
    static SqlComando comando(DbConnection &conn, const QString &sql) { return seleciona(conn, sql); }

    // A column and its value (insert, update). A column named twice keeps the last value.
    SqlComando &valor(const QString &coluna, const QVariant &valor);
    SqlComando &valores(const QVariantMap &valores);
    // A column set from an SQL expression of the statement's own (update; insert takes it as
    // the value); the expression may hold :named parameters.
    SqlComando &expressao(const QString &coluna, const QString &sql);
    // A condition (update, delete); several are joined with AND. May hold :named parameters.
    SqlComando &onde(const QString &condicao);
    // The value of a :name of the text, the conditions or the expressions.
    SqlComando &param(const QString &nome, const QVariant &valor);

    // The statement as it is sent.
    QString sql() const;
    // Runs it and drains every result: the rows affected by the last statement (an UPDATE
    // counts the rows it matched).
    int executa() const;
    // Runs an INSERT and gives the AUTO_INCREMENT key the server made for it (0 when none).
    qint64 executaNovaChave() const;
    // Runs a SELECT (or a CALL that returns rows): the query before its first row.
    QSqlQuery abre() const;
    // The first column of the first row; null when there is no row.
    QVariant primeiroValor() const;

private:
    enum class Tipo { Insere, Altera, Exclui, Texto };
    SqlComando(DbConnection &conn, Tipo tipo, const QString &tabelaOuTexto);
    // the text with its :names replaced by the values as SQL literals
    QString expande(const QString &texto, QStringList &usados) const;
    void poe(const QString &coluna, const QString &sql, bool expressao);

    DbConnection *m_conn;
    Tipo m_tipo;
    QString m_tabela;     // quoted, the server's
    QString m_nomeTabela; // as given
    QString m_texto;      // Texto
    struct Coluna
    {
        QString nome; // quoted
        QString sql;  // the value's literal, or the expression as written
        bool expressao = false;
    };
    QList<Coluna> m_colunas;
    QStringList m_condicoes;
    QVariantMap m_params; // lower-case names
};
