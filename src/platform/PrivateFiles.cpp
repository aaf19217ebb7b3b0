#include "PrivateFiles.h"

#include "WriteFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#ifndef Q_OS_WIN
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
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

QString mostrada(const QString &path)
{
    return WriteFailure::shownPath(path);
}

// Why a folder could not be made or opened, from the system's error number, for a box.
QString motivoDaPasta(int numero, const QString &path, bool criar)
{
    if (const QString disco = WriteFailure::diskReason(numero); !disco.isEmpty())
        return disco;
    switch (numero) {
    case EACCES:
    case EPERM:
        return criar ? QStringLiteral("sem permissão para criar a pasta %1").arg(mostrada(path))
                     : QStringLiteral("sem permissão para abrir a pasta %1").arg(mostrada(path));
    case ENOTDIR:
    case EEXIST:
        return QStringLiteral("%1 não é uma pasta").arg(mostrada(path));
    case ENAMETOOLONG:
        return QStringLiteral("o caminho da pasta %1 é longo demais").arg(mostrada(path));
    default:
        break;
    }
    return QStringLiteral("o sistema não permitiu criar a pasta %1").arg(mostrada(path));
}

// Makes the missing levels of `path` (the outermost first), each one 0700; levels there already
// are left as they are. True when the path is a folder at the end; otherwise `motivo` says why.
bool fazAteAqui(const QString &path, QString *motivo)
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
        errno = 0;
        if (!QDir().mkdir(nivel, kPasta) && !QFileInfo(nivel).isDir()) {
            const int erro = errno;
            qWarning("Pasta %s: %s", qPrintable(nivel), qPrintable(textoDoSistema(erro)));
            *motivo = motivoDaPasta(erro, nivel, true);
            return false;
        }
    }
    if (QFileInfo(path).isDir())
        return true;
    *motivo = QFileInfo::exists(path) ? QStringLiteral("%1 não é uma pasta").arg(mostrada(path))
                                      : QStringLiteral("o sistema não permitiu criar a pasta %1").arg(mostrada(path));
    return false;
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
    Descritor(Descritor &&outro) noexcept : m_fd(outro.solta()) {}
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
bool tornaPrivado(int fd, const QString &nome, QString *motivo = nullptr)
{
    const auto recusa = [&](const QString &porque) {
        if (motivo)
            *motivo = porque;
        return false;
    };
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        qWarning("Acesso privado a %s: %s", qPrintable(nome), qPrintable(textoDoSistema(errno)));
        return recusa(QStringLiteral("não foi possível ler as permissões de %1").arg(mostrada(nome)));
    }
    if (st.st_uid != ::geteuid()) {
        qWarning("%s pertence a outro usuário (%u); o programa não o usa", qPrintable(nome), unsigned(st.st_uid));
        return recusa(QStringLiteral("%1 pertence a outro usuário do computador").arg(mostrada(nome)));
    }
    if ((st.st_mode & 07777 & ~mode_t(S_IRWXU)) == 0)
        return true;
    if (semInterrupcao([&] { return ::fchmod(fd, st.st_mode & S_IRWXU); }) != 0) {
        qWarning("Acesso privado a %s: %s", qPrintable(nome), qPrintable(textoDoSistema(errno)));
        return recusa(QStringLiteral("não foi possível fechar %1 aos outros usuários").arg(mostrada(nome)));
    }
    return true;
}

// Whether `gid` is the user's own private group: the user's primary group, named as the user,
// with no member but the user (the group-writable folders of a system that gives each user such
// a group are the user's own).
bool grupoPrivadoDoUsuario(gid_t gid)
{
    std::vector<char> buffer(1 << 16);
    struct passwd usuario;
    struct passwd *achado = nullptr;
    if (::getpwuid_r(::geteuid(), &usuario, buffer.data(), buffer.size() / 2, &achado) != 0 || !achado
        || usuario.pw_gid != gid)
        return false;
    struct group grupo;
    struct group *achadoG = nullptr;
    if (::getgrgid_r(gid, &grupo, buffer.data() + buffer.size() / 2, buffer.size() / 2, &achadoG) != 0 || !achadoG
        || std::strcmp(grupo.gr_name, usuario.pw_name) != 0)
        return false;
    for (char **membro = grupo.gr_mem; membro && *membro; ++membro) {
        if (std::strcmp(*membro, usuario.pw_name) != 0)
            return false;
    }
    return true;
}

// Why an open folder of the user's choice is not one the program writes into: another user's
// (root's is trusted), or others may write in it. Empty when it is fine.
QString abertaAOutros(int fd, const QString &nome)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        qWarning("Pasta %s: %s", qPrintable(nome), qPrintable(textoDoSistema(errno)));
        return QStringLiteral("não foi possível ler as permissões de %1").arg(mostrada(nome));
    }
    if (st.st_uid != ::geteuid() && st.st_uid != 0) {
        qWarning("%s pertence a outro usuário (%u); o programa não grava nela", qPrintable(nome), unsigned(st.st_uid));
        return QStringLiteral("%1 pertence a outro usuário do computador").arg(mostrada(nome));
    }
    if ((st.st_mode & S_IWOTH) != 0 || ((st.st_mode & S_IWGRP) != 0 && !grupoPrivadoDoUsuario(st.st_gid))) {
        qWarning("Outros usuários podem gravar na pasta %s (modo %o, grupo %u); o programa não grava nela",
                 qPrintable(nome), unsigned(st.st_mode & 07777), unsigned(st.st_gid));
        return QStringLiteral("outros usuários do computador podem gravar na pasta %1").arg(mostrada(nome));
    }
    return {};
}

// Opens one level below `acima` as a folder, never through a link: a link, a file or a missing
// level fail (the reason logged, and in `motivo` for a box).
Descritor abreNivel(int acima, const QByteArray &nome, const QString &caminho, QString *motivo)
{
    const int fd = semInterrupcao(
        [&] { return ::openat(acima, nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); });
    if (fd < 0) {
        const int erro = errno;
        struct stat st;
        if (::fstatat(acima, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
            qWarning("%s é um link simbólico; o programa não o usa como pasta", qPrintable(caminho));
            *motivo = QStringLiteral("%1 é um link simbólico, e o programa não grava através de links")
                          .arg(mostrada(caminho));
        } else {
            qWarning("Pasta %s: %s", qPrintable(caminho), qPrintable(textoDoSistema(erro)));
            *motivo = motivoDaPasta(erro, caminho, false);
        }
    }
    return Descritor(fd);
}

// Makes (0700) when missing and opens the level `nivel` below `acima`, never through a link, and
// makes it private: the handle, or -1 with `motivo` saying why. `feita`: whether it was made now.
Descritor fazNivel(int acima, const QString &nivel, const QString &caminho, QString *motivo, bool *feita)
{
    const QByteArray nome = QFile::encodeName(nivel);
    *feita = ::mkdirat(acima, nome.constData(), 0700) == 0;
    if (!*feita && errno != EEXIST) {
        const int erro = errno;
        qWarning("Pasta %s: %s", qPrintable(caminho), qPrintable(textoDoSistema(erro)));
        *motivo = motivoDaPasta(erro, caminho, true);
        return Descritor();
    }
    Descritor abaixo = abreNivel(acima, nome, caminho, motivo);
    if (abaixo.fd() < 0 || !tornaPrivado(abaixo.fd(), caminho, motivo))
        return Descritor();
    return abaixo;
}

#endif

} // namespace

Folder::~Folder()
{
#ifndef Q_OS_WIN
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

Folder::Folder(Folder &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_open(std::exchange(other.m_open, false)),
      m_made(std::exchange(other.m_made, false)), m_path(std::move(other.m_path)), m_reason(std::move(other.m_reason))
{}

Folder &Folder::operator=(Folder &&other) noexcept
{
    if (this != &other) {
        Folder velha(std::move(*this));
        m_fd = std::exchange(other.m_fd, -1);
        m_open = std::exchange(other.m_open, false);
        m_made = std::exchange(other.m_made, false);
        m_path = std::move(other.m_path);
        m_reason = std::move(other.m_reason);
    }
    return *this;
}

QString Folder::filePath(const QString &name) const
{
    return m_path + QLatin1Char('/') + name;
}

namespace {

// The path of `name` in the folder open at `fd`, through the handle itself, where the system
// names handles; empty otherwise.
QString caminhoPeloDescritor(int fd, const QString &name)
{
#ifndef Q_OS_WIN
    static const bool nomeiaDescritores = QFileInfo(QStringLiteral("/proc/self/fd")).isDir();
    if (fd >= 0 && nomeiaDescritores)
        return QStringLiteral("/proc/self/fd/%1/").arg(fd) + name;
#else
    Q_UNUSED(fd);
    Q_UNUSED(name);
#endif
    return {};
}

} // namespace

QString Folder::handlePath(const QString &name) const
{
    const QString pelaAlca = caminhoPeloDescritor(m_fd, name);
    return pelaAlca.isEmpty() ? filePath(name) : pelaAlca;
}

Folder openFolder(const QString &path, const QString &own)
{
    Folder folder;
    const QString limpo = path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath());
    folder.m_path = limpo;
    const QString proprio = own.isEmpty() ? limpo : QDir::cleanPath(QDir(own).absolutePath());
    const QString acima = QFileInfo(proprio).absolutePath();
    // an empty path, a level outside the one named or the root (nobody's own folder): a caller's
    // slip, never a folder of the program's
    if (limpo.isEmpty() || (limpo != proprio && !limpo.startsWith(proprio + QLatin1Char('/'))) || acima == proprio) {
        folder.m_reason = QStringLiteral("%1 não é uma pasta do programa").arg(mostrada(path));
        return folder;
    }
    // the levels above the program's own are the user's: made when missing, otherwise as they are
    if (!fazAteAqui(acima, &folder.m_reason))
        return folder;
#ifndef Q_OS_WIN
    Descritor pasta(semInterrupcao(
        [&] { return ::open(QFile::encodeName(acima).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (pasta.fd() < 0) {
        const int erro = errno;
        qWarning("Pasta %s: %s", qPrintable(acima), qPrintable(textoDoSistema(erro)));
        folder.m_reason = motivoDaPasta(erro, acima, false);
        return folder;
    }
    // each level of the program's own, from the outermost, through the handle of the one above it:
    // nothing between the check and the use can put a link in its place
    QString caminho = acima;
    const QStringList niveis = limpo.mid(acima.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &nivel : niveis) {
        caminho += QLatin1Char('/') + nivel;
        Descritor abaixo = fazNivel(pasta.fd(), nivel, caminho, &folder.m_reason, &folder.m_made);
        if (abaixo.fd() < 0)
            return folder;
        pasta = std::move(abaixo);
    }
    folder.m_fd = pasta.solta();
    folder.m_open = true;
    return folder;
#else
    if (!fazAteAqui(limpo, &folder.m_reason))
        return folder;
    for (QString nivel = limpo;; nivel = QFileInfo(nivel).absolutePath()) {
        if (QFileInfo(nivel).isSymLink()) {
            folder.m_reason = QStringLiteral("%1 é um link simbólico, e o programa não grava através de links")
                                  .arg(mostrada(nivel));
            return folder;
        }
        QFile::setPermissions(nivel, kPasta);
        if (nivel == proprio)
            break;
    }
    folder.m_open = true;
    return folder;
#endif
}

Folder openFolder(const Folder &above, const QString &name)
{
    Folder folder;
    folder.m_path = above.filePath(name);
    if (!above.isOpen() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        folder.m_reason = QStringLiteral("%1 não é uma pasta do programa").arg(mostrada(folder.m_path));
        return folder;
    }
#ifndef Q_OS_WIN
    Descritor pasta = fazNivel(above.handle(), name, folder.m_path, &folder.m_reason, &folder.m_made);
    if (pasta.fd() < 0)
        return folder;
    folder.m_fd = pasta.solta();
    folder.m_open = true;
    return folder;
#else
    folder.m_made = !QFileInfo::exists(folder.m_path);
    const bool feita = folder.m_made;
    folder = openFolder(folder.m_path, folder.m_path);
    folder.m_made = feita && folder.isOpen();
    return folder;
#endif
}

Folder openUsersFolder(const QString &path)
{
    Folder folder;
    const QString limpo = path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath());
    folder.m_path = limpo;
    if (limpo.isEmpty()) {
        folder.m_reason = QStringLiteral("nenhuma pasta foi indicada");
        return folder;
    }
#ifndef Q_OS_WIN
    const QString acima = QFileInfo(limpo).absolutePath();
    Descritor pasta;
    if (acima == limpo) { // the root folder
        pasta = Descritor(semInterrupcao(
            [&] { return ::open(QFile::encodeName(limpo).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
        if (pasta.fd() < 0) {
            const int erro = errno;
            qWarning("Pasta %s: %s", qPrintable(limpo), qPrintable(textoDoSistema(erro)));
            folder.m_reason = motivoDaPasta(erro, limpo, false);
            return folder;
        }
    } else {
        if (!fazAteAqui(acima, &folder.m_reason))
            return folder;
        const Descritor pai(semInterrupcao(
            [&] { return ::open(QFile::encodeName(acima).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
        if (pai.fd() < 0) {
            const int erro = errno;
            qWarning("Pasta %s: %s", qPrintable(acima), qPrintable(textoDoSistema(erro)));
            folder.m_reason = motivoDaPasta(erro, acima, false);
            return folder;
        }
        const QByteArray nome = QFile::encodeName(QFileInfo(limpo).fileName());
        folder.m_made = ::mkdirat(pai.fd(), nome.constData(), 0700) == 0;
        if (!folder.m_made && errno != EEXIST) {
            const int erro = errno;
            qWarning("Pasta %s: %s", qPrintable(limpo), qPrintable(textoDoSistema(erro)));
            folder.m_reason = motivoDaPasta(erro, limpo, true);
            return folder;
        }
        pasta = abreNivel(pai.fd(), nome, limpo, &folder.m_reason);
        if (pasta.fd() < 0) {
            folder.m_made = false;
            return folder;
        }
    }
    // one made now is the program's (made 0700, closed to others); one already there is left as it is
    if (folder.m_made) {
        if (!tornaPrivado(pasta.fd(), limpo, &folder.m_reason))
            return folder;
    } else if (folder.m_reason = abertaAOutros(pasta.fd(), limpo); !folder.m_reason.isEmpty()) {
        return folder;
    }
    folder.m_fd = pasta.solta();
    folder.m_open = true;
    return folder;
#else
    const QFileInfo info(limpo);
    if (info.isSymLink()) {
        folder.m_reason =
            QStringLiteral("%1 é um link simbólico, e o programa não grava através de links").arg(mostrada(limpo));
        return folder;
    }
    if (!info.exists()) {
        folder = openFolder(limpo);
        folder.m_made = folder.isOpen();
        return folder;
    }
    if (!info.isDir()) {
        folder.m_reason = QStringLiteral("%1 não é uma pasta").arg(mostrada(limpo));
        return folder;
    }
    folder.m_open = true;
    return folder;
#endif
}

bool makeFolder(const QString &path, const QString &own)
{
    return openFolder(path, own).isOpen();
}

bool claimFile(const Folder &folder, const QString &name)
{
    if (!folder.isOpen())
        return false;
    const QString caminho = folder.filePath(name);
#ifndef Q_OS_WIN
    const QByteArray nome = QFile::encodeName(name);
    Descritor arquivo(semInterrupcao([&] {
        return ::openat(folder.handle(), nome.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                        0600);
    }));
    if (arquivo.fd() < 0) {
        if (errno == ELOOP)
            qWarning("%s é um link simbólico; o programa não grava através dele", qPrintable(caminho));
        else
            qWarning("Arquivo %s: %s", qPrintable(caminho), qPrintable(textoDoSistema(errno)));
        return false;
    }
    struct stat st;
    if (::fstat(arquivo.fd(), &st) != 0 || !S_ISREG(st.st_mode)) {
        qWarning("%s não é um arquivo comum; o programa não o usa", qPrintable(caminho));
        return false;
    }
    // another name of the same file elsewhere would be tightened (and written) with it
    if (st.st_nlink > 1) {
        qWarning("%s tem outros nomes (links); o programa não o usa", qPrintable(caminho));
        return false;
    }
    return tornaPrivado(arquivo.fd(), caminho);
#else
    if (QFileInfo(caminho).isSymLink())
        return false;
    QFile f(caminho);
    if (!f.exists() && !f.open(QIODevice::WriteOnly))
        return false;
    return f.setPermissions(kArquivo);
#endif
}

namespace {

// The folders of settings files, checked and kept open: one entry, and one handle, per folder
// path. A folder found at the name in place of the one kept (checked anew) takes over the handle
// number of the one it replaces, so a path given out before (/proc/self/fd/N/name, perhaps still
// held by a settings object) reaches the folder now at the name, never a number the system gave
// since to something else; the one replaced is closed.
struct PastasDeConfiguracoes
{
    QMutex trava;
    std::map<QString, Folder> abertas;
};

PastasDeConfiguracoes &pastasDeConfiguracoes()
{
    static PastasDeConfiguracoes pastas;
    return pastas;
}

// The folder kept open is still the folder at its name (not a link, not another folder), and
// still private (closed to others again when someone opened it since).
bool aindaNoNome(const Folder &pasta)
{
#ifndef Q_OS_WIN
    struct stat aberta;
    struct stat nome;
    return pasta.handle() >= 0 && ::fstat(pasta.handle(), &aberta) == 0
           && ::lstat(QFile::encodeName(pasta.path()).constData(), &nome) == 0 && S_ISDIR(nome.st_mode)
           && aberta.st_dev == nome.st_dev && aberta.st_ino == nome.st_ino
           && tornaPrivado(pasta.handle(), pasta.path());
#else
    return pasta.isOpen() && QFileInfo(pasta.path()).isDir() && !QFileInfo(pasta.path()).isSymLink();
#endif
}

bool haNome(const QString &path)
{
#ifndef Q_OS_WIN
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
#else
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
#endif
}

} // namespace

QString settingsPath(const QString &folderPath, const QString &name, bool create)
{
    if (folderPath.isEmpty())
        return {};
    const QString chave = QDir::cleanPath(QDir(folderPath).absolutePath());
    PastasDeConfiguracoes &pastas = pastasDeConfiguracoes();
    const QMutexLocker travada(&pastas.trava);
    auto aberta = pastas.abertas.find(chave);
    if (aberta == pastas.abertas.end() || !aindaNoNome(aberta->second)) {
        if (!create && !haNome(chave))
            return {};
        Folder nova = openFolder(chave);
        if (!nova.isOpen())
            return {};
        if (aberta == pastas.abertas.end()) {
            aberta = pastas.abertas.emplace(chave, std::move(nova)).first;
        } else {
#ifndef Q_OS_WIN
            // the new folder under the old number (the number of `nova` goes with it)
            if (semInterrupcao([&] { return ::dup3(nova.handle(), aberta->second.handle(), O_CLOEXEC); }) < 0) {
                qWarning("Pasta %s: %s", qPrintable(chave), qPrintable(textoDoSistema(errno)));
                return {};
            }
#else
            aberta->second = std::move(nova);
#endif
        }
    }
    const Folder &pasta = aberta->second;
#ifndef Q_OS_WIN
    struct stat st;
    if (!create && ::fstatat(pasta.handle(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
#else
    if (!create && !haNome(pasta.filePath(name)))
        return {};
#endif
    if (!claimFile(pasta, name))
        return {};
    return pasta.handlePath(name);
}

std::unique_ptr<QSettings> openSettings(const QString &folderPath, const QString &name, bool create,
                                        QSettings::Format format)
{
    const QString caminho = settingsPath(folderPath, name, create);
    if (caminho.isEmpty())
        return nullptr;
    return std::make_unique<QSettings>(caminho, format);
}

Program::~Program()
{
#ifndef Q_OS_WIN
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

Program::Program(Program &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_open(std::exchange(other.m_open, false)), m_path(std::move(other.m_path))
{}

Program &Program::operator=(Program &&other) noexcept
{
    if (this != &other) {
        Program velho(std::move(*this));
        m_fd = std::exchange(other.m_fd, -1);
        m_open = std::exchange(other.m_open, false);
        m_path = std::move(other.m_path);
    }
    return *this;
}

Program openProgram(const Folder &folder, const QString &name)
{
    Program programa;
    programa.m_path = folder.filePath(name);
    if (!folder.isOpen())
        return programa;
#ifndef Q_OS_WIN
    const QByteArray nome = QFile::encodeName(name);
    {
        Descritor arquivo(semInterrupcao([&] {
            return ::openat(folder.handle(), nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        }));
        struct stat st;
        if (arquivo.fd() >= 0 && ::fstat(arquivo.fd(), &st) == 0) {
            if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0
                && st.st_nlink == 1) {
                if (semInterrupcao([&] { return ::fchmod(arquivo.fd(), S_IRWXU); }) == 0) {
                    programa.m_fd = arquivo.solta();
                    programa.m_open = true;
                }
                return programa;
            }
            qWarning("%s: %s (modo %o, dono %u, %u nomes); o programa não o executa e o remove",
                     qPrintable(programa.m_path),
                     !S_ISREG(st.st_mode) ? "não é um arquivo comum"
                     : st.st_nlink != 1   ? "arquivo com outros nomes (links)"
                                          : "arquivo que outros podem alterar ou de outro usuário",
                     unsigned(st.st_mode & 07777), unsigned(st.st_uid), unsigned(st.st_nlink));
        } else if (errno == ELOOP) {
            qWarning("%s é um link simbólico; o programa não o executa e o remove", qPrintable(programa.m_path));
        }
    }
    removeFile(folder, name);
    return programa;
#else
    const QString &caminho = programa.m_path;
    if (QFileInfo(caminho).isFile() && !QFileInfo(caminho).isSymLink()) {
        programa.m_open = QFile::setPermissions(caminho, kPasta);
        return programa;
    }
    QFile::remove(caminho);
    return programa;
#endif
}

bool claimProgram(const Folder &folder, const QString &name)
{
    return openProgram(folder, name).isOpen();
}

bool removeFile(const Folder &folder, const QString &name)
{
#ifndef Q_OS_WIN
    if (!folder.isOpen())
        return false;
    const QByteArray nome = QFile::encodeName(name);
    if (::unlinkat(folder.handle(), nome.constData(), 0) == 0 || errno == ENOENT)
        return true;
    struct stat st;
    return ::fstatat(folder.handle(), nome.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
#else
    const QString caminho = folder.filePath(name);
    return QFile::remove(caminho) || !QFileInfo::exists(caminho) || QFileInfo(caminho).isDir();
#endif
}

bool openToRead(const Folder &folder, const QString &name, QFile &file, QString *why)
{
    file.setFileName(folder.filePath(name));
#ifndef Q_OS_WIN
    const int fd = folder.handle() < 0 ? (errno = EBADF, -1) : semInterrupcao([&] {
        return ::openat(folder.handle(), QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    });
    if (fd < 0) {
        *why = textoDoSistema(errno);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *why = file.errorString();
        return false;
    }
    return true;
#else
    if (!folder.isOpen() || QFileInfo(file.fileName()).isSymLink() || !file.open(QIODevice::ReadOnly)) {
        *why = file.errorString();
        return false;
    }
    return true;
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

bool isLeftoverName(const QString &name)
{
    // a SaveFile's: ".vestrel-" and 16 hexadecimal digits; an older version's ZIP: ".<name>.zip."
    // and 8 digits, with the six letters of the library's own new file after it when it was
    // killed while that library wrote
    static const QRegularExpression nomes(QStringLiteral(
        R"(^(\.vestrel-[0-9a-f]{16}\.tmp|\..+\.zip\.[0-9a-f]{8}\.tmp(\.[A-Za-z0-9]{6})?)$)"));
    return nomes.match(name).hasMatch();
}

namespace {

#ifndef Q_OS_WIN

// Removes from the folder the program's own new files that nobody writes any more: the user's
// regular files of those names whose lock no one holds (a writer holds it from the moment the
// file has its name until it has its final one or is gone).
void removeLeftovers(int folder)
{
    const int lista = semInterrupcao([&] { return ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (lista < 0)
        return;
    DIR *entradas = ::fdopendir(lista);
    if (!entradas) {
        ::close(lista);
        return;
    }
    QList<QByteArray> sobras;
    while (const dirent *e = ::readdir(entradas)) {
        if (e->d_name[0] == '.' && isLeftoverName(QFile::decodeName(e->d_name)))
            sobras << QByteArray(e->d_name);
    }
    ::closedir(entradas);
    for (const QByteArray &nome : std::as_const(sobras)) {
        const Descritor arquivo(semInterrupcao(
            [&] { return ::openat(folder, nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); }));
        struct stat st;
        if (arquivo.fd() < 0 || ::fstat(arquivo.fd(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (::flock(arquivo.fd(), LOCK_EX | LOCK_NB) != 0)
            continue; // being written
        // the file locked is still the one at the name
        struct stat agora;
        if (::fstatat(folder, nome.constData(), &agora, AT_SYMLINK_NOFOLLOW) == 0 && agora.st_dev == st.st_dev
            && agora.st_ino == st.st_ino) {
            if (::unlinkat(folder, nome.constData(), 0) == 0)
                qInfo("Arquivo temporário deixado por uma gravação interrompida removido: %s", nome.constData());
        }
    }
}

// A new file of the user's alone named `nome` in the folder, locked before anyone can see it
// (made unnamed, locked, then given its name); where the system makes no unnamed files, made
// by its name and locked at once. The handle, or -1 with errno set.
int novoArquivoTrancado(int folder, const QByteArray &nome)
{
#ifdef O_TMPFILE
    const int anonimo = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (anonimo >= 0) {
        ::flock(anonimo, LOCK_EX);
        const QByteArray proprio = "/proc/self/fd/" + QByteArray::number(anonimo);
        if (::linkat(AT_FDCWD, proprio.constData(), folder, nome.constData(), AT_SYMLINK_FOLLOW) == 0)
            return anonimo;
        const int erro = errno;
        ::close(anonimo);
        if (erro != ENOENT) { // without /proc: made by its name below
            errno = erro;
            return -1;
        }
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return -1;
    }
#endif
    const int fd = semInterrupcao([&] {
        return ::openat(folder, nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    });
    if (fd >= 0)
        ::flock(fd, LOCK_EX);
    return fd;
}

#endif

QFileDevice::FileError tipoDoErro(int numero, QFileDevice::FileError doPasso)
{
    switch (numero) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QFileDevice::ResourceError;
    case EACCES:
    case EPERM:
        return QFileDevice::PermissionsError;
    default:
        return doPasso;
    }
}

} // namespace

SaveFile::SaveFile(const Folder &folder, const QString &name)
    : m_path(folder.filePath(name)), m_name(QFile::encodeName(name))
{
#ifndef Q_OS_WIN
    if (folder.handle() >= 0)
        m_givenFolder = ::fcntl(folder.handle(), F_DUPFD_CLOEXEC, 0);
#endif
}

SaveFile::~SaveFile()
{
    cancel();
#ifndef Q_OS_WIN
    if (m_givenFolder >= 0)
        ::close(m_givenFolder);
#endif
}

bool SaveFile::fail(QFileDevice::FileError kind, const QString &systemText)
{
    cancel();
    m_error = kind;
    m_errorString = systemText;
    return false;
}

bool SaveFile::failSystem(QFileDevice::FileError step, int errorNumber)
{
    return fail(tipoDoErro(errorNumber, step), textoDoSistema(errorNumber));
}

bool SaveFile::failDevice(QFileDevice::FileError otherwise)
{
    return fail(m_file.error() != QFileDevice::NoError ? m_file.error() : otherwise, m_file.errorString());
}

void SaveFile::closeFolder()
{
#ifndef Q_OS_WIN
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
    m_folder = -1; // the folder given stays open until the object goes
#endif
}

bool SaveFile::open()
{
    cancel();
    m_error = QFileDevice::NoError;
    m_errorString.clear();
#ifndef Q_OS_WIN
    // written through the folder's own handle, kept for the object's life: never by its path
    m_folder = m_givenFolder;
    if (m_folder < 0)
        return failSystem(QFileDevice::OpenError, ENOENT);
    // a name or a path the system will not take is told before anything is written (the path is
    // never used whole here, but the file must be one the user can open by it)
    if (m_name.isEmpty() || m_name.size() > WriteFailure::kNomeMax
        || QFile::encodeName(QFileInfo(m_path).absoluteFilePath()).size() > WriteFailure::kCaminhoMax)
        return failSystem(QFileDevice::OpenError, m_name.isEmpty() ? ENOENT : ENAMETOOLONG);
    removeLeftovers(m_folder);
#endif
    // a name of its own, short whatever the final name's length, hidden until it takes its name
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const QString nome =
            QStringLiteral(".vestrel-%1.tmp").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        const QString temporario = QFileInfo(m_path).absolutePath() + QLatin1Char('/') + nome;
#ifndef Q_OS_WIN
        const QByteArray nomeLocal = QFile::encodeName(nome);
        const int fd = novoArquivoTrancado(m_folder, nomeLocal);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return failSystem(QFileDevice::OpenError, errno);
        }
        m_temporaryName = nomeLocal;
        m_temporary = temporario;
        // a library that writes the new file by name reaches it through the folder's handle
        // too, when the system names handles (a folder given was checked: its name may be
        // another folder by now)
        if (const QString pelaAlca = caminhoPeloDescritor(m_folder, nome); !pelaAlca.isEmpty())
            m_temporary = pelaAlca;
        // the lock stays with a handle of its own until the file has its name or is gone
        m_lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        // the mode whatever the umask
        ::fchmod(fd, S_IRUSR | S_IWUSR);
        m_file.setFileName(temporario);
        if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return failDevice(QFileDevice::OpenError);
        }
#else
        m_file.setFileName(temporario);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(temporario))
                continue;
            return failDevice(QFileDevice::OpenError);
        }
        m_temporary = temporario;
        m_file.setPermissions(kArquivo);
#endif
        return true;
    }
    return failSystem(QFileDevice::OpenError, EEXIST);
}

bool SaveFile::commit()
{
    if (m_temporary.isEmpty())
        return m_error != QFileDevice::NoError ? false : failSystem(QFileDevice::OpenError, EBADF);
    if (m_file.error() != QFileDevice::NoError || !m_file.flush())
        return failDevice(QFileDevice::WriteError);
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        return failDevice(QFileDevice::WriteError);
#ifndef Q_OS_WIN
    // renameat() replaces whatever is at the name, a link included, and never follows it; a
    // folder at the name or a name the system refuses fails
    if (::renameat(m_folder, m_temporaryName.constData(), m_folder, m_name.constData()) != 0)
        return failSystem(QFileDevice::RenameError, errno);
    m_temporaryName.clear();
#else
    if (QFileInfo(m_path).isSymLink() || QFileInfo(m_path).isFile())
        QFile::remove(m_path);
    if (!QFile::rename(m_temporary, m_path))
        return failSystem(QFileDevice::RenameError, EACCES);
#endif
    m_temporary.clear();
    closeFolder();
    return true;
}

bool SaveFile::writeWhole(const QByteArray &bytes)
{
    if (!open())
        return false;
    if (m_file.write(bytes) != bytes.size())
        return failDevice(QFileDevice::WriteError);
    return commit();
}

void SaveFile::cancel()
{
    if (m_file.isOpen())
        m_file.close();
#ifndef Q_OS_WIN
    if (!m_temporaryName.isEmpty())
        ::unlinkat(m_folder, m_temporaryName.constData(), 0);
    m_temporaryName.clear();
#else
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
#endif
    m_temporary.clear();
    closeFolder();
}

} // namespace PrivateFiles
