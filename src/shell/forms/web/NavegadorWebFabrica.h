#pragma once
// The two ways into the embedded browser module (libvestrel_web): the program loads the module
// the first time it shows a browser, so the browser engine's libraries stay out of its start.
// A program that links the browser classes itself (the shell's tests) uses them directly.
#include <QStringList>
#include <QUrl>

class QObject;
class QWidget;

extern "C" {
// The home page's news browser inside `parent` (objectName "WebBrowserNovidades"), already
// navigating to `url`; *page is its page (a TNovidadesPagina).
QWidget *vestrel_web_novidades(QWidget *parent, const QUrl &url, QObject **page);
// A report portal window (TFormPDFViewer) that posts `lines` to `url` once shown.
QWidget *vestrel_web_portal(const QUrl &url, const QStringList &lines);
}

// The inline page shown when the news cannot be loaded.
inline QString novidadesErroHtml()
{
    return QStringLiteral("<html><body>Erro ao carregar.</body></html>");
}
