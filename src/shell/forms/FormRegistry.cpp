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

std::map<StartupSlot, std::function<void()>> &startupObjects()
{
    static std::map<StartupSlot, std::function<void()>> all;
    return all;
}

} // namespace

void add(const QString &item, Factory factory)
{
    factories().insert(item, std::move(factory));
}

void remove(const QString &item)
{
    factories().remove(item);
}

const Factory *find(const QString &item)
{
    auto it = factories().constFind(item);
    return it == factories().constEnd() || !it->create ? nullptr : &it.value();
}

bool contains(const QString &item)
{
    return find(item) != nullptr;
}

QStringList items()
{
    QStringList names = factories().keys();
    names.sort();
    return names;
}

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
