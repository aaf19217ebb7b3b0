#pragma once
// An export stopped right after each of its steps in turn, as a kill leaves it (every write made
// stays) or as a power cut does (every write after the last flush of its file or folder undone),
// in a child process, for the tables of both exports' tests.
//
//   for (int k = 1;; ++k) {
//       SetUp(); ...the lot...
//       const Interrupcoes::Parada p = Interrupcoes::exportaAte(k, [&] { ...export on a connection of its own... });
//       if (p.acabou) break;
//       if (corte) Interrupcoes::quedaDeEnergia(p);
//       ...the login's check, the next export, what the folder and the database hold...
//   }
#include "LoteRegistro.h"
#include "platform/Folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Interrupcoes {

struct Parada
{
    bool acabou = false; // the export ended before its k-th step: nothing stopped
    QStringList passos;  // the steps done, the last one where it stopped
    std::shared_ptr<QTemporaryDir> copias; // the records as the disk held them once made durable
};

namespace detalhe {
inline int alvo = 0;
inline int contados = 0;
inline int saida = -1;
inline QString copias;

// Copies the records' folder's records aside (the child's own work, before it goes on).
inline void copiaRegistros()
{
    const QDir registros(LoteRegistro::pastaDuvidas());
    for (const QString &nome : registros.entryList({QStringLiteral("*.json")}, QDir::Files))
        QFile::copy(registros.filePath(nome), copias + QLatin1Char('/') + nome);
}

inline void observa(const char *passo)
{
    ++contados;
    const size_t n = std::strlen(passo);
    if (::write(saida, passo, n) != ssize_t(n) || ::write(saida, "\n", 1) != 1)
        ::_exit(4);
    if (std::strcmp(passo, "registro duravel") == 0)
        copiaRegistros();
    if (contados == alvo)
        ::_exit(0); // as a kill: no destructor runs, nothing more is written
}
} // namespace detalhe

// Runs `exporta` in a child process stopped right after its `k`-th step.
inline Parada exportaAte(int k, const std::function<void()> &exporta)
{
    Parada p;
    p.copias = std::make_shared<QTemporaryDir>();
    QTemporaryDir passos;
    const QString arquivo = passos.filePath(QStringLiteral("passos"));
    const pid_t filho = ::fork();
    if (filho == 0) {
        detalhe::alvo = k;
        detalhe::contados = 0;
        detalhe::copias = p.copias->path();
        detalhe::saida = ::open(QFile::encodeName(arquivo).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        LoteRegistro::observaPassos(&detalhe::observa);
        try {
            exporta();
        } catch (...) {
        }
        ::_exit(3);
    }
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    EXPECT_TRUE(WIFEXITED(estado) && (WEXITSTATUS(estado) == 0 || WEXITSTATUS(estado) == 3)) << estado;
    p.acabou = WIFEXITED(estado) && WEXITSTATUS(estado) == 3;
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly))
        p.passos = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return p;
}

// What a power cut right after the stop leaves: the record only once its folder was flushed (and
// then as it was made: its removal after the commit undone); the lot files only once their
// folder was flushed (the folders made for them were flushed as soon as made).
inline void quedaDeEnergia(const Parada &p)
{
    const QDir registros(LoteRegistro::pastaDuvidas());
    if (!p.passos.contains(QStringLiteral("registro duravel"))) {
        for (const QString &nome : registros.entryList(QDir::Files | QDir::Hidden))
            QFile::remove(registros.filePath(nome));
    } else {
        const QDir copias(p.copias->path());
        for (const QString &nome : copias.entryList(QDir::Files))
            if (!QFileInfo::exists(registros.filePath(nome)))
                QFile::copy(copias.filePath(nome), registros.filePath(nome));
    }
    if (!p.passos.contains(QStringLiteral("pasta sincronizada"))) {
        QDirIterator it(Folders::xmlDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            QFile::remove(it.next());
    }
}

// Whether a text asks the clerk to delete a file.
inline bool pedeParaApagar(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral(R"(apague(-o|-os| est))"), QRegularExpression::CaseInsensitiveOption);
    return re.match(texto).hasMatch();
}

// The numbers of the lot files (the first 20 digits of each XML's name), each as often as met.
inline QList<qint64> numerosDosXml()
{
    QList<qint64> l;
    QDirIterator it(Folders::xmlDir(), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        l << QFileInfo(it.next()).fileName().left(20).toLongLong();
    std::sort(l.begin(), l.end());
    return l;
}

} // namespace Interrupcoes
