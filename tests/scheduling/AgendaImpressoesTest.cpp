// The agenda's prints through its menu ("Imprimir Agenda Simples", "Imprimir Agenda
// Procedimentos") and the attendance report of the billing reports, read back from their PDFs.
#include "AgendaAcoesSupport.h"
#include "DatasetSql.h"

#include "AgendaGuiasImpressoes.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "PdfProbe.h"
#include "ReportPreview.h"
#include "frmImpRelatorioAtendimentoDia.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

using namespace AgendaTeste;
using AgendaMenu::Item;

namespace {

// Prints from real appointment rows, exports the preview to a PDF in a temporary folder and checks
// the text read back from it. ImpressoesTest goes through the form's popup menu, while
// AtendimentoTest calls the attendance report directly and supplies the query itself. Save dialog
// and preview are answered by handlers that must be queued before the print starts, since the
// preview is modal. The names below are the ones ImpressoesTest takes out of FormRegistry after
// each test.
const QStringList kImpressoes = {"TImpAgenConR",         "TImpAgenConCompletaR",     "TImpRelatorioAtendimentoDia",
                                 "TGuiasAgendaConsulta", "TGuiaTISSEConsulteExames", "TAgendamentoAgrupado"};

class ImpressoesTest : public AgendaFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first and the print windows are registered on top of it; TearDown
        // undoes the two in reverse order.
        AgendaFixture::SetUp();
        AgendaGuiasImpressoes::registra();
    }
    void TearDown() override
    {
        // FormRegistry outlives the test object, so entries left here would still be found by
        // later tests in the same process.
        for (const QString &j : kImpressoes)
            FormRegistry::remove(j);
        AgendaFixture::TearDown();
    }

    // Runs the print item and exports its preview to a PDF; returns the PDF's flat text.
    QString imprime(Item item, const QString &janela)
    {
        // Named after the window, so two different prints in one test would not overwrite each
        // other's file.
        const QString pdf = pasta.filePath(janela + QStringLiteral(".pdf"));
        dialogs.answerSaveFile(pdf);
        // Runs once the preview is open. It exports first and closes last, because the print call
        // does not return while the modal window stays open.
        dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
            w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
            w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
        });
        // The menu is never shown on screen, so its popup handler is called by hand to prepare the
        // items before one is triggered.
        form->PopupMenu1Popup();
        form->acao(item)->trigger();
        QCoreApplication::processEvents();
        // An EXPECT and not an ASSERT, because ASSERT returns without a value and cannot be used
        // in a function that returns a QString.
        EXPECT_TRUE(QFile::exists(pdf));
        return PdfProbe::flatText(pdf);
    }

    QTemporaryDir pasta;
};

TEST_F(ImpressoesTest, DailyAgendaPrintsTheListingAndLeavesItsCurrentRowAlone)
{
    slot(kJose, kHoje, "08:00", "A", 35001);                     // two phones
    const qint64 joao = slot(kJose, kHoje, "08:30", "T", 35002); // transferred, one phone
    slot(kJose, kHoje, "09:00", "C", 35003);
    slot(kJose, kHoje, "09:30", "H");
    slot(kMarina, kHoje, "08:00", "A", 35005);                            // another doctor's day
    slot(kJose, kHoje, "10:00", "A", 36001, {}, {}, TestSession::Filial); // another clinic's row
    open();
    // Without this tick the "T" and "C" rows are left out of the listing, and with them out of the
    // print.
    FormDriver(form.get()).click("ckbExibeExcluido"); // cancelled and transferred shown
    // Selects a row in the middle of the listing, so a print that left the cursor at the first or
    // last row would be noticed at the end.
    seleciona(joao);

    const QString texto = imprime(Item::ImprimirSimples, QStringLiteral("TImpAgenConR"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Agenda Médica"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Médico: Dr. José Araújo")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Emissão: 10/03/2026 09:10:00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("10/03/2026")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Maria Aparecida dos Santos")));
    // Two phones are printed side by side with a space between them.
    EXPECT_TRUE(texto.contains(QStringLiteral("(11)98765-4321 (11)3222-1100")));
    // With one phone the text of the next column follows directly, which shows that nothing is
    // printed for the missing second number.
    EXPECT_TRUE(texto.contains(QStringLiteral("(11)97654-3210 N"))) << texto.toStdString(); // one phone
    EXPECT_TRUE(texto.contains(QStringLiteral("Transferida")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Cancelado")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Livre")));
    EXPECT_FALSE(texto.contains(QStringLiteral("John Michael Smith")));
    EXPECT_EQ(lista()->value(QStringLiteral("Con_Codigo")).toLongLong(), joao); // the selection stays
}

TEST_F(ImpressoesTest, CompleteAgendaPrintsOneHeaderPerAppointmentWithItsProcedures)
{
    TestDatabase::reset({"consulta_procedimentos", "vestrel35_guias.guia_tuss_novopadrao",
                         "vestrel35_guias.guia_tuss_novopadraoprocedimentos"});
    // Emptied after the reset, so each procedure line in the PDF can come only from the rows
    // inserted below.
    for (const char *t : {"vestrel35_clientes.consulta_procedimentos", "vestrel35_guias.guia_tuss_novopadrao",
                          "vestrel35_guias.guia_tuss_novopadraoprocedimentos"})
        exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    // Inserts a guide tied to an appointment through GuRegOrigem, which receives its Con_Codigo,
    // and returns the new key for `linha` to hang procedure lines on.
    auto guia = [this](qint64 con, const char *status, qint64 cli = TestSession::Matriz) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(
            QStringLiteral(
                "INSERT INTO vestrel35_guias.guia_tuss_novopadrao (Cli_ID, GuData, GuRegOrigem, GuRegTipo, GuTipoGuia, "
                "GuiLog, GuiStatus, GuValida, VersaoTISS, PacCodigo, OpNumero, NumGuiaPrestador, NomePaciente, "
                "AtendimentoRN, CodigoOperadora, NomeContratadoExecutante) VALUES (%1, '2026-03-10', %2, 'O', 'S', '', "
                "'%3', 'V', 9, 35001, 30001, NULL, 'P', 'N', '1', 'C')")
                .arg(cli)
                .arg(con)
                .arg(QString::fromLatin1(status))));
        // Must be read from the same query that ran the INSERT, before another insert is made.
        return q.lastInsertId().toLongLong();
    };
    // Passing code and name in one arg() call fills both places in a single pass, so a percent
    // sign in a name is not taken for a placeholder.
    auto linha = [this](qint64 guid, const char *codigo, const char *nome) {
        exec(QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiID, TipoItem, "
                            "CodigoProcedimento, Descricao, Qtde) VALUES (%1, 'E', '%2', '%3', 2)")
                 .arg(guid)
                 .arg(QString::fromLatin1(codigo), QString::fromUtf8(nome)));
    };
    // Extra columns for slot(), matched by position with the quoted values given in each call
    // below.
    const QString procedimento = QStringLiteral("Pro_Codigo, Pro_Nome");
    // 08:00 an exam appointment: one 3.x line and two 4.00 lines; a cancelled guide's line stays out
    const qint64 exame = slot(kJose, kHoje, "08:00", "A", 35003);
    // slot() is not given an origin here, so the row is turned into an exam appointment
    // afterwards.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Origem='E' WHERE Con_Codigo=%1").arg(exame));
    exec(QStringLiteral("INSERT INTO vestrel35_clientes.consulta_procedimentos (Con_Codigo, Pro_Codigo, Pro_Nome, "
                        "Pro_Qtde, Pro_Aut) VALUES (%1, '40101010', 'Eletrocardiograma', 1, 1)")
             .arg(exame));
    // Status "A" keeps this guide's two lines in the print. The guide made further down for the
    // same appointment has status "E", and its line must be missing.
    const qint64 g = guia(exame, "A");
    linha(g, "40301630", "Glicose dosagem");
    linha(g, "40304361", "Hemograma completo");
    linha(guia(exame, "E"), "40302040", "Colesterol cancelado");
    // 08:30 and 08:45 the same patient twice, one after the other; 09:00 a transferred one
    slot(kJose, kHoje, "08:30", "A", 35001, procedimento, QStringLiteral("'10101012', 'Consulta primeira'"));
    // Same patient as the row before, so a report that started a new header only when the patient
    // changes would merge the two.
    slot(kJose, kHoje, "08:45", "J", 35001, procedimento, QStringLiteral("'10101012', 'Consulta segunda'"));
    slot(kJose, kHoje, "09:00", "T", 35002, procedimento, QStringLiteral("'10101012', 'Consulta transferida'"));
    slot(kJose, kHoje, "10:00", "H");
    slot(kMarina, kHoje, "08:00", "A", 35005, procedimento, QStringLiteral("'10101012', 'Consulta outro medico'"));
    slot(kJose, kHoje, "10:30", "A", 36001, procedimento, QStringLiteral("'10101012', 'Consulta outra clinica'"),
         TestSession::Filial);
    open();
    FormDriver(form.get()).click("ckbExibeExcluido");
    seleciona(exame);

    const QString texto = imprime(Item::ImprimirProcedimentos, QStringLiteral("TImpAgenConCompletaR"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Agenda Médica Completa"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Dia: 10/03/2026")));
    // Three procedure lines but one name: the header is printed once per appointment and not once
    // per line.
    EXPECT_EQ(texto.count(QStringLiteral("Ana Beatriz Costa")), 1);
    for (const char *p : {"Eletrocardiograma", "Glicose dosagem", "Hemograma completo"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(p))) << p;
    EXPECT_FALSE(texto.contains(QStringLiteral("Colesterol cancelado")));
    // One header for 08:30 and one for 08:45, although the patient is the same.
    EXPECT_EQ(texto.count(QStringLiteral("Maria Aparecida dos Santos")), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("Consulta transferida")));
    // This print shows the bare status letter, where the simple one writes "Transferida".
    EXPECT_TRUE(texto.contains(QStringLiteral(" T ")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Transferida")));
    EXPECT_FALSE(texto.contains(QStringLiteral("outro medico")));
    EXPECT_FALSE(texto.contains(QStringLiteral("outra clinica")));
    // Free slots appear in the simple listing but are left out here.
    EXPECT_FALSE(texto.contains(QStringLiteral("Livre")));
    // The print has to read through the appointments and still leave the listing on the row the
    // user had selected.
    EXPECT_EQ(lista()->value(QStringLiteral("Con_Codigo")).toLongLong(), exame);
}

TEST_F(ImpressoesTest, AnEmptyCompleteAgendaStillPrintsItsTitle)
{
    // A free slot is the day's only row, so the report has no appointment to print and its heading
    // must not depend on one.
    slot(kJose, kHoje, "08:00", "H");
    open();
    const QString texto = imprime(Item::ImprimirProcedimentos, QStringLiteral("TImpAgenConCompletaR"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Agenda Médica Completa")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Médico: Dr. José Araújo")));
}

// --- the attendance report -----------------------------------------------------------------

class AtendimentoTest : public AgendaFixture
{
protected:
    // Real appointments with lines given by the query itself (100,00 and 50,50 on the first,
    // 30,00 on the second).
    QString consulta() const
    {
        // Con_TotalGeral is 1 on each row, so a total taken from it would not match the sums the
        // test expects. The 08:00 appointment comes back as two rows and the 08:30 one as a single
        // row; ordering by time keeps the rows of one appointment together.
        return QStringLiteral(
            "SELECT C.Con_Codigo, C.Con_Data AS DATAC, C.Con_Hora AS HORA, C.Con_Status, C.Pac_Codigo, C.Con_Tipo, "
            "C.Con_PriVez, CAST(1 AS DOUBLE) AS Con_TotalGeral, P.Pac_Nome, O.Op_Fantasia, P.Pac_Fone1, P.Pac_Fone2, "
            "M.Med_Nome AS MEDICO, 'Consulta' AS Tipo, L.cod AS Pro_Codigo, L.nome AS Pro_Nome, 1 AS Qtde, "
            "L.v AS VRUNIT, 0 AS VRFILME, 0 AS VRUCO, L.v AS VRTOTAL "
            "FROM vestrel35_clientes.consulta C "
            "JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID=C.Cli_ID AND P.Pac_Codigo=C.Pac_Codigo "
            "JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID=C.Cli_ID AND O.Op_ID=C.Op_ID "
            "JOIN vestrel35_clientes.cad_medicos M ON M.Cli_ID=C.Cli_ID AND M.Med_ID=C.Med_ID "
            "JOIN (SELECT '08:00' h, '10101012' cod, 'Consulta em consultório' nome, 100.00 v "
            "      UNION ALL SELECT '08:00', '40304361', 'Hemograma completo', 50.50 "
            "      UNION ALL SELECT '08:30', '40301630', 'Glicose', 30.00) L ON L.h = C.Con_Hora "
            "WHERE C.Cli_ID=:pCliID AND C.Med_ID=:pMedID AND C.Con_Data=:pConData "
            "ORDER BY MEDICO, DATAC, HORA, Pro_Nome");
    }
    // The keys must be spelled like the placeholders in consulta(), without the colon.
    QVariantMap parametros(const QDate &dia) const
    {
        return {{QStringLiteral("pCliID"), TestSession::Matriz},
                {QStringLiteral("pMedID"), kJose},
                {QStringLiteral("pConData"), dia}};
    }
    // The report run as the billing reports run it, its rows opened by the caller.
    bool imprime(const QDate &dia) const
    {
        // The report hands over its own dataset, and the callback fills and opens it. The result
        // tells whether there was anything to print.
        return frmImpRelatorioAtendimentoDia::ImprimeAtendimentos([&](Dataset &ds) {
            // The SQL goes in first because the parameters belong to it, and the dataset is opened
            // only once each of them has a value.
            DatasetSql::setSql(ds, consulta());
            const QVariantMap p = parametros(dia);
            for (auto it = p.cbegin(); it != p.cend(); ++it)
                ds.setParam(it.key(), it.value());
            ds.open();
        });
    }
};

TEST_F(AtendimentoTest, EachAppointmentTotalsItsOwnLines)
{
    slot(kJose, kHoje, "08:00", "R", 35001);
    slot(kJose, kHoje, "08:30", "R", 35002);
    // No form is opened in this test, so it sets the session's user and clinic itself.
    TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("atendimento.pdf"));
    dialogs.answerSaveFile(pdf);
    dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
        w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
        w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
    });
    // Returns only after the handler above has exported and closed the preview, so the PDF can be
    // read straight away.
    EXPECT_TRUE(imprime(kHoje));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = PdfProbe::flatText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de atendimento")));
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 100,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 50,50")));
    // 100,00 plus 50,50 from the two 08:00 lines. A total that was not reset between appointments
    // would show 180,50 on the second.
    EXPECT_TRUE(texto.contains(QStringLiteral("Valor Total: R$ 150,50"))) << texto.toStdString();
    // No later row follows to mark the end of this appointment, so its total needs a step of its
    // own when the rows run out.
    EXPECT_TRUE(texto.contains(QStringLiteral("Valor Total: R$ 30,00"))); // the last appointment printed
}

TEST_F(AtendimentoTest, NoRowSaysSoAndPreviewsNothing)
{
    TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    // Queued before the call, because the message box is modal and would otherwise wait for an
    // answer.
    dialogs.answerMessageBox(Dialogs::Ok, frmImpRelatorioAtendimentoDia::kMsgSemResultados);
    // The day after kHoje has no slot from this test, so the query returns no rows. No preview
    // handler is queued, since none should open.
    EXPECT_FALSE(imprime(kHoje.addDays(1)));
}

} // namespace
