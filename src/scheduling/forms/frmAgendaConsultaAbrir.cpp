// The agenda's openers: what each item checks on the selected row, what it hands to its
// window (its struct, AgendaAcoes::passagem) and what follows. A
// window nobody registered yet answers, after the item's checks, that the feature is not
// available, and nothing is prepared for it.
#include "frmAgendaConsulta.h"
#include "frmAgendaConsultaAcoes.h"

#include "AgendaAcoesRegras.h"
#include "AgendaConsultas.h"
#include "Clock.h"
#include "DataBindings.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "FormRegistry.h"
#include "RegisteredForms.h"
#include "RegistryKit.h"
#include "Session.h"
#include "uBtnTabSheet.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTableView>

#include <optional>

using namespace frmAgendaConsulta;
using namespace AgendaAcoes;
using AgendaAcoesUi::ConexaoDaAcao;
using AgendaMenu::Item;

namespace {

const QString kNaoDisponivelAbrir = QStringLiteral("Este recurso ainda não está disponível nesta versão.");

// Yields nothing when the listing is closed, is empty or has no current row (recNo below 0).
// Callers must decide what that means: receber, guias, prontuario and implantes stop, while abre
// goes on with a blank row.
std::optional<LinhaAgenda> linhaSelecionada(TAgendaConsulta &agenda)
{
    CatalogDataset *lista = agenda.linhaAtual();
    if (!lista->isOpen() || lista->isEmpty() || lista->recNo() < 0)
        return std::nullopt;
    // A column the listing lacks is read as an invalid QVariant, so the row can be built from a
    // result set without that field.
    return LinhaAgenda::from([lista](const QString &f) { return lista->hasField(f) ? lista->value(f) : QVariant(); });
}

// Doctor and day are the ones chosen at the moment of the call, not those of the last search,
// which the agenda keeps separately as medIdAgenda().
Contexto contextoDe(TAgendaConsulta &agenda)
{
    Contexto c;
    c.tipoAgenda = TipoAgenda;
    c.medId = agenda.medicoEscolhido();
    c.medNome = agenda.nomeMedicoEscolhido();
    c.dataCalendario = agenda.dataCalendario();
    c.guiasValorNaoEditavel = Session.GuiasValorNaoEditavel;
    return c;
}

void mostra(const AgendaAcoes::Recusa &r)
{
    Dialogs::messageBox(r.texto, r.caption, Dialogs::Icon::Information, Dialogs::Ok);
}

void naoDisponivel()
{
    Dialogs::messageBox(kNaoDisponivelAbrir, RegistryKit::Caption, Dialogs::Icon::Information, Dialogs::Ok);
}

// Runs the window modally with its struct; `prepara` runs only for a registered one.
template <class A>
bool abreEntrega(const Aberturas::Entrega<A> &e, const std::function<void()> &prepara)
{
    if (!FormRegistry::contains(e.janela)) {
        naoDisponivel();
        return false;
    }
    // Calling an empty std::function throws std::bad_function_call, and most openers pass none,
    // hence the test.
    if (prepara)
        prepara();
    return RegisteredForms::openModal(e.janela, e.valores);
}

bool abreJanela(const Passagem &p, const std::function<void()> &prepara = {})
{
    // The generic lambda is instantiated for each alternative of the variant, so a new kind of
    // delivery needs no change here as long as it is an Entrega with janela and valores.
    return std::visit([&prepara](const auto &e) { return abreEntrega(e, prepara); }, p);
}

// dsVestrelPaciente re-opened on the patient (active patients, empty name) and positioned.
bool posicionaPaciente(qint64 pacCodigo)
{
    // This is DmClinica's own dataset, not a local copy: it stays open on the patient after the
    // return. The result is false when the filters leave no row or none with this code, so an
    // inactive patient counts as not found.
    CatalogDataset *p = DmClinica->dsVestrelPaciente;
    p->close();
    p->setParam(QStringLiteral("pCLIID"), Session.cliId());
    p->setParam(QStringLiteral("pPacNome"), QString());
    p->setParam(QStringLiteral("pPacCodigo"), pacCodigo);
    p->setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
    p->open();
    return !p->isEmpty() && p->locate(QStringLiteral("Pac_Codigo"), pacCodigo);
}

// The plain openers: the row's checks, then the window.
void abre(TAgendaConsulta &agenda, Abridor abridor)
{
    const InfoAbridor &i = info(abridor);
    // The optional lives at function level so that the pause, when the opener asks for one, lasts
    // through the modal window and ends on whichever return is taken. Declared inside the if, it
    // would end at once.
    std::optional<TAgendaConsulta::PausaAtualizacao> pausa;
    if (i.pausaTimer)
        pausa.emplace(agenda);
    // With no selected row the opener continues on a default LinhaAgenda. Openers that need an
    // appointment or a patient are stopped by the two flagged checks below; the others open their
    // window anyway.
    const LinhaAgenda linha = linhaSelecionada(agenda).value_or(LinhaAgenda{});
    if (i.exigeAtendimento) {
        if (const auto r = checaAtendimento(linha.status)) {
            mostra(*r);
            return;
        }
    }
    if (i.achaPaciente) {
        // The connection object lasts only for this block, so it is gone before the window opens.
        ConexaoDaAcao conexao(Agenda::Acao::Leitura);
        if (!posicionaPaciente(linha.pacCodigo)) {
            RegistryKit::info(kMsgPacienteNaoEncontrado);
            return;
        }
    }
    std::function<void()> prepara;
    // Here the patient is positioned as preparation, after the window is known to be registered,
    // and the result is not read: unlike the achaPaciente check, a patient not found does not stop
    // the opening.
    if (abridor == Abridor::ContratosTermos)
        prepara = [pac = linha.pacCodigo] {
            ConexaoDaAcao conexao(Agenda::Acao::Leitura);
            posicionaPaciente(pac);
        };
    abreJanela(passagem(abridor, linha, contextoDe(agenda)), prepara);
    if (abridor == Abridor::ImprimirSimples || abridor == Abridor::Guias) {
        agenda.raise();
        agenda.activateWindow();
    }
}

void receber(TAgendaConsulta &agenda)
{
    // The pause comes before the row is read, so the refresh timer cannot reload the listing while
    // a message, the question or the window is up.
    TAgendaConsulta::PausaAtualizacao pausa(agenda);
    const std::optional<LinhaAgenda> linha = linhaSelecionada(agenda);
    if (!linha)
        return;
    if (const auto r = checaReceber(*linha)) {
        mostra(*r);
        return;
    }
    // The question is asked only when perguntaReceber calls for it; otherwise the short circuit
    // goes straight to the window. Answering no leaves without opening anything.
    if (perguntaReceber(*linha) && !RegistryKit::ask(kPerguntaReceber))
        return;
    abreJanela(passagem(Abridor::Receber, *linha, contextoDe(agenda)));
}

// Chooses the guide window from three inputs: the row, the clinic's CliGeraGNova flag and whether
// the appointment already has a guide number. The refusal check runs on the chosen path before any
// window is opened.
void guias(TAgendaConsulta &agenda)
{
    TAgendaConsulta::PausaAtualizacao pausa(agenda);
    const std::optional<LinhaAgenda> linha = linhaSelecionada(agenda);
    if (!linha)
        return;
    CatalogDataset *empresa = DmClinica->dsEmpresa;
    // A closed dataset, a missing column or any value other than S counts as no. The trim makes a
    // padded "S " count as S.
    const bool geraNova = empresa->isOpen() && empresa->hasField(QStringLiteral("CliGeraGNova"))
                          && empresa->value(QStringLiteral("CliGeraGNova")).toString().trimmed() == QLatin1String("S");
    bool temNumGuia = false;
    {
        ConexaoDaAcao conexao(Agenda::Acao::Leitura);
        temNumGuia = AgendaConsultas::temNumGuia(*DmClinica->UniConnectionCliente, Session.cliId(), linha->conCodigo);
    }
    const CaminhoGuias caminho = caminhoGuias(*linha, geraNova, temNumGuia);
    if (const auto r = checaGuias(caminho, *linha, Clock::today(), agenda.dataCalendario())) {
        mostra(*r);
        return;
    }
    // This must stay ahead of the choice below, whose last branch takes everything that is neither
    // Tiss400 nor Consulta3x as SADT3x.
    if (caminho == CaminhoGuias::Nenhum)
        return; // a surgery opens nothing
    if (caminho == CaminhoGuias::Tiss400)
        abreJanela(passagem(Abridor::Guias, *linha, contextoDe(agenda)));
    else
        abreEntrega(Aberturas::Entrega<Aberturas::Guia3x>{caminho == CaminhoGuias::Consulta3x ? Aberturas::kConsulta3x
                                                                                              : Aberturas::kSADT3x,
                                                         guia3x(*linha, contextoDe(agenda))},
                    {});
    if (caminho == CaminhoGuias::SADT3x) {
        agenda.raise();
        agenda.activateWindow();
    }
}

// The record entry in a tab of the agenda's own pages, one per patient.
void prontuario(TAgendaConsulta &agenda)
{
    const std::optional<LinhaAgenda> linha = linhaSelecionada(agenda);
    if (!linha)
        return;
    // The tab name derives from the patient code, so using the item again for the same patient
    // brings the existing tab forward and nothing new is created.
    const QString nome = nomeAbaProntuario(linha->pacCodigo);
    if (Forms::activateTab(agenda.PageControl1, nome))
        return;
    // std::get throws std::bad_variant_access if passagem returns another alternative for
    // Prontuario, so the two must change together.
    const auto entrega =
        std::get<Aberturas::Entrega<Aberturas::ProntuarioInclusao>>(passagem(Abridor::Prontuario, *linha, contextoDe(agenda)));
    // The record opens in a tab instead of through openModal, so the values are bound to the
    // factory here, and an empty result takes the place of the registration test made in
    // abreEntrega.
    const std::optional<FormRegistry::Factory> f = FormRegistry::vincula(entrega.janela, entrega.valores);
    if (!f) {
        naoDisponivel();
        return;
    }
    Forms::TabPage page{nome, captionAbaProntuario(linha->pacNome), nomePainelProntuario(linha->pacCodigo), {}, {}};
    page.makePage = [](QTabWidget *tabs) { return new TBtnTabSheet(tabs); };
    const FormRegistry::Factory factory = *f;
    const QString titulo = QStringLiteral("Prontuário de: ") + linha->pacNome;
    // The factory and title are captured by reference to locals, so this callback is valid only
    // while openInTab is running. The order is before, create, reparent, after; a null form skips
    // the rest.
    Forms::openInTab(agenda.PageControl1, page, [&factory, &titulo](QWidget *panel) {
        if (factory.before)
            factory.before();
        QWidget *form = factory.create();
        if (!form)
            return form;
        // Passing Qt::Widget drops any window flags, so the form is embedded in the panel instead
        // of floating as a window of its own.
        form->setParent(panel, Qt::Widget);
        if (factory.after)
            factory.after(form);
        // Set last, so it replaces any title given by the constructor or the after step.
        form->setWindowTitle(titulo);
        return form;
    });
}

void implantes(TAgendaConsulta &agenda)
{
    TAgendaConsulta::PausaAtualizacao pausa(agenda);
    const std::optional<LinhaAgenda> linha = linhaSelecionada(agenda);
    if (!linha)
        return;
    // The implants dataset is reopened for the patient only once the window is known to be
    // registered. The code is captured by value, and the connection object ends with the lambda,
    // before the window is shown.
    abreJanela(passagem(Abridor::Implantes, *linha, contextoDe(agenda)),
               [pac = linha->pacCodigo] {
                   ConexaoDaAcao conexao(Agenda::Acao::Leitura);
                   CatalogDataset *d = DmClinica->dsImplantesPaciente;
                   d->close();
                   d->setParam(QStringLiteral("pCliID"), Session.cliId());
                   d->setParam(QStringLiteral("ppaccodigo"), pac);
                   d->setParam(QStringLiteral("pStatus"), QStringLiteral("A"));
                   d->open();
               });
}

// "Exibir/Ocultar Carinhas": the chosen doctor's flag switched; the doctors' list is read again
// with the same doctor current, so what follows (a booking's specialties) reads his row.
void exibirCarinhas(TAgendaConsulta &agenda)
{
    const qint64 medId = agenda.medicoEscolhido();
    if (medId == 0)
        return;
    // Held to the end of the function, so it spans the switch of the flag as well as the
    // re-reading of doctors and listing.
    ConexaoDaAcao conexao(Agenda::Acao::Gravacao);
    if (!AgendaConsultas::alternaCarinhas(*DmClinica->UniConnectionCliente, Session.cliId(), medId))
        return;
    CatalogDataset *medicos = DmClinica->dsMedicos;
    if (medicos->isOpen())
        medicos->refresh();
    medicos->locate(QStringLiteral("Med_ID"), medId);
    // The combo's key is set again only if the re-read left it on another doctor. This precedes
    // RecarregaLista, so the choice is restored before the listing is read.
    if (auto *lookup = agenda.lkpMedico->findChild<LookupComboBinding *>())
        if (lookup->keyValue().toLongLong() != medId)
            lookup->setKeyValue(medId);
    agenda.RecarregaLista();
    // A table view paints its cells on the viewport, so the repaint is requested there and not on
    // the view.
    agenda.GrListaConsulta->viewport()->update();
}

} // namespace

// Walks the abridores() table and wires each entry's menu item. Four openers have handlers of
// their own because their steps differ; the rest share abre, so a new plain opener needs only its
// table entry.
void frmAgendaConsulta::registraAbridores()
{
    for (const InfoAbridor &i : abridores()) {
        // Copied so that the lambda holds the value itself: it is stored by defineAcao and runs
        // long after the loop has ended.
        const Abridor a = i.abridor;
        switch (a) {
        case Abridor::Receber:
            defineAcao(i.item, receber);
            break;
        case Abridor::Guias:
            defineAcao(i.item, guias);
            break;
        case Abridor::Prontuario:
            defineAcao(i.item, prontuario);
            break;
        case Abridor::Implantes:
            defineAcao(i.item, implantes);
            break;
        default:
            defineAcao(i.item, [a](TAgendaConsulta &agenda) { abre(agenda, a); });
            break;
        }
    }
    defineAcao(Item::ExibirCarinhas, exibirCarinhas);
}
