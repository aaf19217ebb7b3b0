#pragma once
// The files under the lot files' folder, hidden ones too (a temporary file left behind shows),
// in name order.
#include "platform/Folders.h"

#include <QDir>
#include <QDirIterator>
#include <QStringList>

namespace PastaLotes {

inline QStringList arquivos()
{
    QStringList l;
    QDirIterator it(Folders::xmlDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        l << it.next();
    l.sort();
    return l;
}

} // namespace PastaLotes
