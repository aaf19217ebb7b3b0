#pragma once
// The page of the home page's news browser (WebBrowserNovidades).
//
// The first navigation of the run loads the news page; every later navigation inside it (a
// click on one of its links, a link that asks for a new window) is cancelled and its target
// opened outside, with the desktop's browser; when that fails the user reads "Não foi possível
// abrir o link no navegador.". A news address the web policy refuses (neither https nor http
// towards this machine), or a first load that fails, shows the inline page "Erro ao
// carregar." instead, which is never taken for a link.
#include "NavegadorWebFabrica.h"

#include <QUrl>
#include <QWebEnginePage>

class TNovidadesPagina : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit TNovidadesPagina(QObject *parent = nullptr);

    // Navigates to the news page (the first navigation); an empty address loads nothing.
    void loadNews(const QUrl &url);
    // The loaded flag: the first navigation has happened.
    bool newsLoaded() const { return m_loaded; }
    // The inline page shown when the news cannot be loaded.
    static QString errorHtml() { return novidadesErroHtml(); }
    // A link target the desktop may be asked to open: https, http towards this machine, mailto.
    static bool isOpenableLink(const QUrl &url);

Q_SIGNALS:
    // A link was handed to the desktop (opened tells whether it accepted it).
    void linkOpened(const QUrl &url, bool opened);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    void showError();
    void openOutside(const QUrl &url);
    bool m_loaded = false; // the first navigation was allowed
    bool m_firstLoadRunning = false;
    bool m_errorPagePending = false; // the next navigation is our own error page
};
