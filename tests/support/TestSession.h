#pragma once
// A logged session for form tests, without any window:
//
//   TestSession::loginAs(TestSession::User::Administrador);     // head office (clinic 1)
//   TestSession::loginAs(TestSession::User::Medico, 2);         // the branch
//   ... DmClinica->dsEmpresa is open on the clinic, Session holds the user ...
//
// The data module (DmClinica, DataArquivo) is created once per test program on the
// throwaway database, with the program's own account. A login does what the login panel
// leaves behind: dsEmpresa open with the session clinic current (every clinic of an
// administrator or a doctor, by name), the user's own dataset open on the user's row, and
// every session value filled. Demo users (db/demo): an administrator and a doctor in both
// clinics, and two employees of the head office, one with every right and one with none.
#include <QString>
#include <QtGlobal>

class TDmClinica;

namespace TestSession {

enum class User {
    Administrador,       // "Helena Administradora", Usu_ID 1 (head office) or 2 (branch)
    Medico,              // "Dr. José Araújo", CRM123456, administrator doctor
    FuncionarioTodos,    // "Ana Faturista", Fun_ID 1: every right (head office only)
    FuncionarioNenhum,   // "Bruno Recepção", Fun_ID 2: no rights (head office only)
};

// Head office and branch of the demo data.
inline constexpr qint64 Matriz = 1;
inline constexpr qint64 Filial = 2;

// The data module on the test database (created on first use, kept for the program).
TDmClinica &dataModule();

// Logs the demo user in on clinic `cliId`. Throws std::runtime_error when the demo rows are
// missing (or an employee is asked for the branch).
void loginAs(User user, qint64 cliId = Matriz);

// What the logout leaves: session datasets closed, user id, kind and name cleared.
void logout();

// The clear password of a demo user.
QString passwordOf(User user);

} // namespace TestSession
