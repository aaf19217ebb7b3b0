/*
 * Draws the exam-request sheet in three bands: the filled request, one line for each exam, and an
 * execution part with headings and empty boxes. The constructor turns the exams into rows, lets
 * monta() draw the bands, then attaches the rows to the report. Request values are placed as text
 * while drawing, and only the detail band reads fields from the rows. Within a band a running y
 * gives the top of the next piece, so a changed step moves everything drawn after it.
 */
#include "ImpSADTR300.h"

#include "ImpressaoGuiaPecas.h"
#include "myProcsTexto.h"

using namespace ImpressaoGuiaPecas;

namespace {

// Smallest font size, in points, to which the code and name of an exam may shrink.
constexpr double kMinPt = 6;
constexpr double kH = 9; // a labelled box

// An unset date gives an empty string, so its box prints blank. 5 March 2024 gives 05/03/2024.
QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A labelled box with its value (empty for the parts the requester leaves blank).
void caixa(ReportBand &b, double x, double y, double w, const QString &rotulo, const QString &texto = {},
           const QString &nome = {})
{
    // The name goes on the value item, not on the frame or the label. A box given no name keeps
    // whatever quadroTexto set.
    ReportItem &v = quadroTexto(b, x, y, w, kH, rotulo, texto);
    if (!nome.isEmpty())
        v.setName(nome);
}

void rotulos(ReportBand &b, double y, const QList<std::pair<double, QString>> &colunas)
{
    // The 0.5 mm shift matches the detail fields: the title at 20 stands over the field at 20.5.
    for (const auto &[x, t] : colunas)
        b.label({x + 0.5, y, 40, 3.4}, t).setFont(fonte(5.5)).setStretch(false);
}

ReportListRows linhasImpressas(const GuiaSolicitacaoImpressa &g)
{
    ReportListRows rows;
    // The keys must equal the field names used in the detail band. The quantity stays a number
    // here, while the blank row below holds an empty string, so it doesn't print a 0.
    for (const SolicitacaoExames::Linha &l : g.linhas)
        rows.append({{QStringLiteral("Pro_Codigo"), l.codigo},
                     {QStringLiteral("Pro_Nome"), l.nome},
                     {QStringLiteral("Pro_Qtde"), l.qtde}});
    // a guide without exams still prints its sheet, with one blank line
    if (g.linhas.isEmpty())
        rows.append({{QStringLiteral("Pro_Codigo"), QString()},
                     {QStringLiteral("Pro_Nome"), QString()},
                     {QStringLiteral("Pro_Qtde"), QString()}});
    return rows;
}

void monta(Report &r, const GuiaSolicitacaoImpressa &g)
{
    r.setPage(QPageLayout::Landscape, 10);
    r.setTitle(QStringLiteral("Guia SADT de Solicitação de exames"));
    // Depends on the page set above, so it must be read after setPage. Boxes that end at the right
    // margin are sized from it.
    const double W = r.contentWidth();

    // Title and the request part: operator, beneficiary, requester, request.
    ReportBand &t = r.band(ReportBand::Title, 118);
    logoOuNome(r, t, g.logo, {0, 0, 45, 16}, g.nomeOperadora, {0, 0, 60, 16}, QStringLiteral("qrCvnNome"), 6);
    // The title runs from 62 to W - 62, which leaves 2 mm before the box that starts at W - 60.
    tituloSADT(t, 62, 1, W - 124);
    caixa(t, W - 60, 0, 60, QStringLiteral("2-Nº Guia Prestador"));
    // The label is made even without a consultation number, so qrConsulta can be found by name in
    // either case; its text is then empty.
    t.label({W - 60, 10, 60, 4}, g.conCodigo > 0 ? QStringLiteral("Consulta Nº %1").arg(g.conCodigo) : QString())
        .setFont(fonte(7))
        .setStretch(false)
        .setName(QStringLiteral("qrConsulta"));

    // The first row starts 1 mm below the logo area, which is 16 high.
    double y = 17;
    caixa(t, 0, y, 30, QStringLiteral("Registro ANS:"), g.registroANS, QStringLiteral("memRegANS"));
    caixa(t, 32, y, 45, QStringLiteral("Nº da Guia Principal"));
    caixa(t, 79, y, 30, QStringLiteral("Data da Autorização"));
    caixa(t, 111, y, 40, QStringLiteral("Senha"));
    caixa(t, 153, y, 35, QStringLiteral("Data Validade da Senha"));
    caixa(t, 190, y, W - 190, QStringLiteral("Numero da Guia Atribuido pela Operadora"));

    // 11 is the 9 mm box plus 2 mm of space before a heading, and the 4 mm added next is the
    // heading's own room: boxes at 17, heading at 28, boxes at 32.
    y += 11;
    secao(t, y, W, QStringLiteral("Dados do Beneficiário"));
    y += 4;
    caixa(t, 0, y, 50, QStringLiteral("Número da Carteira"), g.carteira, QStringLiteral("memCarteira"));
    caixa(t, 52, y, 30, QStringLiteral("Validade da Carteira"), data(g.validade), QStringLiteral("memValidade"));
    caixa(t, 84, y, 110, QStringLiteral("Nome"), g.nomePaciente, QStringLiteral("memNome"));
    caixa(t, 196, y, 50, QStringLiteral("Número do Cartão Nacional de Saúde"));
    caixa(t, 248, y, W - 248, QStringLiteral("Atendimento Recem Nato"), g.recemNato, QStringLiteral("memRN"));

    y += 11;
    secao(t, y, W, QStringLiteral("Dados do Solicitante"));
    y += 4;
    caixa(t, 0, y, 50, QStringLiteral("Código na Operadora"), g.codigoContratado, QStringLiteral("memCodigoOp"));
    caixa(t, 52, y, W - 52, QStringLiteral("Nome do Contratado"), g.nomeContratado, QStringLiteral("memContratado"));
    // Only 10 here, because the next row belongs to the same section: 9 mm of box and 1 mm of
    // space.
    y += 10;
    caixa(t, 0, y, 100, QStringLiteral("Nome do Profissional Solicitante"), g.nomeSolicitante,
          QStringLiteral("memSolicitante"));
    caixa(t, 102, y, 25, QStringLiteral("Conselho Profiss"), g.conselho, QStringLiteral("memConselho"));
    caixa(t, 129, y, 35, QStringLiteral("Número do Conselho"), g.numeroConselho, QStringLiteral("memNumConselho"));
    // The structure holds the state as stored; it is converted only here, for printing.
    caixa(t, 166, y, 12, QStringLiteral("UF"), myProcs::UFNumerica(g.ufConselho), QStringLiteral("QRDBText17"));
    caixa(t, 180, y, 25, QStringLiteral("Código CBO'S"), g.cbo, QStringLiteral("memCBO"));
    caixa(t, 207, y, W - 207, QStringLiteral("Assinatura do Profissional Solicitante (Obrigatório)"));

    y += 11;
    secao(t, y, W, QStringLiteral("Dados da Solicitação / Procedimentos ou Itens Assistênciais Solicitados"));
    y += 4;
    caixa(t, 0, y, 30, QStringLiteral("Caráter do Atendimento"), g.carater, QStringLiteral("memCarater"));
    caixa(t, 32, y, 30, QStringLiteral("Data da Solicitação"), data(g.dataSolicitacao), QStringLiteral("memData"));
    // Calls quadroTexto directly because caixa fixes the height at kH and gives back no item to
    // set word wrap on. The box is 18 mm high, twice the usual, so the step after it is 20.
    quadroTexto(t, 64, y, W - 64, 18,
                QStringLiteral("Indicação Clínica (Obrigatória se pequena cirurgia, terapia, consulta de referência e "
                               "alto custo)"),
                g.indicacao)
        .setWordWrap(true)
        .setName(QStringLiteral("qrMemoIndClin"));
    y += 20;
    // These x positions must move together with the fields of the detail band, which repeat them
    // with 0.5 added.
    rotulos(t, y,
            {{0, QStringLiteral("24-Tabela")},
             {20, QStringLiteral("25-Código do Procedimento")},
             {60, QStringLiteral("26-Descrição")},
             {W - 60, QStringLiteral("27-Qtde. Solic.")},
             {W - 30, QStringLiteral("28-Qtde. Aut.")}});
    t.hLine(0, y + 4, W);

    // One requested exam under columns 25 to 27 (24 and 28 stay empty).
    ReportBand &d = r.band(ReportBand::Detail, 5);
    // Code ends at 59.5, name runs from 60.5 to W - 61.5 and quantity starts at W - 59.5, so the
    // columns don't touch. Long codes and names shrink instead of running into the next column.
    d.field({20.5, 0.5, 39, 4}, QStringLiteral("Pro_Codigo")).setFont(fonte(8)).setShrinkToFit(kMinPt);
    d.field({60.5, 0.5, W - 122, 4}, QStringLiteral("Pro_Nome")).setFont(fonte(8)).setShrinkToFit(kMinPt);
    d.field({W - 59.5, 0.5, 25, 4}, QStringLiteral("Pro_Qtde")).setFont(fonte(8)).alignRight();
    // Drawn at 4.9 of the band's 5 mm, so that a thin rule closes each exam line.
    d.hLine(0, 4.9, W, 0.1);

    // The execution part, left blank for whoever performs the exams.
    ReportBand &s = r.band(ReportBand::Summary, 84);
    // Positions count from the top of each band, so y starts again.
    y = 2;
    secao(s, y, W, QStringLiteral("Dados do Contratado Executante"));
    y += 4;
    caixa(s, 0, y, 50, QStringLiteral("Código da Operadora / CNPJ / CPF"));
    caixa(s, 52, y, 170, QStringLiteral("Nome do Contratado"));
    caixa(s, 224, y, W - 224, QStringLiteral("Código CNES"));
    y += 11;
    secao(s, y, W, QStringLiteral("Dados do Atendimento"));
    y += 4;
    // No text is passed for these boxes, so only their labels print.
    caixa(s, 0, y, 40, QStringLiteral("Tipo Atendimento"));
    caixa(s, 42, y, 90, QStringLiteral("Indicação de Acidente (acidente ou doença relacionada)"));
    caixa(s, 134, y, 40, QStringLiteral("Tipo de Consulta"));
    caixa(s, 176, y, W - 176, QStringLiteral("Motivo do Encerramento do Atendimento"));
    y += 11;
    secao(s, y, W, QStringLiteral("Dados da Execução / Procedimentos e Exames Realizados"));
    y += 4;
    rotulos(s, y,
            {{0, QStringLiteral("36-Data")},
             {20, QStringLiteral("37-Hora Inicial")},
             {40, QStringLiteral("38-Hora Final")},
             {60, QStringLiteral("39-Tabela")},
             {75, QStringLiteral("40-Código do Procedimento")},
             {110, QStringLiteral("41-Descrição")},
             {175, QStringLiteral("42-Qtde.")},
             {190, QStringLiteral("43-Via")},
             {202, QStringLiteral("44-Tec.")},
             {214, QStringLiteral("45-Fator Red./Acresc.")},
             {236, QStringLiteral("46-Valor Unitário (R$)")},
             {W - 22, QStringLiteral("47 - Valor total (R$)")}});
    // The titles are 3.4 mm high, so the frame starts just under them. It ends at y + 11.6, and
    // the step of 13 leaves 1.4 mm before the next heading.
    s.box({0, y + 3.6, W, 8}).setFrame();
    y += 13;
    secao(s, y, W, QStringLiteral("Identificação do(s) profissionais executante(s)"));
    y += 4;
    rotulos(s, y,
            {{0, QStringLiteral("48-Seq.Ref")},
             {20, QStringLiteral("49-Grau Part.")},
             {40, QStringLiteral("50-Código na Operadora/CPF")},
             {90, QStringLiteral("51-Nome do Profissional")},
             {170, QStringLiteral("52-Conselho Profissional")},
             {205, QStringLiteral("53-Número no Conselho")},
             {235, QStringLiteral("54-UF")},
             {250, QStringLiteral("55-Código CBO")}});
    // This frame is 6 mm high, 2 less than the one above, hence the step of 11 instead of 13.
    s.box({0, y + 3.6, W, 6}).setFrame();
    y += 11;
    secao(s, y, W, QStringLiteral("Data e Assinatura de Procedimentos em Série"));
    y += 4;
    // Ten equal slots, each box 1 mm narrower than its slot to leave a gap. For a W of 277 a slot
    // is 27.7 and a box 26.7; the last one, i = 9, starts at 249.3 and is numbered 10.
    const double sw = W / 10;
    for (int i = 0; i < 10; ++i)
        caixa(s, i * sw, y, sw - 1, QStringLiteral("%1 - Data e Assinatura").arg(i + 1));
    y += 10;
    caixa(s, 0, y, W, QStringLiteral("Observação"));
    y += 10;
    const QStringList totais = {
        QStringLiteral("Total de Procedimentos R$"), QStringLiteral("Total Taxas e Alugueis R$"),
        QStringLiteral("Total de Materiais R$"),     QStringLiteral("Total de OPME R$"),
        QStringLiteral("Total de Medicamentos R$"),  QStringLiteral("Total de Gases Medicinais R$"),
        QStringLiteral("Total Geral da Conta R$")};
    // The width comes from the length of the list, so adding or removing a total spreads the boxes
    // again without other changes. With seven and a W of 277, each slot is about 39.6 mm.
    const double tw = W / totais.size();
    for (int i = 0; i < totais.size(); ++i)
        caixa(s, i * tw, y, tw - 1, totais[i]);
    y += 10;
    const double aw = W / 3;
    caixa(s, 0, y, aw - 1, QStringLiteral("Assinatura do Contratado"));
    caixa(s, aw, y, aw - 1, QStringLiteral("Assinatura do Beneficiário ou Responsável"));
    // The last box keeps its full third, so it reaches the right margin; the two before it give up
    // 1 mm as a gap.
    caixa(s, 2 * aw, y, aw, QStringLiteral("Assinatura do Responsável pela Autorização"));
}

} // namespace

// The rows are a member, not a local, because the report is given their address and reads them
// after the constructor has ended. The guide itself is not kept, so later changes to it don't
// reach the exam rows.
TTISSImpSADTR300::TTISSImpSADTR300(const GuiaSolicitacaoImpressa &guia)
    : Folha(RepTissGuiaSADTF), m_linhas(linhasImpressas(guia))
{
    monta(RepTissGuiaSADTF, guia);
    // There is at least one row here, since linhasImpressas adds a blank one for a guide without
    // exams.
    RepTissGuiaSADTF.setRows(&m_linhas);
}
