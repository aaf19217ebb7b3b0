#pragma once
// The main window: the menu bar, the work area of tabs and, on its first tab "Inicio", the
// home page with the login panel, the clinic header, the news page, the pie chart of the
// clinic's operators, the operators' notice board and the status panel.
//
// Its creation touches no database (the data module does not exist yet); its first show binds
// the status labels to the data module's connection status and the logo to dsEmpresa, reads
// the program's version and the local and external addresses. Every menu item opens its form
// through the handler table (MenuAcoes) and the forms registered in FormRegistry.
//
// The login panel feeds the login class (TLogin); what the login and the logout change on the
// window comes back through the LoginWindow interface implemented here.
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "ImageList.h"
#include "Login.h"
#include "Session.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QSystemTrayIcon;
class QChartView;
class InstaladorAtualizacao;
class QPieSeries;
class DataLink;
namespace MenuAcoes {
struct Item;
}

class TVestrelClinicaMenu : public QMainWindow, public LoginWindow
{
    Q_OBJECT

public:
    explicit TVestrelClinicaMenu(QWidget *parent = nullptr);
    ~TVestrelClinicaMenu() override;

    // --- components (by the names the rest of the program uses) ---
    QMenuBar *action = nullptr;              // the menu bar
    QTabWidget *PageControl1 = nullptr;      // the work area
    QWidget *TabSheet1 = nullptr;            // "Inicio": no close button, never freed
    QFrame *Inicio = nullptr;                // the white home page
    QProgressBar *ProgressoUpdate = nullptr; // installer download progress (bottom, 12 px)
    QWidget *GridPanel1 = nullptr;           // the four quarters
    QFrame *PainelEsqTop = nullptr, *PainelDirTop = nullptr, *PainelEsqBotton = nullptr, *PainelDirBotton = nullptr;

    QLabel *imgProduto = nullptr, *lbProduto = nullptr; // the product picture and caption
    QLabel *lbClinica = nullptr;                        // fantasy name of the session's clinic
    QLabel *lbInfo = nullptr;                           // "Informações:" (red, hidden)
    QLabel *dbImageLogo = nullptr;                      // the clinic's logo (dsEmpresa.Cli_Logomarca), 70 x 70
    QLabel *lbNomeUsuario = nullptr;
    QPushButton *btnSair = nullptr;

    QToolButton *JvGIFAnimator1 = nullptr; // the messages icon (hidden until login)
    QWidget *PanGrafico = nullptr;         // holds the chart; hidden until it has rows
    QChartView *GraficoAtend = nullptr;    // made with the first chart shown (the chart module)
    QPieSeries *Series2 = nullptr;

    QFrame *PanLogin = nullptr; // the login panel
    QLabel *lbLogin = nullptr;  // its header "LOGIN"
    QRadioButton *rbClinica = nullptr, *rbAdministrativo = nullptr, *rbMedico = nullptr;
    QLineEdit *editlogin = nullptr, *editSenha = nullptr;
    QPushButton *btnEsqueceuSenha = nullptr, *btnEntrar = nullptr;
    QWidget *pnlNovidades = nullptr;
    // The news browser (a QWebEngineView) and its page (a TNovidadesPagina): made after the first
    // paint, only when a news page is set, by the browser module (NavegadorWeb).
    QWidget *WebBrowserNovidades = nullptr;
    QObject *novidadesPage = nullptr;

    QFrame *Panel1 = nullptr; // the status panel
    QLabel *lbBeta = nullptr, *lbMatriz = nullptr, *lbConected = nullptr, *lbIpdoServidor = nullptr;
    QLabel *lbSeusIPs = nullptr, *lbIpExterno = nullptr, *lbIPInterno = nullptr, *lbControleVersao = nullptr;
    QLabel *LinkLabel1 = nullptr, *LinkLabel2 = nullptr, *LinkLabel3 = nullptr; // site, e-mail, help videos
    QLabel *lbStatusConexao = nullptr, *Label6 = nullptr; // times of the last connect and disconnect (hidden)
    QFrame *Panel3 = nullptr;                             // the notice board
    QLabel *lbQuadroAvisos = nullptr;                     // "QUADRO DE AVISOS"
    QListWidget *listBoxAviso = nullptr;
    QSystemTrayIcon *TrayIconMem = nullptr;    // never shown; its activation opens the messages

    DataLink *dEmpresa = nullptr;           // on DmClinica->dsEmpresa (the logo)
    ImageList GraficosAtend{QSize(32, 32)}; // images of the tabs

    // The menu item (or menu) of a component name, or nullptr.
    QAction *menuItem(const QString &name) const;
    // Enables or disables a menu item or a whole menu by its component name (a menu stays as
    // set when its window is disabled and enabled again around a wait).
    void setMenuItemEnabled(const QString &name, bool enabled);

    // --- the home page ---
    // Fills the pie chart with the clinic's operators of the last month: kind "F" for an
    // employee's or administrator's login, "M" with the doctor's id for a doctor's. Throws
    // AppError "Erro ao carregar dados gráficos: ..." when the query fails.
    void CarregaDadosGraficos(const QString &kind, qint64 id) override;
    // Binds the status labels to the data module's connection and the logo to dsEmpresa
    // (done by the first show; again after a new data module).
    void ligaModuloDeDados();

    // --- tabs and menu dispatch ---
    // Activates the tab named `name` and answers true; otherwise keeps the active tab.
    bool VerificaseAbaExiste(const QString &name);
    // Frees every tab but the first, from the last; the remaining one is active.
    void FechaAbas() override;
    // What a click on a menu item (or the messages icon) does.
    void AbreItemMenu(const QString &item);
    // Describes what the user did; nothing is stored, shown or sent.
    void GravaLog(const QString &descricao);

    // --- login and logout ---
    // "Entrar" (and Enter in the password box): the login of the checked kind of user.
    void btnEntrarClick();
    // "Sair": the logout; it stops while another form shows.
    void btnSairClick();
    TLogin &login() { return m_login; }
    // True when a form other than the main window is showing (the main window's own windows,
    // such as the report portal, aside).
    bool VerificaFormsAbertos() const override;
    // Disables the top menus and the three patient items (creation and logout).
    void DesabilitaMenus();

    // --- the notice board and the installer update ---
    // Refreshes the notice board: a worker with a connection of its own calls
    // sp_listaavisooperadora for the session's clinic and hands the trade names back; the
    // board is hidden and cleared, gets one "Entregar " line per operator in the routine's
    // order and shows when it has lines. One refresh at a time (a start while one runs is
    // ignored); a failure reaches the default error box.
    void CarregaAvisos();
    bool avisosEmAndamento() const { return m_avisosRunning; }
    // Downloads the published installer (InstaladorAtualizacao) after the version check's Yes; a
    // start while a download runs is ignored.
    void BaixaAtualizacao(const QString &version, const QString &url);
    InstaladorAtualizacao *atualizacao() const { return m_update; }

    // --- LoginWindow ---
    QString lbIpExternoText() const override;
    void resetLbInfo() override;
    void focusEditLogin() override;
    void focusEditSenha() override;
    void setLbBetaVisible(bool visible) override;
    void appendLbControleVersao(const QString &text) override;
    void setLbMatriz(const QString &text, int visible) override;
    void setLbMatrizVisible(bool visible) override;
    void setDbImageLogoVisible(bool visible) override;
    void showSession(const QString &clinica, const QString &nomeUsuario) override;
    void applyMenuRights(const MenuDireitos::Grant &grant) override;
    void startNoticeBoard() override;
    void startInstallerDownload(const QString &version, const QString &url) override;
    void showLoggedOut() override;

    // The inline text the news browser shows when the news cannot be loaded.
    static QString noticiasErro();

Q_SIGNALS:
    void formShown(); // the first show's steps are done
    void novidadesCriadas(); // the news browser exists (made after the first paint)

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void criaNovidades();
    void buildMenus();
    void buildHome();
    QWidget *buildLoginPanel(QWidget *parent);
    QWidget *buildStatusPanel(QWidget *parent);
    void applyLoginKind();
    void openWebKey(const char *key);
    void abreAba(const MenuAcoes::Item &item);
    void abreModal(const MenuAcoes::Item &item);
    void abreJanela(const MenuAcoes::Item &item);
    void consultaIpExterno();
    void mostraStatusServidor(); // lbConected and its tool tip from the connection status

    bool m_shown = false;
    bool m_avisosRunning = false;
    InstaladorAtualizacao *m_update = nullptr;
    QPointer<QObject> m_status; // the clinic connection's status (ConexoesPrograma::objetoStatus)
    TLogin m_login{*this};
};

// Globals of the unit: the window, and the session's values under the names the forms use
// (references to Session, so there is one copy of each).
namespace frmVestrelClinicaMenu {
inline QPointer<TVestrelClinicaMenu> VestrelClinicaMenu;
inline QString &LoginPor = Session.LoginPor;
inline qint64 &usuIDLogin = Session.usuIDLogin;
inline QString &usuSistemaLogin = Session.usuSistemaLogin;
inline QString &TipoAcessoLiberado = Session.TipoAcessoLiberado;
inline QString &LiberadAcessoT = Session.LiberadAcessoT;
inline QString &UserIDID = Session.UserIDID;
inline bool &GuiasValorNaoEditavel = Session.GuiasValorNaoEditavel;
inline bool &ArquivoTipoLibera = Session.ArquivoTipoLibera;
inline QString &VersaoControle = Session.VersaoControle;
} // namespace frmVestrelClinicaMenu

using frmVestrelClinicaMenu::VestrelClinicaMenu;
