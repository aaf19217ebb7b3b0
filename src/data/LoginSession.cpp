/*
 * Checks the login of an employee, administrator or doctor against the data module and copies the
 * accepted user into the global Session. An open function runs the query for the kind of user, and
 * the rows found tell which clinics the user may enter. Once a clinic is open in dsEmpresa,
 * selectAdministratorRow or selectDoctorRow moves to the user's row for that clinic. userAccepted
 * and grant then read that current row, so they depend on the datasets staying open and
 * positioned.
 */
#include "LoginSession.h"

#include <QRegularExpression>
#include <limits>

#include "AppError.h"
#include "DatasetSql.h"
#include "DmClinicaDados.h"
#include "Hashes.h"

namespace LoginSession {

namespace {

// The functions below reach the datasets through this check, so a module not yet created ends in
// an AppError rather than a null access.
TDmClinica &dm()
{
    if (!DmClinica)
        throw AppError(QStringLiteral("O módulo de dados não foi criado."));
    return *DmClinica;
}

// Trimming lets a flag such as "X" match even when the column holds it padded with spaces.
QString trimmed(const Dataset &ds, const char *column)
{
    return ds.value(QLatin1String(column)).toString().trimmed();
}

} // namespace

// The text is hashed as typed, spaces included, unlike loginNumber, which trims.
QString passwordHash(const QString &typed)
{
    return Hashes::SHA1FromString(typed);
}

// Returns 0 for whatever is not a positive number, so 0 means no valid login. Signs fail the
// pattern, and "007" gives 7.
qint64 loginNumber(const QString &typed)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,19}$"));
    const QString text = typed.trimmed();
    if (!digits.match(text).hasMatch())
        return 0;
    bool ok = false;
    // Nineteen digits can still exceed a qint64: 9999999999999999999 passes the pattern but fails
    // here and gives 0.
    const qint64 id = text.toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

bool openEmployee(qint64 funId, const QString &hash)
{
    CatalogDataset *fun = dm().dscadFuncionario;
    // Closed first so that the rows belong to the new parameters and not to an earlier attempt.
    // The dataset stays open afterwards for userRow.
    fun->close();
    fun->setParam(QStringLiteral("pFUNID"), funId);
    fun->setParam(QStringLiteral("pFUNSENHA"), hash);
    fun->open();
    return !fun->isEmpty();
}

bool openAdministrator(qint64 usuId, const QString &hash)
{
    TDmClinica &m = dm();
    CatalogDataset *usu = m.dsUsuarioMestre;
    usu->close();
    usu->setParam(QStringLiteral("pUsuID"), usuId);
    usu->setParam(QStringLiteral("pUsuSenha"), hash);
    usu->open();

    CatalogDataset *q = m.dsQueryUsuario;
    // Closed before the test below, so a refused login leaves no rows of a previous user for
    // selectAdministratorRow to find.
    q->close();
    if (usu->isEmpty())
        return false;
    // Every row of the same person whose password is the one typed.
    q->setParam(QStringLiteral("pUsu_Nome"), usu->value(QStringLiteral("Usu_Nome")));
    q->setParam(QStringLiteral("pUsu_Email"), usu->value(QStringLiteral("Usu_Email")));
    q->setParam(QStringLiteral("pUsu_Senha"), hash);
    q->open();
    return true;
}

DoctorRows openDoctor(const QString &crm, const QString &hash)
{
    CatalogDataset *med = dm().dsMedicoLogin;
    med->close();
    // A filter left by an earlier attempt would hide rows and make a known CRM look unknown, so it
    // is removed before the query.
    med->setFiltered(false);
    med->setFilterPredicate({});
    med->setParam(QStringLiteral("pMedCRM"), crm);
    med->open();
    if (med->isEmpty())
        return DoctorRows::None;
    // The query takes only the CRM and the password is compared here, which is how None and
    // WrongPassword can be told apart. The hash is captured by value because the predicate stays
    // on the dataset after this function returns.
    med->setFilterPredicate(
        [hash](const DatasetRow &row) { return row.value(QStringLiteral("Med_Senha")).toString() == hash; });
    med->setFiltered(true);
    med->first();
    return med->isEmpty() ? DoctorRows::WrongPassword : DoctorRows::Accepted;
}

// Gives each clinic once, in row order: rows with 5, 8, 5 yield 5, 8. A closed dataset yields an
// empty list.
QList<qint64> clinicIdsOf(Dataset &rows)
{
    QList<qint64> ids;
    if (!rows.isOpen())
        return ids;
    const int keep = rows.recNo();
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 id = rows.value(QStringLiteral("Cli_ID")).toLongLong();
        if (!ids.contains(id))
            ids << id;
    }
    // The loop ends past the last row, so the caller's position is put back, unless there was
    // none.
    if (keep >= 0)
        rows.moveTo(keep);
    return ids;
}

bool openClinic(qint64 cliId)
{
    CatalogDataset *empresa = dm().dsEmpresa;
    empresa->close();
    empresa->setParam(QStringLiteral("pCLIID"), cliId);
    empresa->open();
    return !empresa->isEmpty();
}

bool openClinics(const QList<qint64> &ids)
{
    CatalogDataset *empresa = dm().dsEmpresa;
    empresa->close();
    // Tested after the close, so an empty list also leaves no clinic open.
    if (ids.isEmpty())
        return false;
    QVariantList lista;
    for (const qint64 id : ids)
        lista << id;
    empresa->setParam(QStringLiteral("pCLIID"), lista);
    empresa->open();
    return !empresa->isEmpty();
}

// Needs the clinic already open in dsEmpresa, and the same hash that was given to
// openAdministrator.
bool selectAdministratorRow(const QString &hash)
{
    TDmClinica &m = dm();
    const qint64 cliId = m.dsEmpresa->value(QStringLiteral("Cli_ID")).toLongLong();
    CatalogDataset *q = m.dsQueryUsuario;
    if (!q->isOpen() || !q->locate(QStringLiteral("Cli_ID"), cliId))
        return false;
    const qint64 usuId = q->value(QStringLiteral("Usu_ID")).toLongLong();
    // The row loaded at login may already be the one for this clinic, and then no second query is
    // made.
    if (m.dsUsuarioMestre->isOpen() && !m.dsUsuarioMestre->isEmpty()
        && m.dsUsuarioMestre->value(QStringLiteral("Usu_ID")).toLongLong() == usuId)
        return true;
    CatalogDataset *usu = m.dsUsuarioMestre;
    usu->close();
    usu->setParam(QStringLiteral("pUsuID"), usuId);
    usu->setParam(QStringLiteral("pUsuSenha"), hash);
    usu->open();
    return !usu->isEmpty();
}

// Moves dsMedicoLogin itself, so what userRow returns for a doctor afterwards stands on the chosen
// clinic's row.
bool selectDoctorRow()
{
    TDmClinica &m = dm();
    const qint64 cliId = m.dsEmpresa->value(QStringLiteral("Cli_ID")).toLongLong();
    return m.dsMedicoLogin->isOpen() && m.dsMedicoLogin->locate(QStringLiteral("Cli_ID"), cliId);
}

// Returns the data module's own dataset, not a copy: its values change whenever the dataset moves.
// None gives a null pointer, which callers must test.
Dataset *userRow(LoginKind kind)
{
    TDmClinica &m = dm();
    switch (kind) {
    case LoginKind::Clinica:
        return m.dscadFuncionario;
    case LoginKind::Administrativo:
        return m.dsUsuarioMestre;
    case LoginKind::Medico:
        return m.dsMedicoLogin;
    case LoginKind::None:
        break;
    }
    return nullptr;
}

void userAccepted(LoginKind kind)
{
    Dataset *row = userRow(kind);
    if (!row)
        return;
    switch (kind) {
    case LoginKind::Clinica:
        Session.usuSistemaLogin = QStringLiteral("F");
        Session.usuIDLogin = row->value(QStringLiteral("Fun_ID")).toLongLong();
        break;
    case LoginKind::Administrativo:
        Session.usuSistemaLogin = QStringLiteral("U");
        Session.usuIDLogin = row->value(QStringLiteral("Usu_ID")).toLongLong();
        break;
    case LoginKind::Medico:
        Session.usuSistemaLogin = QStringLiteral("M");
        Session.usuIDLogin = row->value(QStringLiteral("Med_ID")).toLongLong();
        break;
    case LoginKind::None:
        break;
    }
}

// Reads the current row, so it belongs after selectDoctorRow. grant sets LiberadAcessoT for the
// other kinds and leaves a doctor's value to this function.
void doctorLevel()
{
    Session.LiberadAcessoT =
        trimmed(*dm().dsMedicoLogin, "Med_Adm") == QLatin1String("X") ? QStringLiteral("S") : QStringLiteral("N");
}

void loadOtherSettings()
{
    TDmClinica &m = dm();
    Dataset q(m.UniConnectionCliente);
    DatasetSql::setReadingSql(q, QStringLiteral("CALL sp_variaveisconfiguracoes(:pCliID, :pOrigem) "));
    q.setParam(QStringLiteral("pCliID"), m.dsEmpresa->value(QStringLiteral("Cli_ID")));
    q.setParam(QStringLiteral("pOrigem"), QStringLiteral("O"));
    q.open();
    // No row counts as "not set", so the flag is false rather than left from an earlier clinic.
    Session.GuiasValorNaoEditavel = !q.isEmpty() && trimmed(q, "c1") == QLatin1String("S");
}

// Returns the user's name, or an empty string for None, in which case Session is not touched.
QString grant(LoginKind kind)
{
    TDmClinica &m = dm();
    Dataset *row = userRow(kind);
    if (!row)
        return {};
    Session.IDClinica = m.dsEmpresa->value(QStringLiteral("Cli_ID")).toLongLong();
    QString name;
    switch (kind) {
    case LoginKind::Clinica:
        // IDFuncionario takes the ID of whichever table the user came from, so the number
        // identifies a person only together with the kind of login.
        Session.IDFuncionario = row->value(QStringLiteral("Fun_ID")).toLongLong();
        name = row->value(QStringLiteral("Fun_Nome")).toString();
        break;
    case LoginKind::Administrativo:
        Session.IDFuncionario = row->value(QStringLiteral("Usu_ID")).toLongLong();
        name = row->value(QStringLiteral("Usu_Nome")).toString();
        break;
    case LoginKind::Medico:
        Session.IDFuncionario = row->value(QStringLiteral("Med_ID")).toLongLong();
        name = row->value(QStringLiteral("Med_Nome")).toString();
        break;
    case LoginKind::None:
        break;
    }
    Session.LoginPor = name;
    if (kind != LoginKind::Medico)
        Session.LiberadAcessoT = QStringLiteral("S");
    // Only an employee's login writes this flag; for the other kinds it keeps its previous value.
    if (kind == LoginKind::Clinica)
        Session.ArquivoTipoLibera = trimmed(*row, "FunRArquivo") == QLatin1String("X");
    return name;
}

// An administrator is "A" here but "U" in Session.usuSistemaLogin, so the two codes are not
// interchangeable.
QString tipoAcesso(LoginKind kind)
{
    switch (kind) {
    case LoginKind::Clinica:
        return QStringLiteral("F");
    case LoginKind::Administrativo:
        return QStringLiteral("A");
    case LoginKind::Medico:
        return QStringLiteral("M");
    case LoginKind::None:
        break;
    }
    return {};
}

} // namespace LoginSession
