/*
 * Keeps the form factories in two tables by name, plain ones and typed ones wrapped in std::any,
 * and the start-up creations in a third by slot. Registering a name in one form table removes it
 * from the other, so a name has one factory at a time.
 */
#include "FormRegistry.h"

#include <QHash>
#include <map>

namespace FormRegistry {

namespace {

QHash<QString, Factory> &factories()
{
    static QHash<QString, Factory> all;
    return all;
}

QHash<QString, std::any> &tipadas()
{
    static QHash<QString, std::any> all;
    return all;
}

std::map<StartupSlot, std::function<void()>> &startupObjects()
{
    static std::map<StartupSlot, std::function<void()>> all;
    return all;
}

} // namespace

void add(const QString &item, Factory factory)
{
    tipadas().remove(item);
    factories().insert(item, std::move(factory));
}

void remove(const QString &item)
{
    factories().remove(item);
    tipadas().remove(item);
}

// An entry whose create is empty counts as not registered, though items() still lists it. The
// pointer refers into the table, so it must not be kept across a later add or remove.
const Factory *find(const QString &item)
{
    auto it = factories().constFind(item);
    return it == factories().constEnd() || !it->create ? nullptr : &it.value();
}

bool contains(const QString &item)
{
    return find(item) != nullptr;
}

// The two key lists can be joined without duplicates because both add paths clear the name from
// the other table.
QStringList items()
{
    QStringList names = factories().keys() + tipadas().keys();
    names.sort();
    return names;
}

namespace detail {

void addTipada(const QString &nome, std::any fabrica)
{
    factories().remove(nome); // one factory per name
    tipadas().insert(nome, std::move(fabrica));
}

const std::any *findTipada(const QString &nome)
{
    auto it = tipadas().constFind(nome);
    return it == tipadas().constEnd() ? nullptr : &it.value();
}

} // namespace detail

void addStartupObject(StartupSlot slot, std::function<void()> create)
{
    startupObjects()[slot] = std::move(create);
}

void createStartupObject(StartupSlot slot)
{
    auto it = startupObjects().find(slot);
    if (it != startupObjects().end() && it->second)
        it->second();
}

void removeStartupObject(StartupSlot slot)
{
    startupObjects().erase(slot);
}

} // namespace FormRegistry
