#pragma once
// Helpers of the tests of what the program writes: the mode and bytes of a path, a planted link, the usual umask of a
// desktop session (022) while a test runs, and a folder that cannot be written into even by the
// superuser (read-only, and immutable when the tests run as root).
//
//   const ArquivoPrivado::Umask022 umask;
//   EXPECT_EQ(ArquivoPrivado::modo(caminho), 0600);
//   ASSERT_TRUE(ArquivoPrivado::planta(alvo, caminho)); // a link planted at the name
//   ArquivoPrivado::PastaSemEscrita trancada(pasta);
//   if (!trancada.ok()) GTEST_SKIP() << "...";
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ArquivoPrivado {

// The permission bits of a path; -1 when it is not there.
inline int modo(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// The permission bits of the name itself (a link's own, not its target's); -1 when it is not there.
inline int modoDoNome(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// A file's bytes, or "<sem arquivo>" when it cannot be read.
inline QByteArray conteudo(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

// A symbolic link `nome` pointing at `alvo`, as someone else could plant it; true when made.
inline bool planta(const QString &alvo, const QString &nome)
{
    return ::symlink(QFile::encodeName(alvo).constData(), QFile::encodeName(nome).constData()) == 0;
}

class Umask022
{
public:
    Umask022() : m_antes(::umask(022)) {}
    ~Umask022() { ::umask(m_antes); }
    Umask022(const Umask022 &) = delete;
    Umask022 &operator=(const Umask022 &) = delete;

private:
    mode_t m_antes;
};

class PastaSemEscrita
{
public:
    explicit PastaSemEscrita(const QString &pasta) : m_pasta(QFile::encodeName(pasta))
    {
        // its owner's alone as every folder of the program's, and closed to writing
        ::chmod(m_pasta.constData(), 0500);
        if (::geteuid() == 0)
            m_imutavel = altera(true);
    }
    ~PastaSemEscrita()
    {
        if (m_imutavel)
            altera(false);
        ::chmod(m_pasta.constData(), 0755);
    }
    PastaSemEscrita(const PastaSemEscrita &) = delete;
    PastaSemEscrita &operator=(const PastaSemEscrita &) = delete;

    // True when nothing can be made in the folder (a system that takes no immutable flag leaves
    // a root test able to write).
    bool ok() const
    {
        const QByteArray prova = m_pasta + "/.prova";
        const int fd = ::open(prova.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
            return true;
        ::close(fd);
        ::unlink(prova.constData());
        return false;
    }

private:
    bool altera(bool imutavel)
    {
        const int fd = ::open(m_pasta.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool feito = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (feito) {
            flags = imutavel ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            feito = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return feito;
    }

    QByteArray m_pasta;
    bool m_imutavel = false;
};

} // namespace ArquivoPrivado
