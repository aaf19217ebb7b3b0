// The home page: the window as created and first shown, the status labels, the IP lookup, the
// news page and the links.
#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "Dialogs.h"
#include "FormDriver.h"
#include "HttpDouble.h"
#include "LocalSettings.h"
#include "LogCapture.h"
#include "MenuAcoes.h"
#include "MenuDireitos.h"
#include "NovidadesPagina.h"
#include "RecordedDesktop.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestDatabase.h"
#include "myProcsSistema.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>

namespace {

using namespace LocalSettings::Keys;

// Sets the [Web] keys of a test and empties them afterwards.
class WebKeys
{
public:
    // Removes the keys set through this object, so the next case or test finds them unset. A value
    // that was there before is not restored.
    ~WebKeys()
    {
        for (const char *key : m_keys)
            LocalSettings::remove(QString::fromLatin1(Web), QString::fromLatin1(key));
    }
    // Keeps the pointer and not a copy of the name, so the name has to outlive this object; the
    // constants of LocalSettings::Keys do.
    void set(const char *key, const QString &url)
    {
        LocalSettings::setValue(QString::fromLatin1(Web), QString::fromLatin1(key), url);
        m_keys << key;
    }

private:
    QList<const char *> m_keys;
};

// A loopback address where nothing listens (a port no test program takes: a free port found
// now could be taken by another program before it is used).
QString closedPortUrl(const QString &path)
{
    return QStringLiteral("http://127.0.0.1:1") + path;
}

// The page's text; empty when the page does not answer in time (its late answer goes nowhere).
QString pageText(QWebEnginePage *page)
{
    struct Answer
    {
        QString text;
        bool done = false;
    };
    // The callback owns a share of the answer because it may run after the wait has timed out and
    // this function has returned; a reference to a local variable would then be dangling.
    auto answer = std::make_shared<Answer>();
    page->toPlainText([answer](const QString &t) {
        answer->text = t;
        answer->done = true;
    });
    (void)QTest::qWaitFor([&] { return answer->done; }, 1000);
    // A timeout and a blank page both give an empty text, so callers ask again until the text they
    // expect appears.
    return answer->text.trimmed();
}

// The address the page's own script reports: a round trip through the page, so whatever the
// clicks before it started has been handled by then.
QString pageLocation(QWebEnginePage *page)
{
    // The optional tells "no answer yet" apart from an answer that is an empty text.
    auto answer = std::make_shared<std::optional<QString>>();
    page->runJavaScript(QStringLiteral("location.href"), [answer](const QVariant &v) { *answer = v.toString(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer->has_value(); }, 10000)) << "the page did not answer";
    return answer->value_or(QString());
}

// The news browser's page, once the shown window has made it (null when it does not in time).
QWebEnginePage *newsPage(TVestrelClinicaMenu &window)
{
    // The wait runs the event loop, without which the delayed creation of the browser would not
    // happen.
    if (!QTest::qWaitFor([&] { return window.WebBrowserNovidades != nullptr; }, 10000))
        return nullptr;
    return qobject_cast<QWebEngineView *>(window.WebBrowserNovidades)->page();
}

// Calls `fn` at the first paint of a widget.
class FirstPaint : public QObject
{
public:
    // The filter has to be in place before the widget is shown, or the first paint is missed.
    FirstPaint(QWidget *widget, std::function<void()> fn) : m_fn(std::move(fn)) { widget->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter sees the event before the widget does, so `fn` finds the state just before the
        // first drawing. Clearing it afterwards keeps later paints from calling it again.
        if (event->type() == QEvent::Paint && m_fn) {
            m_fn();
            m_fn = nullptr;
        }
        // The event is passed on, so watching does not stop the widget from painting.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_fn;
};

} // namespace

TEST(HomePage, CreationAndFirstShowLeaveTheLoginPanelWaiting)
{
    // Created but not shown, so the first half checks what construction alone sets up; the window
    // is shown further down.
    auto window = makeMainWindow(false);
    EXPECT_EQ(window->objectName(), "VestrelClinicaMenu");
    EXPECT_EQ(window->minimumSize(), QSize(1024, 768));
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(MenuDireitos::loggedOut().isEmpty());
    for (const MenuDireitos::Item &item : MenuDireitos::loggedOut())
        EXPECT_FALSE(window->menuItem(item.component)->isEnabled()) << item.component.toStdString();
    // items the grants never switch keep their state; their menu decides
    for (const char *name : {"Agenda1", "CadastrarModelos1", "Pagamentos1", "Alterar1", "GerarAgenda1"})
        EXPECT_TRUE(window->menuItem(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_EQ(window->PageControl1->count(), 1);
    EXPECT_EQ(window->PageControl1->tabText(0), QStringLiteral("Inicio"));
    EXPECT_EQ(window->lbClinica->text(), QString());
    EXPECT_EQ(window->editlogin->placeholderText(), QStringLiteral("Digite seu login"));
    EXPECT_EQ(window->editSenha->placeholderText(), QStringLiteral("Digite sua senha"));
    EXPECT_EQ(window->editSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(window->btnEsqueceuSenha->text(), QStringLiteral("Recuperar\nSenha"));
    EXPECT_EQ(window->btnEntrar->text(), QStringLiteral("Entrar"));
    EXPECT_TRUE(window->rbClinica->isChecked());
    EXPECT_EQ(window->rbAdministrativo->text(), QStringLiteral("Sou Administrador(a)"));
    EXPECT_EQ(window->rbMedico->text(), QStringLiteral("Sou Médico(a)"));
    EXPECT_EQ(window->PanLogin->size(), QSize(264, 245));
    EXPECT_EQ(window->dbImageLogo->size(), QSize(70, 70));

    // Made visible by hand so that the check below proves the window's first show hides it, and
    // not just that it started hidden.
    window->lbMatriz->show();
    window->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->PanGrafico->isVisible());
    EXPECT_FALSE(window->btnSair->isVisible());
    EXPECT_FALSE(window->dbImageLogo->isVisible());
    EXPECT_FALSE(window->JvGIFAnimator1->isVisible());
    EXPECT_FALSE(window->lbMatriz->isVisible());
    EXPECT_FALSE(window->lbBeta->isVisible());
    EXPECT_FALSE(window->lbInfo->isVisible());
    EXPECT_FALSE(window->Panel3->isVisible());
    // A widget counts as visible only when all its parents are, so this also proves that the page
    // holding the panel is showing.
    EXPECT_TRUE(window->PanLogin->isVisible());
    EXPECT_EQ(window->lbControleVersao->text(), QStringLiteral("Versão do aplicativo: ") + myProcs::GetVersao());
    EXPECT_EQ(Session.VersaoControle, myProcs::GetVersao());
    EXPECT_EQ(window->lbIPInterno->text(), myProcs::getIPs().join(u'\n'));
    // The status object is shared by the whole program and an earlier test may have connected
    // already, so the label shows either its initial text or the current summary.
    const QString state = DmClinica->StatusConexao->summary(); // empty before the first connect
    EXPECT_EQ(window->lbConected->text(), state.isEmpty() ? QStringLiteral("Status do servidor:") : state);
}

TEST(HomePage, TheLoginBoxTakesDigitsForEmployeesAndAdministratorsAndUpperCaseForDoctors)
{
    auto window = makeMainWindow();
    FormDriver drive(window.get());
    // The text is entered through the box as a user would, so its own filter does the work: in
    // "12a3" the letter is dropped where it stands and the digits after it are kept.
    const struct
    {
        const char *kind;
        const char *typed;
        const char *kept;
    } cases[] = {
        {"rbClinica", "12a3", "123"},
        {"rbAdministrativo", "x7", "7"},
        {"rbMedico", "crm123456", "CRM123456"},
        {"rbClinica", "٣4", "4"}, // other scripts' digits are not a number here
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        drive.click(QString::fromLatin1(c.kind));
        drive.replace(QStringLiteral("editlogin"), QString::fromUtf8(c.typed));
        EXPECT_EQ(drive.text(QStringLiteral("editlogin")), QString::fromUtf8(c.kept));
    }
    // Back from doctor to employee: letters typed for the doctor go.
    drive.click(QStringLiteral("rbMedico"));
    drive.replace(QStringLiteral("editlogin"), QStringLiteral("CRM12"));
    // Changing the kind filters the text already in the box: "CRM12" loses its letters and "12"
    // stays.
    drive.click(QStringLiteral("rbClinica"));
    EXPECT_EQ(drive.text(QStringLiteral("editlogin")), QStringLiteral("12"));
}

TEST(HomePage, StatusLabelsFollowTheConnection)
{
    auto window = makeMainWindow();
    // Windows do not own this object: they follow it, so setting it by hand moves the labels
    // without any server.
    ConnectionStatus *status = DmClinica->StatusConexao;
    status->setServerAddress(QStringLiteral("10.20.30.40"));
    status->markConnected(QTime(14, 3, 7, 45));
    EXPECT_EQ(window->lbConected->text(), QStringLiteral("CONECTADO"));
    // Milliseconds are padded to three digits: 45 is shown as 045.
    EXPECT_EQ(window->lbStatusConexao->text(), QStringLiteral("14:03:07:045"));
    EXPECT_EQ(window->lbIpdoServidor->text(), QStringLiteral("10.20.30.40"));
    // The program closes its idle connection: no news for the user, the detail is on hover.
    status->markDisconnected(QTime(14, 3, 12, 46));
    // The label and its hint differ on purpose here: the label stays at CONECTADO while the hint
    // has the real state and the time.
    EXPECT_EQ(window->lbConected->text(), QStringLiteral("CONECTADO"));
    EXPECT_EQ(window->Label6->text(), QStringLiteral("14:03:12:046"));
    EXPECT_TRUE(window->lbConected->toolTip().contains(QStringLiteral("Conexão: DESCONECTADO")));
    EXPECT_TRUE(window->lbConected->toolTip().contains(QStringLiteral("Última desconexão: 14:03:12:046")));
    EXPECT_FALSE(window->lbStatusConexao->isVisible());
    EXPECT_FALSE(window->Label6->isVisible());

    // A failed attempt says so, with its reason on hover, until one succeeds.
    const QString reason = QStringLiteral("Can't connect to server on '10.20.30.40' (111)");
    status->markFailed(reason);
    EXPECT_EQ(window->lbConected->text(), QStringLiteral("DESCONECTADO"));
    EXPECT_TRUE(window->lbConected->toolTip().startsWith(QStringLiteral("Motivo: ") + reason))
        << window->lbConected->toolTip().toStdString();
    EXPECT_TRUE(window->lbConected->toolTip().contains(QStringLiteral("Conexão: ERRO AO CONECTAR")));

    // A window shown later shows where it stands.
    auto later = makeMainWindow();
    EXPECT_EQ(later->lbConected->text(), QStringLiteral("DESCONECTADO"));
    EXPECT_EQ(later->lbConected->toolTip(), window->lbConected->toolTip());
    EXPECT_EQ(later->lbStatusConexao->text(), QStringLiteral("14:03:07:045"));
    EXPECT_EQ(later->lbIpdoServidor->text(), QStringLiteral("10.20.30.40"));

    status->markConnected(QTime(14, 4, 0, 0));
    EXPECT_EQ(window->lbConected->text(), QStringLiteral("CONECTADO"));
    // A success also removes the reason of the earlier failure from the hint.
    EXPECT_FALSE(window->lbConected->toolTip().contains(QStringLiteral("Motivo:")));
    // The status object outlives this test's windows, so the made-up address is taken out again.
    status->setServerAddress(QString());
}

// The reason on hover after the clinic connection is killed by the server under a write and
// after the server stops: the program's own words, never the server's or the driver's text,
// which goes to the log.
TEST(HomePage, TheStatusReasonIsTheProgramsOwnWordsAndTheServerTextIsLogged)
{
    auto window = makeMainWindow();
    DbConnection &conexao = *DmClinica->UniConnectionCliente;
    // Kept so that the second case can put the real socket back.
    const QString socket = conexao.socket();
    // Runs a query on the connection under test and returns its field "v", so each query has to
    // give its column that alias.
    const auto umaLinha = [&](const char *sql) {
        Dataset ds(&conexao);
        DatasetSql::setSql(ds, QString::fromLatin1(sql));
        ds.open();
        return ds.field("v").value();
    };
    // Sets the column to its own value: the statement needs a live server, yet leaves the data
    // alone even if it succeeds.
    const auto escreve = [&] {
        Dataset upd(&conexao);
        DatasetSql::setSql(
            upd, QStringLiteral("UPDATE vestrel35_administradores.cad_clientes SET Cli_Fantasia = Cli_Fantasia "
                                "WHERE Cli_ID = 1"));
        upd.execute();
    };
    const struct
    {
        const char *oque;
        // Each failure also cleans up after itself, so that the query at the end of the loop can
        // connect again.
        std::function<void()> falha;
        QString motivo;
        const char *registro; // part of what the log gets
    } casos[] = {
        {"the server kills the connection under a write",
         [&] {
             conexao.connectToServer();
             conexao.startTransaction(); // inside a transaction the write is not tried again
             // The id is read on the connection under test and the KILL is sent from root's, so
             // the victim is exactly the connection whose transaction has just started.
             TestDatabase::execAsRoot(
                 QStringLiteral("KILL %1").arg(umaLinha("SELECT CONNECTION_ID() AS v").toLongLong()));
             EXPECT_THROW(escreve(), EDatabaseError);
             // Drops the broken connection together with its open transaction; the next query
             // starts from a new one.
             conexao.disconnectFromServer();
         },
         QStringLiteral("A conexão com o servidor foi perdida."), "Conexão perdida, erro do servidor "},
        {"the server stops",
         [&] {
             // A connection still open would go on working and never try the new socket path.
             conexao.disconnectFromServer();
             // The process id makes the path particular to this run, so no server is expected
             // behind it.
             conexao.setSocket(QStringLiteral("/tmp/vt-no-such-socket-%1").arg(QCoreApplication::applicationPid()));
             EXPECT_THROW(umaLinha("SELECT 1 AS v"), EDatabaseError);
             conexao.setSocket(socket);
         },
         QStringLiteral("Não foi possível conectar ao servidor de dados."), "Can't connect"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.oque);
        // Capturing starts anew before each failure, so a line from the first case cannot satisfy
        // the second.
        LogCapture log;
        c.falha();
        EXPECT_EQ(window->lbConected->text(), QStringLiteral("DESCONECTADO"));
        const QString dica = window->lbConected->toolTip();
        // Only the first line of the hint holds the reason; the lines after it describe the
        // connection.
        EXPECT_EQ(dica.section(u'\n', 0, 0), QStringLiteral("Motivo: ") + c.motivo) << dica.toStdString();
        // Words of the server's and the driver's English messages, searched in any case. "server"
        // does not match "servidor", which the program's own text contains.
        for (const char *ingles : {"Lost", "gone away", "Can't", "killed", "socket", "server"})
            EXPECT_FALSE(dica.contains(QString::fromLatin1(ingles), Qt::CaseInsensitive)) << dica.toStdString();
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.registro))) << log.lines().join(u'\n').toStdString();
        // the next action reaches the server again
        EXPECT_EQ(umaLinha("SELECT 1 AS v").toInt(), 1);
        EXPECT_EQ(window->lbConected->text(), QStringLiteral("CONECTADO"));
    }
}

TEST(HomePage, OnlyASuccessfulIpLookupChangesTheExternalAddress)
{
    HttpDouble peer;
    // The answer ends with a line break, which the label must not show.
    peer.route(QStringLiteral("/api/meuip.php"), {200, "203.0.113.7\n", "text/plain"});
    peer.route(QStringLiteral("/404/api/meuip.php"), {404, "<html>Not Found</html>", "text/html"});
    peer.route(QStringLiteral("/erro/api/meuip.php"), {500, "erro", "text/plain"});
    const struct
    {
        const char *name;
        QString url;
        const char *shown;
        // Requests that reached the test server. The 404 and 500 answers count 1, so the lookup
        // was made and its result dropped; addresses refused beforehand count 0.
        int hits;
    } cases[] = {
        {"answered", peer.url("/api/meuip.php").toString(), "203.0.113.7", 1},
        {"404", peer.url("/404/api/meuip.php").toString(), "anterior", 1},
        {"server error", peer.url("/erro/api/meuip.php").toString(), "anterior", 1},
        {"unreachable", closedPortUrl("/api/meuip.php"), "anterior", 0},
        {"plain http to another machine", QStringLiteral("http://203.0.113.9/api/meuip.php"), "anterior", 0},
        {"not a web address", QStringLiteral("ftp://127.0.0.1/api/meuip.php"), "anterior", 0},
        {"not set", QString(), "anterior", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The server is shared by all cases, so its count starts again for each.
        peer.clearRequests();
        // Declared before the window, so the window is destroyed first and the key stays set for
        // as long as it lives.
        WebKeys keys;
        keys.set(MeuIP, c.url);
        auto window = makeMainWindow(false);
        // The marker is set before the show that starts the lookup; finding it afterwards means
        // the label was left alone.
        window->lbIpExterno->setText(QStringLiteral("anterior"));
        window->show();
        // Read straight after show(), without waiting: the lookup has to be finished by the time
        // show() returns.
        EXPECT_EQ(window->lbIpExterno->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(peer.requests().size(), c.hits);
    }
}

TEST(HomePage, PasswordRecoveryAsksFirstAndLinksOpenOnlyReachableAddresses)
{
    WebKeys keys;
    keys.set(RecuperarSenha, QStringLiteral("https://www.vestrel.example/recuperarSenha/"));
    keys.set(Site, QStringLiteral("https://www.vestrel.example/"));
    keys.set(EmailSuporte, QStringLiteral("mailto:suporte@vestrel.example"));
    keys.set(VideosAjuda, QStringLiteral("http://videos.vestrel.example/ajuda")); // plain http elsewhere: refused
    auto window = makeMainWindow();
    RecordedDesktop desktop;
    ScriptedDialogs dialogs;

    FormDriver drive(window.get());
    dialogs.answerMessageBox(Dialogs::Cancel, QStringLiteral("O sistema irá abrir uma página da Vestrel."));
    drive.click(QStringLiteral("btnEsqueceuSenha"));
    // Cancelling must stop before the desktop is asked for anything.
    EXPECT_TRUE(desktop.opened.isEmpty());
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O sistema irá abrir uma página da Vestrel."));
    drive.click(QStringLiteral("btnEsqueceuSenha"));
    const ScriptedDialogs::Shown *box = dialogs.last(ScriptedDialogs::Kind::MessageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->caption, QStringLiteral("VESTREL DIZEZURI"));
    EXPECT_EQ(box->icon, Dialogs::Icon::Information);
    EXPECT_EQ(box->buttons, Dialogs::Ok | Dialogs::Cancel);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], QUrl(QStringLiteral("https://www.vestrel.example/recuperarSenha/")));

    // Forgets the recovery page, so that the comparison below sees the links alone.
    desktop.opened.clear();
    // The "#" is not where the links lead: the addresses opened come from the settings.
    for (QLabel *link : {window->LinkLabel1, window->LinkLabel2, window->LinkLabel3})
        Q_EMIT link->linkActivated(QStringLiteral("#"));
    // Three links are activated and two addresses arrive, in order; the plain http one of the
    // videos is left out.
    EXPECT_EQ(desktop.opened, (QList<QUrl>{QUrl(QStringLiteral("https://www.vestrel.example/")),
                                           QUrl(QStringLiteral("mailto:suporte@vestrel.example"))}));
    EXPECT_EQ(window->LinkLabel1->text().contains(QStringLiteral("Visite nosso site clicando aqui.")), true);
    EXPECT_EQ(window->LinkLabel2->text().contains(QStringLiteral("Envie um e-mail para o suporte.")), true);
    EXPECT_EQ(window->LinkLabel3->text().contains(QStringLiteral("Precisa de ajuda? Clique aqui.")), true);
}

// The web engine takes seconds to start: the news browser is made only when a news page is set,
// and only after the login panel has been painted.
TEST(NewsPage, TheBrowserIsMadeAfterTheLoginPanelAndOnlyForANewsPage)
{
    {
        auto window = makeMainWindow();
        // Gives a delayed creation several chances to happen before checking that it did not.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(window->WebBrowserNovidades, nullptr);
        EXPECT_TRUE(window->findChildren<QWebEngineView *>().isEmpty()) << "no news page: no browser";
    }
    WebKeys keys;
    keys.set(Novidades, closedPortUrl("/novidades.html"));
    auto window = makeMainWindow(false);
    EXPECT_EQ(window->WebBrowserNovidades, nullptr) << "not with the window";
    int paints = 0;
    // Starts as true so that the check fails if the callback never runs.
    bool browserAtFirstPaint = true;
    FirstPaint watch(window->PanLogin, [&] {
        ++paints;
        browserAtFirstPaint = window->WebBrowserNovidades != nullptr;
    });
    window->show();
    ASSERT_NE(newsPage(*window), nullptr);
    // The callback runs once however often the panel is painted, so this only proves that a paint
    // was seen.
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(browserAtFirstPaint) << "the login panel is painted first";
    EXPECT_EQ(window->WebBrowserNovidades->parentWidget(), window->pnlNovidades);
    EXPECT_EQ(window->findChildren<QWebEngineView *>().size(), 1);
}

TEST(NewsPage, TheFirstNavigationLoadsAndLinksOpenOutside)
{
    HttpDouble peer;
    // Three kinds of link: an ordinary one, one that asks for a new window, and a plain http one
    // that may not be opened.
    const QByteArray html = "<html><body><p>Novidades da semana</p>"
                            "<a id='l1' href='https://www.vestrel.example/artigo'>Artigo</a>"
                            "<a id='l2' href='https://www.vestrel.example/novo' target='_blank'>Nova janela</a>"
                            "<a id='l3' href='http://outro.example/x'>Inseguro</a></body></html>";
    peer.route(QStringLiteral("/novidades.html"), {200, html, "text/html; charset=utf-8"});
    WebKeys keys;
    keys.set(Novidades, peer.url("/novidades.html").toString());
    RecordedDesktop desktop;
    auto window = makeMainWindow();
    QWebEnginePage *page = newsPage(*window);
    ASSERT_NE(page, nullptr);
    // The page loads in its own time, so its text is asked for repeatedly. 19 is the length of the
    // expected heading; the texts of the links follow it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageText(page).left(19) == QStringLiteral("Novidades da semana"); }, 10000));
    auto *novidades = qobject_cast<TNovidadesPagina *>(window->novidadesPage);
    ASSERT_NE(novidades, nullptr);
    EXPECT_TRUE(novidades->newsLoaded());

    // The spy exists before the first click, so no signal is missed.
    QSignalSpy opened(novidades, &TNovidadesPagina::linkOpened);
    page->runJavaScript(QStringLiteral("document.getElementById('l1').click();"));
    // Clicks are handled asynchronously; waiting for each signal before the next click keeps the
    // opened addresses in a known order.
    ASSERT_TRUE(opened.wait(5000));
    page->runJavaScript(QStringLiteral("document.getElementById('l2').click();"));
    ASSERT_TRUE(opened.wait(5000));
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_EQ(desktop.opened[0], QUrl(QStringLiteral("https://www.vestrel.example/artigo")));
    EXPECT_EQ(desktop.opened[1], QUrl(QStringLiteral("https://www.vestrel.example/novo")));

    // A link the desktop may not open, and a desktop that refuses: the user is told.
    ScriptedDialogs dialogs;
    // Two refusals follow: the http link, and the https one once the desktop declines.
    dialogs.acceptMessage(QStringLiteral("Não foi possível abrir o link no navegador.")).times(2);
    page->runJavaScript(QStringLiteral("document.getElementById('l3').click();"));
    ASSERT_TRUE(opened.wait(5000));
    desktop.succeed = false;
    page->runJavaScript(QStringLiteral("document.getElementById('l1').click();"));
    ASSERT_TRUE(opened.wait(5000));
    // Two from before plus the https link the desktop declined, which is still recorded; the http
    // one would have made four.
    EXPECT_EQ(desktop.opened.size(), 3) << "the refused http link was never handed over";

    EXPECT_EQ(pageLocation(page), peer.url("/novidades.html").toString()) << "the browser stays on the news page";
    EXPECT_EQ(page->url(), peer.url("/novidades.html"));
    // One request in all: following the links never loaded the news page again.
    EXPECT_EQ(peer.hits("/novidades.html"), 1);
}

TEST(NewsPage, ANewsPageThatCannotLoadShowsTheInlineErrorPage)
{
    // One address fails at the connection and the other is refused for being plain http; both must
    // end on the same error page.
    const struct
    {
        const char *name;
        QString url;
    } cases[] = {
        {"unreachable", closedPortUrl("/novidades.html")},
        {"plain http to another machine", QStringLiteral("http://www.vestrel.example/novidades.html")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WebKeys keys;
        keys.set(Novidades, c.url);
        RecordedDesktop desktop;
        auto window = makeMainWindow();
        QWebEnginePage *page = newsPage(*window);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return pageText(page) == QStringLiteral("Erro ao carregar."); }, 10000));
        (void)pageLocation(page);
        // The round trip just before lets any navigation started by the error page be handled
        // before the list is read.
        EXPECT_TRUE(desktop.opened.isEmpty()) << "the error page is not taken for a link";
    }
}
