/*
 * Builds the whole printed report in the constructor of TContasImpressao: page, title band,
 * headings, day groups, detail rows and summary. The two column lines of the Modelo go once
 * through posicoes, and cabecalhos and valores then draw from the same positions, so headings and
 * values stay aligned. The totals are copied into report variables during construction, while the
 * rows are read later through DatasetReportRows, so the list dataset has to outlive the report's
 * use.
 */
#include "ContasImpressao.h"

#include "Dataset.h"
#include "DatasetReportRows.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "FinanceiroImpressao.h"
#include "Report.h"
#include "ReportFonts.h"
#include "myProcsNumeros.h"

namespace ContasImpressao {
namespace {

// Gives the day without its time. A value that is no valid date falls back to the first ten
// characters of its text, so it still prints something and still forms a group key.
QString dia(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString().left(10);
}

struct Posicao
{
    const Coluna *coluna;
    double x, largura;   // of the heading
    double larguraValor; // of the value: its heading and those it covers
};

// Lays the columns side by side from x = 0. The result keeps pointers into `linha`, so that list
// must outlive it.
QList<Posicao> posicoes(const QList<Coluna> &linha, double largura)
{
    QList<Posicao> p;
    double x = 0;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        // With a width of 100 and columns of 20, 30 and a last one, the x values are 0, 20 and 50
        // and the last column gets 50, whatever width it declares.
        const double w = i + 1 == linha.size() ? largura - x : linha.at(i).largura;
        p.append({&linha.at(i), x, w, w});
        x += w;
    }
    // Going from right to left lets several covered headings in a row add up into the value before
    // them. With widths 20, 30 and 50 and no field on the second, the first value is 50 wide. The
    // first column has nothing before it, so the loop stops at 1.
    for (qsizetype i = p.size() - 1; i > 0; --i)
        if (!p.at(i).coluna->campo)
            p[i - 1].larguraValor += p.at(i).larguraValor;
    return p;
}

void cabecalhos(ReportBand &b, const QList<Posicao> &linha, double y)
{
    for (const Posicao &p : linha)
        b.label({p.x + 0.5, y, p.largura - 1, 4.5}, QString::fromUtf8(p.coluna->titulo))
            .setFont(FinanceiroImpressao::arial(7, true));
}

void valores(ReportBand &b, const QList<Posicao> &linha, double y, const QString &prefixo)
{
    for (const Posicao &p : linha) {
        const Coluna &c = *p.coluna;
        if (!c.campo)
            continue;
        // The lambdas below run when the report is rendered, after this constructor has ended, so
        // they capture copies of the strings and not the Coluna.
        const QString campo = QString::fromLatin1(c.campo);
        const QRectF r(p.x + 0.5, y, p.larguraValor - 1, 4.5);
        ReportItem *item = nullptr;
        switch (c.tipo) {
        case Coluna::Dia:
            item = &b.expr(r, [campo](const ReportContext &x) { return dia(x.value(campo)); });
            break;
        case Coluna::Dinheiro:
            item =
                &b.expr(r, [campo](const ReportContext &x) { return FinanceiroImpressao::dinheiro(x.value(campo)); });
            break;
        // Prints as "2 de 5", built from two prefixed fields. The column's own field name only has
        // to be non-null to get here.
        case Coluna::Parcela:
            item = &b.expr(r, [prefixo](const ReportContext &x) -> QString {
                return x.text(prefixo + QStringLiteral("parcela")) + QStringLiteral(" de ")
                       + x.text(prefixo + QStringLiteral("parcelaTotal"));
            });
            break;
        case Coluna::Texto:
            item = &b.field(r, campo);
            break;
        }
        item->setFont(FinanceiroImpressao::arial(7));
    }
}

} // namespace
} // namespace ContasImpressao

using namespace ContasImpressao;

TContasImpressao::TContasImpressao(const Modelo &m, const Dataset *lista, Dataset *soma, QWidget *parent)
    : TFormImpressao(parent)
{
    const ReportLayouts::ClinicHeading clinica = cabecalhoClinica();
    auto rep = std::make_unique<Report>();
    Report &r = *rep;
    r.setPage(QPageLayout::Landscape, 10);
    r.setTitle(m.documento);
    r.setLogo(clinica.logo);
    r.setVariable(QStringLiteral("Cli_Fantasia"), clinica.fantasia);
    r.setVariable(QStringLiteral("Cli_Cabecalho"), clinica.cabecalho);
    // Without an open, non-empty sums dataset the totals still get a variable, set to 0.0, so the
    // summary prints zero amounts.
    const bool comSomas = soma && soma->isOpen() && !soma->isEmpty();
    for (const Total &t : m.totais)
        r.setVariable(QString::fromUtf8(t.titulo), comSomas ? soma->field(t.coluna).value() : QVariant(0.0));
    const double w = r.contentWidth();

    ReportBand &t = r.band(ReportBand::Title, 30);
    FinanceiroImpressao::cabecalhoClinica(t, w);
    t.hLine(45, 15, w - 45, 0.2);
    t.hLine(45, 16, w - 45, 0.2);
    t.label({45, 17, w - 45, 7}, m.titulo)
        .setFont(FinanceiroImpressao::arial(14, true))
        .alignCenter()
        .setName(QStringLiteral("qrTitulo"));

    const QList<Posicao> l1 = posicoes(m.linha1, w);
    const QList<Posicao> l2 = posicoes(m.linha2, w);
    ReportBand &cab = r.band(ReportBand::ColumnHeader, 10.5);
    cab.box({0, 0, w, 10}).setFill(QColor(0xEE, 0xEE, 0xEE));
    cabecalhos(cab, l1, 0.5);
    cabecalhos(cab, l2, 5);

    const QString campoDia = m.campoDia;
    // The key is the formatted day, so rows that differ only in their time share one group.
    ReportGroup &g =
        r.addGroup(QStringLiteral("Dia"), [campoDia](const ReportContext &c) { return dia(c.value(campoDia)); });
    r.groupHeader(g, 6)
        .expr({0, 0.5, w, 5}, [campoDia](const ReportContext &c) { return dia(c.value(campoDia)); })
        .setFont(FinanceiroImpressao::arial(8, true))
        .alignCenter();

    ReportBand &det = r.band(ReportBand::Detail, 9.5);
    valores(det, l1, 0, m.prefixo);
    valores(det, l2, 4.5, m.prefixo);
    det.hLine(0, 9.3, w, 0.05);

    r.addCount(QStringLiteral("Linhas"));
    // Six millimetres for the count line plus five per total: three totals give 21, with their
    // lines at y 6, 11 and 16.
    ReportBand &s = r.band(ReportBand::Summary, 6 + 5 * double(m.totais.size()));
    s.hLine(0, 0.5, w, 0.2);
    s.expr({0, 1, w, 5}, [](const ReportContext &c) -> QString {
         return QStringLiteral("Total de contas listadas: ") + QString::number(c.number(QStringLiteral("Linhas")));
     }).setFont(FinanceiroImpressao::arial(8, true));
    double y = 6;
    for (const Total &tot : m.totais) {
        // This title is also the variable name set above, so titles must differ within one Modelo.
        const QString nome = QString::fromUtf8(tot.titulo);
        s.label({0, y, 60, 5}, nome).setFont(FinanceiroImpressao::arial(8, true));
        s.expr({60, y, 50, 5},
               [nome](const ReportContext &c) { return FinanceiroImpressao::dinheiro(c.variable(nome)); })
            .setFont(FinanceiroImpressao::arial(8, true))
            .alignRight();
        y += 5;
    }

    r.band(ReportBand::PageFooter, 6)
        .text({w - 60, 1, 60, 4.5}, QStringLiteral("Página [Page]"))
        .setFont(FinanceiroImpressao::arial(7))
        .alignRight();

    // The report keeps only a raw pointer to the rows. Both objects are handed over together, and
    // moving the unique_ptr leaves the rows at the same address.
    auto linhas = std::make_unique<DatasetReportRows>(lista);
    r.setRows(linhas.get());
    defineRelatorio(std::move(linhas), std::move(rep));
}
