// The entries of the browser module (see NavegadorWebFabrica.h).
#include "NavegadorWebFabrica.h"
#include "NovidadesPagina.h"
#include "uFormPDFViewer.h"

#include <QLayout>
#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget *vestrel_web_novidades(QWidget *parent, const QUrl &url, QObject **page)
{
    auto *view = new QWebEngineView(parent);
    view->setObjectName(QStringLiteral("WebBrowserNovidades"));
    auto *novidades = new TNovidadesPagina(view);
    // The view is the page's parent, so the page is destroyed with it.
    view->setPage(novidades);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    if (parent && parent->layout())
        parent->layout()->addWidget(view);
    if (page)
        *page = novidades;
    // Comes last, once the page is in the view and handed back: a refused address makes loadNews
    // show the error page immediately.
    novidades->loadNews(url);
    return view;
}

extern "C" Q_DECL_EXPORT QWidget *vestrel_web_portal(const QUrl &url, const QStringList &lines)
{
    auto *viewer = new TFormPDFViewer;
    // Only stores the address and lines; the POST leaves at the window's first show.
    viewer->AbrirComPost(url, lines);
    return viewer;
}
