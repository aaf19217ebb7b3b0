/*
 * Turns a finished cash flow result into a landscape report, all in the constructor. Rows are
 * copied from the result under names that the detail band reads back, while the totals are taken
 * as they come and written as fixed labels. Nothing is searched or summed here, so the print shows
 * the figures it was given. Rows and layout are handed to the base form at the end.
 */
#include "frmImprimeFluxodeCaixa.h"

#include "FinanceiroImpressao.h"
#include "Report.h"
#include "ReportRows.h"

using namespace FinanceiroImpressao;

TImprimeFluxodeCaixa::TImprimeFluxodeCaixa(const FluxoCaixa::Resultado &fluxo, const QImage &logo, QWidget *parent)
    : TFormImpressao(parent)
{
    setObjectName(QStringLiteral("TImprimeFluxodeCaixa"));
    // Valor and Final are optional: a missing amount becomes an empty QVariant instead of a zero,
    // so the two stay distinct in the row. The kind is turned into its printed text here, which
    // lets the band show it as a plain field.
    auto rows = std::make_unique<ReportListRows>();
    for (const FluxoCaixa::Linha &l : fluxo.linhas)
        rows->append({{QStringLiteral("Data"), l.data},
                      {QStringLiteral("Descricao"), l.descricao},
                      {QStringLiteral("Descricao2"), l.descricao2},
                      {QStringLiteral("Parcela"), l.parcela},
                      {QStringLiteral("TotalParcela"), l.totalParcela},
                      {QStringLiteral("Valor"), l.valor ? QVariant::fromValue(*l.valor) : QVariant()},
                      {QStringLiteral("Final"), l.final ? QVariant::fromValue(*l.final) : QVariant()},
                      {QStringLiteral("Tipo"), QRDBText4Print(l.tipo)}});

    const ReportLayouts::ClinicHeading clinica = cabecalhoClinica();
    auto rep = std::make_unique<Report>();
    Report &r = *rep;
    r.setPage(QPageLayout::Landscape, 10);
    r.setTitle(QStringLiteral("Fluxo de Caixa"));
    // The caller's logo wins; the one from the clinic's heading is used only when that image is
    // null.
    r.setLogo(logo.isNull() ? clinica.logo : logo);
    const double w = r.contentWidth();

    // Each column starts where the one before ends, e.g. 84 + 62 = 146, and the last ends at 244 +
    // 33 = 277, the A4 landscape width less 10 on both sides. The detail band repeats these
    // positions by hand, so change both together.
    const struct
    {
        const char *titulo;
        double x, largura;
    } colunas[] = {{"~Data", 0, 24},          {"Descrição", 24, 60},         {"Descrição", 84, 62},
                   {"Parcela Nº", 146, 18},   {"Total Parcel", 164, 20},     {"Valor da Parcela", 184, 30},
                   {"Valor Executado", 214, 30}, {"Tipo", 244, 33}};
    ReportBand &t = r.band(ReportBand::Title, 36);
    t.image({0, 0, 30, 22}, QStringLiteral("Logo"));
    t.label({33, 1, w - 90, 6}, clinica.fantasia).setFont(arial(10, true));
    t.label({33, 7, w - 90, 10}, clinica.cabecalho).setFont(arial(8));
    t.text({w - 55, 1, 55, 5}, QStringLiteral("Emissão: [Date] [Time]")).setFont(arial(7)).alignRight();
    t.hLine(0, 23, w);
    t.label({0, 24, w, 6}, QStringLiteral("FLUXO DE CAIXA")).setFont(arial(12, true)).alignCenter();
    for (const auto &c : colunas)
        t.label({c.x, 31, c.largura, 4.5}, QString::fromUtf8(c.titulo)).setFont(arial(7, true));

    ReportBand &d = r.band(ReportBand::Detail, 5);
    // Dates and amounts are formatted by expressions that read the current row; the other columns
    // print their value directly.
    d.expr({0, 0.3, 24, 4.5}, [](const ReportContext &x) { return dia(x.value(QStringLiteral("Data"))); })
        .setFont(arial(7));
    d.field({24, 0.3, 60, 4.5}, QStringLiteral("Descricao")).setFont(arial(7));
    d.field({84, 0.3, 62, 4.5}, QStringLiteral("Descricao2")).setFont(arial(7));
    d.field({146, 0.3, 18, 4.5}, QStringLiteral("Parcela")).setFont(arial(7));
    d.field({164, 0.3, 20, 4.5}, QStringLiteral("TotalParcela")).setFont(arial(7));
    d.expr({184, 0.3, 30, 4.5}, [](const ReportContext &x) { return dinheiro(x.value(QStringLiteral("Valor"))); })
        .setFont(arial(7));
    d.expr({214, 0.3, 30, 4.5}, [](const ReportContext &x) { return dinheiro(x.value(QStringLiteral("Final"))); })
        .setFont(arial(7));
    d.field({244, 0.3, 33, 4.5}, QStringLiteral("Tipo")).setFont(arial(7));

    const FluxoCaixa::Totais &s = fluxo.totais;
    // Two rows of three totals. Each takes 50 for the caption and 38 for the amount, so a block
    // starting at 92 ends at 180, short of the next at 184. The lower row ends at 13, inside the
    // band's 14.
    const struct
    {
        const char *titulo;
        std::optional<Dinheiro> valor;
        double x, y;
    } totais[] = {{"Total de Entradas", s.entradas, 0, 2},
                  {"Total de Saídas", s.saidas, 92, 2},
                  {"Caixa", s.caixa, 184, 2},
                  {"Total de Entradas Recebidas", s.entradasRecebidas, 0, 8},
                  {"Total de Saídas Pagas:", s.saidasPagas, 92, 8},
                  {"Caixa Pagos e Recebidos", s.caixaPagosRecebidos, 184, 8}};
    ReportBand &sum = r.band(ReportBand::Summary, 14);
    sum.hLine(0, 0.5, w);
    for (const auto &tot : totais) {
        sum.label({tot.x, tot.y, 50, 5}, QString::fromUtf8(tot.titulo)).setFont(arial(8, true));
        sum.label({tot.x + 50, tot.y, 38, 5}, dinheiro(tot.valor)).setFont(arial(8, true)).alignRight();
    }

    r.band(ReportBand::PageFooter, 6)
        .text({w - 40, 1, 40, 4.5}, QStringLiteral("Página [Page]"))
        .setFont(arial(7))
        .alignRight();
    // Hand over the pointer before the move empties rows; the list itself stays where it is, now
    // owned through the base form.
    r.setRows(rows.get());
    defineRelatorio(std::move(rows), std::move(rep));
}
