#include "ImpSADTRFaturamento.h"

#include "Dialogs.h"
#include "ReportFonts.h"
#include "RegistryKit.h"
#include "SqlComando.h"
#include "myProcsNumeros.h"
#include "myProcsTexto.h"

#include <QDateTime>
#include <QImage>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

constexpr double kMinPt = 5;
constexpr double kH = 8; // a labelled box

QFont fonte(double pontos, bool negrito = false)
{
    return ReportFonts::font(QStringLiteral("Arial"), pontos, negrito);
}

QString texto(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm"));
    default:
        return myProcs::TextoExibicao(v);
    }
}

// "1.234,56": the values print after labels that already say "R$".
QString dinheiro(const QVariant &v)
{
    return v.isNull() ? QString() : myProcs::FormataMoeda(v.toDouble()).remove(QStringLiteral("R$ "));
}

// A labelled box over a field of the guide row.
void caixa(ReportBand &b, double x, double y, double w, const QString &rotulo, const QString &campo,
           ReportFormatter formato = {})
{
    b.box({x, y, w, kH}).setFrame();
    b.label({x + 0.5, y + 0.2, w - 1, 3}, rotulo).setFont(fonte(5.5)).setStretch(false);
    if (campo.isEmpty())
        return;
    ReportItem &f = b.field({x + 0.7, y + 3.4, w - 1.4, 4.4}, campo).setFont(fonte(8)).setShrinkToFit(kMinPt);
    f.setFormat(formato ? formato : ReportFormatter([](const QVariant &v) { return texto(v); }));
    f.setName(campo);
}

// A labelled box with a fixed text.
void caixaTexto(ReportBand &b, double x, double y, double w, double h, const QString &rotulo, const QString &valor,
                const QString &nome)
{
    b.box({x, y, w, h}).setFrame();
    b.label({x + 0.5, y + 0.2, w - 1, 3}, rotulo).setFont(fonte(5.5)).setStretch(false);
    b.label({x + 0.7, y + 3.4, w - 1.4, h - 3.6}, valor)
        .setFont(fonte(8))
        .setWordWrap(true)
        .setShrinkToFit(kMinPt)
        .setAlignment(Qt::AlignLeft | Qt::AlignTop)
        .setName(nome);
}

void secao(ReportBand &b, double y, double w, const QString &titulo)
{
    b.label({0, y, w, 3.6}, titulo).setFont(fonte(7, true)).setFill(QColor(225, 225, 225)).setStretch(false);
}

struct Coluna
{
    double x, w;
    QString titulo;
    QString campo;
    bool valor = false;
};

QVariantMap registro(const QSqlRecord &r)
{
    QVariantMap m;
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i), r.value(i));
    return m;
}

QList<QVariantMap> todos(QSqlQuery q)
{
    QList<QVariantMap> l;
    while (q.next())
        l << registro(q.record());
    return l;
}

// The appointment row of the clinic with its operator, patient and requesting professional.
std::optional<QVariantMap> leLinhaGuia(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    const QList<QVariantMap> l = todos(
        SqlComando::seleciona(conn,
                              "SELECT C.*, O.Op_Nome, O.Op_RegANS, O.Op_Logomarca, P.Pac_Nome, "
                              "M.Med_Nome AS Sol_MedNome, M.Med_CRMTabTISS AS Sol_CRMTabTISS, "
                              "M.Med_CRMNum AS Sol_CRMNum, M.Med_CRMUF AS Sol_CRMUF "
                              "FROM vestrel35_clientes.consulta C "
                              "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID = C.Cli_ID AND O.Op_ID = C.Op_ID "
                              "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID = C.Cli_ID "
                              "AND P.Pac_Codigo = C.Pac_Codigo "
                              "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Cli_ID = C.Cli_ID "
                              "AND M.Med_ID = C.Med_IDSolicitante "
                              "WHERE C.Cli_ID = :cli AND C.Con_Codigo = :con")
            .param("cli", cliId)
            .param("con", conCodigo)
            .abre());
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

double total(const QVariantMap &guia, const char *coluna)
{
    return myProcs::TBRound(guia.value(QString::fromLatin1(coluna)).toDouble(), 2);
}

} // namespace

TTISSImpSADTRFaturamento::TTISSImpSADTRFaturamento(const GuiaSADTImpressa &g)
    : m_guia(QList<QVariantMap>{g.guia}), m_linhas(g.linhas), m_linhasVazias(QList<QVariantMap>{QVariantMap{}})
{
    const QVariantMap &guia = g.guia;
    Report &r = RepTissGuiaSADTF;
    r.setPage(QPageLayout::Landscape, 8);
    r.setTitle(QStringLiteral("Guia SADT"));
    const double W = r.contentWidth();
    const ReportFormatter moeda = [](const QVariant &v) { return dinheiro(v); };

    // Title: the operator's logo or name, the sheet's title, the provider's number.
    ReportBand &t = r.band(ReportBand::Title, 18);
    const QImage logo = QImage::fromData(guia.value(QStringLiteral("Op_Logomarca")).toByteArray());
    r.setImage(QStringLiteral("QrImagem"), logo);
    t.image({0, 0, 40, 16}, QStringLiteral("QrImagem")).setName(QStringLiteral("QrImagem"));
    t.label({0, 0, 60, 16}, guia.value(QStringLiteral("Op_Nome")).toString())
        .setFont(fonte(10, true))
        .setShrinkToFit(kMinPt)
        .setAlignment(Qt::AlignLeft | Qt::AlignVCenter)
        .setName(QStringLiteral("qrCvnNome"));
    if (logo.isNull())
        r.hide(QStringLiteral("QrImagem"));
    else
        r.hide(QStringLiteral("qrCvnNome"));
    t.label({62, 2, W - 130, 5}, QStringLiteral("GUIA DE SOLICITAÇÃO E DE REALIZAÇÃO DE SERVIÇO PROFISSIONAL /"))
        .setFont(fonte(10, true))
        .alignCenter()
        .setStretch(false);
    t.label({62, 7, W - 130, 5}, QStringLiteral("SERVIÇO AUXILIAR DE DIAGNÓSTICO E TERAPIA - SP/SADT"))
        .setFont(fonte(10, true))
        .alignCenter()
        .setStretch(false);
    caixaTexto(t, W - 64, 0, 56, kH, QStringLiteral("2-Nº Guia Prestador"),
               guia.value(QStringLiteral("Con_NumGuia")).toString(), QStringLiteral("Con_NumGuia"));
    t.label({W - 64, 9, 16, 4}, QStringLiteral("Consulta Nº")).setFont(fonte(6)).setStretch(false);
    t.label({W - 48, 9, 40, 4}, guia.value(QStringLiteral("Con_Codigo")).toString())
        .setFont(fonte(7))
        .setStretch(false)
        .setName(QStringLiteral("Con_Codigo"));
    t.label({W - 7, 0, 7, 3}, QStringLiteral("sistema")).setFont(fonte(4)).setStretch(false);

    // The guide: its numbers, beneficiary, requester, request, executant and care.
    ReportBand &d = r.band(ReportBand::Detail, 102);
    double y = 0;
    caixa(d, 0, y, 30, QStringLiteral("Registro ANS:"), QStringLiteral("Op_RegANS"));
    caixa(d, 32, y, 45, QStringLiteral("Nº da Guia Principal"), QStringLiteral("Con_NumGuiaPrincipal"));
    caixa(d, 79, y, 30, QStringLiteral("Data da Autorização"), QStringLiteral("Con_Data_Autorizacao"));
    caixa(d, 111, y, 45, QStringLiteral("Senha"), QStringLiteral("Con_Senha"));
    caixa(d, 158, y, 35, QStringLiteral("Data Validade da Senha"), QStringLiteral("Con_Validade_Senha"));
    caixa(d, 195, y, W - 195, QStringLiteral("Numero da Guia Atribuido pela Operadora"),
          QStringLiteral("Con_NumAtribOp"));
    y += 9;
    secao(d, y, W, QStringLiteral("Dados do Beneficiário"));
    y += 4;
    caixa(d, 0, y, 50, QStringLiteral("Número da Carteira"), QStringLiteral("Pac_Matricula"));
    caixa(d, 52, y, 30, QStringLiteral("Validade da Carteira"), QStringLiteral("Pac_Validade"));
    caixa(d, 84, y, 110, QStringLiteral("Nome"), QStringLiteral("Pac_Nome"));
    caixa(d, 196, y, 50, QStringLiteral("Número do Cartão Nacional de Saúde"), QStringLiteral("Pac_SUS"));
    caixa(d, 248, y, W - 248, QStringLiteral("Atendimento Recem Nato"), QStringLiteral("Con_AtendRN"));
    y += 9;
    secao(d, y, W, QStringLiteral("Dados do Solicitante"));
    y += 4;
    caixa(d, 0, y, 50, QStringLiteral("Código na Operadora"), QStringLiteral("Con_ContratSolOpCNPJ"));
    caixa(d, 52, y, W - 52, QStringLiteral("Nome do Contratado"), QStringLiteral("Con_ContratadoSol"));
    y += 9;
    caixa(d, 0, y, 90, QStringLiteral("Nome do Profissional Solicitante"), QStringLiteral("Sol_MedNome"));
    caixa(d, 92, y, 22, QStringLiteral("Conselho Profissional"), QStringLiteral("Sol_CRMTabTISS"));
    caixa(d, 116, y, 30, QStringLiteral("Número do Conselho"), QStringLiteral("Sol_CRMNum"));
    // the requester's state prints as its numeric code
    caixa(d, 148, y, 12, QStringLiteral("UF"), QStringLiteral("Sol_CRMUF"),
          [](const QVariant &v) { return myProcs::UFNumerica(v.toString()); });
    caixa(d, 162, y, 25, QStringLiteral("Código CBO'S"), QStringLiteral("Cbo_CodigoSolicitante"));
    caixa(d, 189, y, W - 189, QStringLiteral("Assinatura do Profissional Solicitante (Obrigatório)"), QString());
    y += 9;
    secao(d, y, W, QStringLiteral("Dados da Solicitação / Procedimentos e Exames Realizados"));
    y += 4;
    caixa(d, 0, y, 30, QStringLiteral("Caráter do Atendimento"), QStringLiteral("Con_CaraterAtend"));
    caixa(d, 32, y, 30, QStringLiteral("Data da Solicitação"), QStringLiteral("Con_DataSolicitacao"));
    caixaTexto(d, 64, y, W - 64, 14,
               QStringLiteral("Indicação Clínica (Obrigatória se pequena cirurgia, terapia, consulta de referência e "
                              "alto custo)"),
               guia.value(QStringLiteral("Con_IndicacaoClinica")).toString(), QStringLiteral("qrMemoIndClin"));
    y += 15;
    secao(d, y, W, QStringLiteral("Dados do Contratado Executante"));
    y += 4;
    caixa(d, 0, y, 50, QStringLiteral("Código da Operadora / CNPJ / CPF"), QStringLiteral("Con_ContratExecOpCNPJ"));
    caixa(d, 52, y, 170, QStringLiteral("Nome do Contratado"), QStringLiteral("Con_ContratadoExec"));
    caixa(d, 224, y, W - 224, QStringLiteral("Código CNES"), QStringLiteral("Con_Contratado_CnesExecutante"));
    y += 9;
    secao(d, y, W, QStringLiteral("Dados do Atendimento"));
    y += 4;
    caixa(d, 0, y, 40, QStringLiteral("Tipo Atendimento"), QStringLiteral("Con_TipoAtendimento"));
    caixa(d, 42, y, 60, QStringLiteral("Indicação de Acidente"), QStringLiteral("Con_IndicaAcidente"));
    caixa(d, 104, y, 40, QStringLiteral("Tipo de Consulta"), QStringLiteral("Con_TipoConsulta"));
    caixa(d, 146, y, W - 146, QStringLiteral("Motivo de ENcerramento do ATndimento"),
          QStringLiteral("Con_MotivoEncerramento"));
    y += 9;
    secao(d, y, W, QStringLiteral("Dados da Execução / Procedimentos e Exames Realizados"));
    y += 4;
    const QList<Coluna> procedimentos = {
        {0, 10, QStringLiteral("Seq."), QStringLiteral("Pro_Seq")},
        {10, 18, QStringLiteral("17-Data"), QStringLiteral("Pro_Data")},
        {28, 14, QStringLiteral("18-Hora Inicial"), QStringLiteral("Pro_HrIni")},
        {42, 14, QStringLiteral("19-Hora Final"), QStringLiteral("Pro_HrFim")},
        {56, 12, QStringLiteral("20-Tabela"), QStringLiteral("Pro_TabelaTISS")},
        {68, 26, QStringLiteral("21-Código do Procedimento"), QStringLiteral("Pro_Codigo")},
        {94, 80, QStringLiteral("22-Descrição"), QStringLiteral("Pro_Nome")},
        {174, 12, QStringLiteral("23-Qtde."), QStringLiteral("Pro_Qtde")},
        {186, 10, QStringLiteral("24-Via"), QStringLiteral("Pro_Via")},
        {196, 10, QStringLiteral("25-Tec"), QStringLiteral("Pro_Tec")},
        {206, 16, QStringLiteral("26-Fator Red"), QStringLiteral("Pro_Red")},
        {222, 27, QStringLiteral("27-Valor Unitário - R$"), QStringLiteral("Pro_ValorUnit"), true},
        {249, W - 249, QStringLiteral("28-Valor Total-R$"), QStringLiteral("Pro_ValorTotal"), true},
    };
    for (const Coluna &c : procedimentos)
        d.label({c.x + 0.3, y, c.w - 0.6, 4}, c.titulo).setFont(fonte(5)).setStretch(false);

    // One row per line, then the lines' professionals; a guide without lines prints one empty row.
    auto fonteLinhas = [this](const ReportContext &) -> ReportRowSource * {
        return m_linhas.count() > 0 ? static_cast<ReportRowSource *>(&m_linhas) : &m_linhasVazias;
    };
    ReportSubDetail &sub1 = r.addSubDetail(fonteLinhas, 5);
    sub1.printWhenEmpty = true;
    for (const Coluna &c : procedimentos) {
        ReportItem &f =
            sub1.detail->field({c.x + 0.3, 0.3, c.w - 0.6, 4.4}, c.campo).setFont(fonte(7)).setShrinkToFit(kMinPt);
        f.setFormat(c.valor ? moeda : ReportFormatter([](const QVariant &v) { return texto(v); }));
    }
    sub1.detail->box({0, 0, W, 5}).setFrame();

    ReportSubDetail &sub2 = r.addSubDetail(fonteLinhas, 5);
    sub2.printWhenEmpty = true;
    ReportBand &h2 = r.subDetailHeader(sub2, 10);
    secao(h2, 1, W, QStringLiteral("Identificação do(s) Profissiona(is) Executante(s)"));
    const QList<Coluna> profissionais = {
        {0, 16, QStringLiteral("29-Seq.Ref"), QStringLiteral("Pro_Seq")},
        {16, 18, QStringLiteral("30-Grau Part."), QStringLiteral("Grau_ID")},
        {34, 40, QStringLiteral("31-Código na Operadora/CPF"), QStringLiteral("Con_CodOpCPF")},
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
    sub2.detail->box({0, 0, W, 5}).setFrame();

    // The last page: the series' dates, the observation, the totals and the signatures.
    ReportBand &s = r.band(ReportBand::Summary, 62);
    y = 1;
    s.box({0, y, W, 16}).setFrame();
    s.label({0.5, y + 0.2, 120, 3}, QStringLiteral("Data e Assinatura de Procedimentos em Série"))
        .setFont(fonte(5.5))
        .setStretch(false);
    const double sw = W / 5;
    for (int i = 0; i < 10; ++i) {
        const double sx = (i % 5) * sw + 1;
        const double sy = y + 4 + (i / 5) * 6;
        s.label({sx, sy, sw - 2, 4}, QStringLiteral("%1 - __/__/____ ").arg(i + 1) + QString(18, QLatin1Char('_')))
            .setFont(fonte(6))
            .setStretch(false);
    }
    y += 17;
    const QString sublinhado(150, QLatin1Char('_'));
    caixaTexto(s, 0, y, W, 16, QStringLiteral("Observação"),
               sublinhado + QLatin1Char('\n') + sublinhado + QLatin1Char('\n')
                   + guia.value(QStringLiteral("Con_ObservacaoGuia")).toString(),
               QStringLiteral("MemObservR"));
    y += 17;
    const QList<std::pair<QString, QString>> totais = {
        {QStringLiteral("Total de Procedimentos R$"), QStringLiteral("Con_TotalProced")},
        {QStringLiteral("Total de Taxas e Aluguéis R$"), QStringLiteral("Con_TotalTaxasAlu")},
        {QStringLiteral("Total de Materiais R$"), QStringLiteral("Con_TotalMateriais")},
        {QStringLiteral("Total de OPME R$"), QStringLiteral("Con_TotalOpmed")},
        {QStringLiteral("Total de Medicamentos R$"), QStringLiteral("Con_TotalMedicamento")},
        {QStringLiteral("Total de Gases Medicinais R$"), QStringLiteral("Con_TotalGases")},
        {QStringLiteral("Total Geral da Conta R$"), QStringLiteral("Con_TotalGeral")},
    };
    const double tw = (W - 6 * 2) / 7;
    for (int i = 0; i < totais.size(); ++i)
        caixaTexto(s, i * (tw + 2), y, tw, kH, totais[i].first, dinheiro(guia.value(totais[i].second)),
                   totais[i].second);
    y += 9;
    const double aw = (W - 4) / 3;
    const QStringList assinaturas = {QStringLiteral("Assinatura do Responsável pela Autorização"),
                                     QStringLiteral("Assinatura do Beneficiário ou Responsável"),
                                     QStringLiteral("Assinatura do Contratado")};
    for (int i = 0; i < 3; ++i) {
        s.box({i * (aw + 2), y, aw, 12}).setFrame();
        s.label({i * (aw + 2) + 0.5, y + 0.2, aw - 1, 3}, assinaturas[i]).setFont(fonte(5.5)).setStretch(false);
    }

    r.setRows(&m_guia);
}

ReportResult TTISSImpSADTRFaturamento::print(bool askPrinter)
{
    return RepTissGuiaSADTF.print(askPrinter);
}

ReportResult TTISSImpSADTRFaturamento::preview(QWidget *parent)
{
    return RepTissGuiaSADTF.preview(parent);
}

ReportResult TTISSImpSADTRFaturamento::exportPdf(const QString &path, QString *error)
{
    return RepTissGuiaSADTF.exportPdf(path, error);
}

namespace ImpSADTRFaturamento {

std::optional<GuiaSADTImpressa> leGuia(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    const std::optional<QVariantMap> guia = leLinhaGuia(conn, cliId, conCodigo);
    if (!guia)
        return std::nullopt;
    GuiaSADTImpressa g;
    g.guia = *guia;
    g.linhas = todos(SqlComando::seleciona(conn,
                                           "SELECT P.* FROM vestrel35_clientes.consulta_procedimentos P "
                                           "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = P.Con_Codigo "
                                           "WHERE C.Cli_ID = :cli AND P.Con_Codigo = :con "
                                           "ORDER BY P.Pro_Porte DESC, P.Pro_Nome, P.con_ID")
                         .param("cli", cliId)
                         .param("con", conCodigo)
                         .abre());
    return g;
}

std::optional<GuiaOutrasDespesas> leOutrasDespesas(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    const std::optional<QVariantMap> guia = leLinhaGuia(conn, cliId, conCodigo);
    if (!guia)
        return std::nullopt;
    const QVariantMap &c = *guia;
    GuiaOutrasDespesas g = GuiaOutrasDespesas::daGuia(
        {}, todos(SqlComando::seleciona(conn,
                                        "SELECT * FROM vestrel35_clientes.consulta_outrasdespesas "
                                        "WHERE Cli_ID = :cli AND Con_Codigo = :con "
                                        "ORDER BY Out_sequencialItem, Out_ID")
                      .param("cli", cliId)
                      .param("con", conCodigo)
                      .abre()));
    g.logo = c.value(QStringLiteral("Op_Logomarca")).toByteArray();
    g.nomeOperadora = c.value(QStringLiteral("Op_Nome")).toString();
    g.registroANS = c.value(QStringLiteral("Op_RegANS")).toString();
    g.numeroGuia = c.value(QStringLiteral("Con_NumGuia")).toString();
    g.codigoOperadora = c.value(QStringLiteral("Con_ContratExecOpCNPJ")).toString();
    g.nomeContratado = c.value(QStringLiteral("Con_ContratadoExec")).toString();
    g.cnes = c.value(QStringLiteral("Con_Contratado_CnesExecutante")).toString();
    g.gases = total(c, "Con_TotalGases");
    g.medicamentos = total(c, "Con_TotalMedicamento");
    g.materiais = total(c, "Con_TotalMateriais");
    g.opme = total(c, "Con_TotalOpmed");
    g.taxasAlugueis = total(c, "Con_TotalTaxasAlu");
    g.diarias = total(c, "Con_TotalDiaria");
    return g;
}

ReportResult imprimeGuia(DbConnection &conn, qint64 cliId, qint64 conCodigo, QWidget *parent)
{
    const std::optional<GuiaSADTImpressa> g = leGuia(conn, cliId, conCodigo);
    if (!g)
        return ReportResult::Empty;
    TTISSImpSADTRFaturamento imp(*g);
    return imp.preview(parent);
}

ReportResult imprimeOutrasDespesas(DbConnection &conn, qint64 cliId, qint64 conCodigo, QWidget *parent)
{
    const std::optional<GuiaOutrasDespesas> g = leOutrasDespesas(conn, cliId, conCodigo);
    if (!g)
        return ReportResult::Empty;
    if (g->linhas.isEmpty()) {
        RegistryKit::info(kSemDespesas);
        return ReportResult::Empty;
    }
    TTISSImpOutrasDespv300 imp(*g);
    return imp.preview(parent);
}

} // namespace ImpSADTRFaturamento
