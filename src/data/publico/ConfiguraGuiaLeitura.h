#pragma once
// The one reader of an operator's guide rules (configura_guias, one row per operator and guide
// kind: "C" consultation, "E" SP/SADT). The table has no clinic column: a row is read only for an
// operator of the given clinic (joined to cad_operadoras), so another clinic's rules stay out.
// Flags "S" are yes, anything else (NULL, "N", "s") no; a NULL or absent number is 0; without a
// row every flag is no, and existe() tells the editors, which differ without one.
#include <QString>
#include <QVariant>
#include <QVariantMap>

class DbConnection;
class QSqlField;
class QSqlRecord;

namespace ConfiguraGuia {

// The rule row's values by column, the names read without regard to case (the first of two
// alike wins, as in the row read); empty without a row. Kept apart from the SQL record type so
// the screens that read the rules never include the SQL layer.
class LinhaRegra
{
public:
    LinhaRegra() = default;
    LinhaRegra(const QSqlRecord &registro); // NOLINT: a read row converts implicitly
    bool isEmpty() const { return m_valores.isEmpty(); }
    bool contains(const QString &coluna) const { return m_valores.contains(coluna.toLower()); }
    QVariant value(const QString &coluna) const { return m_valores.value(coluna.toLower()); }
    void append(const QSqlField &campo);

private:
    QVariantMap m_valores; // by lower-case column name
};

struct Restricoes
{
    LinhaRegra linha;
    bool existe() const { return !linha.isEmpty(); }
    bool sim(const QString &coluna) const;
    int numero(const QString &coluna) const; // 0 when null or absent
    QString texto(const QString &coluna) const;
};

Restricoes le(DbConnection &conn, qint64 cliId, qint64 opId, const QString &origem);

} // namespace ConfiguraGuia
