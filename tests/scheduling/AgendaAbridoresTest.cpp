// The agenda's openers through its menu: each item's checks and messages, the values its
// window receives (a stand-in registered by the test records them, and whether the refresh
// timer ran meanwhile), the items whose window nobody registered, the record tab and the
// doctor's switch of the status icons.
#include "AgendaAcoesSupport.h"

#include "AgendaAcoesRegras.h"
#include "DeferredTimer.h"
#include "FormOpening.h"
#include "FormRegistry.h"
#include "PacienteFormulariosVizinhos.h"
#include "frmImplantesPaciente.h"
#include "FormRegistrations.h"
#include "JanelaSubstituta.h"
#include "frmContratosTermos.h"
#include "frmModelo.h"

#include <QScopeGuard>

#include <any>

#include <QComboBox>
#include <QDialog>
#include <QTabWidget>

using namespace AgendaTeste;
using AgendaMenu::Item;
using namespace AgendaAcoes;

namespace {

// Expected whenever an opener passes its own checks and then finds no registration for its window.
const QString kNaoDisponivel = QStringLiteral("Este recurso ainda não está disponível nesta versão.");

// Names cleared from the registry before and after each test. A test that registers a window
// missing from this list would leave it registered for the tests that follow.
const QStringList kJanelas = {
    "TListaEspera",
    "TRecebedeConsulta",
    "TLocalizaConsulta",
    "TImpAgenConR",
    "TImpAgenConCompletaR",
    "TGuiasAgendaConsulta",
    "TGuiaConsultaFaturamento",
    "TGuiaSADTFaturamento",
    "TGuiaSADTSolicitacaoExames",
    "TAnamnese",
    "TModelo",
    "TContratosTermos",
    "TImplantesPaciente",
    "TinfoSobreAgendamento",
    "TProntuarioInclusao",
};

class AbridoresTest : public AgendaFixture
{
protected:
    struct Aberta
    {
        QString janela;
        std::any valores; // the struct the window was opened with
        // Sampled while the window is still up, so false means the refresh was paused during the
        // opening, not merely before or after it.
        bool timerAtivo = false;

        template <class A>
        A como() const
        {
            return JanelaSubstituta::como<A>(valores);
        }
        // The same window and struct as the opener's passage.
        bool igual(const Passagem &p) const
        {
            // A Passagem holds one of several window and struct pairs, so the visit recovers the
            // struct type from the pair it holds. The pointer form of any_cast yields null when
            // another type was recorded, which makes a wrong struct compare as false instead of
            // throwing.
            return std::visit(
                [this](const auto &e) {
                    using A = std::decay_t<decltype(e.valores)>;
                    const A *a = std::any_cast<A>(&valores);
                    return e.janela.nome == janela && a && *a == e.valores;
                },
                p);
        }
    };

    void SetUp() override
    {
        // The base fixture comes up first, then the names are cleared, so each test begins with
        // these windows unregistered. The "not available" test depends on that.
        AgendaFixture::SetUp();
        for (const QString &j : kJanelas)
            FormRegistry::remove(j);
    }

    void TearDown() override
    {
        for (const QString &j : kJanelas)
            FormRegistry::remove(j);
        AgendaFixture::TearDown();
    }

    // A stand-in for a later window: modal, it keeps the struct the agenda handed over.
    template <class A>
    void registra(const Aberturas::Janela<A> &janela)
    {
        JanelaSubstituta::registra(janela, recebida);
    }

    // The next stand-in shown records and closes.
    void espera()
    {
        // The dialog runs inside the menu() call, so this has to be scripted beforehand, once per
        // expected opening. Rejecting the dialog is what lets menu() return to the test.
        dialogs.onModal(QStringLiteral("Substituta"), [this](QWidget *w) {
            abertas << Aberta{w->windowTitle(), recebida, form->TimerAtualizaConsulta->isActive()};
            static_cast<QDialog *>(w)->reject();
        });
    }

    // Openings in the order they happened. The size is asserted before an element is indexed, and
    // again after a refusal to show that nothing was added.
    QList<Aberta> abertas;
    std::any recebida;
};

} // namespace

TEST_F(AbridoresTest, DocumentsAndAnamnesisNeedAPresentAppointmentAndItsPatient)
{
    // One row per outcome: status P with a known patient opens, status J fails the status check,
    // and status P with a removed patient passes that check but fails the patient lookup.
    const qint64 presente = slot(kJose, kHoje, "08:00", "P", 35001);
    const qint64 confirmada = slot(kJose, kHoje, "08:30", "J", 35002);
    const qint64 removido = slot(kJose, kHoje, "09:00", "P", 35004); // a removed patient
    registra(Aberturas::kAnamnese);
    registra(Aberturas::kModelo);
    open();
    // Baseline for the loop: without a running timer here, a false timerAtivo later would not
    // prove that the opener paused it.
    ASSERT_TRUE(form->TimerAtualizaConsulta->isActive());

    // Pairs the menu item that is triggered with the opener whose rules supply the expected window
    // and values.
    const struct
    {
        Item item;
        Abridor abridor;
    } itens[] = {
        {Item::Anamnese, Abridor::Anamnese},
        {Item::Atestado, Abridor::Atestado},
        {Item::AtestadoComparecimento, Abridor::AtestadoComparecimento},
        {Item::Receituario, Abridor::Receituario},
        {Item::JustificativaExames, Abridor::JustificativaExames},
    };
    for (const auto &it : itens) {
        SCOPED_TRACE(AgendaMenu::entry(it.item).caption);
        abertas.clear();
        // A confirmed appointment: refused, but for the exam-request justification.
        if (it.abridor == Abridor::JustificativaExames) {
            // This opener asks no status, so the J row gets through and its own code must arrive
            // in the struct.
            espera();
            menu(it.item, confirmada);
            ASSERT_EQ(abertas.size(), 1);
            EXPECT_EQ(abertas[0].como<Aberturas::Modelo>(),
                      (Aberturas::Modelo{.TipoChamada = QStringLiteral("J"), .CodConsultaModelo = confirmada}));
            abertas.clear();
        } else {
            dialogs.answerMessageBox(Dialogs::Ok, kMsgSomentePresente);
            menu(it.item, confirmada);
            EXPECT_TRUE(abertas.isEmpty());
        }
        // A removed patient is not found.
        dialogs.answerMessageBox(Dialogs::Ok, kMsgPacienteNaoEncontrado);
        // The row has status P, so the refusal can only come from the patient lookup. The
        // justification is refused here too: it skips the status check but not the lookup.
        menu(it.item, removido);
        EXPECT_TRUE(abertas.isEmpty());

        // A present appointment: its patient positioned, the values handed over, the timer waiting.
        espera();
        menu(it.item, presente);
        ASSERT_EQ(abertas.size(), 1);
        EXPECT_EQ(abertas[0].janela, info(it.abridor).janela);
        // Two codes and an empty Contexto are enough, because the structs of these five openers
        // are built from nothing but a fixed letter, the appointment and the patient.
        LinhaAgenda l;
        l.conCodigo = presente;
        l.pacCodigo = 35001;
        EXPECT_TRUE(abertas[0].igual(passagem(it.abridor, l, Contexto{})));
        EXPECT_FALSE(abertas[0].timerAtivo);
        // The patient dataset must stand on the row's patient after the opening, even though the
        // step before searched for another patient and failed.
        EXPECT_EQ(DmClinica->dsVestrelPaciente->value(QStringLiteral("Pac_Codigo")).toLongLong(), 35001);
        EXPECT_TRUE(form->TimerAtualizaConsulta->isActive()) << "resumed";
    }
}

TEST_F(AbridoresTest, ReceivingAsksOnlyForNonPrivateOperators)
{
    const qint64 particular = slot(kJose, kHoje, "08:00", "A", 35003);
    // Moves the row to an operator that counts as private, so the first Receber below must open
    // without a question.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Op_ID=30003 WHERE Con_Codigo=%1").arg(particular));
    const qint64 convenio = slot(kJose, kHoje, "08:30", "A", 35001);
    // Built like convenio except for the lot number, which marks the appointment as finalized.
    const qint64 emLote = slot(kJose, kHoje, "09:00", "A", 35001, QStringLiteral("ID_Lote"), QStringLiteral("5"));
    registra(Aberturas::kRecebeConsulta);
    open();

    espera();
    menu(Item::Receber, particular);
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0].como<Aberturas::RecebeConsulta>().ConsultaCodigoRecebe, particular);
    EXPECT_FALSE(abertas[0].timerAtivo);

    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Este convênio não é de recebimento particular"));
    menu(Item::Receber, convenio);
    EXPECT_EQ(abertas.size(), 1) << "\"Não\" opens nothing";
    // With "Não" as the default button, pressing Enter without reading does not receive the
    // appointment.
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::No);

    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Este convênio não é de recebimento particular"));
    espera();
    menu(Item::Receber, convenio);
    ASSERT_EQ(abertas.size(), 2);
    EXPECT_EQ(abertas[1].como<Aberturas::RecebeConsulta>().ConsultaCodigoRecebe, convenio);

    // Only the refusal is scripted: the finalized check must end the action before the question
    // about the operator, which this row would otherwise raise.
    dialogs.answerMessageBox(Dialogs::Ok, Agenda::kMsgFinalizada);
    menu(Item::Receber, emLote);
    EXPECT_EQ(abertas.size(), 2);
    EXPECT_TRUE(form->TimerAtualizaConsulta->isActive());
}

TEST_F(AbridoresTest, GuidesChooseTheirPathAndCheckVersionFinalizationAndDate)
{
    const QDate amanha = kHoje.addDays(1);
    const qint64 semVersao = slot(kJose, kHoje, "08:00", "A", 35003);
    // This operator has no TISS version, so the row stops at the first check of the 4.00 path.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Op_ID=30003 WHERE Con_Codigo=%1").arg(semVersao));
    const qint64 hoje400 = slot(kJose, kHoje, "08:30", "A", 35001);
    const qint64 amanha400 = slot(kJose, amanha, "08:00", "A", 35001);
    // The filled guide number is what makes this row a candidate for the 3.x editor. It lies on
    // tomorrow's date so that the date check tells the two paths apart.
    const qint64 amanha3x =
        slot(kJose, amanha, "08:30", "A", 35002, QStringLiteral("Con_NumGuia"), QStringLiteral("'G-301'"));
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Op_ID=30002 WHERE Con_Codigo=%1").arg(amanha3x));
    registra(Aberturas::kGuiasAgenda);
    registra(Aberturas::kConsulta3x);
    // Kept to put the clinic's setting back. NULL is read as an empty text and turned into NULL
    // again on the way out.
    const QString geraNovaAntes =
        scalar("SELECT IFNULL(CliGeraGNova, '') FROM vestrel35_administradores.cad_clientes WHERE Cli_ID=1").toString();
    // The destructor does the restoring, so the clinic row is repaired even when a failed ASSERT
    // leaves the test early.
    struct Restaura
    {
        AbridoresTest *t;
        QString v;
        ~Restaura()
        {
            t->exec(QStringLiteral("UPDATE vestrel35_administradores.cad_clientes SET CliGeraGNova=%1 WHERE Cli_ID=1")
                        .arg(v.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(v)));
        }
    } restaura{this, geraNovaAntes};
    // Set before open(), and the later change to 'S' is likewise followed by a new open(), so that
    // the agenda works with the new value.
    exec(QStringLiteral("UPDATE vestrel35_administradores.cad_clientes SET CliGeraGNova='N' WHERE Cli_ID=1"));
    open();

    dialogs.answerMessageBox(Dialogs::Ok, kMsgVersaoTiss);
    menu(Item::Guias, semVersao);
    espera();
    menu(Item::Guias, hoje400);
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0].janela, QStringLiteral("TGuiasAgendaConsulta"));
    EXPECT_EQ(abertas[0].como<Aberturas::GuiasAgenda>().CstNumeroAgC, hoje400);
    EXPECT_FALSE(abertas[0].como<Aberturas::GuiasAgenda>().ConsultaSoEmSADT);

    // The rows for tomorrow are only listed once the agenda shows that day.
    escolhe(QStringLiteral("Dr. José Araújo"), amanha);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgGuiaAntesDaData);
    menu(Item::Guias, amanha400);
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, QStringLiteral("DORIMAN"));
    // A 3.x guide number opens the 3.x editor, without the date check.
    espera();
    menu(Item::Guias, amanha3x);
    ASSERT_EQ(abertas.size(), 2);
    EXPECT_EQ(abertas[1].janela, QStringLiteral("TGuiaConsultaFaturamento"));
    EXPECT_EQ(abertas[1].como<Aberturas::Guia3x>().Con_Codigo, amanha3x);

    // Unless the clinic makes the new guides: then the 4.00 path and its date check.
    exec(QStringLiteral("UPDATE vestrel35_administradores.cad_clientes SET CliGeraGNova='S' WHERE Cli_ID=1"));
    open();
    escolhe(QStringLiteral("Dr. José Araújo"), amanha);
    // Same row and same day as the opening just above. Only the clinic's setting differs, and now
    // the date refuses it, so the count stays at 2.
    dialogs.answerMessageBox(Dialogs::Ok, kMsgGuiaAntesDaData);
    menu(Item::Guias, amanha3x);
    EXPECT_EQ(abertas.size(), 2);
}

TEST_F(AbridoresTest, UnregisteredWindowsSayNotAvailableAfterTheirChecksAndNothingIsPrepared)
{
    // Status P and a known patient let every item get past its own checks and reach the registry
    // lookup.
    const qint64 presente = slot(kJose, kHoje, "08:00", "P", 35001);
    const qint64 confirmada = slot(kJose, kHoje, "08:30", "J", 35002);
    open();
    // Atestado also stands for the other document items, since they all open the same window.
    const Item itens[] = {Item::ListaEspera,
                          Item::Localizar,
                          Item::ImprimirSimples,
                          Item::ImprimirProcedimentos,
                          Item::GuiaSolicitacaoExames,
                          Item::Anamnese,
                          Item::Atestado,
                          Item::ContratosTermos,
                          Item::Implantes,
                          Item::MaisInformacoes,
                          Item::Receber,
                          Item::Guias,
                          Item::Prontuario};
    for (Item item : itens) {
        SCOPED_TRACE(AgendaMenu::entry(item).caption);
        // Receber asks its question before it looks for the window, so "Sim" must be scripted
        // ahead of the message.
        if (item == Item::Receber)
            dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Este convênio não é de recebimento particular"));
        dialogs.answerMessageBox(Dialogs::Ok, kNaoDisponivel);
        menu(item, presente);
    }
    // Checks come first.
    dialogs.answerMessageBox(Dialogs::Ok, kMsgSomentePresente);
    // Neither the status nor the window is in order here, and the status message is the one that
    // must appear.
    menu(Item::Anamnese, confirmada);
    EXPECT_EQ(form->PageControl1->count(), 1) << "no record tab while unregistered";
    EXPECT_TRUE(form->TimerAtualizaConsulta->isActive());
}

TEST_F(AbridoresTest, ImplantsOpenOnTheRowsPatient)
{
    const qint64 cod = slot(kJose, kHoje, "08:00", "A", 35001);
    registra(Aberturas::kImplantesPaciente);
    open();
    espera();
    menu(Item::Implantes, cod);
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0].como<Aberturas::ImplantesPaciente>().ImplantePacCodigo, 35001);
    EXPECT_FALSE(abertas[0].timerAtivo);
    CatalogDataset *imp = DmClinica->dsImplantesPaciente;
    ASSERT_TRUE(imp->isOpen());
    EXPECT_EQ(imp->param(QStringLiteral("ppaccodigo")).toLongLong(), 35001);
    EXPECT_EQ(imp->param(QStringLiteral("pStatus")).toString(), QStringLiteral("A"));

    // The implants form of the registries opens on the row's patient and lists his active implants.
    registerForms();
    // registerForms() adds the program's own windows, which kJanelas need not cover, so everything
    // registered is removed on leaving, failed assertions included.
    auto limpa = qScopeGuard([] {
        for (const QString &item : FormRegistry::items())
            FormRegistry::remove(item);
    });
    QString cabecalho;
    QList<qint64> pacientes;
    // The values are copied out while the form is up and checked after menu() returns. Walking the
    // dataset here shows the rows the form itself is listing.
    dialogs.onModal(QStringLiteral("ImplantesPaciente"), [&](QWidget *w) {
        auto *f = static_cast<TImplantesPaciente *>(w);
        cabecalho = f->lbPac_Nome->text();
        for (imp->first(); !imp->eof(); imp->next())
            pacientes << imp->value(QStringLiteral("pac_codigo")).toLongLong();
        static_cast<QDialog *>(f)->reject();
    });
    menu(Item::Implantes, cod);
    EXPECT_EQ(cabecalho, QStringLiteral("Maria Aparecida dos Santos"));
    // Needed beside the next check, which an empty list would pass with 0 equal to 0.
    EXPECT_FALSE(pacientes.isEmpty());
    EXPECT_EQ(pacientes.count(35001), pacientes.size());
}

TEST_F(AbridoresTest, TheRecordOpensOneTabPerPatient)
{
    const qint64 cod = slot(kJose, kHoje, "08:00", "P", 35001);
    const qint64 outro = slot(kJose, kHoje, "08:30", "P", 35002);
    int criadas = 0;
    Aberturas::ProntuarioInclusao recebidos;
    // The record becomes a tab instead of a modal dialog, so espera() cannot catch it. This
    // factory counts its calls and keeps the struct. It refers to locals of the test, and
    // TearDown() removes it by name.
    FormRegistry::add(Aberturas::kProntuarioInclusao,
                      std::function<QWidget *(const Aberturas::ProntuarioInclusao &)>(
                          [&criadas, &recebidos](const Aberturas::ProntuarioInclusao &a) {
                              ++criadas;
                              recebidos = a;
                              auto *w = new QWidget;
                              w->setObjectName(QStringLiteral("ProntuarioInclusao"));
                              return w;
                          }));
    open();
    menu(Item::Prontuario, cod);
    ASSERT_EQ(form->PageControl1->count(), 2);
    // The tab's object name carries the patient's code, which is how a record already open for
    // that patient can be found again.
    QWidget *aba = Forms::findTab(form->PageControl1, QStringLiteral("TPro35001"));
    ASSERT_NE(aba, nullptr);
    EXPECT_TRUE(form->PageControl1->tabText(form->PageControl1->indexOf(aba))
                    .startsWith(QStringLiteral("Prontuário de: Maria Aparecida dos Santos       ")))
        << form->PageControl1->tabText(form->PageControl1->indexOf(aba)).toStdString();
    EXPECT_EQ(Forms::panelOf(aba)->objectName(), QStringLiteral("PPro35001"));
    EXPECT_EQ(recebidos, (Aberturas::ProntuarioInclusao{.OrigemChamada = QStringLiteral("C"),
                                                        .ChamadaOrigemPront = QStringLiteral("A"),
                                                        .ConNumero = cod}));
    EXPECT_EQ(Forms::formOf(aba)->windowTitle(), QStringLiteral("Prontuário de: Maria Aparecida dos Santos"));

    // Back on the agenda's page, so that the check of the current tab proves the second request
    // brought the existing one forward.
    form->PageControl1->setCurrentIndex(0);
    menu(Item::Prontuario, cod);
    EXPECT_EQ(form->PageControl1->count(), 2);
    EXPECT_EQ(form->PageControl1->currentWidget(), aba);
    // Still one creation: the second request for the same patient reused the tab. The other
    // patient below gets a tab and a form of his own.
    EXPECT_EQ(criadas, 1);

    form->PageControl1->setCurrentIndex(0);
    menu(Item::Prontuario, outro);
    EXPECT_EQ(form->PageControl1->count(), 3);
    EXPECT_EQ(criadas, 2);
}

TEST_F(AbridoresTest, TheIconSwitchGoesBackAndKeepsTheChosenDoctorCurrent)
{
    const qint64 cod = slot(kMarina, kHoje, "08:00", "A", 35001);
    // Reads the table directly, past the form's datasets. NULL comes back as "-", so a
    // switched-off flag cannot be confused with a blank one.
    auto flag = [this](qint64 cli, qint64 med) {
        return scalar(QStringLiteral("SELECT IFNULL(Med_ExibeCarinhas, '-') FROM vestrel35_clientes.cad_medicos "
                                     "WHERE Cli_ID=%1 AND Med_ID=%2")
                          .arg(cli)
                          .arg(med))
            .toString();
    };
    // A doctor of another clinic and another doctor of this one, compared at the end to show that
    // the update touched only the chosen row.
    const QString outraClinica = flag(2, 2);
    const QString antes = flag(1, kMarina);
    const QString jose = flag(1, kJose);
    open();
    escolhe(QStringLiteral("Dra. Marina Lopes"), kHoje);
    seleciona(cod);
    menu(Item::ExibirCarinhas);
    // From "-" the flag goes to "X", and from "X" it goes to NULL, which reads as "-". The
    // expected value follows whatever the database held at the start.
    EXPECT_EQ(flag(1, kMarina), antes == QStringLiteral("X") ? QStringLiteral("-") : QStringLiteral("X"));
    // Saving must not leave the doctors dataset on another row, because the chosen doctor is
    // expected to stay current.
    EXPECT_EQ(DmClinica->dsMedicos->value(QStringLiteral("Med_ID")).toLongLong(), kMarina);
    EXPECT_EQ(DmClinica->dsMedicos->value(QStringLiteral("Med_ExibeCarinhas")).toString().trimmed(),
              antes == QStringLiteral("X") ? QString() : QStringLiteral("X"));
    EXPECT_EQ(form->lkpMedico->currentText(), QStringLiteral("Dra. Marina Lopes"));
    EXPECT_EQ(form->medicoEscolhido(), kMarina);
    EXPECT_TRUE(lista()->isOpen());

    // The second switch proves the way back and also leaves the doctor's flag as it was found.
    menu(Item::ExibirCarinhas);
    EXPECT_EQ(flag(1, kMarina), antes);
    EXPECT_EQ(DmClinica->dsMedicos->value(QStringLiteral("Med_ID")).toLongLong(), kMarina);
    EXPECT_EQ(flag(2, 2), outraClinica);
    EXPECT_EQ(flag(1, kJose), jose);
    EXPECT_EQ(dialogs.shown().size(), 0);
}

// The program's registrations of the document windows give the forms what the agenda hands over.
TEST_F(AbridoresTest, TheProgramsDocumentWindowsTakeTheAgendasValues)
{
    registerForms();
    auto limpa = qScopeGuard([] {
        for (const QString &item : FormRegistry::items())
            FormRegistry::remove(item);
    });
    const qint64 presente = slot(kJose, kHoje, "08:00", "P", 35001);
    open();
    QString tipo;
    qint64 conModelo = 0;
    dialogs.onModal(QStringLiteral("TModelo"), [&](QWidget *w) {
        tipo = static_cast<TModelo *>(w)->abertura().TipoChamada;
        conModelo = static_cast<TModelo *>(w)->abertura().CodConsultaModelo;
        static_cast<QDialog *>(w)->reject();
    });
    menu(Item::AtestadoComparecimento, presente);
    EXPECT_EQ(tipo, QStringLiteral("C"));
    EXPECT_EQ(conModelo, presente);
}
