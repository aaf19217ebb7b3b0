#pragma once
// A record made from a column map: the rows the pure rule tests feed to the checks.
#include <QSqlField>
#include <QSqlRecord>
#include <QVariantMap>

namespace RegistroTeste {

inline QSqlRecord registro(const QVariantMap &m)
{
    QSqlRecord r;
    for (auto it = m.cbegin(); it != m.cend(); ++it) {
        QSqlField f(it.key());
        f.setValue(it.value());
        r.append(f);
    }
    return r;
}

} // namespace RegistroTeste
