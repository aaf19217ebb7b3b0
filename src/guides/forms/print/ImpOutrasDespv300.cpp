/*
 * Turns a guide row and its expense rows into a printable landscape form of other expenses.
 * GuiaOutrasDespesas::daGuia converts both into a plain structure; linhasOutrasDespesas turns the
 * structure's lines back into rows keyed by column name, and montaOutrasDespesas builds the title,
 * detail and summary bands. The class at the end joins the two and keeps the rows for the report.
 * The column names are the link between rows and layout, so linhasOutrasDespesas and colunas have
 * to change together. Header values and totals come from the structure and are fixed when the
 * layout is built.
 */
#include "ImpOutrasDespv300.h"

#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "myProcsNumeros.h"

using ImpressaoGuiaPecas::fonte;
using ImpressaoGuiaPecas::logoOuNome;
using ImpressaoGuiaPecas::quadro;
using ImpressaoGuiaPecas::quadroTexto;
using ImpressaoGuiaPecas::quadroValor;
using ImpressaoGuiaPecas::secao;

namespace {

constexpr double kMinPtOutrasDesp = 6;

// "1.234,56": the partial totals print after a label that already says "R$".
QString valor(Dinheiro v)
{
    return Forms::textoValor(v);
}

// Null gives an empty text; other values are rounded to 4 decimals before being turned into text,
// so 1.23456 is shown from 1.2346.
QString numero(const QVariant &v)
{
    return v.isNull() ? QString() : myProcs::TextoExibicao(myProcs::TBRound(v.toDouble(), 4));
}

// A labelled box with a fixed value (the structure's), named so a caller can blank it.
void caixa(ReportBand &band, double x, double y, double w, double h, const QString &rotulo, const QString &texto,
           const QString &nome)
{
    quadroTexto(band, x, y, w, h, rotulo, texto).setName(nome);
}

// One column of the expense table, with x and w in millimetres. The title band uses it for the
// head and the detail band for the value, so both share position and alignment. An empty campo
// means a head without a value, an empty formato leaves the field's own format.
struct Coluna
{
    double x, w;
    QString titulo;
    QString campo;
    ReportFormatter formato = {};
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
};

const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;

// The columns join without gaps: each x is the previous x plus its w, as in 112 + 20 = 132, and
// the last one ends at 212 + 32 = 244 mm. Widening one means shifting all those to its right.
QList<Coluna> colunas()
{
    const ReportFormatter dinheiro = [](const QVariant &v) {
        // The cells arrive as variants that carry a Dinheiro, put there by linhasOutrasDespesas,
        // so DinheiroBanco::le has to accept that form besides the row values daGuia gives it.
        return v.isNull() ? QString() : valor(DinheiroBanco::le(v));
    };
    const ReportFormatter quantidade = [](const QVariant &v) { return numero(v); };
    return {{0, 10, QStringLiteral("CD"), QStringLiteral("Out_dm_outrasDespesas")},
            {10, 20, QStringLiteral("Data"), QStringLiteral("Out_dataExecucao")},
            {30, 18, QStringLiteral("Hora Inicial"), QString()},
            {48, 18, QStringLiteral("Hora Final"), QString()},
            {66, 14, QStringLiteral("Tabela"), QStringLiteral("term_Codigo")},
            {80, 32, QStringLiteral("Código do Ítem"), QStringLiteral("pro_codigo")},
            {112, 20, QStringLiteral("Qtde"), QStringLiteral("Out_quantidadeExecutada"), quantidade, kDireita},
            {132, 24, QStringLiteral("Unidade Medida"), QStringLiteral("Out_unidadeMedida")},
            {156, 24, QStringLiteral("Fator Red/Acres"), QStringLiteral("Out_reducaoAcrescimo"), quantidade, kDireita},
            {180, 32, QStringLiteral("Valor unitário - R$"), QStringLiteral("Out_valorUnitario"), dinheiro, kDireita},
            {212, 32, QStringLiteral("Valor Total  - R$"), QStringLiteral("Out_valorTotal"), dinheiro, kDireita}};
}

} // namespace

// Adds the six partial totals stored with the guide and does not look at linhas. Partial totals of
// 10, 20, 5, 0, 0 and 15 give 50, even if the printed lines add up to something else.
Dinheiro GuiaOutrasDespesas::totalDespesas() const
{
    return gases + medicamentos + materiais + opme + taxasAlugueis + diarias;
}

GuiaOutrasDespesas GuiaOutrasDespesas::daGuia(const QVariantMap &guia, const QList<QVariantMap> &taxas)
{
    // A column absent from the map yields an empty text and no error, so a mistyped name shows up
    // as a blank box on the print.
    auto texto = [](const QVariantMap &m, const char *campo) { return m.value(QString::fromLatin1(campo)).toString(); };
    auto dinheiro = [](const QVariantMap &m, const char *campo) {
        return DinheiroBanco::le(m.value(QString::fromLatin1(campo)));
    };
    GuiaOutrasDespesas g;
    g.logo = guia.value(QStringLiteral("Op_Logomarca")).toByteArray();
    g.nomeOperadora = texto(guia, "Op_Fantasia");
    g.registroANS = texto(guia, "RegANS");
    g.numeroGuia = texto(guia, "NumGuiaPrestador");
    g.codigoOperadora = texto(guia, "CodigoOperadora");
    g.nomeContratado = texto(guia, "NomeContratadoExecutante");
    g.cnes = texto(guia, "CnesExecutante");
    g.gases = dinheiro(guia, "VrTotalGases");
    g.medicamentos = dinheiro(guia, "VrTotalMedicamento");
    g.materiais = dinheiro(guia, "VrTotalMateriais");
    g.opme = dinheiro(guia, "VrTotalOPME");
    g.taxasAlugueis = dinheiro(guia, "VrTotalTaxasAlugueis");
    g.diarias = dinheiro(guia, "VrTotalDiarias");
    // The lines keep the order of taxas; nothing sorts them by Out_sequencialItem.
    for (const QVariantMap &t : taxas) {
        OutraDespesaImpressa l;
        l.sequencial = texto(t, "Out_sequencialItem");
        l.tipo = texto(t, "Out_dm_outrasDespesas");
        l.data = t.value(QStringLiteral("Out_dataExecucao")).toDate();
        l.tabela = texto(t, "term_Codigo");
        l.codigo = texto(t, "pro_codigo");
        // A null or non-numeric quantity becomes 0 here, and the factor below behaves alike, so
        // numero no longer sees a null for them and prints a zero.
        l.quantidade = t.value(QStringLiteral("Out_quantidadeExecutada")).toDouble();
        l.unidade = texto(t, "Out_unidadeMedida");
        l.fator = t.value(QStringLiteral("Out_reducaoAcrescimo")).toDouble();
        l.valorUnitario = dinheiro(t, "Out_valorUnitario");
        l.valorTotal = dinheiro(t, "Out_valorTotal");
        l.descricao = texto(t, "Out_descricaoProcedimento");
        g.linhas << l;
    }
    return g;
}

// The keys must equal the campo names in colunas, plus Out_descricaoProcedimento, which the detail
// band binds on its own. Out_sequencialItem travels along although no column of this layout shows
// it.
ReportListRows linhasOutrasDespesas(const GuiaOutrasDespesas &guia)
{
    ReportListRows rows;
    for (const OutraDespesaImpressa &l : guia.linhas)
        rows.append({{QStringLiteral("Out_sequencialItem"), l.sequencial},
                     {QStringLiteral("Out_dm_outrasDespesas"), l.tipo},
                     {QStringLiteral("Out_dataExecucao"), l.data},
                     {QStringLiteral("term_Codigo"), l.tabela},
                     {QStringLiteral("pro_codigo"), l.codigo},
                     {QStringLiteral("Out_quantidadeExecutada"), l.quantidade},
                     {QStringLiteral("Out_unidadeMedida"), l.unidade},
                     {QStringLiteral("Out_reducaoAcrescimo"), l.fator},
                     {QStringLiteral("Out_valorUnitario"), QVariant::fromValue(l.valorUnitario)},
                     {QStringLiteral("Out_valorTotal"), QVariant::fromValue(l.valorTotal)},
                     {QStringLiteral("Out_descricaoProcedimento"), l.descricao}});
    return rows;
}

// Builds the layout alone and sets no rows: the caller has to attach rows with these column names,
// as the constructor below does.
void montaOutrasDespesas(Report &r, const GuiaOutrasDespesas &g)
{
    r.setPage(QPageLayout::Landscape, 10);
    r.setTitle(QStringLiteral("Guia de Outras Despesas"));
    // Taken after setPage, which determines it: an A4 sheet in landscape gives 297 - 2 x 10 = 277
    // mm. The table's 244 mm fit in that, and the CNES box takes what is left from 224, 53 mm.
    const double W = r.contentWidth();
    const double h = 9;

    // The first page's header: logo or operator name, title, the guide and the executant.
    ReportBand &t = r.band(ReportBand::Title, 59);
    logoOuNome(r, t, g.logo, {0, 0, 45, 16}, g.nomeOperadora, {0, 0, 60, 16}, QStringLiteral("qrCvnNome"), 6);
    t.label({70, 3, W - 140, 8}, QStringLiteral("GUIA DE OUTRAS DESPESAS"))
        .setFont(fonte(13, true))
        .alignCenter()
        .setStretch(false);
    caixa(t, 0, 18, 40, h, QStringLiteral("Registro ANS:"), g.registroANS, QStringLiteral("memRegANS"));
    caixa(t, 42, 18, 70, h, QStringLiteral("Nº Guia Referênciada"), g.numeroGuia, QStringLiteral("memNumGuia"));
    secao(t, 28, W, QStringLiteral("Dados do Contratado Executante"));
    caixa(t, 0, 32, 50, h, QStringLiteral("Código na Operadora"), g.codigoOperadora,
          QStringLiteral("memCodigoOperadora"));
    caixa(t, 52, 32, 170, h, QStringLiteral("Nome do Contratado"), g.nomeContratado,
          QStringLiteral("memNomeContratado"));
    caixa(t, 224, 32, W - 224, h, QStringLiteral("Código CNES"), g.cnes, QStringLiteral("memCnes"));
    secao(t, 42, W, QStringLiteral("Despesas Realizadas"));
    const QList<Coluna> cols = colunas();
    for (const Coluna &c : cols)
        t.label({c.x + 0.5, 46, c.w - 1, 3.6}, c.titulo)
            .setFont(fonte(5.5))
            .setStretch(false)
            .setAlignment(c.alinhamento);
    // These heads of the second row have fixed positions of their own and are not part of colunas,
    // so a change there does not move them.
    t.label({0.5, 50, 60, 3.6}, QStringLiteral("Registro na Anvisa")).setFont(fonte(5.5)).setStretch(false);
    t.label({61, 50, 70, 3.6}, QStringLiteral("Referência do Fabricante")).setFont(fonte(5.5)).setStretch(false);
    t.label({132, 50, 90, 3.6}, QStringLiteral("Nº de Autorização do FUncionamento"))
        .setFont(fonte(5.5))
        .setStretch(false);
    t.hLine(0, 55, W);

    // One expense: its values under the heads, its description on a second row.
    ReportBand &d = r.band(ReportBand::Detail, 9);
    d.box({0, 0, W, 9}).setFrame();
    for (const Coluna &c : cols) {
        // The two hour columns have no campo: their heads are printed, but no field is bound for
        // them.
        if (c.campo.isEmpty())
            continue;
        ReportItem &v = d.field({c.x + 0.5, 0.4, c.w - 1, 4}, c.campo).setFont(fonte(7)).setAlignment(c.alinhamento);
        v.setShrinkToFit(kMinPtOutrasDesp);
        if (c.formato)
            v.setFormat(c.formato);
    }
    // The second row starts at 4.6 mm, just under the values ending at 4.4, and ends at 8.6 within
    // the 9 mm frame. The description takes the full width and shrinks no further than the set
    // minimum.
    d.field({0.5, 4.6, W - 1, 4}, QStringLiteral("Out_descricaoProcedimento"))
        .setFont(fonte(7))
        .setShrinkToFit(kMinPtOutrasDesp);

    // The last page's totals: the six partial totals and the expense guide's total.
    ReportBand &s = r.band(ReportBand::Summary, 14);
    // The three lists are matched by index, so a new total has to go to the same place in all of
    // them. This one has a seventh entry, the caption of the general total, which the loop leaves
    // out.
    const QStringList rotulos = {QStringLiteral("Total de Gases Medicinais R$"),
                                 QStringLiteral("Total de Medicamentos R$"),
                                 QStringLiteral("Total de Materiais R$"),
                                 QStringLiteral("Total de OPME R$"),
                                 QStringLiteral("Total Taxas e Alugueis R$"),
                                 QStringLiteral("Total de Diárias R$"),
                                 QStringLiteral("Total Geral R$")};
    const QList<Dinheiro> totais = {g.gases, g.medicamentos, g.materiais, g.opme, g.taxasAlugueis, g.diarias};
    const QStringList nomes = {QStringLiteral("memTotalGases"),     QStringLiteral("memTotalMedicamentos"),
                               QStringLiteral("memTotalMateriais"), QStringLiteral("memTotalOPME"),
                               QStringLiteral("memTotalTaxas"),     QStringLiteral("memTotalDiarias")};
    // Seven equal boxes with six gaps of 2 mm fill the width: with W = 277, (277 - 12) / 7 is
    // about 37.86 mm. The seventh starts at 6 x 39.86, about 239.14, and ends at the right edge.
    const double tw = (W - 6 * 2) / 7;
    for (int i = 0; i < 6; ++i)
        caixa(s, i * (tw + 2), 3, tw, h, rotulos[i], valor(totais[i]), nomes[i]);
    // The general total (pImprimeTotalOuDesp): the expenses without the procedures.
    const double x = 6 * (tw + 2);
    quadro(s, x, 3, tw, h, rotulos[6]);
    // The sum is worked out now and captured by value, so the expression does not depend on g when
    // the report calls it during printing.
    s.expr(quadroValor(x, 3, tw, h),
           [total = g.totalDespesas()](const ReportContext &) { return Forms::textoMoeda(total); })
        .setFont(fonte(8, true))
        .setShrinkToFit(kMinPtOutrasDesp)
        .setAlignment(Qt::AlignLeft | Qt::AlignTop)
        .setName(QStringLiteral("QRDBText10"));
}

// Folha is initialised before the report member it is given, so the layout is built in the body.
// m_linhas holds the converted rows and the report gets its address; this object must therefore
// outlive any preview or export.
TTISSImpOutrasDespv300::TTISSImpOutrasDespv300(const GuiaOutrasDespesas &guia)
    : Folha(RepTissGuiaOutrasDesp), m_linhas(linhasOutrasDespesas(guia))
{
    montaOutrasDespesas(RepTissGuiaOutrasDesp, guia);
    RepTissGuiaOutrasDesp.setRows(&m_linhas);
}
