#pragma once
// The clinic's check-box settings of the settings window: one row of configuracoes per clinic
// and origin letter ("P" patient registry, "F" supplier registry, "O" other settings), its
// columns c1, c2, ... holding "S" when checked, "N" when not.
#include <QList>
#include <QString>

#include <utility>

class Dataset;
class DbConnection;

namespace ConfiguracoesClinica {

using Marcas = QList<bool>;

// The marks of each origin (letter, number of boxes), in order, read through `configuracoes`
// (DmClinica->dsConfiguracoes); the rows the clinic lacks are inserted, together, in one
// guarded transaction.
QList<Marcas> carrega(DbConnection &conn, Dataset &configuracoes, qint64 cliId,
                      const QList<std::pair<QString, int>> &origens);

// Writes the marks of each origin (a missing row inserted), all in one guarded transaction, or
// none of them.
void grava(DbConnection &conn, Dataset &configuracoes, qint64 cliId, const QList<std::pair<QString, Marcas>> &origens);

} // namespace ConfiguracoesClinica
