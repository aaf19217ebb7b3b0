// The agenda's booking actions ("Agendar", "Alterar") and the presence actions ("Presente",
// "Realizado") with their checks.
#include "frmAgendaConsultaAgendamento.h"

#include "frmAgendaConsulta.h"
#include "frmAgendaConsultaAcoes.h"

#include "AgendaAcoesRegras.h"
#include "AgendaConsultas.h"
#include "AgendamentoGravacao.h"
#include "ChegadaOrdem.h"
#include "Clock.h"
#include "Dataset.h"
#include "CatalogDataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "FormRegistry.h"
#include "PacienteRegras.h"
#include "PresencaRegras.h"
#include "RegisteredForms.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmAgendar.h"
#include "frmCadastroPacientes.h"
#include "frmLocalizarPaciente.h"
#include "meusProcedimentos.h"
#include "meusProcedimentosConfirmacao.h"

#include <QComboBox>
#include <QLineEdit>

#include <optional>

using namespace frmAgendaConsulta;
using namespace AgendaAcoes;
using AgendaAcoesUi::ConexaoDaAcao;
using AgendaMenu::Item;

namespace {

const QString kMsgErroPaciente = QStringLiteral("Erro ao localizar paciente");
const QString kMsgJaAgendado = QStringLiteral("Este horário já foi agendado.");
const QString kNaoDisponivelAgendamento = QStringLiteral("Este recurso ainda não está disponível nesta versão.");

// Gives nothing when the listing is closed, is empty or has no current record, and the callers
// then end without a message. A row returned here is what allows campoDaLinha to read the listing
// afterwards.
std::optional<LinhaAgenda> linhaSelecionadaAgendamento(TAgendaConsulta &agenda)
{
    CatalogDataset *lista = agenda.linhaAtual();
    if (!lista->isOpen() || lista->isEmpty() || lista->recNo() < 0)
        return std::nullopt;
    // A column the listing does not carry reads as a null QVariant, so LinhaAgenda::from can ask
    // for a field without checking that it exists.
    return LinhaAgenda::from([lista](const QString &f) { return lista->hasField(f) ? lista->value(f) : QVariant(); });
}

// Reads the listing's current row at the moment of the call and does not test whether there is
// one: call it after linhaSelecionadaAgendamento has returned a row and before the listing is
// reloaded.
QVariant campoDaLinha(TAgendaConsulta &agenda, const char *campo)
{
    CatalogDataset *lista = agenda.linhaAtual();
    const QString f = QLatin1String(campo);
    return lista->hasField(f) ? lista->value(f) : QVariant();
}

// Reads the appointment again from the server into dsEditaConsulta, the dataset the rest of the
// booking works on. It is closed before the parameters change so that open() runs the query for
// this code. The result may be empty when the slot is gone, so the callers test isEmpty() before
// edit().
void abreEditaConsulta(qint64 conCodigo)
{
    CatalogDataset *c = DmClinica->dsEditaConsulta;
    c->close();
    c->setParam(QStringLiteral("pCliID"), Session.cliId());
    c->setParam(QStringLiteral("pConCodigo"), conCodigo);
    c->open();
}

// Leaves the slot row without the pending changes of a booking form that did not save.
void descartaEdicao()
{
    CatalogDataset *c = DmClinica->dsEditaConsulta;
    // Any state other than Browse means a change still pending. A closed dataset or one already
    // back in Browse is left alone, so this can be called on any exit.
    if (c->isOpen() && c->state() != Dataset::State::Browse)
        c->cancel();
}

// The chosen doctor's specialties (his first and second CBO, from dsMedicos' current row).
void carregaEspecialidades()
{
    CatalogDataset *medicos = DmClinica->dsMedicos;
    // Both codes stay null when no doctor is current. The lookup is reopened even then, so the
    // specialties of the doctor used before do not remain in it.
    QVariant cbo1, cbo2;
    if (medicos->isOpen() && !medicos->isEmpty()) {
        cbo1 = medicos->value(QStringLiteral("Cbo_Codigo"));
        cbo2 = medicos->hasField(QStringLiteral("Cbo_Codigo2")) ? medicos->value(QStringLiteral("Cbo_Codigo2"))
                                                                : QVariant();
    }
    CatalogDataset *cbo = DmClinica->dsCBOMedico;
    cbo->close();
    cbo->setParam(QStringLiteral("pCbo1"), cbo1.isNull() ? QVariant(QString()) : cbo1);
    cbo->setParam(QStringLiteral("pCbo2"), cbo2.isNull() ? QVariant(QString()) : cbo2);
    cbo->open();
}

// dsVestrelPaciente on the patient (active patients), positioned; false when not found.
bool posicionaPacienteAgendamento(qint64 pacCodigo)
{
    // On false the dataset stays open on whatever the query returned, which is why
    // achaPacienteDaLinha closes it: a later temPacienteAtual() would otherwise accept a patient
    // that is not the one asked for.
    CatalogDataset *p = DmClinica->dsVestrelPaciente;
    p->close();
    p->setParam(QStringLiteral("pCLIID"), Session.cliId());
    p->setParam(QStringLiteral("pPacNome"), QString());
    p->setParam(QStringLiteral("pPacCodigo"), pacCodigo);
    p->setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
    p->open();
    return !p->isEmpty() && p->locate(QStringLiteral("Pac_Codigo"), pacCodigo);
}

// dsVestrelPaciente's current row is how the chosen patient travels between the steps: the lookup
// and the patient search leave it there, and this test tells whether a patient was chosen at all.
bool temPacienteAtual()
{
    CatalogDataset *p = DmClinica->dsVestrelPaciente;
    return p->isOpen() && !p->isEmpty() && p->recNo() >= 0;
}

// "Agendar" step 3 / "Alterar" step 3: the row's patient in dsVestrelPaciente, or the messages.
void achaPacienteDaLinha(qint64 pacCodigo)
{
    // Zero means a row without a patient (a null Pac_Codigo converts to 0). The dataset is not
    // touched here, so a patient from an earlier action may still be in it; "Agendar" closes it in
    // its step 6 when the slot has no patient.
    if (pacCodigo <= 0)
        return;
    if (!posicionaPacienteAgendamento(pacCodigo)) {
        RegistryKit::error(kMsgErroPaciente);
        DmClinica->dsVestrelPaciente->close();
        if (!temPacienteAtual())
            RegistryKit::error(kMsgErroPaciente);
    }
}

// The booking form with the slot's texts and its struct; run modally and freed.
void abreFormulario(TAgendaConsulta &agenda, const LinhaAgenda &linha, bool altera, qint64 codigoEspera)
{
    // A waiting entry code of zero or less is passed as 0, meaning that the booking does not come
    // from the waiting list. The texts below are filled in before the window is shown.
    auto *form = new TAgendar({.MedID = agenda.medicoEscolhido(),
                               .OrAltera = altera,
                               .pCodigoEsperaAgendar = codigoEspera > 0 ? codigoEspera : 0},
                              &agenda);
    frmAgendar::Agendar = form;
    form->editData->setText(linha.data.toString(QStringLiteral("dd/MM/yyyy")));
    form->editHora->setText(campoDaLinha(agenda, "Con_Hora").toString().trimmed());
    form->editMedico->setText(agenda.nomeMedicoEscolhido());
    form->editCodigoConsulta->setText(QString::number(linha.conCodigo));
    {
        // The connection lasts for this block and not for the modal window below, which may stay
        // open as long as the user likes. The doctor's insurers are loaded in both modes;
        // preparaAgendamento is for a new booking and is skipped when altering.
        ConexaoDaAcao conexao(Agenda::Acao::Leitura);
        form->carregaOperadoras(agenda.medicoEscolhido());
        if (!altera)
            form->preparaAgendamento();
    }
    // The caller left dsEditaConsulta in edit state. The destructor runs when execModal returns or
    // throws, so a form closed without saving cannot leave the slot row with a pending change.
    struct Fim
    {
        ~Fim() { descartaEdicao(); }
    } fim;
    Forms::execModal(form);
}

// Runs after the booking form closes whether it saved or not, since abreFormulario returns no
// result to tell the two apart.
void terminaAcaoAgendamento(TAgendaConsulta &agenda)
{
    agenda.RecarregaLista();
    agenda.TotaisAgendamentos();
}

// "Agendar": the free slot, the waiting patients' question, the patient search, the form.
void agendar(TAgendaConsulta &agenda)
{
    // Holds the refresh timer for the whole action, modal windows included, so that a timed reload
    // does not move the listing's current row while the steps below still read it.
    TAgendaConsulta::PausaAtualizacao pausa(agenda);
    const std::optional<LinhaAgenda> linha = linhaSelecionadaAgendamento(agenda);
    if (!linha)
        return;
    const qint64 medico = agenda.medicoEscolhido();
    qint64 codigoEspera = 0;
    {
        ConexaoDaAcao conexao(Agenda::Acao::Leitura);
        // 1.-2.
        abreEditaConsulta(linha->conCodigo);
        carregaEspecialidades();
        // 3.
        achaPacienteDaLinha(linha->pacCodigo);
        CatalogDataset *c = DmClinica->dsEditaConsulta;
        // 4.
        if (c->isEmpty()) {
            // The slot was in the listing but the fresh read found no row, so there is nothing to
            // edit.
            RegistryKit::error(kMsgErro);
            return;
        }
        // 5.
        if (c->value(QStringLiteral("Con_Status")).toString().trimmed() != QLatin1String("H")) {
            // The status tested is the one just read from the server and not the listing's. A slot
            // another desk booked after the listing was read stops here, and the reload shows its
            // present state.
            RegistryKit::info(kMsgJaAgendado);
            agenda.RecarregaLista();
            return;
        }
        // 6.
        if (c->value(QStringLiteral("Pac_Codigo")).isNull())
            DmClinica->dsVestrelPaciente->close();
        // From here on the row is in edit state. An exit before the booking form has to call
        // descartaEdicao(); once abreFormulario runs, its Fim does it.
        c->edit();
    }

    // 7. Patients of the doctor waiting for a vacancy from this day on.
    int aguardando = 0;
    {
        // A second, short connection: the one above ended with its block, and this one ends before
        // the question, so none is held while the user decides.
        ConexaoDaAcao conexao(Agenda::Acao::Leitura);
        aguardando = AgendaConsultas::aguardandoDesistencia(*DmClinica->UniConnectionCliente, Session.cliId(),
                                                            linha->medId, linha->data);
    }
    if (aguardando > 0
        && meusProcedimentos::MostrarDialogoConfirmacao(
            QStringLiteral("Existe(m) ") + QString::number(aguardando)
            + QStringLiteral(" paciente(s) aguardando desistência, deseja vizualizar este(s) paciente(s)?"))) {
        // This path does not reach the booking form, so the edit begun in step 6 is dropped before
        // the waiting list opens. That window receives the slot by its code, along with the doctor
        // and the day.
        descartaEdicao();
        if (!RegisteredForms::openModal(Aberturas::kListaEsperaForm2, {.IDMedicoForm2 = linha->medId,
                                                                        .IDDataForm2 = linha->data,
                                                                        .IDConsultaForm2 = linha->conCodigo}))
            return;
        terminaAcaoAgendamento(agenda);
        return;
    }

    // 8. The patient search, with the waiting-list search of this day and doctor when the
    // day has waiting entries.
    {
        frmLocalizarPaciente::Abertura busca;
        // With no waiting dataset, or a closed or empty one, busca keeps its defaults and the
        // window opens as a plain patient search.
        Dataset *espera = agenda.dsConsultaEspera;
        if (espera && espera->isOpen() && !espera->isEmpty())
            busca = {.pPacienteListaEspera = QStringLiteral("SIMX"),
                     .DataInilistaE = agenda.dataCalendario().startOfDay(),
                     .MedCodigolistaE = medico};
        qint64 entrada = -1;
        // Both start at -1, so a search closed without picking an entry leaves codigoEspera at 0.
        // If entry 57 of patient 12 was picked but dsVestrelPaciente ended on patient 30, the
        // codes differ and the booking is not tied to entry 57.
        qint64 pacienteDaEntrada = -1;
        // The two codes are copied inside the callback, while the search form still exists. The
        // dialog result is ignored: whether a patient was chosen is judged by temPacienteAtual().
        Forms::execModal(new TLocalizarPaciente(busca, &agenda),
                         [&](TLocalizarPaciente &l, int) {
                             entrada = l.pCodigoEspera();
                             pacienteDaEntrada = l.pPacienteEspera();
                         });
        // The entry picked belongs to the patient picked with it.
        if (entrada > 0 && temPacienteAtual()
            && DmClinica->dsVestrelPaciente->value(QStringLiteral("Pac_Codigo")).toLongLong() == pacienteDaEntrada)
            codigoEspera = entrada;
    }
    // 9.
    if (!temPacienteAtual()) {
        // The search ended without a patient, so there is nothing to book: the slot leaves edit
        // state and the listing is not reloaded.
        descartaEdicao();
        return;
    }
    // 10.-11.
    abreFormulario(agenda, *linha, false, codigoEspera);
    terminaAcaoAgendamento(agenda);
}

// "Alterar": the booked appointment in the booking form.
void alterar(TAgendaConsulta &agenda)
{
    TAgendaConsulta::PausaAtualizacao pausa(agenda);
    const std::optional<LinhaAgenda> linha = linhaSelecionadaAgendamento(agenda);
    if (!linha)
        return;
    // 1.
    if (linha->finalizada()) {
        RegistryKit::info(Agenda::kMsgFinalizada);
        return;
    }
    {
        ConexaoDaAcao conexao(Agenda::Acao::Leitura);
        // 2.
        abreEditaConsulta(linha->conCodigo);
        carregaEspecialidades();
        // Closed before the patient is known, so that an appointment without a patient, or with
        // one that is not found, does not show the history of the patient altered before.
        DmClinica->dsUltimasConsultasPac->close();
        CatalogDataset *c = DmClinica->dsEditaConsulta;
        // 3.
        if (!c->isEmpty() && !c->value(QStringLiteral("Pac_Codigo")).isNull()) {
            // The patient comes from the row just read and not from the listing, which may be
            // older.
            const qint64 pac = c->value(QStringLiteral("Pac_Codigo")).toLongLong();
            achaPacienteDaLinha(pac);
            // achaPacienteDaLinha closes the dataset when the patient is not found, and the
            // history then stays closed. The doctor in its filter is the appointment's own Med_ID.
            if (temPacienteAtual()) {
                CatalogDataset *u = DmClinica->dsUltimasConsultasPac;
                u->setParam(QStringLiteral("pCliID"), Session.cliId());
                u->setParam(QStringLiteral("pPacCodigo"), pac);
                u->setParam(QStringLiteral("pMedID"), c->value(QStringLiteral("Med_ID")));
                u->open();
            }
        }
        // 4.
        if (c->isEmpty()) {
            // Tested before edit(), which needs a row. The patient block above has its own
            // isEmpty() test, so an empty result passes through it without being read.
            RegistryKit::error(kMsgErro);
            return;
        }
        // 5.
        c->edit();
    }
    abreFormulario(agenda, *linha, true, 0);
    terminaAcaoAgendamento(agenda);
}

// "Presente" and "Realizado".
void marcaAtendimento(TAgendaConsulta &agenda, Agenda::AppointmentAction action)
{
    TAgendaConsulta::PausaAtualizacao pausa(agenda);
    const std::optional<LinhaAgenda> linha = linhaSelecionadaAgendamento(agenda);
    if (!linha)
        return;
    // The action saves: a failure of any of its steps, the first read included, says that nothing
    // was saved. The patient's registry opened in between speaks for itself.
    std::optional<Agenda::AcaoQueGrava> grava(std::in_place);
    const Presenca::Acao acao =
        action == Agenda::AppointmentAction::Presente ? Presenca::Acao::Presente : Presenca::Acao::Realizado;
    // LinhaAgenda is not used for these two, so they are taken from the listing now, while its
    // current row is still the one linha was built from.
    const QString cirurgia = campoDaLinha(agenda, "Con_Cirurgia").toString();
    const qint64 opId = campoDaLinha(agenda, "Op_ID").toLongLong();
    // 1.
    bool temNumGuia = false;
    {
        ConexaoDaAcao conexao(Agenda::Acao::Leitura);
        // The answer is used twice: to refuse a finalized appointment in step 2 and to choose the
        // guide check in step 3.
        temNumGuia = AgendaConsultas::temNumGuia(*DmClinica->UniConnectionCliente, Session.cliId(), linha->conCodigo);
    }
    // 2.
    if (linha->livre()) {
        RegistryKit::info(kMsgHorarioLivre);
        return;
    }
    // Both conditions are needed: a finalized appointment without a guide number is not stopped
    // here and goes on to the checks below.
    if (temNumGuia && linha->finalizada()) {
        RegistryKit::info(Agenda::kMsgFinalizada);
        return;
    }
    // 3. The patient's required fields, with one chance to complete them.
    if (!agenda.ValidaCamposObrigPacientes()) {
        // camposPaciente() holds the names gathered by the call just above. The message is built
        // before the second validation, which clears that list.
        RegistryKit::info(Presenca::mensagemCampos(acao, agenda.camposPaciente()));
        {
            // The optional lets the saving scope end before the registry opens and start again
            // after it closes, so a failure inside that window is not reported as a failure of
            // this action.
            grava.reset();
            auto *cadastro =
                new TCadastroPacientes({.OrigemChamadaCADPAC = frmCadastroPacientes::Origem::Validar}, &agenda);
            cadastro->editLocalizar->setText(linha->pacNome);
            Forms::execModal(cadastro);
            grava.emplace();
        }
        // The validation reads the patient from the server again, so what was saved in the
        // registry counts. A second failure ends the action with nothing written.
        if (!agenda.ValidaCamposObrigPacientes()) {
            RegistryKit::info(Presenca::kMsgCamposAinda);
            return;
        }
    }
    const Presenca::ChecagemGuia checagem = Presenca::checagemGuia(temNumGuia, linha->tipo, cirurgia, linha->origem);
    // Stays true when no guide check applies (Nenhuma). The other cases replace it with the answer
    // of their validator, and a false stops the action before the write.
    bool passou = true;
    switch (checagem) {
    case Presenca::ChecagemGuia::Tiss400Consulta:
        passou = agenda.ValidaGuiaSV400(QStringLiteral("C"), opId, linha->conCodigo);
        break;
    case Presenca::ChecagemGuia::Tiss400SADT:
        passou = agenda.ValidaGuiaSV400(QStringLiteral("E"), opId, linha->conCodigo);
        break;
    case Presenca::ChecagemGuia::Consulta3x:
        passou = agenda.ValidaGuiaConsulta(opId, linha->conCodigo);
        break;
    case Presenca::ChecagemGuia::SADT3x:
        passou = agenda.ValidaGuiaSADT(opId, linha->conCodigo);
        break;
    case Presenca::ChecagemGuia::Nenhuma:
        break;
    }
    if (!passou) {
        RegistryKit::info(Presenca::mensagemGuia(checagem));
        return;
    }
    // 4.-5.
    ConexaoDaAcao conexao(Agenda::Acao::Gravacao);
    // The status read in the listing goes along as the expected one, so the change is made if the
    // row still has it. A letter that matches no status leads to no write at all.
    const std::optional<Agenda::AppointmentStatus> lido = Agenda::statusFromLetter(linha->status);
    Agenda::WriteResult r;
    if (lido)
        r = Agenda::AgendamentoGravacao::forSession().changeStatus(linha->conCodigo, *lido, action,
                                                                   Clock::now().time());
    if (!r.won()) {
        // Another desk changed the row since the listing was read: nothing was written.
        RegistryKit::info(Agenda::kMsgAlteradaPorOutro);
        terminaAcaoAgendamento(agenda);
        return;
    }
    // Reached after a won write, so the arrival order is not touched for a change that did not
    // happen. Which command applies, if any, comes from the transition of the action.
    const Agenda::ArrivalCommand cmd = Agenda::transition(action).arrival;
    if (cmd != Agenda::ArrivalCommand::None)
        agenda.GeraSequenciaChegada(Agenda::ChegadaOrdem::comando(cmd), linha->medId, linha->conCodigo);
    // 6.
    agenda.raise();
    agenda.activateWindow();
    terminaAcaoAgendamento(agenda);
}

} // namespace

// --- the checks before presence ---------------------------------------------------------------

bool TAgendaConsulta::ValidaCamposObrigPacientes()
{
    // Cleared first, so a true result leaves the list empty and names from the patient checked
    // before do not reach the message. The method also moves dsVestrelPaciente to the listing's
    // patient, which callers should expect.
    m_camposPaciente.clear();
    ConexaoDaAcao conexao(Agenda::Acao::Leitura);
    const std::optional<QVariantMap> linhaP =
        PacienteRegras::linhaConfiguracaoP(*DmClinica->dsConfiguracoes, Session.cliId());
    // Without a configuration row no field is required, and the check passes without reading the
    // patient.
    if (!linhaP)
        return true;
    const qint64 pac = linhaAtual()->isOpen() ? linhaAtual()->value(QStringLiteral("Pac_Codigo")).toLongLong() : 0;
    CatalogDataset *p = DmClinica->dsVestrelPaciente;
    p->close();
    p->setParam(QStringLiteral("pCLIID"), Session.cliId());
    p->setParam(QStringLiteral("pPacNome"), QString());
    p->setParam(QStringLiteral("pPacCodigo"), pac);
    p->setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
    p->open();
    p->locate(QStringLiteral("Pac_Codigo"), pac);
    // With no patient found the map is empty, and the check then judges a patient without any
    // value filled in.
    const QVariantMap valores = temPacienteAtual() ? PacienteRegras::valoresAtuais(*p) : QVariantMap();
    // The leading :: is required: inside this method the plain name finds the member, which takes
    // no arguments and hides the free function.
    if (::ValidaCamposObrigPacientes(valores, linhaP).isEmpty())
        return true;
    // The result is already decided by the check above; this loop gathers the names for the
    // message, turning columns into the names shown to the user.
    for (const QString &coluna : PacienteRegras::camposQueOSalvarRecusa(valores, linhaP))
        m_camposPaciente << PacienteRegras::nomeDoCampo(coluna);
    return false;
}

namespace {

// The operator's rule row of that origin (for an operator of the session clinic): whether it
// requires a filled guide.
bool configuracaoExigeGuia(qint64 opId, const QString &origem)
{
    return AgendaConsultas::configuracaoExigeGuia(*DmClinica->UniConnectionCliente, Session.cliId(), opId, origem);
}

// Leaves the guide's dataset open for valorGuia. It works for both 3.x guides, whose queries take
// the same two parameters.
void abreGuia3x(CatalogDataset *ds, qint64 conCodigo)
{
    ds->close();
    ds->setParam(QStringLiteral("pCli_ID"), Session.cliId());
    ds->setParam(QStringLiteral("pConCodigo"), conCodigo);
    ds->open();
}

QVariant valorGuia(CatalogDataset *ds, const char *campo)
{
    // An appointment without a guide row gives nulls instead of a read on an empty dataset.
    // ValidaGuiaConsulta counts on this, as it does not test for emptiness itself.
    return ds->isEmpty() ? QVariant() : ds->value(QLatin1String(campo));
}

} // namespace

// The same letter is translated twice, once to find the operator's rule and once to find the
// guide. When the rule does not require a guide the check passes without looking for one.
bool TAgendaConsulta::ValidaGuiaSV400(const QString &tipo, qint64 opId, qint64 conCodigo)
{
    ConexaoDaAcao conexao(Agenda::Acao::Leitura);
    if (!configuracaoExigeGuia(opId, Presenca::origemConfiguracao(tipo)))
        return true;
    return AgendaConsultas::temGuia400(*DmClinica->UniConnectionCliente, Session.cliId(), conCodigo,
                                       Presenca::tipoGuia(tipo));
}

// Passes at once when the operator's rule does not require a guide. Otherwise the result depends
// on the card number, the guide number and the procedure code of the 3.x guide.
bool TAgendaConsulta::ValidaGuiaConsulta(qint64 opId, qint64 conCodigo)
{
    ConexaoDaAcao conexao(Agenda::Acao::Leitura);
    if (!configuracaoExigeGuia(opId, QStringLiteral("C")))
        return true;
    CatalogDataset *guia = DmClinica->dsExibeDadosGuia;
    abreGuia3x(guia, conCodigo);
    return Presenca::guiaConsulta3xPreenchida(valorGuia(guia, "Pac_Matricula"), valorGuia(guia, "Con_NumGuia"),
                                              valorGuia(guia, "Pro_Codigo"));
}

bool TAgendaConsulta::ValidaGuiaSADT(qint64 opId, qint64 conCodigo)
{
    ConexaoDaAcao conexao(Agenda::Acao::Leitura);
    if (!configuracaoExigeGuia(opId, QStringLiteral("E")))
        return true;
    CatalogDataset *guia = DmClinica->dsExibeDadosGuiaSADT;
    abreGuia3x(guia, conCodigo);
    // Without a guide row the answer is already no, and the query for its procedure lines below is
    // spared. With one, the third argument comes from that separate query and not from the guide's
    // own dataset.
    if (guia->isEmpty())
        return false;
    return Presenca::guiaSADT3xPreenchida(
        valorGuia(guia, "Pac_Matricula"), valorGuia(guia, "Con_NumGuia"),
        AgendaConsultas::temLinhaSADT3x(*DmClinica->UniConnectionCliente, Session.cliId(), conCodigo));
}

void frmAgendaConsulta::registraAgendamento()
{
    defineAcao(Item::Agendar, agendar);
    defineAcao(Item::Alterar, alterar);
    // Menu handlers receive just the agenda, so the lambdas supply the action that tells the two
    // uses of marcaAtendimento apart.
    defineAcao(Item::Presente,
               [](TAgendaConsulta &agenda) { marcaAtendimento(agenda, Agenda::AppointmentAction::Presente); });
    defineAcao(Item::Realizado,
               [](TAgendaConsulta &agenda) { marcaAtendimento(agenda, Agenda::AppointmentAction::Realizado); });
}
