#pragma once
// The reads the older (3.x) guide screens show, without widgets: the guide row of an appointment,
// the cooperative and the requesting doctor the SP/SADT editor shows, the lists that editor keeps (its other expenses, the operator's models) and the
// fee guide's print row. Every read is scoped by the clinic; database errors throw
// EDatabaseError to the caller.
//
//   const QVariantMap guia = GuiaAntigaLeitura::guia(conn, cliId, conCodigo);   // empty: gone
#include <QString>
#include <QVariantMap>
#include <QtGlobal>
#include <optional>

class Dataset;
class DbConnection;
class QObject;

namespace GuiaAntigaLeitura {

// Every column of the clinic's appointment row conCodigo (the SP/SADT or consultation guide);
// empty when it is gone or another clinic's.
QVariantMap guia(DbConnection &conn, qint64 cliId, qint64 conCodigo);

// The doctor's first active cooperative (by name) linked to the operator, of the clinic.
struct Cooperativa
{
    QString nome;
    QString cnpj;
};
std::optional<Cooperativa> cooperativaSADT(DbConnection &conn, qint64 cliId, qint64 opId, const QVariant &medId);

// The requesting doctor of the clinic (active or suspended).
struct Solicitante
{
    QString nome;
    QString conselho;
    QString numero;
    QString uf;
};
std::optional<Solicitante> solicitante(DbConnection &conn, qint64 cliId, const QVariant &medId);

// The SP/SADT editor's models of the operator by title (parameters pCliID, pOpID), owned by
// `dono`, read only, closed; its expense list is LinhasGuiaAntigaConsultas::criaDespesasSADT.
Dataset *modelosSADT(QObject *dono, DbConnection *conn);

// The fee guide's print row: the guide with its patient's name and its operator's name, ANS
// register and logo; empty when the clinic has no such guide.
QVariantMap impressaoHonorario(DbConnection &conn, qint64 cliId, qint64 honCodigo);

} // namespace GuiaAntigaLeitura
