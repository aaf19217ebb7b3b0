/*
 * Draws the recurring pieces of the guide forms on report bands: captioned boxes, grey section
 * bars, column tables and the logo area, along with the text and money formatting of their values.
 * Boxes come in two families with different insets, each pairing a frame and caption with a value
 * area placed under the caption. Column lists are plain data: the same list should feed both the
 * headings and the row fields, which keeps them aligned. Helpers that return an item leave it open
 * to further settings by the caller.
 */
#include "ImpressaoGuiaPecas.h"

#include "DataHoraTexto.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "ReportFonts.h"
#include "ReportRows.h"
#include "myProcsNumeros.h"

#include <QColor>
#include <QImage>

namespace ImpressaoGuiaPecas {

namespace {

// Lower limits for shrinking text to its box. Box values start at 8 points and line bands at 7, so
// both have room to shrink before reaching them.
constexpr double kMinMoldura = 5; // the 3.x boxes and line bands
constexpr double kMinQuadro = 6;
// Shared by quadro and quadroValor: the caption ends at this offset and the value starts there, so
// a change moves both.
constexpr double kRotuloQuadro = 3.2; // the caption of a `quadro`

} // namespace

QFont fonte(double pontos, bool negrito)
{
    return ReportFonts::font(QStringLiteral("Arial"), pontos, negrito);
}

// Null gives empty text. Date and time formatting is tried first, and only a value it does not
// take falls through to the general display text.
QString texto(const QVariant &valor)
{
    if (valor.isNull())
        return {};
    if (const std::optional<QString> t = DataHoraTexto::formata(valor))
        return *t;
    return myProcs::TextoExibicao(valor);
}

ReportFormatter formatoTexto()
{
    return [](const QVariant &v) { return texto(v); };
}

// Null stays blank instead of printing as an amount.
QString dinheiro(const QVariant &valor)
{
    return valor.isNull() ? QString() : Forms::textoValor(DinheiroBanco::le(valor));
}

// The bar is 3.6 high; linhaCaixas advances 4 after it, leaving a 0.4 gap above the boxes.
void secao(ReportBand &band, double y, double largura, const QString &titulo)
{
    band.label({0, y, largura, 3.6}, titulo).setFont(fonte(7, true)).setFill(QColor(225, 225, 225)).setStretch(false);
}

// The caption ends 3.2 below the top edge, and the value areas of molduraCampo and molduraTexto
// start at 3.4, so the two never overlap.
void moldura(ReportBand &band, double x, double y, double w, double h, const QString &rotulo)
{
    band.box({x, y, w, h}).setFrame();
    band.label({x + 0.5, y + 0.2, w - 1, 3}, rotulo).setFont(fonte(5.5)).setStretch(false);
}

// The value area is h - 3.6 high, so h must be greater than that: a box 7 high leaves 3.4 for the
// value. An empty formato falls back to formatoTexto.
ReportItem &molduraCampo(ReportBand &band, double x, double y, double w, double h, const QString &rotulo,
                         const QString &campo, ReportFormatter formato)
{
    moldura(band, x, y, w, h, rotulo);
    ReportItem &f =
        band.field({x + 0.7, y + 3.4, w - 1.4, h - 3.6}, campo).setFont(fonte(8)).setShrinkToFit(kMinMoldura);
    f.setFormat(formato ? formato : formatoTexto());
    return f;
}

// Same geometry as molduraCampo, but for text known while the layout is built; it wraps from the
// top left, which suits longer passages.
ReportItem &molduraTexto(ReportBand &band, double x, double y, double w, double h, const QString &rotulo,
                         const QString &valor)
{
    moldura(band, x, y, w, h, rotulo);
    return band.label({x + 0.7, y + 3.4, w - 1.4, h - 3.6}, valor)
        .setFont(fonte(8))
        .setWordWrap(true)
        .setShrinkToFit(kMinMoldura)
        .setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void quadro(ReportBand &band, double x, double y, double w, double h, const QString &rotulo)
{
    band.box({x, y, w, h}).setFrame();
    band.label({x + 0.6, y + 0.3, w - 1.2, kRotuloQuadro - 0.3}, rotulo).setFont(fonte(5.5)).setStretch(false);
}

// Value area inside a quadro. For x 10, y 20, w 50, h 8 it is 48.4 by 4.5 at (10.8, 23.2), ending
// 0.3 above the bottom edge.
QRectF quadroValor(double x, double y, double w, double h)
{
    return {x + 0.8, y + kRotuloQuadro, w - 1.6, h - kRotuloQuadro - 0.3};
}

ReportItem &quadroTexto(ReportBand &band, double x, double y, double w, double h, const QString &rotulo,
                        const QString &valor)
{
    quadro(band, x, y, w, h, rotulo);
    return band.label(quadroValor(x, y, w, h), valor)
        .setFont(fonte(8))
        .setShrinkToFit(kMinQuadro)
        .setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Both the logo and the name are placed, then one is hidden by its item name. Empty or undecodable
// logo bytes give a null image, so the name shows instead. The name label is returned even when it
// is the hidden one. The logo's item name is fixed, so call this once per report.
ReportItem &logoOuNome(Report &report, ReportBand &band, const QByteArray &logo, const QRectF &imagem,
                       const QString &nome, const QRectF &caixaNome, const QString &nomeItem, double minimo)
{
    const QImage figura = QImage::fromData(logo);
    report.setImage(QStringLiteral("QrImagem"), figura);
    band.image(imagem, QStringLiteral("QrImagem")).setName(QStringLiteral("QrImagem"));
    ReportItem &n = band.label(caixaNome, nome).setFont(fonte(10, true)).setShrinkToFit(minimo).setName(nomeItem);
    report.hide(figura.isNull() ? QStringLiteral("QrImagem") : nomeItem);
    return n;
}

// Returns the top of the boxes, not their bottom, so the caller still has to add the row height. A
// box without a positive width runs to the right edge: at x 200 in a largura of 277 it gets 77.
double linhaCaixas(ReportBand &band, double y, double largura, const QString &titulo, const QList<Caixa> &caixas,
                   const PoeCaixa &poe)
{
    if (!titulo.isEmpty()) {
        secao(band, y, largura, titulo);
        y += 4;
    }
    for (const Caixa &c : caixas)
        poe(band, c.x, y, c.w > 0 ? c.w : largura - c.x, c);
    return y;
}

void tituloSADT(ReportBand &band, double x, double y, double largura)
{
    band.label({x, y, largura, 5}, QStringLiteral("GUIA DE SOLICITAÇÃO E DE REALIZAÇÃO DE SERVIÇO PROFISSIONAL /"))
        .setFont(fonte(10, true))
        .alignCenter()
        .setStretch(false);
    band.label({x, y + 5, largura, 5}, QStringLiteral("SERVIÇO AUXILIAR DE DIAGNÓSTICO E TERAPIA - SP/SADT"))
        .setFont(fonte(10, true))
        .alignCenter()
        .setStretch(false);
}

// Each column starts where the previous one ends, so changing a width means shifting those after
// it. The last takes what remains, 28 for a largura of 277, hence largura must exceed 249. The
// trailing true marks money columns, which linhasExecutadas formats with dinheiro.
QList<Coluna> colunasProcedimentos(double largura, const QString &campoSeq, const QString &tituloFator)
{
    return {
        {0, 10, QStringLiteral("Seq."), campoSeq},
        {10, 18, QStringLiteral("17-Data"), QStringLiteral("Pro_Data")},
        {28, 14, QStringLiteral("18-Hora Inicial"), QStringLiteral("Pro_HrIni")},
        {42, 14, QStringLiteral("19-Hora Final"), QStringLiteral("Pro_HrFim")},
        {56, 12, QStringLiteral("20-Tabela"), QStringLiteral("Pro_TabelaTISS")},
        {68, 26, QStringLiteral("21-Código do Procedimento"), QStringLiteral("Pro_Codigo")},
        {94, 80, QStringLiteral("22-Descrição"), QStringLiteral("Pro_Nome")},
        {174, 12, QStringLiteral("23-Qtde."), QStringLiteral("Pro_Qtde")},
        {186, 10, QStringLiteral("24-Via"), QStringLiteral("Pro_Via")},
        {196, 10, QStringLiteral("25-Tec"), QStringLiteral("Pro_Tec")},
        {206, 16, tituloFator, QStringLiteral("Pro_Red")},
        {222, 27, QStringLiteral("27-Valor Unitário - R$"), QStringLiteral("Pro_ValorUnit"), true},
        {249, largura - 249, QStringLiteral("28-Valor Total-R$"), QStringLiteral("Pro_ValorTotal"), true},
    };
}

QList<Coluna> colunasProfissionais(double largura, const QString &campoSeq, const QString &campoCodigo)
{
    return {
        {0, 16, QStringLiteral("29-Seq.Ref"), campoSeq},
        {16, 18, QStringLiteral("30-Grau Part."), QStringLiteral("Grau_ID")},
        {34, 40, QStringLiteral("31-Código na Operadora/CPF"), campoCodigo},
        {74, 100, QStringLiteral("32-Nome do Profissional"), QStringLiteral("Med_Nome")},
        {174, 18, QStringLiteral("33-Conselho\nProfissional"), QStringLiteral("Med_CRMTabTISS")},
        {192, 30, QStringLiteral("34-Numero no Conselho"), QStringLiteral("Med_CRMNum")},
        {222, 12, QStringLiteral("35-UF"), QStringLiteral("Med_CRMUF")},
        {234, largura - 234, QStringLiteral("36-Código CBO"), QStringLiteral("Cbo_Codigo")},
    };
}

// Uses the same 0.3 side inset as the fields in linhasExecutadas, so headings sit exactly over
// their values.
void titulosColunas(ReportBand &band, const QList<Coluna> &colunas, double y, double altura)
{
    for (const Coluna &c : colunas)
        band.label({c.x + 0.3, y, c.w - 0.6, altura}, c.titulo).setFont(fonte(5)).setStretch(false);
}

void linhasExecutadas(Report &report, ReportListRows *linhas, ReportListRows *vazias,
                      const QList<Coluna> &procedimentos, const QList<Coluna> &profissionais, Separador separador)
{
    const double W = report.contentWidth();
    const ReportFormatter moeda = [](const QVariant &v) { return dinheiro(v); };
    // Captures the pointers by value because the report keeps this function after the layout is
    // built; both row lists must outlive its output. The choice is made when the source is
    // requested, so rows added after building still count, and vazias stands in when there are
    // none.
    auto fonteLinhas = [linhas, vazias](const ReportContext &) -> ReportRowSource * {
        return linhas->count() > 0 ? static_cast<ReportRowSource *>(linhas) : vazias;
    };
    auto separa = [&](ReportBand &b) {
        if (separador == Separador::Moldura)
            b.box({0, 0, W, 5}).setFrame();
        else
            b.hLine(0, 4.9, W, 0.1);
    };
    // Fields end at 4.7 in the 5-high band, just clear of the separator line at 4.9.
    auto campos = [&](ReportBand &b, const QList<Coluna> &colunas) {
        for (const Coluna &c : colunas)
            b.field({c.x + 0.3, 0.3, c.w - 0.6, 4.4}, c.campo)
                .setFont(fonte(7))
                .setShrinkToFit(kMinMoldura)
                .setFormat(c.valor ? moeda : formatoTexto());
        separa(b);
    };

    ReportSubDetail &sub1 = report.addSubDetail(fonteLinhas, 5);
    sub1.printWhenEmpty = true;
    campos(*sub1.detail, procedimentos);

    // Second pass over the same rows, this time for the professionals. Its 10-high header holds
    // the section bar from 1 to 4.6 and the column titles from 5 to 10; the first pass gets no
    // header here.
    ReportSubDetail &sub2 = report.addSubDetail(fonteLinhas, 5);
    sub2.printWhenEmpty = true;
    ReportBand &h2 = report.subDetailHeader(sub2, 10);
    secao(h2, 1, W, QStringLiteral("Identificação do(s) Profissiona(is) Executante(s)"));
    titulosColunas(h2, profissionais, 5, 5);
    campos(*sub2.detail, profissionais);
}

ReportResult Folha::print(bool askPrinter)
{
    return m_layout.print(askPrinter);
}

ReportResult Folha::preview(QWidget *parent)
{
    return m_layout.preview(parent);
}

ReportResult Folha::exportPdf(const QString &path, QString *error)
{
    return m_layout.exportPdf(path, error);
}

} // namespace ImpressaoGuiaPecas
