#pragma once
// The files under the lot files' folder, hidden ones too (a temporary file left behind shows),
// in name order; a disk that refuses to sync some files.
#include "platform/FolderSync.h"
#include "platform/Folders.h"

#include <QDir>
#include <QDirIterator>
#include <QStringList>

#include <cerrno>
#include <functional>
#include <memory>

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

// While it lives, the sync of every file `recusa` picks by its name fails as a failing disk's
// (EIO); the others are synced by the system.
class SyncRecusada
{
public:
    explicit SyncRecusada(std::function<bool(const QString &)> recusa)
    {
        FolderSync::replaceFileSync([recusa = std::move(recusa)](int handle, const QString &path) {
            return recusa(path) ? EIO : FolderSync::systemFileSync(handle, path);
        });
    }
    ~SyncRecusada() { FolderSync::replaceFileSync({}); }
    SyncRecusada(const SyncRecusada &) = delete;
    SyncRecusada &operator=(const SyncRecusada &) = delete;
};

// While it lives, every folder flush is recorded (the folder's clean path, in the order of the
// flushes), and the flush of a folder `recusa` picks fails as a failing disk's (EIO); the others
// are flushed by the system.
class PastasSincronizadas
{
public:
    explicit PastasSincronizadas(std::function<bool(const QString &)> recusa = {})
        : m_lista(std::make_shared<QStringList>())
    {
        FolderSync::replaceFolderSync([lista = m_lista, recusa = std::move(recusa)](int handle, const QString &pasta) {
            const QString limpa = QDir::cleanPath(pasta);
            *lista << limpa;
            return recusa && recusa(limpa) ? EIO : FolderSync::systemFolderSync(handle, pasta);
        });
    }
    ~PastasSincronizadas() { FolderSync::replaceFolderSync({}); }
    PastasSincronizadas(const PastasSincronizadas &) = delete;
    PastasSincronizadas &operator=(const PastasSincronizadas &) = delete;

    QStringList lista() const { return *m_lista; }
    void limpa() { m_lista->clear(); }

private:
    std::shared_ptr<QStringList> m_lista;
};

// The lot file itself (its XML) and the ZIP being made beside it.
inline bool ehXml(const QString &path)
{
    return path.endsWith(QLatin1String(".xml"));
}
inline bool ehZip(const QString &path)
{
    return path.contains(QLatin1String(".zip"));
}

} // namespace PastaLotes
