/*
 * Builds a logged-in state out of two shared objects, the data module and Session, so that form
 * tests can start past the login window. loginAs gets the module, clears what an earlier login
 * left, opens the rows for the user's kind and only then fills the session-wide values. A step
 * that finds no row throws through fail, which leaves the session partly filled. logout closes the
 * session datasets and resets Session, but the module stays for the next login.
 */
#include "TestSession.h"

#include <stdexcept>

#include "TestDatabase.h"
#include "VestrelConstants.h"
#include "DmClinicaDados.h"
#include "DmDataArquivo.h"
#include "LoginSession.h"
#include "Session.h"

namespace TestSession {

namespace {

DbConnectionSettings testSettings(const QString &schema)
{
    DbConnectionSettings s;
    s.socket = TestDatabase::server().socket;
    s.user = QString::fromUtf8(VestrelConstants::VESTREL_DB_USER);
    s.password = QString::fromUtf8(VestrelConstants::VESTREL_DB_PASSWORD);
    s.database = schema;
    s.connectTimeoutSeconds = 5;
    s.compress = false;
    return s;
}

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(QString("TestSession: " + what).toStdString());
}

// dsEmpresa on every clinic of the user's rows, positioned on `cliId`.
void openClinicsOn(const QList<qint64> &ids, qint64 cliId)
{
    // openClinics has to fill dsEmpresa before locate can move it to the chosen clinic. When the
    // open fails, locate is skipped and both cases end in the same message.
    if (!LoginSession::openClinics(ids) || !DmClinica->dsEmpresa->locate(QStringLiteral("Cli_ID"), cliId))
        fail(QStringLiteral("clinic %1 not found").arg(cliId));
}

} // namespace

TDmClinica &dataModule()
{
    static TDmClinica *module = nullptr;
    if (!module) {
        module = new TDmClinica();
        module->UniConnectionCliente->setSettings(testSettings(QStringLiteral("vestrel35_clientes")));
        module->UniConnectionCliente->setShowConnectErrorMessage(false);
        auto *archive = new TDataArquivo();
        archive->UniConnectionArquivo->setSettings(testSettings(QString::fromUtf8(VestrelConstants::VESTREL_ARCHIVE_SCHEMA)));
    }
    // Assigned on every call, not just the first, so the global points at this module again even
    // if a test has replaced it.
    DmClinicaDados::DmClinica = module;
    return *module;
}

QString passwordOf(User user)
{
    switch (user) {
    case User::Administrador: return QStringLiteral("Admin2026");
    case User::Medico: return QStringLiteral("Medico2026");
    case User::FuncionarioTodos: return QStringLiteral("Func2026");
    case User::FuncionarioNenhum: return QStringLiteral("Recep2026");
    }
    // Reached only by a value outside the enum. With no default label, the compiler can warn when
    // a new User has no password here.
    return {};
}

void loginAs(User user, qint64 cliId)
{
    // The same steps as the login panel's, without its messages, chooser and version check.
    TDmClinica &dm = dataModule();
    dm.closeSessionDatasets();
    dm.dsEmpresa->close();
    Session.beginAttempt();
    const QString hash = LoginSession::passwordHash(passwordOf(user));
    Session.UserIDID = hash;
    Session.GuiasValorNaoEditavel = false;

    LoginKind kind = LoginKind::None;
    switch (user) {
    case User::FuncionarioTodos:
    case User::FuncionarioNenhum: {
        kind = LoginKind::Clinica;
        const qint64 funId = user == User::FuncionarioTodos ? 1 : 2;
        if (!LoginSession::openEmployee(funId, hash))
            fail(QStringLiteral("demo employee %1 not found").arg(funId));
        // An employee row carries a single clinic, so the check must follow openEmployee, which
        // opens that row. Asking for Ana with cliId 2 throws here, because her row belongs to
        // clinic 1.
        if (dm.dscadFuncionario->value(QStringLiteral("Cli_ID")).toLongLong() != cliId)
            fail(QStringLiteral("demo employee %1 does not work for clinic %2").arg(funId).arg(cliId));
        // the one-clinic text the login leaves for an employee
        if (!LoginSession::openClinic(cliId))
            fail(QStringLiteral("clinic %1 not found").arg(cliId));
        break;
    }
    case User::Administrador: {
        // The person's rows in every clinic share name and e-mail; the session row is the
        // one of the chosen clinic.
        kind = LoginKind::Administrativo;
        // Id 1 is the head-office row and serves for either clinic, as it only finds the person.
        // With cliId 2, openClinicsOn first puts dsEmpresa on the branch, then the session row
        // becomes the branch's. selectAdministratorRow receives no clinic id, so the positioning
        // has to come before it.
        if (!LoginSession::openAdministrator(1, hash))
            fail(QStringLiteral("demo administrator not found"));
        openClinicsOn(LoginSession::clinicIdsOf(*dm.dsQueryUsuario), cliId);
        if (!LoginSession::selectAdministratorRow(hash))
            fail(QStringLiteral("demo administrator not found in clinic %1").arg(cliId));
        break;
    }
    case User::Medico: {
        kind = LoginKind::Medico;
        if (LoginSession::openDoctor(QStringLiteral("CRM123456"), hash) != LoginSession::DoctorRows::Accepted)
            fail(QStringLiteral("demo doctor not found"));
        openClinicsOn(LoginSession::clinicIdsOf(*dm.dsMedicoLogin), cliId);
        if (!LoginSession::selectDoctorRow())
            fail(QStringLiteral("demo doctor not active in clinic %1").arg(cliId));
        LoginSession::doctorLevel();
        break;
    }
    }
    // Reached only when the branch above found its rows, since fail throws; a failed login never
    // stores its kind here.
    Session.loginKind = kind;
    LoginSession::userAccepted(kind);
    LoginSession::loadOtherSettings();
    LoginSession::grant(kind);
    Session.TipoAcessoLiberado = LoginSession::tipoAcesso(kind);
}

void logout()
{
    // The module may not exist yet, so a logout before any login skips the datasets and still
    // resets Session.
    if (DmClinica)
        DmClinica->closeSessionDatasets();
    Session.logout();
    Session.loginKind = LoginKind::None;
}

} // namespace TestSession
