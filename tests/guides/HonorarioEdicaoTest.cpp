// The fee guide editor's field edits offscreen on a guide just made by the fee-guide generator
// (Saúde Vida 30001, patient 35001, attendance 04/05/2026): every clickable item answered by
// script writes its column with its log line on top and GuValida "A"; cancels write nothing; the
// limits, the date ranges and the billing period's order; the contracted parties from the
// register; the newborn question; the patient data by origin; a guide in a lot or gone.
#include "CliqueTeste.h"
#include "ColorCodes.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "GuiaEdicao.h"
#include "HonorarioEdicao.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "GuiaAlteracao.h"
#include "GuiaEditorFixture.h"
#include "GuiaHonorario.h"
#include "Aberturas.h"
#include "RegisteredForms.h"
#include "GuiasGeracao.h"
#include "GuiasV400Janelas.h"
#include "HonorarioRegras.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "LoteVinculo.h"
#include "frmContratadoExecutante.h"
#include "frmIncluiProcedimentosSADTv400.h"
#include "frmTISSGuiaHonorarioIndividualV400.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace honorario_edicao_test {

namespace {

// The edits reach beyond the guide itself: tests below also write operator settings and contracted
// parties straight into their tables, so these belong in the list along with the guide, lot and
// patient tables.
const QStringList kTabelasHonorarioEdicao{"vestrel35_guias.lotenovopadrao",
                                          "vestrel35_guias.guia_tuss_novopadrao",
                                          "vestrel35_guias.guia_tuss_novopadraoprocedimentos",
                                          "vestrel35_guias.guia_numprestador",
                                          "vestrel35_clientes.configura_guias",
                                          "vestrel35_clientes.cad_paciente",
                                          "vestrel35_clientes.cad_contratados"};

const QString kEmLote = QStringLiteral("Esta guia esta em um lote, este campo não pode ser alterado.");
const QString kNaoEncontrada = QStringLiteral("Erro ao localizar guia para edição");

using CliqueTeste::clica;

// Finds the button by its object name at any depth below the window. The result is null for an
// unknown name and the callers click it unchecked, so the name must exist in the window.
QPushButton *botao(QWidget *w, const char *nome)
{
    return w->findChild<QPushButton *>(QLatin1String(nome));
}

// Each test gets a fresh fixture with its own guide and its own dialog script. Answers are queued
// first and the click comes after, because a click that opens a modal window returns only when
// that window has closed.
class HonorarioEdicaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        conn = GuiaEditorFixture::entraNaMatriz(kTabelasHonorarioEdicao);
        DmClinica->dsContratadoSADT->close(); // the register reads the clinic's rows anew
        guId = meusProcedimentos::GerarGuia(*conn, 1, QStringLiteral("Ana"), QStringLiteral("H"),
                                            QDateTime(QDate(2026, 5, 4), QTime(9, 0)), 30001, 1, QString(), 35001);
    }
    // The dataset belongs to the shared DmClinica and outlives the fixture. Left open, it would
    // hand this test's register rows to whatever runs next.
    void TearDown() override { DmClinica->dsContratadoSADT->close(); }

    // Opens the editor without blocking, so the test can go on clicking. An origin of -1 means a
    // guide without appointment; the patient test passes 66001 to get the other case. The caller
    // owns the form, and resetting the pointer closes it.
    std::unique_ptr<TTISSGuiaHonorarioIndividualV400> abre(qint64 origem = -1)
    {
        auto f = std::make_unique<TTISSGuiaHonorarioIndividualV400>(
            Aberturas::GuiaHonorarioV400{.CstNumeroAHonorarioA = origem, .IDDaGuiaSPH = guId});
        f->show();
        return f;
    }
    // Fills %1 with the current guide's number, so the statement may hold no other placeholder.
    // Statements with more values go to conn->execute directly.
    void sql(const QString &s) { conn->execute(s.arg(guId)); }
    // Reads the row anew on each call. Comparing two such records therefore covers the state and
    // the log as well as the edited column, which is how the tests prove that nothing was written.
    QSqlRecord guia() { return GuiaEditorFixture::guia(*conn, guId); }
    // Gives the newest log line. The tests compare only its end, where the change is described.
    static QString topo(const QSqlRecord &g) { return GuiaEditorFixture::topo(g); }
    // The guide's state is "F" before each edit, so that the edit's "A" shows.
    void liberada() { sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='F' WHERE GuID=%1"); }

    // The date dialog: checks its range, picks the date (or closes it when invalid).
    void escolheData(const QDate &data, const QDate &minima = {}, const QDate &maxima = {})
    {
        // Only queues the answer; the function has returned long before the dialog opens. The
        // dates are captured by value for that reason, as references to the parameters would be
        // dead by then.
        dialogs.onModal("TInformarData", [=](QWidget *w) {
            auto *edit = w->findChild<QDateEdit *>("Dateedit");
            // Without a minimum the range is not looked at. Whoever passes a minimum must pass the
            // maximum too, since both are compared.
            if (minima.isValid()) {
                EXPECT_EQ(edit->minimumDate(), minima);
                EXPECT_EQ(edit->maximumDate(), maxima);
            }
            if (!data.isValid()) {
                static_cast<QDialog *>(w)->reject();
                return;
            }
            edit->setDate(data);
            botao(w, "btnSelecionar")->click();
        });
    }
    // The register: the party whose name begins with `nome` is used in the guide (empty: closed).
    void escolheContratado(const QString &nome, std::function<void()> antes = {})
    {
        // Queued like the date answer, with the name and the callback copied into the handler.
        dialogs.onModal("TContratadoExecutante", [=](QWidget *w) {
            auto *r = static_cast<TContratadoExecutante *>(w);
            // Runs with the register open and nothing chosen yet, which lets a test change the
            // guide behind the form's back between the click and the write.
            if (antes)
                antes();
            if (nome.isEmpty()) {
                r->reject();
                return;
            }
            r->editLocalizar->setText(nome);
            r->btnlocaliza->click();
            // Makes sure that the search left the shared dataset on the wanted row before it is
            // used. Only the beginning counts: "Hospital Santa" is compared with the first 14
            // characters of "Hospital Santa Aurora".
            ASSERT_EQ(DmClinica->dsContratadoSADT->value("nomeContratado").toString().left(nome.size()), nome);
            r->btnUtilizarGuia->click();
        });
    }

    // Today is 20/05/2026, deliberately not the attendance date of 04/05/2026, so that a range
    // built around today can be told from one built around the stored date.
    FixedClock relogio{QDateTime(QDate(2026, 5, 20), QTime(10, 0))};
    std::unique_ptr<DbConnection> conn;
    int guId = 0;
    // Starts empty in each test, so its counts cover the whole test and nothing before it.
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(HonorarioEdicaoTest, PromptsWriteTheirColumnWithinTheirLimitsAndCancelsWriteNothing)
{
    // the operator's number rules never apply to the fee guide
    TestDatabase::execAsRoot("REPLACE INTO vestrel35_clientes.configura_guias (Op_ID, CfgOrigem, CfgDataAtualiza, "
                             "CfgNumGuiaAtOpObrig, CfgNumGuiaAtOpNum) VALUES (30001, 'C', CURDATE(), 'S', 'S'), "
                             "(30001, 'E', CURDATE(), 'S', 'S')");
    // One clickable item: the question it asks, the column it writes, the log text in front of the
    // old value and the longest text accepted. The column also leads to the form's field through
    // HonorarioEdicao::chave.
    struct Caso
    {
        const char *clique;
        const char *pergunta;
        const char *coluna;
        const char *log;
        int limite;
    };
    const QList<Caso> casos{
        {"DBText12", "Código da Guia de Internação (Somente em paciente Internado", "NumGuiaSolIntern",
         "Alterou o código da guia de internação de: ", 20},
        {"lblSenha", "Informe a senha, tamanho máximo 20.", "Senha", "Alterou a senha de: ", 20},
        {"lblNumGuiaOperadora", "Informe o código da operadora", "NumGuiaOperadora",
         "Alterou o código da operadora de: ", 20},
        {"txtNomeSocial", "Informe o nome social, tamanho máximo 20.", "NomeSocial", "Alterou o nome social de: ", 70},
    };
    auto f = abre();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.coluna);
        const QString pergunta = QString::fromUtf8(c.pergunta);
        liberada();
        // longer than the limit: the message, nothing written; the limit itself is accepted
        QSqlRecord antes = guia();
        // One character too many, 21 for a limit of 20. The prompt is answered first and the limit
        // message second, in the order in which they appear.
        dialogs.answerInput(QString(c.limite + 1, 'x'), pergunta);
        dialogs.answerMessageBox(Dialogs::Ok, GuiaEdicao::mensagemLimite(c.limite));
        clica(f.get(), QString::fromLatin1(c.clique));
        EXPECT_EQ(guia(), antes);
        // Exactly as long as the limit: 3 characters of "AB-" plus 17 sevens make 20, or plus 67
        // make 70.
        const QString valor = QStringLiteral("AB-") + QString(c.limite - 3, '7');
        // With its three blanks the typed text is longer than the limit, yet it is accepted, so
        // the blanks must be trimmed before the length is checked.
        dialogs.answerInput(QStringLiteral("  ") + valor + QStringLiteral(" "), pergunta);
        clica(f.get(), QString::fromLatin1(c.clique));
        QSqlRecord g = guia();
        EXPECT_EQ(g.value(c.coluna).toString(), valor);
        EXPECT_EQ(g.value("GuValida").toString(), "A");
        // The old value comes from the record read before the click and may be empty; the log then
        // shows nothing between "de: " and " para: ".
        EXPECT_TRUE(topo(g).endsWith(QString::fromUtf8(c.log) + antes.value(c.coluna).toString()
                                     + QStringLiteral(" para: ") + valor))
            << topo(g).toStdString();
        // The open form must show the new value too, without being opened again.
        EXPECT_EQ(f->valor(HonorarioEdicao::chave(QString::fromLatin1(c.coluna)))->text(), valor);
        // cancelled, or blank: nothing written, not even the state
        liberada();
        antes = guia();
        // Two clicks, one cancelled and one answered with blanks only, share the comparison below,
        // as neither may touch the row.
        dialogs.cancelInput(pergunta);
        clica(f.get(), QString::fromLatin1(c.clique));
        dialogs.answerInput(QStringLiteral("   "), pergunta);
        clica(f.get(), QString::fromLatin1(c.clique));
        EXPECT_EQ(guia(), antes);
    }
}

TEST_F(HonorarioEdicaoTest, DatesStayWithinTheirRangesAndThePeriodNeverEndsBeforeItStarts)
{
    auto f = abre();
    // attendance: around the stored date
    liberada();
    // The range runs from one year before to three months after the stored date: 04/05/2026 gives
    // 04/05/2025 to 04/08/2026.
    escolheData(QDate(2026, 4, 1), QDate(2025, 5, 4), QDate(2026, 8, 4));
    clica(f.get(), "DBText15");
    QSqlRecord g = guia();
    EXPECT_EQ(g.value("DataAtendimento").toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(g.value("GuValida").toString(), "A");
    EXPECT_TRUE(topo(g).endsWith("Alterou a data de atendimento de: 04/05/2026 para: 01/04/2026"));

    // the period's start, empty: around today
    escolheData(QDate(2026, 5, 1), QDate(2025, 5, 20), QDate(2026, 8, 20));
    clica(f.get(), "DBText4");
    g = guia();
    EXPECT_EQ(g.value("DataInicioFat").toDate(), QDate(2026, 5, 1));
    EXPECT_TRUE(topo(g).endsWith(QString::fromUtf8("Alterou a data de início do faturamento de:  para: 01/05/2026")));

    // the end before the start: refused, nothing written
    const QString inversao = HonorarioRegras::mensagemPeriodo();
    QSqlRecord antes = guia();
    // One day before the start of 01/05/2026. The dialog takes the date; the refusal comes
    // afterwards as a message, so two answers are queued for one click.
    escolheData(QDate(2026, 4, 30));
    dialogs.answerMessageBox(Dialogs::Ok, inversao);
    clica(f.get(), "Label12");
    EXPECT_EQ(guia(), antes);
    escolheData(QDate(2026, 5, 31));
    clica(f.get(), "Label12");
    g = guia();
    EXPECT_EQ(g.value("DatafimFat").toDate(), QDate(2026, 5, 31));
    EXPECT_TRUE(topo(g).endsWith("Alterou a data de fim do faturamento de:  para: 31/05/2026"));
    // ...and a start after the end, from the other side; the range follows the shown date
    antes = guia();
    // 01/06/2026 lies inside the allowed range but after the end of 31/05/2026, so only the order
    // of the period can refuse it.
    escolheData(QDate(2026, 6, 1), QDate(2025, 5, 1), QDate(2026, 8, 1));
    dialogs.answerMessageBox(Dialogs::Ok, inversao);
    clica(f.get(), "DBText4");
    EXPECT_EQ(guia(), antes);
    // an end moved before the start by another desk meanwhile is seen under the lock
    escolheData(QDate(2026, 5, 20));
    dialogs.acceptError(inversao);
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET DataInicioFat='2026-05-25' WHERE GuID=%1");
    // Read after the other desk's change, so that the comparison below sees only what the form
    // wrote.
    antes = guia();
    clica(f.get(), "Label12");
    EXPECT_EQ(guia(), antes);

    // closing the dialog changes nothing
    liberada();
    antes = guia();
    for (const char *c : {"DBText15", "DBText4", "txtDatafimFat"}) {
        escolheData(QDate());
        clica(f.get(), QString::fromLatin1(c));
    }
    // the captions of the attendance date and of the period's start are not clickable
    const int dialogos = dialogs.count(ScriptedDialogs::Kind::Modal);
    clica(f.get(), "lblDataAtendimento");
    clica(f.get(), "lblDataInicioFat");
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Modal), dialogos);
    EXPECT_EQ(guia(), antes);
}

TEST_F(HonorarioEdicaoTest, ContractedPartiesComeFromOneRegisterRowOfTheirSection)
{
    auto f = abre();
    // "Código CNES:" of the place of care edits the place of care
    liberada();
    escolheContratado(QStringLiteral("Hospital Santa"));
    // The code is not edited by itself: the click opens the register, and the chosen row fills
    // code, name and CNES together, so the three cannot come from different parties.
    clica(f.get(), "lblCnesSolicitante");
    QSqlRecord g = guia();
    EXPECT_EQ(g.value("ContratadoSolOperadora").toString(), "44555666000102");
    EXPECT_EQ(g.value("NomeContratadoSol").toString(), "Hospital Santa Aurora");
    EXPECT_EQ(g.value("CnesSolicitante").toString(), "2088932");
    // The executant's code is still empty, as a choice for the place of care must stay out of the
    // other section.
    EXPECT_EQ(g.value("CodigoOperadora").toString(), "");
    EXPECT_EQ(g.value("GuValida").toString(), "A");
    EXPECT_TRUE(topo(g).endsWith("Alterou o profissional contratado (Local de atendimento) de:  para: Hospital Santa "
                                 "Aurora"));
    // ...in the executant's section, the executant
    escolheContratado(QString::fromUtf8("Laboratório"));
    clica(f.get(), "lblCnesExecutante");
    g = guia();
    EXPECT_EQ(g.value("CodigoOperadora").toString(), "LAB4490");
    EXPECT_EQ(g.value("NomeContratadoExecutante").toString(), QString::fromUtf8("Laboratório Vale Verde"));
    EXPECT_EQ(g.value("CnesExecutante").toString(), "3011221");
    // The reverse holds as well: choosing the executant leaves the place of care as it was.
    EXPECT_EQ(g.value("NomeContratadoSol").toString(), "Hospital Santa Aurora");
    EXPECT_TRUE(topo(g).endsWith(QString::fromUtf8("Alterou o executante de:  para: Laboratório Vale Verde")));
    // a second change names the old and the new contractor, in one log line
    escolheContratado(QStringLiteral("Centro de Imagem"));
    clica(f.get(), "lblTituloLocal"); // the section's heading
    g = guia();
    EXPECT_EQ(g.value("NomeContratadoSol").toString(), "Centro de Imagem Horizonte");
    EXPECT_TRUE(topo(g).endsWith("Alterou o profissional contratado (Local de atendimento) de: Hospital Santa Aurora "
                                 "para: Centro de Imagem Horizonte"));
    // Log lines are separated by a line break with the newest first, so section 1 is the second
    // line. The new contractor missing there shows that one change adds one line, not one for each
    // column.
    EXPECT_FALSE(g.value("GuiLog").toString().section("\r\n", 1, 1).contains("Centro de Imagem"));

    // the register closed without "Utilizar na Guia": nothing
    liberada();
    QSqlRecord antes = guia();
    escolheContratado(QString());
    clica(f.get(), "txtCodigoOperadora");
    EXPECT_EQ(guia(), antes);

    // register values longer than the guide's columns: refused naming the field, never cut
    TestDatabase::execAsRoot("INSERT INTO vestrel35_clientes.cad_contratados (idContratado, CLI_ID, nomeContratado, "
                             "codigoOperadoraCNPJ, cnesContratado) VALUES (49901, 1, 'Longo no Codigo', "
                             "'123456789012345', '1234567'), (49902, 1, CONCAT('Longo no Nome ', REPEAT('n', 57)), "
                             "'LN1', '1234567')");
    // Closed so that the next opening of the register finds the two rows just inserted.
    DmClinica->dsContratadoSADT->close();
    struct Caso
    {
        const char *nome;
        const char *campo;
    };
    // Each row is too long in one column only: the first has a code of 15 characters, the second a
    // name of 14 + 57 = 71. The error must name that very field.
    for (const Caso &c : {Caso{"Longo no Codigo", "\"Cód Op ou CNPJ\""}, Caso{"Longo no Nome", "\"Contratado\""}}) {
        SCOPED_TRACE(c.nome);
        escolheContratado(QString::fromUtf8(c.nome));
        dialogs.acceptError(QString::fromUtf8(c.campo));
        clica(f.get(), "lblContratadoSolOperadora");
        // The record read before the closed register still serves here, since nothing may have
        // been written since then.
        EXPECT_EQ(guia(), antes);
    }
}

TEST_F(HonorarioEdicaoTest, NewbornBothWaysAndTheObservation)
{
    auto f = abre();
    liberada();
    dialogs.answerMessageBox(Dialogs::Yes, "Alterar recem nascido de Não para Sim?");
    clica(f.get(), "DBText37");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, "VESTREL DIZEZURI");
    // No is the default button, so confirming the question without reading it changes nothing.
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::No);
    QSqlRecord g = guia();
    EXPECT_EQ(g.value("AtendimentoRN").toString(), "S");
    EXPECT_EQ(g.value("GuValida").toString(), "A");
    EXPECT_TRUE(topo(g).endsWith(QString::fromUtf8("Alterou o recem nascido de: NÃO para: SIM. ")));
    // The column holds "S", the form shows "Sim" and the log says "SIM"; all three forms of the
    // same answer are checked.
    EXPECT_EQ(f->valor("Atendimento a Recém Nato:")->text(), "Sim");
    dialogs.answerMessageBox(Dialogs::Yes, "Alterar recem nascido de Sim para Não?");
    clica(f.get(), "lblRecemNascido");
    g = guia();
    EXPECT_EQ(g.value("AtendimentoRN").toString(), "N");
    EXPECT_TRUE(topo(g).endsWith(QString::fromUtf8("Alterou o recem nascido de: SIM para: NÃO. ")));
    liberada();
    QSqlRecord antes = guia();
    // Part of the question is enough to match it. The state was set to "F" again just before, so a
    // write despite the No would show in the row.
    dialogs.answerMessageBox(Dialogs::No, "Alterar recem nascido");
    clica(f.get(), "DBText37");
    EXPECT_EQ(guia(), antes);

    // the observation: closed ("FALSE") nothing; applied, written with its log line
    dialogs.onModal("TObservacaoJustificativa", [](QWidget *w) { botao(w, "btnFechar")->click(); });
    clica(f.get(), "DBMemo1");
    EXPECT_EQ(guia(), antes);
    dialogs.onModal("TObservacaoJustificativa", [](QWidget *w) {
        w->findChild<QPlainTextEdit *>("memObservacao")->setPlainText("Honorário em separado");
        botao(w, "btnAplicar")->click();
    });
    clica(f.get(), "DBMemo1");
    g = guia();
    EXPECT_EQ(g.value("ObservacaoJustificativa").toString(), QString::fromUtf8("Honorário em separado"));
    EXPECT_EQ(g.value("GuValida").toString(), "A");
    EXPECT_TRUE(
        topo(g).endsWith(QString::fromUtf8("Alterou a Observação/Justificativa de:  para: Honorário em separado")));
}

TEST_F(HonorarioEdicaoTest, PatientDataComeFromTheRegistryOnlyForAGuideWithoutAppointment)
{
    // One patient and what the guide should receive from the registry: the name and the card
    // number kept for the guide's operator.
    struct Caso
    {
        int paciente;
        const char *nome;
        const char *carteira; // nullptr: neither slot names the guide's operator
    };
    for (const Caso &c :
         {Caso{35001, "Maria Aparecida dos Santos", "0012345678"}, Caso{35002, "João Pedro Oliveira", "0099887766"},
          Caso{35003, "Ana Beatriz Costa", nullptr}}) {
        SCOPED_TRACE(c.paciente);
        // Old values that no patient has are put in first, so that both a copy and a missing copy
        // can be recognised.
        conn->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET PacCodigo=%1, "
                                     "NomePaciente='Antigo', NumCarteira='000', ValidadeCarteira=NULL, GuValida='F' "
                                     "WHERE GuID=%2")
                          .arg(c.paciente)
                          .arg(guId));
        auto f = abre();
        const QSqlRecord antes = guia();
        QVariant aberto;
        dialogs.onModal("CadastroPacientes", [&aberto](QWidget *w) {
            // Notes which patient the shared dataset stood on when the registry opened; it has to
            // be the guide's patient.
            aberto = DmClinica->dsVestrelPaciente->value("Pac_Codigo");
            static_cast<QDialog *>(w)->reject();
        });
        // Expected only for the patient without a card of this operator. The message comes after
        // the registry has closed, and then not even the name is copied.
        if (!c.carteira)
            dialogs.answerMessageBox(Dialogs::Ok, GuiaEdicao::mensagemSemCarteira());
        // The registry is closed by rejecting it, and the data are copied all the same: the guide
        // takes what the registry holds afterwards, whichever way the window was left.
        clica(f.get(), "Label7");
        EXPECT_EQ(aberto.toInt(), c.paciente);
        const QSqlRecord g = guia();
        if (!c.carteira) {
            EXPECT_EQ(g, antes); // the name neither
            continue;
        }
        EXPECT_EQ(g.value("NomePaciente").toString(), QString::fromUtf8(c.nome));
        EXPECT_EQ(g.value("NumCarteira").toString(), QString::fromLatin1(c.carteira));
        EXPECT_TRUE(g.value("ValidadeCarteira").isNull());
        EXPECT_EQ(g.value("GuValida").toString(), "A");
        // Unlike the other edits, this one sets the state to "A" without adding to the log.
        EXPECT_EQ(g.value("GuiLog"), antes.value("GuiLog")); // no log line
    }

    // the patient row no longer exists: nothing is overwritten
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET PacCodigo=99999, GuValida='F' WHERE GuID=%1");
    {
        auto f = abre();
        const QSqlRecord antes = guia();
        // The registry still opens for the missing patient, so the missing row has to be noticed
        // after it closes.
        dialogs.onModal("CadastroPacientes", [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        clica(f.get(), "Label7");
        EXPECT_EQ(guia(), antes);
    }

    // a guide of an appointment: the click does nothing (no registry, no change)
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET PacCodigo=35001, GuValida='F' WHERE GuID=%1");
    auto f = abre(66001);
    const QSqlRecord antes = guia();
    clica(f.get(), "lblNumCarteira");
    clica(f.get(), "txtNomePaciente");
    EXPECT_EQ(guia(), antes);
    // Three patients and the missing one make 4 windows; the two clicks on the guide with an
    // appointment added none.
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Modal), 4);
}

TEST_F(HonorarioEdicaoTest, AGuideLinkedToALotOrGoneAfterItWasShownIsNeverWritten)
{
    auto f = abre();
    // a second desk releases the guide and links it to a lot after it was shown
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='F', GuiFaturada='S', CodigoLote=66001 "
        "WHERE GuID=%1");
    // The form was opened before the link and still shows a free guide, so each click below has to
    // look at the stored row to notice the lot.
    const QSqlRecord antes = guia();
    // Covers prompts, dates, both contracted sections, newborn, observation and patient data. An
    // item added to the editor belongs here too.
    const QStringList itens{"DBText12",
                            "lblSenha",
                            "DBText7",
                            "Label8",
                            "DBText15",
                            "DBText4",
                            "Label12",
                            "txtCnesSolicitante",
                            "lblNomeContratadoSol",
                            "txtCodigoOperadora",
                            "lblCnesExecutante",
                            "DBText37",
                            "DBMemo1",
                            "Label7",
                            "txtNumCarteira"};
    for (const QString &item : itens) {
        SCOPED_TRACE(item.toStdString());
        dialogs.answerMessageBox(Dialogs::Ok, kEmLote);
        clica(f.get(), item);
        EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Information);
    }
    EXPECT_EQ(guia(), antes);
    // The refusal comes before the item's own window: no date dialog, register or patient registry
    // was opened.
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Modal), 0);
    f.reset();

    // linked while the dialog was open: the write checks again under the lock
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuiFaturada='N', CodigoLote=NULL WHERE GuID=%1");
    f = abre();
    const QString liga =
        QStringLiteral(
            "UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuiFaturada='S', CodigoLote=66001 WHERE GuID=%1")
            .arg(guId);
    // The link is made inside the date dialog, after the check on the click has passed and before
    // the write. Capturing by reference works here because the handler runs during the click
    // below, within this scope.
    dialogs.onModal("TInformarData", [&](QWidget *w) {
        conn->execute(liga);
        botao(w, "btnSelecionar")->click();
    });
    dialogs.answerMessageBox(Dialogs::Ok, kEmLote);
    QSqlRecord antesDaData = guia();
    clica(f.get(), "DBText4");
    // The expected row is the earlier one with just the two link columns changed, so date, state
    // and log must be as they were.
    antesDaData.setValue("GuiFaturada", "S");
    antesDaData.setValue("CodigoLote", 66001);
    EXPECT_EQ(guia(), antesDaData);

    // gone while the register was open: the error, nothing written
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuiFaturada='N', CodigoLote=NULL WHERE GuID=%1");
    f.reset();
    f = abre();
    // Moving the guide to clinic 2 makes it gone for clinic 1, while the test can still read the
    // row and see that it was left alone.
    escolheContratado(QStringLiteral("Hospital Santa"), [this] {
        conn->execute(
            QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET Cli_ID=2 WHERE GuID=%1").arg(guId));
    });
    dialogs.answerMessageBox(Dialogs::Ok, kNaoEncontrada);
    clica(f.get(), "DBText25");
    // A missing guide is reported as an error, whereas a guide in a lot gets only an information
    // box.
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Error);
    const QSqlRecord g = guia();
    EXPECT_EQ(g.value("NomeContratadoExecutante").toString(), "");
    EXPECT_EQ(g.value("Cli_ID").toInt(), 2); // another clinic's guide is never written
}

TEST_F(HonorarioEdicaoTest, FromTheGeneratorThroughTheEditsAndTheLinesToReleaseUnderTheRealCheckAndTheFeeLot)
{
    // Has to come before openModal, which finds the editor by its registered name and not by its
    // class.
    const auto limpa = GuiaEditorFixture::registraEditores();
    // Takes the place of the guide made in SetUp; guia() and the other helpers follow guId and
    // work on the new one from here on.
    guId = meusProcedimentos::GerarGuiaHonorario(QDateTime(QDate(2026, 5, 18), QTime(8, 0)), 30001, 1, "225125", 35001);
    ASSERT_GT(guId, 0);

    // openModal blocks until the editor closes, so the answers are queued beforehand. Those of the
    // same kind must follow the clicks below: place of care before executant, start of the period
    // before its end.
    dialogs.answerInput(QStringLiteral("5566778"), QStringLiteral("Código da Guia de Internação"));
    escolheContratado(QStringLiteral("Hospital Santa"));
    escolheContratado(QStringLiteral("Centro de Imagem"));
    escolheData(QDate(2026, 5, 1));
    escolheData(QDate(2026, 5, 19));
    // Answers the window that btnIncluiProced opens from within the editor: search by code, choose
    // the route, quantity 1, include, close. This gives the guide the procedure line it needs for
    // release.
    dialogs.onModal("TIncluiProcedimentosSADTv400", [](QWidget *w) {
        auto &d = *static_cast<TIncluiProcedimentosSADTv400 *>(w);
        FormDriver drive(&d);
        drive.replace("editBusca", "40201082");
        drive.click("btnBusca");
        drive.click("rbVia1");
        d.editQtde->setValue(1);
        drive.click("Button2");
        drive.click("btnFecha");
    });
    // Set after the last check in the handler. Without it, a handler that was never called would
    // skip its checks and the test could still pass.
    bool rodou = false;
    QString aoAbrir, depoisDasEdicoes;
    dialogs.onModal("TTISSGuiaHonorarioIndividualV400", [&](QWidget *w) {
        auto *f = static_cast<TTISSGuiaHonorarioIndividualV400 *>(w);
        FormDriver drive(f);
        // Taken before any edit, and again after the edits but before a procedure is added, so
        // that the two lists show which errors the edits removed. Both are kept outside because
        // the form is closed when they are compared.
        aoAbrir = f->consisteForm();
        clica(f, "DBText12");
        clica(f, "DBText16");
        clica(f, "DBText25");
        clica(f, "DBText4");
        clica(f, "Label12");
        depoisDasEdicoes = f->consisteForm();
        drive.click("btnIncluiProced");
        drive.click("btnSave");
        // Printing becomes available once saving has released the guide.
        EXPECT_TRUE(f->btnImprime->isEnabled());
        EXPECT_FALSE(f->marcado("Nº Guia Internação:"));
        // Queued only here, right before the click that asks whether to use the open lot.
        dialogs.answerMessageBox(Dialogs::Yes, LoteVinculo::kPerguntaLoteAberto);
        clica(f, "txtCodigoLote");
        rodou = true;
        drive.click("btnClose");
    });
    // The arguments follow the order used in abre(): the origin, -1 for no appointment, and then
    // the guide.
    ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kHonorarioV400, {-1, guId}));
    ASSERT_TRUE(rodou);
    EXPECT_TRUE(aoAbrir.startsWith(QStringLiteral("Erros: \r\n")));
    // The edits have settled everything but the procedures; these two errors disappear only with
    // the line included afterwards.
    EXPECT_EQ(depoisDasEdicoes, QStringLiteral("Erros: \r\nPelo menos 1 procedimento deve ser solicitado.\r\n"
                                               "Nenhum procedimento esta autorizado.\r\n"));
    const QSqlRecord g = guia();
    EXPECT_EQ(g.value("NumGuiaSolIntern").toString(), "5566778");
    EXPECT_EQ(g.value("NomeContratadoSol").toString(), "Hospital Santa Aurora");
    EXPECT_EQ(g.value("NomeContratadoExecutante").toString(), "Centro de Imagem Horizonte");
    EXPECT_EQ(g.value("DataInicioFat").toDate(), QDate(2026, 5, 1));
    EXPECT_EQ(g.value("DatafimFat").toDate(), QDate(2026, 5, 19));
    // The edits had set "A"; the release on saving turned it to "F", and linking the guide to lot
    // 66001 left it so.
    EXPECT_EQ(g.value("GuValida").toString(), "F");
    EXPECT_EQ(g.value("GuiFaturada").toString(), "S");
    EXPECT_EQ(g.value("CodigoLote").toInt(), 66001);
    EXPECT_TRUE(g.value("GuiLog").toString().contains("A guia foi Liberada."));
}

} // namespace honorario_edicao_test
