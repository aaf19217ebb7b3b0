/*
 * Builds the report for one row at construction, then lets the caller change the title and logo
 * before output. The title band uses the clinic heading and fixed text, not row columns, so no
 * report variables are set. The detail band reads An_Texto from the row and converts it from RTF
 * when the report asks for it.
 */
#include "frmImprimeAnamnese.h"

#include <QTextDocument>

#include "ReportFonts.h"
#include "Rtf.h"

namespace {

QFont arialAnamnese(double points, bool bold = false)
{
    return ReportFonts::font(QStringLiteral("Arial"), points, bold);
}

const QString kTituloAnamnese = QStringLiteral("lbTitulo");

} // namespace

// The report gets the address of m_rows, so keep this object alive and in place while the report
// is in use.
TImprimeAnamnese::TImprimeAnamnese(const QVariantMap &linha, const ReportLayouts::ClinicHeading &clinic)
    : m_rows(QList<QVariantMap>{linha}), m_report(std::make_unique<Report>())
{
    Report &r = *m_report;
    r.setPage(QPageLayout::Portrait, 10);
    r.setTitle(QStringLiteral("Anamnese"));
    r.setRows(&m_rows);
    r.setLogo(clinic.logo);
    const double w = r.contentWidth();

    ReportBand &title = r.band(ReportBand::Title, 38);
    title.box({0, 0, w, 26}, 0.3);
    title.image({2, 2, 36, 22}, QStringLiteral("Logo")).setName(QStringLiteral("QrLogo"));
    title.label({40, 2, w - 42, 8}, clinic.fantasia).setFont(arialAnamnese(13, true)).alignCenter();
    title.label({40, 10, w - 42, 14}, clinic.cabecalho).setFont(arialAnamnese(8)).alignCenter();
    title.box({0, 27, w, 9}, 0.2);
    title.label({1, 28, w - 2, 7}, QStringLiteral("ANAMNESE"))
        .setFont(arialAnamnese(12, true))
        .alignCenter()
        .setName(kTituloAnamnese);

    ReportBand &det = r.band(ReportBand::Detail, 12);
    // Each call builds its own document, owned through the shared pointer it returns. Tahoma 10
    // applies where the RTF names no font.
    det.richText({0, 2, w, 10}, [](const ReportContext &c) {
        auto doc = std::make_shared<QTextDocument>();
        doc->setDefaultFont(ReportFonts::font(QStringLiteral("Tahoma"), 10));
        Rtf::read(c.text(QStringLiteral("An_Texto")), doc.get());
        return doc;
    });

    ReportBand &footer = r.band(ReportBand::PageFooter, 7);
    footer.hLine(0, 0.5, w, 0.1);
    footer.text({w - 40, 1, 40, 4.5}, QStringLiteral("Página [Page]")).setFont(arialAnamnese(8)).alignRight();
}

void TImprimeAnamnese::setTitulo(const QString &titulo)
{
    if (ReportItem *item = m_report->item(kTituloAnamnese))
        item->setText(titulo);
}

void TImprimeAnamnese::setLogo(const QImage &logo)
{
    m_report->setLogo(logo);
}

// Blanks around the kind are ignored but case counts: " D " gives "ANAMNESE", while "d" and an
// empty kind give "PROPEDÊUTICA".
QString TImprimeAnamnese::tituloDoTipo(const QString &tipo)
{
    return tipo.trimmed() == u"D" ? QStringLiteral("ANAMNESE") : QStringLiteral("PROPEDÊUTICA");
}
