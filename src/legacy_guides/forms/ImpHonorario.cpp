#include "ImpHonorario.h"

#include "ReportFonts.h"
#include "myProcsNumeros.h"

#include <QEventLoop>
#include <QImage>
#include <QTimer>

namespace {

constexpr double kMinPt = 5;

QFont fonte(double points, bool bold = false)
{
    return ReportFonts::font(QStringLiteral("Arial"), points, bold);
}

QString texto(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm"));
    return myProcs::TextoExibicao(v);
}

QString dinheiro(const QVariant &v)
{
    return v.isNull() ? QString() : myProcs::FormataMoeda(v.toDouble()).remove(QStringLiteral("R$ "));
}

void caixa(ReportBand &band, double x, double y, double w, const QString &rotulo, const QString &campo,
           ReportFormatter formato = {})
{
    band.box({x, y, w, 8}).setFrame();
    band.label({x + 0.5, y + 0.2, w - 1, 3}, rotulo).setFont(fonte(5.5)).setStretch(false);
    ReportItem &f = band.field({x + 0.7, y + 3.4, w - 1.4, 4.4}, campo).setFont(fonte(8)).setShrinkToFit(kMinPt);
    f.setFormat(formato ? formato : ReportFormatter([](const QVariant &v) { return texto(v); }));
}

void secao(ReportBand &band, double y, double w, const QString &titulo)
{
    band.label({0, y, w, 3.6}, titulo).setFont(fonte(7, true)).setFill(QColor(225, 225, 225)).setStretch(false);
}

struct Coluna
{
    double x, w;
    QString titulo;
    QString campo;
    bool valor = false;
};

} // namespace

TTISSImpHonorario::TTISSImpHonorario(const QVariantMap &guia, const QList<QVariantMap> &linhas)
    : m_guia(QList<QVariantMap>{guia}), m_linhas(linhas), m_linhasVazias(QList<QVariantMap>{QVariantMap{}})
{
    Report &r = RepTissGuia;
    r.setPage(QPageLayout::Landscape, 10, 8, 10, 8);
    r.setTitle(QStringLiteral("Guia de Honorário"));
    const double W = r.contentWidth();
    const ReportFormatter moeda = [](const QVariant &v) { return dinheiro(v); };

    ReportBand &t = r.band(ReportBand::Title, 20);
    const QImage logo = QImage::fromData(guia.value(QStringLiteral("Op_Logomarca")).toByteArray());
    r.setImage(QStringLiteral("QrImagem"), logo);
    t.image({0, 0, 38, 15}, QStringLiteral("QrImagem")).setName(QStringLiteral("QrImagem"));
    t.label({0, 0, 60, 15}, guia.value(QStringLiteral("Op_Nome")).toString())
        .setFont(fonte(10, true))
        .setShrinkToFit(kMinPt)
        .setName(QStringLiteral("qrLbCVNNOME"));
    if (logo.isNull())
        r.hide(QStringLiteral("QrImagem"));
    else
        r.hide(QStringLiteral("qrLbCVNNOME"));
    t.label({70, 2, W - 140, 8}, QStringLiteral("GUIA DE HONORÁRIO INDIVIDUAL"))
        .setFont(fonte(13, true))
        .alignCenter()
        .setStretch(false);
    t.label({W - 66, 2, 8, 5}, QStringLiteral("Nº")).setFont(fonte(8, true));
    t.label({W - 58, 2, 58, 5}, guia.value(QStringLiteral("Hon_NumGuia")).toString()).setFont(fonte(10, true));
    t.label({W - 66, 8, 16, 5}, QStringLiteral("Registro:")).setFont(fonte(7));
    t.label({W - 50, 8, 50, 5}, guia.value(QStringLiteral("Hon_Codigo")).toString())
        .setFont(fonte(7))
        .setName(QStringLiteral("lbRegNumero"));
    t.label({W - 66, 14, 20, 4}, QStringLiteral("sistema")).setFont(fonte(5));

    ReportBand &d = r.band(ReportBand::Detail, 76);
    caixa(d, 0, 0, 40, QStringLiteral("Registro ANS:"), QStringLiteral("Op_RegANS"));
    caixa(d, 42, 0, 80, QStringLiteral("Nº da Guia de Solicitação de Internação"), QStringLiteral("Hon_NumGuiaSol"));
    caixa(d, 124, 0, 60, QStringLiteral("Senha"), QStringLiteral("Hon_Senha"));
    caixa(d, 186, 0, W - 186, QStringLiteral("Nº atribuido pela operadora"), QStringLiteral("Hon_NumGuiaATribuido"));
    secao(d, 10, W, QStringLiteral("Dados do Beneficiário"));
    caixa(d, 0, 14, 60, QStringLiteral("Número da Carteira"), QStringLiteral("Pac_Matricula"));
    caixa(d, 62, 14, 160, QStringLiteral("Nome"), QStringLiteral("Pac_Nome"));
    caixa(d, 224, 14, W - 224, QStringLiteral("Atendimento ao RN"), QStringLiteral("Hon_RecemNato"));
    secao(d, 24, W, QStringLiteral("Dados do Contratado (Onde foi executado o procedimento)"));
    caixa(d, 0, 28, 60, QStringLiteral("Código na Operadora / CNPJ / CPF"), QStringLiteral("Hon_ContratadoExecutadoCNPJ"));
    caixa(d, 62, 28, 160, QStringLiteral("Nome do Contratado"), QStringLiteral("Hon_ContratadoExecutado"));
    caixa(d, 224, 28, W - 224, QStringLiteral("Código CNES"), QStringLiteral("Hon_ContratadoExecutadoCnes"));
    secao(d, 38, W, QStringLiteral("Dados do contratado Executante"));
    caixa(d, 0, 42, 60, QStringLiteral("Código na Operadora / CNPJ / CPF"),
          QStringLiteral("Hon_ContratadoExecutanteCNPJ"));
    caixa(d, 62, 42, 160, QStringLiteral("Nome do Contratado Executante"), QStringLiteral("Hon_ContratadoExecutante"));
    caixa(d, 224, 42, W - 224, QStringLiteral("Código CNES"), QStringLiteral("Hon_ContratadoExecutanteCNES"));
    secao(d, 52, W, QStringLiteral("dados da Internação"));
    caixa(d, 0, 56, 60, QStringLiteral("Data do Início do Faturamento"), QStringLiteral("Hon_DataInicioFat"));
    caixa(d, 62, 56, 60, QStringLiteral("Data do Fim do Faturamento"), QStringLiteral("Hon_DataFinalFat"));
    secao(d, 66, W, QStringLiteral("Procedimentos Realizados"));
    const QList<Coluna> procedimentos = {
        {0, 10, QStringLiteral("Seq."), QStringLiteral("Hon_Seq")},
        {10, 18, QStringLiteral("17-Data"), QStringLiteral("Pro_Data")},
        {28, 14, QStringLiteral("18-Hora Inicial"), QStringLiteral("Pro_HrIni")},
        {42, 14, QStringLiteral("19-Hora Final"), QStringLiteral("Pro_HrFim")},
        {56, 12, QStringLiteral("20-Tabela"), QStringLiteral("Pro_TabelaTISS")},
        {68, 26, QStringLiteral("21-Código do Procedimento"), QStringLiteral("Pro_Codigo")},
        {94, 80, QStringLiteral("22-Descrição"), QStringLiteral("Pro_Nome")},
        {174, 12, QStringLiteral("23-Qtde."), QStringLiteral("Pro_Qtde")},
        {186, 10, QStringLiteral("24-Via"), QStringLiteral("Pro_Via")},
        {196, 10, QStringLiteral("25-Tec"), QStringLiteral("Pro_Tec")},
        {206, 16, QStringLiteral("26-Fator Red\n/Acresc"), QStringLiteral("Pro_Red")},
        {222, 27, QStringLiteral("27-Valor Unitário - R$"), QStringLiteral("Pro_ValorUnit"), true},
        {249, W - 249, QStringLiteral("28-Valor Total-R$"), QStringLiteral("Pro_ValorTotal"), true},
    };
    for (const Coluna &c : procedimentos)
        d.label({c.x + 0.3, 70.2, c.w - 0.6, 5.6}, c.titulo).setFont(fonte(5)).setStretch(false);

    auto fonteLinhas = [this](const ReportContext &) -> ReportRowSource * {
        return m_linhas.count() > 0 ? static_cast<ReportRowSource *>(&m_linhas) : &m_linhasVazias;
    };
    ReportSubDetail &sub1 = r.addSubDetail(fonteLinhas, 5);
    sub1.printWhenEmpty = true;
    for (const Coluna &c : procedimentos) {
        ReportItem &f = sub1.detail->field({c.x + 0.3, 0.3, c.w - 0.6, 4.4}, c.campo).setFont(fonte(7)).setShrinkToFit(kMinPt);
        f.setFormat(c.valor ? moeda : ReportFormatter([](const QVariant &v) { return texto(v); }));
    }
    sub1.detail->hLine(0, 4.9, W, 0.1);

    ReportSubDetail &sub2 = r.addSubDetail(fonteLinhas, 5);
    sub2.printWhenEmpty = true;
    ReportBand &h2 = r.subDetailHeader(sub2, 10);
    secao(h2, 1, W, QStringLiteral("Identificação do(s) Profissiona(is) Executante(s)"));
    const QList<Coluna> profissionais = {
        {0, 16, QStringLiteral("29-Seq.Ref"), QStringLiteral("Hon_Seq")},
        {16, 18, QStringLiteral("30-Grau Part."), QStringLiteral("Grau_ID")},
        {34, 40, QStringLiteral("31-Código na Operadora/CPF"), QStringLiteral("Hon_CodOpCPF")},
        {74, 100, QStringLiteral("32-Nome do Profissional"), QStringLiteral("Med_Nome")},
        {174, 18, QStringLiteral("33-Conselho\nProfissional"), QStringLiteral("Med_CRMTabTISS")},
        {192, 30, QStringLiteral("34-Numero no Conselho"), QStringLiteral("Med_CRMNum")},
        {222, 12, QStringLiteral("35-UF"), QStringLiteral("Med_CRMUF")},
        {234, W - 234, QStringLiteral("36-Código CBO"), QStringLiteral("Cbo_Codigo")},
    };
    for (const Coluna &c : profissionais) {
        h2.label({c.x + 0.3, 5, c.w - 0.6, 5}, c.titulo).setFont(fonte(5)).setStretch(false);
        sub2.detail->field({c.x + 0.3, 0.3, c.w - 0.6, 4.4}, c.campo)
            .setFont(fonte(7))
            .setShrinkToFit(kMinPt)
            .setFormat([](const QVariant &v) { return texto(v); });
    }
    sub2.detail->hLine(0, 4.9, W, 0.1);

    ReportBand &s = r.band(ReportBand::Summary, 34);
    s.box({0, 1, W - 72, 14}).setFrame();
    s.label({0.5, 1.2, 100, 3}, QStringLiteral("37-Observação / Justificativa")).setFont(fonte(5.5));
    s.label({0.7, 4.4, W - 73.4, 10.4}, guia.value(QStringLiteral("Hon_ObservacaoGuia")).toString())
        .setFont(fonte(7))
        .setAlignment(Qt::AlignLeft | Qt::AlignTop);
    s.box({W - 70, 1, 70, 14}).setFrame();
    s.label({W - 69.5, 1.2, 69, 3}, QStringLiteral("38-Valor Total dos Honorários")).setFont(fonte(5.5));
    s.label({W - 69.3, 6, 68, 6}, dinheiro(guia.value(QStringLiteral("Hon_TotalGuia")))).setFont(fonte(10, true));
    s.box({0, 17, 60, 14}).setFrame();
    s.label({0.5, 17.2, 59, 3}, QStringLiteral("39 - Data de Emissão")).setFont(fonte(5.5));
    s.label({0.7, 22, 58, 6}, texto(guia.value(QStringLiteral("Hon_DataEmissao")))).setFont(fonte(9));
    s.box({62, 17, W - 62, 14}).setFrame();
    s.label({62.5, 17.2, 150, 3}, QStringLiteral("40 - Assinatura do Profissional Executante")).setFont(fonte(5.5));
    s.hLine(70, 28, 150);

    r.setRows(&m_guia);
}

ReportResult TTISSImpHonorario::print(bool askPrinter)
{
    return RepTissGuia.print(askPrinter);
}

ReportResult TTISSImpHonorario::preview(QWidget *parent)
{
    if (frmImpHonorario::PausaPreviaMs > 0) {
        QEventLoop espera;
        QTimer::singleShot(frmImpHonorario::PausaPreviaMs, &espera, &QEventLoop::quit);
        espera.exec();
    }
    return RepTissGuia.preview(parent);
}

ReportResult TTISSImpHonorario::exportPdf(const QString &path, QString *error)
{
    return RepTissGuia.exportPdf(path, error);
}
