#pragma once
// Names that enter SQL text. Values never do (they go through the connection's formatValue or a
// dataset parameter); a table or column name cannot, so every name a statement is built from
// passes one of these checks first and comes back quoted.
//
//   const QString tabela = SqlNames::tabela(nome, {kGuias, kLinhas});   // one of the caller's tables
//   sql += SqlNames::coluna(conn, tabela, "NumGuiaPrestador");          // "`NumGuiaPrestador`"
//
// An unknown name throws AppError naming it; nothing is built from it.
#include <QString>
#include <QStringList>

class DbConnection;

namespace SqlNames {

// A column of the table as SQL text ("`Nome`"), once the table is known to have it: the table's
// real columns are read from the server (once per connection, DbConnection::tableColumns) and
// compared without regard to case. AppError "Coluna desconhecida em <tabela>: <nome>" otherwise.
QString coluna(DbConnection &conn, const QString &tabela, const QString &nome);

// The same for several columns, in their order.
QStringList colunas(DbConnection &conn, const QString &tabela, const QStringList &nomes);

// A table name as SQL text ("`schema`.`table`"), when it is one of the caller's own tables
// (compared without regard to case). AppError "Tabela desconhecida: <nome>" otherwise.
QString tabela(const QString &nome, const QStringList &permitidas);

// A table name as SQL text when the server has it (its columns are read once per connection,
// as for coluna()). AppError "Tabela desconhecida: <nome>" otherwise.
QString tabela(DbConnection &conn, const QString &nome);

} // namespace SqlNames
