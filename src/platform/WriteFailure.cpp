#include "WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>

#include <cerrno>

namespace WriteFailure {

namespace {

// The system counts a name in bytes: a letter without accent is one, an accented letter or
// another sign two or more (a letter with its accent stored apart, three; most emoji, four).
// The reason says both counts in bytes and what a letter takes, true for every letter, and what
// to do (`conselho`).
QString longoDemais(const QString &oQue, qsizetype bytes, int limite, const QString &conselho)
{
    return QStringLiteral("%1 é longo demais: tem %2 bytes, e o sistema aceita até %3 (cada letra sem acento ocupa "
                          "1 byte; cada letra acentuada ou outro sinal, 2 bytes ou mais); %4")
        .arg(oQue)
        .arg(bytes)
        .arg(limite)
        .arg(conselho);
}

} // namespace

QString shownPath(const QString &path)
{
    const QString nativo = QDir::toNativeSeparators(path);
    if (nativo.size() <= kMostradoMax)
        return nativo;
    // the beginning says where, the end which file; both cut between whole letters, so a letter
    // with its accent stored apart, or an emoji with its modifiers, is kept whole or left out
    QTextBoundaryFinder letras(QTextBoundaryFinder::Grapheme, nativo);
    letras.setPosition(kMostradoMax / 2 - 10);
    const qsizetype inicio = letras.isAtBoundary() ? letras.position() : letras.toPreviousBoundary();
    letras.setPosition(nativo.size() - (kMostradoMax / 2 + 9));
    const qsizetype fim = letras.isAtBoundary() ? letras.position() : letras.toNextBoundary();
    return nativo.left(inicio) + QChar(0x2026) + nativo.mid(fim);
}

QString reason(QFileDevice::FileError error, const QString &path)
{
    // what the name and the folder show say more than the error's kind
    const QFileInfo arquivo(path);
    if (const qsizetype nome = QFile::encodeName(arquivo.fileName()).size(); nome > kNomeMax)
        return longoDemais(QStringLiteral("o nome do arquivo"), nome, kNomeMax,
                           QStringLiteral("use um nome mais curto"));
    if (const qsizetype caminho = QFile::encodeName(arquivo.absoluteFilePath()).size(); caminho > kCaminhoMax)
        return longoDemais(QStringLiteral("o caminho do arquivo"), caminho, kCaminhoMax,
                           QStringLiteral("use um nome mais curto ou uma pasta de caminho mais curto"));
    const QString pasta = arquivo.absolutePath();
    const QString pastaNativa = shownPath(pasta);
    if (!QFileInfo(pasta).isDir())
        return QStringLiteral("a pasta %1 não existe").arg(pastaNativa);
    if (arquivo.isDir())
        return QStringLiteral("já existe uma pasta com o nome do arquivo");
    const QString semPermissao = QStringLiteral("sem permissão para gravar na pasta %1").arg(pastaNativa);
    switch (error) {
    case QFileDevice::ResourceError:
        return QStringLiteral("não há espaço livre no disco");
    case QFileDevice::PermissionsError:
        return semPermissao;
    case QFileDevice::OpenError:
        if (!QFileInfo(pasta).isWritable() || (arquivo.exists() && !arquivo.isWritable()))
            return semPermissao;
        return QStringLiteral("o sistema não permitiu criar o arquivo na pasta %1").arg(pastaNativa);
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
        return QStringLiteral("o disco recusou a gravação (pode estar cheio ou com defeito)");
    case QFileDevice::RenameError:
    case QFileDevice::RemoveError:
        if (!QFileInfo(pasta).isWritable())
            return semPermissao;
        return QStringLiteral("o arquivo não pôde ser colocado no seu nome final");
    case QFileDevice::AbortError:
        return QStringLiteral("a gravação foi interrompida");
    case QFileDevice::TimeOutError:
        return QStringLiteral("o disco não respondeu a tempo");
    case QFileDevice::NoError:
    case QFileDevice::ReadError:
    case QFileDevice::FatalError:
    case QFileDevice::UnspecifiedError:
    case QFileDevice::PositionError:
    case QFileDevice::CopyError:
        break;
    }
    if (!QFileInfo(pasta).isWritable())
        return semPermissao;
    return QStringLiteral("erro do sistema de arquivos");
}

QString reason(QFileDevice::FileError error, const QString &path, const QString &systemText)
{
    qWarning("Gravação de %s: %s", qPrintable(path), qPrintable(systemText));
    return reason(error, path);
}

QString message(QFileDevice::FileError error, const QString &path, const QString &systemText)
{
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
        .arg(shownPath(path), reason(error, path, systemText));
}

QString diskReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("não há espaço livre no disco");
    case EROFS:
        return QStringLiteral("o disco só permite leitura");
    default:
        return {};
    }
}

QString syncReason(int errorNumber)
{
    if (const QString disco = diskReason(errorNumber); !disco.isEmpty())
        return disco;
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("a pasta não existe mais");
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão para abrir a pasta");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco");
    default:
        break;
    }
    return QStringLiteral("o sistema não confirmou a gravação (erro %1)").arg(errorNumber);
}

} // namespace WriteFailure
