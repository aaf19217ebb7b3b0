#pragma once
// The files and folders the program makes on its own (lot files and their folders, the
// temporary folder and what it holds, logs) are its user's alone: files 0600, folders 0700,
// whatever the process's umask. A file the user saves through a save dialog is not made
// private: it keeps the user's own setting.
//
//   if (!PrivateFiles::makeFolder(pasta)) -> could not be made
//   QFile f(caminho); f.open(QIODevice::WriteOnly); PrivateFiles::restrict(f);
#include <QFileDevice>
#include <QString>

namespace PrivateFiles {

// Makes the folder and every missing folder above it, each one made 0700; folders already there
// are left as they are. True when the path is a folder at the end.
bool makeFolder(const QString &path);

// Restricts an open file to its user (0600), through its handle, so the file being written is
// the one restricted whatever its name holds.
bool restrict(QFileDevice &file);

// Restricts a file (0600) or a folder (0700) by its name.
bool restrict(const QString &path);

} // namespace PrivateFiles
