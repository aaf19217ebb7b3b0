#pragma once
// The clinic's general exports (patients, doctors, operators, suppliers, agenda, records,
// procedures): the statement of each kind and its parameters, and the two lists of the screen.
#include <QDate>
#include <QString>
#include <QVariant>

class DbConnection;
class Dataset;
class QObject;

namespace RelatoriosGerais {

// What one export reads. `tipo` is the kind letter: P patients, M doctors, C operators,
// F suppliers, A agenda (doctor and dates), D records, O procedures (operator). The patients'
// CSV (`excel`) starts with the clinic's Cli_ID.
struct Pedido
{
    QString tipo;
    bool excel = false;
    qint64 cliId = 0;
    QVariant medId; // A
    QDate dataIni;  // A
    QDate dataFim;  // A
    QVariant opId;  // O
};

// Closes `query` and gives it the statement and parameters of `pedido` (active rows only;
// the agenda without free and appeal slots nor the linked copies). An unknown letter throws.
void prepara(Dataset &query, const Pedido &pedido);

// The screen's lists: the clinic's operators ("dsCadOperadora", pCliID and pOpStatus) and its
// active doctors ("dsMedicos", pCliID).
Dataset *criaOperadoras(DbConnection *conn, QObject *parent);
Dataset *criaMedicos(DbConnection *conn, QObject *parent);

} // namespace RelatoriosGerais
