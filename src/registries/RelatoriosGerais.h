#pragma once
// The clinic's general exports (patients, doctors, operators, suppliers, agenda, records,
// procedures): the statement of each kind and its parameters, and the two lists of the screen.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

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

// The choices of an export that cannot run: every column whose choice is wrong (the screen
// marks its box) and the one message the user reads.
struct Recusa
{
    QStringList colunas; // Med_ID, Con_Data (the agenda's dates), Op_ID
    QString mensagem;
};
// The check before an export; nullopt when it may run. The agenda (A) wants a doctor (Med_ID)
// and dates less than 367 days apart, either way (Con_Data); both are checked and each wrong
// one named, with "Alguns campos possuem dados inválidos, a diferença entre as datas não pode
// ultrapassar 1 ano". The procedures (O) want an operator (Op_ID): "Selecione o convênio.".
// Every other kind needs no choice.
std::optional<Recusa> verificaPedido(const Pedido &pedido);

// Closes `query` and gives it the statement and parameters of `pedido` (active rows only;
// the agenda without free and appeal slots nor the linked copies). An unknown letter throws.
void prepara(Dataset &query, const Pedido &pedido);

// The screen's lists: the clinic's operators ("dsCadOperadora", pCliID and pOpStatus) and its
// active doctors ("dsMedicos", pCliID).
Dataset *criaOperadoras(DbConnection *conn, QObject *parent);
Dataset *criaMedicos(DbConnection *conn, QObject *parent);

} // namespace RelatoriosGerais
