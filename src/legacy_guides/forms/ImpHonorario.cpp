/*
 * Lays out the printed individual fee guide and shows its preview. The constructor draws all the
 * bands: title and summary take their values straight from the guide's map, while the boxes of the
 * detail band name fields that are read from m_guia. The lines go through linhasExecutadas, which
 * gets both the real rows and the blank one. The report is handed the addresses of these row
 * members, so the object must stay alive while the report is in use.
 */
#include "ImpHonorario.h"

#include "ImpressaoGuiaPecas.h"

#include <QEventLoop>
#include <QTimer>

using namespace ImpressaoGuiaPecas;

// Folha is constructed before the member RepTissGuia, so at that point its constructor can only
// keep the reference, not use the report. The single guide is wrapped in a list of one row.
TTISSImpHonorario::TTISSImpHonorario(const QVariantMap &guia, const QList<QVariantMap> &linhas)
    : Folha(RepTissGuia), m_guia(QList<QVariantMap>{guia}), m_linhas(linhas),
      m_linhasVazias(QList<QVariantMap>{QVariantMap{}})
{
    Report &r = RepTissGuia;
    r.setPage(QPageLayout::Landscape, 10, 8, 10, 8);
    r.setTitle(QStringLiteral("Guia de Honorário"));
    // Read after setPage, since the width depends on orientation and margins: 297 mm less 10 on
    // each side leaves 277.
    const double W = r.contentWidth();

    ReportBand &t = r.band(ReportBand::Title, 20);
    logoOuNome(r, t, guia.value(QStringLiteral("Op_Logomarca")).toByteArray(), {0, 0, 38, 15},
               guia.value(QStringLiteral("Op_Nome")).toString(), {0, 0, 60, 15}, QStringLiteral("qrLbCVNNOME"), 5);
    // Starting at 70 and W - 140 wide, the title ends at W - 70, so it is centred on the page
    // whatever W is.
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
    // Each box is 8 mm high and receives a field name, not a value.
    const PoeCaixa poe = [](ReportBand &b, double x, double y, double w, const Caixa &c) {
        molduraCampo(b, x, y, w, 8, c.rotulo, c.campo);
    };
    // Each box starts 2 mm after the one before: 0 + 40 leads to 42, 42 + 80 to 124, 124 + 60 to
    // 186.
    double y = linhaCaixas(
        d, 0, W, {},
        {{0, 40, QStringLiteral("Registro ANS:"), QStringLiteral("Op_RegANS")},
         {42, 80, QStringLiteral("Nº da Guia de Solicitação de Internação"), QStringLiteral("Hon_NumGuiaSol")},
         {124, 60, QStringLiteral("Senha"), QStringLiteral("Hon_Senha")},
         {186, 0, QStringLiteral("Nº atribuido pela operadora"), QStringLiteral("Hon_NumGuiaATribuido")}},
        poe);
    // Each row is placed from the y the previous call returned, so the calls must stay in this
    // order, and an inserted row moves those below it.
    y = linhaCaixas(d, y + 10, W, QStringLiteral("Dados do Beneficiário"),
                    {{0, 60, QStringLiteral("Número da Carteira"), QStringLiteral("Pac_Matricula")},
                     {62, 160, QStringLiteral("Nome"), QStringLiteral("Pac_Nome")},
                     {224, 0, QStringLiteral("Atendimento ao RN"), QStringLiteral("Hon_RecemNato")}},
                    poe);
    y = linhaCaixas(
        d, y + 10, W, QStringLiteral("Dados do Contratado (Onde foi executado o procedimento)"),
        {{0, 60, QStringLiteral("Código na Operadora / CNPJ / CPF"), QStringLiteral("Hon_ContratadoExecutadoCNPJ")},
         {62, 160, QStringLiteral("Nome do Contratado"), QStringLiteral("Hon_ContratadoExecutado")},
         {224, 0, QStringLiteral("Código CNES"), QStringLiteral("Hon_ContratadoExecutadoCnes")}},
        poe);
    // These field names differ from the block above only in Executante against Executado. Mixing
    // them up would print the wrong contractor without any error.
    y = linhaCaixas(
        d, y + 10, W, QStringLiteral("Dados do contratado Executante"),
        {{0, 60, QStringLiteral("Código na Operadora / CNPJ / CPF"), QStringLiteral("Hon_ContratadoExecutanteCNPJ")},
         {62, 160, QStringLiteral("Nome do Contratado Executante"), QStringLiteral("Hon_ContratadoExecutante")},
         {224, 0, QStringLiteral("Código CNES"), QStringLiteral("Hon_ContratadoExecutanteCNES")}},
        poe);
    y = linhaCaixas(d, y + 10, W, QStringLiteral("dados da Internação"),
                    {{0, 60, QStringLiteral("Data do Início do Faturamento"), QStringLiteral("Hon_DataInicioFat")},
                     {62, 60, QStringLiteral("Data do Fim do Faturamento"), QStringLiteral("Hon_DataFinalFat")}},
                    poe);
    secao(d, y + 10, W, QStringLiteral("Procedimentos Realizados"));
    const QList<Coluna> procedimentos =
        colunasProcedimentos(W, QStringLiteral("Hon_Seq"), QStringLiteral("26-Fator Red\n/Acresc"));
    // This position is fixed and does not follow y, so it needs adjusting when a row is added
    // above. The titles end at 75.8, just inside the 76 mm band.
    titulosColunas(d, procedimentos, 70.2, 5.6);

    // Procedures and professionals are both read from m_linhas and both start with Hon_Seq, which
    // lets a reader match a professional to a procedure.
    linhasExecutadas(r, &m_linhas, &m_linhasVazias, procedimentos,
                     colunasProfissionais(W, QStringLiteral("Hon_Seq"), QStringLiteral("Hon_CodOpCPF")),
                     Separador::Linha);

    ReportBand &s = r.band(ReportBand::Summary, 34);
    s.box({0, 1, W - 72, 14}).setFrame();
    s.label({0.5, 1.2, 100, 3}, QStringLiteral("37-Observação / Justificativa")).setFont(fonte(5.5));
    // Top alignment makes a short note start under its heading. The text area ends at 14.8, inside
    // the frame that closes at 15.
    s.label({0.7, 4.4, W - 73.4, 10.4}, guia.value(QStringLiteral("Hon_ObservacaoGuia")).toString())
        .setFont(fonte(7))
        .setAlignment(Qt::AlignLeft | Qt::AlignTop);
    s.box({W - 70, 1, 70, 14}).setFrame();
    s.label({W - 69.5, 1.2, 69, 3}, QStringLiteral("38-Valor Total dos Honorários")).setFont(fonte(5.5));
    s.label({W - 69.3, 6, 68, 6}, dinheiro(guia.value(QStringLiteral("Hon_TotalGuia")))).setFont(fonte(10, true));
    // The second row starts 2 mm below the first, which ends at 15, and closes at 31, within the
    // band's 34.
    s.box({0, 17, 60, 14}).setFrame();
    s.label({0.5, 17.2, 59, 3}, QStringLiteral("39 - Data de Emissão")).setFont(fonte(5.5));
    s.label({0.7, 22, 58, 6}, texto(guia.value(QStringLiteral("Hon_DataEmissao")))).setFont(fonte(9));
    s.box({62, 17, W - 62, 14}).setFrame();
    s.label({62.5, 17.2, 150, 3}, QStringLiteral("40 - Assinatura do Profissional Executante")).setFont(fonte(5.5));
    s.hLine(70, 28, 150);

    r.setRows(&m_guia);
}

ReportResult TTISSImpHonorario::preview(QWidget *parent)
{
    // Waits in a local event loop, so windows go on repainting, but clicks are handled too and the
    // caller's code can be entered again meanwhile. The timer is started before exec(), which
    // returns only on quit. Zero or less skips the wait.
    if (frmImpHonorario::PausaPreviaMs > 0) {
        QEventLoop espera;
        QTimer::singleShot(frmImpHonorario::PausaPreviaMs, &espera, &QEventLoop::quit);
        espera.exec();
    }
    return RepTissGuia.preview(parent);
}
