#include "TestSession.h"

#include <QCryptographicHash>
#include <stdexcept>

#include "TestDatabase.h"
#include "VestrelConstants.h"
#include "data/DmClinicaDados.h"
#include "data/DmDataArquivo.h"
#include "data/Session.h"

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

QString sha1(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Sha1).toHex());
}

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(("TestSession: " + what).toStdString());
}

// Opens dsEmpresa on every clinic of the ids, ordered by name, positioned on `cliId`.
void openClinics(const QList<qint64> &ids, qint64 cliId)
{
    CatalogDataset *empresa = DmClinica->dsEmpresa;
    empresa->close();
    QStringList terms;
    for (qint64 id : ids)
        terms << QStringLiteral("Cli_ID=%1").arg(id);
    empresa->setSql(CatalogSql::empresaSelect() + QStringLiteral("Where ") + terms.join(QStringLiteral(" OR "))
                    + QStringLiteral(" ORDER BY Cli_Nome"));
    empresa->open();
    if (!empresa->locate(QStringLiteral("Cli_ID"), cliId))
        fail(QStringLiteral("clinic %1 not found").arg(cliId));
}

QList<qint64> idsOf(Dataset &rows)
{
    QList<qint64> ids;
    for (rows.first(); !rows.eof(); rows.next())
        ids << rows.value(QStringLiteral("Cli_ID")).toLongLong();
    return ids;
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
    return {};
}

void loginAs(User user, qint64 cliId)
{
    TDmClinica &dm = dataModule();
    dm.closeSessionDatasets();
    dm.dsEmpresa->restoreDefinition();
    Session.beginAttempt();
    const QString hash = sha1(passwordOf(user));
    Session.UserIDID = hash;
    Session.GuiasValorNaoEditavel = false;

    QString name;
    qint64 userId = 0;
    switch (user) {
    case User::FuncionarioTodos:
    case User::FuncionarioNenhum: {
        const qint64 funId = user == User::FuncionarioTodos ? 1 : 2;
        CatalogDataset *fun = dm.dscadFuncionario;
        fun->close();
        fun->setParam(QStringLiteral("pFUNID"), funId);
        fun->setParam(QStringLiteral("pFUNSENHA"), hash);
        fun->open();
        if (fun->isEmpty())
            fail(QStringLiteral("demo employee %1 not found").arg(funId));
        if (fun->value(QStringLiteral("Cli_ID")).toLongLong() != cliId)
            fail(QStringLiteral("demo employee %1 does not work for clinic %2").arg(funId).arg(cliId));
        openClinics({cliId}, cliId);
        name = fun->value(QStringLiteral("Fun_Nome")).toString();
        userId = funId;
        Session.loginKind = LoginKind::Clinica;
        Session.usuSistemaLogin = QStringLiteral("F");
        Session.TipoAcessoLiberado = QStringLiteral("F");
        Session.LiberadAcessoT = QStringLiteral("S");
        Session.ArquivoTipoLibera = fun->value(QStringLiteral("FunRArquivo")).toString().trimmed() == QLatin1String("X");
        break;
    }
    case User::Administrador: {
        // The person's rows in every clinic share name and e-mail; the session row is the
        // one of the chosen clinic.
        CatalogDataset *q = dm.dsQueryUsuario;
        q->close();
        q->setSql(QStringLiteral("SELECT Usu_ID, Usu_Senha, Cli_ID FROM vestrel35_administradores.cad_usuariomestre "
                                 "WHERE Usu_Nome='Helena Administradora' ORDER BY Usu_ID"));
        q->open();
        const QList<qint64> clinics = idsOf(*q);
        if (!q->locate(QStringLiteral("Cli_ID"), cliId))
            fail(QStringLiteral("demo administrator not found in clinic %1").arg(cliId));
        userId = q->value(QStringLiteral("Usu_ID")).toLongLong();
        CatalogDataset *usu = dm.dsUsuarioMestre;
        usu->close();
        usu->setParam(QStringLiteral("pUsuID"), userId);
        usu->setParam(QStringLiteral("pUsuSenha"), hash);
        usu->open();
        if (usu->isEmpty())
            fail(QStringLiteral("demo administrator row missing"));
        openClinics(clinics, cliId);
        name = usu->value(QStringLiteral("Usu_Nome")).toString();
        Session.loginKind = LoginKind::Administrativo;
        Session.usuSistemaLogin = QStringLiteral("U");
        Session.TipoAcessoLiberado = QStringLiteral("A");
        Session.LiberadAcessoT = QStringLiteral("S");
        break;
    }
    case User::Medico: {
        CatalogDataset *med = dm.dsMedicoLogin;
        med->close();
        med->setParam(QStringLiteral("pMedCRM"), QStringLiteral("CRM123456"));
        med->open();
        const QList<qint64> clinics = idsOf(*med);
        if (!med->locate(QStringLiteral("Cli_ID"), cliId))
            fail(QStringLiteral("demo doctor not active in clinic %1").arg(cliId));
        openClinics(clinics, cliId);
        name = med->value(QStringLiteral("Med_Nome")).toString();
        userId = med->value(QStringLiteral("Med_ID")).toLongLong();
        Session.loginKind = LoginKind::Medico;
        Session.usuSistemaLogin = QStringLiteral("M");
        Session.TipoAcessoLiberado = QStringLiteral("M");
        Session.LiberadAcessoT = med->value(QStringLiteral("Med_Adm")).toString().trimmed() == QLatin1String("X")
                                     ? QStringLiteral("S")
                                     : QStringLiteral("N");
        break;
    }
    }
    // The clinic's "other settings": guide values not editable from the agenda.
    CatalogDataset *q = dm.dsQuery;
    q->close();
    q->setSql(QStringLiteral("CALL sp_variaveisconfiguracoes(:pCliID, :pOrigem) "));
    q->setParam(QStringLiteral("pCliID"), cliId);
    q->setParam(QStringLiteral("pOrigem"), QStringLiteral("O"));
    q->open();
    Session.GuiasValorNaoEditavel = !q->isEmpty() && q->value(QStringLiteral("c1")).toString() == QLatin1String("S");
    q->close();

    Session.usuIDLogin = userId;
    Session.IDFuncionario = userId;
    Session.IDClinica = dm.dsEmpresa->value(QStringLiteral("Cli_ID")).toLongLong();
    Session.LoginPor = name;
}

void logout()
{
    if (DmClinica)
        DmClinica->closeSessionDatasets();
    Session.logout();
    Session.loginKind = LoginKind::None;
}

} // namespace TestSession
