// A doctor's payout report: the check of its boxes (a doctor, at most 31 days either way), the
// routine's lines (the doctor's, of the clinic, in the period either way, no cancelled guide, no
// empty line), the share paid out per line; and the screen driven offscreen with its red marks
// and its print read back from the PDF.
#include "DataTestConnection.h"
#include "DbConnection.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "PdfProbe.h"
#include "RegistryKit.h"
#include "RelatorioRepasse.h"
#include "RepasseNovoFixture.h"
#include "ScriptedDialogs.h"
#include "TestSession.h"
#include "frmRelatorioRepasseMedico.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>

namespace RelatorioRepasseCasos {

using namespace RepasseNovoTeste;
using namespace RelatorioRepasse;

namespace {

// Checks the payout report from its rules up to the printed page. The first test gives plain
// values to checa and percentualLiberado; the others share a fixture of seven lines, where each
// line that must stay out of the first doctor's March report fails one condition: date, doctor,
// cancelled guide, clinic or quantity. Those lines are read directly through linhas, then through
// the screen, which marks bad boxes, reports an empty result, or opens a preview that is exported
// to PDF and read back.
constexpr qint64 kGuia = 968101, kCancelada = 968102, kOutra = 968103, kLote = 968301;

TEST(RelatorioRepasse, ChecksAndTheShareOfEachLine)
{
    // The limit is on the distance between the dates: 1 March to 1 April is 31 days and passes, 2
    // April makes 32 and fails, and the reversed pair passes like the first. A name of spaces
    // counts as no doctor, without affecting the dates' result.
    const struct
    {
        const char *medico;
        QDate ini, fim;
        bool medicoOk, datasOk;
    } casos[] = {{"Dra. Clara", QDate(2025, 3, 1), QDate(2025, 4, 1), true, true},
                 {"Dra. Clara", QDate(2025, 3, 1), QDate(2025, 4, 2), true, false},
                 {"Dra. Clara", QDate(2025, 4, 1), QDate(2025, 3, 1), true, true},
                 {"   ", QDate(2025, 3, 1), QDate(2025, 3, 1), false, true}};
    for (const auto &c : casos) {
        const Checagem k = checa(c.medico, c.ini, c.fim);
        EXPECT_EQ(k.medico, c.medicoOk) << c.medico;
        EXPECT_EQ(k.datas, c.datasOk) << c.fim.toString().toStdString();
    }
    // The share is 80 / 100 written with a decimal comma. It is left blank when the first argument
    // is null, and also for a total of zero, where there is nothing to divide by.
    EXPECT_EQ(percentualLiberado(5, 80.0, 100.0), "80,00%");
    EXPECT_EQ(percentualLiberado(QVariant(), 80.0, 100.0), "");
    EXPECT_EQ(percentualLiberado(5, 0.0, 0.0), "");
}

class RelatorioRepasseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset(kTabelas);
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        medicos();
        guia({.id = kGuia, .paciente = "Bruna"});
        guia({.id = kCancelada, .status = "E"});
        guia({.id = kOutra, .cli = 2});
        lote(kLote, "P");
        // The one line with a lot and a paid amount, so the one that has a share to print: 80 of
        // 100.
        linha({.id = 968201, .guia = kGuia, .total = 100, .dia = QDate(2025, 3, 1), .lote = kLote, .pago = 80});
        linha({.id = 968202, .guia = kGuia, .total = 50, .dia = QDate(2025, 3, 31)});
        linha({.id = 968203, .guia = kGuia, .dia = QDate(2025, 4, 2)});
        linha({.id = 968204, .guia = kGuia, .med = kMedB, .dia = QDate(2025, 3, 5)});
        linha({.id = 968205, .guia = kCancelada, .dia = QDate(2025, 3, 5)});
        linha({.id = 968206, .guia = kOutra, .dia = QDate(2025, 3, 5)});
        // With quantity 0 this is the empty line the routine must skip, though its doctor, clinic
        // and date all fit.
        linha({.id = 968207, .guia = kGuia, .qtde = 0, .dia = QDate(2025, 3, 5)});
        conn = makeTestConnection();
    }
    // Writes each line as total@day/month in the order the routine returns them, such as
    // "100@01/03,50@31/03", so one comparison checks the choice of lines and their order.
    QString ids(const QDate &a, const QDate &b, qint64 med = kMed, qint64 cli = 1)
    {
        QStringList r;
        for (const QVariantMap &l : linhas(*conn, cli, a, b, med))
            r << QString::number(l.value("VrTotal").toDouble()) + "@" + l.value("DataAtendimento").toDate().toString("dd/MM");
        return r.join(',');
    }
    std::unique_ptr<DbConnection> conn;
};

TEST_F(RelatorioRepasseTest, TheRoutineListsTheDoctorsLinesOfThePeriodEitherWay)
{
    // Both ends of the period count, as the two lines fall on its first and last day.
    EXPECT_EQ(ids(QDate(2025, 3, 1), QDate(2025, 3, 31)), "100@01/03,50@31/03");
    EXPECT_EQ(ids(QDate(2025, 3, 31), QDate(2025, 3, 1)), "100@01/03,50@31/03");
    // Starting a day later drops the line of 1 March, and ending on 2 April brings in the one of
    // that day.
    EXPECT_EQ(ids(QDate(2025, 3, 2), QDate(2025, 4, 2)), "50@31/03,100@02/04");
    EXPECT_EQ(ids(QDate(2025, 3, 1), QDate(2025, 3, 31), kMedB), "100@05/03");
    // the other clinic sees its own guide's line only
    EXPECT_EQ(ids(QDate(2025, 3, 1), QDate(2025, 3, 31), kMed, 2), "100@05/03");
    // value(0) gives an empty map when no line comes back, so the checks below fail instead of
    // reading past the list.
    const QVariantMap l = linhas(*conn, 1, QDate(2025, 3, 1), QDate(2025, 3, 1), kMed).value(0);
    EXPECT_EQ(l.value("Med_Nome").toString(), "Dra. Clara Repasse");
    EXPECT_EQ(l.value("NomePaciente").toString(), "Bruna");
    EXPECT_DOUBLE_EQ(l.value("VrPgMedico").toDouble(), 80);
}

TEST_F(RelatorioRepasseTest, TheScreenMarksItsBoxesAndPrintsTheLinesShares)
{
    FixedClock relogio(QDateTime(QDate(2025, 4, 10), QTime(10, 0)));
    ScriptedDialogs dialogs;
    QTemporaryDir pasta;
    TRelatorioRepasseMedico tela;
    tela.show();
    FormDriver d(&tela);
    // 32 days and no doctor chosen, so one click must mark both boxes.
    tela.dtIni->setDate(QDate(2025, 3, 1));
    tela.dtFim->setDate(QDate(2025, 4, 2));
    // The answer is queued before the click because the box opens while the click is still being
    // handled.
    dialogs.answerMessageBox(Dialogs::Ok, kMsgInvalido);
    d.click("btnGerarRelatorio");
    EXPECT_TRUE(RegistryKit::isPainted(tela.lkpMedico));
    EXPECT_TRUE(RegistryKit::isPainted(tela.dtFim));

    tela.lkpMedico->setCurrentIndex(tela.lkpMedico->findText("Dr. Bruno Repasse"));
    // The period is again entered backwards, 4 to 1 March, and stops a day before the second
    // doctor's line of 5 March. The boxes are valid now, so the earlier marks must go even though
    // nothing is found.
    tela.dtFim->setDate(QDate(2025, 3, 1));
    tela.dtIni->setDate(QDate(2025, 3, 4));
    dialogs.answerMessageBox(Dialogs::Ok, kMsgNenhum);
    d.click("btnGerarRelatorio");
    EXPECT_FALSE(RegistryKit::isPainted(tela.lkpMedico));
    EXPECT_FALSE(RegistryKit::isPainted(tela.dtFim));

    tela.lkpMedico->setCurrentIndex(tela.lkpMedico->findText("Dra. Clara Repasse"));
    // The end is still 1 March, so the report covers the whole month in reverse.
    tela.dtIni->setDate(QDate(2025, 3, 31));
    const QString pdf = pasta.filePath("relatorio.pdf");
    dialogs.answerSaveFile(pdf);
    // The export takes the file path queued above; the preview must then be closed, or the click
    // would not return.
    dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
        w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
        w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
    });
    d.click("btnGerarRelatorio");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = PdfProbe::flatText(pdf);
    for (const QString &e : {QStringLiteral("RELATÓRIO DE REPASSES"), QStringLiteral("Dra. Clara Repasse"),
                             QStringLiteral("80,00%"), QStringLiteral("Total a receber - impostos: R$ 80,00"),
                             QStringLiteral("Bruna")})
        EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("A VERIFICAR")));
    EXPECT_GT(PdfProbe::pageSize(pdf).width(), PdfProbe::pageSize(pdf).height()) << "landscape";
}

} // namespace

} // namespace RelatorioRepasseCasos
