/*
 * Holds the agenda's popup menu as data and computes which items are shown and which are enabled.
 * The list is built once, and the other functions refer to its items by their Item value.
 * Visibility depends on the user and on the group of care, enabling on the listing's current row,
 * and the two are computed apart: an item can be enabled while it is hidden. The maps carry just
 * the items they decide, so the caller must leave an absent item as it is and not read it as
 * false.
 */
#include "AgendaMenu.h"

#include <initializer_list>

namespace AgendaMenu {

namespace {

// The entry keeps the bare pointers, so name and caption must outlive the list; string literals
// do.
Entry item(Item i, const char *name, const char *caption, std::optional<Item> parent = std::nullopt)
{
    return Entry{i, name, caption, parent, false, false};
}

Entry submenu(Item i, const char *name, const char *caption)
{
    return Entry{i, name, caption, std::nullopt, false, true};
}

// Separators carry an Item and a name too, so that visibility() can hide them together with the
// items around them.
Entry separator(Item i, const char *name, std::optional<Item> parent = std::nullopt)
{
    return Entry{i, name, "", parent, true, false};
}

// The order here is the order on screen. Nesting comes from the parent value and not from the
// position, so an item moved to another submenu needs its parent changed as well. The captions
// hold accented letters in UTF-8 and must be decoded as such, while the object names are plain
// ASCII.
QList<Entry> build()
{
    using I = Item;
    // clang-format off
    return {
        item(I::Agendar, "Agendar1", "Agendar"),
        item(I::Alterar, "Alterar1", "Alterar"),
        submenu(I::AgendarEncaixe, "Agendarencaixe1", "Agendar encaixe"),
        item(I::CriarHorario, "Criarumhorario1", "Criar um horário", I::AgendarEncaixe),
        item(I::AgendarSessao, "Agendarsessao1", "Agendar sessão"),
        item(I::ListaEspera, "Listadeespera1", "Lista de espera"),
        separator(I::SepStatus, "N1"),
        submenu(I::StatusConsulta, "StatusdaConsulta1", "Status da Consulta"),
        item(I::Agendado, "Agendado1", "Agendado", I::StatusConsulta),
        item(I::Confirmado, "Confirmado1", "Confirmado", I::StatusConsulta),
        item(I::EmEspera, "Colocarpacienteemespera1", "Colocar paciente em espera", I::StatusConsulta),
        item(I::Presente, "Presente1", "Presente", I::StatusConsulta),
        item(I::Realizado, "Realizado1", "Realizado", I::StatusConsulta),
        separator(I::SepFalta, "N10", I::StatusConsulta),
        item(I::Falta, "Falta1", "Falta", I::StatusConsulta),
        item(I::Cancelar, "Cancelar1", "Cancelar", I::StatusConsulta),
        separator(I::SepHorarios, "N2"),
        submenu(I::Horarios, "Horarios1", "Horários"),
        item(I::EditarAgenda, "EditarAgenda1", "Editar Agenda", I::Horarios),
        separator(I::SepRemover, "N11", I::Horarios),
        item(I::RemoverHorario, "Removerohorarioselecionado1", "Remover o horário selecionado", I::Horarios),
        separator(I::SepAdicionar, "N12", I::Horarios),
        item(I::AdicionarHorario, "Adicionarumhorario1", "Adicionar um horário", I::Horarios),
        separator(I::SepTransferir, "N3"),
        submenu(I::Transferir, "Transferir1", "Transferir"),
        item(I::Copiar, "Copiar1", "Copiar", I::Transferir),
        item(I::Colar, "Colar1", "Colar", I::Transferir),
        separator(I::SepReceber, "N4"),
        item(I::Receber, "Receber1", "Receber"),
        item(I::Localizar, "Localizar1", "Localizar"),
        separator(I::SepImprimir, "N5"),
        submenu(I::Imprimir, "Imprimir1", "Imprimir"),
        item(I::ImprimirSimples, "ImprimirAgendaSimples1", "Imprimir Agenda Simples", I::Imprimir),
        item(I::ImprimirProcedimentos, "ImprimirAgendaProcedimentos1", "Imprimir Agenda Procedimentos", I::Imprimir),
        separator(I::SepGuias, "N6"),
        item(I::Guias, "Guias1", "Guias"),
        item(I::GuiaSolicitacaoExames, "GuiadeSolicitacaodeExames1", "Guia de Solicitação de Exames (Não Fatura)"),
        separator(I::SepProntuario, "N7"),
        item(I::Prontuario, "Prontuario1", "Prontuario"),
        item(I::Anamnese, "Anamnese1", "Anamnese"),
        submenu(I::OutrosFormularios, "OutrosFormularios1", "Outros Formulários"),
        item(I::Atestado, "Atestado1", "Atestado", I::OutrosFormularios),
        item(I::Receituario, "Receituario1", "Receituário", I::OutrosFormularios),
        item(I::AtestadoComparecimento, "AtestadodeComparecimento1", "Atestado de Comparecimento", I::OutrosFormularios),
        item(I::JustificativaExames, "JustificativadeSolicitacaodeExames1", "Justificativa de Solicitação de Exames",
             I::OutrosFormularios),
        separator(I::SepContratos, "N13", I::OutrosFormularios),
        item(I::ContratosTermos, "ContratoseTermos1", "Contratos e Termos", I::OutrosFormularios),
        separator(I::SepImplantes, "N8"),
        item(I::Implantes, "Implantes1", "Implantes"),
        separator(I::SepCarinhas, "N9"),
        item(I::ExibirCarinhas, "ExibirOcultarCarinhas1", "Exibir/Ocultar Carinhas"),
        item(I::MaisInformacoes, "Maisinformacoes1", "Mais informações"),
    };
    // clang-format on
}

// Inserting replaces an earlier value, so an item named in two groups of the same map would keep
// the last one.
void set(QHash<Item, bool> &out, std::initializer_list<Item> items, bool value)
{
    for (Item i : items)
        out.insert(i, value);
}

} // namespace

const QList<Entry> &entries()
{
    // Built at the first call and kept until the program ends, which is why entry() can hand out
    // references into it.
    static const QList<Entry> list = build();
    return list;
}

const Entry &entry(Item item)
{
    for (const Entry &e : entries())
        if (e.item == item)
            return e;
    return entries().first(); // every Item has its entry (the menu's tests check it)
}

// The match is exact, case included; an unknown or empty name gives none.
std::optional<Item> itemNamed(const QString &objectName)
{
    for (const Entry &e : entries())
        if (objectName == QLatin1String(e.objectName))
            return e.item;
    return std::nullopt;
}

UserKind userKindOf(const QString &tipoAcessoLiberado)
{
    // An empty or unknown access type counts as an employee, so the doctor's own items stay hidden
    // for it.
    return tipoAcessoLiberado.trimmed() == QLatin1String("M") ? UserKind::Medico : UserKind::Funcionario;
}

// A doctor with restricted rights loses Agendar and Localizar but sees Prontuario and Atestado. An
// employee with restricted rights sees Localizar but neither Prontuario nor Atestado. The submenu
// OutrosFormularios and its ContratosTermos are not named here, so they stay as the form has them.
QHash<Item, bool> visibility(UserKind kind, bool fullRights)
{
    using I = Item;
    const bool medico = kind == UserKind::Medico;
    QHash<Item, bool> v;
    // Booking and the slots: whoever has full rights.
    set(v,
        {I::Agendar, I::Alterar, I::AgendarEncaixe, I::AgendarSessao, I::Horarios, I::Transferir, I::SepStatus,
         I::SepHorarios, I::SepTransferir, I::SepGuias},
        fullRights);
    // Everybody.
    set(v,
        {I::StatusConsulta, I::ImprimirSimples, I::ImprimirProcedimentos, I::Receber, I::Guias,
         I::GuiaSolicitacaoExames, I::SepProntuario},
        true);
    // All but a doctor with restricted rights.
    set(v, {I::Localizar, I::SepReceber, I::SepImprimir}, !medico || fullRights);
    // The doctor's own items.
    set(v, {I::Prontuario, I::Anamnese, I::ExibirCarinhas}, medico);
    // The documents and implants: all but an employee with restricted rights.
    set(v,
        {I::Atestado, I::Receituario, I::JustificativaExames, I::AtestadoComparecimento, I::Implantes, I::SepImplantes},
        medico || fullRights);
    return v;
}

// visibility() sets these same two items to true, so applying it after this map would show them
// again for a group of care.
QHash<Item, bool> groupOfCare(bool isGroup)
{
    QHash<Item, bool> v;
    set(v, {Item::Guias, Item::SepProntuario}, !isGroup);
    return v;
}

ListingState rowState(const QString &conStatus, const QString &conRepasse, const QString &conRepasseParticular,
                      const QString &conTipo)
{
    // Only what the row itself tells is filled in. dayBlocked and copyWaiting stay false until the
    // caller sets them, and NotOpen and Empty are also the caller's to set, since any row passed
    // here counts as free or as an appointment.
    ListingState s;
    s.kind = conStatus.trimmed() == QLatin1String("H") ? ListingState::Kind::FreeRow : ListingState::Kind::Appointment;
    s.payoutMark = conRepasse.trimmed() == QLatin1String("S") || conRepasseParticular.trimmed() == QLatin1String("S");
    s.returnVisit = conTipo.trimmed() == QLatin1String("R");
    return s;
}

QHash<Item, bool> enabling(const ListingState &state)
{
    using I = Item;
    using K = ListingState::Kind;
    // True for an empty listing too, so slots can be created on a day that has none.
    const bool open = state.kind != K::NotOpen;
    const bool hasRow = state.kind == K::FreeRow || state.kind == K::Appointment;
    const bool appointment = state.kind == K::Appointment;
    const bool free = state.kind == K::FreeRow;
    // An appointment with a payout mark is closed to changes: Alterar, the status submenu,
    // Transferir and Receber all go off with it.
    const bool changeable = appointment && !state.payoutMark;

    QHash<Item, bool> e;
    // A free slot on a blocked day cannot be booked from here.
    e.insert(I::Agendar, free && !state.dayBlocked);
    set(e, {I::Alterar, I::StatusConsulta}, changeable);
    // The submenu serves both ends of a transfer: an appointment to copy from, or a free slot to
    // paste into once something was copied.
    e.insert(I::Transferir, changeable || (free && state.copyWaiting));
    set(e, {I::AgendarEncaixe, I::Horarios}, open);
    e.insert(I::Localizar, true);
    set(e, {I::ImprimirSimples, I::ImprimirProcedimentos}, hasRow);
    set(e,
        {I::AgendarSessao, I::Prontuario, I::Anamnese, I::OutrosFormularios, I::MaisInformacoes,
         I::GuiaSolicitacaoExames, I::Implantes},
        appointment);
    // A return visit has no guides of its own to open, so Con_Tipo "R" turns the item off even on
    // an ordinary appointment row.
    e.insert(I::Guias, appointment && !state.returnVisit);
    e.insert(I::Receber, changeable);
    // Copy and paste stay as they were while the listing has no row.
    if (hasRow) {
        // This ignores the payout mark, but for a marked appointment the parent Transferir is
        // already disabled.
        e.insert(I::Copiar, appointment);
        e.insert(I::Colar, free && state.copyWaiting);
    }
    // With a copy waiting, a free row on an unblocked day gets Agendar, Transferir and Colar
    // enabled, and Copiar, Alterar and Receber disabled. Items such as ListaEspera and the single
    // statuses are absent.
    return e;
}

} // namespace AgendaMenu
