/*
 * Lays out and previews one consultation guide on a single form. The free function imprime reads
 * the print row, stops when it is empty, and otherwise builds the form object from it. The
 * constructor places captions and boxes at millimetre positions; the boxes are bound to column
 * names and filled from a one-row list, while the title values and the observation are written in
 * as text at build time. A column renamed in the print row must therefore be renamed both in the
 * box tables and in the direct guia.value reads.
 */
#include "ImpGuiaConsultaRv300.h"

#include "GuiaAntigaImpressaoDados.h"
#include "ImpressaoGuiaPecas.h"
#include "myProcsNumeros.h"

using ImpressaoGuiaPecas::Caixa;
using ImpressaoGuiaPecas::fonte;
using ImpressaoGuiaPecas::formatoTexto;
using ImpressaoGuiaPecas::linhaCaixas;
using ImpressaoGuiaPecas::moldura;
using ImpressaoGuiaPecas::PoeCaixa;
using ImpressaoGuiaPecas::secao;
using ImpressaoGuiaPecas::texto;

namespace {

// Smallest point size to which a value, or the operator's name printed in place of the logo, may
// shrink.
constexpr double kMinPt = 5;

// A null or blank value leaves its box empty instead of reaching the money formatter; a stored 0
// is not blank and is still formatted.
QString dinheiro(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty() ? QString() : ImpressaoGuiaPecas::dinheiro(v);
}

// A framed box with its small caption and the value; centred values where the guide centres them.
void caixa(ReportBand &band, double x, double y, double w, const QString &rotulo, const QString &campo,
           bool centro = false, ReportFormatter formato = {})
{
    // The frame is 9 mm high. The value starts 3.6 mm down, under the caption, and is 5 mm high,
    // so it ends at 8.6 mm, inside the frame; 0.7 mm is kept free on both sides, hence w - 1.4.
    moldura(band, x, y, w, 9, rotulo);
    ReportItem &f = band.field({x + 0.7, y + 3.6, w - 1.4, 5}, campo).setFont(fonte(8)).setShrinkToFit(kMinPt);
    // The item name derives from the column, so Pac_Nome becomes qrPac_Nome; a column used in two
    // boxes would give two items the same name.
    f.setName(QStringLiteral("qr") + campo);
    // An empty ReportFormatter tests false, and the box then falls back to the plain text format.
    f.setFormat(formato ? formato : formatoTexto());
    if (centro)
        f.alignCenter();
}

} // namespace

QString TTISSImpGuiaConsultaRv300::legenda()
{
    return QStringLiteral("Impressão de Guia de Consulta v3.00.XX");
}

QString TTISSImpGuiaConsultaRv300::linhasEmBranco()
{
    // Three runs of 110 underscores joined by two line breaks, without a trailing break that would
    // add a fourth line.
    const QString linha(110, QLatin1Char('_'));
    return linha + QLatin1Char('\n') + linha + QLatin1Char('\n') + linha;
}

// The base is initialised before the members, so Folha receives RepTissGuiaConsulta before that
// report is constructed; the body is the first place where it can be set up. The list holds
// exactly one row, which makes the Detail band print once.
TTISSImpGuiaConsultaRv300::TTISSImpGuiaConsultaRv300(const QVariantMap &guia)
    : Folha(RepTissGuiaConsulta), m_guia(QList<QVariantMap>{guia})
{
    Report &r = RepTissGuiaConsulta;
    r.setPage(QPageLayout::Portrait, 10, 10, 10, 10);
    r.setTitle(QStringLiteral("Guia de Consulta"));
    // Read after setPage because it depends on orientation and margins: A4 portrait gives 210 - 2
    // x 10 = 190 mm. Positions written with W follow a change of margins, the fixed column
    // positions below do not.
    const double W = r.contentWidth();

    ReportBand &t = r.band(ReportBand::Title, 24);
    // 145 x 58 pixels at 96 dpi
    ImpressaoGuiaPecas::logoOuNome(r, t, guia.value(QStringLiteral("Op_Logomarca")).toByteArray(),
                                   {0, 0, 38.4, 15.3}, guia.value(QStringLiteral("Op_Nome")).toString(),
                                   {0, 16, 70, 6}, QStringLiteral("qrLbCVNNOME"), kMinPt)
        .setFont(fonte(9, true));
    t.label({W / 2 - 40, 4, 80, 8}, QStringLiteral("GUIA DE CONSULTA")).setFont(fonte(13, true)).alignCenter().setStretch(false);
    t.label({W - 62, 2, 8, 5}, QStringLiteral("Nº")).setFont(fonte(8, true)).setStretch(false);
    // the title prints before the rows: its values are the guide's, set here
    t.label({W - 54, 2, 54, 5}, guia.value(QStringLiteral("Con_NumGuia")).toString())
        .setFont(fonte(10, true))
        .setName(QStringLiteral("qrNumGuia"));
    t.label({W - 62, 9, 16, 5}, QStringLiteral("Consulta:")).setFont(fonte(7)).setStretch(false);
    t.label({W - 46, 9, 46, 5}, texto(guia.value(QStringLiteral("Con_Codigo"))))
        .setFont(fonte(7))
        .setName(QStringLiteral("qrConCodigo"));
    t.label({W - 14, 16, 14, 4}, QStringLiteral("sistema")).setFont(fonte(5)).setStretch(false);

    ReportBand &d = r.band(ReportBand::Detail, 128);
    // Adapts caixa to the callback linhaCaixas expects. The height argument is left unnamed
    // because caixa draws its boxes 9 mm high whatever is passed.
    const PoeCaixa poe = [](ReportBand &b, double x, double y, double w, const Caixa &c) {
        caixa(b, x, y, w, c.rotulo, c.campo, c.centro, c.formato);
    };
    // The returned y is carried from row to row: the next row starts 11 mm further down, 9 mm for
    // a box and 2 mm of gap. Across a row the boxes also stand 2 mm apart, for example 0 + 40 + 2
    // = 42.
    double y = linhaCaixas(d, 0, W, {},
                           {{0, 40, QStringLiteral("Registro ANS:"), QStringLiteral("Op_RegANS")},
                            {42, 0, QStringLiteral("Numero da Guia Atribuido pela Operadora"),
                             QStringLiteral("Con_NumAtribOp")}},
                           poe);
    // In these entries the formatter comes before the centring flag, the reverse of caixa's
    // parameters, so a centred box without a formatter needs the {} in between.
    y = linhaCaixas(d, y + 11, W, QStringLiteral("Dados do Beneficiário"),
                    {{0, 80, QStringLiteral("Número da Carteira"), QStringLiteral("Pac_Matricula")},
                     {82, 50, QStringLiteral("Validade da Carteira"), QStringLiteral("Pac_Validade"), {}, true},
                     {134, 0, QStringLiteral("Atendimento ao RN"), QStringLiteral("Con_AtendRN"), {}, true}},
                    poe);
    y = linhaCaixas(d, y + 11, W, {},
                    {{0, 130, QStringLiteral("Nome"), QStringLiteral("Pac_Nome")},
                     {132, 0, QStringLiteral("Número do Cartão Nacional de Saúde"), QStringLiteral("Pac_SUS")}},
                    poe);
    y = linhaCaixas(d, y + 11, W, QStringLiteral("Dados do Contratado"),
                    {{0, 50, QStringLiteral("Código da Operadora / CNPJ"), QStringLiteral("Con_ContratSolOpCNPJ")},
                     {52, 100, QStringLiteral("Nome do Contratado"), QStringLiteral("Con_ContratadoSol")},
                     {154, 0, QStringLiteral("Código CNES"), QStringLiteral("Con_Contratado_Cnes")}},
                    poe);
    y = linhaCaixas(d, y + 11, W, {},
                    {{0, 90, QStringLiteral("Nome do Profissional Executante"), QStringLiteral("Med_Nome")},
                     {92, 24, QStringLiteral("Conselho Profiss"), QStringLiteral("Med_Conselho")},
                     {118, 34, QStringLiteral("Número do Conselho"), QStringLiteral("Med_CRMNum")},
                     {154, 10, QStringLiteral("UF"), QStringLiteral("Med_CRMUF")},
                     {166, 0, QStringLiteral("Código CBO'S"), QStringLiteral("Med_CRMTabTISS")}},
                    poe);
    y = linhaCaixas(d, y + 11, W, QStringLiteral("Dados do Atendimento / Procedimento Realizado"),
                    {{0, 50, QStringLiteral("Indicação de Acidente"), QStringLiteral("Con_IndicaAcidente")}}, poe);
    // The result is dropped here, since the blocks below stand at fixed heights. A row added above
    // means moving them and enlarging the 128 mm band as well.
    linhaCaixas(d, y + 11, W, {},
                {{0, 36, QStringLiteral("Data do Atendimento"), QStringLiteral("Con_Data")},
                 {38, 30, QStringLiteral("Tipo de Consulta"), QStringLiteral("Con_TipoConsulta")},
                 {70, 24, QStringLiteral("Código Tabela"), QStringLiteral("Pro_TabelaTISS")},
                 {96, 50, QStringLiteral("Código do Procedimento"), QStringLiteral("Pro_Codigo")},
                 {148, 0, QStringLiteral("Valor do Procedimento"), QStringLiteral("Pro_Valor"),
                  [](const QVariant &v) { return dinheiro(v); }}},
                poe);
    d.box({0, 89, W, 16}).setFrame();
    d.label({0.5, 89.2, 60, 3}, QStringLiteral("Observação")).setFont(fonte(5.5)).setStretch(false);
    // Trimmed first, so an observation made of spaces counts as empty and gives the lines for
    // handwriting.
    const QString observacao = guia.value(QStringLiteral("Con_ObservacaoGuia")).toString().trimmed();
    d.label({0.7, 92.6, W - 1.4, 12}, observacao.isEmpty() ? linhasEmBranco() : observacao)
        .setFont(fonte(8))
        .setAlignment(Qt::AlignLeft | Qt::AlignTop)
        .setName(QStringLiteral("qrMemoObserv"));
    // The two signature boxes leave 1 mm on either side of the middle: with W = 190 they run from
    // 0 to 94 and from 96 to 190. The signing lines are 81 mm long, and the boxes end at 127 mm,
    // within the band's 128.
    d.box({0, 107, W / 2 - 1, 20}).setFrame();
    d.label({0.5, 107.2, W / 2 - 2, 3}, QStringLiteral("Assinatura do Profissional Executante")).setFont(fonte(5.5));
    d.hLine(6, 123, W / 2 - 14);
    d.box({W / 2 + 1, 107, W / 2 - 1, 20}).setFrame();
    d.label({W / 2 + 1.5, 107.2, W / 2 - 2, 3}, QStringLiteral("Assinatura do Beneficiário ou Responsável"))
        .setFont(fonte(5.5));
    d.hLine(W / 2 + 7, 123, W / 2 - 14);

    // The report is given the address of a member, so this object has to stay alive until the
    // preview or export is done.
    r.setRows(&m_guia);
}

namespace ImpGuiaConsultaRv300 {

QVariantMap linha(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    return GuiaAntigaImpressaoDados::consulta(conn, cliId, conCodigo);
}

ReportResult imprime(DbConnection &conn, qint64 cliId, qint64 conCodigo, QWidget *parent)
{
    const QVariantMap guia = linha(conn, cliId, conCodigo);
    if (guia.isEmpty())
        return ReportResult::Empty;
    // The form lives on the stack and is gone when this call returns, so the preview cannot
    // outlast it.
    TTISSImpGuiaConsultaRv300 imp(guia);
    return imp.preview(parent);
}

} // namespace ImpGuiaConsultaRv300
