/*
 * Lets the user record denied and received values on an SP/SADT guide, covering both its
 * procedures and its expenses. The base class holds the guide row and the shared controls; this
 * class adds the expense list, its menu and its denial panel, and spreads everything over tabbed
 * pages. Lines are read into m_procedimentos and m_despesas and shown in the grids, and SomaProced
 * recomputes the guide's totals from both lists. Those totals stay in m_guia, with m_editando
 * marking pending changes, until valoresGuia collects them or Button2Click reads the stored row
 * again. Printing works from the stored guide, not from m_guia.
 */
#include "frmGuiaSADTRecebimentoGlosa.h"

#include "Dialogs.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "ImpSADTRFaturamento.h"
#include "DmClinicaDados.h"
#include "RecebimentoAntigoGravacao.h"
#include "RecursoGuiaAntigaTela.h"
#include "RecebimentoAntigoTela.h"
#include "Recebimentos.h"
#include "myProcs.h"
#include "ScrollHelpers.h"

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

using namespace RecebimentoAntigo;

namespace {

using namespace RecebimentoAntigoTela;

// Each entry gives the column key, the caption and, where it is an amount of money, true. Quantity
// and the reduction or increase factor are numbers too, but carry no mark because they are not
// amounts.
const QList<Coluna> kColunasTaxas{
    {"pro_codigo", "Código"},
    {"Out_dm_outrasDespesas", "Tipo"},
    {"Out_quantidadeExecutada", "Qtde."},
    {"Out_unidadeMedida", "Unidade"},
    {"Out_reducaoAcrescimo", "Red/Acres."},
    {"Out_valorUnitario", "Vr. Unit", true},
    {"Out_valorTotal", "Vr. Total", true},
    {"Rec_ValorGlosa", "Vr. Glosa", true},
    {"Rec_ValorParcial", "Vr. Parcial", true},
    {"Rec_ValorFinal", "Vr. Recebido", true},
    {"Out_RecMotivo", "Motivo da Glosa"},
    {"Out_descricaoProcedimento", "Descrição"},
    {"Out_dataExecucao", "Data"},
    {"term_Codigo", "Tabela"},
};

// Columns of the "Guia" page: column, caption. All are shown, none is edited, "32-Tipo de
// Atendimento" included: every guide received here belongs to a lot, whose TISS file carries these
// values and which no edit may change (the guide editor refuses any change while the guide is in
// a lot); a receipt records what the operator paid for the guide as it was billed. A wrong value is
// corrected by taking the guide out of its lot and editing it there.
const std::pair<const char *, const char *> kCabecalhoSADT[] = {
    {"Con_Codigo", "Código:"},
    {"ID_Lote", "Lote:"},
    {"Con_Data", "Data de realização:"},
    {"Op_RegANS", "1-Registro ANS:"},
    {"Op_Nome", "Operadora:"},
    {"Pac_Codigo", "Paciente:"},
    {"Pac_Nome", "Nome:"},
    {"Pac_Matricula", "8-Nº Cat:"},
    {"Pac_Validade", "9-Validade:"},
    {"Con_NumGuia", "2-Nº Guia Prestador:"},
    {"Con_NumGuiaPrincipal", "3-Nº Guia Principal:"},
    {"Con_Data_Autorizacao", "4-Data da Autorização:"},
    {"Con_Senha", "5-Senha:"},
    {"Con_Validade_Senha", "6-Validade:"},
    {"Con_NumAtribOp", "7-Nº Atrib. pela operadora:"},
    {"Con_AtendRN", "12-Atendimento do Recem Nato"},
    {"Con_ContratSolOpCNPJ", "13-Código na operadora:"},
    {"Con_ContratadoSol", "14-Contratado"},
    {"Con_CaraterAtend", "21-Caráter de atendimento:"},
    {"Con_DataSolicitacao", "22-Data da Solicitação:"},
    {"Con_IndicacaoClinica", "23-Indicação Clínica:"},
    {"Con_ContratExecOpCNPJ", "29-Código na operadora:"},
    {"Con_ContratadoExec", "30-Contratado"},
    {"Con_Contratado_CnesExecutante", "31-CNES:"},
    {"Con_TipoAtendimento", "32-Tipo de Atendimento:"},
    {"Con_IndicaAcidente", "33-Indicação de Acidente:"},
    {"Con_TipoConsulta", "34-Tipo de Consulta"},
    {"Con_ObservacaoGuia", "58-Observação/Justificativa:"},
};

// Runs parallel to kGruposValores: the same index gives a row's caption here and its group there.
// Adding or moving a row means changing both arrays, and the row count in the constructor's loop
// if the length changes.
const char *const kRotulosValores[] = {"Total de Procedimentos", "Total de Taxas e Aluguéis", "Total de Materiais",
                                       "Total de OPME",          "Total de Medicamentos",     "Total de Diárias",
                                       "Total de Gases",         "Total Geral"};
// The rows of the "Valores" page in their order (OPME before medicines).
const int kGruposValores[] = {Proced, TaxasAlu, Materiais, Opmed, Medicamento, Diaria, Gases, -1};

// Builds the column key for one cell of the totals table. Column 0 is billed, 1 denied and 2
// received; a negative group stands for the grand total. For example, (-1, 1) gives
// Con_TotalGeral_Glosa and (-1, 0) gives Con_TotalGeral.
QString colunaValores(int grupo, int coluna)
{
    const QString base = grupo < 0 ? QStringLiteral("Con_TotalGeral") : colunaGrupo(grupo);
    if (coluna == 1)
        return base + QStringLiteral("_Glosa");
    if (coluna == 2)
        return base + QStringLiteral("_Recebido");
    return base;
}

// Decides by prefix, so Con_TotalProced, Con_TotalGeral_Glosa and Rec_ValorFinal are all treated
// as money. A new column that is not an amount must not start with either prefix, or it will be
// formatted as one.
bool ehColunaDeDinheiro(const QString &coluna)
{
    return coluna.startsWith(QLatin1String("Con_Total")) || coluna.startsWith(QLatin1String("Rec_Valor"));
}

// The empty first entry makes the index equal to the stored code: 5 gives "Alta". Null or
// non-numeric values convert to 0, and like any code outside 1 to 6 they show as blank.
QString textoTipoSaida(const QVariant &v)
{
    static const char *const t[] = {"", "Retorno", "Retorno com SADT", "Referência", "Internação", "Alta", "Óbito"};
    const int i = v.toInt();
    return i >= 1 && i <= 6 ? QString::fromUtf8(t[i]) : QString();
}

} // namespace

// Creates the controls page by page and connects them at the end. The menus come first because the
// grids take them as arguments, and each page's controls must exist before the handlers that refer
// to them are connected.
TGuiaSADTRecebimentoGlosa::TGuiaSADTRecebimentoGlosa(const Aberturas::RecebimentoGuia3x &abertura, QWidget *parent)
    : RecebimentoAntigoGuiaTela(abertura,
                                {TipoGuia::SADT, Lista::Procedimentos, QStringLiteral("Con_TotalGeral"),
                                 QStringLiteral("Con_ObservacaoGuia"), QStringLiteral("Con_repasse")},
                                parent)
{
    setObjectName(QStringLiteral("TGuiaSADTRecebimentoGlosa"));
    setWindowTitle(QStringLiteral("Guia SADT RECEBIMENTO/GLOSA"));
    auto *raiz = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    Button1 = Forms::barButton(this, barra, "Button1", QStringLiteral("Salvar"), Forms::BarButtonNoAutoDefault);
    Button1->setToolTip(QStringLiteral("Salvar dados da guia"));
    // The opener decides whether the button shows. Sending an appeal still saves through
    // Button1Click when it is hidden.
    Button1->setVisible(abertura.mostraSalvar);
    Button2 = Forms::barButton(this, barra, "Button2", QStringLiteral("Cancelar"), Forms::BarButtonNoAutoDefault);
    Button2->setToolTip(QStringLiteral("Cancelar alterações na guia"));
    btnConImprime =
        Forms::barButton(this, barra, "btnConImprime", QStringLiteral("Imprimir SP/SADT"), Forms::BarButtonNoAutoDefault);
    btnImprimeOutrasDespesas = Forms::barButton(this, barra, "btnImprimeOutrasDespesas",
                                                QStringLiteral("Imprimir Outras Desp."), Forms::BarButtonNoAutoDefault);
    for (QPushButton *b : {btnConImprime, btnImprimeOutrasDespesas})
        b->setToolTip(QStringLiteral("Será exibida uma prévia da guia a ser impressa."));
    Button3 = Forms::barButton(this, barra, "Button3", QStringLiteral("Fechar"), Forms::BarButtonNoAutoDefault);
    barra->addStretch();
    raiz->addLayout(barra);
    criaTitulo(raiz, QStringLiteral("GUIA DE SP/SADT RECEBIMENTO/GLOSA"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    // The pop-up menus of the two lists.
    criaMenuProcedimentos();
    // The item pointers are passed by address and get their values here, so this must run before
    // ligaMenu, which takes them by value. Pointers and object names are matched by position.
    PopupTaxas = criaMenu("PopupTaxas", {&MenuItem1, &MenuItem3, &MenuItem4, &MenuItem6, &MenuItem8, &MenuItem10},
                          {"MenuItem1", "MenuItem3", "MenuItem4", "MenuItem6", "MenuItem8", "MenuItem10"});
    // The three callbacks act on different scopes: an action on the selected expense, the opening
    // of the denial panel, and an action over the whole expense list.
    ligaMenu(
        {MenuItem1, MenuItem3, MenuItem4, MenuItem6, MenuItem8, MenuItem10},
        [this](RecebimentoAntigo::Acao a) { despesa(a); }, [this] { MenuItem3Click(); },
        [this](RecebimentoAntigo::Acao a) { todasDespesas(a); });

    // "Guia"
    {
        auto *p = new QWidget(PageControl1);
        p->setObjectName(QStringLiteral("tsGuia"));
        auto *g = new QGridLayout(p);
        int i = 0;
        // Two fields share a row and each takes two grid columns: the sixth entry, i = 5, lands in
        // row 2, column 2.
        for (const auto &[coluna, rotulo] : kCabecalhoSADT) {
            campo(p, g, i / 2, (i % 2) * 2, QString::fromLatin1(coluna), QString::fromUtf8(rotulo));
            ++i;
        }
        criaLogo(p, g, 4);
        // With 28 entries i ends at 28, so the stretch goes to row 15, below the last field row,
        // 13. That empty row takes the spare height and keeps the fields together at the top.
        g->setRowStretch(i / 2 + 1, 1);
        PageControl1->addTab(p, QStringLiteral("Guia"));
    }

    // "Procedimentos e Exames"
    m_modeloProc = new QStandardItemModel(this);
    m_modeloProf = new QStandardItemModel(this);
    {
        auto *p = new QWidget(PageControl1);
        p->setObjectName(QStringLiteral("tsProcedimentos"));
        auto *v = new QVBoxLayout(p);
        DBGrid1 = grade(p, "DBGrid1", m_modeloProc, PopupProcedimentos);
        // The inherited pointer must name the procedures grid, since the base class has no
        // knowledge of DBGrid1.
        m_gradeProc = DBGrid1;
        v->addWidget(DBGrid1, 2);
        DBGrid3 = grade(p, "DBGrid3", m_modeloProf, PopupProcedimentos);
        v->addWidget(DBGrid3, 1);
        auto *g = new QGridLayout;
        campo(p, g, 0, 0, QStringLiteral("Con_TotalProced"), QStringLiteral("Total de Procedimentos"));
        v->addLayout(g);
        criaInfoGeral(p, v, 80);
        criaPainelProcedimentos(p);
        v->addWidget(PanInformarGlosa);
        PageControl1->addTab(p, QStringLiteral("Procedimentos e Exames"));
    }

    // "Taxas"
    m_modeloTaxas = new QStandardItemModel(this);
    {
        auto *p = new QWidget(PageControl1);
        p->setObjectName(QStringLiteral("tsTaxas"));
        auto *v = new QVBoxLayout(p);
        auto *titulo = new QLabel(QStringLiteral("PARA INFORMAR VALOR RECEBIDO OU GLOSA CLIQUE DUAS VEZES SOBRE O ÍTEM A "
                                                 "SER ALTERADO ou clique com o botão direito do mouse para mais opções"),
                                  p);
        titulo->setWordWrap(true);
        v->addWidget(titulo);
        GrListaTaxas = grade(p, "GrListaTaxas", m_modeloTaxas, PopupTaxas);
        v->addWidget(GrListaTaxas, 1);
        m_painelTaxa =
            criaPainel(p, Lista::Despesas, QStringLiteral("Out_descricaoProcedimento"),
                       {"PanInformaGlosaTaxa", "Ítem:", "lbPanOut_descricaoProcedimento",
                        "Total do Ítem:", "lbPanOut_valorTotal", "DBEdit5", "DBEdit6", "DBEdit7", "Button4"});
        // The variables must stand in the order in which controles() returns the panel's parts.
        // The reason box is not among those unpacked here and is taken separately on the following
        // line.
        std::tie(PanInformaGlosaTaxa, lbOutDescricao, lbOutValorTotal, DBEdit5, DBEdit6, Button4) =
            m_painelTaxa.controles();
        DBEdit7 = m_painelTaxa.motivo;
        v->addWidget(PanInformaGlosaTaxa);
        PageControl1->addTab(p, QStringLiteral("Taxas"));
    }

    // "Materiais e Medicamentos"
    {
        auto *p = new QWidget(PageControl1);
        p->setObjectName(QStringLiteral("tsMateriais"));
        auto *v = new QVBoxLayout(p);
        v->addWidget(new QLabel(QStringLiteral("EM DESENVOLVVIMENTO"), p));
        v->addStretch();
        PageControl1->addTab(p, QStringLiteral("Materiais e Medicamentos"));
    }

    // "Valores"
    {
        auto *p = new QWidget(PageControl1);
        p->setObjectName(QStringLiteral("tsValores"));
        auto *v = new QVBoxLayout(p);
        auto *g = new QGridLayout;
        const char *titulos[] = {"Total Faturado", "Total Glosado", "Total Recebido"};
        for (int c = 0; c < 3; ++c)
            g->addWidget(new QLabel(QString::fromUtf8(titulos[c]), p), 0, c + 1);
        // Row 0 holds the titles, so group l goes into grid row l + 1. The titles start at column
        // 1, because column 0 carries the row captions. The last row uses group -1, the grand
        // total.
        for (int l = 0; l < 8; ++l) {
            g->addWidget(new QLabel(QString::fromUtf8(kRotulosValores[l]), p), l + 1, 0);
            for (int c = 0; c < 3; ++c)
                campo(p, g, l + 1, c, colunaValores(kGruposValores[l], c), QString());
        }
        v->addLayout(g);
        v->addWidget(new QLabel(QStringLiteral("Total da conta:"), p));
        v->addLayout(criaRecebimento(p));
        auto *g2 = new QGridLayout;
        campo(p, g2, 0, 0, QStringLiteral("Con_CodigoReferenciaRecurso"), QStringLiteral("Código do Recurso"));
        campo(p, g2, 1, 0, QStringLiteral("Con_TipoSaida"), QStringLiteral("Tipo de Saída"));
        v->addLayout(g2);
        criaNota(p, v, 1);
        PageControl1->addTab(p, QStringLiteral("Valores"));
    }

    // A double click opens the same panel as the menu entry, as the label above the grid tells the
    // user.
    Forms::connectHandler(GrListaTaxas, &QAbstractItemView::doubleClicked, this, [this] { MenuItem3Click(); });
    Forms::connectHandler(m_painelTaxa.salvar, &QPushButton::clicked, this, [this] { Button4Click(); });
    Forms::connectHandler(btnImprimeOutrasDespesas, &QPushButton::clicked, this,
                          [this] { btnImprimeOutrasDespesasClick(); });
    ligaGuia();
    // The denial boxes: the received value follows every change while the row is in edit.
    Forms::connectHandler(DBEdit3, &QLineEdit::textEdited, this, [this] {
        // The total comes from the line selected at the moment of typing. QList::value returns an
        // empty map when no row is current, where indexing with -1 would be invalid.
        const qint64 total = centavos(m_procedimentos.value(linhaAtual(DBGrid1)).value(QStringLiteral("Pro_ValorTotal")));
        if (const auto g = Recebimentos::leCentavos(DBEdit3->text(), Dinheiro::Milhares::Aceita))
            DBEdit4->setText(Recebimentos::textoValor(total - *g));
    });
    // Works like the procedures box, on the expense list: with a total of 8000 cents and a typed
    // denial of 3000, the received box shows the text for 5000. Text that cannot be read as an
    // amount changes nothing.
    Forms::connectHandler(DBEdit5, &QLineEdit::textEdited, this, [this] {
        const qint64 total = centavos(m_despesas.value(linhaAtual(GrListaTaxas)).value(QStringLiteral("Out_valorTotal")));
        if (const auto g = Recebimentos::leCentavos(DBEdit5->text(), Dinheiro::Milhares::Aceita))
            DBEdit6->setText(Recebimentos::textoValor(total - *g));
    });
    // The guide's own denial goes straight into the row, together with the received value derived
    // from it, which is why valoresGuia can ignore its argument. With a grand total of 500.00 and
    // 50.00 typed, the row gets 50.00 and 450.00. textEdited does not fire for setText, so values
    // shown by code never come through here.
    Forms::connectHandler(DBEdit1, &QLineEdit::textEdited, this, [this] {
        // After Button2Click the row is no longer in edit, and typing here does not alter it until
        // something such as SomaProced sets the flag again.
        if (!m_editando)
            return;
        const auto g = Recebimentos::leCentavos(DBEdit1->text(), Dinheiro::Milhares::Aceita);
        // While the text is not a readable amount, the row keeps the last values that were.
        if (!g)
            return;
        m_guia.insert(QStringLiteral("Rec_ValorGlosa"), reais(*g));
        const qint64 recebido = centavos(m_guia.value(QStringLiteral("Con_TotalGeral"))) - *g;
        m_guia.insert(QStringLiteral("Rec_ValorFinal"), reais(recebido));
        DBEdit2->setText(Recebimentos::textoValor(recebido));
    });
    Forms::resizeWithin(this, 1100, 700);
}

TGuiaSADTRecebimentoGlosa::~TGuiaSADTRecebimentoGlosa() = default;

// Reads both line lists again from the database and shows them. When no guide is loaded both lists
// become empty, which clears the grids.
void TGuiaSADTRecebimentoGlosa::recarregaLinhas()
{
    // Both positions are taken before mostraLinhas, which refills the grids and selects their
    // first rows.
    const int p = linhaAtual(DBGrid1), d = linhaAtual(GrListaTaxas);
    auto rec = RecebimentoAntigoGravacao::forSession();
    m_procedimentos = m_guia.isEmpty() ? QList<QVariantMap>() : rec.leLinhas(Lista::Procedimentos, m_abertura.codigo);
    m_despesas = m_guia.isEmpty() ? QList<QVariantMap>() : rec.leLinhas(Lista::Despesas, m_abertura.codigo);
    mostraLinhas();
    // A position past the end of the new list is dropped, leaving the first row that mostraLinhas
    // selected. The two lists are checked separately because either can shrink without the other.
    if (p >= 0 && p < m_procedimentos.size())
        DBGrid1->selectRow(p);
    if (d >= 0 && d < m_despesas.size())
        GrListaTaxas->selectRow(d);
}

// Fills the three grids from the lists already in memory, without reading the database. The first
// two share m_procedimentos, so their rows match.
void TGuiaSADTRecebimentoGlosa::mostraLinhas()
{
    preenche(m_modeloProc, colunasProcedimentos("Pro_Seq", "Con_repasse"), m_procedimentos);
    preenche(m_modeloProf, colunasProfissionais("Pro_Seq", "Con_CodOpCPF"), m_procedimentos);
    preenche(m_modeloTaxas, kColunasTaxas, m_despesas);
    if (!m_procedimentos.isEmpty())
        DBGrid1->selectRow(0);
    if (!m_despesas.isEmpty())
        GrListaTaxas->selectRow(0);
}

// The exit type is stored as a code and needs its word; the other columns are shown as text, with
// money formatting chosen by the column's name.
QString TGuiaSADTRecebimentoGlosa::textoCampo(const QString &coluna, const QVariant &v) const
{
    if (coluna == QLatin1String("Con_TipoSaida"))
        return textoTipoSaida(v);
    return texto(v, ehColunaDeDinheiro(coluna));
}

// Applies the action to the expense selected in the grid, using the base class's line handling
// with the expense list in place of the procedures.
void TGuiaSADTRecebimentoGlosa::despesa(RecebimentoAntigo::Acao a)
{
    acaoLinha(Lista::Despesas, m_despesas, GrListaTaxas, a);
}

// Takes no grid, since the action runs over the list and not over the selected row.
void TGuiaSADTRecebimentoGlosa::todasDespesas(RecebimentoAntigo::Acao a)
{
    caminhada(Lista::Despesas, m_despesas, a);
}

// Reached from the menu and from a double click; it opens the expense panel for the line selected
// in the grid.
void TGuiaSADTRecebimentoGlosa::MenuItem3Click()
{
    abrePainel(m_painelTaxa, m_despesas, GrListaTaxas);
}

void TGuiaSADTRecebimentoGlosa::Button4Click()
{
    salvaPainel(m_painelTaxa, m_despesas);
}

// Recomputes the guide's totals from the lines in memory and marks the row as changed. Nothing is
// written to the database here.
void TGuiaSADTRecebimentoGlosa::SomaProced()
{
    // Inserting totals into an empty row would make it look like a loaded guide to the other
    // isEmpty tests.
    if (m_guia.isEmpty())
        return;
    QList<RecebimentoAntigo::Linha> p, d;
    for (const QVariantMap &m : std::as_const(m_procedimentos))
        p << linhaDe(Lista::Procedimentos, m);
    for (const QVariantMap &m : std::as_const(m_despesas))
        d << linhaDe(Lista::Despesas, m);
    // Only procedures and expenses are listed here, so the totals already in the row are handed
    // over as well for the recalculation to start from.
    const QVariantMap c = colunas(recalcula(p, d, totaisGravados(m_guia)));
    // Merging key by key replaces just the recomputed columns and keeps the rest of the row, such
    // as the patient and operator data.
    for (auto it = c.cbegin(); it != c.cend(); ++it)
        m_guia.insert(it.key(), it.value());
    m_editando = true;
    mostraGuia();
}

// Collects the totals and the two receipt values from the row in memory. The receipt values are
// inserted last, so they win if the totals carry the same keys.
QVariantMap TGuiaSADTRecebimentoGlosa::valoresGuia(qint64)
{
    // The denial box's value reached the row as it was typed.
    QVariantMap valores = colunas(totaisGravados(m_guia));
    valores.insert(QStringLiteral("Rec_ValorGlosa"), m_guia.value(QStringLiteral("Rec_ValorGlosa")));
    valores.insert(QStringLiteral("Rec_ValorFinal"), m_guia.value(QStringLiteral("Rec_ValorFinal")));
    return valores;
}

// Drops pending changes to the guide by replacing the row with the stored one. The line lists are
// not read again. With nothing pending it does nothing, so a second press shows no message.
void TGuiaSADTRecebimentoGlosa::Button2Click()
{
    if (!m_editando)
        return;
    m_guia = RecebimentoAntigoGravacao::forSession().leGuia(TipoGuia::SADT, m_abertura.codigo);
    // Cleared before the row is shown, so the display is refreshed with the guide already out of
    // edit.
    m_editando = false;
    mostraGuia();
    info(kMsgDescartadas);
}

void TGuiaSADTRecebimentoGlosa::btnConImprimeClick()
{
    // The stored guide with its own requesting doctor (the unsaved receipt values are not printed).
    ImpSADTRFaturamento::imprimeGuia(*DmClinica->UniConnectionCliente, m_abertura.Cli_ID, m_abertura.codigo, this);
}

void TGuiaSADTRecebimentoGlosa::btnImprimeOutrasDespesasClick()
{
    // The sheet's total is the guide's six expense-group totals; no expense line: its message.
    ImpSADTRFaturamento::imprimeOutrasDespesas(*DmClinica->UniConnectionCliente, m_abertura.Cli_ID, m_abertura.codigo,
                                               this);
}

// Offers the appeal with the current link, the state of the finish box and a callback that saves
// the guide through Button1Click. The link is then read again whatever the outcome, so an appeal
// that was not sent simply shows the stored link.
void TGuiaSADTRecebimentoGlosa::Button5Click()
{
    RecursoGuiaAntigaTela::envia(RecursoGuiaAntiga::Guia::SADT, m_abertura.Cli_ID, m_abertura.codigo,
                                 m_guia.value(QStringLiteral("Con_CodigoReferenciaRecurso")), ckbFinalizar->isChecked(),
                                 [this] { return Button1Click(); });
    // The appeal link is the one column the appeal writes on this guide.
    const QString recurso = QStringLiteral("Con_CodigoReferenciaRecurso");
    // Only this key is copied from the stored row. Replacing the whole of m_guia would discard
    // receipt values that are not saved yet.
    m_guia.insert(recurso, RecebimentoAntigoGravacao::forSession().leGuia(TipoGuia::SADT, m_abertura.codigo).value(recurso));
    mostraGuia();
}
