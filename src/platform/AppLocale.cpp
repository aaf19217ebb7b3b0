/*
 * Makes Brazilian Portuguese the default locale, then installs Qt's own translators for it; the
 * application owns each one that loads, and one that finds no catalogue is deleted.
 */
#include "AppLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace AppLocale {

void install(QCoreApplication &app)
{
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(ptBR);
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *name : {"qtbase", "qt"}) {
        auto *tr = new QTranslator(&app);
        if (tr->load(ptBR, QString::fromLatin1(name), QStringLiteral("_"), dir))
            app.installTranslator(tr);
        else
            delete tr;
    }
}

} // namespace AppLocale
