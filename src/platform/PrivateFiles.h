#pragma once
// The files and folders the program makes on its own (lot files and their folders, the
// temporary folder and what it holds, the local settings file, logs) are its user's alone:
// files 0600, folders 0700, whatever the process's umask, also when they were there before
// with looser modes. The program never writes through a link it did not make: a link at the
// name of one of its folders is refused, and a file is written under a new name of its own and
// then renamed over its name, which replaces a link there instead of following it. A file the
// user saves through a save dialog is not made private: it keeps the user's own setting.
//
// A file is written into a folder just checked, through the handle the check opened (a link
// swapped in for the folder's name meanwhile is not followed):
//
//   const PrivateFiles::Folder pasta = PrivateFiles::openFolder(caminho);
//   if (!pasta.isOpen()) -> pasta.reason(): "… é um link simbólico", for the box
//   PrivateFiles::SaveFile f(pasta, QStringLiteral("lote.xml"));
//   if (!f.writeWhole(bytes))
//       throw AppError(WriteFailure::message(f, pasta.filePath(QStringLiteral("lote.xml"))));
#include <QFile>
#include <QFileDevice>
#include <QSettings>
#include <QString>

#include <memory>

namespace PrivateFiles {

class Folder;
// Makes the folder and every missing folder above it, each one made 0700. The folder itself,
// and with `own` every level from `own` down to it (`own` is the folder or a folder above it:
// the outermost one that is the program's), is the program's: made 0700 when missing, closed to
// group and others when it was there open to them (its owner's own bits stay), and refused when
// it is a symbolic link, not a folder, another user's or cannot be closed. The levels above
// those are left as they are. The folder is kept open when it is a private folder at the end;
// otherwise reason() says why (the log has the system's words).
Folder openFolder(const QString &path, const QString &own = QString());
// The folder `name` (one plain name) in a folder kept open, checked as openFolder checks each
// level of the program's own, through the handle of the one above: what its name holds at the
// time of the check is the folder kept open.
Folder openFolder(const Folder &above, const QString &name);

// A folder of the program's, checked and kept open: what is written through it lands in the
// folder that was checked, whatever its name holds later. Moved, never copied.
class Folder
{
public:
    Folder() = default;
    ~Folder();
    Folder(Folder &&other) noexcept;
    Folder &operator=(Folder &&other) noexcept;
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    bool isOpen() const { return m_open; }
    QString path() const { return m_path; }
    // The path of a name in the folder.
    QString filePath(const QString &name) const;
    // The path of a name reached through the folder's handle (/proc/self/fd/N/name) where the
    // system names handles, else filePath(name): a library that reads or writes by name
    // (QSettings) reaches the folder checked, whatever its name holds by then, while this folder
    // stays open.
    QString handlePath(const QString &name) const;
    // Why the folder was refused or could not be made, for a box: "/x/VestrelTemp é um link
    // simbólico, e o programa não grava através de links". Empty when open.
    QString reason() const { return m_reason; }
    // The folder itself was made by the open that gave it (it was not there before).
    bool made() const { return m_made; }
    // The open handle (-1 when closed, and on a system without folder handles).
    int handle() const { return m_fd; }

private:
    friend Folder openFolder(const QString &path, const QString &own);
    friend Folder openFolder(const Folder &above, const QString &name);
    friend Folder openUsersFolder(const QString &path);
    int m_fd = -1;
    bool m_open = false;
    bool m_made = false;
    QString m_path;
    QString m_reason;
};

// A folder the user named for a file the program writes there (a log's): not the program's, so
// its mode is the user's choice and is never changed. Made, with every missing level above it,
// 0700 when missing. Refused when it is a symbolic link or not a folder, another user's (the
// system's, root's, is trusted), or open to others: writable by everyone (the sticky bit too:
// others may still put their own files or links at the file's name), or by its group unless
// that group is the user's own private group (the user's primary group, of the user's name, with
// no other member). Kept open as openFolder's folders; reason() says why a refused one was
// refused, for a box.
Folder openUsersFolder(const QString &path);

// openFolder(path, own).isOpen().
bool makeFolder(const QString &path, const QString &own = QString());

// Makes sure `name` in the folder is a private file of the program's user before a library that
// writes by name (QSettings) writes it, through the folder's handle: made empty and 0600 when
// missing, closed to group and others when it was there open to them. False (and nothing
// changed) when a symbolic link, a folder, a file with other names (hard links) or another
// user's file is at the name.
bool claimFile(const Folder &folder, const QString &name);

// A settings file the program reads and writes through QSettings (which reads and writes by
// name): `name` in the folder `folderPath`, the folder checked as openFolder(folderPath) checks
// it and kept open for the program's life while it is the folder at its name (checked again at
// each call; a folder swapped in is checked anew, and refused when it is a link), the file
// claimed through its handle as claimFile() does. The path returned reaches the file through the
// folder's handle (Folder::handlePath), the same for every call, so every QSettings of the
// program on that file shares one view of it: a folder checked anew in place of the one kept
// takes over its handle's number (one handle per folder path, however often it is replaced), and
// a path given out earlier reaches the folder now at the name. Empty when refused (the log says
// why), and without `create` when the folder or the file is missing (nothing is made then).
QString settingsPath(const QString &folderPath, const QString &name, bool create);
// A QSettings on settingsPath(); null when that is empty.
std::unique_ptr<QSettings> openSettings(const QString &folderPath, const QString &name, bool create,
                                        QSettings::Format format = QSettings::IniFormat);

class Program;
// A program the user runs from one of the program's folders (a downloaded installer), kept
// open: open when `name` in the folder is the user's own regular file with no other name (no
// hard link elsewhere) that neither group nor others may change, checked through a handle
// opened without following a link, and then set exactly 0700. Anything else at the name (a
// link, another user's file, a file others may change, a file with other names) is removed (a
// folder there stays, and a hard link's other names keep their file as it was): such a file is
// never run. What is started is the file checked, through the handle (myProcs::StartProgram).
Program openProgram(const Folder &folder, const QString &name);
// openProgram(folder, name).isOpen().
bool claimProgram(const Folder &folder, const QString &name);

// A program checked by openProgram() and kept open. Moved, never copied.
class Program
{
public:
    Program() = default;
    ~Program();
    Program(Program &&other) noexcept;
    Program &operator=(Program &&other) noexcept;
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    bool isOpen() const { return m_open; }
    // The path it had when checked, for messages and for the started program's own name.
    QString path() const { return m_path; }
    // The open handle, read-only and closed on exec (-1 when closed, and on a system without
    // file handles).
    int handle() const { return m_fd; }

private:
    friend Program openProgram(const Folder &folder, const QString &name);
    int m_fd = -1;
    bool m_open = false;
    QString m_path;
};
// Removes the file or link `name` from the folder, through its handle; true when nothing but a
// folder is at the name afterwards.
bool removeFile(const Folder &folder, const QString &name);

// Opens the file `name` in the folder to read it, through the folder's handle and without
// following a link at the name. False when it cannot, with the system's text in `why`.
bool openToRead(const Folder &folder, const QString &name, QFile &file, QString *why);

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
// The new file is made and renamed through a handle of its folder (the one given, or the one
// open() opens by the path's folder), by names relative to it: any path the system accepts can
// be written, and the folder written is the one opened. While it is written the new file is
// locked; open() first removes the program's own new files that no one writes any more (left by
// a program killed before its rename) from the folder.
//
// A library that writes by name (a report's PDF) writes `temporaryPath()` after open() (its own
// replacement of that file keeps the file's mode), and commit() then puts it in place. For a
// folder given, that path goes through the folder's handle (/proc/self/fd/…) where the system
// offers one.
class SaveFile
{
public:
    // `name` in a folder kept open by openFolder(); the folder must be open.
    SaveFile(const Folder &folder, const QString &name);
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
    QFileDevice::FileError error() const { return m_error; }
    QString errorString() const { return m_errorString; }

private:
    // The one place a failure is recorded: its kind and the system's text; what was begun is
    // undone. Always false. failSystem() takes them from the system's error number (the kind
    // the number tells, else the step's), failDevice() from the open file.
    bool fail(QFileDevice::FileError kind, const QString &systemText);
    bool failSystem(QFileDevice::FileError step, int errorNumber);
    bool failDevice(QFileDevice::FileError otherwise);
    void closeFolder();

    QString m_path;
    QString m_temporary;
    QByteArray m_name;          // the file's name in its folder
    QByteArray m_temporaryName; // the new file's name in its folder
    int m_folder = -1;          // the folder given's handle while a file is written; -1 otherwise
    int m_givenFolder = -1;     // the handle of the folder given (a copy of its own)
    int m_lock = -1;            // holds the new file's lock until it has its name or is gone
    QFile m_file;
    QFileDevice::FileError m_error = QFileDevice::NoError;
    QString m_errorString;
};

// The names of the program's own new files (a SaveFile's, an older version's ZIP's), which
// open() removes from a folder when nobody writes them any more.
bool isLeftoverName(const QString &name);

} // namespace PrivateFiles
