/*
 * Decides, from one table, which menu items a login switches on or off, and carries that decision
 * out on the live menus. The employee's row is first read into flags; the kind of login then picks
 * one column of the table, and the result is a plain list of names and states that touches no
 * widget until it is applied to an object tree. Logging out uses a shorter list of its own. The
 * two lists depend on each other: a grant may leave an item unchanged, so what such an item shows
 * is what the logged-out list or an earlier login left there.
 */
#include "MenuDireitos.h"

#include <QAction>
#include <QMenu>
#include <QObject>

#include "Dataset.h"

namespace MenuDireitos {

namespace {

using Flag = bool EmployeeFlags::*;

// An employee's state: fixed, or the flag's value.
struct EmployeeRule
{
    State fixed = State::Unchanged;
    Flag flag = nullptr;
    // A set flag pointer wins and `fixed` is then ignored, so a flag rule yields On or Off and
    // never Unchanged. With flag(&EmployeeFlags::Fun_Medico), an "X" in that column gives On for
    // "Mdico1", and anything else gives Off.
    State of(const EmployeeFlags &f) const
    {
        if (flag)
            return f.*flag ? State::On : State::Off;
        return fixed;
    }
};

EmployeeRule on()
{
    return {State::On, nullptr};
}
EmployeeRule off()
{
    return {State::Off, nullptr};
}
EmployeeRule flag(Flag f)
{
    return {State::Unchanged, f};
}

constexpr State On = State::On;
constexpr State Off = State::Off;
constexpr State Keep = State::Unchanged;

// One menu item with its state for each kind of login; only the employee's state needs the flags
// to be worked out.
struct Row
{
    // Must equal the item's objectName letter for letter, odd spelling included: apply() passes
    // over a name it can't find without reporting it.
    const char *component;
    EmployeeRule employee;
    State administrator;
    State restrictedDoctor;
    State doctorAdministrator;
};

// The decision table, from the top of the menu bar to its end. A doctor's "Keep" items sit
// under a top menu that stays disabled for that kind.
const QList<Row> &table()
{
    // Built on the first call and kept. The row order becomes the order of Grant::items and of
    // switchedComponents(). For a restricted doctor the top menus Cadastros1, Faturamento1,
    // Financeiro1 and Relatorios1 are themselves Keep, so they are disabled only because
    // loggedOut() was applied before.
    static const QList<Row> rows = {
        {"AgendadeConsulta1", on(), On, On, On},                                    // "Agenda"
        {"GerarAgenda1", on(), On, Off, On},                                        //   "Gerar"
        {"Pacientes1", on(), On, On, On},                                           // "Pacientes"
        {"Pronturios1", on(), On, Off, On},                                         //   "Cadastrar Paciente"
        {"Prontuario1", off(), On, On, On},                                         //   "Prontuário"
        {"Anamnese1", off(), On, On, On},                                           //   "Anamnese/Exame/..."
        {"Modelos1", on(), On, On, On},                                             // "Modelos"
        {"Cadastros1", on(), On, Keep, On},                                         // "Cadastros"
        {"Funcionrio1", off(), On, Keep, On},                                       //   "Funcionário"
        {"Mdico1", flag(&EmployeeFlags::Fun_Medico), On, Keep, On},                 //   "Médico"
        {"GruposdeAtendimento1", flag(&EmployeeFlags::Fun_Medico), On, Keep, On},   //   "Grupos de Atendimento"
        {"OperadorasConvnios1", flag(&EmployeeFlags::Fun_Operadora), On, Keep, On}, //   "Operadoras/Convênios"
        {"Cooperativas1", flag(&EmployeeFlags::Fun_Operadora), On, Keep, On},       //   "Cooperativas"
        {"Fornecedorr1", flag(&EmployeeFlags::Fun_Fornecedor), On, Keep, On},       //   "Fornecedor"
        {"FeriadoseRecessos1", on(), On, Off, On},                                  //   "Feriados e Recessos"
        {"Filiais1", off(), On, Keep, On},                                          //   "Filiais"
        {"abelas1", flag(&EmployeeFlags::Fun_Tabela), On, Keep, On},                //   "Tabelas"
        {"Clnica1", off(), On, Keep, On},                                           //   "Clínica/Consultório"
        {"Configuraes1", off(), On, Keep, On},                                      //   "Configurações"
        {"Faturamento1", flag(&EmployeeFlags::Fun_Faturamento), On, Keep, On},      // "Faturamento"
        {"Financeiro1", flag(&EmployeeFlags::Fun_Financeiro), On, Keep, Off},       // "Financeiro"
        {"Relatorios1", on(), On, Keep, On},                                        // "Relatorios"
        {"Faturamento2", flag(&EmployeeFlags::FunRFaturamento), On, Keep, On},      //   "Faturamento"
        {"Financeiro2", flag(&EmployeeFlags::FunRFinanceiro), On, Keep, Off},       //   "Financeiro"
        {"Implantes1", flag(&EmployeeFlags::FunRImplantes), On, Keep, On},          //   "Implantes"
        {"Atendimentos1", flag(&EmployeeFlags::FunRAtendimento), On, Keep, On},     //   "Acessar relatórios"
        {"DadosPessoais1", on(), On, On, On},                                       // "Dados Pessoais"
        {"RelatriosdaEmpresa1", off(), On, Off, Off},                               //   "Relatórios da Empresa"
    };
    return rows;
}

bool isX(const Dataset &row, const char *column)
{
    const QString name = QLatin1String(column);
    // The checks run left to right, so the value is read only from an open, non-empty dataset that
    // has the column; otherwise the right is denied.
    if (!row.isOpen() || row.isEmpty() || !row.hasField(name))
        return false;
    // Surrounding blanks are ignored but case counts: " X " grants the right, "x" doesn't.
    return row.value(name).toString().trimmed() == QLatin1String("X");
}

} // namespace

EmployeeFlags EmployeeFlags::fromRow(const Dataset &row)
{
    EmployeeFlags f;
    f.Fun_Medico = isX(row, "Fun_Medico");
    f.Fun_Operadora = isX(row, "Fun_Operadora");
    f.Fun_Tabela = isX(row, "Fun_Tabela");
    f.Fun_Faturamento = isX(row, "Fun_Faturamento");
    f.Fun_Financeiro = isX(row, "Fun_Financeiro");
    f.Fun_Fornecedor = isX(row, "Fun_Fornecedor");
    f.FunRAtendimento = isX(row, "FunRAtendimento");
    f.FunRFinanceiro = isX(row, "FunRFinanceiro");
    f.FunRFaturamento = isX(row, "FunRFaturamento");
    f.FunRImplantes = isX(row, "FunRImplantes");
    f.FunRArquivo = isX(row, "FunRArquivo");
    return f;
}

EmployeeFlags EmployeeFlags::all()
{
    EmployeeFlags f;
    // The flags are listed by hand, here and in fromRow(); a new flag left out of either place
    // stays false there.
    for (Flag p : {&EmployeeFlags::Fun_Medico, &EmployeeFlags::Fun_Operadora, &EmployeeFlags::Fun_Tabela,
                   &EmployeeFlags::Fun_Faturamento, &EmployeeFlags::Fun_Financeiro, &EmployeeFlags::Fun_Fornecedor,
                   &EmployeeFlags::FunRAtendimento, &EmployeeFlags::FunRFinanceiro, &EmployeeFlags::FunRFaturamento,
                   &EmployeeFlags::FunRImplantes, &EmployeeFlags::FunRArquivo})
        f.*p = true;
    return f;
}

Grant forLogin(LoginKind kind, const EmployeeFlags &flags, const QString &liberadAcessoT)
{
    Grant g;
    if (kind == LoginKind::None)
        return g;
    // Only "S", blanks trimmed, selects the wider column; an empty or unknown level falls back to
    // the restricted doctor.
    const bool doctorAdministrator = liberadAcessoT.trimmed() == QLatin1String("S");
    for (const Row &r : table()) {
        State s = State::Unchanged;
        switch (kind) {
        case LoginKind::Clinica:
            s = r.employee.of(flags);
            break;
        case LoginKind::Administrativo:
            s = r.administrator;
            break;
        case LoginKind::Medico:
            s = doctorAdministrator ? r.doctorAdministrator : r.restrictedDoctor;
            break;
        case LoginKind::None:
            break;
        }
        // Unchanged items are added too, so the list has one entry for each table row whatever the
        // kind.
        g.items.append({QLatin1String(r.component), s});
    }
    g.showsMessagesIcon = true;
    // The kind is tested along with the flag, so flags passed in for a doctor have no effect here
    // or on the archive right below.
    g.startsNoticeBoard = kind == LoginKind::Administrativo || (kind == LoginKind::Clinica && flags.Fun_Faturamento);
    g.arquivoTipoLibera = kind == LoginKind::Clinica && flags.FunRArquivo;
    return g;
}

QList<Item> loggedOut()
{
    QList<Item> items;
    // Submenu items not named here keep the state of the last login; they are out of reach through
    // their disabled top menu.
    for (const char *name : {"AgendadeConsulta1", "Pacientes1", "Modelos1", "Cadastros1", "Faturamento1", "Financeiro1",
                             "Relatorios1", "DadosPessoais1", "Pronturios1", "Prontuario1", "Anamnese1"})
        items.append({QLatin1String(name), State::Off});
    return items;
}

QStringList switchedComponents()
{
    QStringList names;
    for (const Row &r : table())
        names << QLatin1String(r.component);
    return names;
}

void apply(QObject *root, const QList<Item> &items)
{
    if (!root)
        return;
    for (const Item &item : items) {
        // Without this skip, Unchanged would compare as not On below and disable the item.
        if (item.state == State::Unchanged)
            continue;
        const bool enabled = item.state == State::On;
        // Searches all levels below the root, not the root itself, and returns every object with
        // that name, so duplicates are switched together.
        const QList<QObject *> found = root->findChildren<QObject *>(item.component);
        for (QObject *o : found) {
            if (auto *menu = qobject_cast<QMenu *>(o)) {
                // The entry that opens a menu is its menu action, so that is switched along with
                // the menu widget itself.
                menu->menuAction()->setEnabled(enabled);
                menu->setEnabled(enabled);
            } else if (auto *action = qobject_cast<QAction *>(o)) {
                action->setEnabled(enabled);
            }
        }
    }
}

} // namespace MenuDireitos
