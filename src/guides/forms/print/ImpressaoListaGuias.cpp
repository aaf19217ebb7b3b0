// The billing worklist's print: the clinic's heading, one block per guide in the list's order,
// the count and total as the worklist shows them, and the page numbers.
#include "ImpressaoGuiaConsultaFastReports.h"

#include "ImpressaoClinica.h"
#include "ReportFonts.h"

namespace {

QFont arial(double points, bool bold = false)
{
    return ReportFonts::font(QStringLiteral("Arial"), points, bold);
}

// Looks the value up when the band prints, so the variable must already have been set by
// bindListaGuias. A null value comes back as an empty string.
QString variavel(const ReportContext &c, const char *nome)
{
    return c.variable(QString::fromLatin1(nome)).toString();
}

} // namespace

// Fixes the layout alone: no row is read here. The value lambdas run later, during printing,
// against the row or variables of their ReportContext.
void TImpressaoGuiaConsultaFastReports::buildListaGuias()
{
    Report &r = fastListaGuias;
    r.setPage(QPageLayout::Portrait, 10);
    r.setTitle(QStringLiteral("Lista de Guias"));
    const double w = r.contentWidth();

    ReportBand &t = r.band(ReportBand::Title, ImpressaoClinica::kAltura);
    ImpressaoClinica::titulo(t, w, QStringLiteral("Lista de Guias"));

    // One block per guide: four lines of label and value pairs.
    struct Par
    {
        double x, wr, wv;
        const char *rotulo;
        const char *campo;
    };
    // Each entry is the label's left edge, the label's width, the value's width, the label and the
    // field. The value starts where the label ends: {92, 22, 40} puts the label at 92 to 114 and
    // the value at 114 to 154, clear of the next pair at 156.
    static const Par linhas[4][4] = {
        {{0, 14, 76, "Médico:", "Med_Nome"},
         {92, 22, 40, "Guia do Tipo:", "GuTipoGuiaD"},
         {156, 18, 16, "Data Realiz:", "Con_Data"},
         {0, 0, 0, nullptr, nullptr}},
        {{0, 14, 76, "Paciente:", "NomePaciente"},
         {92, 22, 74, "Nº Protocolo", "NumeroProtocolo"},
         {0, 0, 0, nullptr, nullptr},
         {0, 0, 0, nullptr, nullptr}},
        {{0, 14, 76, "Convênio:", "Op_Fantasia"},
         {92, 22, 40, "Dt. Protocolo", "DataEntregue"},
         {156, 18, 16, "ID da guia:", "GuID"},
         {0, 0, 0, nullptr, nullptr}},
        {{0, 20, 26, "Vr. Faturado:", "VrTotalGerarl"},
         {48, 22, 22, "Situação Guia:", "Con_StatusD"},
         {92, 14, 20, "Lote Nº", "CodigoLote"},
         {128, 20, 42, "Status Lote:", "LoteSituacaoD"}},
    };
    ReportBand &d = r.band(ReportBand::Detail, 18);
    for (int l = 0; l < 4; ++l)
        for (const Par &p : linhas[l]) {
            // Lines with fewer than four pairs are padded with null entries, which draw nothing.
            if (!p.rotulo)
                continue;
            // Line tops fall at 0.5, 4.7, 8.9 and 13.1. The last line ends at 17.1, just above the
            // rule at 17.5 in a band 18 high, so another line needs a taller band and a lower
            // rule.
            const double y = 0.5 + l * 4.2;
            d.label({p.x, y, p.wr, 4}, QString::fromUtf8(p.rotulo)).setFont(arial(7, true));
            // Copied into the lambda below by value, because that lambda outlives this loop.
            const QString campo = QString::fromLatin1(p.campo);
            d.expr({p.x + p.wr, y, p.wv, 4},
                   [campo](const ReportContext &c) {
                       const QVariant v = c.value(campo);
                       // Amounts and dates need their own formatting; the remaining fields print
                       // as plain text, and a null one as an empty string.
                       if (campo == u"VrTotalGerarl")
                           return ImpressaoClinica::dinheiro(v);
                       if (campo == u"Con_Data" || campo == u"DataEntregue")
                           return ImpressaoClinica::dia(v);
                       return v.isNull() ? QString() : v.toString();
                   })
                .setFont(arial(7))
                .setShrinkToFit(5)
                .setName(QStringLiteral("mem") + campo);
        }
    d.hLine(0, 17.5, w, 0.1);

    ReportBand &s = r.band(ReportBand::Summary, 12);
    s.label({0, 2, 28, 5}, QStringLiteral("Total de Guias:")).setFont(arial(9, true));
    s.expr({28, 2, 50, 5}, [](const ReportContext &c) { return variavel(c, "Qtde"); })
        .setFont(arial(9))
        .setName(QStringLiteral("memQtde"));
    s.label({90, 2, 25, 5}, QStringLiteral("Valor Total:")).setFont(arial(9, true));
    s.expr({115, 2, 50, 5}, [](const ReportContext &c) { return variavel(c, "ValorTotal"); })
        .setFont(arial(9))
        .setName(QStringLiteral("memValorTotal"));

    r.band(ReportBand::PageFooter, 6)
        .text({0, 1, w, 4}, QStringLiteral("Página: [Page] de [TotalPages#]"))
        .setFont(arial(7))
        .alignRight();
}

// The heading's values from the clinic row and the summary's from MemDataListaGuias.
void TImpressaoGuiaConsultaFastReports::bindListaGuias()
{
    Report &r = fastListaGuias;
    ImpressaoClinica::vincula(r, frxEmpresa);
    // The cursor has to be on the first row before eof() can tell whether there is a summary.
    // Without one, both variables are set to null and print blank instead of keeping the values of
    // an earlier print.
    MemDataListaGuias.first();
    const bool temResumo = !MemDataListaGuias.eof();
    r.setVariable(QStringLiteral("Qtde"), temResumo ? MemDataListaGuias.value(QStringLiteral("Qtde")) : QVariant());
    r.setVariable(QStringLiteral("ValorTotal"),
                  temResumo ? MemDataListaGuias.value(QStringLiteral("ValorTotal")) : QVariant());
}
