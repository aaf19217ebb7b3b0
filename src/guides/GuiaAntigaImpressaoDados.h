#pragma once
// What the prints of the older (3.x) guides read of an appointment: its row with the names the
// sheets show, its procedure lines and its other expenses, every read scoped by the clinic. Each
// row is a map of column name to value; the print layouts in forms/print/ hold no statement.
#include <QList>
#include <QVariantMap>
#include <optional>

class DbConnection;

namespace GuiaAntigaImpressaoDados {

// The clinic's appointment conCodigo (consulta C.*) with its patient's name, its doctor's name,
// CPF and council, and its operator's name, CNPJ, ANS record, code and logo (the consultation
// sheet); an empty map when it is not there.
QVariantMap consulta(DbConnection &conn, qint64 cliId, qint64 conCodigo);

// The clinic's appointment conCodigo (consulta C.*) with its operator's name, ANS record and logo,
// its patient's name and its requesting doctor (Sol_MedNome, Sol_CRMTabTISS, Sol_CRMNum,
// Sol_CRMUF) (the SP/SADT sheets); none when it is not there.
std::optional<QVariantMap> exame(DbConnection &conn, qint64 cliId, qint64 conCodigo);

// Its procedure lines, by size (largest first), name and key.
QList<QVariantMap> procedimentos(DbConnection &conn, qint64 cliId, qint64 conCodigo);

// Its other expenses, by item sequence and key.
QList<QVariantMap> outrasDespesas(DbConnection &conn, qint64 cliId, qint64 conCodigo);

} // namespace GuiaAntigaImpressaoDados
