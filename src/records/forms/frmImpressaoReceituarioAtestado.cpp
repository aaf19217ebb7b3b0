/*
 * Lays out one document row as a report when the object is constructed; the setters then adjust
 * named items before the caller previews or exports it. The row travels by two paths: as report
 * variables for the title band, and as the single entry of m_rows for the detail band, which turns
 * its RTF into a rich text document. The setters find their items by the names given during
 * construction, so they can be called in any order.
 */
#include "frmImpressaoReceituarioAtestado.h"

#include <QTextDocument>

#include "ReportFonts.h"
#include "ReportRows.h"
#include "Rtf.h"

namespace {

QFont arial(double points, bool bold = false)
{
    return ReportFonts::font(QStringLiteral("Arial"), points, bold);
}

// These names tie the constructor to the setters. An item built under a different name would not
// be found, and the setter would then do nothing without reporting it.
const QString kTitulo = QStringLiteral("lbTitulo");
const QString kOid = QStringLiteral("lbOID");
const QString kAviso = QStringLiteral("lbAvisoAssinatura");
const QString kEndereco = QStringLiteral("lbEnderecoValidacao");

} // namespace

// The title band prints before any row: it shows the row's columns as report variables.
static ReportItem &columnOf(ReportBand &band, const QRectF &rect, const QString &column)
{
    // The column name is captured by value: the function runs at print time, when the caller's
    // temporary string is gone.
    return band.expr(rect, [column](const ReportContext &c) { return c.variable(column).toString(); });
}

// The report is given the address of m_rows, so this object must stay alive and in place while the
// report is used. m_rows is declared before m_report and is therefore destroyed after it.
TImpressaoReceituarioAtestado::TImpressaoReceituarioAtestado(const QVariantMap &linha,
                                                             const ReportLayouts::ClinicHeading &clinic)
    : m_rows(QList<QVariantMap>{linha}), m_report(std::make_unique<Report>())
{
    Report &r = *m_report;
    r.setPage(QPageLayout::Portrait, 10);
    r.setTitle(QStringLiteral("Modelo Receituario Atestado"));
    r.setRows(&m_rows);
    // Each column becomes a variable under its own name, such as Pac_Nome, which is how columnOf
    // finds it. Without this loop the doctor and patient fields would have no values to show.
    for (auto it = linha.constBegin(); it != linha.constEnd(); ++it)
        r.setVariable(it.key(), it.value());
    r.setLogo(clinic.logo);
    const double w = r.contentWidth();

    // The blocks stack without overlapping: heading 0 to 26, title 27 to 35, doctor 36 to 47,
    // patient 48 to 59. The 62 leaves 3 below the last frame, so a taller block means moving those
    // under it and raising this height.
    ReportBand &title = r.band(ReportBand::Title, 62);
    // The clinic's heading.
    title.box({0, 0, w, 26}, 0.3);
    title.image({2, 2, 36, 22}, QStringLiteral("Logo")).setName(QStringLiteral("QrLogo"));
    title.label({40, 2, w - 42, 8}, clinic.fantasia).setFont(arial(13, true)).alignCenter();
    title.label({40, 10, w - 42, 14}, clinic.cabecalho).setFont(arial(8)).alignCenter();
    title.label({0, 27, w, 8}, QStringLiteral("MODELO")).setFont(arial(14, true)).alignCenter().setName(kTitulo);
    // The doctor.
    title.box({0, 36, w, 11}, 0.2);
    title.label({2, 37, 16, 4.5}, QStringLiteral("Médico:")).setFont(arial(9, true));
    columnOf(title, {18, 37, w - 20, 4.5}, QStringLiteral("Med_Nome")).setFont(arial(9));
    title.label({2, 42, 10, 4.5}, QStringLiteral("CRM:")).setFont(arial(9, true));
    columnOf(title, {12, 42, 30, 4.5}, QStringLiteral("Med_CRMNum")).setFont(arial(9));
    title.label({44, 42, 8, 4.5}, QStringLiteral("UF:")).setFont(arial(9, true));
    columnOf(title, {52, 42, 12, 4.5}, QStringLiteral("Med_CRMUF")).setFont(arial(9));
    title.label({w - 70, 42, 68, 4.5}, QStringLiteral("OID")).setFont(arial(9)).alignRight().setName(kOid);
    // The patient.
    title.box({0, 48, w, 11}, 0.2);
    title.label({2, 49, 18, 4.5}, QStringLiteral("Paciente")).setFont(arial(9, true));
    // Ends at 20 + w - 72 = w - 52, which is 2 short of the record number's caption at w - 50.
    columnOf(title, {20, 49, w - 72, 4.5}, QStringLiteral("Pac_Nome")).setFont(arial(9));
    title.label({w - 50, 49, 20, 4.5}, QStringLiteral("Prontuario")).setFont(arial(9, true));
    columnOf(title, {w - 30, 49, 28, 4.5}, QStringLiteral("Pac_Codigo")).setFont(arial(9));
    title.label({2, 54, 10, 4.5}, QStringLiteral("CPF:")).setFont(arial(9, true));
    columnOf(title, {12, 54, 50, 4.5}, QStringLiteral("Pac_CPF")).setFont(arial(9));
    title.label({w - 72, 54, 18, 4.5}, QStringLiteral("Telefone:")).setFont(arial(9, true));
    columnOf(title, {w - 54, 54, 52, 4.5}, QStringLiteral("Pac_Fone1")).setFont(arial(9));

    // The document, over as many pages as it needs.
    ReportBand &det = r.band(ReportBand::Detail, 12);
    // A new document is made on each call and returned as a shared pointer, so it lives as long as
    // the report holds it. The default font serves text for which the RTF sets no font.
    det.richText({0, 2, w, 10}, [](const ReportContext &c) {
        auto doc = std::make_shared<QTextDocument>();
        doc->setDefaultFont(ReportFonts::font(QStringLiteral("Tahoma"), 10));
        Rtf::read(c.text(QStringLiteral("Evol_Texto")), doc.get());
        return doc;
    });

    ReportBand &footer = r.band(ReportBand::PageFooter, 12);
    footer.hLine(0, 0.5, w, 0.1);
    footer.text({w - 40, 1, 40, 4.5}, QStringLiteral("Página [Page]")).setFont(arial(8)).alignRight();
    // The notice is 120 wide and the address starts at 120, so the two read as one line; changing
    // one means changing the other.
    footer.label({0, 6, 120, 4.5}, QString::fromUtf8(frmImpressaoReceituarioAtestado::AvisoAssinatura))
        .setFont(arial(7))
        .setName(kAviso)
        .setVisible(false);
    footer
        .label({120, 6, w - 120, 4.5},
               QString::fromLatin1(frmImpressaoReceituarioAtestado::EnderecoValidacaoAssinatura))
        .setFont(arial(7, true))
        .setName(kEndereco)
        .setVisible(false);
}

// Replaces the design text; without this call "MODELO" is printed.
void TImpressaoReceituarioAtestado::setTitulo(const QString &titulo)
{
    if (ReportItem *item = m_report->item(kTitulo))
        item->setText(titulo);
}

void TImpressaoReceituarioAtestado::setOid(const QString &oid)
{
    if (ReportItem *item = m_report->item(kOid))
        item->setText(oid);
}

void TImpressaoReceituarioAtestado::setLogo(const QImage &logo)
{
    m_report->setLogo(logo);
}

// Notice and address are switched in one loop so that they appear together. The setting stays on
// the report: after true, a later preview shows the notice too until false is passed.
void TImpressaoReceituarioAtestado::setAvisoAssinatura(bool visible)
{
    for (const QString &name : {kAviso, kEndereco})
        if (ReportItem *item = m_report->item(name))
            item->setVisible(visible);
}
