#pragma once
// The agenda grid's right-click menu without widgets: its items in order (captions and
// component names), which items a kind of user sees, and which items are enabled for the
// listing's state and its current row. The form builds QActions from entries(), applies
// visibility() when it is shown and groupOfCare() on every search, and enabling() each time the
// menu opens.
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace AgendaMenu {

enum class Item {
    // 1
    Agendar,
    Alterar,
    AgendarEncaixe,
    CriarHorario,
    AgendarSessao,
    ListaEspera,
    SepStatus,
    // 2
    StatusConsulta,
    Agendado,
    Confirmado,
    EmEspera,
    Presente,
    Realizado,
    SepFalta,
    Falta,
    Cancelar,
    SepHorarios,
    // 3
    Horarios,
    EditarAgenda,
    SepRemover,
    RemoverHorario,
    SepAdicionar,
    AdicionarHorario,
    SepTransferir,
    // 4
    Transferir,
    Copiar,
    Colar,
    SepReceber,
    // 5
    Receber,
    Localizar,
    SepImprimir,
    // 6
    Imprimir,
    ImprimirSimples,
    ImprimirProcedimentos,
    SepGuias,
    // 7
    Guias,
    GuiaSolicitacaoExames,
    SepProntuario,
    // 8
    Prontuario,
    Anamnese,
    OutrosFormularios,
    Atestado,
    Receituario,
    AtestadoComparecimento,
    JustificativaExames,
    SepContratos,
    ContratosTermos,
    SepImplantes,
    // 9
    Implantes,
    SepCarinhas,
    // 10
    ExibirCarinhas,
    MaisInformacoes,
};

struct Entry
{
    Item item;
    const char *objectName;     // the component's name, the QAction's objectName
    const char *caption;        // UTF-8; empty for a separator
    std::optional<Item> parent; // the submenu it belongs to; none: the menu itself
    bool separator = false;
    bool submenu = false; // opens a submenu of its own
};

// Every item, separators included, in menu order (a submenu's items follow it).
const QList<Entry> &entries();
const Entry &entry(Item item);
// The item of a component name, or none.
std::optional<Item> itemNamed(const QString &objectName);

// Who looks at the agenda: an employee or administrator ("F") or a doctor ("M"), with full
// rights (LiberadAcessoT "S") or restricted ones (anything else).
enum class UserKind { Funcionario, Medico };

// The items the kind of user sees; items it does not name keep the form's visibility (shown).
QHash<Item, bool> visibility(UserKind kind, bool fullRights);
// The kind from the session's TipoAcessoLiberado: "M" doctor, anything else employee.
UserKind userKindOf(const QString &tipoAcessoLiberado);

// What every search sets: "Guias" and the separator before "Prontuario" hidden while the
// chosen agenda is a group of care, shown otherwise.
QHash<Item, bool> groupOfCare(bool isGroup);

// The listing and its current row when the menu opens.
struct ListingState
{
    enum class Kind { NotOpen, Empty, FreeRow, Appointment };
    Kind kind = Kind::NotOpen;
    bool payoutMark = false;  // Con_repasse or Con_RepasseParticular is "S"
    bool returnVisit = false; // Con_Tipo is "R"
    bool dayBlocked = false;  // the calendar's day is among the blocked days
    bool copyWaiting = false; // an appointment was copied for a transfer (CCodigoTransfere)
};

// The state of a listing row from its values: free when its Con_Status is "H".
ListingState rowState(const QString &conStatus, const QString &conRepasse, const QString &conRepasseParticular,
                      const QString &conTipo);

// Each item the menu's opening enables (true) or disables (false); items it leaves as they
// are are absent.
QHash<Item, bool> enabling(const ListingState &state);

} // namespace AgendaMenu
