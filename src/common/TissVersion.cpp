/*
 * Keeps one table pairing each TISS version text with its number; the lookup scans that same
 * table, so the choices and their codes cannot disagree.
 */
#include "TissVersion.h"

const QList<TissVersion> &TissVersions()
{
    // Built on the first call and kept, so the reference stays valid.
    static const QList<TissVersion> versions = {
        {QStringLiteral("Nenhuma"), 0}, {QStringLiteral("3.03.01"), 1}, {QStringLiteral("3.03.02"), 2},
        {QStringLiteral("3.03.03"), 3}, {QStringLiteral("3.04.00"), 4}, {QStringLiteral("3.04.01"), 5},
        {QStringLiteral("3.05.00"), 6}, {QStringLiteral("4.00.00"), 7}, {QStringLiteral("4.00.01"), 8},
        {QStringLiteral("4.01.00"), 9},
    };
    return versions;
}

int TissVersionCode(const QString &versaoTiss)
{
    const QString text = versaoTiss.trimmed();
    for (const TissVersion &v : TissVersions()) {
        if (v.text == text)
            return v.code;
    }
    return 0;
}
