#pragma once
// The writes of the procedure registry and of the price-table tools: the bulk change of an
// operator's TISS table, the copy of a table from another operator or from a reference table,
// and the removal of listed procedures.
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class DbConnection;

namespace ProcedimentosGravacao {

// Gives every procedure of `opId`, listed or not, the TISS table `tabela`; only an operator of
// clinic `cliId`: another one throws AppError "A operadora não pertence a esta clínica; nenhum
// procedimento foi alterado." and changes nothing.
void trocaTabelaTiss(DbConnection &conn, qint64 opId, qint64 cliId, const QString &tabela);

// Where a copy of procedures comes from: another operator's table
// (sp_replicatabelaconvenioconvenio) or a reference table (sp_replicatabelareferenciaconvenio).
enum class Origem { Operadora, Referencia };

struct Copia
{
    QVariant origem;    // the source operator or reference table
    QVariant destino;   // the destination operator
    QString tabelaTiss; // the TISS table of the copied rows
    int subParametros = 0;
    QString codigo; // the search's code pattern ("" for the whole table)
    QString nome;   // the search's name pattern ("" for the whole table)
};

// Runs the copy routine of `origem` with `copia`'s values.
void copiaTabela(DbConnection &conn, Origem origem, const Copia &copia);

// Deletes the procedures (Pro_ID, Op_ID) of `linhas` in one guarded transaction: all or none.
void removeProcedimentos(DbConnection &conn, const QList<std::pair<qint64, qint64>> &linhas);

} // namespace ProcedimentosGravacao
