/*
 * Builds a finished report from a filled Dados in one call and passes ownership to the caller.
 * Heading values go into labels while the bands are built; the record text goes in through a
 * function the report calls when it needs the text. No state is kept between calls.
 */
#include "frmImpProntuario.h"

#include "ReportFonts.h"

namespace frmImpProntuario {

namespace {

QFont arial(double points, bool bold = false)
{
    return ReportFonts::font(QStringLiteral("Arial"), points, bold);
}

} // namespace

std::unique_ptr<Report> TImpProntuario(const Dados &d)
{
    auto report = std::make_unique<Report>();
    Report &r = *report;
    r.setPage(QPageLayout::Portrait, 10);
    r.setTitle(QStringLiteral("Prontuário"));
    r.setLogo(d.logo);
    // Widths derive from the content width so that right edges line up: a label at 42 with width w
    // - 44 ends at w - 2, inside the frame, while one at 58 with width w - 58 ends at w.
    const double w = r.contentWidth();

    ReportBand &head = r.band(ReportBand::PageHeader, 48);
    head.box({0, 0, w, 30});
    head.image({1, 1, 38, 28}, QStringLiteral("Logo")).setName(QStringLiteral("QrLogo"));
    head.label({42, 1, w - 44, 7}, d.fantasia).setFont(arial(11, true));
    head.label({42, 8, w - 44, 8}, d.cabecalho).setFont(arial(8));
    head.hLine(42, 17, w - 44);
    head.label({42, 18, w - 44, 7}, QStringLiteral("PRONTUÁRIO")).setFont(arial(12, true)).alignCenter();
    head.hLine(42, 26, w - 44);
    head.label({0, 32, 8, 5}, QStringLiteral("Nº")).setFont(arial(9, true));
    head.label({8, 32, 30, 5}, d.prontuario).setName(QStringLiteral("qrProntuario")).setFont(arial(9));
    head.label({40, 32, 18, 5}, QStringLiteral("Paciente:")).setFont(arial(9, true));
    head.label({58, 32, w - 58, 5}, d.paciente).setName(QStringLiteral("QrPAciente")).setFont(arial(9));
    head.label({0, 39, 36, 5}, QStringLiteral("Data de Nascimento:")).setFont(arial(9, true));
    head.label({36, 39, 30, 5}, d.nascimento).setName(QStringLiteral("QrDtNasc")).setFont(arial(9));
    head.label({70, 39, 18, 5}, QStringLiteral("Telefone:")).setFont(arial(9, true));
    head.label({88, 39, w - 88, 5}, d.telefone).setName(QStringLiteral("QrTelefone")).setFont(arial(9));
    head.hLine(0, 46, w);

    // A copy, since d is const: "a\r\nb" becomes "a\nb", and a lone carriage return stays.
    QString texto = d.texto;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The text is captured by value because the report outlives this function; a reference to the
    // local would dangle.
    r.band(ReportBand::Detail, 6)
        .memoText({0, 0, w, 6}, [texto](const ReportContext &) { return texto; })
        .setName(QStringLiteral("QrMemoPront"))
        .setJustified()
        .setFont(arial(9));

    r.band(ReportBand::PageFooter, 6).text({w - 40, 1, 40, 4.5}, QStringLiteral("[Page]")).setFont(arial(8)).alignRight();
    return report;
}

} // namespace frmImpProntuario
