/*
 * Carries a login from the typed fields to an open session, and undoes it at logoff. Login checks
 * the input, hashes the password and hands over to the path for the kind of user. Each path finds
 * the user's row, opens the clinic in dsEmpresa, checks the program version, loads settings and
 * ends in grant, which shows the session and applies the menu rights. The steps share state
 * through Session and the datasets of DmClinica, so their order matters: the version check, for
 * one, reads the clinic's row. A refused step shows a message and returns false.
 */
#include "Login.h"

#include <QDateTime>
#include <QTime>

#include "AppError.h"
#include "AppVersion.h"
#include "Clock.h"
#include "DialogMessage.h"
#include "Dialogs.h"
#include "FormOpening.h"
#include "ConfiguracaoLocal.h"
#include "ConferenciasPendentes.h"
#include "LoginServidor.h"
#include "DmClinicaDados.h"
#include "LoginSession.h"
#include "frmSelecioneClinica.h"

namespace {

const QString kCaptionLogin = QStringLiteral("VESTREL DIZEZURI");

void info(const QString &text)
{
    Dialogs::messageBox(text, kCaptionLogin, Dialogs::Icon::Information, Dialogs::Ok, Dialogs::Ok);
}

void error(const QString &text)
{
    Dialogs::messageBox(text, kCaptionLogin, Dialogs::Icon::Error, Dialogs::Ok, Dialogs::Ok);
}

// Every step that needs the data module takes it from here, so a missing module ends in an
// AppError with a readable message instead of a null dereference.
TDmClinica &dm()
{
    if (!DmClinica)
        throw AppError(QStringLiteral("O módulo de dados não foi criado."));
    return *DmClinica;
}

void disconnect()
{
    LoginServidor::desconecta(*dm().UniConnectionCliente);
}

// Trims the value, so the comparisons with one-letter codes below also hold for columns padded
// with blanks. A null column gives an empty string, which matches none of those codes.
QString text(const Dataset &ds, const char *column)
{
    return ds.value(QLatin1String(column)).toString().trimmed();
}

// The clinic chooser over the rows of dsEmpresa; the row current when it closes is the choice.
void chooseClinic()
{
    Forms::execModal(new TSelecioneClinica(dm().dsEmpresa));
}

const QString kWrongLogin = QStringLiteral("Login ou senha não conferem.");
const QString kWrongCrm = QStringLiteral("CRM ou senha não conferem.");
const QString kClinicMissing =
    QStringLiteral("Um erro foi encontrado, tente novamente ou entre em contato com o suporte.");

} // namespace

TLogin::TLogin(LoginWindow &window) : m_window(window)
{}

void TLogin::GravaLog(const QString &Descricao)
{
    Q_UNUSED(Descricao);
}

// The result comes out through the captured local, so this relies on ShowWaitMessage running the
// lambda before it returns. The same holds for btnSairClick.
bool TLogin::btnEntrarClick(LoginKind kind, const QString &login, const QString &senha)
{
    bool granted = false;
    ShowWaitMessage(QStringLiteral("Efetuando login ..."), [&] { granted = Login(kind, login, senha); });
    return granted;
}

bool TLogin::btnSairClick()
{
    bool done = false;
    ShowWaitMessage(QStringLiteral("Efetuando logoff ..."), [&] { done = Logout(); });
    return done;
}

// Sets loginKind before anything else because grant, GravaRegistroLogin and VerificaNovasMensagens
// read the kind from Session instead of receiving it as an argument.
bool TLogin::Login(LoginKind kind, const QString &login, const QString &senha)
{
    TDmClinica &m = dm();
    Session.loginKind = kind;
    Session.beginAttempt();
    m_window.resetLbInfo();
    if (Session.VersaoControle.isEmpty())
        Session.VersaoControle = AppVersion::text();

    LoginServidor::conecta(*m.UniConnectionCliente);
    ConfiguracaoLocal::LeConfiguracaoLocal();
    // Closed before the input checks, so an attempt that ends early does not leave the previous
    // clinic's row open.
    m.dsEmpresa->close();

    if (kind == LoginKind::None) {
        info(QStringLiteral("Marque a opção de SISTEMA."));
        return false;
    }
    // Only the login is trimmed for the blank test. A password made of spaces passes the next
    // check and is hashed as typed.
    if (login.trimmed().isEmpty()) {
        info(QStringLiteral("Informe o login"));
        m_window.focusEditLogin();
        return false;
    }
    if (senha.isEmpty()) {
        info(QStringLiteral("Informe a senha"));
        m_window.focusEditSenha();
        return false;
    }

    // The typed password is always hashed: a stored hash typed as the password is refused.
    const QString hash = LoginSession::passwordHash(senha);
    Session.UserIDID = hash;
    switch (kind) {
    case LoginKind::Clinica:
        return loginEmployee(login, hash);
    case LoginKind::Administrativo:
        return loginAdministrator(login, hash);
    case LoginKind::Medico:
        return loginDoctor(login, hash);
    // Already refused above; the case stays so that the switch names every kind.
    case LoginKind::None:
        break;
    }
    return false;
}

// The employee's own row decides everything here: its password, status, permitted hours and
// clinic. There is no clinic to choose, since Cli_ID of the row names it.
bool TLogin::loginEmployee(const QString &login, const QString &hash)
{
    TDmClinica &m = dm();
    LoginServidor::conecta(*m.UniConnectionCliente);
    const qint64 id = LoginSession::loginNumber(login);
    // A login number of 0 is refused without a query, because the test stops before openEmployee.
    // An unknown number and a wrong password give the same message, so the answer does not tell
    // which of them failed.
    if (id == 0 || !LoginSession::openEmployee(id, hash)) {
        // Disconnects before the message box, which waits for the user; the server connection is
        // not held open during that time.
        disconnect();
        m.dscadFuncionario->close();
        info(kWrongLogin);
        return false;
    }
    CatalogDataset *fun = m.dscadFuncionario;
    // Anything but "A" is refused, an empty status included.
    if (text(*fun, "Fun_Status") != QLatin1String("A")) {
        disconnect();
        info(QStringLiteral("Sem permissão para acessar o sistema."));
        return false;
    }
    if (text(*fun, "Fun_LimiteAcesso") == QLatin1String("S")) {
        // The window is checked against the server's clock, both ends included; an empty
        // end counts as midnight, and a window that starts after it ends admits nobody.
        const QTime agora = LoginServidor::horaServidor(*m.UniConnectionCliente);
        const QTime ini = fun->field(QStringLiteral("Fun_LimitIni")).isNull()
                              ? QTime(0, 0)
                              : fun->field(QStringLiteral("Fun_LimitIni")).toTime();
        const QTime fim = fun->field(QStringLiteral("Fun_LimitFim")).isNull()
                              ? QTime(0, 0)
                              : fun->field(QStringLiteral("Fun_LimitFim")).toTime();
        // An invalid server time refuses the login instead of skipping the limit. With 08:00 to
        // 18:00, 18:00:00 is admitted and 18:00:01 is not; with 22:00 to 06:00, 23:00 fails
        // because it is after the end, and 05:00 because it is before the start.
        if (!agora.isValid() || agora < ini || agora > fim) {
            disconnect();
            info(QStringLiteral("Sem permissão para acessar o sistema neste horário. Limitação imposta no cadastro "
                                "de funcionários."));
            return false;
        }
    }
    // Must come before VerificaVersoes, VerificaMatriz and grant, which all read the clinic's row
    // in dsEmpresa.
    if (!LoginSession::openClinic(fun->value(QStringLiteral("Cli_ID")).toLongLong())) {
        disconnect();
        error(kClinicMissing);
        return false;
    }
    LoginSession::userAccepted(LoginKind::Clinica);
    if (!VerificaVersoes()) {
        disconnect();
        return false;
    }
    VariaveisConfiguracoes();
    VerificaMatriz();
    m_window.setDbImageLogoVisible(true);

    grant();
    Session.TipoAcessoLiberado = QStringLiteral("F");
    m_window.CarregaDadosGraficos(QStringLiteral("F"), Session.IDFuncionario);
    // The open datasets keep their rows without the connection: GravaRegistroLogin still takes
    // Cli_ID from dsEmpresa after this. The second disconnect follows the writing of the login
    // record.
    disconnect();
    GravaRegistroLogin();
    disconnect();
    return true;
}

// One person may have a row in several clinics. The password first narrows the rows, their clinics
// are opened in dsEmpresa, and the row for the clinic picked there becomes the session's row.
bool TLogin::loginAdministrator(const QString &login, const QString &hash)
{
    TDmClinica &m = dm();
    LoginServidor::conecta(*m.UniConnectionCliente);
    const qint64 id = LoginSession::loginNumber(login);
    if (id == 0 || !LoginSession::openAdministrator(id, hash)) {
        disconnect();
        m.dsUsuarioMestre->close();
        info(kWrongLogin);
        return false;
    }
    // Only the clinics whose row of this person accepts the password are offered.
    if (!LoginSession::openClinics(LoginSession::clinicIdsOf(*m.dsQueryUsuario))) {
        disconnect();
        info(QStringLiteral("Nenhuma clínica ativa, para o usuário."));
        m.dsUsuarioMestre->close();
        m_window.focusEditLogin();
        return false;
    }
    // With a single clinic its row is already the current one, so the chooser is shown only from
    // two upwards.
    if (m.dsEmpresa->recordCount() > 1)
        chooseClinic();
    // The session row is the chosen clinic's row that accepted the password.
    if (m.dsEmpresa->isEmpty() || !LoginSession::selectAdministratorRow(hash)) {
        disconnect();
        error(kClinicMissing);
        return false;
    }
    LoginSession::userAccepted(LoginKind::Administrativo);
    if (!VerificaVersoes()) {
        disconnect();
        return false;
    }
    VariaveisConfiguracoes();
    VerificaMatriz();
    m_window.setDbImageLogoVisible(true);

    grant();
    Session.TipoAcessoLiberado = QStringLiteral("A");
    m_window.CarregaDadosGraficos(QStringLiteral("F"), Session.IDFuncionario);
    disconnect();
    GravaRegistroLogin();
    disconnect();
    return true;
}

// Takes the login as text, without the conversion to a number that the other two kinds go through.
// openDoctor tells a missing doctor from a wrong password, but both get the same message.
bool TLogin::loginDoctor(const QString &login, const QString &hash)
{
    TDmClinica &m = dm();
    LoginServidor::conecta(*m.UniConnectionCliente);
    switch (LoginSession::openDoctor(login, hash)) {
    case LoginSession::DoctorRows::None:
        info(kWrongCrm);
        disconnect();
        return false;
    case LoginSession::DoctorRows::WrongPassword:
        disconnect();
        info(kWrongCrm);
        return false;
    case LoginSession::DoctorRows::Accepted:
        break;
    }
    // dsMedicoLogin now holds only the rows that accept the password: only their clinics are
    // offered, and the chosen clinic's row becomes the session row.
    if (!LoginSession::openClinics(LoginSession::clinicIdsOf(*m.dsMedicoLogin))) {
        disconnect();
        info(QStringLiteral("Nenhuma clínica ativa, contate a clínica para ativar a opção em cadastro de médico."));
        m.dsMedicoLogin->close();
        m_window.focusEditLogin();
        return false;
    }
    // With one clinic there is nothing to choose, so the row is selected straight away. With
    // several, the row can only be selected after the chooser has closed, and that selection may
    // fail.
    if (m.dsEmpresa->recordCount() == 1) {
        LoginSession::selectDoctorRow();
        Session.usuSistemaLogin = QStringLiteral("M");
        if (!VerificaVersoes()) {
            disconnect();
            return false;
        }
        VariaveisConfiguracoes();
        VerificaMatriz();
        m_window.setDbImageLogoVisible(true);
        LoginSession::userAccepted(LoginKind::Medico);
        LoginSession::doctorLevel();
    } else {
        if (!VerificaVersoes()) {
            disconnect();
            return false;
        }
        chooseClinic();
        if (!LoginSession::selectDoctorRow()) {
            info(QStringLiteral("Acesso não permitido para esta clínica, verifique se a clínica não desabilitou o "
                                "acesso."));
            // The attempt has gone past the chooser by now, so it is wound down through the normal
            // logoff, which closes the tabs, clears Session and closes the session datasets.
            btnSairClick();
            disconnect();
            return false;
        }
        LoginSession::doctorLevel();
        VariaveisConfiguracoes();
        LoginSession::userAccepted(LoginKind::Medico);
        m_window.setDbImageLogoVisible(true);
        VerificaMatriz();
    }
    grant();
    Session.TipoAcessoLiberado = QStringLiteral("M");
    m_window.CarregaDadosGraficos(QStringLiteral("M"), Session.IDFuncionario);
    disconnect();
    GravaRegistroLogin();
    disconnect();
    return true;
}

// The common end of the three login paths. It needs the clinic's row in dsEmpresa and, for an
// employee, the row in dscadFuncionario, so both must be open and on the right record before the
// call.
void TLogin::grant()
{
    TDmClinica &m = dm();
    const LoginKind kind = Session.loginKind;
    const QString name = LoginSession::grant(kind);
    m_window.showSession(m.dsEmpresa->value(QStringLiteral("Cli_Fantasia")).toString(),
                         QStringLiteral("Bem vindo(a) ") + name);
    // Individual menu flags exist only on the employee's row; the other kinds pass default flags,
    // and forLogin decides from the kind.
    const MenuDireitos::EmployeeFlags flags = kind == LoginKind::Clinica
                                                  ? MenuDireitos::EmployeeFlags::fromRow(*m.dscadFuncionario)
                                                  : MenuDireitos::EmployeeFlags{};
    const MenuDireitos::Grant g = MenuDireitos::forLogin(kind, flags, Session.LiberadAcessoT);
    m_window.applyMenuRights(g);
    if (g.startsNoticeBoard)
        m_window.startNoticeBoard();
    GravaLog(QStringLiteral("Efetuou login"));
    VerificaNovasMensagens();
    // what the program still owes the clerk (lot exports in doubt) is checked once the login is done
    ConferenciasPendentes::aposLogin();
}

// Tells whether the login may go on. The first half only offers a newer installer and never
// refuses; the second looks up the running version and refuses it when it is blocked or its end
// date has come. Cli_Beta of the current clinic selects the channel for both.
bool TLogin::VerificaVersoes()
{
    TDmClinica &m = dm();
    const bool beta = text(*m.dsEmpresa, "Cli_Beta") == QLatin1String("X");
    m_window.setLbBetaVisible(beta);

    CatalogDataset *versao = m.dsVersao;
    versao->close();
    versao->setParam(QStringLiteral("pTpSistema"), beta ? QStringLiteral("B") : QStringLiteral("C"));
    versao->open();
    // Without a published version (no row, or an empty one) there is nothing to download.
    const QString publicada = versao->isEmpty() ? QString() : text(*versao, "Sistema_Versao");
    if (!publicada.isEmpty() && publicada != Session.VersaoControle) {
        m_window.appendLbControleVersao(QStringLiteral(" está disponível a versão: ") + publicada);
        if (Dialogs::messageBox(QStringLiteral("Uma nova versão esta disponível, deseja baixar agora?"), kCaptionLogin,
                                Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::No)
            == Dialogs::Yes) {
            Dialogs::messageBox(QStringLiteral("O sistema está baixando a atualização em segundo plano, uma barra de "
                                               "progresso na parte inferior vai indicar o estado do download, ao "
                                               "terminar será solicitada a instalação."),
                                kCaptionLogin, Dialogs::Icon::Question, Dialogs::Ok, Dialogs::Ok);
            // The download goes on in the background, so the login continues with the version now
            // running, and that version must still pass the check below.
            m_window.startInstallerDownload(publicada, text(*versao, "Sistema_LocalUpdate"));
        }
    }

    CatalogDataset *ativa = m.dsVersaoAtiva;
    ativa->close();
    ativa->setParam(QStringLiteral("pVerVersao"), Session.VersaoControle);
    // A clinic outside the beta channel is "F" in this query but "C" in the one above; the two
    // letters are not interchangeable.
    ativa->setParam(QStringLiteral("pBeta"), beta ? QStringLiteral("B") : QStringLiteral("F"));
    ativa->open();
    // A version without a row here has no end date to enforce and is accepted.
    if (ativa->isEmpty())
        return true;
    // Today counts from midnight, so an end of 10 June 00:00 makes 9 June the last day of use: on
    // the 10th both values are equal and the version is refused.
    const QDateTime hoje(Clock::today(), QTime(0, 0));
    const QDateTime fim = ativa->field(QStringLiteral("VerDataFim")).toDateTime(); // empty: long past
    if (text(*ativa, "VerStatus") == QLatin1String("B") || !fim.isValid() || !(hoje < fim)) {
        info(QStringLiteral("Esta versão não recebe mais suporte, atualize para uma versão mais recente."));
        return false;
    }
    // 360 hours are 15 days, limit included. On 1 June an end of 16 June 00:00 gives the warning
    // and one of 17 June does not. The login goes on either way.
    if (fim <= hoje.addSecs(360 * 3600))
        Dialogs::showMessage(
            QStringLiteral("Atualize para uma versão mais recente, esta versão não funcionará a partir de: ")
            + fim.date().toString(QStringLiteral("dd/MM/yyyy")));
    return true;
}

void TLogin::VariaveisConfiguracoes()
{
    LoginSession::loadOtherSettings();
}

// A null, zero or negative Cli_IDMatriz means the clinic has no matriz, and the label is hidden.
// An id without a row still shows the label, with a text saying so.
void TLogin::VerificaMatriz()
{
    TDmClinica &m = dm();
    const qint64 matriz = m.dsEmpresa->value(QStringLiteral("Cli_IDMatriz")).toLongLong();
    if (matriz <= 0) {
        m_window.setLbMatrizVisible(false);
        return;
    }
    CatalogDataset *ds = m.dsMatriz;
    ds->close();
    ds->setParam(QStringLiteral("pCLIID"), matriz);
    ds->open();
    if (!ds->isEmpty())
        m_window.setLbMatriz(QStringLiteral("Matriz: ") + ds->value(QStringLiteral("Cli_Fantasia")).toString(), 1);
    else
        m_window.setLbMatriz(QStringLiteral("Matriz não encontrada"), -1);
}

void TLogin::GravaRegistroLogin()
{
    TDmClinica &m = dm();
    LoginServidor::registraLogin(*m.UniConnectionCliente,
                                 {m.dsEmpresa->value(QStringLiteral("Cli_ID")),
                                  LoginSession::tipoAcesso(Session.loginKind), Session.IDFuncionario, Session.LoginPor,
                                  m.ComputerInfo.ipAddress(), m_window.lbIpExternoText().left(15),
                                  m.ComputerInfo.computerName(), m.ComputerInfo.osName(), Session.VersaoControle});
}

// Opens the query for the logged user and leaves it open for whoever reads it. The id is paired
// with a letter for the kind of user because it comes from a different table for each kind, and
// the same number may occur in more than one.
void TLogin::VerificaNovasMensagens()
{
    TDmClinica &m = dm();
    CatalogDataset *ds = m.dsVerificaNovaMensagem;
    ds->close();
    QVariant id;
    QString origem;
    switch (Session.loginKind) {
    case LoginKind::Clinica:
        id = m.dscadFuncionario->value(QStringLiteral("Fun_ID"));
        origem = QStringLiteral("F");
        break;
    case LoginKind::Administrativo:
        id = m.dsUsuarioMestre->value(QStringLiteral("Usu_ID"));
        origem = QStringLiteral("A");
        break;
    case LoginKind::Medico:
        id = m.dsMedicoLogin->value(QStringLiteral("Med_ID"));
        origem = QStringLiteral("M");
        break;
    case LoginKind::None:
        break;
    }
    ds->setParam(QStringLiteral("pParaFunID"), id);
    ds->setParam(QStringLiteral("pparaFunOrigem"), origem);
    ds->setParam(QStringLiteral("pCliId"), m.dsEmpresa->value(QStringLiteral("Cli_ID")));
    ds->open();
}

bool TLogin::Logout()
{
    // Tabs are closed first, so the check that follows sees only the forms that remain. If some
    // do, the logoff stops here with Session and the datasets untouched, and the user stays logged
    // in.
    m_window.FechaAbas();
    if (m_window.VerificaFormsAbertos()) {
        info(QStringLiteral("Alguns formulários se encontram em aberto."));
        return false;
    }
    Session.logout();
    GravaLog(QStringLiteral("Efetuou logoff"));
    m_window.showLoggedOut();
    // Tests the pointer directly instead of calling dm(), which would throw: a logoff without the
    // data module still completes.
    if (DmClinica) {
        DmClinica->closeSessionDatasets();
        disconnect();
    }
    return true;
}
