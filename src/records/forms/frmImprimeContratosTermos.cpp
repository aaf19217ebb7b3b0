/*
 * Prints text held by the object itself instead of a data row. The constructor lays out the bands,
 * and the detail band reads m_linhas only when the report asks for its text, so setLinhas may
 * follow construction but must come before output.
 */
#include "frmImprimeContratosTermos.h"

#include "ReportFonts.h"

namespace {

QFont arialContratos(double points, bool bold = false)
{
    return ReportFonts::font(QStringLiteral("Arial"), points, bold);
}

const QString kTituloContratos = QStringLiteral("lbTitulo");

} // namespace

TImprimeContratosTermos::TImprimeContratosTermos(const ReportLayouts::ClinicHeading &clinic)
    : m_report(std::make_unique<Report>())
{
    Report &r = *m_report;
    r.setPage(QPageLayout::Portrait, 10);
    r.setTitle(QStringLiteral("Contratos e Termos"));
    r.setLogo(clinic.logo);
    const double w = r.contentWidth();

    // A page header band, not a title band, so that the clinic heading and the contract's title
    // repeat on later pages.
    ReportBand &head = r.band(ReportBand::PageHeader, 38);
    head.box({0, 0, w, 26}, 0.3);
    head.image({2, 2, 36, 22}, QStringLiteral("Logo")).setName(QStringLiteral("QrLogo"));
    head.label({40, 2, w - 42, 8}, clinic.fantasia).setFont(arialContratos(13, true)).alignCenter();
    head.label({40, 10, w - 42, 14}, clinic.cabecalho).setFont(arialContratos(8)).alignCenter();
    head.box({0, 27, w, 9}, 0.2);
    head.label({1, 28, w - 2, 7}, QStringLiteral("CONTRATO"))
        .setFont(arialContratos(12, true))
        .alignCenter()
        .setName(kTituloContratos);

    // The whole text once, justified, flowing over the pages.
    ReportBand &det = r.band(ReportBand::Detail, 10);
    // Captures this, so the object must stay alive and in place while the report is used. The
    // lines "a", "" and "b" become "a\n\nb", keeping the blank line; an empty list gives an empty
    // text.
    det.memoText({0, 1, w, 8}, [this](const ReportContext &) { return m_linhas.join(QLatin1Char('\n')); })
        .setFont(arialContratos(10))
        .setJustified();

    ReportBand &footer = r.band(ReportBand::PageFooter, 7);
    footer.hLine(0, 0.5, w, 0.1);
    footer.text({w - 40, 1, 40, 4.5}, QStringLiteral("Página [Page]")).setFont(arialContratos(8)).alignRight();
}

// Without this call the heading keeps "CONTRATO".
void TImprimeContratosTermos::setTitulo(const QString &titulo)
{
    if (ReportItem *item = m_report->item(kTituloContratos))
        item->setText(titulo);
}

void TImprimeContratosTermos::setLogo(const QImage &logo)
{
    m_report->setLogo(logo);
}
