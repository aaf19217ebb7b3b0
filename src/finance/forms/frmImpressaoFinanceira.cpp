/*
 * Builds the whole print of one payout lot in the constructor. It finds the lot among those listed
 * for the given doctor, copies its lines into named rows, lays out the bands and hands rows and
 * layout to the base form. Lot data goes into labels as fixed text, while the detail band refers
 * to row values by name and is filled from the rows. The four footer amounts arrive as finished
 * text and are not recomputed from the lines. When the lot is not found, the constructor ends
 * before a report is defined.
 */
#include "frmImpressaoFinanceira.h"

#include "FinanceiroImpressao.h"
#include "RepasseNovoLotes.h"
#include "Report.h"
#include "ReportRows.h"

using namespace FinanceiroImpressao;

// The four texts are copied in the initialiser list, so they are set even when the body returns
// early.
TImpressaoFinanceira::TImpressaoFinanceira(const Aberturas::ImpressaoRepasse &a, QWidget *parent)
    : TFormImpressao(parent), pVRep02(a.pVRep02), pVRep03(a.pVRep03), pVRep04(a.pVRep04), pTotRep(a.pTotRep)
{
    setObjectName(QStringLiteral("TImpressaoFinanceira"));
    setWindowTitle(QStringLiteral("Impressão Financeira"));
    RepasseNovoLotes servico = RepasseNovoLotes::forSession();
    // Stays default built unless an id matches, and the test for id 0 below relies on that to tell
    // "not found" from a real lot.
    RepasseNovoLotes::Lote lote;
    for (const RepasseNovoLotes::Lote &l : servico.lotes(a.pMedID))
        if (l.id == a.pIdLote)
            lote = l;
    if (lote.id == 0)
        return; // not this clinic's lot: nothing to print

    // The keys are the names the detail band reads through field(), [..] and value(), so a renamed
    // key must change there too. DataRealizacao and VrPgFinal go in unformatted; the band's
    // expressions turn them into text.
    auto linhas = std::make_unique<ReportListRows>();
    for (const RepasseNovo::Linha &l : servico.carregaLote(lote).linhas)
        linhas->append({{QStringLiteral("GuiProcedID"), l.guiProcedID},
                        {QStringLiteral("DataRealizacao"), l.dataRealizacao},
                        {QStringLiteral("NomePaciente"), l.nomePaciente},
                        {QStringLiteral("CvnNome"), l.cvnNome},
                        {QStringLiteral("CodigoProcedimento"), l.codigoProcedimento},
                        {QStringLiteral("Descricao"), l.descricao},
                        {QStringLiteral("PTipoRec"), l.pTipoRec},
                        {QStringLiteral("Qtde"), l.qtde},
                        {QStringLiteral("VrPgFinal"), QVariant::fromValue(l.vrPgFinal)},
                        {QStringLiteral("NomeProfissional"), l.nomeProfissional}});

    const ReportLayouts::ClinicHeading clinica = cabecalhoClinica();
    auto rep = std::make_unique<Report>();
    Report &r = *rep;
    r.setPage(QPageLayout::Portrait, 10);
    r.setTitle(QStringLiteral("Repasse"));
    r.setArchivalPdf(true); // saved as PDF/A and opened once saved
    r.setLogo(clinica.logo);
    // Right-hand blocks are placed from this width. A4 portrait with a margin of 10 on both sides
    // gives 190, so the issue stamp at w - 50 starts at 140 and ends at the margin.
    const double w = r.contentWidth();

    ReportBand &t = r.band(ReportBand::Title, 34);
    t.image({0, 0, 30, 22}, QStringLiteral("Logo"));
    t.label({33, 1, w - 85, 6}, clinica.fantasia).setFont(arial(11, true));
    t.label({33, 7, w - 85, 12}, clinica.cabecalho).setFont(arial(8));
    t.text({w - 50, 1, 50, 5}, QStringLiteral("Emitida em: [Date] - [Time]")).setFont(arial(7)).alignRight();
    t.label({0, 24, w, 6}, QStringLiteral("Repasse: ") + lote.nomeMedico).setFont(arial(11, true)).alignCenter();
    t.label({w - 40, 30, 40, 3.5}, QStringLiteral("Sistema DormIAN")).setFont(arial(5)).alignRight();

    // Limited to the first page, so the lot's data is not repeated above the lines on later pages.
    ReportBand &c = r.band(ReportBand::PageHeader, 46).setFirstPageOnly();
    c.label({0, 0, 45, 5}, QStringLiteral("Lote Nº ") + QString::number(lote.id)).setFont(arial(9, true));
    c.label({50, 0, 60, 5}, QStringLiteral("Data Liberado: ") + dia(lote.dataDisponivel)).setFont(arial(8));
    c.label({115, 0, w - 115, 5}, QStringLiteral("Situação: ") + lote.situacaoD).setFont(arial(8));
    c.label({0, 6, 60, 5}, QStringLiteral("Data Pagamento: ") + dia(lote.dataPagamento)).setFont(arial(8));
    c.label({65, 6, w - 65, 5}, QStringLiteral("Forma de Pagamento: ") + lote.formaPGD).setFont(arial(8));
    c.box({0, 12, w, 32});
    // The captions hold accented UTF-8 text and go through fromUtf8; the label names are plain
    // ASCII, for which QLatin1String is enough.
    const struct
    {
        const char *rotulo;
        QString valor;
        const char *nome;
    } quadro[] = {{"Total de Lançamentos:", pTotRep, "lbTotLancamentos"},
                  {"Valor Total - Filme e UCO:", pVRep02, "lbVrTotRecebido"},
                  {"Impostos/Taxas/Alugueis ou outros lançamentos:", pVRep03, "lbVrExtras"},
                  {"Valor Final:", pVRep04, "lbVrFinal"}};
    // The four rows start at 13, 18, 23 and 28, and the last ends at 32.5, just above "Detalhes"
    // at 34. A fifth row would run from 33 to 37.5 and overlap it. The frame spans 12 to 44.
    double y = 13;
    for (const auto &q : quadro) {
        c.label({2, y, 80, 4.5}, QString::fromUtf8(q.rotulo)).setFont(arial(8, true));
        c.label({82, y, 40, 4.5}, q.valor).setFont(arial(8)).alignRight().setName(QLatin1String(q.nome));
        y += 5;
    }
    c.label({2, 34, w - 60, 4.5}, QStringLiteral("Detalhes: ") + lote.formaPgtDetalhes).setFont(arial(8));
    c.label({w - 70, 34, 68, 4.5}, QStringLiteral("Valor Total Pago: ") + Forms::textoMoeda(lote.vrTotalPago))
        .setFont(arial(8, true))
        .alignRight();

    // Three text rows of 4.5 start at 0.5, 5 and 9.5 and end at 14, which leaves room for the rule
    // at 14.6 within the height of 15.
    ReportBand &d = r.band(ReportBand::Detail, 15);
    d.text({0, 0.5, 30, 4.5}, QStringLiteral("Ref: [GuiProcedID]")).setFont(arial(7));
    // An expression rather than a field, because the date needs dia() first. The lambda captures
    // nothing, so it does not depend on the constructor's locals once the report outlives them.
    d.expr({30, 0.5, 45, 4.5}, [](const ReportContext &x) -> QString {
         return QStringLiteral("Data Execução: ") + dia(x.value(QStringLiteral("DataRealizacao")));
     }).setFont(arial(7));
    d.field({75, 0.5, 65, 4.5}, QStringLiteral("NomePaciente")).setFont(arial(7, true));
    d.field({140, 0.5, w - 140, 4.5}, QStringLiteral("CvnNome")).setFont(arial(7));
    d.text({0, 5, 40, 4.5}, QStringLiteral("Código: [CodigoProcedimento]")).setFont(arial(7));
    d.field({40, 5, w - 40, 4.5}, QStringLiteral("Descricao")).setFont(arial(7));
    d.field({0, 9.5, 40, 4.5}, QStringLiteral("PTipoRec")).setFont(arial(7));
    d.text({60, 9.5, 30, 4.5}, QStringLiteral("Qtde: [Qtde]")).setFont(arial(7));
    d.expr({w - 60, 9.5, 60, 4.5}, [](const ReportContext &x) -> QString {
         return QStringLiteral("Vr Final: ") + dinheiro(x.value(QStringLiteral("VrPgFinal")));
     }).setFont(arial(7, true)).alignRight();
    d.hLine(0, 14.6, w, 0.1);

    ReportBand &s = r.band(ReportBand::Summary, 36);
    s.text({0, 2, 60, 5}, QStringLiteral("Data: [Date]")).setFont(arial(8));
    // The signature line is 80 wide and centred: with a width of 190 it runs from 55 to 135, and
    // the doctor's name below uses the same box.
    s.hLine(w / 2 - 40, 16, 80);
    s.label({w / 2 - 40, 17, 80, 5}, lote.nomeMedico).setFont(arial(8)).alignCenter();
    s.label({0, 25, w, 4}, QStringLiteral("%: Procentagem de redução ou acréscimo de acordo com o procedimento."))
        .setFont(arial(6));
    s.label({0, 29, w, 4},
            QStringLiteral("Vr. Final: Valor final recebido do convênio, para detalhes observe o campo Glosa."))
        .setFont(arial(6));

    r.band(ReportBand::PageFooter, 6)
        .text({w - 60, 1, 60, 4.5}, QStringLiteral("Página: [Page] de [TotalPages#]"))
        .setFont(arial(7))
        .alignRight();

    // The report gets a plain pointer, so this must come before the move, after which linhas is
    // null. The move passes on ownership only; the rows stay at the same address and the pointer
    // remains valid.
    r.setRows(linhas.get());
    defineRelatorio(std::move(linhas), std::move(rep));
}
