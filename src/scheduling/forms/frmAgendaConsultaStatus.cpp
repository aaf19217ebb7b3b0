// The agenda's status actions, the transfer by copy and paste, and the slot actions.
#include "frmAgendaConsulta.h"
#include "frmAgendaConsultaAcoes.h"

#include "AgendaAcoesRegras.h"
#include "AgendaConsultas.h"
#include "AgendamentoGravacao.h"
#include "ChegadaOrdem.h"
#include "Clock.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "RegistryKit.h"
#include "Session.h"

using namespace frmAgendaConsulta;
using namespace AgendaAcoes;
using AgendaMenu::Item;

namespace {

using AgendaAcoesUi::ConexaoDaAcao;

// The selected listing row, or none (listing closed or empty).
std::optional<LinhaAgenda> linhaSelecionadaStatus(TAgendaConsulta &agenda)
{
    CatalogDataset *lista = agenda.linhaAtual();
    if (!lista->isOpen() || lista->isEmpty() || lista->recNo() < 0)
        return std::nullopt;
    // Missing columns become null values, so building the row does not depend on which fields the
    // listing's query returns.
    return LinhaAgenda::from([lista](const QString &f) { return lista->hasField(f) ? lista->value(f) : QVariant(); });
}

using AgendaConsultas::EstadoAtual;

// The row as it is now on the server: exists, and whether it is finalized.
EstadoAtual estadoAtual(qint64 conCodigo)
{
    // Asked after a write that was not won, to choose the message: the listing's row is by then
    // known to be out of date.
    return AgendaConsultas::estadoAtual(*DmClinica->UniConnectionCliente, Session.cliId(), conCodigo);
}

void terminaAcaoStatus(TAgendaConsulta &agenda)
{
    agenda.RecarregaLista();
    agenda.TotaisAgendamentos();
}

// "Agendado", "Confirmado", "Colocar paciente em espera", "Falta", "Cancelar".
void mudaStatus(TAgendaConsulta &agenda, Agenda::AppointmentAction action)
{
    TAgendaConsulta::PausaAtualizacao pausa(agenda);
    const std::optional<LinhaAgenda> linha = linhaSelecionadaStatus(agenda);
    if (!linha)
        return;
    // These two refusals use the listing's row and come before the connection for writing is made.
    // A change made elsewhere in the meantime is caught by the write itself.
    if (linha->livre()) {
        RegistryKit::info(kMsgHorarioLivre);
        return;
    }
    if (linha->finalizada()) {
        RegistryKit::info(Agenda::kMsgFinalizada);
        return;
    }
    ConexaoDaAcao conexao(Agenda::Acao::Gravacao);
    auto writes = Agenda::AgendamentoGravacao::forSession();
    // The letter seen in the listing becomes the status the write expects to find. When it matches
    // no status, neither write below is called.
    const std::optional<Agenda::AppointmentStatus> lido = Agenda::statusFromLetter(linha->status);
    Agenda::WriteResult r;
    if (lido) {
        // Cancelling has a write of its own that takes no time; the other four actions share
        // changeStatus, which also receives the action and the current time.
        r = action == Agenda::AppointmentAction::Cancelar
                ? writes.cancel(linha->conCodigo, *lido)
                : writes.changeStatus(linha->conCodigo, *lido, action, Clock::now().time());
    }
    if (!r.won()) {
        // Another desk changed the row since the listing was read: nothing was written.
        if (estadoAtual(linha->conCodigo).finalizada)
            RegistryKit::info(Agenda::kMsgFinalizada);
        else
            RegistryKit::error(kMsgErro);
        terminaAcaoStatus(agenda);
        return;
    }
    // Done after the write was won, so the arrival order follows changes that were really made.
    const Agenda::ArrivalCommand cmd = Agenda::transition(action).arrival;
    if (cmd != Agenda::ArrivalCommand::None)
        agenda.GeraSequenciaChegada(Agenda::ChegadaOrdem::comando(cmd), linha->medId, linha->conCodigo);
    terminaAcaoStatus(agenda);
}

// Writes nothing: it remembers the appointment's code and status, which stay until a paste
// succeeds or another appointment is copied.
void copiar(TAgendaConsulta &agenda)
{
    TAgendaConsulta::PausaAtualizacao pausa(agenda);
    const std::optional<LinhaAgenda> linha = linhaSelecionadaStatus(agenda);
    if (!linha)
        return;
    if (linha->finalizada()) {
        RegistryKit::info(Agenda::kMsgFinalizadoCopia);
        return;
    }
    // A free slot has nothing to copy. It returns without a message and keeps the copy made
    // before.
    if (linha->status == QLatin1String("H"))
        return;
    CCodigoTransfere = linha->conCodigo;
    StatusTransfere = linha->status;
    RegistryKit::info(kMsgCopiado);
}

void colar(TAgendaConsulta &agenda)
{
    TAgendaConsulta::PausaAtualizacao pausa(agenda);
    const std::optional<LinhaAgenda> linha = linhaSelecionadaStatus(agenda);
    // The missing row is tested first because linha->status cannot be read without one. The target
    // must be a free slot, and a code of 0 means that nothing is copied.
    if (!linha || linha->status != QLatin1String("H") || CCodigoTransfere == 0) {
        RegistryKit::info(kMsgNaoTransferiu);
        return;
    }
    ConexaoDaAcao conexao(Agenda::Acao::Gravacao);
    // The paste expects the status of the moment of the copy: appointment 812 copied as "Agendado"
    // and marked "Falta" before the paste is not moved.
    const std::optional<Agenda::AppointmentStatus> naCopia = Agenda::statusFromLetter(StatusTransfere);
    Agenda::WriteResult r;
    if (naCopia)
        r = Agenda::AgendamentoGravacao::forSession().pasteTransfer(CCodigoTransfere, *naCopia, linha->conCodigo,
                                                                    agenda.medicoEscolhido());
    // Tested before won(), since this outcome is also not a won one and would otherwise fall into
    // the messages below.
    if (r.outcome == Agenda::WriteOutcome::NotFound) {
        agenda.RecarregaLista(); // the copied appointment is gone: nothing to paste
        return;
    }
    if (!r.won()) {
        // The copy stays for another try; nothing was written.
        if (estadoAtual(CCodigoTransfere).finalizada)
            RegistryKit::info(Agenda::kMsgFinalizadoCopia);
        else
            RegistryKit::info(kMsgNaoTransferiu);
        terminaAcaoStatus(agenda);
        return;
    }
    agenda.RecarregaLista();
    // Cleared after a won paste, so one copy is pasted once: the next "Colar" finds 0 and answers
    // that nothing was transferred.
    CCodigoTransfere = 0;
    StatusTransfere.clear();
    agenda.TotaisAgendamentos();
}

// "Criar um horário" (a fit-in) and "Adicionar um horário".
void criaHorario(TAgendaConsulta &agenda, bool encaixe)
{
    TAgendaConsulta::PausaAtualizacao pausa(agenda);
    // A doctor and an open listing are enough. An empty listing is accepted, so the first slot of
    // a day can be created here.
    if (agenda.medicoEscolhido() == 0 || !agenda.linhaAtual()->isOpen())
        return;
    QString resposta = kHoraInicial;
    std::optional<QString> hora;
    // An answer that horaInformada cannot read leaves hora empty and the question comes back with
    // the text last typed, until a valid time is given or the box is dismissed.
    while (!hora) {
        if (!Dialogs::inputQuery(RegistryKit::Caption, kPromptHora, resposta))
            return; // dismissed: no slot
        hora = horaInformada(resposta);
    }
    // With TipoAgenda "E", "Adicionar um horário" gives 'E', while a fit-in gives 'C' in that same
    // agenda. Any other type gives 'C' for both.
    const QChar origem = !encaixe && TipoAgenda.trimmed() == QLatin1String("E") ? QLatin1Char('E') : QLatin1Char('C');
    // Connected after the time is settled, so the connection is not held while the user types.
    ConexaoDaAcao conexao(Agenda::Acao::Gravacao);
    Agenda::AgendamentoGravacao::forSession().addSlot(agenda.medicoEscolhido(), agenda.dataCalendario(), *hora, origem,
                                                      encaixe);
    terminaAcaoStatus(agenda);
    if (encaixe)
        RegistryKit::info(kMsgEncaixe);
}

void removeHorario(TAgendaConsulta &agenda)
{
    TAgendaConsulta::PausaAtualizacao pausa(agenda);
    const std::optional<LinhaAgenda> linha = linhaSelecionadaStatus(agenda);
    if (!linha)
        return;
    if (!linha->livre()) {
        RegistryKit::info(kMsgPossuiAgendamento);
        return;
    }
    if (!RegistryKit::ask(AgendaAcoes::kPerguntaRemover))
        return;
    ConexaoDaAcao conexao(Agenda::Acao::Gravacao);
    // The slot may be booked while the question is on screen, so the earlier livre() test is not
    // enough and the result of the removal decides.
    if (!Agenda::AgendamentoGravacao::forSession().removeFreeSlot(linha->conCodigo).won()) {
        // Booked (or gone) since the listing was read: it stays.
        RegistryKit::info(kMsgPossuiAgendamento);
        terminaAcaoStatus(agenda);
        return;
    }
    terminaAcaoStatus(agenda);
    RegistryKit::info(kMsgRemovido);
}

} // namespace

void frmAgendaConsulta::registraAcoesStatus()
{
    using A = Agenda::AppointmentAction;
    const std::pair<Item, A> status[] = {
        {Item::Agendado, A::Agendado}, {Item::Confirmado, A::Confirmado}, {Item::EmEspera, A::ColocarEmEspera},
        {Item::Falta, A::Falta},       {Item::Cancelar, A::Cancelar},
    };
    for (const auto &[item, action] : status) {
        // The handler runs after this function has returned, when the status array no longer
        // exists, so the lambda keeps its own copy of the action.
        const A a = action;
        defineAcao(item, [a](TAgendaConsulta &agenda) { mudaStatus(agenda, a); });
    }
    defineAcao(Item::Copiar, copiar);
    defineAcao(Item::Colar, colar);
    defineAcao(Item::CriarHorario, [](TAgendaConsulta &agenda) { criaHorario(agenda, true); });
    defineAcao(Item::AdicionarHorario, [](TAgendaConsulta &agenda) { criaHorario(agenda, false); });
    defineAcao(Item::RemoverHorario, removeHorario);
}
