/*
 * Describes a printed list once, in the constructor, and leaves the drawing to the Report object
 * it owns. The clinic's name and heading go in as report variables that the title band reads back
 * by name, while the detail band takes its values from the row source by field name. The caller
 * may replace the title and the logo between construction and preview.
 */
#include "frmImpRelatorioUsoWhatsAPP.h"

#include "ReportFonts.h"
#include "ReportRows.h"

namespace {
QFont arial(double points, bool bold = false)
{
    return ReportFonts::font(QStringLiteral("Arial"), points, bold);
}
} // namespace

TImpRelatorioUsoWhatsAPP::TImpRelatorioUsoWhatsAPP(ReportRowSource *rows, const ReportLayouts::ClinicHeading &clinic)
    : m_report(std::make_unique<Report>())
{
    Report &r = *m_report;
    r.setPage(QPageLayout::Portrait, 10);
    r.setTitle(QStringLiteral("Relatorio WhatsAPP"));
    r.setRows(rows);
    r.setLogo(clinic.logo);
    r.setVariable(QStringLiteral("Cli_Fantasia"), clinic.fantasia);
    r.setVariable(QStringLiteral("Cli_Cabecalho"), clinic.cabecalho);
    // Horizontal measures derive from this width. The title texts start at 42 and are w - 84 wide,
    // so they are centred on the page and not on the space beside the logo: with w = 190 they run
    // from 42 to 148.
    const double w = r.contentWidth();

    ReportBand &title = r.band(ReportBand::Title, 26);
    title.box({0, 0, w, 25}, 0.3);
    title.image({2, 2, 36, 21}, QStringLiteral("Logo")).setName(QStringLiteral("QrLogo"));
    title.label({42, 2, w - 84, 8}, QStringLiteral("RELATÓRIO DE WHATSAPP"))
        .setFont(arial(13, true))
        .alignCenter()
        .setName(QStringLiteral("qrTitulo"));
    title
        .expr({42, 11, w - 84, 5},
              [](const ReportContext &c) { return c.variable(QStringLiteral("Cli_Fantasia")).toString(); })
        .setFont(arial(10, true))
        .alignCenter();
    title
        .expr({42, 16, w - 84, 8},
              [](const ReportContext &c) { return c.variable(QStringLiteral("Cli_Cabecalho")).toString(); })
        .setFont(arial(8))
        .alignCenter();

    ReportBand &cols = r.band(ReportBand::ColumnHeader, 7);
    cols.box({0, 0, w, 6.5}).setFill(QColor(0xEE, 0xEE, 0xEE));
    cols.label({1, 1, 44, 5}, QStringLiteral("Data/Hora Envio")).setFont(arial(9, true));
    cols.label({46, 1, 20, 5}, QStringLiteral("Qtde")).setFont(arial(9, true)).alignRight();
    cols.label({70, 1, w - 71, 5}, QStringLiteral("Descrição")).setFont(arial(9, true));

    // Positions and widths repeat those of the column headers (1/44, 46/20, 70/w - 71), so a
    // column moved here has to move there too.
    ReportBand &det = r.band(ReportBand::Detail, 5.5);
    det.expr(
           {1, 0.5, 44, 4.5},
           [](const ReportContext &c) {
               // A null date gives an invalid QDateTime, whose text is empty, so the cell prints
               // blank.
               return c.value(QStringLiteral("DataHora")).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
           })
        .setFont(arial(9));
    det.field({46, 0.5, 20, 4.5}, QStringLiteral("Qtde")).setFont(arial(9)).alignRight();
    det.field({70, 0.5, w - 71, 4.5}, QStringLiteral("Descricao")).setFont(arial(9));

    ReportBand &footer = r.band(ReportBand::PageFooter, 6);
    footer.setLastPageOnly();
    footer.hLine(0, 0.5, w, 0.1);
    footer.text({w - 50, 1, 50, 4.5}, QStringLiteral("Página [Page]")).setFont(arial(8)).alignRight();
}

void TImpRelatorioUsoWhatsAPP::setTitulo(const QString &titulo)
{
    // Finds the label by the name given in the constructor; renaming it there would leave the
    // title unchanged without an error.
    if (ReportItem *item = m_report->item(QStringLiteral("qrTitulo")))
        item->setText(titulo);
}

void TImpRelatorioUsoWhatsAPP::setLogo(const QImage &logo)
{
    m_report->setLogo(logo);
}
