#pragma once
// The login and the logout of the three kinds of user (employee, administrator, doctor),
// without the window: the panel of the main window feeds it, and what it changes on the window
// goes through LoginWindow, which the main window implements (tests use a recording one).
//
// The main window:
//   class TVestrelClinicaMenu : public QMainWindow, public LoginWindow { ... overrides ... };
//   TLogin m_login{*this};
//   rbClinica / rbAdministrativo / rbMedico checked  -> Session.loginKind = LoginKind::Clinica / ...
//   btnEntrar clicked, or Enter in editSenha         -> m_login.btnEntrarClick(Session.loginKind,
//                                                           editlogin->text(), editSenha->text());
//   btnSair clicked                                  -> m_login.btnSairClick();
//
// btnEntrarClick runs the attempt inside the wait message "Efetuando login ...": it resets the
// attempt's session values, connects, reads the local settings file (ConfiguracaoLocal), checks the
// user and the password (always as the SHA-1 of the typed text), settles the clinic (the
// chooser TSelecioneClinica when the user has several), checks the program version, loads the
// clinic's settings, fills the session (Session.h, through LoginSession), enables the menus,
// fills the home page, writes the login record and queues the checks the program owes the clerk
// (ConferenciasPendentes: the lot exports in doubt). Refusals show their message and leave the
// window logged out. Database errors propagate to the caller (the default error box).
//
// btnSairClick runs the logout inside "Efetuando logoff ...": the window closes its work tabs
// (FechaAbas) and, when another form is still showing (VerificaFormsAbertos), the logout stops
// with "Alguns formulários se encontram em aberto."; otherwise the session is cleared, the
// window goes back to the login panel (showLoggedOut), the session datasets are closed and the
// connection is disconnected.
#include <QString>
#include <QtGlobal>

#include "MenuDireitos.h"
#include "Session.h"

// What the login and the logout read and change on the main window. Every method has a
// harmless default, so a window (or a test double) overrides what it has.
class LoginWindow
{
public:
    virtual ~LoginWindow() = default;

    // --- read ---
    // The text of lbIpExterno (the login record stores its first 15 characters).
    virtual QString lbIpExternoText() const { return {}; }

    // --- during an attempt ---
    // lbInfo hidden, its text "Informações:".
    virtual void resetLbInfo() {}
    // Focus to editlogin / editSenha (after an empty box or a refusal).
    virtual void focusEditLogin() {}
    virtual void focusEditSenha() {}
    // lbBeta shown for a clinic of the beta programme, hidden otherwise.
    virtual void setLbBetaVisible(bool /*visible*/) {}
    // Appends to the text of lbControleVersao (" está disponível a versão: 3.6.0.0").
    virtual void appendLbControleVersao(const QString & /*text*/) {}
    // lbMatriz: a new text, and shown or hidden; `visible` -1 keeps its visibility.
    virtual void setLbMatriz(const QString & /*text*/, int /*visible*/) {}
    virtual void setLbMatrizVisible(bool /*visible*/) {}
    // dbImageLogo shown (after the clinic is settled) or hidden.
    virtual void setDbImageLogoVisible(bool /*visible*/) {}
    // The grant: lbClinica := clinic's fantasy name, lbNomeUsuario := "Bem vindo(a) " + name,
    // the login panel hidden, btnSair shown.
    virtual void showSession(const QString & /*lbClinica*/, const QString & /*lbNomeUsuario*/) {}
    // The grant's menus and the messages icon (MenuDireitos::apply on the menu bar,
    // JvGIFAnimator1 shown when grant.showsMessagesIcon).
    virtual void applyMenuRights(const MenuDireitos::Grant & /*grant*/) {}
    // Starts the refresh of the operators' notice board (on a worker thread of the window).
    virtual void startNoticeBoard() {}
    // Starts the background download of a newer installer (the user has agreed).
    virtual void startInstallerDownload(const QString & /*version*/, const QString & /*url*/) {}
    // The home page's pie chart of the last 30 days: kind "F" (employee, administrator) or "M"
    // (doctor) and the user's id. Its error propagates and ends the login.
    virtual void CarregaDadosGraficos(const QString & /*tipo*/, qint64 /*id*/) {}

    // --- logout ---
    // Closes every work tab but the home one, from the last down to the second.
    virtual void FechaAbas() {}
    // True when a form other than the main window (report-portal windows aside) is still
    // showing; the logout then stops and shows its message.
    virtual bool VerificaFormsAbertos() const { return false; }
    // The window back to the login panel: lbBeta, lbMatriz, lbInfo (text "Informações:") and the
    // notice board hidden, its list cleared; editlogin, editSenha and lbClinica emptied;
    // lbNomeUsuario "Efetue login para mais opções."; the login panel shown and editlogin
    // focused; the chart, dbImageLogo, btnSair and the messages icon hidden; the menus of
    // MenuDireitos::loggedOut() disabled.
    virtual void showLoggedOut() {}
};

class TLogin
{
public:
    explicit TLogin(LoginWindow &window);

    // "Entrar": the attempt inside the wait message. True when access was granted.
    bool btnEntrarClick(LoginKind kind, const QString &login, const QString &senha);
    // "Sair": the logout inside the wait message. False when an open form stopped it.
    bool btnSairClick();

    // The attempt and the logout themselves (without the wait message).
    bool Login(LoginKind kind, const QString &login, const QString &senha);
    bool Logout();

    // Steps of the attempt, open for the window and the tests. They work on the session
    // datasets of DmClinica as the attempt leaves them.
    // The version check: false when this version may no longer be used (its message shown).
    bool VerificaVersoes();
    // GuiasValorNaoEditavel from the clinic's "other settings".
    void VariaveisConfiguracoes();
    // lbMatriz from the clinic's head office.
    void VerificaMatriz();
    // The login record through sp_registralogwindows.
    void GravaRegistroLogin();
    // The new-message check, the grant's last step (its rows are not read).
    void VerificaNovasMensagens();

    // Takes the description of what the user did and does nothing with it: nothing is stored,
    // shown or sent, and it never fails.
    static void GravaLog(const QString &Descricao);

private:
    bool loginEmployee(const QString &login, const QString &hash);
    bool loginAdministrator(const QString &login, const QString &hash);
    bool loginDoctor(const QString &login, const QString &hash);
    void grant();
    void refuse(const QString &message, bool disconnect);

    LoginWindow &m_window;
};
