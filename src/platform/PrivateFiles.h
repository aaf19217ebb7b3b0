#pragma once
// The files and folders the program makes on its own (lot files and their folders, the
// temporary folder and what it holds, the local settings file, logs) are its user's alone:
// files 0600, folders 0700, whatever the process's umask, also when they were there before
// with looser modes. The program never writes through a link it did not make: a link at the
// name of one of its folders is refused, and a file is written under a new name of its own and
// then renamed over its name, which replaces a link there instead of following it. A file the
// user saves through a save dialog is not made private: it keeps the user's own setting.
//
//   if (!PrivateFiles::makeFolder(pasta)) -> could not be made, or refused (the log says why)
//   PrivateFiles::SaveFile f(caminho);
//   if (!f.writeWhole(bytes))
//       throw AppError(WriteFailure::message(f, caminho));
#include <QFile>
#include <QFileDevice>
#include <QString>

namespace PrivateFiles {

// Makes the folder and every missing folder above it, each one made 0700. The folder itself,
// and with `own` every level from `own` down to it (`own` is the folder or a folder above it:
// the outermost one that is the program's), is the program's: made 0700 when missing, closed to
// group and others when it was there open to them (its owner's own bits stay), and refused
// (false) when it is a symbolic link, not a folder, another user's or cannot be closed. The
// levels above those are left as they are. True when the path is a private folder at the end.
bool makeFolder(const QString &path, const QString &own = QString());

// Makes sure `path` is a private file of the program's user before a library that writes by
// name (QSettings) writes it: made empty and 0600 when missing, closed to group and others when
// it was there open to them. False (and nothing changed) when a symbolic link, a folder or
// another user's file is at the name.
bool claimFile(const QString &path);

// Restricts an open file to its user (0600), through its handle, so the file being written is
// the one restricted whatever its name holds.
bool restrict(QFileDevice &file);

// Restricts a file (0600) or a folder (0700) by its name; false for a link at the name (it is
// not followed).
bool restrict(const QString &path);

// A private file written whole or not at all, never through a link. open() makes a new file
// beside the name (0600, created exclusively: nothing already there, a link included, is
// opened); the bytes go to device(); commit() flushes it and renames it over the name, so a
// link planted at the name is replaced and its target left untouched. A caller that needs the
// bytes on the disk first syncs device() (FolderSync::syncFile) before commit(). Whatever is not
// committed is removed: by cancel() or when the object goes.
//
// A library that writes by name (a report's PDF) writes `temporaryPath()` after open() (its own
// replacement of that file keeps the file's mode), and commit() then puts it in place.
class SaveFile
{
public:
    explicit SaveFile(const QString &path);
    ~SaveFile();
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    bool open();
    QFile &device() { return m_file; }
    bool commit();
    void cancel();
    // open(), the bytes, commit(): the file in place whole, or nothing of it.
    bool writeWhole(const QByteArray &bytes);

    QString path() const { return m_path; }
    QString temporaryPath() const { return m_temporary; }
    // Why the last step failed: the kind (for WriteFailure::reason) and the system's own text
    // (for the log only).
    QFileDevice::FileError error() const;
    QString errorString() const;

private:
    void fail(QFileDevice::FileError error, int errorNumber);

    QString m_path;
    QString m_temporary;
    QFile m_file;
    QFileDevice::FileError m_error = QFileDevice::NoError;
    QString m_errorString;
};

} // namespace PrivateFiles
