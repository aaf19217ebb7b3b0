#pragma once
// Makes a folder's entries durable: after a file is renamed into a folder, the new name lives
// only in the system's memory until the folder itself is flushed; a power cut before that can
// lose the name although the file's bytes were synced. Call it after the rename and before any
// record (a database commit) says the file is there.
//
//   if (const FolderSync::Result r = FolderSync::sync(folder); !r.ok) -> r.errorNumber, r.systemText
#include <QString>

namespace FolderSync {

struct Result
{
    bool ok = true;
    int errorNumber = 0; // the system's error number (errno) when it failed
    QString systemText;  // the system's own text, for the log
};

// Opens the folder read-only as a folder and flushes it to the disk. Fails when the folder
// cannot be opened (missing, not a folder, no permission) or the flush is refused. On a system
// without folder flushes (Windows) it does nothing and succeeds.
Result sync(const QString &folder);

} // namespace FolderSync
