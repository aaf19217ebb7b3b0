// The attendance report and the receipt rendered from fixture rows and read back from the PDF.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "PdfProbe.h"
#include "ReportLayouts.h"
#include "myProcsNumeros.h"

namespace {

// Checks the layouts on rows built in memory, with no form or preview involved. This function
// makes one row of the attendance query, taking what the tests vary and filling in the rest, and
// clinic() gives the heading for both layouts. Each test hands the rows by address to a layout,
// exports into the fixture's directory and questions the file through PdfProbe about texts, pages,
// images or the place of words. The rows are declared before the report and so outlive it.
QVariantMap line(const QString &medico, const QString &paciente, const QString &hora, const QString &status,
                 const QString &proCodigo, const QString &proNome, const QVariant &vrTotal,
                 const QString &fone2 = {}, const QVariant &totalGeral = 1.0)
{
    // With a quantity of 1 the unit value and the total are the same, and a null vrTotal leaves
    // both null. Con_TotalGeral is 1.0 by default although no expected total is 1.00: for these
    // tests it matters only whether it is null.
    return {
        {QStringLiteral("MEDICO"), medico},           {QStringLiteral("DATAC"), QDate(2024, 3, 5)},
        {QStringLiteral("HORA"), hora},               {QStringLiteral("Con_Status"), status},
        {QStringLiteral("Pac_Codigo"), 1001},         {QStringLiteral("Con_Tipo"), QStringLiteral("C")},
        {QStringLiteral("Con_PriVez"), QStringLiteral("S")}, {QStringLiteral("Con_TotalGeral"), totalGeral},
        {QStringLiteral("Pac_Nome"), paciente},       {QStringLiteral("Op_Fantasia"), QStringLiteral("Saúde Já")},
        {QStringLiteral("Pac_Fone1"), QStringLiteral("(11) 3333-4444")}, {QStringLiteral("Pac_Fone2"), fone2},
        {QStringLiteral("Tipo"), QStringLiteral("Consulta")}, {QStringLiteral("Pro_Codigo"), proCodigo},
        {QStringLiteral("Pro_Nome"), proNome},         {QStringLiteral("Qtde"), 1},
        {QStringLiteral("VRUNIT"), vrTotal},           {QStringLiteral("VRFILME"), 0.0},
        {QStringLiteral("VRUCO"), 0.0},                {QStringLiteral("VRTOTAL"), vrTotal},
    };
}

QImage logo()
{
    QImage img(120, 60, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before use.
    img.fill(QColor(20, 90, 160));
    return img;
}

ReportLayouts::ClinicHeading clinic(bool withLogo = true)
{
    // Without a logo the heading carries a null QImage, the case the second receipt exercises.
    return {QStringLiteral("Clínica São Lucas"), QStringLiteral("Rua da Conceição, 12 - Ação Médica"),
            withLogo ? logo() : QImage()};
}

class ReportLayoutsTest : public ::testing::Test
{
protected:
    ReportLayoutsTest()
    {
        // VESTREL_KEEP_REPORTS=1 keeps the PDF files for a look.
        if (qEnvironmentVariableIsSet("VESTREL_KEEP_REPORTS")) {
            // The directory then outlives the test; its name is generated, so the path is printed
            // as well.
            m_dir.setAutoRemove(false);
            qInfo("report files in %s", qPrintable(m_dir.path()));
        }
    }
    // Gives the same path for the same name, so a test can call it again instead of keeping the
    // path.
    QString pdf(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ReportLayoutsTest, AttendanceTotalsRestartPerAppointmentInMoneyFormat)
{
    // Three appointments in five rows: the first three rows share doctor, patient and time, the
    // other two stand alone. The third row has no value and must add nothing to its total.
    ReportListRows rows({
        line(QStringLiteral("Dr. João Araújo"), QStringLiteral("Maria Conceição"), QStringLiteral("08:00"),
             QStringLiteral("R"), QStringLiteral("10101012"), QStringLiteral("Consulta em consultório"), 100.0,
             QStringLiteral("(11) 98888-7777")),
        line(QStringLiteral("Dr. João Araújo"), QStringLiteral("Maria Conceição"), QStringLiteral("08:00"),
             QStringLiteral("R"), QStringLiteral("40301010"), QStringLiteral("Hemograma completo"), 50.5,
             QStringLiteral("(11) 98888-7777")),
        line(QStringLiteral("Dr. João Araújo"), QStringLiteral("Maria Conceição"), QStringLiteral("08:00"),
             QStringLiteral("R"), QStringLiteral("40302040"), QStringLiteral("Glicose sem valor"), QVariant(),
             QStringLiteral("(11) 98888-7777")),
        line(QStringLiteral("Dr. João Araújo"), QStringLiteral("José Ângelo"), QStringLiteral("09:00"),
             QStringLiteral("T"), QStringLiteral("10101012"), QStringLiteral("Retorno avaliação"), 1234.5),
        // Without Con_TotalGeral the appointment prints no total line.
        line(QStringLiteral("Dra. Inês Lima"), QStringLiteral("Ana Sem Total"), QStringLiteral("10:00"),
             QStringLiteral("A"), QStringLiteral("10101012"), QStringLiteral("Consulta sem total"), 80.0, {}, QVariant()),
    });
    auto report = ReportLayouts::relatorioAtendimentoDia(&rows, clinic());
    // Fixes the issue time, which the heading prints to the second.
    report->setNow(QDateTime(QDate(2024, 3, 6), QTime(14, 30, 5)));
    ASSERT_EQ(report->exportPdf(pdf("att.pdf")), ReportResult::Done);

    const QString text = PdfProbe::flatText(pdf("att.pdf"));
    for (const char *expected : {"Relatório de atendimento", "Clínica São Lucas", "Rua da Conceição, 12 - Ação Médica",
                                 "Emissão: 06/03/2024 14:30:05", "Descrição do Procedimento", "Cód. do Proced.",
                                 "Convênio", "1ª Vez", "Vr. Filme", "Saúde Já", "05/03/2024", "R$ 100,00", "R$ 50,50",
                                 "R$ 1.234,50", "Realizado", "(11) 98888-7777", "Página 1 de 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;

    // One total per appointment, each restarting from zero; none for the row without a total.
    const QStringList totals = [&] {
        QStringList out;
        // Reads the printed totals in page order, keeping only the amount of each match, so a
        // missing, extra or misplaced total shows up in the comparison.
        auto it = QRegularExpression(QStringLiteral("Valor Total: (R\\$ [\\d.,]+)")).globalMatch(text);
        while (it.hasNext())
            out << it.next().captured(1);
        return out;
    }();
    // 100.00 + 50.50 + nothing gives 150.50. Had the sum not restarted, the second total would
    // read 1.385,00.
    EXPECT_EQ(totals, (QStringList{QStringLiteral("R$ 150,50"), QStringLiteral("R$ 1.234,50")}));
    // The transferred appointment prints its letter; the second phone only where there is one.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("José Ângelo\\s+C\\s[^\\n]*\\sT\\n")).match(PdfProbe::text(pdf("att.pdf"))).hasMatch());
    // Three rows carry this phone but they form one appointment, so it is printed once.
    EXPECT_EQ(text.count(QStringLiteral("98888-7777")), 1);
    // Every row has the first phone, and it appears once for each of the three appointments, not
    // five times.
    EXPECT_EQ(text.count(QStringLiteral("3333-4444")), 3);

    const QSizeF page = PdfProbe::pageSize(pdf("att.pdf"));
    // A4 landscape in points: 297 mm / 25.4 * 72 = 841.9 wide and 210 mm gives 595.3 high.
    EXPECT_NEAR(page.width(), 841.9, 1.0);
    EXPECT_NEAR(page.height(), 595.3, 1.0);
    EXPECT_EQ(PdfProbe::images(pdf("att.pdf")), 1); // the logo
}

TEST_F(ReportLayoutsTest, AttendanceOverThreePagesNumbersEveryPageAndRepeatsColumnHeads)
{
    // Patient and time both change with the outer loop, which sets one appointment apart from the
    // next, while the three procedures inside it share them.
    ReportListRows rows;
    // 18 appointments of 3 procedures at 25 mm each run over three landscape pages.
    for (int a = 0; a < 18; ++a)
        for (int p = 0; p < 3; ++p)
            rows.append(line(QStringLiteral("Dr. João Araújo"), QStringLiteral("Paciente %1").arg(a, 2, 10, QLatin1Char('0')),
                             QStringLiteral("08:%1").arg(a, 2, 10, QLatin1Char('0')), QStringLiteral("P"),
                             QStringLiteral("1010%1").arg(p), QStringLiteral("Procedimento %1").arg(p), 10.0 * (p + 1)));
    auto report = ReportLayouts::relatorioAtendimentoDia(&rows, clinic());
    ASSERT_EQ(report->exportPdf(pdf("three.pdf")), ReportResult::Done);

    // Fatal, since the loop below reads the pages 1 to 3 one by one.
    ASSERT_EQ(PdfProbe::pages(pdf("three.pdf")), 3);
    for (int page = 1; page <= 3; ++page) {
        const QString text = PdfProbe::flatText(pdf("three.pdf"), page);
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de 3").arg(page))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Descrição do Procedimento"))) << page;
    }
    const QString all = PdfProbe::flatText(pdf("three.pdf"));
    // Each appointment adds 10 + 20 + 30 = 60. Exactly 18 matches mean that a page break neither
    // repeats nor drops a total, nor carries a sum over to the next appointment.
    EXPECT_EQ(all.count(QStringLiteral("Valor Total: R$ 60,00")), 18);
    EXPECT_EQ(all.count(QStringLiteral("Relatório de atendimento")), 1); // the title opens the first page only
}

TEST_F(ReportLayoutsTest, EmptyAttendanceQueryOpensNothing)
{
    ReportListRows rows;
    auto report = ReportLayouts::relatorioAtendimentoDia(&rows, clinic());
    EXPECT_EQ(report->exportPdf(pdf("none.pdf")), ReportResult::Empty);
    // The result code alone would not show whether an empty file had been left behind.
    EXPECT_FALSE(QFile::exists(pdf("none.pdf")));
    EXPECT_EQ(report->preview(), ReportResult::Empty); // a preview would be an unexpected dialog
}

TEST_F(ReportLayoutsTest, ReceiptPrintsAmountInWords)
{
    struct Case
    {
        double amount;
        bool logo;
    };
    // One amount with cents and a logo, one above a million without a logo, so both the wording's
    // length and the heading vary.
    for (const Case c : {Case{150.5, true}, Case{1000000.1, false}}) {
        ReportLayouts::ReciboDados d;
        d.valor = myProcs::FormataMoeda(c.amount);
        d.recebiDe = QStringLiteral("Maria da Conceição Araújo");
        // The figure and the words come from the same helpers the expectations use. The test
        // therefore proves that these texts reach the page, not that the helpers word them
        // correctly.
        d.quantia = myProcs::valorPorExtenso(c.amount);
        d.correspondente = QStringLiteral("consulta médica e exames");
        d.localData = myProcs::DataPorExtenso(QStringLiteral("São Paulo"), QDate(2024, 3, 5));
        auto report = ReportLayouts::reciboImprime(d, clinic(c.logo));
        // Separate names, so the second receipt does not overwrite the first when the files are
        // kept.
        const QString file = pdf(c.logo ? "recibo-logo.pdf" : "recibo.pdf");
        ASSERT_EQ(report->exportPdf(file), ReportResult::Done);

        const QString text = PdfProbe::flatText(file);
        for (const QString &expected : QStringList{QStringLiteral("RECIBO"), QStringLiteral("Clínica São Lucas"),
                                        QStringLiteral("Valor de: ") + d.valor,
                                        QStringLiteral("Recebi(emos) de Maria da Conceição Araújo"),
                                        QStringLiteral("a quantia de ") + d.quantia,
                                        QStringLiteral("correspondente a: consulta médica e exames"),
                                        QStringLiteral("e para clareza firmo o presente"), d.localData,
                                        QStringLiteral("Assinatura:")})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        // 595.3 points are 210 mm, the width of upright A4, unlike the landscape attendance
        // report.
        EXPECT_NEAR(PdfProbe::pageSize(file).width(), 595.3, 1.0);
        // A missing logo prints nothing in its place and leaves the rest as it was.
        EXPECT_EQ(PdfProbe::images(file), c.logo ? 1 : 0);
    }
}

namespace {

// The money columns end inside the column header's box, which closes at the right margin
// (277 mm of A4 landscape less 10 mm margins): a wide value and its header keep a margin
// from the border instead of touching it.
TEST_F(ReportLayoutsTest, AttendanceMoneyColumnsKeepAMarginInsideTheHeaderBox)
{
    // A value of seven digits before the comma makes the last money column as wide as the check
    // needs.
    ReportListRows rows({line(QStringLiteral("Dr. João Araújo"), QStringLiteral("Maria Conceição"),
                              QStringLiteral("08:00"), QStringLiteral("R"), QStringLiteral("10101012"),
                              QStringLiteral("Consulta"), 1234567.89)});
    auto report = ReportLayouts::relatorioAtendimentoDia(&rows, clinic());
    ASSERT_EQ(report->exportPdf(pdf("margem.pdf")), ReportResult::Done);

    // A point is 1/72 inch and an inch is 25.4 mm, so 1 mm is about 2.835 points.
    constexpr double ptPerMm = 72 / 25.4;
    // Word positions count from the edge of the paper, so the left margin is added: 287 mm, about
    // 813.5 points.
    const double boxRight = (10 + 277) * ptPerMm;
    // From the column captions (the box's top) to the page footer, which stands outside it.
    double boxTop = 1e9, footerTop = 1e9;
    const QList<PdfProbe::Word> words = PdfProbe::words(pdf("margem.pdf"));
    // Takes the highest place of each word on the page; 1e9 stands for not found.
    for (const PdfProbe::Word &w : words) {
        if (w.text == QStringLiteral("Médico"))
            boxTop = std::min(boxTop, w.box.top());
        if (w.text == QStringLiteral("Página"))
            footerTop = std::min(footerTop, w.box.top());
    }
    // Also fails when the caption is not found, as boxTop then stays at 1e9.
    ASSERT_LT(boxTop, footerTop);
    QStringList checked;
    for (const PdfProbe::Word &w : words) {
        // Leaves out the heading above the box and the footer below it; the one point of slack
        // allows for small differences in height between words on the same line.
        if (w.box.top() < boxTop - 1 || w.box.top() >= footerTop - 1)
            continue;
        // Each word has to end at least 1 mm inside the border, at 286 mm or about 810.7 points.
        EXPECT_LE(w.box.right(), boxRight - 1 * ptPerMm) << qPrintable(w.text);
        // Collects the words ending in the last 5 mm, beyond 282 mm. Without this list the test
        // would pass even if no word came near the border.
        if (w.box.right() > boxRight - 5 * ptPerMm)
            checked << w.text;
    }
    // The header and the values of "Vr. Total" are the ones at the border.
    EXPECT_TRUE(checked.contains(QStringLiteral("Total"))) << qPrintable(checked.join(' '));
    // Compared without the currency sign, since the words are split at the space after R$.
    EXPECT_TRUE(checked.contains(QStringLiteral("1.234.567,89"))) << qPrintable(checked.join(' '));
}

} // namespace
