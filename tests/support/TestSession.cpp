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
    throw std::runtime_error(QString("TestSession: " + what).toStdString());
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

// Re-opens a dataset with the parameters given; fails with `missing` when it finds no row.
void openWith(Dataset &ds, const QList<std::pair<const char *, QVariant>> &params, const QString &missing)
{
    ds.close();
    for (const auto &[name, value] : params)
        ds.setParam(QLatin1String(name), value);
    ds.open();
    if (ds.isEmpty())
        fail(missing);
}

// The kind of the login and the rights the panel grants it.
void grant(LoginKind kind, const char *sistema, const char *tipo, const QString &rights)
{
    Session.loginKind = kind;
    Session.usuSistemaLogin = QLatin1String(sistema);
    Session.TipoAcessoLiberado = QLatin1String(tipo);
    Session.LiberadAcessoT = rights;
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
        openWith(*fun, {{"pFUNID", funId}, {"pFUNSENHA", hash}}, QStringLiteral("demo employee %1 not found").arg(funId));
        if (fun->value(QStringLiteral("Cli_ID")).toLongLong() != cliId)
            fail(QStringLiteral("demo employee %1 does not work for clinic %2").arg(funId).arg(cliId));
        // the one-clinic text the login leaves for an employee
        openWith(*dm.dsEmpresa, {{"pCLIID", cliId}}, QStringLiteral("clinic %1 not found").arg(cliId));
        name = fun->value(QStringLiteral("Fun_Nome")).toString();
        userId = funId;
        grant(LoginKind::Clinica, "F", "F", QStringLiteral("S"));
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
        openWith(*usu, {{"pUsuID", userId}, {"pUsuSenha", hash}}, QStringLiteral("demo administrator row missing"));
        openClinics(clinics, cliId);
        name = usu->value(QStringLiteral("Usu_Nome")).toString();
        grant(LoginKind::Administrativo, "U", "A", QStringLiteral("S"));
        break;
    }
    case User::Medico: {
        CatalogDataset *med = dm.dsMedicoLogin;
        openWith(*med, {{"pMedCRM", QStringLiteral("CRM123456")}}, QStringLiteral("demo doctor not found"));
        const QList<qint64> clinics = idsOf(*med);
        if (!med->locate(QStringLiteral("Cli_ID"), cliId))
            fail(QStringLiteral("demo doctor not active in clinic %1").arg(cliId));
        openClinics(clinics, cliId);
        name = med->value(QStringLiteral("Med_Nome")).toString();
        userId = med->value(QStringLiteral("Med_ID")).toLongLong();
        grant(LoginKind::Medico, "M", "M",
              med->value(QStringLiteral("Med_Adm")).toString().trimmed() == QLatin1String("X") ? QStringLiteral("S")
                                                                                             : QStringLiteral("N"));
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
