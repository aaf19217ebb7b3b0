/*
 * Walks a dataset with an index of its own, which next() advances and value() reads; both ask
 * eof() first, so a missing or closed dataset behaves as one without rows.
 */
#include "DatasetReportRows.h"

#include "Dataset.h"

DatasetReportRows::DatasetReportRows(const Dataset *dataset) : m_dataset(dataset)
{}

void DatasetReportRows::next()
{
    // With 3 rows the index goes 0, 1, 2, 3 and stays at 3.
    if (!eof())
        ++m_pos;
}

bool DatasetReportRows::eof() const
{
    return !m_dataset || !m_dataset->isOpen() || m_pos >= m_dataset->recordCount();
}

int DatasetReportRows::column(const QString &field) const
{
    return m_dataset ? m_dataset->fieldIndex(field) : -1;
}

QVariant DatasetReportRows::value(const QString &field) const
{
    const int c = column(field);
    if (c < 0 || eof())
        return {};
    return m_dataset->valueAt(m_pos, c);
}

QStringList DatasetReportRows::fieldNames() const
{
    return m_dataset && m_dataset->isOpen() ? m_dataset->fieldNames() : QStringList{};
}

bool DatasetReportRows::hasField(const QString &field) const
{
    return column(field) >= 0;
}
