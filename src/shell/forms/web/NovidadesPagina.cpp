#include "NovidadesPagina.h"

#include "BlockingHttp.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "Guarded.h"

#include <QPointer>
#include <QTimer>

namespace {

// The page that a link asking for a new window would load: it takes the target, hands it
// back and goes.
class LinkCatcherPage : public QWebEnginePage
{
public:
    LinkCatcherPage(QWebEngineProfile *profile, std::function<void(const QUrl &)> open, QObject *parent)
        : QWebEnginePage(profile, parent), m_open(std::move(open))
    {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame && !m_done) {
            m_done = true;
            m_open(url);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void(const QUrl &)> m_open;
    bool m_done = false;
};

} // namespace

TNovidadesPagina::TNovidadesPagina(QObject *parent) : QWebEnginePage(parent)
{
    connect(this, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (m_errorPagePending) {
            m_errorPagePending = false;
            return;
        }
        if (!m_firstLoadRunning)
            return;
        m_firstLoadRunning = false;
        if (!ok)
            showError();
    });
}

bool TNovidadesPagina::isOpenableLink(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
        return !url.path().isEmpty();
    return BlockingHttp::isAllowedUrl(url);
}

void TNovidadesPagina::loadNews(const QUrl &url)
{
    if (url.isEmpty())
        return;
    if (!BlockingHttp::isAllowedUrl(url)) {
        // a page the program may not reach counts as one that did not load
        m_loaded = true;
        showError();
        return;
    }
    m_firstLoadRunning = true;
    load(url);
}

void TNovidadesPagina::showError()
{
    m_loaded = true;
    m_errorPagePending = true;
    setHtml(errorHtml());
}

bool TNovidadesPagina::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (!isMainFrame)
        return true; // frames of the news page load with it
    if (m_errorPagePending && url.scheme() == QLatin1String("data"))
        return true; // our own error page
    if (!m_loaded) {
        m_loaded = true;
        return true;
    }
    if (m_firstLoadRunning && type == NavigationTypeRedirect)
        return true; // the server moved the news page itself
    // A link: opened outside, after this call returns (no dialog inside the engine's call).
    QPointer<TNovidadesPagina> self(this);
    QTimer::singleShot(0, this, [self, url] {
        if (self)
            self->openOutside(url);
    });
    return false;
}

QWebEnginePage *TNovidadesPagina::createWindow(WebWindowType)
{
    QPointer<TNovidadesPagina> self(this);
    return new LinkCatcherPage(
        profile(),
        [self](const QUrl &url) {
            QTimer::singleShot(0, self, [self, url] {
                if (self)
                    self->openOutside(url);
            });
        },
        this);
}

void TNovidadesPagina::openOutside(const QUrl &url)
{
    Forms::guarded([&] {
        const bool opened = isOpenableLink(url) && Desktop::openUrl(url);
        if (!opened)
            Dialogs::showMessage(QStringLiteral("Não foi possível abrir o link no navegador."));
        Q_EMIT linkOpened(url, opened);
    });
}
