/*
 * Builds a list of dataset definitions on first use, indexed by lower-case name, and lets a
 * CatalogDataset configure itself from the entry that matches its own name. The constructor looks
 * the entry up once, keeps the pointer and applies it through restoreDefinition(), which can be
 * called again to return to the catalogued state. An object whose name has no entry can still be
 * constructed; only open(), execute() and refreshOrOpen() refuse it, by throwing EDatabaseError.
 */
#include "DatasetCatalog.h"
#include "DatasetSql.h"

#include "AppError.h"
#include "CatalogGroups.h"

namespace {

struct Catalog
{
    QList<DatasetDefinition> defs;
    // The first definition of a name wins: the constructor skips names already present, because
    // QHash::insert would replace the earlier index.
    QHash<QString, int> byName; // lower-case name -> index

    Catalog()
    {
#define VESTREL_RUN_GROUP(group, what) run(CatalogGroup::group, &CatalogGroups::group);
        VESTREL_CATALOG_GROUPS(VESTREL_RUN_GROUP)
#undef VESTREL_RUN_GROUP
        for (int i = 0; i < defs.size(); ++i)
            if (!byName.contains(defs.at(i).name.toLower())) // the test reports a second definition
                byName.insert(defs.at(i).name.toLower(), i);
    }

    void run(CatalogGroup group, void (*define)(CatalogGroups::Definitions &))
    {
        // The size before the call marks where this group's entries begin, so only the definitions
        // appended by define get its group.
        const qsizetype first = defs.size();
        define(defs);
        for (qsizetype i = first; i < defs.size(); ++i)
            defs[i].group = group;
    }
};

const Catalog &catalog()
{
    // Built once, on the first call, and not changed afterwards, so pointers handed out by find()
    // stay valid while the program runs.
    static const Catalog c;
    return c;
}

} // namespace

namespace DatasetCatalog {

const DatasetDefinition *find(const QString &name)
{
    const Catalog &c = catalog();
    const auto it = c.byName.constFind(name.toLower());
    return it == c.byName.constEnd() ? nullptr : &c.defs.at(*it);
}

QStringList definedNames()
{
    QStringList names;
    for (const DatasetDefinition &d : catalog().defs)
        names << d.name;
    return names;
}

const QList<DatasetDefinition> &definitions() { return catalog().defs; }

} // namespace DatasetCatalog

CatalogDataset::CatalogDataset(const QString &name, DbConnection *connection, QObject *parent)
    : Dataset(name, connection, parent), m_definition(DatasetCatalog::find(name))
{
    setObjectName(name);
    restoreDefinition();
}

int CatalogDataset::rowLimit() const
{
    return m_definition ? m_definition->rowLimit : 0;
}

void CatalogDataset::restoreDefinition()
{
    // Closing comes before the definition check, so a dataset without a definition is closed too.
    close();
    if (!m_definition)
        return;
    if (m_definition->readsOnly)
        DatasetSql::setReadingSql(*this, m_definition->sql);
    else
        DatasetSql::setSql(*this, m_definition->sql);
    for (const auto &[param, value] : m_definition->fixedParams)
        setParam(param, value);
    DatasetSql::setUpdateTable(*this, m_definition->updateTable, m_definition->keyFields);
    setCachedUpdates(m_definition->cached);
    setStrictUpdate(m_definition->strictUpdate);
    for (auto it = m_definition->displayFormats.cbegin(); it != m_definition->displayFormats.cend(); ++it)
        setDisplayFormat(it.key(), it.value());
    for (const auto &[field, caption] : m_definition->captions)
        setFieldCaption(field, caption);
}

void CatalogDataset::checkBuilt() const
{
    if (!m_definition)
        throw EDatabaseError(QStringLiteral("O conjunto de dados %1 ainda não foi construído nesta versão "
                                            "do programa (not built).")
                                 .arg(objectName()));
}

void CatalogDataset::open()
{
    checkBuilt();
    Dataset::open();
}

int CatalogDataset::execute()
{
    checkBuilt();
    return Dataset::execute();
}

void CatalogDataset::refreshOrOpen()
{
    checkBuilt();
    Dataset::refreshOrOpen();
}
