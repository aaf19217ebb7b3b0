#pragma once
// A dataset of the data module, opened by its name in the catalogue (DmClinicaDatasets.h):
// the form sets its parameters, opens it, reads, binds and posts. Its stored text, base
// table and settings stay in the data layer (sql/DatasetCatalog.h).
#include <QString>

#include <limits>

#include "Dataset.h"

class DbConnection;
struct DatasetDefinition;

// A dataset of the data module: a Dataset that knows its catalogue definition.
class CatalogDataset : public Dataset
{
    Q_OBJECT

public:
    CatalogDataset(const QString &name, DbConnection *connection, QObject *parent = nullptr);

    QString name() const { return objectName(); }
    bool isDefined() const { return m_definition != nullptr; }
    int rowLimit() const;

    // As Dataset's, but a dataset that is not built yet throws EDatabaseError saying so (also
    // when reached through a Dataset pointer).
    void open() override;
    int execute() override;
    void refreshOrOpen() override;

private:
    friend struct DatasetSql;
    // Puts back the stored SQL text and settings (closing the dataset); the libraries that
    // replace the SQL text call it (DatasetSql::restoreDefinition) before using the stored
    // form again.
    void restoreDefinition();
    void checkBuilt() const;
    const DatasetDefinition *m_definition = nullptr;
};

namespace CatalogSql {
// The value of a LIMIT parameter that keeps every row.
inline constexpr qint64 kTodasAsLinhas = std::numeric_limits<qint64>::max();
} // namespace CatalogSql
