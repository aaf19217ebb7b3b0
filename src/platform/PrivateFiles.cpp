#include "PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <utility>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace PrivateFiles {

namespace {

constexpr QFileDevice::Permissions kArquivo = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kPasta = kArquivo | QFileDevice::ExeOwner;

QString textoDoSistema(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

// Makes the missing levels of `path` (the outermost first), each one 0700; levels there already
// are left as they are. True when the path is a folder at the end.
bool fazAteAqui(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    QStringList faltam;
    for (QString nivel = path; !nivel.isEmpty() && !QFileInfo::exists(nivel);) {
        faltam.prepend(nivel);
        const QString acima = QFileInfo(nivel).absolutePath();
        if (acima == nivel)
            break;
        nivel = acima;
    }
    for (const QString &nivel : std::as_const(faltam)) {
        // made with its mode at once, never open to others for a moment; another desk making the
        // same level at the same time is no failure
        if (!QDir().mkdir(nivel, kPasta) && !QFileInfo(nivel).isDir())
            return false;
    }
    return QFileInfo(path).isDir();
}

#ifndef Q_OS_WIN

int semInterrupcao(const auto &chamada)
{
    int rc = -1;
    do {
        rc = chamada();
    } while (rc < 0 && errno == EINTR);
    return rc;
}

class Descritor
{
public:
    explicit Descritor(int fd = -1) : m_fd(fd) {}
    ~Descritor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descritor(const Descritor &) = delete;
    Descritor &operator=(const Descritor &) = delete;
    Descritor &operator=(Descritor &&outro) noexcept
    {
        if (this != &outro) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = outro.m_fd;
            outro.m_fd = -1;
        }
        return *this;
    }
    int fd() const { return m_fd; }
    int solta()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// The open folder or file is the user's and private: another user's is refused, what others
// may do is taken away through the handle (so what is tightened is what was checked); what its
// owner may do is left as it is.
bool tornaPrivado(int fd, const QString &nome)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        qWarning("Acesso privado a %s: %s", qPrintable(nome), qPrintable(textoDoSistema(errno)));
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        qWarning("%s pertence a outro usuário (%u); o programa não o usa", qPrintable(nome), unsigned(st.st_uid));
        return false;
    }
    if ((st.st_mode & 07777 & ~mode_t(S_IRWXU)) == 0)
        return true;
    if (semInterrupcao([&] { return ::fchmod(fd, st.st_mode & S_IRWXU); }) != 0) {
        qWarning("Acesso privado a %s: %s", qPrintable(nome), qPrintable(textoDoSistema(errno)));
        return false;
    }
    return true;
}

// Opens one level below `acima` as a folder, never through a link: a link, a file or a missing
// level fail (the reason logged).
Descritor abreNivel(int acima, const QByteArray &nome, const QString &caminho)
{
    const int fd = semInterrupcao(
        [&] { return ::openat(acima, nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); });
    if (fd < 0) {
        const int erro = errno;
        struct stat st;
        if (::fstatat(acima, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            qWarning("%s é um link simbólico; o programa não o usa como pasta", qPrintable(caminho));
        else
            qWarning("Pasta %s: %s", qPrintable(caminho), qPrintable(textoDoSistema(erro)));
    }
    return Descritor(fd);
}

#endif

} // namespace

bool makeFolder(const QString &path, const QString &own)
{
    if (path.isEmpty())
        return false;
    const QString limpo = QDir::cleanPath(QDir(path).absolutePath());
    const QString proprio = own.isEmpty() ? limpo : QDir::cleanPath(QDir(own).absolutePath());
    if (limpo != proprio && !limpo.startsWith(proprio + QLatin1Char('/')))
        return false;
    const QString acima = QFileInfo(proprio).absolutePath();
    if (acima == proprio) // the root is nobody's own folder
        return false;
    // the levels above the program's own are the user's: made when missing, otherwise as they are
    if (!fazAteAqui(acima))
        return false;
#ifndef Q_OS_WIN
    Descritor pasta(semInterrupcao(
        [&] { return ::open(QFile::encodeName(acima).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (pasta.fd() < 0) {
        qWarning("Pasta %s: %s", qPrintable(acima), qPrintable(textoDoSistema(errno)));
        return false;
    }
    // each level of the program's own, from the outermost, through the handle of the one above it:
    // nothing between the check and the use can put a link in its place
    QString caminho = acima;
    const QStringList niveis = limpo.mid(acima.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &nivel : niveis) {
        caminho += QLatin1Char('/') + nivel;
        const QByteArray nome = QFile::encodeName(nivel);
        if (::mkdirat(pasta.fd(), nome.constData(), 0700) != 0 && errno != EEXIST) {
            qWarning("Pasta %s: %s", qPrintable(caminho), qPrintable(textoDoSistema(errno)));
            return false;
        }
        Descritor abaixo = abreNivel(pasta.fd(), nome, caminho);
        if (abaixo.fd() < 0 || !tornaPrivado(abaixo.fd(), caminho))
            return false;
        pasta = std::move(abaixo);
    }
    return true;
#else
    if (!fazAteAqui(limpo))
        return false;
    for (QString nivel = limpo;; nivel = QFileInfo(nivel).absolutePath()) {
        if (QFileInfo(nivel).isSymLink())
            return false;
        QFile::setPermissions(nivel, kPasta);
        if (nivel == proprio)
            break;
    }
    return true;
#endif
}

bool claimFile(const QString &path)
{
#ifndef Q_OS_WIN
    const QByteArray nome = QFile::encodeName(path);
    Descritor arquivo(semInterrupcao(
        [&] { return ::open(nome.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600); }));
    if (arquivo.fd() < 0) {
        if (errno == ELOOP)
            qWarning("%s é um link simbólico; o programa não grava através dele", qPrintable(path));
        else
            qWarning("Arquivo %s: %s", qPrintable(path), qPrintable(textoDoSistema(errno)));
        return false;
    }
    struct stat st;
    if (::fstat(arquivo.fd(), &st) != 0 || !S_ISREG(st.st_mode)) {
        qWarning("%s não é um arquivo comum; o programa não o usa", qPrintable(path));
        return false;
    }
    return tornaPrivado(arquivo.fd(), path);
#else
    if (QFileInfo(path).isSymLink())
        return false;
    QFile f(path);
    if (!f.exists() && !f.open(QIODevice::WriteOnly))
        return false;
    return f.setPermissions(kArquivo);
#endif
}

bool restrict(QFileDevice &file)
{
#ifndef Q_OS_WIN
    const int handle = file.handle();
    if (handle >= 0)
        return semInterrupcao([&] { return ::fchmod(handle, S_IRUSR | S_IWUSR); }) == 0;
#endif
    return file.setPermissions(kArquivo);
}

bool restrict(const QString &path)
{
#ifndef Q_OS_WIN
    // through a handle opened without following a link: a link at the name is refused
    Descritor alvo(semInterrupcao(
        [&] { return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); }));
    if (alvo.fd() < 0)
        return false;
    struct stat st;
    if (::fstat(alvo.fd(), &st) != 0)
        return false;
    return semInterrupcao([&] { return ::fchmod(alvo.fd(), S_ISDIR(st.st_mode) ? 0700 : 0600); }) == 0;
#else
    const QFileInfo info(path);
    if (!info.exists() || info.isSymLink())
        return false;
    return QFile::setPermissions(path, info.isDir() ? kPasta : kArquivo);
#endif
}

SaveFile::SaveFile(const QString &path) : m_path(path)
{}

SaveFile::~SaveFile()
{
    cancel();
}

void SaveFile::fail(QFileDevice::FileError error, int errorNumber)
{
    m_error = error;
    m_errorString = textoDoSistema(errorNumber);
}

bool SaveFile::open()
{
    cancel();
    m_error = QFileDevice::NoError;
    m_errorString.clear();
    const QFileInfo final(m_path);
    const QString pasta = final.absolutePath();
    // a name of its own, short whatever the final name's length, hidden until it takes its name
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const QString nome =
            QStringLiteral(".vestrel-%1.tmp").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        const QString temporario = pasta + QLatin1Char('/') + nome;
#ifndef Q_OS_WIN
        const int fd = semInterrupcao([&] {
            return ::open(QFile::encodeName(temporario).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        });
        if (fd < 0) {
            const int erro = errno;
            if (erro == EEXIST)
                continue;
            fail(erro == ENOSPC || erro == EDQUOT  ? QFileDevice::ResourceError
                 : erro == EACCES || erro == EPERM ? QFileDevice::PermissionsError
                                                   : QFileDevice::OpenError,
                 erro);
            return false;
        }
        // the mode whatever the umask
        ::fchmod(fd, S_IRUSR | S_IWUSR);
        m_file.setFileName(temporario);
        if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            ::unlink(QFile::encodeName(temporario).constData());
            m_error = QFileDevice::OpenError;
            m_errorString = m_file.errorString();
            return false;
        }
#else
        m_file.setFileName(temporario);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(temporario))
                continue;
            m_error = m_file.error();
            m_errorString = m_file.errorString();
            return false;
        }
        m_file.setPermissions(kArquivo);
#endif
        m_temporary = temporario;
        return true;
    }
    fail(QFileDevice::OpenError, EEXIST);
    return false;
}

bool SaveFile::commit()
{
    if (m_temporary.isEmpty()) {
        if (m_error == QFileDevice::NoError)
            fail(QFileDevice::OpenError, EBADF);
        return false;
    }
    if (m_file.error() != QFileDevice::NoError || !m_file.flush()) {
        m_error = m_file.error() != QFileDevice::NoError ? m_file.error() : QFileDevice::WriteError;
        m_errorString = m_file.errorString();
        cancel();
        return false;
    }
    m_file.close();
    if (m_file.error() != QFileDevice::NoError) {
        m_error = m_file.error();
        m_errorString = m_file.errorString();
        cancel();
        return false;
    }
#ifndef Q_OS_WIN
    // rename() replaces whatever is at the name, a link included, and never follows it; a folder
    // at the name or a name the system refuses fails
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_path).constData()) != 0) {
        const int erro = errno;
        fail(erro == ENOSPC || erro == EDQUOT ? QFileDevice::ResourceError : QFileDevice::RenameError, erro);
        cancel();
        return false;
    }
#else
    if (QFileInfo(m_path).isSymLink() || QFileInfo(m_path).isFile())
        QFile::remove(m_path);
    if (!QFile::rename(m_temporary, m_path)) {
        m_error = QFileDevice::RenameError;
        m_errorString = QStringLiteral("rename");
        cancel();
        return false;
    }
#endif
    m_temporary.clear();
    return true;
}

bool SaveFile::writeWhole(const QByteArray &bytes)
{
    if (!open())
        return false;
    if (m_file.write(bytes) != bytes.size()) {
        m_error = m_file.error() != QFileDevice::NoError ? m_file.error() : QFileDevice::WriteError;
        m_errorString = m_file.errorString();
        cancel();
        return false;
    }
    return commit();
}

void SaveFile::cancel()
{
    if (m_file.isOpen())
        m_file.close();
    if (!m_temporary.isEmpty()) {
        QFile::remove(m_temporary);
        m_temporary.clear();
    }
}

QFileDevice::FileError SaveFile::error() const
{
    if (m_error != QFileDevice::NoError)
        return m_error;
    return m_file.error();
}

QString SaveFile::errorString() const
{
    if (m_error != QFileDevice::NoError)
        return m_errorString;
    return m_file.errorString();
}

} // namespace PrivateFiles
