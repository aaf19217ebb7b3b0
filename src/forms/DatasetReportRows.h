#pragma once
// A dataset as the rows of a report, read by index: printing walks its rows (as the filter
// lets them through) without moving the dataset's current row, so a list on screen keeps its
// selection while its print is laid out.
//
//   DatasetReportRows rows(DmClinica->dsAgendaConsulta);
//   report->setRows(&rows);
#include "ReportRows.h"

#include <QPointer>

class Dataset;

class DatasetReportRows : public ReportRowSource
{
public:
    explicit DatasetReportRows(const Dataset *dataset);

    void first() override { m_pos = 0; }
    void next() override;
    bool eof() const override;
    QVariant value(const QString &field) const override;
    QStringList fieldNames() const override;
    bool hasField(const QString &field) const override;

private:
    int column(const QString &field) const;
    QPointer<const Dataset> m_dataset;
    int m_pos = 0;
};
