#include "frmImpImplantes.h"

#include "ReportFonts.h"

#include <QDateTime>

namespace frmImpImplantes {

namespace {

QFont arial(double points, bool bold = false)
{
    return ReportFonts::font(QStringLiteral("Arial"), points, bold);
}

QString data(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
}

} // namespace

std::unique_ptr<Report> TImpImplantes(ReportRowSource *rows, const Clinica &clinica)
{
    auto report = std::make_unique<Report>();
    Report &r = *report;
    r.setPage(QPageLayout::Portrait, 10);
    r.setTitle(QStringLiteral("Imprime Implantes"));
    r.setRows(rows);
    r.setLogo(clinica.logo);
    const double w = r.contentWidth();

    ReportBand &title = r.band(ReportBand::Title, 24);
    title.image({0, 0, 40, 22}, QStringLiteral("Logo")).setName(QStringLiteral("QrLogo"));
    title.label({45, 0, w - 90, 8}, QStringLiteral("IMPLANTES")).setFont(arial(14, true)).alignCenter();
    title.label({45, 9, w - 90, 6}, clinica.fantasia).setFont(arial(10, true)).alignCenter();
    title.label({45, 15, w - 90, 6}, clinica.cabecalho).setFont(arial(8)).alignCenter();

    struct Col
    {
        double w;
        const char *caption;
        const char *field;
        bool date;
    };
    // The widths add up to the 190 mm between the margins; a phone with a nine-digit number
    // ("(11)96543-2109") fits its column on one line, and so does every word of a title.
    static const Col cols[] = {
        {12, "Data Atend.", "ImpData", true},
        {20, "Paciente", "Pac_Nome", false},
        {16, "Fone 1", "Pac_Fone1", false},
        {16, "Fone 2", "Pac_Fone2", false},
        {12, "Dt. Prox. Cont.", "Imp_DataProxContato", true},
        {13, "Dt. Renovação", "Imp_DataRenovacao", true},
        {11, "Nº Implante", "Imp_Numero", false},
        {14, "TIPO IH", "Imp_TipoIH", false},
        {11, "Lado Esquerdo", "Lado Esquerdo", false},
        {11, "Lado Direito", "Lado Direito", false},
        {12, "Dt. Contato", "Imp_DataContato", true},
        {13, "Solução Tomada", "Solucao Tomada", false},
        {13, "Médico", "Med_Nome", false},
        {16, "Observação ou Justificativa", "Imp_Justificativa", false},
    };
    ReportBand &head = r.band(ReportBand::ColumnHeader, 8);
    head.box({0, 0, w, 8}).setFill(QColor(0xEE, 0xEE, 0xEE));
    ReportBand &det = r.band(ReportBand::Detail, 4.5);
    // The line under a row: the bottom of a frame around the row, which grows with the row's
    // tallest text (a text of several lines makes the row as tall as it needs).
    det.box({0, 0, w, 4.5}, 0.05).setFrame(ReportItem::Bottom, 0.05);
    double x = 0;
    for (const Col &c : cols) {
        head.label({x + 0.3, 0.3, c.w - 0.6, 7.4}, QString::fromUtf8(c.caption)).setFont(arial(5.5, true));
        ReportItem &item = det.field({x + 0.3, 0, c.w - 0.6, 4.5}, QString::fromUtf8(c.field)).setFont(arial(5.5));
        if (c.date)
            item.setFormat(data);
        x += c.w;
    }

    r.band(ReportBand::PageFooter, 6).text({w - 60, 1, 60, 4.5}, QStringLiteral("Página [Page]")).setFont(arial(7)).alignRight();
    return report;
}

} // namespace frmImpImplantes
