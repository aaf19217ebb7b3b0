#pragma once
// The part of the login that reads the user's rows and fills the session (Session.h), shared
// by the login of the main window (src/shell/Login) and the tests' TestSession::loginAs. It
// works on the session datasets of DmClinica and shows nothing: the login decides the messages.
//
// Passwords are compared as Hashes::SHA1FromString of the typed text, always (a stored hash
// typed as the password is hashed again and so refused). Every value reaches SQL bound.
//
// Order of a login (see src/shell/Login.cpp):
//   openEmployee / openAdministrator / openDoctor      the user's rows that accept the password
//   openClinic / openClinics (+ chooser) / select...Row the session clinic and the user's row of it
//   userAccepted(kind)                                   usuSistemaLogin, usuIDLogin
//   loadOtherSettings()                                  GuiasValorNaoEditavel
//   grant(kind)                                          IDClinica, IDFuncionario, LoginPor, rights
//   Session.TipoAcessoLiberado = tipoAcesso(kind)
#include <QList>
#include <QString>
#include <QtGlobal>

#include "Session.h"

class Dataset;

namespace LoginSession {

// SHA-1 of the typed password (Hashes::SHA1FromString).
QString passwordHash(const QString &typed);

// A typed login number (employee, administrator) as an id; 0 when the text is not a whole
// number from 1 to the largest id (too long, signs, blanks inside, letters).
qint64 loginNumber(const QString &typed);

// Employee: dscadFuncionario opened on the number and the hash. True when a row came back.
bool openEmployee(qint64 funId, const QString &hash);

// Administrator: dsUsuarioMestre opened on the number and the hash; when it has a row,
// dsQueryUsuario holds every row of the same person (Usu_Nome and Usu_Email) that accepts the
// same hash, ordered by Usu_ID. True when dsUsuarioMestre has a row.
bool openAdministrator(qint64 usuId, const QString &hash);

// Doctor: dsMedicoLogin opened on the council registration (active rows of every clinic).
enum class DoctorRows { None, WrongPassword, Accepted };
// Accepted: the rows that do not accept the hash are filtered out, so dsMedicoLogin holds only
// the rows that accept it.
DoctorRows openDoctor(const QString &crm, const QString &hash);

// The Cli_ID of every row of a dataset, in order (each id once).
QList<qint64> clinicIdsOf(Dataset &rows);

// dsEmpresa on one clinic (its stored text, pCLIID). True when the clinic exists.
bool openClinic(qint64 cliId);
// dsEmpresa on every clinic of the ids, ordered by Cli_Nome; an empty list opens nothing.
// True when dsEmpresa has a row.
bool openClinics(const QList<qint64> &ids);

// After the clinic is chosen (the current row of dsEmpresa):
// the administrator's row of that clinic among those that accepted the password becomes
// dsUsuarioMestre's row; false when there is none.
bool selectAdministratorRow(const QString &hash);
// dsMedicoLogin positioned on the doctor's row of that clinic; false when there is none.
bool selectDoctorRow();

// usuSistemaLogin ("F", "U", "M") and usuIDLogin from the user's row.
void userAccepted(LoginKind kind);
// A doctor's access level: LiberadAcessoT "S" when Med_Adm is "X", else "N".
void doctorLevel();
// GuiasValorNaoEditavel: column c1 of the session clinic's "other settings" is "S".
void loadOtherSettings();
// The session part of the grant: IDClinica, IDFuncionario, LoginPor; employees and
// administrators LiberadAcessoT "S"; ArquivoTipoLibera (employees: FunRArquivo "X"). Returns
// the user's name.
QString grant(LoginKind kind);
// "F", "A" or "M": the kind as the archive server and the login record know it.
QString tipoAcesso(LoginKind kind);

// The user's dataset of a kind (dscadFuncionario, dsUsuarioMestre, dsMedicoLogin).
Dataset *userRow(LoginKind kind);

} // namespace LoginSession
