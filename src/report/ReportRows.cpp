/*
 * Keeps report rows in memory and finds their fields by name, first as spelled and then without
 * regard to case. Each appended row adds its new names to one index shared by the whole list,
 * which lookups and filtering consult. Filtering builds a separate list and leaves the current
 * position alone.
 */
#include "ReportRows.h"

ReportListRows::ReportListRows(QList<QVariantMap> rows)
{
    for (const QVariantMap &row : rows)
        append(row);
}

void ReportListRows::append(const QVariantMap &row)
{
    m_rows.append(row);
    indexNames(row);
}

void ReportListRows::indexNames(const QVariantMap &row)
{
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        const QString key = it.key().toLower();
        // The first spelling seen wins: after "Code", a row with "CODE" adds no second name, and
        // later lookups fall back to "Code".
        if (!m_index.contains(key)) {
            m_index.insert(key, it.key());
            m_names.append(it.key());
        }
    }
}

QVariant ReportListRows::value(const QString &field) const
{
    if (eof())
        return {};
    const QVariantMap &row = m_rows.at(m_pos);
    auto it = row.constFind(field);
    if (it != row.cend())
        return it.value();
    const auto name = m_index.constFind(field.toLower());
    if (name == m_index.cend())
        return {};
    return row.value(name.value());
}

ReportListRows ReportListRows::filtered(const QString &field, const QVariant &value) const
{
    ReportListRows out;
    const QString name = m_index.value(field.toLower(), field);
    for (const QVariantMap &row : m_rows)
        if (row.value(name) == value)
            out.append(row);
    // Keep the field names even when no row matched, so lookups still fall back correctly.
    for (const QString &n : m_names)
        if (!out.m_index.contains(n.toLower())) {
            out.m_index.insert(n.toLower(), n);
            out.m_names.append(n);
        }
    return out;
}
