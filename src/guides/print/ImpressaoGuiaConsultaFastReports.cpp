/*
 * Builds the consultation guide's sheet from framed boxes at fixed coordinates and sends layouts
 * to the printer, a preview or a PDF. The constructor lays the sheets out before any data exists;
 * the caller then sets the frx row sources, hides what a given guide must not show and calls an
 * output method. Each output method goes through bind, which picks the row source belonging to the
 * layout. Items are hidden by name, so the names given while building are a contract with the
 * hiding code.
 */
#include "ImpressaoGuiaConsultaFastReports.h"

#include "ReportFonts.h"
#include "myProcsNumeros.h"

#include <QDate>

namespace {

const QString kSistema = QStringLiteral("Vestrel - gestão de clínicas");
constexpr double kMinPt = 6;    // values are made smaller down to this size to stay whole
constexpr double kLabelH = 3.2; // the small label at the top of a box

QFont fonte(double points, bool bold = false)
{
    return ReportFonts::font(QStringLiteral("Arial"), points, bold);
}

// "R$ 1.234,56"; a null value prints an empty box.
QString moeda(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty() ? QString() : myProcs::FormataMoeda(v.toDouble());
}

// The consultation's procedure value: a plain number with a decimal comma.
QString numero(const QVariant &v)
{
    // Null and blank values print nothing, which keeps a missing value distinct from a real zero,
    // printed as "0,00".
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    // Rounding is done by TBRound first, so the formatting only has to write two decimals.
    // QString::number uses a point whatever the locale, which makes the replacement reliable:
    // 1234.5 becomes "1234,50", without a thousands separator.
    return QString::number(myProcs::TBRound(v.toDouble(), 2), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A labelled box: the frame, its small label at the top and the value below it, made smaller
// when long so that it stays whole inside the frame. Returns the value object.
ReportItem &caixa(ReportBand &band, double x, double y, double w, double h, const QString &rotulo,
                  const QString &campo, double pontos = 8)
{
    // The value gets what the caption leaves: in a box 9 high, 9 - 3.2 - 0.3 = 5.5. A box must
    // therefore be taller than 3.5 to have room for a value.
    band.box({x, y, w, h}).setFrame();
    band.label({x + 0.6, y + 0.3, w - 1.2, kLabelH - 0.3}, rotulo).setFont(fonte(5.5)).setStretch(false);
    ReportItem &valor = band.field({x + 0.8, y + kLabelH, w - 1.6, h - kLabelH - 0.3}, campo);
    valor.setFont(fonte(pontos)).setShrinkToFit(kMinPt).setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // This default name is what the hiding methods look for; a caller may replace it through the
    // returned item.
    valor.setName(QStringLiteral("mem") + campo);
    return valor;
}

// A labelled box without a value (signatures, blank captions).
void caixaVazia(ReportBand &band, double x, double y, double w, double h, const QString &rotulo)
{
    band.box({x, y, w, h}).setFrame();
    band.label({x + 0.6, y + 0.3, w - 1.2, kLabelH - 0.3}, rotulo).setFont(fonte(5.5)).setStretch(false);
}

// The strip is 3.6 high and the sheet places the next boxes 4 below its top, leaving a gap of 0.4.
void secao(ReportBand &band, double y, double w, const QString &titulo)
{
    band.label({0, y, w, 3.6}, titulo).setFont(fonte(7, true)).setFill(QColor(225, 225, 225)).setStretch(false);
}

// Logo, title, reference number and the provider's guide number with its barcode.
void cabecalho(ReportBand &band, double largura, const QStringList &titulo, const QString &campoReferencia)
{
    band.imageField({0, 0, 40, 16}, QStringLiteral("Op_Logomarca")).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    double y = 0;
    // Each title line takes 5.5, so two lines end at 11, just above the reference number at 12; a
    // third would run into it.
    for (const QString &linha : titulo) {
        band.label({44, y, largura - 44 - 92, 5.5}, linha).setFont(fonte(11, true)).alignCenter().setStretch(false);
        y += 5.5;
    }
    band.label({44, 12, 24, 4}, QStringLiteral("ID Referência:")).setFont(fonte(7)).setStretch(false);
    band.field({68, 12, 40, 4}, campoReferencia).setFont(fonte(8, true)).setShrinkToFit(kMinPt).setName(QStringLiteral("memReferencia"));
    band.label({largura - 90, 0, 90, 3.5}, QStringLiteral("Nº Guia no Prestador:")).setFont(fonte(7)).setStretch(false);
    // Code 39 has no bars for characters outside ASCII, so a number containing them prints as text
    // alone.
    band.barcode39({largura - 90, 3.5, 90, 12.5}, QStringLiteral("NumGuiaPrestador"))
        .setShowText(true)
        .setTextWithoutBarsWhenNotAscii()
        .setFont(fonte(8))
        .setName(QStringLiteral("barNumGuiaPrestador"));
}

} // namespace

// The layouts are built while the row sources are still unset, so nothing in the build methods may
// read data directly; values are fetched by field name or by lambdas at print time.
TImpressaoGuiaConsultaFastReports::TImpressaoGuiaConsultaFastReports()
{
    buildConsulta();
    buildSADT();
    buildHonorario();
}

void TImpressaoGuiaConsultaFastReports::buildConsulta()
{
    Report &r = fastGuiaCon;
    r.setPage(QPageLayout::Portrait, 10);
    r.setTitle(QStringLiteral("Guia de Consulta"));
    const double W = r.contentWidth();
    // One guide, one band that never grows: every value is kept inside its box.
    ReportBand &b = r.band(ReportBand::Detail, 155);
    cabecalho(b, W, {QStringLiteral("GUIA DE CONSULTA")}, QStringLiteral("GuRegOrigem"));

    const double h = 9;
    caixa(b, 0, 18, 30, h, QStringLiteral("Registro ANS"), QStringLiteral("RegANS"));
    caixa(b, 32, 18, 70, h, QStringLiteral("Número da Guia Atribuído pela Operadora"), QStringLiteral("NumGuiaOperadora"));

    secao(b, 28, W, QStringLiteral("Dados do Beneficiário"));
    caixa(b, 0, 32, 60, h, QStringLiteral("Número da Carteira"), QStringLiteral("NumCarteira"));
    caixa(b, 62, 32, 28, h, QStringLiteral("Validade"), QStringLiteral("ValidadeCarteira"));
    caixa(b, 92, 32, 45, h, QStringLiteral("Atendimento a RN (Sim ou Não)"), QStringLiteral("RecemNascido"));
    // Renamed from the default memNomeSocial, so hiding the social name has to use "Memo18".
    caixa(b, 0, 42, 94, h, QStringLiteral("Nome Social"), QStringLiteral("NomeSocial")).setName(QStringLiteral("Memo18"));
    // The last box of a row takes W minus its left edge, so the row ends flush with the sheet's
    // right margin whatever the content width.
    caixa(b, 96, 42, W - 96, h, QStringLiteral("Nome"), QStringLiteral("NomePaciente"));

    secao(b, 52, W, QStringLiteral("Dados do Contratado"));
    caixa(b, 0, 56, 36, h, QStringLiteral("Código na Operadora"), QStringLiteral("CodigoOperadora"));
    caixa(b, 38, 56, 110, h, QStringLiteral("Nome do Contratado"), QStringLiteral("NomeContratadoExecutante"));
    caixa(b, 150, 56, W - 150, h, QStringLiteral("Código CNES"), QStringLiteral("CnesExecutante"));
    caixa(b, 0, 66, 92, h, QStringLiteral("Nome do Profissional Executante"), QStringLiteral("NomeProfExecutante"));
    caixa(b, 94, 66, 18, h, QStringLiteral("Conselho"), QStringLiteral("ConselhoProfExecutante"));
    caixa(b, 114, 66, 36, h, QStringLiteral("Número no Conselho"), QStringLiteral("NumeroConsProfExecutante"));
    caixa(b, 152, 66, 12, h, QStringLiteral("UF"), QStringLiteral("UFProfExecutante"));
    caixa(b, 166, 66, W - 166, h, QStringLiteral("Código CBO"), QStringLiteral("CBOProfExecutante"));

    secao(b, 76, W, QStringLiteral("Dados do Atendimento / Procedimento Realizado"));
    caixa(b, 0, 80, 70, h, QStringLiteral("Indicação de Acidente (acidente ou doença relacionada)"),
          QStringLiteral("IndicacaoAcidente"));
    caixa(b, 72, 80, 45, h, QStringLiteral("Indicador de Cobertura Especial"), QStringLiteral("CoberturaEspecial"));
    caixa(b, 119, 80, 36, h, QStringLiteral("Regime de Atendimento"), QStringLiteral("RegimeAtendimento"));
    caixa(b, 157, 80, W - 157, h, QStringLiteral("Saúde Ocupacional"), QStringLiteral("SaudeOcupacional"));
    caixa(b, 0, 90, 30, h, QStringLiteral("Data do Atendimento"), QStringLiteral("GuData"));
    caixa(b, 32, 90, 40, h, QStringLiteral("Tipo de Consulta"), QStringLiteral("TipoConsulta"));
    // The procedure of the guide's line.
    auto linha = [this](const QString &campo) {
        return [this, campo](const ReportContext &) -> QVariant {
            if (!frxProcedimento)
                return {};
            // Rewinds on each evaluation, so the sheet shows the first line even if another reader
            // has moved the cursor. With no source or no lines the box stays empty.
            frxProcedimento->first();
            return frxProcedimento->eof() ? QVariant() : frxProcedimento->value(campo);
        };
    };
    // Draws the same box as caixa, but takes its value from a function instead of a field of the
    // guide row. The name is passed in because there is no field to derive it from.
    const auto valorLinha = [](ReportBand &band, double x, double y, double w, const QString &rotulo,
                               const QString &nome, std::function<QString(const ReportContext &)> fn) {
        caixaVazia(band, x, y, w, 9, rotulo);
        band.expr({x + 0.8, y + kLabelH, w - 1.6, 9 - kLabelH - 0.3}, std::move(fn))
            .setFont(fonte(8))
            .setShrinkToFit(kMinPt)
            .setAlignment(Qt::AlignLeft | Qt::AlignTop)
            .setName(nome);
    };
    // The reader is stored inside the printing lambda, since the local linha helper no longer
    // exists when the sheet prints.
    valorLinha(b, 74, 90, 20, QStringLiteral("Tabela"), QStringLiteral("memTabela"),
               [f = linha(QStringLiteral("Tabela"))](const ReportContext &c) { return myProcs::TextoExibicao(f(c)); });
    valorLinha(b, 96, 90, 44, QStringLiteral("Código do Procedimento"), QStringLiteral("memCodigoProcedimento"),
               [f = linha(QStringLiteral("CodigoProcedimento"))](const ReportContext &c) { return myProcs::TextoExibicao(f(c)); });
    // Printed through numero, so the amount carries no currency sign. OcultaFastGuiaConsulta
    // refers to this item as memVrTotal.
    valorLinha(b, 142, 90, W - 142, QStringLiteral("Valor do Procedimento"), QStringLiteral("memVrTotal"),
               [f = linha(QStringLiteral("VrTotal"))](const ReportContext &c) { return numero(f(c)); });

    // A box 32 high for long text; the value still shrinks down to kMinPt, because the band has a
    // fixed height.
    caixa(b, 0, 100, W, 32, QStringLiteral("Observação / Justificativa"), QStringLiteral("ObservacaoJustificativa"));
    caixaVazia(b, 0, 134, 94, 14, QStringLiteral("Assinatura do Profisisonal Executante"));
    caixaVazia(b, 96, 134, W - 96, 14, QStringLiteral("Assinatura do Beneficiário ou Responsável"));
    b.label({0, 149, W, 4}, kSistema).setFont(fonte(6)).setStretch(false);
}

void TImpressaoGuiaConsultaFastReports::buildSADT()
{
    Report &r = fastGuiaSADTExameFat;
    r.setPage(QPageLayout::Landscape, 10);
}

void TImpressaoGuiaConsultaFastReports::buildHonorario()
{
    Report &r = fastHonorario;
    r.setPage(QPageLayout::Landscape, 10);
}

// Blanks the contracted party's three values and the procedure's value; frames and captions are
// separate items and still print. The names must match those given in buildConsulta. Call it
// before printing.
void TImpressaoGuiaConsultaFastReports::OcultaFastGuiaConsulta()
{
    for (const char *nome : {"memNomeContratadoExecutante", "memCodigoOperadora", "memCnesExecutante", "memVrTotal"})
        fastGuiaCon.hide(QString::fromLatin1(nome));
}

void TImpressaoGuiaConsultaFastReports::OcultaFastGuiaExames()
{
    for (const char *nome : {"memContratadoSolOperadora", "memNomeContratadoSol", "memCodigoOperadora",
                             "memNomeContratadoExecutante", "memCnesExecutante"})
        fastGuiaSADTExameFat.hide(QString::fromLatin1(nome));
}

bool TImpressaoGuiaConsultaFastReports::bind(Report &layout)
{
    // The layout is recognised by its address, so it must be this holder's own member: a copy, or
    // another report, matches nothing and gives null.
    ReportRowSource *guia = &layout == &fastGuiaCon             ? frxGuia
                            : &layout == &fastGuiaSADTExameFat ? frxSADTExame
                            : &layout == &fastHonorario        ? frxHonorario
                                                               : nullptr;
    if (!guia)
        return false;
    // Set again before each output, so a source replaced between two prints is picked up.
    layout.setRows(guia);
    return true;
}

ReportResult TImpressaoGuiaConsultaFastReports::print(Report &layout, bool askPrinter)
{
    // A layout without a row source reports Empty and the printer is not involved; preview and
    // exportPdf follow the same rule.
    return bind(layout) ? layout.print(askPrinter) : ReportResult::Empty;
}

ReportResult TImpressaoGuiaConsultaFastReports::preview(Report &layout, QWidget *parent)
{
    return bind(layout) ? layout.preview(parent) : ReportResult::Empty;
}

ReportResult TImpressaoGuiaConsultaFastReports::exportPdf(Report &layout, const QString &path, QString *error)
{
    // When the result is Empty because nothing was bound, no file is written and error is left as
    // the caller passed it.
    return bind(layout) ? layout.exportPdf(path, error) : ReportResult::Empty;
}
