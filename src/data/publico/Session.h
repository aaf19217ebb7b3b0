#pragma once
#include <QString>
#include <QtGlobal>

// The state of the logged session: who is logged in, with which rights, and the values the
// local settings file gives at each login attempt. The login fills it; every form reads it.
// The clinic of the session is always the current row of DmClinica->dsEmpresa (see cliId()).
//
// The main window's unit and the data modules' units expose these same values under their
// own names (DmClinicaDados::IDClinica, DmDataArquivo::SIPARQUIVO, ...): those names are
// references to the members below, so there is one copy of each value.

// The kind of user chosen on the login panel (the radio buttons rbClinica, rbAdministrativo
// and rbMedico of the main window).
enum class LoginKind { None, Clinica, Administrativo, Medico };

struct SessionState
{
    // Main window's unit.
    QString LoginPor;              // the user's display name, written into who-did-it columns and logs
    qint64 usuIDLogin = 0;         // the user's id (Fun_ID, Usu_ID or Med_ID); 0 = nobody logged in
    QString usuSistemaLogin;       // "F" employee, "U" administrator, "M" doctor
    QString TipoAcessoLiberado;    // "F", "A" or "M": the kind as the archive server and the login record know it
    QString LiberadAcessoT;        // "S" full rights, "N" restricted
    QString UserIDID;              // SHA-1 (lower-case hex) of the typed password
    bool GuiasValorNaoEditavel = false;
    bool ArquivoTipoLibera = false; // an employee's right to the patient-file archive
    QString VersaoControle;         // the running program's version text
    LoginKind loginKind = LoginKind::None;

    // Data module's unit.
    qint64 IDClinica = 0;          // Cli_ID of the session clinic, written at login
    qint64 IDFuncionario = 0;      // the logged user's id, whatever the kind
    QString LocalAdobeReader;      // path of the PDF reader program

    // Archive data module's unit (clear text in memory; the settings file holds them enciphered).
    QString SIPARQUIVO;            // archive database server
    QString SIPBD;                 // archive database name
    QString SIPUSEI;               // archive database user
    QString SIPSEN;                // archive database password
    bool SBDOK = false;            // the archive connection has connected
    QString STDOWNLOADVERSION;     // version of the installer last downloaded

    bool rbClinica() const { return loginKind == LoginKind::Clinica; }
    bool rbAdministrativo() const { return loginKind == LoginKind::Administrativo; }
    bool rbMedico() const { return loginKind == LoginKind::Medico; }
    bool isLoggedIn() const { return usuIDLogin != 0; }

    // The session clinic: Cli_ID of dsEmpresa's current row. Throws AppError when the data
    // module does not exist or dsEmpresa has no current row (nobody logged in).
    qint64 cliId() const;

    // The start of a login attempt: user id, kind, granted kind and the archive right reset.
    void beginAttempt();
    // The logout: user id, kind and name cleared; the other values stay until the next attempt.
    void logout();
};

inline SessionState Session;
