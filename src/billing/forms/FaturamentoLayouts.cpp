/*
 * Builds the billing reports and lot covers by placing labels, fields and expressions at fixed
 * coordinates in the bands of a report, which is returned ready to print. Each builder gets its
 * report from `novo`, draws the common heading with `cabecalho`, then adds its own bands. Column
 * tables give the position and width used by both headings and values, so the two stay aligned
 * when a table changes. The two lot covers share title, guide entry and totals, and differ in the
 * band that holds the guide entry: the detail band in the simple one, a group header with
 * procedure lines below it in the complete one.
 */
#include "FaturamentoLayouts.h"

#include "CapaLoteFormato.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "ReportFonts.h"
#include "myProcsNumeros.h"

namespace FaturamentoLayouts {

using ReportLayouts::ClinicHeading;

namespace {

// All text in these layouts takes its font from here, so the typeface is changed in one place.
QFont arial(double points, bool bold = false)
{
    return ReportFonts::font(QStringLiteral("Arial"), points, bold);
}

QString moeda(const QVariant &v)
{
    // A missing or blank value prints as nothing, while a zero still goes through the money
    // format.
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    return Forms::textoMoeda(DinheiroBanco::le(v));
}

// The report comes back with page, title, rows and logo set but without bands; each caller adds
// those it needs.
std::unique_ptr<Report> novo(ReportRowSource *rows, const ClinicHeading &clinic, QPageLayout::Orientation o,
                             const QString &titulo)
{
    auto report = std::make_unique<Report>();
    report->setPage(o, 10);
    report->setTitle(titulo);
    report->setRows(rows);
    report->setLogo(clinic.logo);
    return report;
}

// Logo, clinic name (bold) and header text, the issue date and time.
void cabecalho(ReportBand &t, double w, const ClinicHeading &clinic, bool comCabecalho = true)
{
    // The logo takes the left 45 and the issue date the right 50, which is why the texts between
    // them are `w - 95` wide: on a content width of 190 they run from 45 to 140, where the date
    // starts.
    t.image({0, 0, 40, 20}, QStringLiteral("Logo")).setName(QStringLiteral("QrLogo"));
    t.label({45, 0, w - 95, 6}, clinic.fantasia).setFont(arial(11, true)).setName(QStringLiteral("qrCliFantasia"));
    // The lot covers turn this line off, as `capa` puts its own clinic lines from the same height,
    // 6, downwards.
    if (comCabecalho)
        t.label({45, 6, w - 95, 5}, clinic.cabecalho).setFont(arial(8)).setName(QStringLiteral("qrCliCabecalho"));
    t.text({w - 50, 0, 50, 5}, QStringLiteral("Emissão: [Date] [Time]")).setFont(arial(7)).alignRight();
}

} // namespace

std::unique_ptr<Report> imprimeFaturamento(ReportRowSource *rows, const ClinicHeading &clinic, const QString &titulo,
                                           const QString &relatGerado)
{
    auto report = novo(rows, clinic, QPageLayout::Portrait, QStringLiteral("Relatório de faturamento"));
    Report &r = *report;
    const double w = r.contentWidth();
    // The grey heading strip runs from 35 to 40, the band's lower edge, so the first row follows
    // it directly.
    ReportBand &t = r.band(ReportBand::Title, 40);
    cabecalho(t, w, clinic);
    t.label({0, 22, w, 7}, titulo).setFont(arial(13, true)).alignCenter().setName(QStringLiteral("qrTitulo"));
    t.label({0, 29, w, 5}, relatGerado).setFont(arial(9)).alignCenter().setName(QStringLiteral("QrRelatGeradf"));

    // One entry drives heading, detail and total of a column: `campo` is read from each row,
    // `total` names the report variable printed in the summary, and `dinheiro` chooses money text
    // over a plain value. The last column ends at 158 + 32 = 190.
    struct Col { double x, w; const char *titulo; const char *campo; const char *total; bool dinheiro; };
    static const Col cols[] = {
        {70, 25, "Qude de Guias", "Qtde de Guias", "TotGuias", false},
        {95, 32, "Valor Faturado", "Valor Total Faturado", "TotFaturado", true},
        {127, 31, "Valor Glosado", "Total Glosa", "TotGlosa", true},
        {158, 32, "Valor Recebido", "Total Recebido", "TotRecebido", true},
    };
    t.box({0, 35, w, 5}).setFill(QColor(0xEE, 0xEE, 0xEE));
    t.label({0.5, 35, 69, 5}, QStringLiteral("Convênio")).setFont(arial(8, true));
    for (const Col &c : cols)
        t.label({c.x, 35, c.w - 0.5, 5}, QString::fromUtf8(c.titulo)).setFont(arial(8, true)).alignRight();

    ReportBand &det = r.band(ReportBand::Detail, 5);
    det.field({0.5, 0, 69, 5}, QStringLiteral("Op_Fantasia")).setFont(arial(8));
    for (const Col &c : cols) {
        ReportItem &f = det.field({c.x, 0, c.w - 0.5, 5}, QString::fromUtf8(c.campo)).setFont(arial(8)).alignRight();
        // The guide count is left without a format and prints as the row gives it.
        if (c.dinheiro)
            f.setFormat(moeda);
    }

    // The totals are not added up here; they are read from variables that must be set on the
    // report by the time the summary prints.
    ReportBand &soma = r.band(ReportBand::Summary, 7);
    soma.hLine(0, 0.5, w, 0.2);
    soma.label({0.5, 1.5, 69, 5}, QStringLiteral("Total:")).setFont(arial(8, true));
    for (const Col &c : cols) {
        const QString var = QString::fromUtf8(c.total);
        const bool dinheiro = c.dinheiro;
        // The name and the flag are captured by copy because the function runs with a print
        // context, after this loop's locals are gone. A variable without a value prints blank in a
        // money column and 0 in the count.
        soma.expr({c.x, 1.5, c.w - 0.5, 5}, [var, dinheiro](const ReportContext &ctx) {
            const QVariant v = ctx.variable(var);
            return dinheiro ? moeda(v) : QString::number(v.toLongLong());
        }).setFont(arial(8, true)).alignRight();
    }
    r.band(ReportBand::PageFooter, 6).text({w - 50, 1, 50, 4.5}, QStringLiteral("Página [Page]")).setFont(arial(7)).alignRight();
    return report;
}

std::unique_ptr<Report> agendaCooperativas(ReportRowSource *rows, const ClinicHeading &clinic, const QString &titulo,
                                           const QString &intervalo)
{
    auto report = novo(rows, clinic, QPageLayout::Landscape, QStringLiteral("Agenda de Consulta"));
    Report &r = *report;
    const double w = r.contentWidth();
    ReportBand &t = r.band(ReportBand::Title, 38);
    cabecalho(t, w, clinic);
    t.label({45, 13, w - 95, 6}, titulo).setFont(arial(12, true)).setName(QStringLiteral("qrTitulo"));
    t.label({45, 19, w - 95, 5}, intervalo).setFont(arial(9)).setName(QStringLiteral("lbIntervalo"));

    struct Col { double x, w; const char *titulo; };
    // The widths add up to 220 + 57 = 277, the landscape content width. The positions in this list
    // are used as indexes below, so a column put in or moved shifts the fields of the header too.
    static const Col cols[] = {
        {0, 18, "Data"},      {18, 10, "Hora"},     {28, 14, "Pront."},   {42, 58, "Paciente"}, {100, 8, "Tipo"},
        {108, 46, "Telefone"}, {154, 10, "1ª Vez"}, {164, 44, "Convênio"}, {208, 12, "Status"}, {220, 57, "Médico"},
    };
    t.box({0, 32, w, 5.5}).setFill(QColor(0xEE, 0xEE, 0xEE));
    for (const Col &c : cols)
        t.label({c.x + 0.5, 32.5, c.w - 1, 4.5}, QString::fromUtf8(c.titulo)).setFont(arial(7, true));

    // One header per appointment, its procedures under it.
    ReportGroup &g = r.addGroup(QStringLiteral("Atendimento"), QStringList{QStringLiteral("Con_Codigo")});
    // The appointment's own fields go in this header and not in the detail, so an appointment with
    // several procedures prints them once.
    ReportBand &head = r.groupHeader(g, 5.5);
    head.hLine(0, 0.3, w, 0.1);
    // Gives the cell under a heading, with the same inset of 0.5 on each side: "Paciente", at 42
    // and 58 wide, yields a cell at 42.5 and 57 wide.
    const auto em = [](const Col &c) { return QRectF(c.x + 0.5, 0.8, c.w - 1, 4.5); };
    head.field(em(cols[0]), QStringLiteral("COn_Data")).setFont(arial(7));
    head.field(em(cols[1]), QStringLiteral("HORA")).setFont(arial(7, true));
    head.field(em(cols[2]), QStringLiteral("Pac_Codigo")).setFont(arial(7));
    head.field(em(cols[3]), QStringLiteral("Pac_Nome")).setFont(arial(7, true));
    head.field(em(cols[4]), QStringLiteral("Con_Tipo")).setFont(arial(7));
    // Two numbers share the "Telefone" column, 108 to 154, so index 5 is not used: the first cell
    // ends at 130.5, the second runs from 131 to 153.5.
    head.field({108.5, 0.8, 22, 4.5}, QStringLiteral("Pac_Fone1")).setFont(arial(7));
    head.field({131, 0.8, 22.5, 4.5}, QStringLiteral("Pac_Fone2")).setFont(arial(7));
    head.field(em(cols[6]), QStringLiteral("Con_PriVez")).setFont(arial(7));
    head.field(em(cols[7]), QStringLiteral("Op_Nome")).setFont(arial(7));
    head.field(em(cols[8]), QStringLiteral("Con_Status")).setFont(arial(7));
    head.field(em(cols[9]), QStringLiteral("Med_Nome")).setFont(arial(7));

    ReportBand &det = r.band(ReportBand::Detail, 4.5);
    // The procedure lines have no headings and keep their own positions; the code starts at 28.5,
    // under the "Pront." cell, which leaves the date and time columns free and sets the lines off
    // from their appointment.
    det.field({28.5, 0, 26, 4.5}, QStringLiteral("Pro_Codigo")).setFont(arial(7));
    det.field({55, 0, 120, 4.5}, QStringLiteral("Pro_Nome")).setFont(arial(7));
    det.field({175, 0, 12, 4.5}, QStringLiteral("Qtde")).setFont(arial(7)).alignRight();

    r.band(ReportBand::PageFooter, 6).text({w - 60, 1, 60, 4.5}, QStringLiteral("Página [Page]")).setFont(arial(7)).alignRight();
    return report;
}

namespace {

// The covers' columns, first and second line.
struct ColCapa { double x, w; const char *titulo; const char *linha1; const char *linha2; };
// A backslash in a title separates what the first line prints from what the second does. A null
// `linha2` marks a column with a first line only. `capa` and `linhasGuia` recognise some columns
// by the field name in `linha1`, so renaming a field here also means changing the comparisons
// there.
const ColCapa kColunas[] = {
    {0, 32, "Matrícula/Guia", "Pac_Matricula", "Con_NumGuia"},
    {32, 58, "Paciente \\ Data Atendimento", "Pac_Nome", "COn_Data"},
    {90, 42, "Solicitante \\ Senha", "Con_ContratadoSol", "Con_Senha"},
    {132, 18, "Nº Registro", "Con_Codigo", nullptr},
    {150, 18, "Origem", "Con_Tipo", nullptr},
    {168, 22, "Total:", "Con_TotalGeral", nullptr},
};

// The covers' title band; `extras` are the clinic lines under its name.
std::unique_ptr<Report> capa(ReportRowSource *rows, const ClinicHeading &clinic, const CapaLote &c,
                             const QStringList &extras)
{
    auto report = novo(rows, clinic, QPageLayout::Portrait, QStringLiteral("Lote SADT"));
    Report &r = *report;
    const double w = r.contentWidth();
    ReportBand &t = r.band(ReportBand::Title, 52);
    cabecalho(t, w, clinic, false);
    // The lines start under the clinic name and advance by 4.5. Three of them stand at 6, 10.5 and
    // 15 and end at 19.5, above the description at 22; a fourth would end at 24 and run into it.
    // An empty text still takes its line.
    double y = 6;
    int n = 0;
    for (const QString &e : extras) {
        // The names count from 1, `qrClinica1` onwards, in the order of the list.
        t.label({45, y, w - 95, 4.5}, e).setFont(arial(8)).setName(QStringLiteral("qrClinica%1").arg(++n));
        y += 4.5;
    }
    t.label({0, 22, w, 7}, c.descricao).setFont(arial(13, true)).alignCenter().setName(QStringLiteral("qrDescricao"));
    t.label({0, 31, 20, 5}, QStringLiteral("Operadora:")).setFont(arial(8, true));
    t.label({20, 31, 100, 5}, c.operadora).setFont(arial(8)).setName(QStringLiteral("qrOperadora"));
    t.label({125, 31, 25, 5}, QStringLiteral("Lote número:")).setFont(arial(8, true));
    t.label({150, 31, 40, 5}, c.lote).setFont(arial(8)).setName(QStringLiteral("qrLote"));
    t.label({0, 37, 58, 5}, QStringLiteral("Protocolo de entrega na operadora:")).setFont(arial(8, true));
    t.label({58, 37, 80, 5}, c.protocolo).setFont(arial(8)).setName(QStringLiteral("qrLbProtocoloOp"));
    // The strip ends at 51, just inside the band's height of 52.
    t.box({0, 45, w, 6}).setFill(QColor(0xEE, 0xEE, 0xEE));
    for (const ColCapa &k : kColunas) {
        ReportItem &h = t.label({k.x + 0.5, 45.5, k.w - 1, 5}, QString::fromUtf8(k.titulo)).setFont(arial(7, true));
        // The heading of the total is aligned right to stand over the amounts, which `linhasGuia`
        // aligns the same way.
        if (QLatin1String(k.linha1) == QLatin1String("Con_TotalGeral"))
            h.alignRight();
    }
    return report;
}

// The two lines of a guide, the origin and total printed by `origem` and `total`.
void linhasGuia(ReportBand &b, ReportFormatter origem, ReportFormatter total)
{
    // The width is written out because only the band is at hand here; it equals the end of the
    // last column, 168 + 22, and must follow the table if that changes.
    b.hLine(0, 0.2, 190, 0.1);
    for (const ColCapa &k : kColunas) {
        // The origin and total columns are picked by field name to get the caller's formatters,
        // since the two covers print them differently; the patient's name is the one set in bold.
        const QString l1 = QString::fromUtf8(k.linha1);
        ReportItem &f = b.field({k.x + 0.5, 0.5, k.w - 1, 4.5}, l1).setFont(arial(7, l1 == QLatin1String("Pac_Nome")));
        if (l1 == QLatin1String("Con_Tipo"))
            f.setFormat(origem);
        else if (l1 == QLatin1String("Con_TotalGeral"))
            f.setFormat(total).alignRight();
        // Without this test a null name would become a field with an empty name. The second line
        // ends at 5 + 4.5 = 9.5, so the band passed in needs the height of 10 that both covers
        // give it.
        if (k.linha2)
            b.field({k.x + 0.5, 5, k.w - 1, 4.5}, QString::fromUtf8(k.linha2)).setFont(arial(7));
    }
}

void rodape(Report &r, const CapaLote &c)
{
    const double w = r.contentWidth();
    // Total and count arrive as finished text in `c` and are not worked out from the printed rows;
    // whoever fills it must keep them in step with the rows.
    ReportBand &s = r.band(ReportBand::Summary, 12);
    s.hLine(0, 1, w, 0.2);
    s.label({90, 2, 40, 5}, QStringLiteral("Valor Total do Lote")).setFont(arial(8, true));
    s.label({130, 2, 60, 5}, c.totalLote).setFont(arial(8)).alignRight().setName(QStringLiteral("qrTotalLote"));
    s.label({90, 7, 40, 5}, QStringLiteral("Qtde de Guias:")).setFont(arial(8, true));
    s.label({130, 7, 60, 5}, c.qtdeGuias).setFont(arial(8)).alignRight().setName(QStringLiteral("qrQtdeGuias"));
    r.band(ReportBand::PageFooter, 6).text({w - 50, 1, 50, 4.5}, QStringLiteral("Página [Page]")).setFont(arial(7)).alignRight();
}

} // namespace

std::unique_ptr<Report> capaLoteSimples(ReportRowSource *rows, const ClinicHeading &clinic, const CapaLote &c)
{
    // The three clinic lines come from the lot's data, not from `clinic`, which here supplies only
    // the name and the logo.
    auto report = capa(rows, clinic, c, {c.numeroFiscal, c.endereco, c.telefone});
    // The entry is the detail band, so it prints once per row: the row source must give one row
    // for each guide, or a guide would appear repeatedly.
    linhasGuia(report->band(ReportBand::Detail, 10),
               [](const QVariant &v) { return CapaLoteFormato::QRDBText1Print(v.toString()); },
               [](const QVariant &v) { return CapaLoteFormato::QRDBText9Print(v); });
    rodape(*report, c);
    return report;
}

std::unique_ptr<Report> capaLoteCompleta(ReportRowSource *rows, const ClinicHeading &clinic, const CapaLote &c)
{
    // The clinic's header text goes in as the single extra line, since `capa` asks `cabecalho` to
    // leave it out.
    auto report = capa(rows, clinic, c, {clinic.cabecalho});
    Report &r = *report;
    ReportGroup &g = r.addGroup(QStringLiteral("Guia"), QStringList{QStringLiteral("Con_Codigo")});
    // Here the entry is a group header, so the rows may repeat a guide, one for each procedure.
    // The origin prints as the row holds it, without the conversion the simple cover applies.
    linhasGuia(r.groupHeader(g, 10), [](const QVariant &v) { return v.toString(); },
               [](const QVariant &v) { return CapaLoteFormato::totalCompleto(v); });
    // one row per procedure line; a guide without lines prints one empty row
    ReportBand &det = r.band(ReportBand::Detail, 4.5);
    // The lines are indented to 20.5 under their guide, and the quantity ends at 156 + 12 = 168,
    // where the total column starts, so nothing prints beneath the guide's amount.
    det.field({20.5, 0, 25, 4.5}, QStringLiteral("Pro_Codigo")).setFont(arial(7));
    det.field({46, 0, 110, 4.5}, QStringLiteral("Pro_Nome")).setFont(arial(7));
    det.field({156, 0, 12, 4.5}, QStringLiteral("Qtde")).setFont(arial(7)).alignRight();
    rodape(r, c);
    return report;
}

} // namespace FaturamentoLayouts
