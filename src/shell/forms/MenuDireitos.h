#pragma once
// Which menu items of the main window a login enables, by kind of user, the employee's right
// flags and the doctor's access level: a plain function, applied to the menus by component
// name (objectName).
//
//   // after a granted login (the login class does this through LoginWindow::applyMenuRights)
//   const MenuDireitos::Grant g = MenuDireitos::forLogin(Session.loginKind,
//       MenuDireitos::EmployeeFlags::fromRow(*DmClinica->dscadFuncionario), Session.LiberadAcessoT);
//   MenuDireitos::apply(menuBar(), g.items);
//   JvGIFAnimator1->setVisible(g.showsMessagesIcon);
//
//   // at the window's creation and at every logout
//   MenuDireitos::apply(menuBar(), MenuDireitos::loggedOut());
//
// apply() looks the names up among the descendants of the root it is given: a QAction named
// so is enabled or disabled; a QMenu named so has its menu action enabled or disabled (the
// top menus "Agenda", "Pacientes", ... are QMenus named AgendadeConsulta1, Pacientes1, ...).
// An item the grant leaves unchanged keeps the state it had.
#include <QList>
#include <QString>
#include <QStringList>

#include "Session.h"

class Dataset;
class QObject;

namespace MenuDireitos {

enum class State { On, Off, Unchanged };

struct Item
{
    QString component; // objectName of the menu item
    State state = State::Unchanged;
    friend bool operator==(const Item &, const Item &) = default;
};

// The employee's right flags (cad_funcionario), each true exactly when the column is "X".
struct EmployeeFlags
{
    bool Fun_Medico = false;
    bool Fun_Operadora = false;
    bool Fun_Tabela = false;
    bool Fun_Faturamento = false;
    bool Fun_Financeiro = false;
    bool Fun_Fornecedor = false;
    bool FunRAtendimento = false;
    bool FunRFinanceiro = false;
    bool FunRFaturamento = false;
    bool FunRImplantes = false;
    bool FunRArquivo = false;

    // The flags of the current row (a closed or empty dataset, or a missing column, gives
    // false).
    static EmployeeFlags fromRow(const Dataset &row);
    static EmployeeFlags all(); // every flag set
};

struct Grant
{
    // Every switched item of the menus, from top to bottom of the menu bar.
    QList<Item> items;
    bool showsMessagesIcon = false; // JvGIFAnimator1
    bool startsNoticeBoard = false; // the operators' notice board is filled on a worker thread
    bool arquivoTipoLibera = false; // the patient-file archive right of the patient registry
};

// The menus of a granted login. `kind` is the checked radio button; `flags` matter for an
// employee only; `liberadAcessoT` ("S" or "N") for a doctor only. LoginKind::None gives no
// items.
Grant forLogin(LoginKind kind, const EmployeeFlags &flags, const QString &liberadAcessoT);

// What the creation of the main window and every logout disable: the eight top menus and the
// items "Cadastrar Paciente", "Prontuário" and "Anamnese/Exame/Escala de Morse".
QList<Item> loggedOut();

// Every component name a grant switches, in menu order.
QStringList switchedComponents();

// Enables or disables the named items found under `root` (see the top of this file). Names
// with no object under the root are skipped.
void apply(QObject *root, const QList<Item> &items);

} // namespace MenuDireitos
