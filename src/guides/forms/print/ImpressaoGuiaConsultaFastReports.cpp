/*
 * Describes printed guides as Report layouts and connects them to their data. The constructor
 * builds the layouts once from field names and lambdas rather than values, so the row sources in
 * the frx members can be set or changed afterwards. print, preview and exportPdf each go through
 * bind, which picks the source that belongs to the layout and hands it over, or the call ends with
 * Empty. The Oculta methods hide chosen values by item name, and those names are fixed while the
 * layouts are built, by caixaFastReports or by an explicit setName.
 */
#include "ImpressaoGuiaConsultaFastReports.h"

#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "ImpressaoGuiaPecas.h"
#include "myProcsNumeros.h"

#include <QDate>

using ImpressaoGuiaPecas::fonte;
using ImpressaoGuiaPecas::quadro;
using ImpressaoGuiaPecas::quadroValor;
using ImpressaoGuiaPecas::secao;

namespace {

const QString kSistema = QStringLiteral("Vestrel - gestão de clínicas");
constexpr double kMinPtFastReports = 6; // values are made smaller down to this size to stay whole

// "R$ 1.234,56"; a null value prints an empty box.
QString moeda(const QVariant &v)
{
    // Only null or blank counts as no value; a numeric zero goes on to textoMoeda and prints as an
    // amount.
    return v.isNull() || v.toString().trimmed().isEmpty() ? QString() : Forms::textoMoeda(DinheiroBanco::le(v));
}

// The consultation's procedure value: a plain number with a decimal comma.
QString numeroFastReports(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    // The thousands dots go and the decimal comma stays, so 1.234,56 prints as 1234,56.
    return Forms::textoValor(DinheiroBanco::le(v)).remove(QLatin1Char('.'));
}

// A labelled box: the frame, its small label at the top and the value below it, made smaller
// when long so that it stays whole inside the frame. Returns the value object.
ReportItem &caixaFastReports(ReportBand &band, double x, double y, double w, double h, const QString &rotulo,
                             const QString &campo, double pontos = 8)
{
    // The frame and its label are drawn apart from the value, so a caller that formats or hides
    // the returned item leaves them as they are.
    quadro(band, x, y, w, h, rotulo);
    ReportItem &valor = band.field(quadroValor(x, y, w, h), campo);
    valor.setFont(fonte(pontos)).setShrinkToFit(kMinPtFastReports).setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // This name is how the value is found later: the field CodigoOperadora becomes
    // memCodigoOperadora, which both Oculta methods hide. Changing the prefix or a field name
    // means changing their lists too.
    valor.setName(QStringLiteral("mem") + campo);
    return valor;
}

// Logo, title, reference number and the provider's guide number with its barcode.
void cabecalho(ReportBand &band, double largura, const QStringList &titulo, const QString &campoReferencia)
{
    // Three blocks share the width: the logo up to 40, the title from 44 to largura - 92 and the
    // number from largura - 90. With a largura of 190 the title gets 54.
    band.imageField({0, 0, 40, 16}, QStringLiteral("Op_Logomarca")).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    double y = 0;
    // Each title line takes 5.5, so two lines end at 11, just above the reference at 12; a third
    // would run into it.
    for (const QString &linha : titulo) {
        band.label({44, y, largura - 44 - 92, 5.5}, linha).setFont(fonte(11, true)).alignCenter().setStretch(false);
        y += 5.5;
    }
    band.label({44, 12, 24, 4}, QStringLiteral("ID Referência:")).setFont(fonte(7)).setStretch(false);
    band.field({68, 12, 40, 4}, campoReferencia)
        .setFont(fonte(8, true))
        .setShrinkToFit(kMinPtFastReports)
        .setName(QStringLiteral("memReferencia"));
    // The label's 3.5 and the barcode's 12.5 add up to 16, the height of the logo. Callers start
    // their first boxes at 17 or 18 to stay below this header.
    band.label({largura - 90, 0, 90, 3.5}, QStringLiteral("Nº Guia no Prestador:")).setFont(fonte(7)).setStretch(false);
    band.barcode39({largura - 90, 3.5, 90, 12.5}, QStringLiteral("NumGuiaPrestador"))
        .setShowText(true)
        .setTextWithoutBarsWhenNotAscii()
        .setFont(fonte(8))
        .setName(QStringLiteral("barNumGuiaPrestador"));
}

// One column of a list: where it is, its title and what its rows print.
struct ColunaFastReports
{
    // The lists fill these members by position, so their order matters. In {187, 11, "Qtde.",
    // "Qtde", {}, {}, kDireitaFastReports} the two empty braces stand for fixo and formato and are
    // needed to reach alinhamento.
    double x, w;
    QString titulo;
    QString campo;     // a field of the line, or
    QString fixo = {}; // a fixed text (empty: the column stays empty)
    ReportFormatter formato = {};
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
};

// Titles get the same inset of 0.5 at each side as the values in linhaLista, and the same
// alignment, so they stand over their values as long as both calls receive the same list.
void titulos(ReportBand &band, double y, const QList<ColunaFastReports> &colunas)
{
    for (const ColunaFastReports &c : colunas)
        band.label({c.x + 0.5, y, c.w - 1, 3.6}, c.titulo)
            .setFont(fonte(5.5))
            .setStretch(false)
            .setAlignment(c.alinhamento);
}

// One row of a list: a long value wraps in its column and the row grows whole, its frame and
// column lines with it, so it never runs over the next row.
void linhaLista(ReportBand &band, double largura, double altura, const QList<ColunaFastReports> &colunas)
{
    band.box({0, 0, largura, altura}).setFrame();
    // Starts at 1 because the left edge of the first column is already the frame's. A line is
    // drawn at the x of each later column, so the columns must be listed from left to right and
    // touch each other.
    for (int i = 1; i < colunas.size(); ++i)
        band.vLine(colunas[i].x, 0, altura);
    for (const ColunaFastReports &c : colunas) {
        // The inset is 0.4 above and below, so in a row of 4.5 the value gets 3.7.
        const QRectF r(c.x + 0.5, 0.4, c.w - 1, altura - 0.8);
        // A field wins over fixed text when both are given. With neither, nothing is drawn and the
        // cell stays empty between its lines, like Hora Final in the SP/SADT guide.
        if (!c.campo.isEmpty()) {
            ReportItem &v = band.field(r, c.campo).setFont(fonte(7)).setAlignment(c.alinhamento);
            if (c.formato)
                v.setFormat(c.formato);
        } else if (!c.fixo.isEmpty()) {
            band.label(r, c.fixo).setFont(fonte(7)).setAlignment(c.alinhamento);
        }
    }
}

// The professionals of the executed lines (SP/SADT and fee).
QList<ColunaFastReports> colunasProfissionais()
{
    // These widths are fixed and end at 252 + 25 = 277, while the frame of the row is drawn to the
    // layout's W, so a change of page or margin has to be carried into this list by hand.
    return {{0, 14, QStringLiteral("Seq.Ref."), QStringLiteral("SeqRef")},
            {14, 16, QStringLiteral("Grau Part."), QStringLiteral("GrauPart")},
            {30, 36, QStringLiteral("Código na Operadora/CPF"), QStringLiteral("CodigoOpCPF")},
            {66, 120, QStringLiteral("Nome do Profissional"), QStringLiteral("NomeProfissional")},
            {186, 18, QStringLiteral("Conselho"), QStringLiteral("ConselhoProfissional")},
            {204, 36, QStringLiteral("Número no Conselho"), QStringLiteral("NumeroConselho")},
            {240, 12, QStringLiteral("UF"), QStringLiteral("UFProfissional")},
            {252, 25, QStringLiteral("Código CBO"), QStringLiteral("CodigoCBO")}};
}

const Qt::Alignment kDireitaFastReports = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

TImpressaoGuiaConsultaFastReports::TImpressaoGuiaConsultaFastReports()
{
    // Lambdas given to the layouts keep this, so the object must stay in place for as long as its
    // reports are used.
    buildConsulta();
    buildSADT();
    buildHonorario();
    buildListaGuias();
    buildCapaLote();
    buildDetalhesLote();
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

    // Rows of boxes within a section start 10 apart, which leaves 1 between frames: the card row
    // at 32 ends at 41 and the next one starts at 42.
    const double h = 9;
    caixaFastReports(b, 0, 18, 30, h, QStringLiteral("Registro ANS"), QStringLiteral("RegANS"));
    caixaFastReports(b, 32, 18, 70, h, QStringLiteral("Número da Guia Atribuído pela Operadora"),
                     QStringLiteral("NumGuiaOperadora"));

    secao(b, 28, W, QStringLiteral("Dados do Beneficiário"));
    caixaFastReports(b, 0, 32, 60, h, QStringLiteral("Número da Carteira"), QStringLiteral("NumCarteira"));
    caixaFastReports(b, 62, 32, 28, h, QStringLiteral("Validade"), QStringLiteral("ValidadeCarteira"));
    caixaFastReports(b, 92, 32, 45, h, QStringLiteral("Atendimento a RN (Sim ou Não)"), QStringLiteral("RecemNascido"));
    // This name replaces memNomeSocial, so in this layout the value has to be looked up as Memo18.
    caixaFastReports(b, 0, 42, 94, h, QStringLiteral("Nome Social"), QStringLiteral("NomeSocial"))
        .setName(QStringLiteral("Memo18"));
    caixaFastReports(b, 96, 42, W - 96, h, QStringLiteral("Nome"), QStringLiteral("NomePaciente"));

    secao(b, 52, W, QStringLiteral("Dados do Contratado"));
    caixaFastReports(b, 0, 56, 36, h, QStringLiteral("Código na Operadora"), QStringLiteral("CodigoOperadora"));
    caixaFastReports(b, 38, 56, 110, h, QStringLiteral("Nome do Contratado"),
                     QStringLiteral("NomeContratadoExecutante"));
    caixaFastReports(b, 150, 56, W - 150, h, QStringLiteral("Código CNES"), QStringLiteral("CnesExecutante"));
    caixaFastReports(b, 0, 66, 92, h, QStringLiteral("Nome do Profissional Executante"),
                     QStringLiteral("NomeProfExecutante"));
    caixaFastReports(b, 94, 66, 18, h, QStringLiteral("Conselho"), QStringLiteral("ConselhoProfExecutante"));
    caixaFastReports(b, 114, 66, 36, h, QStringLiteral("Número no Conselho"),
                     QStringLiteral("NumeroConsProfExecutante"));
    caixaFastReports(b, 152, 66, 12, h, QStringLiteral("UF"), QStringLiteral("UFProfExecutante"));
    caixaFastReports(b, 166, 66, W - 166, h, QStringLiteral("Código CBO"), QStringLiteral("CBOProfExecutante"));

    secao(b, 76, W, QStringLiteral("Dados do Atendimento / Procedimento Realizado"));
    caixaFastReports(b, 0, 80, 70, h, QStringLiteral("Indicação de Acidente (acidente ou doença relacionada)"),
                     QStringLiteral("IndicacaoAcidente"));
    caixaFastReports(b, 72, 80, 45, h, QStringLiteral("Indicador de Cobertura Especial"),
                     QStringLiteral("CoberturaEspecial"));
    caixaFastReports(b, 119, 80, 36, h, QStringLiteral("Regime de Atendimento"), QStringLiteral("RegimeAtendimento"));
    caixaFastReports(b, 157, 80, W - 157, h, QStringLiteral("Saúde Ocupacional"), QStringLiteral("SaudeOcupacional"));
    caixaFastReports(b, 0, 90, 30, h, QStringLiteral("Data do Atendimento"), QStringLiteral("GuData"));
    caixaFastReports(b, 32, 90, 40, h, QStringLiteral("Tipo de Consulta"), QStringLiteral("TipoConsulta"));
    // The procedure of the guide's line.
    auto linha = [this](const QString &campo) {
        // What is returned is a reader, not a value: frxProcedimento is looked at when the reader
        // runs, not while the layout is built. campo is captured by copy because the reference it
        // comes from does not outlive the call.
        return [this, campo](const ReportContext &) -> QVariant {
            if (!frxProcedimento)
                return {};
            // Each reader rewinds the source, so table, code and value come from the same first
            // line wherever the source was left; further lines are not printed. An empty source
            // gives an empty value.
            frxProcedimento->first();
            return frxProcedimento->eof() ? QVariant() : frxProcedimento->value(campo);
        };
    };
    // Counterpart of caixaFastReports for computed values. There is no bound field to derive a
    // name from, so the caller supplies it, and OcultaFastGuiaConsulta depends on one of these
    // names, memVrTotal.
    const auto valorLinha = [](ReportBand &band, double x, double y, double w, const QString &rotulo,
                               const QString &nome, std::function<QString(const ReportContext &)> fn) {
        quadro(band, x, y, w, 9, rotulo);
        band.expr(quadroValor(x, y, w, 9), std::move(fn))
            .setFont(fonte(8))
            .setShrinkToFit(kMinPtFastReports)
            .setAlignment(Qt::AlignLeft | Qt::AlignTop)
            .setName(nome);
    };
    valorLinha(b, 74, 90, 20, QStringLiteral("Tabela"), QStringLiteral("memTabela"),
               [f = linha(QStringLiteral("Tabela"))](const ReportContext &c) { return myProcs::TextoExibicao(f(c)); });
    valorLinha(b, 96, 90, 44, QStringLiteral("Código do Procedimento"), QStringLiteral("memCodigoProcedimento"),
               [f = linha(QStringLiteral("CodigoProcedimento"))](const ReportContext &c) {
                   return myProcs::TextoExibicao(f(c));
               });
    valorLinha(b, 142, 90, W - 142, QStringLiteral("Valor do Procedimento"), QStringLiteral("memVrTotal"),
               [f = linha(QStringLiteral("VrTotal"))](const ReportContext &c) { return numeroFastReports(f(c)); });

    // The last blocks end at 132, 148 and 153, inside the band's 155. As the band does not grow, a
    // taller box has to take its height from another one.
    caixaFastReports(b, 0, 100, W, 32, QStringLiteral("Observação / Justificativa"),
                     QStringLiteral("ObservacaoJustificativa"));
    quadro(b, 0, 134, 94, 14, QStringLiteral("Assinatura do Profisisonal Executante"));
    quadro(b, 96, 134, W - 96, 14, QStringLiteral("Assinatura do Beneficiário ou Responsável"));
    b.label({0, 149, W, 4}, kSistema).setFont(fonte(6)).setStretch(false);
}

void TImpressaoGuiaConsultaFastReports::buildSADT()
{
    Report &r = fastGuiaSADTExameFat;
    r.setPage(QPageLayout::Landscape, 10);
    r.setTitle(QStringLiteral("Guia de SP/SADT"));
    const double W = r.contentWidth();
    const double h = 9;

    // 1. The guide's header, requester and request.
    ReportBand &b = r.band(ReportBand::Detail, 90.7);
    cabecalho(b, W,
              {QStringLiteral("GUIA DE SERVIÇO PROFISSIONAL / SERVIÇO AUXILIAR DE"),
               QStringLiteral("DIAGNÓSTICO E TERAPIA - SP/SADT")},
              QStringLiteral("GuRegOrigem"));
    caixaFastReports(b, 0, 17, 25, h, QStringLiteral("Registro ANS"), QStringLiteral("RegANS"));
    caixaFastReports(b, 27, 17, 50, h, QStringLiteral("Número da Guia Principal"), QStringLiteral("NumGuiaSolIntern"));
    caixaFastReports(b, 79, 17, 30, h, QStringLiteral("Data da Autorização"), QStringLiteral("DataAutoriz"));
    caixaFastReports(b, 111, 17, 50, h, QStringLiteral("Senha"), QStringLiteral("Senha"));
    caixaFastReports(b, 163, 17, 32, h, QStringLiteral("Data da Validade da Senha"), QStringLiteral("SenhaValidade"));
    caixaFastReports(b, 197, 17, W - 197, h, QStringLiteral("Número da Guia Atribuído pela Operadora"),
                     QStringLiteral("NumGuiaOperadora"));
    secao(b, 26.5, W, QStringLiteral("Dados do Beneficiário"));
    caixaFastReports(b, 0, 30, 50, h, QStringLiteral("Número da Carteira"), QStringLiteral("NumCarteira"));
    caixaFastReports(b, 52, 30, 26, h, QStringLiteral("Validade"), QStringLiteral("ValidadeCarteira"));
    caixaFastReports(b, 80, 30, 26, h, QStringLiteral("Atendimento a RN"), QStringLiteral("RecemNascido"));
    caixaFastReports(b, 108, 30, 84, h, QStringLiteral("Nome Social"), QStringLiteral("NomeSocial"));
    caixaFastReports(b, 194, 30, W - 194, h, QStringLiteral("Nome"), QStringLiteral("NomePaciente"));
    secao(b, 39.5, W, QStringLiteral("Dados do Solicitante"));
    caixaFastReports(b, 0, 43, 36, h, QStringLiteral("Código na Operadora"), QStringLiteral("ContratadoSolOperadora"));
    caixaFastReports(b, 38, 43, 90, h, QStringLiteral("Nome do Contratado"), QStringLiteral("NomeContratadoSol"));
    caixaFastReports(b, 130, 43, 90, h, QStringLiteral("Nome do Profissional Solicitante"),
                     QStringLiteral("NomeProfSolicitante"));
    caixaFastReports(b, 222, 43, 16, h, QStringLiteral("Conselho"), QStringLiteral("ConselhoProfSol"));
    caixaFastReports(b, 240, 43, W - 240, h, QStringLiteral("Número no Conselho"), QStringLiteral("NumeroConsSol"));
    caixaFastReports(b, 0, 52.5, 12, h, QStringLiteral("UF"), QStringLiteral("UFProfSol"));
    caixaFastReports(b, 14, 52.5, 24, h, QStringLiteral("Código CBO"), QStringLiteral("CBOSol"));
    quadro(b, 40, 52.5, W - 40, h, QStringLiteral("Assinatura do Profissional Solicitante"));
    secao(
        b, 62, W,
        QStringLiteral("Dados do SolicitanteDados da Solicitação / Procedimentos ou Ítens Assistenciais Solicitados"));
    caixaFastReports(b, 0, 65.6, 40, 21, QStringLiteral("Caráter do Atendimento"),
                     QStringLiteral("CaraterAtendimento"));
    caixaFastReports(b, 42, 65.6, 30, 21, QStringLiteral("Data da Solicitação"), QStringLiteral("DataSolicita"));
    caixaFastReports(b, 74, 65.6, 158, 21, QStringLiteral("Indicação Clínica"), QStringLiteral("IndicacaoClinica"));
    caixaFastReports(b, 234, 65.6, W - 234, 21, QStringLiteral("Indicador de Cobertura Especial"),
                     QStringLiteral("CoberturaEspecial"));
    // This list is used twice, for the titles at the foot of this band and for the rows of the
    // sub-detail, which keeps the two aligned. The last width is W - 257 so that the table closes
    // on the frame.
    const QList<ColunaFastReports> solicitados = {
        {0, 16, QStringLiteral("Tabela"), QStringLiteral("Tabela")},
        {16, 50, QStringLiteral("Código do Procedimento ou Ítem Assistêncial"), QStringLiteral("CodigoProcedimento")},
        {66, 171, QStringLiteral("Descrição"), QStringLiteral("Descricao")},
        {237, 20, QStringLiteral("Qtde. Sol."), QStringLiteral("QtdeSol"), {}, {}, kDireitaFastReports},
        {257, W - 257, QStringLiteral("Qtde. Aut."), QStringLiteral("Qtde"), {}, {}, kDireitaFastReports}};
    // Titles at 86.9 are 3.6 high and end at 90.5, just inside the band's 90.7, so the first
    // requested row, which belongs to the next band, follows directly under them.
    titulos(b, 86.9, solicitados);

    // 2. The requested lines.
    auto &sol = r.addSubDetail([this](const ReportContext &) { return frxProSADTExameSol; }, 4.5);
    // The rows come from a lambda and not from a stored pointer, so frxProSADTExameSol may be
    // replaced after the layout is built.
    linhaLista(*sol.detail, W, 4.5, solicitados);

    // 3. The executant and the attendance, once.
    auto &exe = r.addSubDetail([this](const ReportContext &) { return frxSADTExameBand; }, 34.3);
    // Driven by frxSADTExameBand, not by the lines, so the number of executed procedures does not
    // repeat this block. The heading of the professionals further down uses the same source.
    ReportBand &e = *exe.detail;
    secao(e, 0, W, QStringLiteral("Dados do Contratado Executante"));
    caixaFastReports(e, 0, 4, 36, h, QStringLiteral("Código na Operadora"), QStringLiteral("CodigoOperadora"));
    caixaFastReports(e, 38, 4, 150, h, QStringLiteral("Nome do Contratado"),
                     QStringLiteral("NomeContratadoExecutante"));
    caixaFastReports(e, 190, 4, 30, h, QStringLiteral("Código CNES"), QStringLiteral("CnesExecutante"));
    secao(e, 13.5, W, QStringLiteral("Dados do Atendimento"));
    caixaFastReports(e, 0, 17.5, 55, h, QStringLiteral("Tipo de Atendimento"), QStringLiteral("TipoAtendimento"));
    caixaFastReports(e, 57, 17.5, 60, h, QStringLiteral("Indicação de Acidente (acidente ou doença relacionada)"),
                     QStringLiteral("IndicacaoAcidente"));
    caixaFastReports(e, 119, 17.5, 45, h, QStringLiteral("Tipo de Consulta"), QStringLiteral("TipoConsulta"));
    caixaFastReports(e, 166, 17.5, 60, h, QStringLiteral("Motivo do Encerramento do Atendimento"),
                     QStringLiteral("MotivoEncerraAtendD"));
    caixaFastReports(e, 228, 17.5, W - 228, h, QStringLiteral("Saúde Ocupacional"), QStringLiteral("SaudeOcupacional"));
    secao(e, 27, W, QStringLiteral("Dados da Execução / Procedimentos e Exames Realizados"));
    // Each x is the previous x plus its width, as in 70 + 24 = 94, so widening one column shifts
    // the ones after it; the last takes what W leaves.
    const QList<ColunaFastReports> executados = {
        {0, 7, QString(), QStringLiteral("SeqRef")},
        {7, 18, QStringLiteral("Data"), QStringLiteral("DataRealizacao")},
        {25, 17, QStringLiteral("Hora Inicial"), QString(), QStringLiteral("__:__ a __:__")},
        {42, 17, QStringLiteral("Hora Final"), QString()},
        {59, 11, QStringLiteral("Tabela"), QStringLiteral("Tabela")},
        {70, 24, QStringLiteral("Código do Procedimento"), QStringLiteral("CodigoProcedimento")},
        {94, 93, QStringLiteral("Descrição"), QStringLiteral("Descricao")},
        {187, 11, QStringLiteral("Qtde."), QStringLiteral("Qtde"), {}, {}, kDireitaFastReports},
        {198, 9, QStringLiteral("Via"), QString()},
        {207, 9, QStringLiteral("Tec."), QString()},
        {216, 17, QStringLiteral("Fator Red./Acres."), QStringLiteral("FatRedAcresc"), {}, {}, kDireitaFastReports},
        {233, 22, QStringLiteral("Valor unitário (R$)"), QStringLiteral("VrUnit"), {}, moeda, kDireitaFastReports},
        {255, W - 255, QStringLiteral("Valor Total (R$)"), QStringLiteral("VrTotal"), {}, moeda, kDireitaFastReports}};
    // 30.7 + 3.6 = 34.3, the full height of this band, so the executed rows join their titles
    // without a gap.
    titulos(e, 30.7, executados);

    // 4. The executed lines: the times are written by hand, the route and technique stay empty.
    auto &exec = r.addSubDetail([this](const ReportContext &) { return frxProSADTExameExec; }, 4.5);
    linhaLista(*exec.detail, W, 4.5, executados);

    // 5. and 6. The professionals of the lines.
    auto &tit = r.addSubDetail([this](const ReportContext &) { return frxSADTExameBand; }, 7.8);
    // Heading and titles are a sub-detail of their own so that they come between the executed rows
    // and the professionals. They fill its height exactly: 4.2 + 3.6 = 7.8.
    secao(*tit.detail, 0.5, W, QStringLiteral("Identificação do(s) Proficional(is) Executante(s)"));
    titulos(*tit.detail, 4.2, colunasProfissionais());
    // The executed lines are walked a second time here, now for their professional columns. SeqRef
    // is printed in both tables and ties a professional to a line.
    auto &pro = r.addSubDetail([this](const ReportContext &) { return frxProSADTExameExec; }, 4.5);
    linhaLista(*pro.detail, W, 4.5, colunasProfissionais());

    // 7. Series dates, observation and totals, after the last line.
    ReportBand &s = r.band(ReportBand::Summary, 43.5);
    s.label({0, 0, W, 3.6},
            QStringLiteral("Data de Realização de Procedimentos em Série - Assinatura do Beneficiário ou Responsável"))
        .setFont(fonte(7, true))
        .setFill(QColor(225, 225, 225))
        .setStretch(false);
    // Eight entries in two rows of four: i = 5 leaves remainder 1 and integer quotient 1, so x = W
    // / 4 and y = 4 + 4.5 = 8.5. The second row ends at 13, where the observation box begins.
    for (int i = 0; i < 8; ++i)
        s.label({(i % 4) * W / 4, 4 + (i / 4) * 4.5, W / 4, 4.5},
                QStringLiteral("%1- ____/____/________  ___________________________").arg(i + 1))
            .setFont(fonte(7))
            .setStretch(false);
    // This box ends at 34, and the totals at 34.5 with a height of 9 end at 43.5, exactly the
    // band's height, so a taller box here needs a taller band.
    caixaFastReports(s, 0, 13, W, 21, QStringLiteral("Observação / Justificativa"),
                     QStringLiteral("ObservacaoJustificativa"));
    // Seven boxes and six gaps of 2: with a W of 277 each box is about 37.9 wide. The literals 6
    // and 7 must follow the number of labels.
    const double tw = (W - 6 * 2) / 7;
    const QStringList totais = {QStringLiteral("Total de Procedimentos (R$)"),
                                QStringLiteral("Total de Taxas e Aluguéis (R$)"),
                                QStringLiteral("Total de Materiais (R$)"),
                                QStringLiteral("Total de OPME (R$)"),
                                QStringLiteral("Total de Medicamentos (R$)"),
                                QStringLiteral("Total de Gases Medicinais (R$)"),
                                QStringLiteral("Total Geral (R$)")};
    for (int i = 0; i < totais.size(); ++i) {
        const double x = i * (tw + 2);
        // Just the first and the last box carry a value; the five between them are labelled
        // frames. The test goes by position in totais, so a label added at either end would
        // receive the wrong field.
        if (i == 0)
            caixaFastReports(s, x, 34.5, tw, h, totais[i], QStringLiteral("VrTotalProced"))
                .setFormat(moeda)
                .alignRight();
        else if (i == totais.size() - 1)
            caixaFastReports(s, x, 34.5, tw, h, totais[i], QStringLiteral("VrTotalGerarl"))
                .setFormat(moeda)
                .alignRight();
        else
            quadro(s, x, 34.5, tw, h, totais[i]);
    }

    // 8. Signatures and the page number on every page.
    ReportBand &f = r.band(ReportBand::PageFooter, 13.5);
    // The signatures end at 9.5 and the text line at 13.5, which uses up the footer.
    quadro(f, 0, 0.5, 90, 9, QStringLiteral("Assinatura do responsável pela Autorização"));
    quadro(f, 92, 0.5, 90, 9, QStringLiteral("Assinatura do Beneficiário Responsável"));
    quadro(f, 184, 0.5, W - 184, 9, QStringLiteral("Assinatura do Contratado"));
    f.label({0, 10, 150, 3.5}, kSistema).setFont(fonte(6)).setStretch(false);
    f.text({W - 60, 10, 60, 3.5}, QStringLiteral("Página: [Page] de [TotalPages#]")).setFont(fonte(7)).alignRight();
}

void TImpressaoGuiaConsultaFastReports::buildHonorario()
{
    Report &r = fastHonorario;
    r.setPage(QPageLayout::Landscape, 10);
    r.setTitle(QStringLiteral("Guia de Honorários"));
    const double W = r.contentWidth();
    const double h = 9;

    ReportBand &b = r.band(ReportBand::Detail, 86);
    // The reference printed here is GuID, while the consultation and SP/SADT sheets print
    // GuRegOrigem.
    cabecalho(b, W, {QStringLiteral("GUIA DE HONORÁRIOS")}, QStringLiteral("GuID"));
    caixaFastReports(b, 0, 17, 25, h, QStringLiteral("Registro ANS"), QStringLiteral("RegANS"));
    caixaFastReports(b, 27, 17, 60, h, QStringLiteral("Número da Guia de Solicitação de Internação"),
                     QStringLiteral("NumGuiaSolIntern"));
    caixaFastReports(b, 89, 17, 50, h, QStringLiteral("Senha"), QStringLiteral("Senha"));
    caixaFastReports(b, 141, 17, 70, h, QStringLiteral("Número da Guia Atribuído pela Operadora"),
                     QStringLiteral("NumGuiaOperadora"));
    secao(b, 26.5, W, QStringLiteral("Dados do Beneficiário"));
    caixaFastReports(b, 0, 30, 55, h, QStringLiteral("Número da Carteira"), QStringLiteral("NumCarteira"));
    caixaFastReports(b, 57, 30, 95, h, QStringLiteral("Nome Social"), QStringLiteral("NomeSocial"));
    caixaFastReports(b, 154, 30, 25, h, QStringLiteral("Atendimento a RN"), QStringLiteral("RecemNascido"));
    caixaFastReports(b, 181, 30, W - 181, h, QStringLiteral("Nome"), QStringLiteral("NomePaciente"));
    secao(b, 39.5, W, QStringLiteral("Dados do Contratado (onde foi executado o procedimento)"));
    // The place of execution is read from the contractor fields that the SP/SADT sheet prints as
    // the requester, together with CnesSolicitante, so the rows bound to this sheet have to carry
    // the hospital in them.
    caixaFastReports(b, 0, 43, 36, h, QStringLiteral("Código na Operadora"), QStringLiteral("ContratadoSolOperadora"));
    caixaFastReports(b, 38, 43, 150, h, QStringLiteral("Nome do Hospital/Local"), QStringLiteral("NomeContratadoSol"));
    caixaFastReports(b, 190, 43, 30, h, QStringLiteral("Código CNES"), QStringLiteral("CnesSolicitante"));
    secao(b, 52.5, W, QStringLiteral("Dados do Contratado Executante"));
    caixaFastReports(b, 0, 56, 36, h, QStringLiteral("Código na Operadora"), QStringLiteral("CodigoOperadora"));
    caixaFastReports(b, 38, 56, 150, h, QStringLiteral("Nome do Contratado"),
                     QStringLiteral("NomeContratadoExecutante"));
    caixaFastReports(b, 190, 56, 30, h, QStringLiteral("Código CNES"), QStringLiteral("CnesExecutante"));
    secao(b, 65.5, W, QStringLiteral("Dados da internação"));
    caixaFastReports(b, 0, 69, 45, h, QStringLiteral("Data do início do Faturamento"), QStringLiteral("DataInicioFat"));
    caixaFastReports(b, 47, 69, 45, h, QStringLiteral("Data do fim do Faturamento"), QStringLiteral("DatafimFat"));
    secao(b, 78.5, W, QStringLiteral("Procedimentos Realizados"));
    // Unlike in the SP/SADT table, times, route and technique are bound to fields, so they print
    // what the line holds.
    const QList<ColunaFastReports> linhas = {
        {0, 7, QString(), QStringLiteral("SeqRef")},
        {7, 18, QStringLiteral("Data"), QStringLiteral("DataRealizacao")},
        {25, 14, QStringLiteral("Hora inicial"), QStringLiteral("HoraInicial")},
        {39, 14, QStringLiteral("Hora final"), QStringLiteral("HoraFinal")},
        {53, 11, QStringLiteral("Tabela"), QStringLiteral("Tabela")},
        {64, 24, QStringLiteral("Código do Procedimento"), QStringLiteral("CodigoProcedimento")},
        {88, 93, QStringLiteral("Descrição"), QStringLiteral("Descricao")},
        {181, 11, QStringLiteral("Qtde."), QStringLiteral("Qtde"), {}, {}, kDireitaFastReports},
        {192, 10, QStringLiteral("Via"), QStringLiteral("Via")},
        {202, 16, QStringLiteral("Tec/Acresc"), QStringLiteral("Tecnica")},
        {218, 15, QStringLiteral("Fator Red."), QStringLiteral("FatRedAcresc"), {}, {}, kDireitaFastReports},
        {233, 22, QStringLiteral("Valor Unitário - R$"), QStringLiteral("VrUnit"), {}, moeda, kDireitaFastReports},
        {255, W - 255, QStringLiteral("Valor Total - R$"), QStringLiteral("VrTotal"), {}, moeda, kDireitaFastReports}};
    // The titles end at 82.2 + 3.6 = 85.8, just inside the 86 of the band, and the procedure rows
    // follow.
    titulos(b, 82.2, linhas);

    // frxProHonorario feeds two sub-details, the procedures here and the professionals after their
    // heading. They are added in the order in which they appear on the sheet, so keep these calls
    // in sequence.
    auto &lin = r.addSubDetail([this](const ReportContext &) { return frxProHonorario; }, 4.5);
    linhaLista(*lin.detail, W, 4.5, linhas);
    // Driven by frxHonorarioBand and not by the lines, so the heading is not repeated for each
    // procedure.
    auto &tit = r.addSubDetail([this](const ReportContext &) { return frxHonorarioBand; }, 8);
    secao(*tit.detail, 0.5, W, QStringLiteral("Identificação do(s) Profissional(is) Executante(s)"));
    titulos(*tit.detail, 4.2, colunasProfissionais());
    auto &pro = r.addSubDetail([this](const ReportContext &) { return frxProHonorario; }, 4.5);
    linhaLista(*pro.detail, W, 4.5, colunasProfissionais());

    // Observation, the fee total and the signature on every page.
    ReportBand &f = r.band(ReportBand::PageFooter, 25);
    // The footer has a fixed share of the page, so its parts are fitted into 25: this box and the
    // signature both end at 20 and the page line at 24.5.
    caixaFastReports(f, 0, 1, 160, 19, QStringLiteral("Observação / Justificativa"),
                     QStringLiteral("ObservacaoJustificativa"));
    caixaFastReports(f, 162, 1, 55, h, QStringLiteral("Valor total dos honorários"), QStringLiteral("VrTotalGerarl"))
        .setFormat(moeda);
    caixaFastReports(f, 219, 1, W - 219, h, QStringLiteral("Data de emissão"), QStringLiteral("DataAtendimento"));
    quadro(f, 162, 11, W - 162, h, QStringLiteral("Assinatura do Profissional Executante"));
    f.label({0, 21, 150, 3.5}, kSistema).setFont(fonte(6)).setStretch(false);
    f.text({W - 60, 21, 60, 3.5}, QStringLiteral("Página: [Page] de [TotalPages#]")).setFont(fonte(7)).alignRight();
}

void TImpressaoGuiaConsultaFastReports::OcultaFastGuiaConsulta()
{
    // Only the values are hidden; their frames and labels are separate items and still print.
    // Nothing here shows them again, so the choice stays with fastGuiaCon for later prints.
    // memVrTotal is named through valorLinha, the other three by caixaFastReports.
    for (const char *nome : {"memNomeContratadoExecutante", "memCodigoOperadora", "memCnesExecutante", "memVrTotal"})
        fastGuiaCon.hide(QString::fromLatin1(nome));
}

void TImpressaoGuiaConsultaFastReports::OcultaFastGuiaExames()
{
    // The first two names belong to the requester's section in the detail band, the other three to
    // the executant's sub-detail. They must match what caixaFastReports builds from the field
    // names in buildSADT.
    for (const char *nome : {"memContratadoSolOperadora", "memNomeContratadoSol", "memCodigoOperadora",
                             "memNomeContratadoExecutante", "memCnesExecutante"})
        fastGuiaSADTExameFat.hide(QString::fromLatin1(nome));
}

bool TImpressaoGuiaConsultaFastReports::bind(Report &layout)
{
    // Layouts are recognised by address, so the argument has to be one of this object's own
    // reports; a copy, or a report of another instance, ends in nullptr. A new layout needs a
    // branch here as well as its build method.
    ReportRowSource *guia = &layout == &fastGuiaCon            ? frxGuia
                            : &layout == &fastGuiaSADTExameFat ? frxSADTExame
                            : &layout == &fastHonorario        ? frxHonorario
                            : &layout == &fastListaGuias       ? frxListaGuias
                            : &layout == &fastCapaLote         ? frxCapaLote
                            : &layout == &fastDetalhesLote     ? frxGLotes
                                                               : nullptr;
    // Two cases meet here, a layout that is not recognised and a known one whose source is null.
    // In both the report has not been touched yet.
    if (!guia)
        return false;
    // Done again on each call, so a source swapped between two prints is picked up. The list and
    // lot layouts get their extra binding after the main rows are in place.
    layout.setRows(guia);
    if (&layout == &fastListaGuias)
        bindListaGuias();
    if (&layout == &fastCapaLote || &layout == &fastDetalhesLote)
        bindLote(layout);
    return true;
}

ReportResult TImpressaoGuiaConsultaFastReports::print(Report &layout, bool askPrinter)
{
    // When bind fails the report is not asked to print at all, so askPrinter has no effect.
    return bind(layout) ? layout.print(askPrinter) : ReportResult::Empty;
}

ReportResult TImpressaoGuiaConsultaFastReports::preview(Report &layout, QWidget *parent)
{
    return bind(layout) ? layout.preview(parent) : ReportResult::Empty;
}

ReportResult TImpressaoGuiaConsultaFastReports::exportPdf(Report &layout, const QString &path, QString *error)
{
    // When bind fails, path is not used and error is left as the caller had it, so test the result
    // for Empty rather than relying on an error text.
    return bind(layout) ? layout.exportPdf(path, error) : ReportResult::Empty;
}
