// Real prints exported from their preview, as the user does it: "Exportar" asks for a file with
// the four formats' filters and writes the format of the chosen name; each file is read back
// for the print's texts (its amounts as numbers in the spreadsheet). The payout print saves its
// PDF as PDF/A and opens it once saved.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include "DmClinicaDados.h"
#include "ExportReadBack.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "PdfProbe.h"
#include "RecordedDesktop.h"
#include "RepasseNovoFixture.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmFluxoDeCaixa.h"
#include "frmRelatorioImplantes.h"
#include "frmRelatorioRepasseMedico.h"

namespace {

// Drives three forms up to their print command and exports what they print in each format of this
// array. The preview opens inside the click or trigger that prints, so each test first prepares
// data, login and form, then scripts the dialogs, and only then prints. The scripted handler runs
// while the preview is open and closes it, which lets the test go on to the checks. Export and
// check walk this same array and name the files through path(), so both agree on which file
// belongs to which format.
const ReportFormat kFormatos[] = {ReportFormat::Pdf, ReportFormat::Html, ReportFormat::Xlsx, ReportFormat::Rtf};

class ReportExportPrints : public ::testing::Test
{
protected:
    // Runs even when a fatal assertion ended the test early, so a login does not reach the next
    // test.
    void TearDown() override { TestSession::logout(); }

    QString path(ReportFormat f) const { return dir.filePath(QStringLiteral("impressao.") + Report::suffixOf(f)); }

    // Scripts the preview: "Exportar" once per format, the save chooser answered with a name of
    // that format.
    void exportEveryFormatFromThePreview()
    {
        // One answer for each trigger below, set up before the preview exists.
        for (const ReportFormat f : kFormatos)
            dialogs.answerSaveFile(path(f), QStringLiteral("Exportar"));
        // The lambda captures nothing, so it can run after this function has returned, when the
        // print opens the preview.
        dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
            // The 4 must match the number of entries in kFormatos; a format added there needs one
            // more trigger here.
            for (int i = 0; i < 4; ++i)
                w->findChild<QAction *>(QStringLiteral("actExportar"))->trigger();
            w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
        });
    }

    // Every file holds the texts; the amount is text in the documents and a number in a money
    // format in the spreadsheet.
    void expectEveryFormatHolds(const QStringList &texts, const QString &amountText, double amount)
    {
        // Only the last chooser is inspected. The ASSERTs in this helper leave the helper alone:
        // the calling test goes on after them.
        const ScriptedDialogs::Shown *chooser = dialogs.last(ScriptedDialogs::Kind::SaveFile);
        ASSERT_TRUE(chooser);
        // Pairs of label and pattern split by bars, in the same order as kFormatos.
        EXPECT_EQ(chooser->filter, QStringLiteral("Arquivo PDF (*.pdf)|*.pdf|Página HTML (*.html)|*.html|"
                                                  "Planilha (*.xlsx)|*.xlsx|Documento RTF (*.rtf)|*.rtf"));
        for (const ReportFormat f : kFormatos) {
            const QString p = path(f);
            ASSERT_TRUE(QFile::exists(p)) << p.toStdString();
            QString content;
            // Starts false for each format; only the spreadsheet branch can set it.
            bool amountAsNumber = false;
            switch (f) {
            case ReportFormat::Pdf:
                content = PdfProbe::flatText(p);
                break;
            case ReportFormat::Html: {
                const ExportReadBack::Html h = ExportReadBack::html(p);
                EXPECT_TRUE(h.wellFormed) << h.error.toStdString();
                content = h.texts.join(QLatin1Char(' '));
                break;
            }
            case ReportFormat::Xlsx:
                // Cells are joined by a space and rows by a line break, so a searched text has to
                // stand within one row.
                for (const auto &row : ExportReadBack::xlsx(p)) {
                    content += ExportReadBack::texts(row).join(QLatin1Char(' ')) + QLatin1Char('\n');
                    // A cell counts only if it is a number, its format shows R$ and it lies within
                    // 0.001 of the amount. That absorbs the rounding of doubles but not a cent:
                    // 765.53 does not pass for 765.54.
                    for (const auto &c : row)
                        if (c.number && c.format.contains(QStringLiteral("R$")) && std::abs(c.value - amount) < 0.001)
                            amountAsNumber = true;
                }
                break;
            case ReportFormat::Rtf:
                content = ExportReadBack::rtf(p)->toPlainText();
                break;
            }
            for (const QString &t : texts)
                EXPECT_TRUE(content.contains(t)) << Report::suffixOf(f).toStdString() << ": " << t.toStdString() << "\n"
                                                 << content.toStdString();
            // An empty amountText means the print has no amount to look for, as in the implants
            // test.
            if (amountText.isEmpty())
                continue;
            // For the spreadsheet amountText serves only as the failure message; the number was
            // compared above.
            if (f == ReportFormat::Xlsx)
                EXPECT_TRUE(amountAsNumber) << amountText.toStdString();
            else
                EXPECT_TRUE(content.contains(amountText)) << Report::suffixOf(f).toStdString() << ": " << amountText.toStdString();
        }
    }

    ScriptedDialogs dialogs;
    // Removed with its files when the test ends, so the same file names can be used by each test.
    QTemporaryDir dir;
};

TEST_F(ReportExportPrints, TheImplantsReport)
{
    TestDatabase::reset({"implantes", "cad_paciente"});
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    // The dataset belongs to the shared DmClinica and not to the form, so it is closed before the
    // form is built and again at the end; rows of one test then do not stay open for another.
    DmClinica->dsRelatorioImplantes->close();
    TRelatorioImplantes form;
    form.show();
    QApplication::setActiveWindow(&form);
    FormDriver drive(&form);
    drive.click("ckbNomePaciente");
    // Part of the name is enough: the print is expected to show Ana Beatriz Costa.
    drive.type("editNomePaciente", "Ana B");
    drive.click("btnPesquisar");
    exportEveryFormatFromThePreview();
    drive.click("btnImprimir");
    expectEveryFormatHolds({QStringLiteral("IMPLANTES"), QStringLiteral("Ana Beatriz Costa"),
                            QStringLiteral("Oxandrolona")},
                           {}, 0);
    DmClinica->dsRelatorioImplantes->close();
}

TEST_F(ReportExportPrints, TheCashFlow)
{
    using RepasseTeste::sql;
    TestDatabase::reset({"pagamentos", "recebimentos", "vestrel35_administradores.cad_clientes"});
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    // Both tables are emptied after the reset, so the two rows inserted below are the only
    // movements and the balance can be worked out by hand.
    sql("DELETE FROM pagamentos");
    sql("DELETE FROM recebimentos");
    sql("INSERT INTO pagamentos (pag_Codigo, Cli_ID, pag_OrigemID, pag_OrigemInfo, pag_DescreveOrigem, pag_Descricao, "
        "pag_parcela, pag_parcelaTotal, pag_parcelaID, pag_ValorTotal, pag_ValorParcela, pag_DataDocumento, pag_Status, "
        "pag_DataVencimento, pag_ValorPago, pag_Fornecedor) VALUES (967101, 1, -1, 'PGF', 'Aluguel da sala', 'Conta', "
        "1, 1, 0, 1234.56, 1234.56, '2025-03-05', 'P', '2025-03-05', 1234.56, 'Imobiliária São João')");
    sql("INSERT INTO recebimentos (rec_Codigo, Cli_ID, rec_OrigemID, rec_OrigemInfo, rec_DescreveOrigem, rec_Descricao, "
        "rec_parcela, rec_parcelaTotal, rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, rec_DataDocumento, rec_Status, "
        "rec_DataAReceber, rec_ValorRecebido, rec_TipoRecebimento) VALUES (967102, 1, 0, 'RGF', 'Consulta particular', "
        "'Cliente', 1, 1, 0, 2000.10, 2000.10, '2025-03-10', 'R', '2025-03-10', 2000.10, 'D')");
    // Set before the form is built. The test enters no period, and both rows are dated in the
    // month of this clock, March 2025.
    FixedClock clock(QDateTime(QDate(2025, 3, 20), QTime(10, 0)));
    TFluxoDeCaixa form;
    form.show();
    FormDriver drive(&form);
    drive.click("btnPesquisa");
    // Called directly, as no menu is opened here. The item is then checked because triggering a
    // disabled QAction does nothing, and the export would fail later with a less clear message.
    form.PopupMenu1Popup();
    ASSERT_TRUE(form.Imprimir1->isEnabled());
    exportEveryFormatFromThePreview();
    form.Imprimir1->trigger();
    // Inflows 2,000.10 less outflows 1,234.56.
    expectEveryFormatHolds({QStringLiteral("FLUXO DE CAIXA"), QStringLiteral("Aluguel da sala"),
                            QStringLiteral("Consulta particular")},
                           QStringLiteral("R$ 765,54"), 765.54);
}

TEST_F(ReportExportPrints, ThePayoutReportSavesPdfAAndOpensIt)
{
    using namespace RepasseNovoTeste;
    TestDatabase::reset(kTabelas);
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    medicos();
    guia({.id = 968901, .paciente = "Bruna Conceição"});
    lote(968902, "P");
    // Total and paid amount differ on purpose of the check: the print must show the paid 1,200.20,
    // not 1,500.25. The day, 3 March, falls inside the period chosen on the form.
    linha({.id = 968903, .guia = 968901, .total = 1500.25, .dia = QDate(2025, 3, 3), .lote = 968902, .pago = 1200.2});
    FixedClock clock(QDateTime(QDate(2025, 4, 10), QTime(10, 0)));
    // Created before the export so that it records the file opened after saving.
    RecordedDesktop desktop;
    TRelatorioRepasseMedico form;
    form.show();
    FormDriver drive(&form);
    // findText gives -1 for an unknown name, which would leave the combo without a doctor; the
    // name must match one that medicos() provides.
    form.lkpMedico->setCurrentIndex(form.lkpMedico->findText("Dra. Clara Repasse"));
    form.dtIni->setDate(QDate(2025, 3, 1));
    form.dtFim->setDate(QDate(2025, 3, 31));
    exportEveryFormatFromThePreview();
    drive.click("btnGerarRelatorio");
    expectEveryFormatHolds({QStringLiteral("RELATÓRIO DE REPASSES"), QStringLiteral("Dra. Clara Repasse"),
                            QStringLiteral("Bruna Conceição")},
                           QStringLiteral("R$ 1.200,20"), 1200.20);

    // The PDF is PDF/A-1b and was opened, once; the other formats opened nothing.
    const QString pdf = QString::fromLatin1(ExportReadBack::fileBytes(path(ReportFormat::Pdf)));
    // XMP metadata may hold the part as an element or as an attribute, hence the two forms in the
    // pattern. Latin-1 maps each byte to one character, so the binary parts of the PDF do not
    // disturb the search.
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("pdfaid:part(?:>|=\")1"))));
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), path(ReportFormat::Pdf));
}

} // namespace
