#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The rows a report walks through: the data layer's datasets are adapted to this, and tests
// give a plain list of rows. The report calls first() once and next() after each row.
class ReportRowSource
{
public:
    virtual ~ReportRowSource() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The field's value on the current row; a null QVariant when the field is null or unknown.
    virtual QVariant value(const QString &field) const = 0;
    // Binary content of a field (an image); by default the value's bytes.
    virtual QByteArray blob(const QString &field) const { return value(field).toByteArray(); }
    // Names of the fields of a row. The report copies them when it must keep a row past
    // next() (group footers print with the last row of their group).
    virtual QStringList fieldNames() const = 0;
    // Whether the source knows this field; a sub-detail row that lacks it falls back to its master.
    virtual bool hasField(const QString &field) const { return fieldNames().contains(field, Qt::CaseInsensitive); }
};

// A list of rows held in memory; field names are matched without regard to case.
class ReportListRows : public ReportRowSource
{
public:
    ReportListRows() = default;
    explicit ReportListRows(QList<QVariantMap> rows);

    void append(const QVariantMap &row);
    int count() const { return int(m_rows.size()); }
    const QList<QVariantMap> &rows() const { return m_rows; }
    // The rows whose field equals the value: the detail rows of one master row.
    ReportListRows filtered(const QString &field, const QVariant &value) const;

    void first() override { m_pos = 0; }
    void next() override { if (m_pos < m_rows.size()) ++m_pos; }
    bool eof() const override { return m_pos >= m_rows.size(); }
    QVariant value(const QString &field) const override;
    QStringList fieldNames() const override { return m_names; }
    bool hasField(const QString &field) const override { return m_index.contains(field.toLower()); }

private:
    void indexNames(const QVariantMap &row);
    QList<QVariantMap> m_rows;
    QStringList m_names;
    QHash<QString, QString> m_index; // lower-case name -> name as given
    qsizetype m_pos = 0;
};
