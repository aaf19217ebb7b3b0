/*
 * Lays out the landscape sheet of a stored SP/SADT guide and previews it, and does the same for
 * the guide's expenses through the expenses sheet's own class. The print functions read the
 * database first, through leGuia or leOutrasDespesas, and turn a guide that is not found into
 * Empty before a sheet is made. The constructor then works from the title band down to the
 * summary, carrying a running y. Boxes of the detail band are bound to columns of m_guia, while
 * title and summary texts are copied out of the guide row during construction.
 */
#include "ImpSADTRFaturamento.h"

#include "Dialogs.h"
#include "DinheiroBanco.h"
#include "GuiaAntigaImpressaoDados.h"
#include "RegistryKit.h"
#include "myProcsNumeros.h"
#include "myProcsTexto.h"

using namespace ImpressaoGuiaPecas;

namespace {

// Rows in the detail band advance by 9, which is this height plus a gap of 1, so a new height
// means changing those steps and the band heights as well.
constexpr double kH = 8; // a labelled box

// A labelled box over a field of the guide row (named after it); without a field, the box alone.
void caixa(ReportBand &b, double x, double y, double w, const QString &rotulo, const QString &campo,
           ReportFormatter formato = {})
{
    // An empty campo asks for a space to be filled in by hand, as with the signature in the
    // requester's row. Otherwise the printed item takes its column's name, so a renamed column
    // also renames the item.
    if (campo.isEmpty())
        moldura(b, x, y, w, kH, rotulo);
    else
        molduraCampo(b, x, y, w, kH, rotulo, campo, formato).setName(campo);
}

// A row of boxes over fields of the guide row.
double linha(ReportBand &d, double y, double largura, const QString &titulo, const QList<Caixa> &caixas)
{
    // linhaCaixas handles the positions and the row title, and the callback only draws each box.
    // The constructor treats the y that comes back as the top of the boxes just drawn, which is
    // why it adds the box height and a gap before the next row.
    return linhaCaixas(d, y, largura, titulo, caixas, [](ReportBand &b, double x, double yy, double w, const Caixa &c) {
        caixa(b, x, yy, w, c.rotulo, c.campo, c.formato);
    });
}

// A labelled box with a fixed text.
void caixaTexto(ReportBand &b, double x, double y, double w, double h, const QString &rotulo, const QString &valor,
                const QString &nome)
{
    molduraTexto(b, x, y, w, h, rotulo, valor).setName(nome);
}

// The appointment row of the clinic with its operator, patient and requesting professional.
std::optional<QVariantMap> leLinhaGuia(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    return GuiaAntigaImpressaoDados::exame(conn, cliId, conCodigo);
}

// A column that the row does not hold gives an invalid QVariant, and that is what
// DinheiroBanco::le then receives.
Dinheiro total(const QVariantMap &guia, const char *coluna)
{
    return DinheiroBanco::le(guia.value(QString::fromLatin1(coluna)));
}

} // namespace

// Folha is a base class and so is constructed before RepTissGuiaSADTF; at that moment it can be
// handed the report but not use it. The three row lists are members because the report is given
// their addresses further down, and they must live as long as it prints. m_linhasVazias holds one
// empty map, which counts as one row without values.
TTISSImpSADTRFaturamento::TTISSImpSADTRFaturamento(const GuiaSADTImpressa &g)
    : Folha(RepTissGuiaSADTF), m_guia(QList<QVariantMap>{g.guia}), m_linhas(g.linhas),
      m_linhasVazias(QList<QVariantMap>{QVariantMap{}})
{
    const QVariantMap &guia = g.guia;
    Report &r = RepTissGuiaSADTF;
    r.setPage(QPageLayout::Landscape, 8);
    r.setTitle(QStringLiteral("Guia SADT"));
    const double W = r.contentWidth();

    // Title: the operator's logo or name, the sheet's title, the provider's number.
    ReportBand &t = r.band(ReportBand::Title, 18);
    // Logo and name share one corner, 40 and 60 wide, which works because just one of them prints.
    // The title starts at 62 to clear the wider one and ends at W - 68, 4 before the number box.
    logoOuNome(r, t, guia.value(QStringLiteral("Op_Logomarca")).toByteArray(), {0, 0, 40, 16},
               guia.value(QStringLiteral("Op_Nome")).toString(), {0, 0, 60, 16}, QStringLiteral("qrCvnNome"), 5);
    tituloSADT(t, 62, 2, W - 130);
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
    double y = linha(d, 0, W, {},
                     {{0, 30, QStringLiteral("Registro ANS:"), QStringLiteral("Op_RegANS")},
                      {32, 45, QStringLiteral("Nº da Guia Principal"), QStringLiteral("Con_NumGuiaPrincipal")},
                      {79, 30, QStringLiteral("Data da Autorização"), QStringLiteral("Con_Data_Autorizacao")},
                      {111, 45, QStringLiteral("Senha"), QStringLiteral("Con_Senha")},
                      {158, 35, QStringLiteral("Data Validade da Senha"), QStringLiteral("Con_Validade_Senha")},
                      {195, 0, QStringLiteral("Numero da Guia Atribuido pela Operadora"),
                       QStringLiteral("Con_NumAtribOp")}});
    y = linha(d, y + 9, W, QStringLiteral("Dados do Beneficiário"),
              {{0, 50, QStringLiteral("Número da Carteira"), QStringLiteral("Pac_Matricula")},
               {52, 30, QStringLiteral("Validade da Carteira"), QStringLiteral("Pac_Validade")},
               {84, 110, QStringLiteral("Nome"), QStringLiteral("Pac_Nome")},
               {196, 50, QStringLiteral("Número do Cartão Nacional de Saúde"), QStringLiteral("Pac_SUS")},
               {248, 0, QStringLiteral("Atendimento Recem Nato"), QStringLiteral("Con_AtendRN")}});
    y = linha(d, y + 9, W, QStringLiteral("Dados do Solicitante"),
              {{0, 50, QStringLiteral("Código na Operadora"), QStringLiteral("Con_ContratSolOpCNPJ")},
               {52, 0, QStringLiteral("Nome do Contratado"), QStringLiteral("Con_ContratadoSol")}});
    // the requester's state prints as its numeric code
    const ReportFormatter uf = [](const QVariant &v) { return myProcs::UFNumerica(v.toString()); };
    y = linha(d, y + 9, W, {},
              {{0, 90, QStringLiteral("Nome do Profissional Solicitante"), QStringLiteral("Sol_MedNome")},
               {92, 22, QStringLiteral("Conselho Profissional"), QStringLiteral("Sol_CRMTabTISS")},
               {116, 30, QStringLiteral("Número do Conselho"), QStringLiteral("Sol_CRMNum")},
               {148, 12, QStringLiteral("UF"), QStringLiteral("Sol_CRMUF"), uf},
               {162, 25, QStringLiteral("Código CBO'S"), QStringLiteral("Cbo_CodigoSolicitante")},
               {189, 0, QStringLiteral("Assinatura do Profissional Solicitante (Obrigatório)"), QString()}});
    y = linha(d, y + 9, W, QStringLiteral("Dados da Solicitação / Procedimentos e Exames Realizados"),
              {{0, 30, QStringLiteral("Caráter do Atendimento"), QStringLiteral("Con_CaraterAtend")},
               {32, 30, QStringLiteral("Data da Solicitação"), QStringLiteral("Con_DataSolicitacao")}});
    // This box stands on the same row as the two before it, so y is unchanged, and it starts at
    // 64, 2 after the date box that ends at 62. It is 14 high instead of kH, which the step of 15
    // to the next row allows for.
    caixaTexto(d, 64, y, W - 64, 14,
               QStringLiteral("Indicação Clínica (Obrigatória se pequena cirurgia, terapia, consulta de referência e "
                              "alto custo)"),
               guia.value(QStringLiteral("Con_IndicacaoClinica")).toString(), QStringLiteral("qrMemoIndClin"));
    y = linha(d, y + 15, W, QStringLiteral("Dados do Contratado Executante"),
              {{0, 50, QStringLiteral("Código da Operadora / CNPJ / CPF"), QStringLiteral("Con_ContratExecOpCNPJ")},
               {52, 170, QStringLiteral("Nome do Contratado"), QStringLiteral("Con_ContratadoExec")},
               {224, 0, QStringLiteral("Código CNES"), QStringLiteral("Con_Contratado_CnesExecutante")}});
    y = linha(d, y + 9, W, QStringLiteral("Dados do Atendimento"),
              {{0, 40, QStringLiteral("Tipo Atendimento"), QStringLiteral("Con_TipoAtendimento")},
               {42, 60, QStringLiteral("Indicação de Acidente"), QStringLiteral("Con_IndicaAcidente")},
               {104, 40, QStringLiteral("Tipo de Consulta"), QStringLiteral("Con_TipoConsulta")},
               {146, 0, QStringLiteral("Motivo de ENcerramento do ATndimento"),
                QStringLiteral("Con_MotivoEncerramento")}});
    // No boxes are passed, so this call draws the section title and yields the y for the column
    // titles.
    y = linha(d, y + 9, W, QStringLiteral("Dados da Execução / Procedimentos e Exames Realizados"), {});
    // The same list feeds the titles here and the line rows below, so titles and values stay
    // aligned. Pro_Seq is passed to the professionals' columns too, which lets a reader match a
    // professional to a line.
    const QList<ImpressaoGuiaPecas::Coluna> procedimentos =
        colunasProcedimentos(W, QStringLiteral("Pro_Seq"), QStringLiteral("26-Fator Red"));
    titulosColunas(d, procedimentos, y, 4);

    // One row per line, then the lines' professionals; a guide without lines prints one empty row.
    linhasExecutadas(r, &m_linhas, &m_linhasVazias, procedimentos,
                     colunasProfissionais(W, QStringLiteral("Pro_Seq"), QStringLiteral("Con_CodOpCPF")),
                     Separador::Moldura);

    // The last page: the series' dates, the observation, the totals and the signatures.
    ReportBand &s = r.band(ReportBand::Summary, 62);
    // y restarts because positions are relative to the band. The blocks below run from 1 to 17, 18
    // to 34, 35 to 43 and 44 to 56, inside the band's 62.
    y = 1;
    s.box({0, y, W, 16}).setFrame();
    s.label({0.5, y + 0.2, 120, 3}, QStringLiteral("Data e Assinatura de Procedimentos em Série"))
        .setFont(fonte(5.5))
        .setStretch(false);
    const double sw = W / 5;
    // Ten entries in two rows of five: for i = 7 the remainder 2 gives the third column and the
    // integer quotient 1 the second row, so sy = 1 + 4 + 6 = 11 and the printed number is 8.
    for (int i = 0; i < 10; ++i) {
        const double sx = (i % 5) * sw + 1;
        const double sy = y + 4 + (i / 5) * 6;
        s.label({sx, sy, sw - 2, 4}, QStringLiteral("%1 - __/__/____ ").arg(i + 1) + QString(18, QLatin1Char('_')))
            .setFont(fonte(6))
            .setStretch(false);
    }
    y += 17;
    // Two ruled lines of 150 underscores come before the stored observation, so its text starts on
    // the third line of the box at the earliest.
    const QString sublinhado(150, QLatin1Char('_'));
    caixaTexto(s, 0, y, W, 16, QStringLiteral("Observação"),
               sublinhado + QLatin1Char('\n') + sublinhado + QLatin1Char('\n')
                   + guia.value(QStringLiteral("Con_ObservacaoGuia")).toString(),
               QStringLiteral("MemObservR"));
    y += 17;
    // Con_TotalGeral is printed as stored and is not added up from the other six here. Each column
    // name doubles as the name of its item.
    const QList<std::pair<QString, QString>> totais = {
        {QStringLiteral("Total de Procedimentos R$"), QStringLiteral("Con_TotalProced")},
        {QStringLiteral("Total de Taxas e Aluguéis R$"), QStringLiteral("Con_TotalTaxasAlu")},
        {QStringLiteral("Total de Materiais R$"), QStringLiteral("Con_TotalMateriais")},
        {QStringLiteral("Total de OPME R$"), QStringLiteral("Con_TotalOpmed")},
        {QStringLiteral("Total de Medicamentos R$"), QStringLiteral("Con_TotalMedicamento")},
        {QStringLiteral("Total de Gases Medicinais R$"), QStringLiteral("Con_TotalGases")},
        {QStringLiteral("Total Geral da Conta R$"), QStringLiteral("Con_TotalGeral")},
    };
    // Seven boxes share W with six gaps of 2 between them; for a W of 281 each is about 38.4 wide.
    // The 7 and the 6 must follow the length of totais.
    const double tw = (W - 6 * 2) / 7;
    for (int i = 0; i < totais.size(); ++i)
        caixaTexto(s, i * (tw + 2), y, tw, kH, totais[i].first,
                   ImpressaoGuiaPecas::dinheiro(guia.value(totais[i].second)), totais[i].second);
    y += 9;
    const double aw = (W - 4) / 3;
    const QStringList assinaturas = {QStringLiteral("Assinatura do Responsável pela Autorização"),
                                     QStringLiteral("Assinatura do Beneficiário ou Responsável"),
                                     QStringLiteral("Assinatura do Contratado")};
    for (int i = 0; i < 3; ++i)
        moldura(s, i * (aw + 2), y, aw, 12, assinaturas[i]);

    r.setRows(&m_guia);
}

namespace ImpSADTRFaturamento {

std::optional<GuiaSADTImpressa> leGuia(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    const std::optional<QVariantMap> guia = leLinhaGuia(conn, cliId, conCodigo);
    if (!guia)
        return std::nullopt;
    // The lines are read only after the guide was found. An empty list is valid here, since the
    // sheet then prints its blank row.
    GuiaSADTImpressa g;
    g.guia = *guia;
    g.linhas = GuiaAntigaImpressaoDados::procedimentos(conn, cliId, conCodigo);
    return g;
}

std::optional<GuiaOutrasDespesas> leOutrasDespesas(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    const std::optional<QVariantMap> guia = leLinhaGuia(conn, cliId, conCodigo);
    if (!guia)
        return std::nullopt;
    const QVariantMap &c = *guia;
    // daGuia looks for the 4.00 column names, which this row does not use, so it gets an empty map
    // and serves just to convert the lines. The header fields and totals have to be set
    // afterwards, on the structure it returns.
    GuiaOutrasDespesas g = GuiaOutrasDespesas::daGuia(
        {}, GuiaAntigaImpressaoDados::outrasDespesas(conn, cliId, conCodigo));
    g.logo = c.value(QStringLiteral("Op_Logomarca")).toByteArray();
    g.nomeOperadora = c.value(QStringLiteral("Op_Nome")).toString();
    g.registroANS = c.value(QStringLiteral("Op_RegANS")).toString();
    g.numeroGuia = c.value(QStringLiteral("Con_NumGuia")).toString();
    g.codigoOperadora = c.value(QStringLiteral("Con_ContratExecOpCNPJ")).toString();
    g.nomeContratado = c.value(QStringLiteral("Con_ContratadoExec")).toString();
    g.cnes = c.value(QStringLiteral("Con_Contratado_CnesExecutante")).toString();
    // Con_TotalProced and Con_TotalGeral are not read, because the expenses sheet has a total of
    // its own, the sum of these six.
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
    // A guide that is not found and a guide without expenses both return Empty, but only the
    // second shows a message, so a caller cannot tell them apart by the result.
    if (g->linhas.isEmpty()) {
        RegistryKit::info(kSemDespesas);
        return ReportResult::Empty;
    }
    TTISSImpOutrasDespv300 imp(*g);
    return imp.preview(parent);
}

} // namespace ImpSADTRFaturamento
