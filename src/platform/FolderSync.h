#pragma once
// Makes a written file durable. A file's bytes are synced to the disk (the result checked) before
// it is renamed into place; after the rename the new name lives only in the system's memory
// until the folder itself is flushed, and a power cut before that can lose the name although
// the bytes were synced. Call both before any record (a database commit) says the file is there.
//
//   if (const FolderSync::Result r = FolderSync::syncFile(file, path); !r.ok) -> r.errorNumber, r.systemText
//   if (const FolderSync::Result r = FolderSync::sync(folder); !r.ok) -> r.errorNumber, r.systemText
#include <QString>

#include <functional>

class QFileDevice;

namespace FolderSync {

struct Result
{
    bool ok = true;
    int errorNumber = 0; // the system's error number (errno) when it failed
    QString systemText;  // the system's own text, for the log
};

// Opens the folder read-only as a folder and flushes it to the disk. Fails when the folder
// cannot be opened (missing, not a folder, no permission) or the flush is refused. On a system
// without folder flushes (Windows) it does nothing and succeeds. A folder just made lives in its
// parent's entries: flush the parent too (sync(parent)) before a record says the folder is there.
Result sync(const QString &folder);
// Flushes a folder already open (its handle, one the program checked and keeps open): the folder
// flushed is that one, whatever its name holds now. `folder` names it for the log and for a
// replaced flush. A handle below 0 (a system without folder handles) does nothing and succeeds.
Result sync(int handle, const QString &folder);

// Writes out what the open file holds in its buffer and syncs its bytes to the disk
// (fdatasync on its handle). `path` names the file for the log and for a replaced sync.
Result syncFile(QFileDevice &file, const QString &path);
// The same for a closed file another library wrote: opened, synced, closed.
Result syncFile(const QString &path);

// The call that syncs a file's bytes: given the open handle and the file's name, 0 when done,
// else the system's error number. The program uses fdatasync; a test replaces it to make a
// sync fail without a failing disk. Replacing with an empty function restores the system's.
using FileSyncCall = std::function<int(int handle, const QString &path)>;
void replaceFileSync(FileSyncCall call);
// The system's own call (a replacement may call it for the files it lets through).
int systemFileSync(int handle, const QString &path);

// The call that flushes a folder sync() has opened: given its handle and the folder's path as
// sync() was given it, 0 when done, else the system's error number. The program uses fsync; a
// test replaces it to see which folders are flushed or to make one fail. Replacing with an empty
// function restores the system's.
using FolderSyncCall = std::function<int(int handle, const QString &folder)>;
void replaceFolderSync(FolderSyncCall call);
int systemFolderSync(int handle, const QString &folder);

} // namespace FolderSync
