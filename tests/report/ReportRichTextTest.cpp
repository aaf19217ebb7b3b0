// A rich-text block prints at the size its document has on screen: an inch in the RTF is an
// inch (25.4 mm) on the PDF, for indents, tab stops, spacing and pictures alike.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>

#include "CapturedPrinter.h"
#include "PdfProbe.h"
#include "Report.h"
#include "ReportFonts.h"
#include "rtf/Rtf.h"

namespace {

QString pngHex(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toHex());
}

// The horizontal resolution, in pixels per inch, at which `pdfimages -list` says each picture
// of the file is drawn.
QList<double> pictureResolutions(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    p.waitForFinished(30000);
    QList<double> ppi;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines.mid(2)) { // two heading lines
        const QStringList cols = line.simplified().split(QLatin1Char(' '));
        if (cols.size() > 12)
            ppi.append(cols.at(12).toDouble()); // page num type width height color comp bpc enc interp object id x-ppi
    }
    return ppi;
}

TEST(ReportRichText, LengthsOfTheRtfPrintAtTheirPhysicalSize)
{
    QImage picture(96, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    // Paragraphs at known distances from the text's left and right edges, in twips (1440 an
    // inch): none, 1 in, a first line 0.5 in in with the following at 1 in, a tab stop at
    // 2 in, right-aligned with and without a 1-in right indent, 1 in (72 pt) of space before,
    // and a 96 x 48 picture shown 1 in by 0.5 in.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs20"
        "\\pard MARGEM\\par"
        "\\pard\\li1440 RECUO\\par"
        "\\pard\\li1440\\fi-720 PRIMEIRA\\par"
        "\\pard\\tx2880 x\\tab TABULADO\\par"
        "\\pard\\qr DIREITA\\par"
        "\\pard\\qr\\ri1440 RECUADA\\par"
        "\\pard ANTES\\par"
        "\\pard\\sb1440 DEPOIS\\par"
        "\\pard{\\pict\\pngblip\\picw96\\pich48\\picwgoal1440\\pichgoal720 %1}\\par}")
                            .arg(pngHex(picture));
    auto doc = std::make_shared<QTextDocument>();
    doc->setDefaultFont(ReportFonts::font(QStringLiteral("Arial"), 10));
    Rtf::read(rtf, doc.get());

    Report r;
    r.band(ReportBand::Detail, 150).richText({5, 5, r.contentWidth() - 10, 140}, doc);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("recuos.pdf"));
    ASSERT_EQ(r.exportPdf(file), ReportResult::Done);

    QMap<QString, QRectF> boxes;
    for (const PdfProbe::Word &w : PdfProbe::words(file))
        boxes.insert(w.text, w.box);
    for (const char *word : {"MARGEM", "RECUO", "PRIMEIRA", "TABULADO", "DIREITA", "RECUADA", "ANTES", "DEPOIS"})
        ASSERT_TRUE(boxes.contains(QString::fromLatin1(word))) << word;
    const double left = boxes.value(QStringLiteral("MARGEM")).left();
    auto top = [&](const char *word) { return boxes.value(QString::fromLatin1(word)).top(); };
    const struct {
        const char *what;
        double measured;
        double points;
    } cases[] = {
        {"left indent", boxes.value(QStringLiteral("RECUO")).left() - left, 72},
        {"first line", boxes.value(QStringLiteral("PRIMEIRA")).left() - left, 36},
        {"tab stop", boxes.value(QStringLiteral("TABULADO")).left() - left, 144},
        {"right indent", boxes.value(QStringLiteral("DIREITA")).right() - boxes.value(QStringLiteral("RECUADA")).right(), 72},
        // The distance between two plain lines, plus the space.
        {"space before", top("DEPOIS") - top("ANTES") - (top("ANTES") - top("RECUADA")), 72},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(c.measured, c.points, 1.0) << c.what;

    // 96 pixels over one inch.
    const QList<double> ppi = pictureResolutions(file);
    ASSERT_EQ(ppi.size(), 1);
    EXPECT_NEAR(ppi.first(), 96, 1);
}

// A numbered prescription prints as it shows: the drug's name after "1." and a tab stands in
// line with the item's wrapped lines (the hanging indent, 0.5 in from the text's edge), on
// paper as in the PDF file.
TEST(ReportRichText, ANumberedPrescriptionLinesUpInPrintAndInPdf)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs20"
        "\\pard MARGEM\\par"
        "\\pard\\fi-360\\li720\\tx720 1.\\tab Amoxicilina 500 mg, tomar uma cápsula de oito em oito horas "
        "durante sete dias, mesmo que os sintomas desapareçam antes do fim do tratamento indicado\\par"
        "\\pard\\fi-360\\li720\\tx720 2.\\tab Dipirona 500 mg, tomar um comprimido de seis em seis horas "
        "em caso de dor ou febre, sem passar de quatro comprimidos por dia\\par}");
    auto doc = std::make_shared<QTextDocument>();
    doc->setDefaultFont(ReportFonts::font(QStringLiteral("Arial"), 10));
    Rtf::read(rtf, doc.get());
    Report r;
    r.setTitle(QStringLiteral("Receita"));
    r.band(ReportBand::Detail, 100).richText({5, 5, 120, 90}, doc);

    QTemporaryDir dir;
    CapturedPrinter printer;
    const QString exported = dir.filePath(QStringLiteral("receita.pdf"));
    ASSERT_EQ(r.exportPdf(exported), ReportResult::Done);
    ASSERT_EQ(r.print(false), ReportResult::Done);
    ASSERT_EQ(printer.jobs().size(), 1);

    const struct {
        const char *output;
        QString file;
    } outputs[] = {{"PDF", exported}, {"print", printer.jobs().at(0).pdfPath}};
    for (const auto &o : outputs) {
        SCOPED_TRACE(o.output);
        const QList<PdfProbe::Word> words = PdfProbe::words(o.file);
        double edge = -1;
        for (const PdfProbe::Word &w : words)
            if (w.text == QStringLiteral("MARGEM"))
                edge = w.box.left();
        ASSERT_GE(edge, 0);
        for (const char *drug : {"Amoxicilina", "Dipirona"}) {
            SCOPED_TRACE(drug);
            const PdfProbe::Word *name = nullptr;
            for (const PdfProbe::Word &w : words)
                if (w.text == QLatin1String(drug))
                    name = &w;
            ASSERT_TRUE(name);
            // The item's next line: the words just below the name, the leftmost first.
            double wrapped = 1e9, nextTop = 1e9;
            for (const PdfProbe::Word &w : words)
                if (w.box.top() > name->box.bottom() - 1 && w.box.top() < nextTop - 1)
                    nextTop = w.box.top();
            for (const PdfProbe::Word &w : words)
                if (std::abs(w.box.top() - nextTop) < 1)
                    wrapped = std::min(wrapped, w.box.left());
            EXPECT_NEAR(name->box.left(), wrapped, 1.0);
            EXPECT_NEAR(wrapped - edge, 36, 1.0);
        }
    }
}

} // namespace
