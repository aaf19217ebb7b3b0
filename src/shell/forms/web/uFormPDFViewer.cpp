/*
 * Shows a web portal in a maximised window by posting form lines to an address. AbrirComPost only
 * keeps the address and lines, so it must run before the first show, which builds the body, checks
 * the address and sends the request. All windows share one browser profile with its storage on
 * disk. A renderer that dies before any load has finished is reported and closes the window.
 */
#include "uFormPDFViewer.h"

#include "BlockingHttp.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "PrivateFiles.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

TFormPDFViewer::TFormPDFViewer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFormPDFViewer"));
    setWindowTitle(QStringLiteral("Portal de Relatórios"));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    // Maximised: it fills the screen's free area with its title bar.
    setWindowState(Qt::WindowMaximized);
    WVBrowser1 = new QWebEngineView(this);
    WVBrowser1->setObjectName(QStringLiteral("WVBrowser1"));
    // The profile is fixed when a page is constructed, so the shared one is passed here instead of
    // being set later.
    WVBrowser1->setPage(new QWebEnginePage(profile(), WVBrowser1));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(WVBrowser1);
    // A renderer that dies before the first page ever loaded: the engine could not start.
    connect(WVBrowser1->page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                if (status == QWebEnginePage::NormalTerminationStatus || m_loaded)
                    return;
                HandleInitializationError(QStringLiteral("o processo do navegador terminou (código %1).").arg(code));
            });
    // The result is ignored: even a failed load proves the engine started, so a later renderer
    // crash no longer closes the window.
    connect(WVBrowser1, &QWebEngineView::loadFinished, this, [this](bool) { m_loaded = true; });
}

TFormPDFViewer::~TFormPDFViewer() = default;

QWebEngineProfile *TFormPDFViewer::profile()
{
    // Built on the first call and reused by every later window; the application object owns it, so
    // closing a window leaves it alive.
    static QWebEngineProfile *one = [] {
        const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                                   .filePath(QStringLiteral("VestrelDizezuri"));
        PrivateFiles::makeFolder(folder); // the viewer's cache keeps patients' documents
        auto *p = new QWebEngineProfile(QStringLiteral("VestrelDizezuri"), qApp);
        p->setPersistentStoragePath(folder);
        p->setCachePath(folder);
        return p;
    }();
    return one;
}

QByteArray TFormPDFViewer::postBody(const QStringList &lines)
{
    // Joins without escaping: "a=1" and "b=2" give "a=1&b=2", so each line must arrive already
    // form-encoded. An empty list gives an empty body.
    return lines.join(QLatin1Char('&')).toUtf8();
}

void TFormPDFViewer::AbrirComPost(const QUrl &url, const QStringList &lines)
{
    m_url = url;
    m_lines = lines;
}

void TFormPDFViewer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events recur, for instance after hiding; the flag keeps the POST from being sent twice.
    if (!m_created) {
        m_created = true;
        Forms::guarded([this] { HandleAfterCreated(); });
    }
}

void TFormPDFViewer::HandleAfterCreated()
{
    WVBrowser1->setFocus();
    setWindowTitle(QStringLiteral("Portal de Relatórios"));
    if (m_url.isEmpty())
        return;
    m_body = postBody(m_lines);
    // Checked before the request is built, so a refused address receives none of the lines; the
    // window stays open and blank.
    if (!BlockingHttp::isAllowedUrl(m_url)) {
        Dialogs::showMessage(QStringLiteral("Falha ao criar a requisição web para o portal de relatórios."));
        return;
    }
    QWebEngineHttpRequest request(m_url, QWebEngineHttpRequest::Post);
    request.setHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setPostData(m_body);
    WVBrowser1->load(request);
    m_navigated = true;
}

void TFormPDFViewer::HandleInitializationError(const QString &message)
{
    Dialogs::showMessage(QStringLiteral("ERRO: Não foi possível inicializar o portal web. Detalhes: ") + message);
    close();
}
