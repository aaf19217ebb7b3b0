/*
 * Finds the main XSD file of a TISS version. arquivoEsquema prefers the folder set in the local
 * settings and falls back to the one that comes with the program. Only the configured file is
 * checked for existence; a fallback that is missing shows when the reader opens it.
 */
#include "TissEsquemas.h"

#include "LocalSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#ifndef VESTREL_TISS_SCHEMAS_DIR
#define VESTREL_TISS_SCHEMAS_DIR ""
#endif

namespace TissEsquemas {

QString pastaEmbutida()
{
    // beside the program (the build's copy, and the installed program's); else the repository's
    // folder the build was made from
    if (QCoreApplication::instance()) {
        // applicationDirPath needs the application object, so without one only the folder fixed at
        // build time is left.
        const QString ao = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tiss-schemas"));
        if (QFileInfo(ao).isDir())
            return ao;
    }
    return QDir::cleanPath(QString::fromUtf8(VESTREL_TISS_SCHEMAS_DIR));
}

QString pastaConfigurada()
{
    return LocalSettings::text(QString::fromLatin1(LocalSettings::Keys::Pastas), QString::fromLatin1(kChave)).trimmed();
}

QString arquivoEsquemaEm(const QString &pasta, const QString &pastaVersao)
{
    // "4_01_00" gives "4_01_00/tissV4_01_00.xsd" inside the folder.
    return QDir(pasta).absoluteFilePath(pastaVersao + QStringLiteral("/tissV") + pastaVersao + QStringLiteral(".xsd"));
}

QString arquivoEsquema(const QString &pastaVersao)
{
    const QString configurada = pastaConfigurada();
    if (!configurada.isEmpty()) {
        const QString arquivo = arquivoEsquemaEm(configurada, pastaVersao);
        if (QFileInfo(arquivo).isFile())
            return arquivo;
        static QMutex trava;
        static QSet<QString> avisadas;
        QMutexLocker guarda(&trava);
        // The key joins folder and version, so each pair warns once per process and a newly
        // configured folder can warn again.
        const QString chave = configurada + QLatin1Char('|') + pastaVersao;
        if (!avisadas.contains(chave)) {
            avisadas.insert(chave);
            qWarning("A pasta de esquemas TISS configurada (%s) não tem a versão %s; usado o esquema que vem com o "
                     "programa.",
                     qUtf8Printable(configurada), qUtf8Printable(pastaVersao));
        }
    }
    return arquivoEsquemaEm(pastaEmbutida(), pastaVersao);
}

} // namespace TissEsquemas
