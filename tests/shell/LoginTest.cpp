// The login and the logout of the three kinds of user on the throwaway database: who gets in,
// with which message otherwise, which clinic and user row the session takes, the version
// check, the session values, the login record and the logout.
#include <QDir>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "AppVersion.h"
#include "FixedClock.h"
#include "Hashes.h"
#include "LocalSettings.h"
#include "LoginSupport.h"
#include "TestSession.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "Session.h"

namespace {

// Shared by employees and administrators. In the cases below an unknown number and a wrong
// password get this same text, so the message does not tell which of the two boxes was wrong.
// Doctors get the CRM wording.
const QString kWrongLogin = QStringLiteral("Login ou senha não conferem.");
const QString kWrongCrm = QStringLiteral("CRM ou senha não conferem.");
const QString kCaptionLogin = QStringLiteral("VESTREL DIZEZURI");

QString sha1(const QString &s)
{
    // The expected hashes come from the Hashes class itself, so these tests check that the login
    // stores and compares that hash, not that the SHA-1 is computed correctly.
    return Hashes::SHA1FromString(s);
}

QString scalar(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("login-tests")));
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<none>");
    return q.value(0).toString();
}

// GoogleTest builds a new fixture for each test, so the clock, the dialogs and the window start
// fresh by themselves. The database, the settings folder, the data module and the global Session
// outlive a test, which is why SetUp and TearDown put them back by hand.
class LoginFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSession::dataModule();
        TestSession::logout();
        // The tests count and edit rows of these tables, so each test has to begin with the demo
        // rows. WhoGetsInAndTheMessageOtherwise, for one, expects log_acesso to hold just its own
        // logins.
        TestDatabase::reset({"cad_funcionario", "cad_medicos", "configuracoes_formularios", "chat",
                             "vestrel35_administradores.cad_usuariomestre", "vestrel35_administradores.cad_clientes",
                             "vestrel35_administradores.sistema_versao", "vestrel35_administradores.versao_ativa",
                             "vestrel35_administradores.log_acesso"});
        // The login reads the local settings file, so a path stored by another test would
        // otherwise turn up in this one's session.
        QDir(LocalSettings::folder()).removeRecursively();
        Session = SessionState{};
        // Replacing the whole SessionState drops the program's version as well, so it is set again
        // right after. Tests that blank the session inside a loop repeat the same pair of lines in
        // the same order.
        Session.VersaoControle = AppVersion::text();
    }
    void TearDown() override
    {
        TestSession::logout();
        // The versions and accounts changed here would refuse the logins of later tests.
        TestDatabase::reset({"vestrel35_administradores.sistema_versao", "vestrel35_administradores.versao_ativa",
                             "vestrel35_administradores.cad_usuariomestre", "vestrel35_administradores.cad_clientes"});
    }

    bool enter(LoginKind kind, const QString &login, const QString &senha)
    {
        // Each attempt gets its own short-lived TLogin. What one attempt hands to the next
        // therefore lives in the window, the global Session and the data module, not in the login
        // object.
        return TLogin(window).btnEntrarClick(kind, login, senha);
    }
    // The one message box the attempt showed: its text (checked to be an information box with
    // the program's caption and an OK button).
    QString onlyMessage() const
    {
        // With no dialog or with several, the result is a text such as "<2 dialogs: A | B>". It
        // matches no expected message, so the caller's comparison fails and prints what was shown
        // instead of the test stopping here.
        if (dialogs.shown().size() != 1)
            return QStringLiteral("<%1 dialogs: %2>").arg(dialogs.shown().size()).arg(dialogs.texts().join(" | "));
        const ScriptedDialogs::Shown &s = dialogs.shown().first();
        // These are EXPECT checks, not ASSERT, because the function has to return a value: a fatal
        // GoogleTest assertion is allowed only in a function that returns void.
        EXPECT_EQ(s.caption, kCaptionLogin);
        EXPECT_EQ(s.buttons, Dialogs::Ok);
        return s.text;
    }

    // Every information box of the test answered with OK (add specific scripts before it).
    void acceptMessages()
    {
        // Both kinds of dialog need an answer: the refusals come as message boxes, while the
        // warning about the end of support is a plain message.
        dialogs.answerMessageBox(Dialogs::Ok).always();
        dialogs.acceptMessage().always();
    }

    // The pinned time stands for the workstation's clock, and HoursWindowByTheServersClock moves
    // it. The end dates in SupportWindow are laid out around this day, 10 March 2026, so changing
    // it means changing those cases too.
    FixedClock clock{QDateTime(QDate(2026, 3, 10), QTime(10, 0))};
    ScriptedDialogs dialogs;
    RecordingWindow window;
};

// Right and wrong passwords, a stored hash typed as the password, empty boxes and typed text
// that tries to be SQL, for each kind of user.
TEST_F(LoginFixture, WhoGetsInAndTheMessageOtherwise)
{
    struct Case
    {
        LoginKind kind;
        QString login;
        QString senha;
        QString message; // empty: granted
        int chooserRow;  // the row picked when the chooser shows (-1: it must not show)
    };
    // The stored hashes are typed as passwords below. The login hashes whatever is typed, so a
    // stored hash is hashed a second time and no longer matches the column.
    const QString funHash = sha1(QStringLiteral("Func2026"));
    const QString admHash = sha1(QStringLiteral("Admin2026"));
    const QString medHash = sha1(QStringLiteral("Medico2026"));
    // The long numbers sit at the edges of 64-bit integers. 9223372036854775808 is 2^63, one above
    // the largest signed value, and 18446744073709551616 is 2^64, which would wrap to 0 in an
    // unsigned one. They must end as an ordinary refusal, not as some other user's number.
    const QList<Case> cases = {
        // employees
        {LoginKind::Clinica, "1", "Func2026", {}, -1},
        {LoginKind::Clinica, "2", "Recep2026", {}, -1},
        {LoginKind::Clinica, "1", "func2026", kWrongLogin, -1},
        {LoginKind::Clinica, "1", funHash, kWrongLogin, -1},
        {LoginKind::Clinica, "2", "Func2026", kWrongLogin, -1},
        {LoginKind::Clinica, "3", "Func2026", kWrongLogin, -1},
        {LoginKind::Clinica, "99999999999999999999", "Func2026", kWrongLogin, -1},
        {LoginKind::Clinica, "9223372036854775808", "Func2026", kWrongLogin, -1},
        {LoginKind::Clinica, "1 OR 1=1", "x' OR '1'='1", kWrongLogin, -1},
        {LoginKind::Clinica, "", "Func2026", "Informe o login", -1},
        {LoginKind::Clinica, "   ", "Func2026", "Informe o login", -1},
        {LoginKind::Clinica, "1", "", "Informe a senha", -1},
        // administrators: the same person in both clinics
        {LoginKind::Administrativo, "1", "Admin2026", {}, 0},
        {LoginKind::Administrativo, "2", "Admin2026", {}, 1},
        {LoginKind::Administrativo, "1", admHash, kWrongLogin, -1},
        {LoginKind::Administrativo, "1", "Admin2025", kWrongLogin, -1},
        {LoginKind::Administrativo, "18446744073709551616", "Admin2026", kWrongLogin, -1},
        {LoginKind::Administrativo, "1;DELETE FROM cad_usuariomestre", "Admin2026", kWrongLogin, -1},
        {LoginKind::Administrativo, "", "", "Informe o login", -1},
        // doctors: the council registration
        {LoginKind::Medico, "CRM123456", "Medico2026", {}, 1},
        {LoginKind::Medico, "CRM123456", medHash, kWrongCrm, -1},
        {LoginKind::Medico, "CRM123456", "Medico 2026", kWrongCrm, -1},
        {LoginKind::Medico, "CRM654321", "Medico2026", kWrongCrm, -1},
        {LoginKind::Medico, "' OR ''='", "' OR ''='", kWrongCrm, -1},
        {LoginKind::Medico, "CRM123456", "", "Informe a senha", -1},
        // no kind chosen
        {LoginKind::None, "1", "Func2026", "Marque a opção de SISTEMA.", -1},
    };
    // Called once for the whole loop: clearShown empties the record of what was shown, but these
    // answers stay in force for the later cases.
    acceptMessages();
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1, login \"%2\", password \"%3\"")
                         .arg(int(c.kind))
                         .arg(c.login, c.senha)
                         .toStdString());
        // Everything an attempt can leave behind is put back before the next case. The logout
        // alone is not enough, because it keeps UserIDID: consecutive cases that type the same
        // password would then pass the hash check on the value of the case before.
        TestSession::logout();
        Session = SessionState{};
        Session.VersaoControle = AppVersion::text();
        window = RecordingWindow{};
        dialogs.clearShown();
        if (c.chooserRow >= 0)
            pickClinic(dialogs, c.chooserRow);

        const bool granted = enter(c.kind, c.login, c.senha);
        // An empty message in the table stands for a granted login, so this one line checks the
        // outcome of both sorts of case.
        EXPECT_EQ(granted, c.message.isEmpty());
        EXPECT_EQ(window.loggedIn, granted);
        if (granted) {
            // Counts message boxes alone, so that the clinic chooser of an administrator or a
            // doctor is not held against a granted login.
            EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::MessageBox), 0) << dialogs.texts().join(" | ").toStdString();
            EXPECT_NE(Session.usuIDLogin, 0);
        } else {
            EXPECT_EQ(onlyMessage(), c.message);
            EXPECT_EQ(dialogs.shown().first().icon, Dialogs::Icon::Information);
            EXPECT_EQ(Session.usuIDLogin, 0);
            EXPECT_TRUE(Session.LoginPor.isEmpty());
        }
        // Whatever reached the user query keeps the hash of what was typed.
        if (c.kind != LoginKind::None && !c.login.trimmed().isEmpty() && !c.senha.isEmpty()) {
            // This holds for refused logins too. In the case that types the stored hash of
            // "Func2026", UserIDID becomes the hash of that hash. A filled UserIDID is therefore
            // no sign that somebody is logged in.
            EXPECT_EQ(Session.UserIDID, sha1(c.senha));
        }
    }
    // No typed text reached the tables as SQL.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vestrel35_administradores.cad_usuariomestre"), QStringLiteral("2"));
    // One record for each granted case: two employees, two administrators and one doctor make
    // five. The refused attempts add no record.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vestrel35_administradores.log_acesso"), QStringLiteral("5"));
}

// The focus goes back to the box that was left empty.
TEST_F(LoginFixture, EmptyBoxesGetTheFocus)
{
    acceptMessages();
    EXPECT_FALSE(enter(LoginKind::Clinica, {}, QStringLiteral("x")));
    EXPECT_FALSE(enter(LoginKind::Clinica, QStringLiteral("1"), {}));
    // Both lists run over the two attempts without being cleared. One entry per attempt shows that
    // each stopped at its own empty box, and the order shows which box belongs to which attempt.
    EXPECT_EQ(window.focus, (QStringList{QStringLiteral("editlogin"), QStringLiteral("editSenha")}));
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Informe o login"), QStringLiteral("Informe a senha")}));
}

// A character outside ASCII counts as "?" in the hash, as the stored passwords were made.
TEST_F(LoginFixture, APasswordOutsideAsciiHashesItAsAQuestionMark)
{
    // The typed "é" is one character, though two bytes in UTF-8, and it has to count as a single
    // "?". Hashing the UTF-8 bytes instead would give another value and lock out users whose
    // password has an accent.
    execAsProgram(QStringLiteral("UPDATE cad_funcionario SET Fun_Senha='%1' WHERE Fun_ID=2").arg(sha1("Recep?2026")));
    EXPECT_TRUE(enter(LoginKind::Clinica, QStringLiteral("2"), QStringLiteral("Recepé2026")));
    EXPECT_EQ(Session.UserIDID, sha1(QStringLiteral("Recep?2026")));
}

// The number and the password are right here, and the status alone refuses the login, with its own
// message instead of the one for a wrong password. The refusal must also let go of the client
// connection, which the last check looks at.
TEST_F(LoginFixture, AnInactiveEmployeeIsRefused)
{
    execAsProgram("UPDATE cad_funcionario SET Fun_Status='R' WHERE Fun_ID=2");
    acceptMessages();
    EXPECT_FALSE(enter(LoginKind::Clinica, QStringLiteral("2"), QStringLiteral("Recep2026")));
    EXPECT_EQ(onlyMessage(), QStringLiteral("Sem permissão para acessar o sistema."));
    EXPECT_FALSE(DmClinica->UniConnectionCliente->isHeld());
}

// The hours window is checked against the server's clock, both ends included; the
// workstation's clock plays no part.
TEST_F(LoginFixture, HoursWindowByTheServersClock)
{
    // Fun_LimiteAcesso='S' switches the limit on for this employee, and the two times are its
    // ends.
    execAsProgram("UPDATE cad_funcionario SET Fun_LimiteAcesso='S', Fun_LimitIni='08:00', Fun_LimitFim='18:00' "
                  "WHERE Fun_ID=2");
    ServerClock server(QStringLiteral("12:00:00"));
    acceptMessages();
    const QString refused = QStringLiteral("Sem permissão para acessar o sistema neste horário. Limitação imposta no "
                                           "cadastro de funcionários.");
    struct Case
    {
        const char *server;
        QTime workstation;
        bool admitted;
    };
    // The workstation's time contradicts the expected result in every case. At 08:00:00 on the
    // server the workstation says 03:00, outside the window, and the user gets in; at 18:01:00 it
    // says 12:00, inside the window, and the user is refused. A check that used the wrong clock
    // would fail all five.
    for (const Case &c : {Case{"08:00:00", QTime(3, 0), true}, Case{"18:00:00", QTime(3, 0), true},
                          Case{"18:01:00", QTime(12, 0), false}, Case{"07:59:59", QTime(12, 0), false},
                          Case{"13:15:00", QTime(23, 0), true}}) {
        SCOPED_TRACE(c.server);
        TestSession::logout();
        dialogs.clearShown();
        server.set(QLatin1String(c.server));
        clock.set(QDateTime(QDate(2026, 3, 10), c.workstation));
        EXPECT_EQ(enter(LoginKind::Clinica, QStringLiteral("2"), QStringLiteral("Recep2026")), c.admitted);
        if (!c.admitted) {
            EXPECT_EQ(onlyMessage(), refused);
        }
    }
    // A window that starts after it ends admits nobody.
    execAsProgram("UPDATE cad_funcionario SET Fun_LimitIni='20:00', Fun_LimitFim='06:00' WHERE Fun_ID=2");
    // 23:00 would be inside if the window were taken to run over midnight. It is not: 23:00 is
    // past the start at 20:00 but also past the end at 06:00, so the login is refused.
    server.set(QStringLiteral("23:00:00"));
    dialogs.clearShown();
    EXPECT_FALSE(enter(LoginKind::Clinica, QStringLiteral("2"), QStringLiteral("Recep2026")));
    EXPECT_EQ(onlyMessage(), refused);
}

// The chooser lists the two demo clinics by name; the row picked is the session clinic, with
// the user's row of that clinic, and the branch shows its head office.
TEST_F(LoginFixture, ChooserOnTheTwoDemoClinics)
{
    for (LoginKind kind : {LoginKind::Administrativo, LoginKind::Medico}) {
        for (int row : {0, 1}) {
            SCOPED_TRACE(QStringLiteral("kind %1 row %2").arg(int(kind)).arg(row).toStdString());
            TestSession::logout();
            window = RecordingWindow{};
            QStringList listed;
            // The answer has to be scripted before the login, because the chooser opens while
            // enter is still running. The names it offered are collected in listed.
            pickClinic(dialogs, row, &listed);
            const bool granted = kind == LoginKind::Medico
                                     ? enter(kind, QStringLiteral("CRM123456"), QStringLiteral("Medico2026"))
                                     : enter(kind, QStringLiteral("1"), QStringLiteral("Admin2026"));
            ASSERT_TRUE(granted) << dialogs.texts().join(" | ").toStdString();
            EXPECT_EQ(listed, (QStringList{QStringLiteral("Clínica São Lucas"), QStringLiteral("São Lucas Campinas")}));
            const qint64 cli = row == 0 ? 1 : 2;
            // Picking a clinic does not narrow dsEmpresa: both clinics stay in it and the row it
            // stands on marks the choice. Code that moves this dataset to another row changes
            // which clinic its values come from.
            EXPECT_EQ(DmClinica->dsEmpresa->recordCount(), 2);
            EXPECT_EQ(DmClinica->dsEmpresa->value("Cli_ID").toLongLong(), cli);
            EXPECT_EQ(Session.IDClinica, cli);
            EXPECT_EQ(Session.usuIDLogin, cli); // the demo user's row of each clinic has the clinic's number
            // The casts give both branches of the conditional the same pointer type, so that one
            // check can serve the administrator's and the doctor's dataset.
            Dataset *user = kind == LoginKind::Medico ? static_cast<Dataset *>(DmClinica->dsMedicoLogin)
                                                      : static_cast<Dataset *>(DmClinica->dsUsuarioMestre);
            EXPECT_EQ(user->value("Cli_ID").toLongLong(), cli);
            EXPECT_EQ(window.lbClinica,
                      row == 0 ? QStringLiteral("Clínica São Lucas") : QStringLiteral("São Lucas Campinas"));
            if (row == 0) {
                // Row 0 is the head office itself, so the label naming a head office is hidden.
                // For the branch in row 1 it is filled and shown.
                EXPECT_EQ(window.lbMatrizVisible, 0);
            } else {
                EXPECT_EQ(window.lbMatriz, QStringLiteral("Matriz: Clínica São Lucas"));
                EXPECT_EQ(window.lbMatrizVisible, 1);
            }
        }
    }
}

// Clinic 2 is pointed at a head office numbered 77, which no demo clinic has. The login must still
// succeed, and the gap is told in the label instead of stopping the user.
TEST_F(LoginFixture, AHeadOfficeThatIsGoneIsSaid)
{
    execAsProgram("UPDATE vestrel35_administradores.cad_clientes SET Cli_IDMatriz=77 WHERE Cli_ID=2");
    pickClinic(dialogs, 1);
    ASSERT_TRUE(enter(LoginKind::Administrativo, QStringLiteral("1"), QStringLiteral("Admin2026")));
    EXPECT_EQ(window.lbMatriz, QStringLiteral("Matriz não encontrada"));
    // The visibility ends neither at the 0 recorded for a head office nor at the 1 recorded for a
    // branch whose head office is found.
    EXPECT_EQ(window.lbMatrizVisible, -1);
}

// Only the clinics whose row accepts the password are offered, and that row is the session's.
TEST_F(LoginFixture, OnlyTheRowsThatAcceptThePasswordCount)
{
    // A doctor whose password matches one clinic only.
    execAsProgram(QStringLiteral("UPDATE cad_medicos SET Med_Senha='%1' WHERE Med_ID=2").arg(sha1("Outra2026")));
    // No chooser answer is scripted here: with "Medico2026" accepted by the row of clinic 1 alone,
    // the login takes that clinic directly. Below, "Outra2026" leads the same CRM to clinic 2 in
    // the same way.
    ASSERT_TRUE(enter(LoginKind::Medico, QStringLiteral("CRM123456"), QStringLiteral("Medico2026")));
    EXPECT_EQ(Session.IDClinica, 1);
    EXPECT_EQ(DmClinica->dsEmpresa->recordCount(), 1);
    EXPECT_EQ(DmClinica->dsMedicoLogin->recordCount(), 1);
    EXPECT_EQ(Session.usuIDLogin, 1);
    TestSession::logout();
    ASSERT_TRUE(enter(LoginKind::Medico, QStringLiteral("CRM123456"), QStringLiteral("Outra2026")));
    EXPECT_EQ(Session.IDClinica, 2);
    EXPECT_EQ(DmClinica->dsMedicoLogin->value("Med_ID").toLongLong(), 2);
    TestSession::logout();

    // An administrator: another administrator of the branch comes first there, and the
    // person's branch row carries another number.
    execAsProgram("UPDATE vestrel35_administradores.cad_usuariomestre SET Usu_ID=7 WHERE Usu_ID=2");
    execAsProgram(
        QStringLiteral("INSERT INTO vestrel35_administradores.cad_usuariomestre "
                       "(Cli_ID, Usu_ID, Usu_Nome, Usu_Senha, Usu_Data, Usu_Fone, Usu_Email) VALUES "
                       "(2, 3, 'Rafael Gestor', '%1', '2024-03-01', '(19) 3222-0000', 'rafael@saolucas.example')")
            .arg(sha1("Rafael2026")));
    pickClinic(dialogs, 1);
    ASSERT_TRUE(enter(LoginKind::Administrativo, QStringLiteral("1"), QStringLiteral("Admin2026")));
    EXPECT_EQ(Session.IDClinica, 2);
    // The user typed 1, but the session takes 7, the number in the row of the picked clinic.
    // Taking the first administrator of clinic 2 instead would have logged in Rafael, number 3.
    EXPECT_EQ(Session.usuIDLogin, 7);
    EXPECT_EQ(Session.LoginPor, QStringLiteral("Helena Administradora"));
    EXPECT_EQ(DmClinica->dsUsuarioMestre->value("Usu_ID").toLongLong(), 7);
    TestSession::logout();

    // The branch row with another password: only the head office is offered.
    execAsProgram(QStringLiteral("UPDATE vestrel35_administradores.cad_usuariomestre SET Usu_Senha='%1' WHERE Usu_ID=7")
                      .arg(sha1("Outra2026")));
    ASSERT_TRUE(enter(LoginKind::Administrativo, QStringLiteral("1"), QStringLiteral("Admin2026")));
    EXPECT_EQ(Session.IDClinica, 1);
    // With a single clinic left there is nothing to choose, so the login goes straight to the head
    // office and no chooser answer is scripted.
    EXPECT_EQ(DmClinica->dsEmpresa->recordCount(), 1);
    TestSession::logout();
    dialogs.clearShown();
    acceptMessages();
    // Number 7 now has the password "Outra2026". That "Admin2026" still fits the same person's
    // head office row does not help: the row of the typed number has to accept the password.
    EXPECT_FALSE(enter(LoginKind::Administrativo, QStringLiteral("7"), QStringLiteral("Admin2026")));
    EXPECT_EQ(onlyMessage(), kWrongLogin);
}

// The users and their passwords are intact here, so each login passes the password check and fails
// afterwards, when no clinic is found. The employee gets an error box, while administrators and
// doctors get an information box with a text of their own.
TEST_F(LoginFixture, ClinicsThatAreGoneAreSaid)
{
    execAsProgram("DELETE FROM vestrel35_administradores.cad_clientes");
    acceptMessages();
    const QList<std::tuple<LoginKind, QString, QString, QString>> cases = {
        {LoginKind::Clinica, "1", "Func2026",
         "Um erro foi encontrado, tente novamente ou entre em contato com o suporte."},
        {LoginKind::Administrativo, "1", "Admin2026", "Nenhuma clínica ativa, para o usuário."},
        {LoginKind::Medico, "CRM123456", "Medico2026",
         "Nenhuma clínica ativa, contate a clínica para ativar a opção em cadastro de médico."},
    };
    for (const auto &[kind, login, senha, message] : cases) {
        dialogs.clearShown();
        EXPECT_FALSE(enter(kind, login, senha));
        EXPECT_EQ(onlyMessage(), message);
        EXPECT_EQ(dialogs.shown().first().icon,
                  kind == LoginKind::Clinica ? Dialogs::Icon::Error : Dialogs::Icon::Information);
    }
    // A login that failed this late must not leave the user's row open in the data module, where
    // other code could read it as the current user.
    EXPECT_FALSE(DmClinica->dsUsuarioMestre->isOpen());
    EXPECT_FALSE(DmClinica->dsMedicoLogin->isOpen());
}

// The version check: its refusals, its warning and the offer of a newer version.
class VersionFixture : public LoginFixture
{
protected:
    // The end date goes into the statement as raw SQL, so the caller passes the quotes with it, as
    // in "'2026-12-31'", or a bare NULL. The status is quoted here. The row is made for the
    // running version, the one the login looks up.
    void setSupport(const QString &status, const QString &fim)
    {
        execAsProgram(QStringLiteral("INSERT INTO vestrel35_administradores.versao_ativa "
                                     "(VerVersao, VerDataInicio, VerStatus, VerDataFim, VerSistema) "
                                     "VALUES ('%1', '2026-01-01', '%2', %3, 'F')")
                          .arg(AppVersion::text(), status, fim));
    }
    // Changes the row 'C' already in the table; if that row is gone, the statement does nothing.
    // Both %1 are filled by the one arg call, so the download address carries the same version as
    // the column.
    void setPublished(const QString &version)
    {
        execAsProgram(
            QStringLiteral("UPDATE vestrel35_administradores.sistema_versao SET Sistema_Versao='%1', "
                           "Sistema_LocalUpdate='https://downloads.example/Vestrel-%1.exe' WHERE Sistema_ID='C'")
                .arg(version));
    }
};

TEST_F(VersionFixture, SupportWindow)
{
    struct Case
    {
        QString status;
        QString fim; // SQL
        bool granted;
        QString message; // empty: none
    };
    const QString ended = QStringLiteral("Esta versão não recebe mais suporte, atualize para uma versão mais recente.");
    // Seen from 10 March 2026, an end date of that very day is already refused. The 11th to the
    // 25th, 1 to 15 days ahead, let the user in with a warning, and the 26th, 16 days ahead, gives
    // no message. Status "B" refuses even with an end date still to come, and "A" without an end
    // date refuses as well.
    const QList<Case> cases = {
        {"B", "'2026-12-31'", false, ended},
        {"A", "'2026-03-10'", false, ended},
        {"A", "'2026-03-09 23:59:59'", false, ended},
        {"A", "NULL", false, ended},
        {"A", "'2026-03-25'", true,
         "Atualize para uma versão mais recente, esta versão não funcionará a partir de: 25/03/2026"},
        {"A", "'2026-03-11'", true,
         "Atualize para uma versão mais recente, esta versão não funcionará a partir de: 11/03/2026"},
        {"A", "'2026-03-26'", true, {}},
    };
    acceptMessages();
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.status + " " + c.fim).toStdString());
        // The table is emptied first so that the row added next is the only one for this version
        // and no earlier case decides the result.
        execAsProgram("DELETE FROM vestrel35_administradores.versao_ativa");
        setSupport(c.status, c.fim);
        TestSession::logout();
        Session = SessionState{};
        Session.VersaoControle = AppVersion::text();
        dialogs.clearShown();
        EXPECT_EQ(enter(LoginKind::Clinica, QStringLiteral("1"), QStringLiteral("Func2026")), c.granted);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        } else {
            ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join(" | ").toStdString();
            EXPECT_EQ(dialogs.shown().first().text, c.message);
            // The warning is the plain message; the refusal an information box.
            EXPECT_EQ(dialogs.shown().first().kind,
                      c.granted ? ScriptedDialogs::Kind::Message : ScriptedDialogs::Kind::MessageBox);
        }
        if (!c.granted) {
            // A refusal of the version check leaves the user's kind and id until the next attempt.
            EXPECT_EQ(Session.usuSistemaLogin, QStringLiteral("F"));
            // The user is already identified when the version check refuses, so the id stays at 1,
            // unlike after a wrong password, where it is 0. Only LoginPor, still empty, and the
            // window show that nobody got in, so the id by itself proves no completed login.
            EXPECT_EQ(Session.usuIDLogin, 1);
            EXPECT_TRUE(Session.LoginPor.isEmpty());
            EXPECT_FALSE(window.loggedIn);
            EXPECT_FALSE(DmClinica->UniConnectionCliente->isHeld());
        }
    }
}

TEST_F(VersionFixture, ANewerVersionIsOfferedAndTheAnswerKept)
{
    setPublished(QStringLiteral("3.9.0.0"));
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        TestSession::logout();
        window = RecordingWindow{};
        dialogs.clearShown();
        // The second argument is the beginning of the question, which ties the answer to that box.
        // On Yes a second box follows with an OK button alone, and it needs an answer of its own.
        dialogs.answerMessageBox(yes ? Dialogs::Yes : Dialogs::No, QStringLiteral("Uma nova versão esta disponível"));
        if (yes)
            dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O sistema está baixando a atualização"));
        // The offer does not decide the login: the user gets in with either answer. The label with
        // the newer version is also filled both times, and the answer decides only whether a
        // download starts.
        ASSERT_TRUE(enter(LoginKind::Clinica, QStringLiteral("1"), QStringLiteral("Func2026")));
        const ScriptedDialogs::Shown &q = dialogs.shown().first();
        EXPECT_EQ(q.text, QStringLiteral("Uma nova versão esta disponível, deseja baixar agora?"));
        EXPECT_EQ(q.icon, Dialogs::Icon::Question);
        EXPECT_EQ(q.buttons, Dialogs::Yes | Dialogs::No);
        EXPECT_EQ(q.defaultButton, Dialogs::No);
        EXPECT_EQ(window.lbControleVersao, QStringLiteral(" está disponível a versão: 3.9.0.0"));
        if (yes) {
            ASSERT_EQ(dialogs.shown().size(), 2);
            EXPECT_EQ(dialogs.shown().at(1).icon, Dialogs::Icon::Question);
            EXPECT_EQ(dialogs.shown().at(1).buttons, Dialogs::Ok);
            ASSERT_EQ(window.downloads.size(), 1);
            EXPECT_EQ(window.downloads.first(),
                      std::make_pair(QStringLiteral("3.9.0.0"),
                                     QStringLiteral("https://downloads.example/Vestrel-3.9.0.0.exe")));
        } else {
            EXPECT_EQ(dialogs.shown().size(), 1);
            EXPECT_TRUE(window.downloads.isEmpty());
        }
    }
}

// No published version (no row, or an empty one): nothing is offered.
TEST_F(VersionFixture, NothingPublishedNothingOffered)
{
    // The order matters: the first statement needs the row 'C' that the second one deletes.
    for (const char *sql :
         {"UPDATE vestrel35_administradores.sistema_versao SET Sistema_Versao='' WHERE Sistema_ID='C'",
          "DELETE FROM vestrel35_administradores.sistema_versao"}) {
        execAsProgram(QLatin1String(sql));
        TestSession::logout();
        window = RecordingWindow{};
        dialogs.clearShown();
        ASSERT_TRUE(enter(LoginKind::Clinica, QStringLiteral("1"), QStringLiteral("Func2026")));
        EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        EXPECT_TRUE(window.lbControleVersao.isEmpty());
    }
}

// A beta clinic shows lbBeta and is asked about the beta channel.
TEST_F(VersionFixture, BetaClinicsUseTheBetaChannel)
{
    execAsProgram("UPDATE vestrel35_administradores.cad_clientes SET Cli_Beta='X' WHERE Cli_ID=1");
    execAsProgram("UPDATE vestrel35_administradores.sistema_versao SET Sistema_Versao='4.0.0.0' WHERE Sistema_ID='B'");
    execAsProgram(QStringLiteral("INSERT INTO vestrel35_administradores.versao_ativa "
                                 "(VerVersao, VerDataInicio, VerStatus, VerDataFim, VerSistema) "
                                 "VALUES ('%1', '2026-01-01', 'B', NULL, 'F')")
                      .arg(AppVersion::text())); // the general channel's refusal does not apply
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Uma nova versão"));
    ASSERT_TRUE(enter(LoginKind::Clinica, QStringLiteral("1"), QStringLiteral("Func2026")));
    EXPECT_EQ(window.lbBeta, 1);
    EXPECT_EQ(window.lbControleVersao, QStringLiteral(" está disponível a versão: 4.0.0.0"));
}

// The session after each kind of login (the same as the tests' session helper leaves), the
// home page, the login record, and what the logout clears.
TEST_F(LoginFixture, SessionAfterEachKindAndAfterTheLogout)
{
    // This setting belongs to clinic 1 alone and is what GuiasValorNaoEditavel reflects. In the
    // table below it is true for the three logins that end in clinic 1 and false for the
    // administrator, who picks clinic 2.
    execAsProgram("UPDATE configuracoes_formularios SET c1='S' WHERE Cli_id=1 AND confOrigem='O'");
    struct Case
    {
        TestSession::User user;
        LoginKind kind;
        QString login;
        int chooserRow;
        QString name;
        QString sistema, tipo, nivel;
        qint64 id;
        qint64 cli;
        bool arquivo;
        bool guias;
        QString chart;
        int noticeBoards;
        int clinics;
    };
    // The administrator's line is where similar fields part. The login typed is 1, but row 1 of
    // the chooser leads to clinic 2 and so to user id 2; usuSistemaLogin is "U" while
    // TipoAcessoLiberado is "A"; and the chart is asked for with "F", as for an employee.
    const QList<Case> cases = {
        {TestSession::User::FuncionarioTodos, LoginKind::Clinica, "1", -1, "Ana Faturista", "F", "F", "S", 1, 1, true,
         true, "F", 1, 1},
        {TestSession::User::FuncionarioNenhum, LoginKind::Clinica, "2", -1, "Bruno Recepção", "F", "F", "S", 2, 1,
         false, true, "F", 0, 1},
        {TestSession::User::Administrador, LoginKind::Administrativo, "1", 1, "Helena Administradora", "U", "A", "S", 2,
         2, false, false, "F", 1, 2},
        {TestSession::User::Medico, LoginKind::Medico, "CRM123456", 0, "Dr. José Araújo", "M", "M", "S", 1, 1, false,
         true, "M", 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TestSession::logout();
        Session = SessionState{};
        Session.VersaoControle = AppVersion::text();
        window = RecordingWindow{};
        if (c.chooserRow >= 0)
            pickClinic(dialogs, c.chooserRow);
        const QString senha = TestSession::passwordOf(c.user);
        ASSERT_TRUE(enter(c.kind, c.login, senha)) << dialogs.texts().join(" | ").toStdString();

        EXPECT_EQ(Session.loginKind, c.kind);
        EXPECT_EQ(Session.LoginPor, c.name);
        EXPECT_EQ(Session.usuIDLogin, c.id);
        // Despite its name this field takes the id of every kind of user, administrators and
        // doctors included. It identifies a person only together with the kind of login.
        EXPECT_EQ(Session.IDFuncionario, c.id);
        EXPECT_EQ(Session.usuSistemaLogin, c.sistema);
        EXPECT_EQ(Session.TipoAcessoLiberado, c.tipo);
        EXPECT_EQ(Session.LiberadAcessoT, c.nivel);
        EXPECT_EQ(Session.UserIDID, sha1(senha));
        EXPECT_EQ(Session.IDClinica, c.cli);
        EXPECT_EQ(Session.cliId(), c.cli);
        EXPECT_EQ(Session.ArquivoTipoLibera, c.arquivo);
        EXPECT_EQ(Session.GuiasValorNaoEditavel, c.guias);
        EXPECT_EQ(DmClinica->dsEmpresa->recordCount(), c.clinics);
        // the home page
        EXPECT_EQ(window.lbNomeUsuario, QStringLiteral("Bem vindo(a) ") + c.name);
        EXPECT_TRUE(window.logo);
        EXPECT_EQ(window.charts, (QList<std::pair<QString, qint64>>{{c.chart, c.id}}));
        EXPECT_EQ(window.noticeBoardStarts, c.noticeBoards);
        EXPECT_TRUE(window.rights.showsMessagesIcon);
        EXPECT_FALSE(window.rights.items.isEmpty());
        // the new-message check ran for this user
        EXPECT_TRUE(DmClinica->dsVerificaNovaMensagem->isOpen());
        EXPECT_EQ(DmClinica->dsVerificaNovaMensagem->param("pParaFunID").toLongLong(), c.id);
        // The origin is the access type, not usuSistemaLogin. For the administrator that means "A"
        // and not "U", and with the wrong letter the check would look for another recipient's
        // messages.
        EXPECT_EQ(DmClinica->dsVerificaNovaMensagem->param("pparaFunOrigem").toString(), c.tipo);
        EXPECT_EQ(DmClinica->dsVerificaNovaMensagem->param("pCliId").toLongLong(), c.cli);
        EXPECT_FALSE(DmClinica->UniConnectionCliente->isHeld());

        // The login record of this attempt.
        EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT_WS('|', id_Clinica, id_TipoAcesso, id_Matricula, id_Nome, "
                                        "id_IPRemoto, id_VersaoAPP) FROM vestrel35_administradores.log_acesso "
                                        "ORDER BY Log_ID DESC LIMIT 1")),
                  QStringLiteral("%1|%2|%3|%4|203.0.113.45 vi|%5")
                      .arg(c.cli)
                      .arg(c.tipo)
                      .arg(c.id)
                      .arg(c.name, AppVersion::text()));

        // The tests' session helper leaves the same session.
        const SessionState viaLogin = Session;
        TestSession::loginAs(c.user, c.cli);
        for (auto [a, b] : {std::pair{viaLogin.LoginPor, Session.LoginPor},
                            {viaLogin.usuSistemaLogin, Session.usuSistemaLogin},
                            {viaLogin.TipoAcessoLiberado, Session.TipoAcessoLiberado},
                            {viaLogin.LiberadAcessoT, Session.LiberadAcessoT},
                            {viaLogin.UserIDID, Session.UserIDID}})
            EXPECT_EQ(a, b);
        // Fields that are not text are compared one by one, because the loop above walks over
        // pairs of a single type.
        EXPECT_EQ(viaLogin.usuIDLogin, Session.usuIDLogin);
        EXPECT_EQ(viaLogin.IDClinica, Session.IDClinica);
        EXPECT_EQ(viaLogin.ArquivoTipoLibera, Session.ArquivoTipoLibera);
        EXPECT_EQ(viaLogin.GuiasValorNaoEditavel, Session.GuiasValorNaoEditavel);
        EXPECT_EQ(viaLogin.loginKind, Session.loginKind);

        // The logout clears the user and closes the session datasets; the rest stays.
        ASSERT_TRUE(TLogin(window).btnSairClick());
        EXPECT_EQ(window.tabsClosed, 1);
        EXPECT_EQ(window.loggedOutShown, 1);
        EXPECT_EQ(Session.usuIDLogin, 0);
        EXPECT_TRUE(Session.usuSistemaLogin.isEmpty());
        EXPECT_TRUE(Session.LoginPor.isEmpty());
        EXPECT_FALSE(Session.isLoggedIn());
        // The access type, the level, the password hash, the clinic and IDFuncionario all survive
        // the logout. Code that needs to know whether somebody is logged in has to ask isLoggedIn
        // and not look at these.
        EXPECT_EQ(Session.TipoAcessoLiberado, c.tipo);
        EXPECT_EQ(Session.LiberadAcessoT, c.nivel);
        EXPECT_EQ(Session.UserIDID, sha1(senha));
        EXPECT_EQ(Session.IDClinica, c.cli);
        EXPECT_EQ(Session.IDFuncionario, c.id);
        EXPECT_FALSE(DmClinica->dsEmpresa->isOpen());
        EXPECT_FALSE(DmClinica->dscadFuncionario->isOpen());
        EXPECT_FALSE(DmClinica->UniConnectionCliente->isHeld());
    }
}

TEST_F(LoginFixture, AnOpenFormStopsTheLogoutAfterTheTabsAreClosed)
{
    ASSERT_TRUE(enter(LoginKind::Clinica, QStringLiteral("1"), QStringLiteral("Func2026")));
    window.formOpen = true;
    acceptMessages();
    EXPECT_FALSE(TLogin(window).btnSairClick());
    EXPECT_EQ(onlyMessage(), QStringLiteral("Alguns formulários se encontram em aberto."));
    // The tabs are closed before the open forms are looked for, so a refused logout has already
    // cost the user the tabs, although the session and its datasets stay as they were.
    EXPECT_EQ(window.tabsClosed, 1);
    EXPECT_EQ(window.loggedOutShown, 0);
    EXPECT_EQ(Session.usuIDLogin, 1);
    EXPECT_TRUE(DmClinica->dsEmpresa->isOpen());

    window.formOpen = false;
    dialogs.clearShown();
    // Once the form is gone, the same button completes the logout without a message: the refused
    // attempt left nothing behind that blocks the next one.
    EXPECT_TRUE(TLogin(window).btnSairClick());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // and a new login works on the closed datasets
    EXPECT_TRUE(enter(LoginKind::Clinica, QStringLiteral("2"), QStringLiteral("Recep2026")));
    EXPECT_EQ(Session.LoginPor, QStringLiteral("Bruno Recepção"));
}

TEST_F(LoginFixture, TheLoginReadsTheLocalSettingsFile)
{
    // Written before the login, because the path reaches the session when the login reads the
    // file. SetUp removed the folder, so the value checked below can come only from here.
    ASSERT_TRUE(LocalSettings::setValue(QStringLiteral("CaminhoAdobeReader"), QStringLiteral("Adobe"),
                                        QStringLiteral("/opt/leitor/AcroRd32.exe")));
    ASSERT_TRUE(enter(LoginKind::Clinica, QStringLiteral("1"), QStringLiteral("Func2026")));
    EXPECT_EQ(Session.LocalAdobeReader, QStringLiteral("/opt/leitor/AcroRd32.exe"));
    TestSession::logout();
    QDir(LocalSettings::folder()).removeRecursively();
    acceptMessages();
    EXPECT_FALSE(enter(LoginKind::Clinica, QStringLiteral("1"), QStringLiteral("errada")));
    // With the folder gone, even a refused login ends with an empty path: the reader found by the
    // earlier login is not carried over.
    EXPECT_TRUE(Session.LocalAdobeReader.isEmpty());
}

} // namespace
