// An appointment's TISS 4.00 guides: the coding standard's procedures and the consultation
// check of the front desk, the guide list offscreen (editor stand-ins registered under the
// editors' class names record what they receive) and the new-guide chooser.
#include "AgendaAcoesSupport.h"

#include "AgendaGuias.h"
#include "AgendaGuiasImpressoes.h"
#include "DatasetTableModel.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "JanelaSubstituta.h"
#include "frmGuiaTISSECooperativa.h"
#include "frmGuiasAgendaConsulta.h"
#include "meusProcedimentosGuias.h"

#include <QBrush>
#include <QDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

using namespace AgendaTeste;
using namespace frmGuiasAgendaConsulta;

namespace {

const QString kNaoDisponivel = QStringLiteral("Este recurso ainda não está disponível nesta versão.");
const QString kConsultaV400 = Aberturas::kConsultaV400.nome;
const QString kSADTV400 = Aberturas::kSADTV400.nome;

// Common ground for the guide tests: empty guide tables, a head office login and helpers that
// insert guides, their lines and procedures straight into the database.
class GuiasFixture : public AgendaFixture
{
protected:
    void SetUp() override
    {
        AgendaFixture::SetUp();
        // The procedure and operator tables are reset as well because tests here delete procedures
        // and change an operator's coding standard.
        TestDatabase::reset({"vestrel35_guias.guia_tuss_novopadrao",
                             "vestrel35_guias.guia_tuss_novopadraoprocedimentos", "cad_procedimentos",
                             "cad_operadoras"});
        // Emptied after the reset so that a test finds just the guides it inserts; the list tests
        // compare the complete set of keys.
        exec(QStringLiteral("DELETE FROM vestrel35_guias.guia_tuss_novopadrao"));
        exec(QStringLiteral("DELETE FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos"));
        TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    }
    void TearDown() override
    {
        // This also runs for tests that registered no editor. Entries left behind would keep the
        // next tests from seeing what happens when an editor is absent.
        FormRegistry::remove(kConsultaV400);
        FormRegistry::remove(kSADTV400);
        AgendaFixture::TearDown();
    }

    // Returns the key the database gave the guide. The defaults describe one that can still be
    // changed and cancelled: active, validation "A", not billed, of the head office.
    qint64 guia(qint64 con, const char *tipo, const char *status = "A", const char *valida = "A",
                const char *faturada = "N", qint64 cliId = TestSession::Matriz)
    {
        QSqlQuery q(db);
        // The last arg call fills %3 to %6 in one pass. The provider's number is random and padded
        // to ten digits, so 42 becomes 0000000042.
        const bool ok = q.exec(
            QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadrao (Cli_ID, GuData, GuRegOrigem, GuRegTipo, "
                           "GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada, VersaoTISS, PacCodigo, OpNumero, "
                           "NumGuiaPrestador, NumGuiaOperadora, NomePaciente, AtendimentoRN, CodigoOperadora, "
                           "NomeContratadoExecutante) VALUES (%1, '2026-03-10', %2, 'O', '%3', 'Gerou a guia.', '%4', "
                           "'%5', '%6', 9, 35001, 30001, LPAD(FLOOR(RAND()*1e9), 10, '0'), 'OP-1', 'Maria', 'N', "
                           "'100234', 'Clínica')")
                .arg(cliId)
                .arg(con)
                .arg(QString::fromLatin1(tipo), QString::fromLatin1(status), QString::fromLatin1(valida),
                     QString::fromLatin1(faturada)));
        // EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value; after a failed insert the caller goes on with a key that is not a guide's.
        EXPECT_TRUE(ok) << q.lastError().text().toStdString();
        return q.lastInsertId().toLongLong();
    }
    // The line is tied to its guide by GuiID, which takes the GuID that guia() returned, so the
    // calls can be nested.
    void linha(qint64 guid, const char *codigo)
    {
        exec(QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiID, TipoItem, "
                            "CodigoProcedimento, Descricao, Qtde) VALUES (%1, 'P', '%2', 'Linha', 1)")
                 .arg(guid)
                 .arg(QString::fromLatin1(codigo)));
    }
    // The code is used twice, as Pro_Codigo and inside the name. The operator decides which clinic
    // sees the procedure.
    void procedimento(qint64 opId, const char *codigo)
    {
        exec(QStringLiteral("INSERT INTO vestrel35_clientes.cad_procedimentos (Op_ID, Pro_Codigo, Pro_Nome, Pro_Data) "
                            "VALUES (%1, '%2', 'Procedimento %2', '2026-01-01')")
                 .arg(opId)
                 .arg(QString::fromLatin1(codigo)));
    }
};

// --- the cancel of a guide, without the list ---------------------------------------------------

TEST_F(GuiasFixture, CancelWritesOnlyAnActiveUnbilledGuideOfTheClinic)
{
    const qint64 con = slot(kJose, kHoje, "08:00", "A", 35001);
    // The guides are inserted while the table is being built, one per row. The first two differ
    // just in GuiFaturada: "N" gives one written row and status "E", "S" gives none and leaves
    // "A". Validation "F" by itself does not stop a cancel.
    const struct
    {
        const char *caso;
        qint64 guid;
        int escritas;
        const char *statusDepois;
    } casos[] = {
        {"active, not in a lot", guia(con, "S", "A", "F"), 1, "E"},
        {"billed", guia(con, "S", "A", "F", "S"), 0, "A"},
        {"closed", guia(con, "C", "F"), 0, "F"},
        {"cancelled already", guia(con, "C", "E"), 0, "E"},
        {"another clinic's", guia(con, "C", "A", "A", "N", 2), 0, "A"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The return value is the number of rows written, 0 for a refusal. The status is then read
        // by key alone, so the other clinic's guide is checked too.
        EXPECT_EQ(AgendaGuias::cancelaGuia(*DmClinica->UniConnectionCliente, TestSession::Matriz, c.guid), c.escritas);
        EXPECT_EQ(
            scalar(
                QStringLiteral("SELECT GuiStatus FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1").arg(c.guid))
                .toString(),
            QString::fromLatin1(c.statusDepois));
    }
}

// --- the coding standard and the consultation check ------------------------------------------

TEST_F(GuiasFixture, CodingStandardLoadsTheOperatorsProceduresOfTheKind)
{
    // Both operators start without procedures, so the totals below count just the codes inserted
    // here.
    exec(QStringLiteral("DELETE FROM vestrel35_clientes.cad_procedimentos WHERE Op_ID IN (30001, 30006)"));
    for (const char *c :
         {"10101012", "20101015", "40301010", "41001010", "01010101", "02010101", "39020101", "99999999"})
        procedimento(30001, c);
    procedimento(30006, "10101012"); // the branch's operator
    // With eight codes, INTERNACAO takes all of them, even 99999999, while CONSULTA finds one.
    // EXAMES finds three under "01" and "02" but two under "03". An unknown or empty standard
    // gives 0 whatever the kind.
    const struct
    {
        const char *padrao, *tipo;
        int total;
    } casos[] = {
        {"01", "CONSULTA", 1},   {"01", "EXAMES", 3},     {"01", "INTERNACAO", 8}, {"02", "CONSULTA", 1},
        {"02", "EXAMES", 3},     {"02", "INTERNACAO", 8}, {"03", "CONSULTA", 1},   {"03", "EXAMES", 2},
        {"03", "INTERNACAO", 8}, {"04", "CONSULTA", 0},   {"04", "EXAMES", 0},     {"", "CONSULTA", 0},
        {"", "INTERNACAO", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.padrao) + " " + c.tipo);
        EXPECT_EQ(meusProcedimentos::RetornaCodificacaoPadrao(QString::fromLatin1(c.padrao),
                                                              QString::fromLatin1(c.tipo), 30001),
                  c.total);
        // The dataset is shared and keeps its state between calls. The row "03" INTERNACAO leaves
        // it open with eight records, so the following "04" CONSULTA shows that a call without a
        // result closes it.
        EXPECT_EQ(DmClinica->dsLocalizarProced->isOpen(), c.total > 0);
    }
    // "consulta" in lower case is not the kind: every procedure
    EXPECT_EQ(meusProcedimentos::RetornaCodificacaoPadrao(QStringLiteral("01"), QStringLiteral("consulta"), 30001), 8);
    // another clinic's operator lists nothing
    EXPECT_EQ(meusProcedimentos::RetornaCodificacaoPadrao(QStringLiteral("01"), QStringLiteral("CONSULTA"), 30006), 0);
    // This counts the entries of the code list itself, whatever the table holds; a change to that
    // list has to change 97 too.
    EXPECT_EQ(meusProcedimentos::PadroesCodificacao(QStringLiteral("03"), QStringLiteral("EXAMES"))->size(), 97);
}

TEST_F(GuiasFixture, ConsultationCheckLooksAtTheAppointmentsSadtGuidesOfTheClinic)
{
    // A single procedure remains, so a match can come from 10101012 and from no other code.
    exec(QStringLiteral("DELETE FROM vestrel35_clientes.cad_procedimentos WHERE Op_ID=30001"));
    procedimento(30001, "10101012");
    const qint64 semGuia = slot(kJose, kHoje, "08:00", "A", 35001);
    const qint64 comCodigo = slot(kJose, kHoje, "08:30", "A", 35002);
    const qint64 cancelada = slot(kJose, kHoje, "09:00", "A", 35003);
    const qint64 outraClinica = slot(kJose, kHoje, "09:30", "A", 35005);
    // Two guides on one appointment: the SP/SADT one carries the consultation code and makes the
    // check true, while the other holds a code that is not loaded.
    linha(guia(comCodigo, "S"), "10101012");
    linha(guia(comCodigo, "C"), "40301010");
    linha(guia(cancelada, "S", "E"), "10101012");
    linha(guia(outraClinica, "S", "A", "A", "N", TestSession::Filial), "10101012");
    linha(guia(semGuia, "C"), "10101012"); // a consultation guide is not an SP/SADT one

    // No SP/SADT line: false without reading the procedures (closed here).
    DmClinica->dsLocalizarProced->close();
    EXPECT_FALSE(meusProcedimentos::VerificaSeTemConsulta(semGuia));
    // The checks that follow compare guide lines with the procedures this call loads into the
    // shared dataset, hence the ASSERT. With the list loaded, the next false for semGuia comes
    // from the guide's kind and not from a closed dataset.
    ASSERT_EQ(meusProcedimentos::RetornaCodificacaoPadrao(QStringLiteral("01"), QStringLiteral("CONSULTA"), 30001), 1);
    EXPECT_FALSE(meusProcedimentos::VerificaSeTemConsulta(semGuia));
    EXPECT_TRUE(meusProcedimentos::VerificaSeTemConsulta(comCodigo));
    EXPECT_TRUE(meusProcedimentos::VerificaSeTemConsulta(cancelada)); // whatever the guide's status
    EXPECT_FALSE(meusProcedimentos::VerificaSeTemConsulta(outraClinica));
}

// --- the guide list ----------------------------------------------------------------------------

class GuiasListaTest : public GuiasFixture
{
protected:
    // One opening of an editor: the window title, which carries the registered class name, and the
    // values it was given. The caller of como names the struct that belongs to that editor.
    struct Aberta
    {
        QString janela;
        std::any valores;
        template <class A>
        A como() const
        {
            return JanelaSubstituta::como<A>(valores);
        }
    };

    // Both substitutes write to the same recebida, so a second opening overwrites the first;
    // esperaEditor copies it in between.
    void registraEditores()
    {
        JanelaSubstituta::registra(Aberturas::kConsultaV400, recebida);
        JanelaSubstituta::registra(Aberturas::kSADTV400, recebida);
    }
    // Call it before the click that should open an editor, since the click returns after the modal
    // window has closed. It notes the opening and then rejects the window, so no guide gets
    // written.
    void esperaEditor()
    {
        dialogs.onModal(QStringLiteral("Substituta"), [this](QWidget *w) {
            abertas << Aberta{w->windowTitle(), recebida};
            static_cast<QDialog *>(w)->reject();
        });
    }
    // The previous list is destroyed before the new one is built, so a reference from an earlier
    // call must not be used afterwards. The window is shown, not run modally, which leaves control
    // with the test.
    TGuiasAgendaConsulta &abre(qint64 con, bool soSadt = false)
    {
        lista.reset();
        lista = std::make_unique<TGuiasAgendaConsulta>(
            Aberturas::GuiasAgenda{.CstNumeroAgC = con, .ConsultaSoEmSADT = soSadt});
        lista->show();
        QCoreApplication::processEvents();
        return *lista;
    }
    // Reads the keys by row number in the order of the list, so the result can be compared with a
    // QList for content and order at once.
    QList<qint64> listadas()
    {
        QList<qint64> l;
        for (int i = 0; i < lista->dsGuias->recordCount(); ++i)
            l << lista->dsGuias->valueAt(i, lista->dsGuias->fieldIndex(QStringLiteral("GuID"))).toLongLong();
        return l;
    }
    // The ASSERT leaves this helper but not the calling test, which would go on with the earlier
    // selection. Pending events are run before buttons are read or clicked.
    void seleciona(qint64 guid)
    {
        ASSERT_TRUE(lista->dsGuias->locate(QStringLiteral("GuID"), guid));
        QCoreApplication::processEvents();
    }
    // Reads the table and not the list, so it shows what was really written even when the list is
    // out of date. The column name goes into the statement as plain text.
    QString coluna(qint64 guid, const char *c)
    {
        return scalar(QStringLiteral("SELECT %1 FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%2")
                          .arg(QString::fromLatin1(c))
                          .arg(guid))
            .toString();
    }

    // Openings in the order they happened; tests count them to prove that a click opened nothing.
    QList<Aberta> abertas;
    std::any recebida;
    std::unique_ptr<TGuiasAgendaConsulta> lista;
};

TEST_F(GuiasListaTest, ListsTheAppointmentsLiveGuidesColouredWithTheirButtons)
{
    // A key beyond 32 bits reaches the list whole.
    const qint64 con = 5000000001LL;
    // The appointment is written directly with its chosen key. Cut to 32 bits, 5000000001 would
    // become 705032705 and the list would come up empty.
    exec(QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, "
                        "Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Origem, Op_ID) VALUES (1, %1, "
                        "'2026-03-10', '08:00', '2026-03-10 08:00:00', 1, 'A', 35001, 'C', 30001)")
             .arg(con));
    const qint64 pendente = guia(con, "C", "A", "A");
    const qint64 validada = guia(con, "S", "A", "V");
    const qint64 faturada = guia(con, "S", "F", "F", "S");
    guia(con, "C", "E");                                // cancelled
    guia(con, "S", "A", "A", "N", TestSession::Filial); // another clinic's
    guia(con - 1, "S");                                 // another appointment's
    auto &form = abre(con);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Guias para Agenda de Consulta"));
    // A billed guide with status "F" stays in the list; status "E" takes a guide out. The rows
    // follow the order of insertion, which the colour checks by row number rely on.
    EXPECT_EQ(listadas(), (QList<qint64>{pendente, validada, faturada}));

    auto cor = [&](int row) {
        return form.GrGuias->model()->index(row, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    // The three colours follow the guide's progress: red for one still pending, yellow for one
    // validated ("V") and green for one billed.
    EXPECT_EQ(cor(0), QColor(0xFF, 0x80, 0x80));
    EXPECT_EQ(cor(1), QColor(0xFF, 0xFF, 0x80));
    EXPECT_EQ(cor(2), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(form.GrGuias->model()->index(2, 4).data().toString(), QStringLiteral("OP-1"));

    // The buttons follow the selected guide: the billed one blocks altering and cancelling, while
    // a new guide can still be made because that concerns the appointment.
    seleciona(pendente);
    EXPECT_TRUE(form.btnAlterarGuia->isEnabled());
    EXPECT_TRUE(form.btnCancelarGuia->isEnabled());
    seleciona(faturada);
    EXPECT_FALSE(form.btnAlterarGuia->isEnabled());
    EXPECT_FALSE(form.btnCancelarGuia->isEnabled());
    EXPECT_TRUE(form.btnNovaGuia->isEnabled());
}

TEST_F(GuiasListaTest, AlterOpensTheEditorOfTheKindUnlessReleased)
{
    const qint64 con = slot(kJose, kHoje, "08:00", "A", 35001);
    // These two are validated ("V") and still open for altering; the third has validation "F" and
    // gets a message instead, though its status is "A" like theirs.
    const qint64 consulta = guia(con, "C", "A", "V");
    const qint64 sadt = guia(con, "S", "A", "V");
    const qint64 liberada = guia(con, "S", "A", "F");
    registraEditores();
    auto &form = abre(con);
    esperaEditor();
    seleciona(consulta);
    FormDriver(&form).click("btnAlterarGuia");
    esperaEditor();
    seleciona(sadt);
    FormDriver(&form).click("btnAlterarGuia");
    // ASSERT, because the checks below index into the list.
    ASSERT_EQ(abertas.size(), 2);
    EXPECT_EQ(abertas[0].janela, kConsultaV400);
    EXPECT_EQ(abertas[0].como<Aberturas::GuiaConsultaV400>(),
              (Aberturas::GuiaConsultaV400{
                  .CstNumeroAGUIAConsultaA = con, .IDDaGuiaC = consulta, .NovaGuiaConsulta = false}));
    EXPECT_EQ(abertas[1].janela, kSADTV400);
    EXPECT_EQ(abertas[1].como<Aberturas::GuiaSADTV400>(),
              (Aberturas::GuiaSADTV400{.CstNumeroAGUIASPExamesA = con, .IDDaGuiaSPE = sadt, .NovaGuiaSPExame = false}));
    // The answer is set before the click, as the message box blocks it. The count staying at 2
    // shows that the editor was not opened after the message.
    seleciona(liberada);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgAlterarEnviada);
    FormDriver(&form).click("btnAlterarGuia");
    EXPECT_EQ(abertas.size(), 2);
    // a kind other than "C" or "S" opens nothing, says nothing
    const qint64 outroTipo = guia(con, "H", "A", "V");
    // The guide was inserted after the list was read, so without reading it again seleciona would
    // not find the row.
    form.AbreGuias();
    seleciona(outroTipo);
    FormDriver(&form).click("btnAlterarGuia");
    EXPECT_EQ(abertas.size(), 2);
}

TEST_F(GuiasListaTest, CancelWritesOnlyWhileTheGuideIsStillOutOfALot)
{
    const qint64 con = slot(kJose, kHoje, "08:00", "A", 35001);
    // Validation "F" refuses altering but not cancelling, as long as the guide is not billed.
    const qint64 liberada = guia(con, "S", "A", "F");
    const qint64 outra = guia(con, "C", "A", "A");
    auto &form = abre(con);
    seleciona(liberada);
    // Answering No must leave the row untouched; the same guide is then cancelled with Yes.
    dialogs.answerMessageBox(Dialogs::No, kPerguntaCancelar);
    FormDriver(&form).click("btnCancelarGuia");
    EXPECT_EQ(coluna(liberada, "GuiStatus"), QStringLiteral("A"));

    dialogs.answerMessageBox(Dialogs::Yes, kPerguntaCancelar);
    FormDriver(&form).click("btnCancelarGuia");
    EXPECT_EQ(coluna(liberada, "GuiStatus"), QStringLiteral("E"));
    EXPECT_EQ(coluna(liberada, "GuiLog"), QStringLiteral("Gerou a guia.")); // nothing else written
    EXPECT_EQ(listadas(), QList<qint64>{outra});

    // Put in a lot by billing after it was listed: refused with the billed message.
    seleciona(outra);
    // The open list still shows the guide as active, so the button works and the question is
    // asked. The refusal has to come from the state in the database at the moment of writing.
    exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuiStatus='F', GuiFaturada='S', "
                        "CodigoLote=9 WHERE GuID=%1")
             .arg(outra));
    // The answers are given in the order the boxes appear: the question first, then the refusal.
    dialogs.answerMessageBox(Dialogs::Yes, kPerguntaCancelar);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgCancelarFaturada);
    FormDriver(&form).click("btnCancelarGuia");
    EXPECT_EQ(coluna(outra, "GuiStatus"), QStringLiteral("F"));
    EXPECT_FALSE(form.btnCancelarGuia->isEnabled()); // the list was read again
}

TEST_F(GuiasListaTest, NewGuideChoosesTheKindTheAppointmentAllows)
{
    // The chooser's consultation button depends on the operator's coding standard and procedures.
    // Standard "01" with this single code gives the check exactly one consultation procedure to
    // look for.
    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_Padrao='01' WHERE Op_ID=30001"));
    exec(QStringLiteral("DELETE FROM vestrel35_clientes.cad_procedimentos WHERE Op_ID=30001"));
    procedimento(30001, "10101012");
    registraEditores();

    // No guide: the chooser, consultation offered, a new guide (-1) of the appointment.
    const qint64 vazia = slot(kJose, kHoje, "08:00", "A", 35001);
    abre(vazia);
    bool consultaLigada = false;
    qint64 age = 0, idCs = 0;
    // The chooser's button opens the editor while the chooser is still up, so both handlers must
    // be in place before btnNovaGuia is clicked. The starting values false and 0 differ from the
    // expected ones, so a handler that did not run is noticed.
    dialogs.onModal(QStringLiteral("TGuiaTISSEConsulteExames"), [&](QWidget *w) {
        auto *c = static_cast<TGuiaTISSEConsulteExames *>(w);
        consultaLigada = c->btnGuiaConsulta->isEnabled();
        age = c->abertura().CstNumeroAGE;
        idCs = c->abertura().IDDaGuiaCS;
        c->btnGuiaConsulta->click();
    });
    esperaEditor();
    FormDriver(lista.get()).click("btnNovaGuia");
    EXPECT_TRUE(consultaLigada);
    EXPECT_EQ(age, vazia);
    EXPECT_EQ(idCs, -1);
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0].como<Aberturas::GuiaConsultaV400>(),
              (Aberturas::GuiaConsultaV400{.CstNumeroAGUIAConsultaA = vazia, .IDDaGuiaC = -1, .NovaGuiaConsulta = true}));

    // A consultation guide already: a new SP/SADT guide, no chooser.
    const qint64 comConsulta = slot(kJose, kHoje, "08:30", "A", 35002);
    // One consultation guide is enough to skip the chooser; the kind left for the appointment is
    // SP/SADT.
    guia(comConsulta, "C");
    abre(comConsulta);
    esperaEditor();
    FormDriver(lista.get()).click("btnNovaGuia");
    ASSERT_EQ(abertas.size(), 2);
    EXPECT_EQ(abertas[1].janela, kSADTV400);
    EXPECT_EQ(abertas[1].como<Aberturas::GuiaSADTV400>().CstNumeroAGUIASPExamesA, comConsulta);
    EXPECT_TRUE(abertas[1].como<Aberturas::GuiaSADTV400>().NovaGuiaSPExame);

    // Consultations only on SP/SADT guides: SP/SADT even without a guide.
    abre(vazia, true);
    // The appointment vazia still has no guide, because the substitute editor was rejected earlier
    // and wrote nothing.
    esperaEditor();
    FormDriver(lista.get()).click("btnNovaGuia");
    ASSERT_EQ(abertas.size(), 3);
    EXPECT_EQ(abertas[2].janela, kSADTV400);

    // The SP/SADT guide holds the consultation code: the chooser without consultation.
    const qint64 naSadt = slot(kJose, kHoje, "09:00", "A", 35003);
    // The code on this line matches the procedure inserted above, so the appointment already has
    // its consultation, on an SP/SADT guide.
    linha(guia(naSadt, "S"), "10101012");
    abre(naSadt);
    dialogs.onModal(QStringLiteral("TGuiaTISSEConsulteExames"), [&](QWidget *w) {
        auto *c = static_cast<TGuiaTISSEConsulteExames *>(w);
        consultaLigada = c->btnGuiaConsulta->isEnabled();
        c->btnSair->click();
    });
    FormDriver(lista.get()).click("btnNovaGuia");
    // The variable was left true by the first part, so false here also proves that this handler
    // ran.
    EXPECT_FALSE(consultaLigada);
    EXPECT_EQ(abertas.size(), 3); // "Sair" opened nothing
}

TEST_F(GuiasListaTest, WithoutAnEditorTheUserIsToldAndTheListReadAgain)
{
    const qint64 con = slot(kJose, kHoje, "08:00", "A", 35001);
    // With consultations restricted to SP/SADT the click goes straight to the editor without the
    // chooser. No editor is registered in this test, which leads to the message.
    abre(con, true);
    const qint64 nova = guia(con, "S"); // made meanwhile elsewhere
    dialogs.answerMessageBox(Dialogs::Ok, kNaoDisponivel);
    FormDriver(lista.get()).click("btnNovaGuia");
    // The list was empty when opened; the guide inserted afterwards appears because the list is
    // read again even though no editor opened.
    EXPECT_EQ(listadas(), QList<qint64>{nova});
}

TEST_F(GuiasListaTest, TheAgendasGuiasItemOpensTheAppointmentsList)
{
    AgendaGuiasImpressoes::registra();
    // The guard removes the windows when the test ends, also after an early return. The fixture's
    // TearDown takes out just the two editors, so these names would otherwise remain registered.
    auto limpa = qScopeGuard([] {
        for (const char *j : {"TGuiasAgendaConsulta", "TGuiaTISSEConsulteExames", "TAgendamentoAgrupado",
                              "TImpAgenConR", "TImpAgenConCompletaR", "TImpRelatorioAtendimentoDia"})
            FormRegistry::remove(QLatin1String(j));
    });
    const qint64 con = slot(kJose, kHoje, "08:00", "P", 35001); // Saúde Vida, TISS 4.01.00
    const qint64 g = guia(con, "C");
    open();
    QList<qint64> vistas;
    // This local hides the fixture's member of the same name; it holds a copy of the list's
    // opening values that outlives the window.
    Aberturas::GuiasAgenda recebida;
    dialogs.onModal(QStringLiteral("TGuiasAgendaConsulta"), [&](QWidget *w) {
        auto *f = static_cast<TGuiasAgendaConsulta *>(w);
        recebida = f->abertura();
        for (int i = 0; i < f->dsGuias->recordCount(); ++i)
            vistas << f->dsGuias->valueAt(i, f->dsGuias->fieldIndex(QStringLiteral("GuID"))).toLongLong();
        f->btnFechar->click();
    });
    // Blocks until the handler closes the list, so the values it collected are complete when they
    // are compared.
    menu(AgendaMenu::Item::Guias, con);
    EXPECT_EQ(recebida.CstNumeroAgC, con);
    EXPECT_FALSE(recebida.ConsultaSoEmSADT);
    EXPECT_EQ(vistas, QList<qint64>{g});
}

TEST_F(GuiasListaTest, ChooserButtonsPassTheirValues)
{
    registraEditores();
    // No such appointment exists in the tables: the chooser just hands its values on. The key is
    // beyond 32 bits to show that it passes through whole.
    const Aberturas::ConsulteExames abertura{.CstNumeroAGE = 5000000002LL, .IDDaGuiaCS = -1};
    {
        TGuiaTISSEConsulteExames c(abertura);
        // Without the title bar's close button the user has to leave through one of the chooser's
        // own buttons.
        EXPECT_FALSE(c.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(c.windowTitle(), QStringLiteral("Informe se é Consulta ou Exames"));
        esperaEditor();
        c.btnGuiaExames->click();
        // The chooser ends accepted although the editor it opened was rejected; its result tells
        // that a kind was chosen, not that a guide was saved.
        EXPECT_EQ(c.result(), QDialog::Accepted);
    }
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0].como<Aberturas::GuiaSADTV400>(),
              (Aberturas::GuiaSADTV400{
                  .CstNumeroAGUIASPExamesA = 5000000002LL, .IDDaGuiaSPE = -1, .NovaGuiaSPExame = true}));
    // A fresh chooser, so the result checked below is not the one left by the previous click. The
    // unchanged count shows that leaving opens no editor.
    TGuiaTISSEConsulteExames c(abertura);
    c.btnSair->click();
    EXPECT_EQ(abertas.size(), 1);
    EXPECT_EQ(c.result(), QDialog::Rejected);
}

} // namespace
