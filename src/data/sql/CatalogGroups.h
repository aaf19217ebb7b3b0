#pragma once
// The groups of the data module's catalogue, one source file each (Catalog<Group>.cpp). The
// groups and the datasets each one defines are listed in DmClinicaDatasets.h; this header
// declares one function per listed group and the Define helper the files write with.
#include <QList>
#include <QVariant>

#include "DatasetCatalog.h"
#include "DmClinicaDatasets.h"

namespace CatalogGroups {

using Definitions = QList<DatasetDefinition>;

#define VESTREL_GROUP_FUNCTION(group, what) void group(Definitions &defs);
VESTREL_CATALOG_GROUPS(VESTREL_GROUP_FUNCTION)
#undef VESTREL_GROUP_FUNCTION

// One definition, written as the groups write them:
//   defs << Define(Ds::dsMensagem, "SELECT ... WHERE Cli_Id=:pCliId ... LIMIT 60")
//               .param("pCliId", 1)
//               .postsTo(kChat, {"chat_id"})
//               .limit(60);
// Every parameter of the text is declared with a sample value that opens the dataset on the
// test database (its demo rows); the catalogue test opens every definition with them.
class Define
{
public:
    Define(Ds ds, const char *sql)
    {
        m_def.name = QLatin1String(DmDatasets::name(ds));
        m_def.sql = QString::fromUtf8(sql);
    }
    Define(Ds ds, const QString &sql)
    {
        m_def.name = QLatin1String(DmDatasets::name(ds));
        m_def.sql = sql;
    }
    // A parameter of the text, with a sample value (only the tests use it).
    Define &param(const char *name, const QVariant &sample)
    {
        m_def.samples.append({QString::fromLatin1(name), sample});
        return *this;
    }
    // A parameter that always takes `value` (restoreDefinition sets it; callers leave it).
    Define &fixed(const char *name, const QVariant &value)
    {
        m_def.fixedParams.append({QString::fromLatin1(name), value});
        return param(name, value);
    }
    // The test database cannot open it with its samples yet: says what it lacks (a table or
    // routine another part of the program brings, rows the samples cannot name). The test
    // fails when such a dataset opens after all, so the mark goes when it is no longer true.
    Define &needs(const char *what)
    {
        m_def.needs = QString::fromUtf8(what);
        return *this;
    }
    // The base table ("schema.table") and key the rows are posted to.
    Define &postsTo(const QString &table, const QStringList &key)
    {
        m_def.updateTable = table;
        m_def.keyFields = key;
        return *this;
    }
    // The routine the text calls only reads (a list, a check): a failure says that the data were
    // not read. A CALL without it is taken for a write.
    Define &readsOnly()
    {
        m_def.readsOnly = true;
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
    // An UPDATE or DELETE may match any number of rows (no exact-one check).
    Define &looseUpdate()
    {
        m_def.strictUpdate = false;
        return *this;
    }
    // The name messages give a field a user types (a value the field or the server refuses): as
    // the forms that show it label it. A caption a form's own label gives needs no line here.
    Define &caption(const char *field, const char *text)
    {
        m_def.captions.append({QString::fromLatin1(field), QString::fromUtf8(text)});
        return *this;
    }
    operator DatasetDefinition() const { return m_def; }

private:
    DatasetDefinition m_def;
};

} // namespace CatalogGroups
