#pragma once
// The groups of the data module's catalogue, one source file each. A new group: a file
// CatalogXxx.cpp defining a function below, and its line in DatasetCatalog.cpp.
#include <QList>

#include "DatasetCatalog.h"

namespace CatalogGroups {
void clinica(QList<DatasetDefinition> &defs);      // the clinic context and its head office
void usuarios(QList<DatasetDefinition> &defs);     // users and login
void mensagens(QList<DatasetDefinition> &defs);    // internal messages and notices
void configuracoes(QList<DatasetDefinition> &defs); // per-clinic settings
void medicos(QList<DatasetDefinition> &defs);      // doctors (cad_medicos)
void scratch(QList<DatasetDefinition> &defs);      // scratch queries

// One definition, written as the groups list them:
//   defs << Define("dsMensagem", "SELECT ... LIMIT 60").postsTo(kChat, {"chat_id"}).limit(60);
class Define
{
public:
    Define(const char *name, const char *sql)
    {
        m_def.name = QLatin1String(name);
        m_def.sql = QString::fromUtf8(sql);
    }
    Define(const char *name, const QString &sql)
    {
        m_def.name = QLatin1String(name);
        m_def.sql = sql;
    }
    // The base table ("schema.table") and key the rows are posted to.
    Define &postsTo(const QString &table, const QStringList &key)
    {
        m_def.updateTable = table;
        m_def.keyFields = key;
        return *this;
    }
    Define &cached()
    {
        m_def.cached = true;
        return *this;
    }
    Define &limit(int rows)
    {
        m_def.rowLimit = rows;
        return *this;
    }
    Define &scratch()
    {
        m_def.scratch = true;
        return *this;
    }
    operator DatasetDefinition() const { return m_def; }

private:
    DatasetDefinition m_def;
};
} // namespace CatalogGroups
