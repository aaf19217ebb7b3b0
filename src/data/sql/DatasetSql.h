#pragma once
// The statement text of a dataset, for the data layer and the areas' libraries that build
// statements: this folder is on their include path only, so a form, which opens datasets by
// name and posts rows, has no way to give a dataset SQL text or to read the text back.
//
//   DatasetSql::setSql(ds, QStringLiteral("SELECT ... WHERE Cli_ID=:pCliID"));
//   ds.setParam(QStringLiteral("pCliID"), cliId);
//   ds.open();
#include <QString>

#include "CatalogDataset.h"
#include "Dataset.h"

struct DatasetDefinition;

struct DatasetSql
{
    // Replacing the text closes the dataset; parameters of the new text keep the values of
    // same-named parameters of the old one.
    static void setSql(Dataset &ds, const QString &sql) { ds.setSql(sql); }
    // The same for a text that calls a routine which only reads (a list, a report's rows, a
    // check): a failure while it runs says that the data were not read. A routine tells nothing
    // by itself, so a CALL set by setSql is taken for a write: a failure says nothing was saved.
    static void setReadingSql(Dataset &ds, const QString &sql)
    {
        ds.setSql(sql);
        ds.m_rotinaSoLe = true;
    }
    static QString sql(const Dataset &ds) { return ds.sql(); }
    // The statement as it is sent, every parameter replaced by its driver-escaped value.
    static QString expandedSql(const Dataset &ds) { return ds.expandedSql(); }
    // The one base table the rows post to and its key ("schema.table" or a table of the default
    // schema); without one, a plain SELECT posts to the first table after its FROM, keyed by its
    // primary key, and a CALL posts nowhere.
    static void setUpdateTable(Dataset &ds, const QString &table, const QStringList &keyFields)
    {
        ds.setUpdateTable(table, keyFields);
    }

    // A catalogue dataset's definition (sql/DatasetCatalog.h), or nullptr when its group is
    // not built yet.
    static const DatasetDefinition *definition(const CatalogDataset &ds) { return ds.m_definition; }
    // Puts back the stored SQL text and settings of a catalogue dataset (closing it): after a
    // library replaced its text, before the stored form is used again.
    static void restoreDefinition(CatalogDataset &ds) { ds.restoreDefinition(); }
};
