/*
 * Builds the print of one payout lot entirely in the constructor, from two datasets handed in by
 * the caller. Values that occur once, such as the doctor's name and the total, are taken from the
 * lot's row at once, the summary's as report variables. The lot's line and the items are bound as
 * expressions and fields that the report evaluates row by row. At the end the rows and the report
 * pass together to the base form, which owns them from then on.
 */
#include "frmimpRepasseNovo.h"

#include "Dataset.h"
#include "DatasetReportRows.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "FinanceiroImpressao.h"
#include "Report.h"
#include "ReportFonts.h"
#include "myProcsNumeros.h"

namespace {

// The report together with the items' rows, which its sub-detail reads.
class LinhasDoLote : public DatasetReportRows
{
public:
    // The base part walks the lot and the member walks the items, so a single object keeps both
    // row sources alive for the same time.
    LinhasDoLote(const Dataset *lote, const Dataset *itens) : DatasetReportRows(lote), m_itens(itens) {}
    DatasetReportRows m_itens;
};

} // namespace

// An exact, case-sensitive match: "C " gives "Consulta", while "c" comes back as "c".
QString TimpRepasseNovo::QRDBText19Print(const QString &conTipo)
{
    const QString t = conTipo.trimmed();
    if (t == QLatin1String("C"))
        return QStringLiteral("Consulta");
    if (t == QLatin1String("E"))
        return QStringLiteral("Exame");
    // Returns the argument and not the trimmed copy, so an unknown kind keeps its blanks.
    return conTipo;
}

TimpRepasseNovo::TimpRepasseNovo(const Dataset *lote, const Dataset *itens, QWidget *parent) : TFormImpressao(parent)
{
    setObjectName(QStringLiteral("TimpRepasseNovo"));
    const ReportLayouts::ClinicHeading clinica = cabecalhoClinica();
    auto rep = std::make_unique<Report>();
    Report &r = *rep;
    r.setPage(QPageLayout::Portrait, 10);
    r.setTitle(QStringLiteral("Repasse Médico"));
    r.setLogo(clinica.logo);
    r.setVariable(QStringLiteral("Cli_Fantasia"), clinica.fantasia);
    r.setVariable(QStringLiteral("Cli_Cabecalho"), clinica.cabecalho);
    const QString titulo = QStringLiteral("Repasse: ") + lote->value(QStringLiteral("Med_Nome")).toString();
    // The same strings serve as field names and as variable names, inner spaces included, and the
    // summary band must ask for them letter by letter. The values stay variants, which lets the
    // total be formatted as money later.
    for (const char *campo : {"RepForma de Pagamento", "RepObservacao", "Rep_QtdeProcedimentos", "RepVrTotal"})
        r.setVariable(QString::fromLatin1(campo), lote->value(QString::fromLatin1(campo)));
    const double w = r.contentWidth();

    ReportBand &t = r.band(ReportBand::Title, 38);
    FinanceiroImpressao::cabecalhoClinica(t, w);
    t.label({45, 16, w - 45, 7}, titulo)
        .setFont(FinanceiroImpressao::arial(14, true))
        .alignCenter()
        .setName(QStringLiteral("QRLabelTitulo"));
    // With a w of 190 each column is 47.5 wide: they start at 0, 47.5, 95 and 142.5, and the width
    // of col - 1 leaves a gap of 1 between neighbours.
    const double col = w / 4;
    const char *const cabecalhos[] = {"Data do Lote", "Número do Lote", "Data da Liberação", "Data Pagamento"};
    // The heads hold accented letters in UTF-8, which fromLatin1 would garble.
    for (int i = 0; i < 4; ++i)
        t.label({col * i, 32, col - 1, 5}, QString::fromUtf8(cabecalhos[i]))
            .setFont(FinanceiroImpressao::arial(8, true));
    t.hLine(0, 37.5, w, 0.2);

    ReportBand &det = r.band(ReportBand::Detail, 6);
    det.expr({0, 0.5, col - 1, 5},
             [](const ReportContext &c) { return FinanceiroImpressao::dia(c.value(QStringLiteral("Rep_DataLote"))); })
        .setFont(FinanceiroImpressao::arial(8));
    det.field({col, 0.5, col - 1, 5}, QStringLiteral("Rep_Codigo")).setFont(FinanceiroImpressao::arial(8));
    // Under "Data da Liberação" goes RepDataPagamento; the day under "Data Pagamento" is
    // Rep_DataPago. The names are easily swapped.
    det.expr(
           {col * 2, 0.5, col - 1, 5},
           [](const ReportContext &c) { return FinanceiroImpressao::dia(c.value(QStringLiteral("RepDataPagamento"))); })
        .setFont(FinanceiroImpressao::arial(8));
    det.expr({col * 3, 0.5, col - 1, 5},
             [](const ReportContext &c) { return FinanceiroImpressao::dia(c.value(QStringLiteral("Rep_DataPago"))); })
        .setFont(FinanceiroImpressao::arial(8));

    auto linhas = std::make_unique<LinhasDoLote>(lote, itens);
    // Points into the heap object, so it stays valid when the unique_ptr is moved at the end.
    ReportRowSource *itensRows = &linhas->m_itens;
    // The context is ignored: whatever lot row is being printed, the same items follow, so the lot
    // dataset is expected to hold just one lot.
    auto &sub = r.addSubDetail([itensRows](const ReportContext &) { return itensRows; }, 10);
    ReportBand &it = *sub.detail;
    // Two text lines share the band's height of 10: the first runs from 0.5 to 5, the second from
    // 5 to 9.5, and the rule at 9.8 closes the item.
    it.expr({0, 0.5, 22, 4.5}, [](const ReportContext &c) {
          return FinanceiroImpressao::dia(c.value(QStringLiteral("Con_Data")));
      }).setFont(FinanceiroImpressao::arial(7));
    it.field({23, 0.5, 70, 4.5}, QStringLiteral("Pac_Nome")).setFont(FinanceiroImpressao::arial(7));
    it.field({94, 0.5, 45, 4.5}, QStringLiteral("Op_Fantasia")).setFont(FinanceiroImpressao::arial(7));
    it.expr({140, 0.5, 18, 4.5},
            [](const ReportContext &c) { return QRDBText19Print(c.text(QStringLiteral("Con_Tipo"))); })
        .setFont(FinanceiroImpressao::arial(7))
        .setName(QStringLiteral("QRDBText19"));
    it.field({159, 0.5, w - 159, 4.5}, QStringLiteral("Rep_TipoEquipe")).setFont(FinanceiroImpressao::arial(7));
    it.field({23, 5, 90, 4.5}, QStringLiteral("Pro_Nome")).setFont(FinanceiroImpressao::arial(7));
    it.expr({114, 5, 25, 4.5},
            [](const ReportContext &c) { return FinanceiroImpressao::dinheiro(c.value(QStringLiteral("Pro_VrUnit"))); })
        .setFont(FinanceiroImpressao::arial(7))
        .alignRight();
    it.field({140, 5, 18, 4.5}, QStringLiteral("Pro_Qtde")).setFont(FinanceiroImpressao::arial(7)).alignRight();
    it.expr(
          {159, 5, w - 159, 4.5},
          [](const ReportContext &c) { return FinanceiroImpressao::dinheiro(c.value(QStringLiteral("Pro_VrTotal"))); })
        .setFont(FinanceiroImpressao::arial(7))
        .alignRight();
    it.hLine(0, 9.8, w, 0.05);

    ReportBand &s = r.band(ReportBand::Summary, 32);
    s.hLine(0, 0.5, w, 0.2);
    // The name is copied into the returned lambda, which runs only when the report is rendered. A
    // null variable, such as an empty remark, becomes empty text.
    const auto var = [](const char *nome) {
        return [n = QString::fromLatin1(nome)](const ReportContext &c) { return c.variable(n).toString(); };
    };
    s.label({0, 2, 40, 5}, QStringLiteral("Forma de Pagamento")).setFont(FinanceiroImpressao::arial(8, true));
    s.expr({41, 2, w - 41, 5}, var("RepForma de Pagamento")).setFont(FinanceiroImpressao::arial(8));
    s.label({0, 7, 40, 5}, QStringLiteral("Observação:")).setFont(FinanceiroImpressao::arial(8, true));
    s.expr({41, 7, w - 41, 5}, var("RepObservacao")).setFont(FinanceiroImpressao::arial(8));
    s.label({0, 12, 40, 5}, QStringLiteral("Qtde Ítens")).setFont(FinanceiroImpressao::arial(8, true));
    s.expr({41, 12, 30, 5}, var("Rep_QtdeProcedimentos")).setFont(FinanceiroImpressao::arial(8));
    s.label({0, 17, 40, 5}, QStringLiteral("Valor total do Repasse")).setFont(FinanceiroImpressao::arial(8, true));
    // Does not go through var, whose plain toString would lose the money format.
    s.expr({41, 17, 40, 5}, [](const ReportContext &c) {
         return FinanceiroImpressao::dinheiro(c.variable(QStringLiteral("RepVrTotal")));
     }).setFont(FinanceiroImpressao::arial(8));
    // The label ends at w - 70, exactly where the signature line starts; with a w of 190 that is
    // 120.
    s.label({w - 90, 25, 20, 5}, QStringLiteral("Assinatura:")).setFont(FinanceiroImpressao::arial(8, true));
    s.hLine(w - 70, 29, 70, 0.2);

    r.band(ReportBand::PageFooter, 6)
        .text({w - 60, 1, 60, 4.5}, QStringLiteral("Página [Page]"))
        .setFont(FinanceiroImpressao::arial(7))
        .alignRight();

    // The raw pointer must be taken before the next line, since linhas is null once it has been
    // moved.
    r.setRows(linhas.get());
    defineRelatorio(std::move(linhas), std::move(rep));
}
