#pragma once
// The report portal window: an embedded browser that opens the maker's portal with a
// form-encoded POST identifying the user and the clinic. Every click on "Acessar relatórios"
// opens another window owned by the main window; closing one only hides it.
//
//   auto *viewer = new TFormPDFViewer;                       // parented by the main window
//   viewer->AbrirComPost(portalUrl, TFormPDFViewer::postParams(Session));
//   viewer->show();                                          // navigates once shown
//
// The body is the lines joined as given ("token=...&user_type=F&user_id=1&cli_id=1"), nothing
// escaped (the token holds no character that would need it). An empty URL opens the window
// without navigating; a URL the web policy refuses (only https, or http towards this machine)
// shows "Falha ao criar a requisição web para o portal de relatórios.". A browser engine that
// cannot start shows "ERRO: Não foi possível inicializar o portal web. Detalhes: ..." and the
// window closes.
#include "PortalRelatorios.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QWebEngineProfile;
class QWebEngineView;

class TFormPDFViewer : public QWidget
{
    Q_OBJECT

public:
    explicit TFormPDFViewer(QWidget *parent = nullptr);
    ~TFormPDFViewer() override;

    QWebEngineView *WVBrowser1 = nullptr;

    // Keeps the URL and a copy of the lines ("name=value").
    void AbrirComPost(const QUrl &url, const QStringList &lines);
    // The four lines of the logged session: token, user_type (an administrator's "U" as "A"),
    // user_id and cli_id.
    static QStringList postParams() { return PortalRelatorios::parametros(); }
    // The lines joined with "&", in their order, unescaped.
    static QByteArray postBody(const QStringList &lines);
    // The portal URL of the local settings ([Web] PortalRelatorios); empty when not set.
    static QUrl portalUrl() { return PortalRelatorios::url(); }
    // The one browser profile of the run; its data under the cache folder + "VestrelDizezuri".
    static QWebEngineProfile *profile();

    QUrl url() const { return m_url; }
    QByteArray body() const { return m_body; }
    bool navigated() const { return m_navigated; }

    void HandleAfterCreated();
    void HandleInitializationError(const QString &message);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QUrl m_url;
    QStringList m_lines;
    QByteArray m_body;
    bool m_created = false;
    bool m_navigated = false;
    bool m_loaded = false;
};
