#pragma once
// A working set's dataset opened again on new parameters (the editors' own sets of the older guides).
#include "CatalogDataset.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace ConjuntoProprio {

inline void reabre(CatalogDataset *ds, std::initializer_list<std::pair<const char *, QVariant>> params)
{
    ds->close();
    for (const auto &p : params)
        ds->setParam(QString::fromLatin1(p.first), p.second);
    ds->open();
}

} // namespace ConjuntoProprio
