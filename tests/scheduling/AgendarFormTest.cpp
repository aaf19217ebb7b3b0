// The booking form and the presence actions driven offscreen through the agenda's menu: what
// the user sees and what reaches the tables.
#include "AgendaAcoesSupport.h"

#include "AgendarRegras.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "JanelaSubstituta.h"
#include "PresencaRegras.h"
#include "RegistryKit.h"
#include "ServidorParado.h"
#include "frmAgendaConsultaAgendamento.h"
#include "frmAgendar.h"
#include "frmCadastroPacientes.h"
#include "frmLocalizarPaciente.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include <optional>

using namespace AgendaTeste;
using AgendaMenu::Item;

namespace {

const QString kJoseNome = QStringLiteral("Dr. José Araújo");

// Starts each test with empty guide, guide-rule and waiting tables, so a guide, a rule or a
// waiting patient is there only when the test brings it about. The helper that answers the patient
// search queues a handler; it runs later, when menu() opens that dialog.
class AgendarFormTest : public AgendaFixture
{
public:
    void SetUp() override
    {
        // (a reset reloads the demo rows: the agenda fixture empties its own tables afterwards)
        TestDatabase::reset({"cad_paciente", "configura_guias", "configuracoes_formularios", "medico_operadora",
                             "vestrel35_guias.guia_tuss_novopadrao", "consulta_procedimentos", "recebimentos"});
        AgendaFixture::SetUp();
        exec("DELETE FROM vestrel35_guias.guia_tuss_novopadrao");
        // This table is not in the reset list above, so it is emptied by hand. An "N" row that a
        // test finds in it is then known to come from the booking itself.
        exec("DELETE FROM vestrel35_clientes.aguarda_desistencia_agenda");
        exec("DELETE FROM vestrel35_clientes.configura_guias");
        frmAgendaConsulta::registraAgendamento();
    }

    void TearDown() override
    {
        for (Item i : {Item::Agendar, Item::Alterar, Item::Presente, Item::Realizado})
            frmAgendaConsulta::removeAcao(i);
        AgendaFixture::TearDown();
    }

    // The patient search answers with the first patient whose name starts with `nome`.
    void buscaPaciente(const QString &nome)
    {
        // Runs when the search opens, after this function has returned, so nome is captured by
        // value. btnSelecionar takes the row that is current after the search, which is why the
        // start of a name is enough.
        dialogs.onModal(QStringLiteral("LocalizarPaciente"), [nome](QWidget *w) {
            FormDriver d(w);
            d.type(QStringLiteral("editLocalizar"), nome);
            d.click(QStringLiteral("btnLocalizar"));
            d.click(QStringLiteral("btnSelecionar"));
        });
    }

    static void escolheOperadora(TAgendar *f, const QString &nome)
    {
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user; it is emitted by hand so that the form reacts as to a real choice. A failed ASSERT
        // leaves this helper, not the calling test.
        const int i = f->lkpOperadora->findText(nome);
        ASSERT_GE(i, 0) << nome.toStdString();
        f->lkpOperadora->setCurrentIndex(i);
        Q_EMIT f->lkpOperadora->activated(i);
    }

    // Inserts a guide of patient 35001 and operator 30001 tied to the appointment and returns its
    // GuID. lote goes into the statement without quotes, so it has to be SQL text: the word NULL
    // for no lot, or a number such as 5.
    qint64 guia(qint64 conCodigo, const char *status, const char *tipoGuia = "C", const QString &lote = "NULL")
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(
            QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadrao (Cli_ID, GuData, GuRegOrigem, GuRegTipo, "
                           "GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada, VersaoTISS, CodigoLote, PacCodigo, "
                           "OpNumero, NumGuiaPrestador, NomePaciente, AtendimentoRN, CodigoOperadora, "
                           "NomeContratadoExecutante) VALUES (1, NOW(), %1, 'O', '%2', '', '%3', 'A', 'N', 9, %4, "
                           "35001, 30001, NULL, 'Maria', 'N', '100234', 'Clínica')")
                .arg(conCodigo)
                .arg(QLatin1String(tipoGuia), QLatin1String(status), lote)))
            << q.lastError().text().toStdString();
        return q.lastInsertId().toLongLong();
    }

    QString statusGuia(qint64 guId)
    {
        return scalar(
                   QStringLiteral("SELECT GuiStatus FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1").arg(guId))
            .toString();
    }

    // Sets whether the operator asks for a guide for this origin. When the row already exists only
    // the flag changes, so a test can go from "N" to "S" by calling it twice.
    void exigeGuia(qint64 opId, const char *origem, const char *exige = "S")
    {
        exec(QStringLiteral("INSERT INTO vestrel35_clientes.configura_guias (Op_ID, CfgOrigem, CfgDataAtualiza, "
                            "CfgObrigatorioPreenche) VALUES (%1, '%2', CURDATE(), '%3') ON DUPLICATE KEY UPDATE "
                            "CfgObrigatorioPreenche=VALUES(CfgObrigatorioPreenche)")
                 .arg(opId)
                 .arg(QLatin1String(origem), QLatin1String(exige)));
    }
};

// Books two slots for one patient. The first has nothing before it and uses the patient's own
// operator; the second finds the first one already booked and changes the operator, and so takes
// the other branch of kind, card and origin.
TEST_F(AgendarFormTest, BookingAFreeSlotThroughThePatientSearch)
{
    const qint64 livre = slot(kJose, kHoje, "08:00", "H");
    const qint64 outro = slot(kJose, kHoje, "08:30", "H");
    open();
    escolhe(kJoseNome, kHoje);

    buscaPaciente(QStringLiteral("Maria Aparecida"));
    dialogs.onModal(QStringLiteral("Agendar"), [](QWidget *w) {
        auto *f = static_cast<TAgendar *>(w);
        EXPECT_EQ(f->editPac_Nome->text(), "Maria Aparecida dos Santos");
        EXPECT_EQ(f->lkpOperadora->currentText(), "Saúde Vida") << "the patient's operator";
        EXPECT_EQ(f->lkpCBO->currentIndex(), 0) << "the doctor's one specialty";
        EXPECT_TRUE(f->rbNormal->isChecked()) << "no earlier appointment: Normal";
        EXPECT_FALSE(f->lbIdade->text().isEmpty());
        EXPECT_NE(f->lbIdade->text(), "N/D");
        EXPECT_FALSE(f->lbAltoIndice->isVisible());
        EXPECT_FALSE(f->lbListaEspera->isVisible());
        FormDriver(w).click(QStringLiteral("btnSalvar"));
    });
    menu(Item::Agendar, livre);
    EXPECT_EQ(col(livre, "Con_Status").toString(), "A");
    EXPECT_EQ(col(livre, "Pac_Codigo").toLongLong(), 35001);
    EXPECT_EQ(col(livre, "Op_ID").toLongLong(), 30001);
    EXPECT_EQ(col(livre, "Cbo_Codigo").toString(), "225125");
    EXPECT_EQ(col(livre, "Con_Tipo").toString(), "N");
    EXPECT_EQ(col(livre, "Con_TipoConsulta").toString(), "1");
    EXPECT_EQ(col(livre, "Con_PriVez").toString(), "S");
    EXPECT_EQ(col(livre, "Pac_Matricula").toString(), "0012345678") << "card of the patient's operator";
    // The stamp is the agenda's fixed time, then "::" and the login. It is compared up to the
    // minute, leaving the seconds free.
    EXPECT_TRUE(col(livre, "FunNomeIncluiu").toString().startsWith("10/03/2026 09:10:"));
    EXPECT_TRUE(col(livre, "FunNomeIncluiu").toString().endsWith("::" + Session.LoginPor));
    EXPECT_EQ(lista()->value("Con_Status").toString(), "A") << "the listing shows the booking";

    // Another operator than the patient's: no card copied; an SP/SADT-only operator forces
    // "Exame". The most recent appointment is booked ("A"): the kind stays to be chosen.
    exec("INSERT IGNORE INTO vestrel35_clientes.medico_operadora (Cli_ID, Med_ID, Op_ID) VALUES (1, 1, 30004)");
    buscaPaciente(QStringLiteral("Maria Aparecida"));
    dialogs.onModal(QStringLiteral("Agendar"), [](QWidget *w) {
        auto *f = static_cast<TAgendar *>(w);
        EXPECT_FALSE(f->rbNormal->isChecked() || f->rbRetorno->isChecked());
        // Picking this operator checks Exame and locks the origin group. The kind is still open at
        // this point, so Normal has to be clicked or the save would be refused.
        escolheOperadora(f, QStringLiteral("Horizonte Coop"));
        EXPECT_TRUE(f->rbExame->isChecked());
        EXPECT_FALSE(f->rgOrigem->isEnabled());
        f->rbNormal->click();
        FormDriver(w).click(QStringLiteral("btnSalvar"));
    });
    menu(Item::Agendar, outro);
    EXPECT_EQ(col(outro, "Op_ID").toLongLong(), 30004);
    // Origin and kind are separate fields: the origin is "E" although the kind chosen is Normal.
    // The first-visit flag was "S" for the 08:00 booking and is "N" now that the patient has one.
    EXPECT_EQ(col(outro, "Con_Origem").toString(), "E");
    EXPECT_EQ(col(outro, "Con_PriVez").toString(), "N");
    EXPECT_TRUE(col(outro, "Pac_Matricula").isNull());
}

TEST_F(AgendarFormTest, TheKindRuleAndTheWarnings)
{
    // A done appointment 30 days before with an operator whose OpTempoRetorno is above 0:
    // Retorno; seven cancellations in the last year: the warning; no birth date: "N/D".
    slot(kJose, kHoje.addDays(-30), "08:00", "R", 35003);
    // Dated from the real current day, not from kHoje: 10 to 70 days back, inside the last year
    // whenever the test runs. They belong to another doctor than the slot, so the warning does not
    // go by doctor.
    for (int i = 1; i <= 7; ++i)
        slot(kMarina, QDate::currentDate().addDays(-i * 10), "08:00", "C", 35003);
    exec("UPDATE vestrel35_clientes.cad_paciente SET Pac_Nascimento=NULL, Op_CodOP=30001 WHERE Pac_Codigo=35003");
    const qint64 livre = slot(kJose, kHoje, "08:00", "H");
    open();
    escolhe(kJoseNome, kHoje);
    buscaPaciente(QStringLiteral("Ana Beatriz"));
    dialogs.onModal(QStringLiteral("Agendar"), [](QWidget *w) {
        auto *f = static_cast<TAgendar *>(w);
        EXPECT_TRUE(f->rbRetorno->isChecked());
        EXPECT_TRUE(f->lbAltoIndice->isVisible());
        EXPECT_EQ(f->lbAltoIndice->text(), Agendar::kMsgAltoIndiceFaltas);
        EXPECT_EQ(f->lbIdade->text(), "N/D");
        EXPECT_EQ(f->GrUltimasConsultas->model()->rowCount(), 1);
        FormDriver(w).click(QStringLiteral("btnSalvar"));
    });
    menu(Item::Agendar, livre);
    // The kind is stored twice, as a letter and as a number: "N" went with "1" in the test before,
    // "R" goes with "2" here.
    EXPECT_EQ(col(livre, "Con_Tipo").toString(), "R");
    EXPECT_EQ(col(livre, "Con_TipoConsulta").toString(), "2");
}

// Opening the form puts the row in edit state and leaves a row in the waiting table before any
// save. Closing has to discard the first and leave the second at "N".
TEST_F(AgendarFormTest, ClosingWithoutSavingLeavesTheSlotAndTheWaitingFlag)
{
    const qint64 livre = slot(kJose, kHoje, "08:00", "H");
    open();
    escolhe(kJoseNome, kHoje);
    buscaPaciente(QStringLiteral("Maria Aparecida"));
    dialogs.onModal(QStringLiteral("Agendar"), [](QWidget *w) { FormDriver(w).click(QStringLiteral("btnFechar")); });
    menu(Item::Agendar, livre);
    EXPECT_EQ(col(livre, "Con_Status").toString(), "H");
    EXPECT_TRUE(col(livre, "Pac_Codigo").isNull());
    EXPECT_TRUE(col(livre, "Op_ID").isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ada_Espera FROM vestrel35_clientes.aguarda_desistencia_agenda "
                                    "WHERE Cli_ID=1 AND Con_Codigo=%1")
                         .arg(livre))
                  .toString(),
              "N");
    EXPECT_NE(DmClinica->dsEditaConsulta->state(), Dataset::State::Edit) << "the pending row was discarded";
}

TEST_F(AgendarFormTest, SaveChecksAndBadInput)
{
    const qint64 a = slot(kJose, kHoje, "08:00", "A", 35001, QStringLiteral("Con_Observ"), QStringLiteral("'Antes'"));
    // With no stored kind none of the kind buttons starts checked, which is what makes the first
    // save fail.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Tipo=NULL WHERE Con_Codigo=%1").arg(a));
    open();
    escolhe(kJoseNome, kHoje);
    // Used up in this order by the two saves: the first stops at the missing kind, the second,
    // with a kind chosen, gets as far as the times.
    dialogs.answerMessageBox(Dialogs::Ok, Agendar::kMsgSelecioneTipo);
    dialogs.answerMessageBox(Dialogs::Ok, Agendar::kMsgInicioSemFim);
    dialogs.onModal(QStringLiteral("Agendar"), [](QWidget *w) {
        auto *f = static_cast<TAgendar *>(w);
        FormDriver d(w);
        d.click(QStringLiteral("btnSalvar")); // no kind
        EXPECT_TRUE(f->isVisible());
        f->rbNormal->click();
        // an unreadable presence is unchecked silently; a start without an end is refused
        f->ckbPresenca->setChecked(true);
        // 99:99:99 has the right shape but is no time of day, so the save drops the presence
        // without a message. The start of 08:05 is valid and lacks an end, and that is what stops
        // the same save.
        f->editHoraPresenca->setText(QStringLiteral("99:99:99"));
        f->ckbInicioAtendimento->setChecked(true);
        f->editHoraInicio->setText(QStringLiteral("08:05:00"));
        d.click(QStringLiteral("btnSalvar"));
        EXPECT_FALSE(f->ckbPresenca->isChecked());
        EXPECT_TRUE(f->isVisible());
        // a note over 200 characters is refused by its box
        f->editObservacao->clear();
        FormDriver::typeInto(f->editObservacao, QString(205, QLatin1Char('x')));
        EXPECT_EQ(f->editObservacao->text().size(), 200);
        d.click(QStringLiteral("btnFechar"));
    });
    menu(Item::Alterar, a);
    EXPECT_EQ(col(a, "Con_Observ").toString(), "Antes") << "nothing saved";
}

// An unchecked time box means "leave as it is", not "clear". The form does not show the stored
// times, so without this rule changing a note would wipe the arrival, start and end.
TEST_F(AgendarFormTest, AnAlterationWithTheTimeBoxesUncheckedKeepsTheStoredTimes)
{
    const qint64 a =
        slot(kJose, kHoje, "08:00", "A", 35001,
             QStringLiteral("FunNomeIncluiu, ConHoraPresente, ConHoraInicioAtendimento, ConHoraFimAtendimento"),
             QStringLiteral("'Ana', '07:50:00', '08:05:00', '08:20:00'"));
    open();
    escolhe(kJoseNome, kHoje);
    dialogs.onModal(QStringLiteral("Agendar"), [](QWidget *w) {
        auto *f = static_cast<TAgendar *>(w);
        EXPECT_FALSE(f->ckbPresenca->isChecked());
        // An input mask can leave its separators and blanks in text(): "__:__:__" loses the
        // colons, then the underscores, and counts as empty.
        EXPECT_TRUE(f->editHoraPresenca->text().remove(':').trimmed().remove('_').isEmpty())
            << "stored times not shown";
        f->editObservacao->clear();
        FormDriver::typeInto(f->editObservacao, QStringLiteral("Retorno com exames"));
        FormDriver(w).click(QStringLiteral("btnSalvar"));
    });
    menu(Item::Alterar, a);
    EXPECT_EQ(col(a, "Con_Observ").toString(), "Retorno com exames");
    EXPECT_EQ(col(a, "ConHoraPresente").toTime(), QTime(7, 50));
    EXPECT_EQ(col(a, "ConHoraInicioAtendimento").toTime(), QTime(8, 5));
    EXPECT_EQ(col(a, "ConHoraFimAtendimento").toTime(), QTime(8, 20));
    EXPECT_EQ(col(a, "FunNomeIncluiu").toString(), "Ana");
    EXPECT_TRUE(col(a, "FunNomeAlterou").toString().endsWith("::" + Session.LoginPor));
}

TEST_F(AgendarFormTest, AnOperatorChangeAsksBeforeCancellingTheGuides)
{
    const qint64 a = slot(kJose, kHoje, "08:00", "A", 35001);
    // Both guides belong to the appointment. The first is active and in no lot, the second has
    // status "F" and lot 5; the same "Sim" has to cancel one and pass over the other.
    const qint64 ativa = guia(a, "A");
    const qint64 noLote = guia(a, "F", "C", QStringLiteral("5"));
    open();
    escolhe(kJoseNome, kHoje);
    // One answer for each click on btnSalvar, in this order: "Não" first, so the checks between
    // the clicks see a table that nothing was written to.
    dialogs.answerMessageBox(Dialogs::No, Agendar::kPerguntaCancelaGuias);
    dialogs.answerMessageBox(Dialogs::Yes, Agendar::kPerguntaCancelaGuias);
    dialogs.onModal(QStringLiteral("Agendar"), [&](QWidget *w) {
        auto *f = static_cast<TAgendar *>(w);
        escolheOperadora(f, QStringLiteral("Bem Estar Saúde"));
        FormDriver d(w);
        d.click(QStringLiteral("btnSalvar")); // "Não": nothing written, the form stays
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(statusGuia(ativa), "A");
        EXPECT_EQ(col(a, "Op_ID").toLongLong(), 30001);
        d.click(QStringLiteral("btnSalvar")); // "Sim"
    });
    menu(Item::Alterar, a);
    EXPECT_EQ(statusGuia(ativa), "E");
    EXPECT_EQ(statusGuia(noLote), "F") << "a guide in a lot is never cancelled";
    EXPECT_EQ(col(a, "Op_ID").toLongLong(), 30002);
}

TEST_F(AgendarFormTest, ASlotBookedByAnotherDeskBeforeSavingGivesTheMessage)
{
    const qint64 livre = slot(kJose, kHoje, "08:00", "H");
    open();
    escolhe(kJoseNome, kHoje);
    buscaPaciente(QStringLiteral("Maria Aparecida"));
    dialogs.answerMessageBox(Dialogs::Ok, Agendar::kMsgHorarioOcupado);
    dialogs.onModal(QStringLiteral("Agendar"), [&](QWidget *w) {
        auto *f = static_cast<TAgendar *>(w);
        // Asks for the waiting flag so that its later value tells something: had the losing save
        // written it, "S" would be found below and not "N".
        f->rbEsperaSim->click();
        // The other desk writes after the form has opened on a free slot and before it saves. The
        // form cannot know this from what it loaded; the save has to find it out.
        exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Status='A', Pac_Codigo=35002, Op_ID=30002 "
                            "WHERE Con_Codigo=%1")
                 .arg(livre));
        FormDriver(w).click(QStringLiteral("btnSalvar"));
    });
    menu(Item::Agendar, livre);
    EXPECT_EQ(col(livre, "Pac_Codigo").toLongLong(), 35002);
    EXPECT_EQ(col(livre, "Op_ID").toLongLong(), 30002);
    // The update above leaves this column alone, so any name in it would have come from the
    // refused save.
    EXPECT_TRUE(col(livre, "FunNomeIncluiu").isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ada_Espera FROM vestrel35_clientes.aguarda_desistencia_agenda "
                                    "WHERE Con_Codigo=%1")
                         .arg(livre))
                  .toString(),
              "N")
        << "the waiting flag of the loser is not written";
}

TEST_F(AgendarFormTest, PatientsWaitingForACancellationAreOfferedFirst)
{
    const qint64 livre = slot(kJose, kHoje, "08:00", "H");
    // The waiting patient already has an appointment two days later with the same doctor; the flag
    // "S" hangs on that later appointment, not on the free slot.
    const qint64 depois = slot(kJose, kHoje.addDays(2), "09:00", "A", 35002);
    exec(QStringLiteral("INSERT INTO vestrel35_clientes.aguarda_desistencia_agenda (Cli_ID, Con_Codigo, ada_Espera) "
                        "VALUES (1, %1, 'S')")
             .arg(depois));
    std::any recebido;
    JanelaSubstituta::registra(Aberturas::kListaEsperaForm2, recebido);
    // Unregisters the substitute window when the test ends, also when an ASSERT returns early.
    // Being declared after recebido it is destroyed before it, so the registration does not
    // outlive the variable it was given.
    struct Remove
    {
        ~Remove() { FormRegistry::remove(QStringLiteral("TlistaEsperaForm2")); }
    } remove;
    open();
    escolhe(kJoseNome, kHoje);
    dialogs.answerMessageBox(
        Dialogs::Yes,
        QStringLiteral("Existe(m) 1 paciente(s) aguardando desistência, deseja vizualizar este(s) paciente(s)?"));
    // The substitute is closed without a choice. No handler is queued for the patient search,
    // because after "Sim" the action must stop there and leave the slot free.
    dialogs.onModal(QStringLiteral("Substituta"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    menu(Item::Agendar, livre);
    ASSERT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, "Confirmação");
    EXPECT_EQ(JanelaSubstituta::como<Aberturas::ListaEsperaForm2>(recebido),
              (Aberturas::ListaEsperaForm2{.IDMedicoForm2 = kJose, .IDDataForm2 = kHoje, .IDConsultaForm2 = livre}));
    EXPECT_EQ(col(livre, "Con_Status").toString(), "H");

    // "Não" goes on with the ordinary booking.
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("aguardando desistência"));
    buscaPaciente(QStringLiteral("Maria Aparecida"));
    dialogs.onModal(QStringLiteral("Agendar"), [](QWidget *w) { FormDriver(w).click(QStringLiteral("btnSalvar")); });
    menu(Item::Agendar, livre);
    EXPECT_EQ(col(livre, "Pac_Codigo").toLongLong(), 35001);
}

// Climbs through the checks of "Presente" in the order they are made: patient data, then guide.
// The guide rule is set from the start, yet the first try shows only the patient's messages, and
// the status stays "A" until both pass.
TEST_F(AgendarFormTest, PresenceIsRefusedByEachCheckThenPassesAndDoneKeepsTheArrivalNumber)
{
    exec("UPDATE vestrel35_clientes.cad_paciente SET Pac_Nascimento=NULL, Pac_Fone1=NULL, Pac_Fone2='' "
         "WHERE Pac_Codigo=35001");
    const qint64 a = slot(kJose, kHoje, "08:00", "A", 35001);
    exigeGuia(30001, "C");
    open();
    escolhe(kJoseNome, kHoje);

    // 1. A required patient field is missing: the message names it and the phone the registry's
    // save also asks for; the registry opens with "VALIDAR" and paints both; still missing.
    std::optional<frmCadastroPacientes::Origem> origem;
    bool pintados = false;
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Alguns campos do cadastro do paciente precisam ser "
                                                         "preenchidos para continuar: Data de Nascimento, Telefone."));
    // The registry is dismissed unchanged, so the fields are still missing when it closes; that is
    // why a second box, kMsgCamposAinda, is queued after it.
    dialogs.onModal(QStringLiteral("CadastroPacientes"), [&origem, &pintados](QWidget *w) {
        auto *cadastro = static_cast<TCadastroPacientes *>(w);
        origem = cadastro->origemChamada();
        pintados = RegistryKit::isPainted(cadastro->editPac_Nascimento) && RegistryKit::isPainted(cadastro->editPac_Fone1);
        static_cast<QDialog *>(w)->reject();
    });
    dialogs.answerMessageBox(Dialogs::Ok, Presenca::kMsgCamposAinda);
    menu(Item::Presente, a);
    // origem is an optional, so this also fails if the registry never opened.
    EXPECT_EQ(origem, frmCadastroPacientes::Origem::Validar);
    EXPECT_TRUE(pintados);
    EXPECT_EQ(col(a, "Con_Status").toString(), "A");

    // 2. The operator requires a consultation guide and there is none active.
    exec("UPDATE vestrel35_clientes.cad_paciente SET Pac_Nascimento='1975-03-12', Pac_Fone1='(11)98765-4321' "
         "WHERE Pac_Codigo=35001");
    // A cancelled guide: it exists for this appointment but must not satisfy the rule.
    guia(a, "E");
    dialogs.answerMessageBox(Dialogs::Ok, Presenca::mensagemGuia(Presenca::ChecagemGuia::Tiss400Consulta));
    menu(Item::Presente, a);
    EXPECT_EQ(col(a, "Con_Status").toString(), "A");

    // 3. An active guide, still open, passes: present with an arrival number.
    guia(a, "A");
    menu(Item::Presente, a);
    EXPECT_EQ(col(a, "Con_Status").toString(), "P");
    // The agenda's clock stands at 09:10, hence this arrival time. The number is kept to be
    // compared after "Realizado"; it is 1 because this is the first arrival of the day.
    EXPECT_EQ(col(a, "ConHoraPresente").toTime(), QTime(9, 10));
    const QVariant numero = numeroChegada(a);
    EXPECT_EQ(numero.toInt(), 1);

    // "Realizado" keeps that number.
    menu(Item::Realizado, a);
    EXPECT_EQ(col(a, "Con_Status").toString(), "R");
    EXPECT_EQ(numeroChegada(a), numero);
}

// "Presente" and "Realizado" save, whatever they read first: with the server stopped, at their
// first read or while the patient's registry was open (the registry's own read, on closing, tells
// its own box), the action's box says that nothing was saved, and the row stays as it was.
TEST_F(AgendarFormTest, PresenceWithTheServerStoppedSaysNothingWasSaved)
{
    const qint64 agendada = slot(kJose, kHoje, "08:00", "A", 35001);
    const qint64 presente = slot(kJose, kHoje, "08:30", "P", 35002);
    open();
    escolhe(kJoseNome, kHoje);
    const QString nadaGravado =
        ServidorParado::conectar() + QStringLiteral("Nada foi gravado") + ServidorParado::conselho();
    // The server is down for as long as this holds a value. It is declared outside the handler
    // since, in the third case, the handler starts the outage and it must last until menu() has
    // returned.
    std::optional<ServidorParado> parado;
    const struct
    {
        const char *nome;
        Item item;
        qint64 linha;
        bool paraNoCadastro; // the server stops while the patient's registry is open
        const char *letra;
    } casos[] = {
        {"Presente", Item::Presente, agendada, false, "A"},
        {"Realizado", Item::Realizado, presente, false, "P"},
        {"Presente, the server stopped in the patient's registry", Item::Presente, agendada, true, "A"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.clearShown();
        if (c.paraNoCadastro) {
            exec("UPDATE vestrel35_clientes.cad_paciente SET Pac_Nascimento=NULL WHERE Pac_Codigo=35001");
            dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Alguns campos do cadastro do paciente"));
            dialogs.onModal(QStringLiteral("CadastroPacientes"), [&parado](QWidget *w) {
                // Stopped before the registry closes, so that its read on closing fails first and
                // the action's own work fails after it. Two errors are therefore accepted below.
                parado.emplace(*DmClinica->UniConnectionCliente);
                static_cast<QDialog *>(w)->reject();
            });
        } else {
            parado.emplace(*DmClinica->UniConnectionCliente);
        }
        dialogs.acceptError(QStringLiteral("Não foi possível conectar"));
        if (c.paraNoCadastro)
            dialogs.acceptError(QStringLiteral("Não foi possível conectar"));
        menu(c.item, c.linha);
        const ScriptedDialogs::Shown *caixa = dialogs.last(ScriptedDialogs::Kind::Error);
        ASSERT_NE(caixa, nullptr);
        EXPECT_EQ(caixa->text, nadaGravado);
        if (!c.paraNoCadastro) {
            EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Error), 1) << "one failure, one box";
        }
        // The server has to be back before col() and numeroChegada() can read the row.
        parado.reset();
        EXPECT_EQ(col(c.linha, "Con_Status").toString(), QString::fromLatin1(c.letra));
        // Holds for the "P" row too: slot() wrote it straight into the table, without the arrival
        // number that the action gives.
        EXPECT_TRUE(numeroChegada(c.linha).isNull());
    }
}

// Calls the checks directly, with operator and appointment as arguments, so no row has to be
// selected. A result of true means that the presence may go on.
TEST_F(AgendarFormTest, TheGuideChecksOfTheAgenda)
{
    const qint64 c = slot(kJose, kHoje, "08:00", "A", 35001);
    const qint64 e = slot(kJose, kHoje, "08:30", "A", 35001, QStringLiteral("Con_NumGuia, Pac_Matricula"),
                          QStringLiteral("'000000000000001', '0012345678'"));
    TAgendaConsulta &agenda = open();
    // No configuration, or one that does not require the guide: through.
    EXPECT_TRUE(agenda.ValidaGuiaSV400("C", 30001, c));
    exigeGuia(30001, "C", "N");
    EXPECT_TRUE(agenda.ValidaGuiaSV400("C", 30001, c));
    exigeGuia(30001, "C");
    EXPECT_FALSE(agenda.ValidaGuiaSV400("C", 30001, c));
    // The rule is per origin: this guide of type "S" does not answer the rule set for "C", while
    // origin "E" passes with no rule of its own.
    guia(c, "A", "S");
    EXPECT_FALSE(agenda.ValidaGuiaSV400("C", 30001, c)) << "an SP/SADT guide is not a consultation guide";
    EXPECT_TRUE(agenda.ValidaGuiaSV400("E", 30001, c)) << "no SP/SADT configuration";
    guia(c, "A", "C");
    EXPECT_TRUE(agenda.ValidaGuiaSV400("C", 30001, c));

    // 3.x consultation guide: card, guide number and procedure.
    EXPECT_FALSE(agenda.ValidaGuiaConsulta(30001, e)) << "no procedure";
    // From here one thing is missing at a time: the procedure is added, then the card is set to
    // NULL, then the card is given back and the guide number emptied, so an empty text counts as
    // missing as well.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Pro_Codigo='10101012' WHERE Con_Codigo=%1").arg(e));
    EXPECT_TRUE(agenda.ValidaGuiaConsulta(30001, e));
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Pac_Matricula=NULL WHERE Con_Codigo=%1").arg(e));
    EXPECT_FALSE(agenda.ValidaGuiaConsulta(30001, e)) << "no card number";
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Pac_Matricula='1', Con_NumGuia='' WHERE Con_Codigo=%1")
             .arg(e));
    EXPECT_FALSE(agenda.ValidaGuiaConsulta(30001, e)) << "no guide number";

    // 3.x SP/SADT guide: a line is needed.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_NumGuia='000000000000001' WHERE Con_Codigo=%1")
             .arg(e));
    EXPECT_TRUE(agenda.ValidaGuiaSADT(30001, e)) << "no SP/SADT configuration";
    exigeGuia(30001, "E");
    EXPECT_FALSE(agenda.ValidaGuiaSADT(30001, e));
    exec(QStringLiteral("INSERT INTO vestrel35_clientes.consulta_procedimentos (Con_Codigo, Pro_Codigo, Pro_Nome, "
                        "Pro_Qtde, Pro_Aut) VALUES (%1, '40301630', 'Hemograma', 1, 1)")
             .arg(e));
    EXPECT_TRUE(agenda.ValidaGuiaSADT(30001, e));

    // Another clinic's operator: its rules are not read.
    exec(QStringLiteral("DELETE FROM vestrel35_clientes.consulta_procedimentos WHERE Con_Codigo=%1").arg(e));
    // With the lines gone again the rule for "E" would refuse, as it did for 30001; passing shows
    // that the rule of this operator was not applied.
    exigeGuia(30006, "E");
    EXPECT_TRUE(agenda.ValidaGuiaSADT(30006, e));
}

TEST_F(AgendarFormTest, ReturnVisitsAndSurgeriesPassTheGuideCheck)
{
    // Both rules are on and no guide is made, so an ordinary appointment would be refused; the two
    // pass by Con_Tipo "R" and by Con_Cirurgia "S".
    exigeGuia(30001, "C");
    exigeGuia(30001, "E");
    const qint64 retorno = slot(kJose, kHoje, "08:00", "A", 35001);
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Tipo='R' WHERE Con_Codigo=%1").arg(retorno));
    const qint64 cirurgia = slot(kJose, kHoje, "08:30", "A", 35001, QStringLiteral("Con_NumGuia, Con_Cirurgia"),
                                 QStringLiteral("'000000000000009', 'S'"));
    open();
    escolhe(kJoseNome, kHoje);
    menu(Item::Presente, retorno);
    EXPECT_EQ(col(retorno, "Con_Status").toString(), "P");
    menu(Item::Realizado, cirurgia);
    EXPECT_EQ(col(cirurgia, "Con_Status").toString(), "R");
}

TEST_F(AgendarFormTest, ThePatientCheckOfTheAgenda)
{
    const qint64 a = slot(kJose, kHoje, "08:00", "A", 35005); // foreign, without CPF
    const qint64 b = slot(kJose, kHoje, "08:30", "A", 35002);
    open();
    escolhe(kJoseNome, kHoje);
    TAgendaConsulta &agenda = *form;
    // ValidaCamposObrigPacientes() takes no arguments: it judges the patient of the selected row,
    // so its result depends on the seleciona() before it.
    seleciona(a);
    EXPECT_TRUE(agenda.ValidaCamposObrigPacientes());
    // The check digits of 123456789 are 09 and not 00. First digit: weights 10 to 2 give 210,
    // remainder 1 by 11, so 0; second: weights 11 to 2 give 255, remainder 2, so 11 - 2 = 9.
    exec("UPDATE vestrel35_clientes.cad_paciente SET Pac_CPF='12345678900' WHERE Pac_Codigo=35002");
    seleciona(b);
    EXPECT_FALSE(agenda.ValidaCamposObrigPacientes()) << "wrong check digits";
    // Row b is still selected with its wrong number, so the pass comes from the deleted
    // configuration alone.
    exec("DELETE FROM vestrel35_clientes.configuracoes_formularios WHERE Cli_id=1 AND confOrigem='P'");
    EXPECT_TRUE(agenda.ValidaCamposObrigPacientes()) << "no row of origin P";
}

// The entry picked in the waiting-list search reaches the booking (its notice shows, that entry
// is booked, not the patient's oldest); the next search starts without it.
TEST_F(AgendarFormTest, TheWaitingListEntryPickedIsTheOneBooked)
{
    auto espera = [this](qint64 pac, const QDate &inicio) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO vestrel35_clientes.lista_espera (Cli_ID, Med_ID, Pac_Codigo, "
                                          "Esp_DataIni, Esp_DataFim, Esp_TemFim, Esp_Status, Esp_log) VALUES "
                                          "(1, 1, %1, '%2', '%2', 'N', 'A', 'Incluiu.')")
                               .arg(pac)
                               .arg(inicio.toString(Qt::ISODate))));
        return q.lastInsertId().toLongLong();
    };
    // Two entries of the same patient, 30 and 5 days old. The newer one is picked, so a booking
    // that simply took the oldest would mark the wrong row.
    const qint64 antiga = espera(35002, kHoje.addDays(-30));
    const qint64 escolhida = espera(35002, kHoje.addDays(-5));
    const qint64 livre = slot(kJose, kHoje, "08:00", "H");
    const qint64 outro = slot(kJose, kHoje, "08:30", "H");
    // A substitute for the waiting-list search that can answer through Resposta. It answers
    // nothing until its handler sets escolhida.
    struct EsperaDupla : QDialog, Aberturas::Resposta<qint64>
    {
        std::optional<qint64> escolhida;
        std::optional<qint64> resposta() const override { return escolhida; }
    };
    FormRegistry::add(Aberturas::kLocalizaPacienteEspera,
                      FormRegistry::FabricaTipada<Aberturas::LocalizaPacienteEspera>{
                          .create = [](const Aberturas::LocalizaPacienteEspera &) {
                              auto *d = new EsperaDupla;
                              d->setObjectName(QStringLiteral("TLocalizaPacienteEspera"));
                              return static_cast<QWidget *>(d);
                          }});
    struct Remove
    {
        ~Remove() { FormRegistry::remove(QStringLiteral("TLocalizaPacienteEspera")); }
    } remove;
    open();
    escolhe(kJoseNome, kHoje);
    dialogs.onModal(QStringLiteral("LocalizarPaciente"), [](QWidget *w) {
        FormDriver d(w);
        d.click(QStringLiteral("btnListaEspera"));
        d.click(QStringLiteral("btnSelecionar"));
    });
    dialogs.onModal(QStringLiteral("TLocalizaPacienteEspera"), [escolhida](QWidget *w) {
        // The answer holds only the entry's code. The patient travels by way of the shared
        // dsVestrelPaciente, so it is loaded with 35002 here; the parameters are set while the
        // dataset is closed and take effect on open().
        CatalogDataset *p = DmClinica->dsVestrelPaciente;
        p->close();
        p->setParam(QStringLiteral("pCLIID"), 1);
        p->setParam(QStringLiteral("pPacNome"), QString());
        p->setParam(QStringLiteral("pPacCodigo"), 35002);
        p->setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
        p->open();
        auto *d = dynamic_cast<EsperaDupla *>(w);
        ASSERT_NE(d, nullptr);
        d->escolhida = escolhida;
        d->accept();
    });
    dialogs.onModal(QStringLiteral("Agendar"), [](QWidget *w) {
        auto *f = static_cast<TAgendar *>(w);
        EXPECT_TRUE(f->lbListaEspera->isVisible());
        EXPECT_EQ(f->editPac_Nome->text(), "João Pedro Oliveira");
        f->rbNormal->click();
        FormDriver(w).click(QStringLiteral("btnSalvar"));
    });
    menu(Item::Agendar, livre);
    EXPECT_EQ(col(livre, "Pac_Codigo").toLongLong(), 35002);
    // Status "E" and the slot's code have to stand on the picked entry; the older one must still
    // be "A".
    EXPECT_EQ(scalar(QStringLiteral("SELECT Esp_Status FROM vestrel35_clientes.lista_espera WHERE Espera_Codigo=%1")
                         .arg(escolhida))
                  .toString(),
              "E");
    EXPECT_EQ(scalar(QStringLiteral("SELECT Con_Codigo FROM vestrel35_clientes.lista_espera WHERE Espera_Codigo=%1")
                         .arg(escolhida))
                  .toLongLong(),
              livre);
    EXPECT_EQ(
        scalar(
            QStringLiteral("SELECT Esp_Status FROM vestrel35_clientes.lista_espera WHERE Espera_Codigo=%1").arg(antiga))
            .toString(),
        "A");

    // A plain search afterwards: no entry carried over.
    buscaPaciente(QStringLiteral("Maria Aparecida"));
    dialogs.onModal(QStringLiteral("Agendar"), [](QWidget *w) {
        EXPECT_FALSE(static_cast<TAgendar *>(w)->lbListaEspera->isVisible());
        FormDriver(w).click(QStringLiteral("btnFechar"));
    });
    menu(Item::Agendar, outro);
}

} // namespace
