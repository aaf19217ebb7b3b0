// A new-standard lot's prints: the cover (operator, lot number, delivery protocol and date, kind,
// count and total of all its guides, a signature line) and the details (the same heading and
// totals, then one line per guide of the lot), both under the clinic's title block.
#include "ImpressaoGuiaConsultaFastReports.h"

#include "ImpressaoClinica.h"
#include "ReportFonts.h"

namespace {

QFont arialLote(double points, bool bold = false)
{
    return ReportFonts::font(QStringLiteral("Arial"), points, bold);
}

// Text of a report variable at print time; bindLote must have filled it first.
QString variavelLote(const ReportContext &c, const char *nome)
{
    return c.variable(QString::fromLatin1(nome)).toString();
}

// Reads one field of the first row. A null source or one without rows gives an invalid QVariant,
// which callers can test with isNull(). The call rewinds the source, so it must not be used in the
// middle of a walk over the same rows.
QVariant primeiro(ReportRowSource *rows, const char *campo)
{
    if (!rows)
        return {};
    rows->first();
    return rows->eof() ? QVariant() : rows->value(QString::fromLatin1(campo));
}

// The lot's heading (operator, number, protocol, delivery date), one line each from y on.
void cabecalhoLote(ReportBand &b, double w, double y)
{
    // The second member is both the variable that bindLote sets and, after "mem", the printed
    // item's name. Renaming one here means renaming it there too.
    const struct
    {
        const char *rotulo, *variavel;
    } itens[] = {{"Operadora: ", "Op_Fantasia"},
                 {"Lote Nº ", "IdLote"},
                 {"Nº Protocolo de Entrega: ", "NumeroProtocolo"},
                 {"Data de Entrega: ", "DataEntregue"}};
    for (int i = 0; i < 4; ++i) {
        const QString rotulo = QString::fromUtf8(itens[i].rotulo);
        // The bare pointer can be captured because it points to a string literal, which lives as
        // long as the program; the table itself is gone once this function returns.
        const char *nome = itens[i].variavel;
        // Lines are 6 apart and 5 high. From y = 4, as on the cover, they start at 4, 10, 16 and
        // 22 and end at 27, above the rule at 29.
        b.expr({0, y + i * 6, w, 5},
               [rotulo, nome](const ReportContext &c) -> QString { return rotulo + variavelLote(c, nome); })
            .setFont(arialLote(9, true))
            .setShrinkToFit(6)
            .setName(QStringLiteral("mem") + QString::fromLatin1(nome));
    }
}

// "Guias: ", "Quantidade de Guias: " and "Valor Total:" from y on.
void totaisLote(ReportBand &b, double y)
{
    // Three lines, 7 apart and 6 high, take 20 in all: from y = 34 they end at 54. The lambdas
    // state QString as their return type so that the concatenation is not deduced as a
    // string-builder expression where Qt is set to produce those.
    b.expr(
         {0, y, 120, 6},
         [](const ReportContext &c) -> QString { return QStringLiteral("Guias: ") + variavelLote(c, "DescreveTipo"); })
        .setFont(arialLote(10))
        .setName(QStringLiteral("memDescreveTipo"));
    b.expr({0, y + 7, 120, 6},
           [](const ReportContext &c) -> QString {
               return QStringLiteral("Quantidade de Guias: ") + variavelLote(c, "Total_Guias");
           })
        .setFont(arialLote(10))
        .setName(QStringLiteral("memTotal_Guias"));
    b.expr({0, y + 14, 120, 6},
           [](const ReportContext &c) -> QString {
               return QStringLiteral("Valor Total:") + variavelLote(c, "Valor_Total");
           })
        .setFont(arialLote(10))
        .setName(QStringLiteral("memValor_Total"));
}

void rodape(Report &r, double w)
{
    r.band(ReportBand::PageFooter, 6)
        .text({0, 1, w, 4}, QStringLiteral("Página: [Page] de [TotalPages#]"))
        .setFont(arialLote(7))
        .alignRight();
}

} // namespace

// The heading and totals come from report variables instead of row fields, so bindLote has to run
// before this layout is printed.
void TImpressaoGuiaConsultaFastReports::buildCapaLote()
{
    Report &r = fastCapaLote;
    r.setPage(QPageLayout::Portrait, 10);
    r.setTitle(QStringLiteral("Capa de Lote"));
    const double w = r.contentWidth();
    ImpressaoClinica::titulo(r.band(ReportBand::Title, ImpressaoClinica::kAltura), w, QStringLiteral("Capa de Lote"));
    ReportBand &d = r.band(ReportBand::Detail, 100);
    cabecalhoLote(d, w, 4);
    d.hLine(0, 29, w, 0.2);
    totaisLote(d, 34);
    d.hLine(w * 0.25, 88, w * 0.75, 0.2);
    d.label({0, 89, w, 5}, QStringLiteral("Assinatura")).setFont(arialLote(8)).alignCenter();
    rodape(r, w);
}

void TImpressaoGuiaConsultaFastReports::buildDetalhesLote()
{
    Report &r = fastDetalhesLote;
    r.setPage(QPageLayout::Portrait, 10);
    r.setTitle(QStringLiteral("Detalhes do Lote"));
    const double w = r.contentWidth();
    // The extra 50 holds the heading and totals below the clinic's block: the heading runs from 2
    // to 25 and the totals from 28 to 48, measured from kAltura. Moving either block means
    // checking this height.
    ReportBand &t = r.band(ReportBand::Title, ImpressaoClinica::kAltura + 50);
    ImpressaoClinica::titulo(t, w, QStringLiteral("Detalhes do Lote"));
    cabecalhoLote(t, w, ImpressaoClinica::kAltura + 2);
    totaisLote(t, ImpressaoClinica::kAltura + 28);

    struct Coluna
    {
        double x, w;
        const char *titulo, *campo;
    };
    // Each column starts where the one before it ends (20 + 12 = 32, 32 + 22 = 54), and the last
    // takes what is left of the width. The same table places titles and values, which keeps them
    // aligned.
    const Coluna colunas[] = {{0, 20, "Data", "Con_Data"},
                              {20, 12, "Hora", "Con_Hora"},
                              {32, 22, "Registro", "Con_Codigo"},
                              {54, 56, "Paciente", "Pac_Nome"},
                              {110, 52, "Médico Principal", "Med_Nome"},
                              {162, w - 162, "Valor Total R$", "VrTotalGerarl"}};
    ReportBand &h = r.band(ReportBand::ColumnHeader, 6);
    ReportBand &d = r.band(ReportBand::Detail, 5);
    for (const Coluna &c : colunas) {
        // Wrapped in a QByteArray to compare the characters; comparing two const char pointers
        // with == would compare addresses.
        const bool valor = QByteArray(c.campo) == "VrTotalGerarl";
        const Qt::Alignment a = valor ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        // The width is cut by 1 to leave a gap between neighbouring columns, here and in the value
        // below.
        h.label({c.x, 0.5, c.w - 1, 5}, QString::fromUtf8(c.titulo)).setFont(arialLote(8, true)).setAlignment(a);
        const QString campo = QString::fromLatin1(c.campo);
        d.expr({c.x, 0.3, c.w - 1, 4.4},
               [campo](const ReportContext &ctx) {
                   // The date and the amount have their own formats. The other fields, the hour
                   // included, print as their plain text, and null prints as nothing.
                   const QVariant v = ctx.value(campo);
                   if (campo == u"Con_Data")
                       return ImpressaoClinica::dia(v);
                   if (campo == u"VrTotalGerarl")
                       return ImpressaoClinica::dinheiro(v);
                   return v.isNull() ? QString() : v.toString();
               })
            .setFont(arialLote(8))
            .setShrinkToFit(6)
            .setAlignment(a)
            .setName(QStringLiteral("mem") + campo);
    }
    h.hLine(0, 5.8, w, 0.2);
    rodape(r, w);
}

// The heading's values: the clinic, the lot, its operator and its totals.
void TImpressaoGuiaConsultaFastReports::bindLote(Report &r)
{
    // Takes the layout as a parameter because the cover and the details use the same variable
    // names.
    ImpressaoClinica::vincula(r, frxEmpresa);
    r.setVariable(QStringLiteral("Op_Fantasia"), primeiro(frxLoteConvenio, "Op_Fantasia"));
    r.setVariable(QStringLiteral("IdLote"), primeiro(frxCapaLote, "IdLote"));
    r.setVariable(QStringLiteral("NumeroProtocolo"), primeiro(frxCapaLote, "NumeroProtocolo"));
    // Formatted here because cabecalhoLote just appends the variable's text to its label.
    r.setVariable(QStringLiteral("DataEntregue"), ImpressaoClinica::dia(primeiro(frxCapaLote, "DataEntregue")));
    r.setVariable(QStringLiteral("DescreveTipo"), primeiro(frxCapaLote, "DescreveTipo"));
    // A lot without totals prints "0" guides and a zero amount instead of blanks. These values
    // come from frxLoteDetalhes, so reading them leaves that source on its first row.
    const QVariant total = primeiro(frxLoteDetalhes, "Total_Guias");
    r.setVariable(QStringLiteral("Total_Guias"), total.isNull() ? QStringLiteral("0") : total.toString());
    r.setVariable(QStringLiteral("Valor_Total"),
                  ImpressaoClinica::dinheiro(primeiro(frxLoteDetalhes, "Valor_Total").isNull()
                                                 ? QVariant(0.0)
                                                 : primeiro(frxLoteDetalhes, "Valor_Total")));
}
