#pragma once
// The one reader of an operator's guide rules (configura_guias, one row per operator and guide
// kind: "C" consultation, "E" SP/SADT). The table has no clinic column: a row is read only for an
// operator of the given clinic (joined to cad_operadoras), so another clinic's rules stay out.
// Flags "S" are yes, anything else (NULL, "N", "s") no; a NULL or absent number is 0; without a
// row every flag is no, and existe() tells the editors, which differ without one.
#include <QSqlRecord>
#include <QString>

class DbConnection;

namespace ConfiguraGuia {

struct Restricoes
{
    QSqlRecord linha;
    bool existe() const { return !linha.isEmpty(); }
    bool sim(const QString &coluna) const;
    int numero(const QString &coluna) const; // 0 when null or absent
    QString texto(const QString &coluna) const;
};

Restricoes le(DbConnection &conn, qint64 cliId, qint64 opId, const QString &origem);

} // namespace ConfiguraGuia
