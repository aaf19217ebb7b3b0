#pragma once
// The embedded browser, loaded on first use (web/NavegadorWebFabrica.h): the home page's news
// browser and the report portal window. When the browser module cannot be loaded the caller
// gets nullptr and the reason.
#include <QString>
#include <QStringList>
#include <QUrl>

class QObject;
class QWidget;

namespace NavegadorWeb {

struct Novidades
{
    QWidget *view = nullptr; // objectName "WebBrowserNovidades", added to the parent's layout
    QObject *page = nullptr; // its TNovidadesPagina
};

Novidades novidades(QWidget *parent, const QUrl &url, QString *erro);
QWidget *portal(const QUrl &url, const QStringList &lines, QString *erro);

} // namespace NavegadorWeb
