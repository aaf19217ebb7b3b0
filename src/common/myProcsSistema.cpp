#include "myProcsSistema.h"

#include "AppVersion.h"
#include "BibliotecaDinamica.h"
#include "Clock.h"
#include "FolderSync.h"
#include "Folders.h"
#include "LocalSettings.h"
#include "PrivateFiles.h"
#include "WriteFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <vector>

#ifndef Q_OS_WIN
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <dirent.h>
#include <sys/syscall.h>
#if __has_include(<linux/close_range.h>)
#include <linux/close_range.h>
#endif
#endif

namespace myProcs {

namespace {

// libzip is loaded the first time a file is compressed, not linked: linked, it and what it brings
// (the whole of OpenSSL's libcrypto) cost every start of the program a few milliseconds.
struct Zip
{
    decltype(&zip_error_init) errorInit = nullptr;
    decltype(&zip_source_buffer_create) sourceBufferCreate = nullptr;
    decltype(&zip_open_from_source) openFromSource = nullptr;
    decltype(&zip_source_keep) sourceKeep = nullptr;
    decltype(&zip_source_open) sourceOpen = nullptr;
    decltype(&zip_source_seek) sourceSeek = nullptr;
    decltype(&zip_source_tell) sourceTell = nullptr;
    decltype(&zip_source_read) sourceRead = nullptr;
    decltype(&zip_source_close) sourceClose = nullptr;
    decltype(&zip_error_init_with_code) errorInitWithCode = nullptr;
    decltype(&zip_error_strerror) errorStrerror = nullptr;
    decltype(&zip_error_fini) errorFini = nullptr;
    decltype(&zip_strerror) strerror = nullptr;
    decltype(&zip_discard) discard = nullptr;
    decltype(&zip_source_buffer) sourceBuffer = nullptr;
    decltype(&zip_source_free) sourceFree = nullptr;
    decltype(&zip_file_add) fileAdd = nullptr;
    decltype(&zip_set_file_compression) setFileCompression = nullptr;
    decltype(&zip_file_set_mtime) fileSetMtime = nullptr;
    decltype(&zip_close) close = nullptr;
    QString error; // why the library cannot be used; empty when it can
};

const Zip &zipLib()
{
    static const Zip zip = [] {
        Zip z;
        BibliotecaDinamica lib(QStringLiteral("zip"), 4);
        lib.resolve("zip_error_init", z.errorInit);
        lib.resolve("zip_source_buffer_create", z.sourceBufferCreate);
        lib.resolve("zip_open_from_source", z.openFromSource);
        lib.resolve("zip_source_keep", z.sourceKeep);
        lib.resolve("zip_source_open", z.sourceOpen);
        lib.resolve("zip_source_seek", z.sourceSeek);
        lib.resolve("zip_source_tell", z.sourceTell);
        lib.resolve("zip_source_read", z.sourceRead);
        lib.resolve("zip_source_close", z.sourceClose);
        lib.resolve("zip_error_init_with_code", z.errorInitWithCode);
        lib.resolve("zip_error_strerror", z.errorStrerror);
        lib.resolve("zip_error_fini", z.errorFini);
        lib.resolve("zip_strerror", z.strerror);
        lib.resolve("zip_discard", z.discard);
        lib.resolve("zip_source_buffer", z.sourceBuffer);
        lib.resolve("zip_source_free", z.sourceFree);
        lib.resolve("zip_file_add", z.fileAdd);
        lib.resolve("zip_set_file_compression", z.setFileCompression);
        lib.resolve("zip_file_set_mtime", z.fileSetMtime);
        lib.resolve("zip_close", z.close);
        z.error = lib.erro();
        return z;
    }();
    return zip;
}

#ifndef Q_OS_WIN

// In a child between fork and exec (system calls only, nothing that allocates): every descriptor
// from 3 up is closed on exec, so what the program holds (the database's socket, its files) never
// passes to a program it starts. Marked rather than closed: the channel that reports a failed
// start must stay open until the exec.
void fechaNoExecAPartirDe3()
{
#if defined(SYS_close_range) && defined(CLOSE_RANGE_CLOEXEC)
    if (::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
#endif
#ifdef Q_OS_LINUX
    // a kernel without it: the descriptors open, as /proc names them
    const int lista = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lista >= 0) {
        alignas(dirent64) char bloco[4096];
        long lidos = 0;
        while ((lidos = ::syscall(SYS_getdents64, lista, bloco, sizeof bloco)) > 0) {
            for (long i = 0; i < lidos;) {
                const auto *e = reinterpret_cast<const dirent64 *>(bloco + i);
                i += e->d_reclen;
                int fd = 0;
                const char *c = e->d_name;
                for (; *c >= '0' && *c <= '9'; ++c)
                    fd = fd * 10 + (*c - '0');
                if (*c == '\0' && c != e->d_name && fd > 2)
                    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            }
        }
        ::close(lista);
        if (lidos == 0)
            return;
    }
#endif
    // and without /proc: every number the process may use
    struct rlimit limite;
    const rlim_t ate =
        ::getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY ? limite.rlim_cur : rlim_t(65536);
    for (rlim_t fd = 3; fd < ate; ++fd)
        ::fcntl(int(fd), F_SETFD, FD_CLOEXEC);
}

#endif

} // namespace

qint64 FileSize(const QString &path)
{
    if (path.isEmpty())
        return -1;
    const QFileInfo info(path);
    if (!info.exists())
        return -1;
    if (info.isDir())
        return 0;
    return info.size();
}

QString GetSpecialFolderPath(int csidl)
{
    return Folders::specialFolderPath(csidl);
}

PastaXML AbreDirXML(const QString &name)
{
    PastaXML r;
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')))
        return r;

    const QString base = Folders::xmlDir();
    const QString baseDir = QFileInfo(base).absolutePath();
    if (!QFileInfo(baseDir).isDir()) {
        r.motivo = QStringLiteral("a pasta %1 não existe").arg(QDir::toNativeSeparators(baseDir));
        return r;
    }
    // each level, "VestrelXML" included, its user's alone (0700, also when it was there open to
    // others; a link is refused, and the reason kept for the box), each one opened through the
    // one above it and kept open; the base folder is not made here
    const auto recusada = [&r](const PrivateFiles::Folder &f) {
        if (f.isOpen())
            return false;
        r.motivo = f.reason();
        return true;
    };
    r.xml = PrivateFiles::openFolder(base, base);
    if (recusada(r.xml))
        return r;
    r.dia = PrivateFiles::openFolder(r.xml, Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
    if (recusada(r.dia))
        return r;
    r.pasta = PrivateFiles::openFolder(r.dia, name);
    if (recusada(r.pasta))
        return r;
    for (const PrivateFiles::Folder *f : {&r.xml, &r.dia, &r.pasta}) {
        if (f->made())
            r.criadas << f->path();
    }
    return r;
}

namespace {

#ifndef Q_OS_WIN
// The first folder from `pasta` up to the root that another user of the computer could change
// (rename or replace what it holds): a folder owned by someone else than the user or the system,
// or one others may write into without the sticky bit (with it, they rename only what is theirs:
// the level below must then be the user's or the system's). Empty when there is none. The folder
// is read as a program given the path reads it, following links.
QString pastaAlteravel(const QString &pasta)
{
    const uid_t eu = ::geteuid();
    const auto deConfianca = [eu](uid_t dono) { return dono == eu || dono == 0; };
    uid_t donoAbaixo = eu;
    for (QString nivel = QDir::cleanPath(pasta);; nivel = QFileInfo(nivel).absolutePath()) {
        struct stat st;
        if (::stat(QFile::encodeName(nivel).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return nivel;
        if (!deConfianca(st.st_uid))
            return nivel;
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && ((st.st_mode & S_ISVTX) == 0 || !deConfianca(donoAbaixo)))
            return nivel;
        donoAbaixo = st.st_uid;
        if (QFileInfo(nivel).absolutePath() == nivel)
            return QString();
    }
}
#endif

} // namespace

bool ArquivoParaAbrir::grava(const PrivateFiles::Folder &pasta, const QString &nome, const QByteArray &bytes,
                             QString *mensagem)
{
    m_arquivo.close();
    m_caminho = pasta.filePath(nome);
    PrivateFiles::SaveFile arquivo(pasta, nome);
    if (!arquivo.writeWhole(bytes)) {
        *mensagem = WriteFailure::message(arquivo, m_caminho);
        return false;
    }
    if (!segura(pasta, nome, mensagem))
        return false;
    // what is held is what was written (the folder is the user's alone; this proves it)
    const QByteArray lidos = m_arquivo.readAll();
    if (m_arquivo.error() != QFile::NoError || lidos != bytes) {
        qWarning("%s: o arquivo lido de volta não é o gravado", qPrintable(m_caminho));
        m_arquivo.close();
        *mensagem = QStringLiteral("Não foi possível gravar o arquivo %1: o arquivo lido de volta não é o que o "
                                   "programa gravou.")
                        .arg(WriteFailure::shownPath(m_caminho));
        return false;
    }
    return true;
}

bool ArquivoParaAbrir::segura(const PrivateFiles::Folder &pasta, const QString &nome, QString *mensagem)
{
    m_arquivo.close();
    m_caminho = pasta.filePath(nome);
    QString porque;
    if (!PrivateFiles::openToRead(pasta, nome, m_arquivo, &porque)) {
        qWarning("%s: %s", qPrintable(m_caminho), qPrintable(porque));
        *mensagem = QStringLiteral("Não foi possível ler o arquivo %1 que o programa gravou.")
                        .arg(WriteFailure::shownPath(m_caminho));
        return false;
    }
    return true;
}

QString ArquivoParaAbrir::recusa() const
{
    const QString mostrado = WriteFailure::shownPath(m_caminho);
    if (!m_arquivo.isOpen())
        return QStringLiteral("O arquivo %1 não foi aberto: o programa não o gravou.").arg(mostrado);
#ifndef Q_OS_WIN
    struct stat gravado, pelo;
    const QString canonica = QFileInfo(m_caminho).canonicalPath();
    if (::fstat(m_arquivo.handle(), &gravado) != 0 || ::stat(QFile::encodeName(m_caminho).constData(), &pelo) != 0
        || gravado.st_dev != pelo.st_dev || gravado.st_ino != pelo.st_ino || canonica.isEmpty()) {
        qWarning("%s já não leva ao arquivo gravado; não é entregue a outro programa", qPrintable(m_caminho));
        return QStringLiteral("O arquivo %1 não foi aberto: o caminho dele já não leva ao arquivo que o programa "
                              "gravou (uma pasta ou o arquivo foi trocado depois da gravação).")
            .arg(mostrado);
    }
    // the path as written and the path its links lead to
    for (const QString &pasta : {QFileInfo(m_caminho).absolutePath(), canonica}) {
        if (const QString alteravel = pastaAlteravel(pasta); !alteravel.isEmpty()) {
            qWarning("%s pode ser alterada por outros usuários; %s não é entregue a outro programa",
                     qPrintable(alteravel), qPrintable(m_caminho));
            return QStringLiteral("O arquivo %1 não foi aberto: outros usuários do computador podem alterar a pasta "
                                  "%2 e trocar o arquivo antes que ele seja aberto. Use uma pasta base que só o seu "
                                  "usuário possa alterar.")
                .arg(mostrado, WriteFailure::shownPath(alteravel));
        }
    }
#endif
    return QString();
}

namespace {

// Packs `data` (the file `filePath`, modified at `modified`) into the archive and writes it as
// `arquivo` (the file at `zipPath`).
bool compacta(const QByteArray &data, const QString &filePath, const QDateTime &modified, const QString &zipPath,
              PrivateFiles::SaveFile &arquivo, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // the archive is built in memory, then written as every private file is (a locked new file
    // renamed over its name): a program killed midway leaves nothing the next write in the folder
    // does not remove
    const std::optional<QByteArray> bytes = Compacta(data, filePath, modified, error);
    if (!bytes)
        return false;
    // the file sent to the operator: its user's alone, and its bytes on the disk before its name
    // is (the folder's flush that follows makes only the name durable)
    if (!arquivo.open())
        return fail(WriteFailure::message(arquivo, zipPath));
    if (arquivo.device().write(*bytes) != bytes->size()) {
        const QString why = QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                                .arg(WriteFailure::shownPath(zipPath), WriteFailure::reason(arquivo.device(), zipPath));
        arquivo.cancel();
        return fail(why);
    }
    if (const FolderSync::Result synced = FolderSync::syncFile(arquivo.device(), zipPath); !synced.ok) {
        arquivo.cancel();
        return fail(QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo %1: %2 (%3).")
                        .arg(zipPath, WriteFailure::syncReason(synced.errorNumber), synced.systemText));
    }
    if (!arquivo.commit())
        return fail(WriteFailure::message(arquivo, zipPath));
    if (error)
        error->clear();
    return true;
}

} // namespace

std::optional<QByteArray> Compacta(const QByteArray &data, const QString &filePath, const QDateTime &modified,
                                   QString *error)
{
    const auto fail = [error](const QString &why) -> std::optional<QByteArray> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const Zip &zip = zipLib();
    if (!zip.error.isEmpty())
        return fail(QStringLiteral("Não foi possível carregar a biblioteca de compactação (libzip): %1").arg(zip.error));
    try {
        zip_error_t ze;
        zip.errorInit(&ze);
        zip_source_t *memoria = zip.sourceBufferCreate(nullptr, 0, 0, &ze);
        zip_t *za = memoria ? zip.openFromSource(memoria, ZIP_TRUNCATE, &ze) : nullptr;
        if (!za) {
            const QString why = QString::fromLocal8Bit(zip.errorStrerror(&ze));
            zip.errorFini(&ze);
            if (memoria)
                zip.sourceFree(memoria);
            return fail(QStringLiteral("Não foi possível compactar %1: %2").arg(filePath, why));
        }
        zip.errorFini(&ze);
        // the bytes stay readable after the archive is closed
        zip.sourceKeep(memoria);
        const auto solta = qScopeGuard([&] { zip.sourceFree(memoria); });
        const auto discard = [&](const QString &what) {
            const QString why = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(zip.strerror(za)));
            zip.discard(za);
            return fail(why);
        };
        zip_source_t *src = zip.sourceBuffer(za, data.constData(), zip_uint64_t(data.size()), 0);
        if (!src)
            return discard(QStringLiteral("Não foi possível compactar %1").arg(filePath));
        const zip_int64_t index =
            zip.fileAdd(za, QFileInfo(filePath).fileName().toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip.sourceFree(src);
            return discard(QStringLiteral("Não foi possível compactar %1").arg(filePath));
        }
        if (zip.setFileCompression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) < 0)
            return discard(QStringLiteral("Não foi possível compactar %1").arg(filePath));
        if (modified.isValid())
            zip.fileSetMtime(za, zip_uint64_t(index), time_t(modified.toSecsSinceEpoch()), 0);
        if (zip.close(za) < 0)
            return discard(QStringLiteral("Não foi possível compactar %1").arg(filePath));

        QByteArray bytes;
        if (zip.sourceOpen(memoria) == 0) {
            const auto fecha = qScopeGuard([&] { zip.sourceClose(memoria); });
            zip_int64_t tamanho = -1;
            if (zip.sourceSeek(memoria, 0, SEEK_END) == 0 && (tamanho = zip.sourceTell(memoria)) >= 0
                && zip.sourceSeek(memoria, 0, SEEK_SET) == 0) {
                bytes.resize(qsizetype(tamanho));
                if (zip.sourceRead(memoria, bytes.data(), zip_uint64_t(tamanho)) != tamanho)
                    bytes.clear();
            }
        }
        if (bytes.isEmpty())
            return fail(QStringLiteral("Não foi possível compactar %1").arg(filePath));
        return bytes;
    } catch (const std::exception &e) {
        return fail(QStringLiteral("Não foi possível compactar %1: %2").arg(filePath, QString::fromLocal8Bit(e.what())));
    }
}

bool Comprimir(const PrivateFiles::Folder &folder, const QString &zipName, const QString &fileName, QString *error)
{
    const QString filePath = folder.filePath(fileName);
    const QString zipPath = folder.filePath(zipName);
    if (!folder.isOpen()) {
        if (error)
            *error = QStringLiteral("A pasta %1 não está aberta.").arg(folder.path());
        return false;
    }
    // the file read through the folder kept open, its time read from the file opened
    QFile source;
    QString motivo;
    if (!PrivateFiles::openToRead(folder, fileName, source, &motivo)) {
        if (error)
            *error = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(filePath, motivo);
        return false;
    }
    const QByteArray data = source.readAll();
    if (source.error() != QFile::NoError) {
        if (error)
            *error = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(filePath, source.errorString());
        return false;
    }
    const QDateTime modified = source.fileTime(QFileDevice::FileModificationTime);
    source.close();
    PrivateFiles::SaveFile arquivo(folder, zipName);
    return compacta(data, filePath, modified, zipPath, arquivo, error);
}

bool WinExecAndWait(const QString &program, const QStringList &arguments, bool wait, QString *error)
{
    if (program.isEmpty()) {
        if (error)
            *error = QStringLiteral("Nenhum programa informado.");
        return false;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!wait) {
        if (process.startDetached())
            return true;
        if (error)
            *error = process.errorString();
        return false;
    }
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start();
    if (!process.waitForStarted(-1)) {
        if (error)
            *error = process.errorString();
        return false;
    }
    process.waitForFinished(-1);
    return true;
}

bool StartProgram(const PrivateFiles::Program &program, const QStringList &arguments, QString *error)
{
    const auto falha = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!program.isOpen())
        return falha(QStringLiteral("O programa %1 não foi conferido.").arg(program.path()));
#ifndef Q_OS_WIN
    // everything the started program gets is made before the fork: after it, only system calls
    std::vector<QByteArray> textos{QFile::encodeName(program.path())};
    for (const QString &argumento : arguments)
        textos.push_back(argumento.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &texto : textos)
        argv.push_back(texto.data());
    argv.push_back(nullptr);
    // the started program's failure to start comes back through a channel its start closes
    int canal[2];
    if (::pipe2(canal, O_CLOEXEC) != 0)
        return falha(QString::fromLocal8Bit(std::strerror(errno)));
    const pid_t filho = ::fork();
    if (filho < 0) {
        const int erro = errno;
        ::close(canal[0]);
        ::close(canal[1]);
        return falha(QString::fromLocal8Bit(std::strerror(erro)));
    }
    if (filho == 0) {
        // detached: a session of its own, and a child of the system once this one ends
        ::close(canal[0]);
        ::setsid();
        const pid_t neto = ::fork();
        if (neto != 0) {
            if (neto < 0) {
                const int erro = errno;
                (void)!::write(canal[1], &erro, sizeof erro);
            }
            ::_exit(0);
        }
        sigset_t nenhum;
        ::sigemptyset(&nenhum);
        ::sigprocmask(SIG_SETMASK, &nenhum, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        // nothing of the program's passes but the file started
        fechaNoExecAPartirDe3();
        // the file checked, through its handle; a copy (made after the marking above, so without
        // it) stays open across the start for an interpreter that reads it by /dev/fd/N
        const int proprio = ::fcntl(program.handle(), F_DUPFD, 0);
        if (proprio >= 0)
            ::fexecve(proprio, argv.data(), environ);
        const int erro = errno;
        (void)!::write(canal[1], &erro, sizeof erro);
        ::_exit(127);
    }
    ::close(canal[1]);
    int estado = 0;
    while (::waitpid(filho, &estado, 0) < 0 && errno == EINTR) {
    }
    int erro = 0;
    ssize_t lidos = 0;
    do {
        lidos = ::read(canal[0], &erro, sizeof erro);
    } while (lidos < 0 && errno == EINTR);
    ::close(canal[0]);
    if (lidos == ssize_t(sizeof erro))
        return falha(QString::fromLocal8Bit(std::strerror(erro)));
    return true;
#else
    // Windows: started by its path, as the system starts a program only by name (there is no start
    // from an open handle of the file), so what runs is the file at that path when it starts.
    QProcess process;
    process.setProgram(program.path());
    process.setArguments(arguments);
    if (process.startDetached())
        return true;
    return falha(process.errorString());
#endif
}

QStringList getIPs()
{
    QStringList ips;
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress &a : addresses) {
        if (a.protocol() != QAbstractSocket::IPv4Protocol || a.isLoopback())
            continue;
        const QString text = a.toString();
        if (!ips.contains(text))
            ips << text;
    }
    return ips;
}

QString GetVersao()
{
    return AppVersion::text();
}

bool ConfigurarEmulacaoWebBrowser()
{
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (exe.isEmpty())
        return false;
    auto store = LocalSettings::programStore();
    if (!store)
        return false;
    const QString key =
        QStringLiteral("Software/Microsoft/Internet Explorer/Main/FeatureControl/FEATURE_BROWSER_EMULATION/") + exe;
    if (store->value(key).toInt() == 11001)
        return store->status() == QSettings::NoError; // already there: the file is not written again
    store->setValue(key, 11001);
    store->sync();
    return store->status() == QSettings::NoError;
}

} // namespace myProcs
