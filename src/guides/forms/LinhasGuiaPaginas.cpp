/*
 * Builds the tab pages in which a guide editor shows a guide's procedure lines, other expenses and
 * totals, and runs their buttons. The host describes itself in m_a, whose callbacks are asked
 * again on each use, so the pages follow the guide the host has current; an id of 0 means none.
 * atualiza() loads the pages. A handler that changes the guide goes through a dialog or a
 * LinhasSADT or ModelosSADT service, then calls depoisDaAlteracao(), which reads the datasets
 * again and notifies the host. Lot refusals are asked of the database before the editing dialogs
 * open, so that the user does not fill one in for nothing.
 */
#include "LinhasGuiaPaginas.h"

#include "GuiaTela.h"

#include "Dataset.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "LinhasGuiaGravacao.h"
#include "GuiaAlteracao.h"
#include "GuiaCodigos.h"
#include "GuiasDados.h"
#include "LinhaProcedimento.h"
#include "LinhasGuiaConsultas.h"
#include "LinhasSADT.h"
#include "ModelosSADT.h"
#include "Session.h"
#include "frmCadastroExamesguiasSPSADT.h"
#include "frmIncluiTaxasSADTv400.h"
#include "frmModeloSelecionarNP.h"
#include "frmSelecionaProfissional.h"
#include "myProcsNumeros.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Only for expenses; a refused change of the procedure lines uses GuiaAlteracao::mensagemEmLote().
// recusaEmLote() picks between them.
const QString kMsgTaxaEmLote = QStringLiteral("A guia está em um lote, retire antes de alterar.");
const QString kFormatoValor = QStringLiteral("#,##0.00");

// A refusal read before a dialog opens: a vanished guide with the error icon.
void avisaRecusa(const QString &texto)
{
    // A refusal arrives here as bare text, so the icon is chosen by comparing it with the
    // not-found message. recusaEmLote() must therefore return that message unaltered.
    GuiaAlteracao::aviso(texto, GuiaAlteracao::tituloPadrao(), texto == GuiaAlteracao::mensagemNaoEncontrada());
}

// The refusal of a service's result (nothing for a write).
void mostra(LinhasSADT::Resultado r)
{
    if (r == LinhasSADT::Resultado::Gravado)
        return;
    GuiaAlteracao::aviso(LinhasSADT::mensagem(r), GuiaAlteracao::tituloPadrao(),
                         r == LinhasSADT::Resultado::NaoEncontrada);
}

// A page of the page control (added by the caller once filled).
QWidget *pagina(QTabWidget *paginas, const char *nome)
{
    auto *w = new QWidget(paginas);
    w->setObjectName(QLatin1String(nome));
    return w;
}

// A label in bold.
QLabel *negrito(QWidget *parent, const QString &texto)
{
    auto *l = new QLabel(texto, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A read-only grid.
QTableView *gradeSomenteLeitura(QWidget *parent, const char *nome)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QLatin1String(nome));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

QPushButton *botao(QWidget *parent, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nome));
    // In a QDialog a push button is auto-default, and Enter pressed in some other field could then
    // click it.
    b->setAutoDefault(false);
    return b;
}

GridColumn valor(const char *campo, const QString &titulo)
{
    GridColumn c(QLatin1String(campo), titulo);
    c.displayFormat = kFormatoValor;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

GridColumn oculta(const char *campo, const QString &titulo)
{
    GridColumn c(QLatin1String(campo), titulo);
    c.visible = false;
    return c;
}

} // namespace

void TLinhasGuiaPaginas::preparaExecutados(Dataset &ds)
{
    GuiasDados::preparaExecutados(ds);
}

TLinhasGuiaPaginas::TLinhasGuiaPaginas(const Anfitriao &anfitriao, QTabWidget *paginas, QWidget *parent)
    : QWidget(parent ? parent : paginas), m_a(anfitriao)
{
    setObjectName(QStringLiteral("TLinhasGuiaPaginas"));
    hide(); // a holder only: its pages live in the page control

    DbConnection *c = &conn();
    // The datasets must exist before the pages are built, because the grids are bound to them
    // there. They are children of this holder and go away with it.
    dsExecutados = new Dataset(QStringLiteral("dsExecutados"), c, this);
    preparaExecutados(*dsExecutados);
    dsExecutados->setReadOnly(true);
    dsTaxasGuia = LinhasGuiaConsultas::criaDespesas(c, this);
    dsTotais = new Dataset(QStringLiteral("dsTotais"), c, this);
    GuiasDados::preparaTotais(*dsTotais);
    dsTotais->setReadOnly(true);

    montaProcedimentos(paginas);
    // A guide of type "H" gets no expense page, so the expense grid and its menu action are not
    // created; this is why releDados() tests IncluirAlterar1 before using it.
    if (m_a.tipo != QLatin1String("H"))
        montaTaxas(paginas);
    montaResumo(paginas);
}

TLinhasGuiaPaginas::~TLinhasGuiaPaginas() = default;

DbConnection &TLinhasGuiaPaginas::conn() const
{
    return m_a.conn ? *m_a.conn : *DmClinica->UniConnectionCliente;
}

qint64 TLinhasGuiaPaginas::cliId() const
{
    // A host that leaves the clinic at 0 works with the session's clinic.
    return m_a.cliId > 0 ? m_a.cliId : Session.cliId();
}

qint64 TLinhasGuiaPaginas::operadora() const
{
    // The host's callbacks are optional. One that is not set counts as 0 here and in
    // medicoProposto() and guiaId(), and as a null date in data().
    return m_a.operadora ? m_a.operadora() : 0;
}

QDate TLinhasGuiaPaginas::data() const
{
    return m_a.dataAtendimento ? m_a.dataAtendimento() : QDate();
}

qint64 TLinhasGuiaPaginas::medicoProposto() const
{
    return m_a.medicoProposto ? m_a.medicoProposto() : 0;
}

qint64 TLinhasGuiaPaginas::operadoraDaGuia() const
{
    // The operator read from the database for this guide wins; the host's value serves only when
    // the query yields none.
    const std::optional<qint64> op = GuiasDados::operadoraDaGuia(conn(), cliId(), guiaId());
    return op ? *op : operadora();
}

qint64 TLinhasGuiaPaginas::guiaId() const
{
    const int g = m_a.guia ? m_a.guia() : 0;
    // Negative ids become 0 as well (-1 gives 0), so the handlers need only one test for "no
    // guide".
    return g > 0 ? g : 0;
}

qint64 TLinhasGuiaPaginas::loteDaGuia() const
{
    // This is the lot as of the last releDados(), good for handing to the line dialog. Whether the
    // guide may be changed is asked of the database in recusaEmLote(). Without a totals row the
    // result is 0.
    return dsTotais->isOpen() && !dsTotais->isEmpty() ? dsTotais->value(QStringLiteral("CodigoLote")).toLongLong() : 0;
}

void TLinhasGuiaPaginas::montaProcedimentos(QTabWidget *paginas)
{
    tsProcedimentos = pagina(paginas, "tsProcedimentos");
    QWidget *p = tsProcedimentos;

    GrProcedimentos = gradeSomenteLeitura(p, "GrProcedimentos");
    GrProfissionais = gradeSomenteLeitura(p, "GrProfissionais");
    lbTotalProced = new QLabel(p);
    lbTotalProced->setObjectName(QStringLiteral("lbTotalProced"));
    btnCarregaModelo = botao(p, "btnCarregaModelo", QStringLiteral("Carregar de um modelo"));
    btnSalvaModelo = botao(p, "btnSalvaModelo", QStringLiteral("Salvar como modelo"));
    Button1 = botao(p, "Button1", QStringLiteral("Alterar um modelo"));
    btnIncluiProced = botao(p, "btnIncluiProced", QStringLiteral("Incluir/Alterar"));
    Button4 = botao(p, "Button4", QStringLiteral("Recalcular Todos"));
    Button5 = botao(p, "Button5", QStringLiteral("Alterar profissional"));
    Button6 = botao(p, "Button6", QStringLiteral("Remover profissional"));

    auto *l = new QVBoxLayout(p);
    if (m_a.tipo == QLatin1String("H")) {
        auto *titulo = negrito(p, QStringLiteral("Procedimentos ou ítens Assistênciais."));
        titulo->setObjectName(QStringLiteral("lblProcedimentos"));
        l->addWidget(titulo);
    }
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Total de Procedimentos"), p));
    topo->addWidget(lbTotalProced);
    topo->addStretch(1);
    for (QPushButton *b : {btnCarregaModelo, btnSalvaModelo, Button1, btnIncluiProced, Button4})
        topo->addWidget(b);
    l->addLayout(topo);
    l->addWidget(GrProcedimentos, 2);
    auto *rotulo = new QLabel(QStringLiteral("Profissionais executantes:"), p);
    rotulo->setObjectName(QStringLiteral("lblProfissionais"));
    l->addWidget(rotulo);
    l->addWidget(GrProfissionais, 1);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    baixo->addWidget(Button5);
    baixo->addWidget(Button6);
    l->addLayout(baixo);

    // Both grids show the same dataset: one row holds a line and its professional. "Alterar
    // profissional" and "Remover profissional" therefore act on that dataset's one current row.
    m_gradeLinhas = new DatasetGrid(GrProcedimentos, dsExecutados, this);
    m_gradeLinhas->setColumns({{"SeqRef", "Seq.", 40},
                               {"CodigoProcedimento", "Código", 80},
                               {"Descricao", "Descrição", 260},
                               valor("VrUnit", QStringLiteral("VrUnit")),
                               {"Qtde", "Qtde. Exec.", 70},
                               {"Via", "Via", 40},
                               {"Tecnica", "Tecnica", 55},
                               {"FatRedAcresc", "%", 45},
                               valor("VrUCO", QStringLiteral("UCO")),
                               valor("VrFilme", QStringLiteral("Filme")),
                               valor("VrTotal", QStringLiteral("Valor Total")),
                               {"TabelaD", "Tabela", 220}});
    m_gradeProfissionais = new DatasetGrid(GrProfissionais, dsExecutados, this);
    m_gradeProfissionais->setColumns({{"SeqRef", "Seq.", 40},
                                      {"CodigoOpCPF", "Código OP ou CPF", 120},
                                      {"NomeProfissional", "Profissional", 240},
                                      {"GrauPartDescreve", "Grau de Participação", 150},
                                      {"ConselhoProfissional", "Conselho", 70},
                                      {"NumeroConselho", "Número Conselho", 110},
                                      {"UFProfissional", "UF", 40}});

    Forms::connectHandler(btnIncluiProced, &QPushButton::clicked, this, &TLinhasGuiaPaginas::btnIncluiProcedClick);
    Forms::connectHandler(Button4, &QPushButton::clicked, this, &TLinhasGuiaPaginas::Button4Click);
    Forms::connectHandler(Button5, &QPushButton::clicked, this, &TLinhasGuiaPaginas::Button5Click);
    Forms::connectHandler(Button6, &QPushButton::clicked, this, &TLinhasGuiaPaginas::Button6Click);
    Forms::connectHandler(btnSalvaModelo, &QPushButton::clicked, this, &TLinhasGuiaPaginas::btnSalvaModeloClick);
    Forms::connectHandler(btnCarregaModelo, &QPushButton::clicked, this, &TLinhasGuiaPaginas::btnCarregaModeloClick);
    Forms::connectHandler(Button1, &QPushButton::clicked, this, &TLinhasGuiaPaginas::Button1Click);

    paginas->addTab(tsProcedimentos, QStringLiteral("Procedimentos"));
}

void TLinhasGuiaPaginas::montaTaxas(QTabWidget *paginas)
{
    tsTaxas = pagina(paginas, "tsTaxas");
    QWidget *p = tsTaxas;
    GrListaTaxas = gradeSomenteLeitura(p, "GrListaTaxas");
    IncluirAlterar1 = new QAction(QStringLiteral("Incluir/Alterar"), GrListaTaxas);
    IncluirAlterar1->setObjectName(QStringLiteral("IncluirAlterar1"));
    GrListaTaxas->addAction(IncluirAlterar1);
    // With this policy Qt builds the right-click menu from the grid's own actions; without it the
    // action added above would not appear there.
    GrListaTaxas->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *faixa = negrito(p, QStringLiteral("PARA INCLUIR OU ALTERAR CLIQUE COM O BOTÃO DIREITO DO MOUSE"));
    faixa->setObjectName(QStringLiteral("lblFaixaTaxas"));
    faixa->setAlignment(Qt::AlignCenter);

    auto *legendas = new QHBoxLayout;
    // The legend comes from DespesasCores, as does the row colouring set on the grid below; keep
    // both on that module so that the colours explained match the colours shown.
    const DespesasCores::Legendas tipos = DespesasCores::criaLegendas(p);
    for (QLabel *legenda : {tipos.taxa, tipos.gas, tipos.diaria})
        legendas->addWidget(legenda);
    legendas->addStretch(1);

    auto *l = new QVBoxLayout(p);
    l->addWidget(faixa);
    l->addWidget(GrListaTaxas, 1);
    l->addLayout(legendas);

    m_gradeTaxas = new DatasetGrid(GrListaTaxas, dsTaxasGuia, this);
    m_gradeTaxas->setColumns({{"pro_codigo", "Código", 80},
                              {"Out_sequencialItem", "Seq.", 40},
                              {"Out_dm_outrasDespesas", "Tipo", 40},
                              {"Out_dataExecucao", "Data", 80},
                              oculta("Out_horaInicial", QStringLiteral("Hora Inicial")),
                              oculta("Out_horaFinal", QStringLiteral("Hora Final")),
                              {"term_Codigo", "Tabela", 50},
                              {"Out_quantidadeExecutada", "Qtde.", 60},
                              {"Out_unidadeMedida", "Unidade", 60},
                              {"Out_reducaoAcrescimo", "Red/Acres.", 70},
                              valor("Out_valorUnitario", QStringLiteral("Vr. Unit")),
                              valor("Out_valorTotal", QStringLiteral("Vr. Total")),
                              {"Out_descricaoProcedimento", "Descrição", 260},
                              oculta("Out_registroANVISA", QStringLiteral("Registro Anvisa")),
                              oculta("Out_codigoRefFabricante", QStringLiteral("Código Referência do Fabricante")),
                              oculta("Out_autorizacaoFuncionamento", QStringLiteral("Autorização do Funcionamento")),
                              oculta("Out_itemVinculado", QStringLiteral("Ítem Vinculado"))});
    DespesasCores::coloreDespesas(*m_gradeTaxas);
    Forms::connectHandler(IncluirAlterar1, &QAction::triggered, this, &TLinhasGuiaPaginas::IncluirAlterar1Click);

    paginas->addTab(tsTaxas, QStringLiteral("Taxas"));
    tsMateriais = pagina(paginas, "tsMateriais");
    paginas->addTab(tsMateriais, QStringLiteral("Materiais e Medicamentos"));
}

void TLinhasGuiaPaginas::montaResumo(QTabWidget *paginas)
{
    tsResumo = pagina(paginas, "tsResumo");
    auto *quadro = new QFrame(tsResumo);
    quadro->setObjectName(QStringLiteral("pnlTotalFaturado"));
    quadro->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(quadro);
    g->addWidget(negrito(quadro, QStringLiteral("Total Faturado")), 0, 0, 1, 2);
    // Each pair is a caption and the dsTotais column it shows. The column name is used as it
    // stands to read the value, so its spelling, VrTotalGerarl included, must be the dataset's.
    QList<QPair<QString, QString>> linhas;
    if (m_a.tipo == QLatin1String("H"))
        linhas = {{QStringLiteral("Total de Honorários"), QStringLiteral("VrTotalProced")},
                  {QStringLiteral("Total Geral"), QStringLiteral("VrTotalGerarl")}};
    else
        linhas = {{QStringLiteral("Total de Procedimentos"), QStringLiteral("VrTotalProced")},
                  {QStringLiteral("Total de Taxas e Aluguéis"), QStringLiteral("VrTotalTaxasAlugueis")},
                  {QStringLiteral("Total de Materiais"), QStringLiteral("VrTotalMateriais")},
                  {QStringLiteral("Total de OPME"), QStringLiteral("VrTotalOPME")},
                  {QStringLiteral("Total de Medicamentos"), QStringLiteral("VrTotalMedicamento")},
                  {QStringLiteral("Total de Diárias"), QStringLiteral("VrTotalDiarias")},
                  {QStringLiteral("Total de Gases"), QStringLiteral("VrTotalGases")},
                  {QStringLiteral("Total Geral"), QStringLiteral("VrTotalGerarl")}};
    // Row 0 holds the heading "Total Faturado".
    int linha = 1;
    for (const auto &[texto, coluna] : linhas) {
        g->addWidget(new QLabel(texto, quadro), linha, 0);
        auto *v = new QLabel(quadro);
        v->setObjectName(QStringLiteral("lb") + coluna);
        // The label carries its own column name, so releDados() can fill all the totals in one
        // loop without knowing which rows this guide type has.
        v->setProperty("coluna", coluna);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(v, linha, 1);
        // The caption is the key, so two rows of one guide type may not share it. Changing a
        // caption also changes what totalResumo() has to be asked for.
        m_totais.insert(texto, v);
        ++linha;
    }
    auto *l = new QVBoxLayout(tsResumo);
    l->addWidget(quadro);
    l->addStretch(1);
    paginas->addTab(tsResumo, QStringLiteral("Resumo"));
}

QLabel *TLinhasGuiaPaginas::totalResumo(const QString &legenda) const
{
    // A caption that this guide type does not show gives a null pointer: "Total de Gases" on a
    // guide of type "H", for instance.
    return m_totais.value(legenda);
}

void TLinhasGuiaPaginas::atualiza()
{
    // Reads without calling m_a.atualiza, so a host may call this from its own refresh without
    // starting a loop.
    releDados();
}

void TLinhasGuiaPaginas::releDados()
{
    const qint64 guId = guiaId();
    const qint64 cli = cliId();
    // The current line's id is noted before the dataset is closed, so the same line can be
    // selected again after the reload. It stays null when there was no line, and then nothing is
    // searched for.
    const QVariant atual = dsExecutados->isOpen() && !dsExecutados->isEmpty()
                               ? dsExecutados->value(QStringLiteral("GuiProcedID"))
                               : QVariant();
    dsExecutados->close();
    dsExecutados->setParam(QStringLiteral("pGuiID"), guId);
    dsExecutados->setParam(QStringLiteral("pCliID"), cli);
    dsExecutados->open();
    if (!atual.isNull())
        dsExecutados->locate(QStringLiteral("GuiProcedID"), atual);

    // Runs for every guide type; on an "H" guide the expenses are read although no grid shows
    // them.
    LinhasGuiaConsultas::abreDespesas(*dsTaxasGuia, cli, guId);

    dsTotais->close();
    dsTotais->setParam(QStringLiteral("pGuID"), guId);
    dsTotais->setParam(QStringLiteral("pCliID"), cli);
    dsTotais->setParam(QStringLiteral("pTipo"), m_a.tipo);
    dsTotais->open();
    // A missing totals row is taken as "no such guide": the amounts then go blank instead of
    // showing zero, and the buttons that need a guide are disabled.
    const bool temGuia = !dsTotais->isEmpty();
    auto texto = [&](const QString &coluna) {
        return temGuia ? Forms::textoMoeda(DinheiroBanco::le(dsTotais->value(coluna))) : QString();
    };
    lbTotalProced->setText(texto(QStringLiteral("VrTotalProced")));
    for (QLabel *v : std::as_const(m_totais))
        v->setText(texto(v->property("coluna").toString()));
    // Button1 is left out on purpose of this list's rule: "Alterar um modelo" opens the model
    // registry and needs no guide.
    for (QPushButton *b : {btnCarregaModelo, btnSalvaModelo, btnIncluiProced, Button4, Button5, Button6})
        b->setEnabled(temGuia);
    if (IncluirAlterar1)
        IncluirAlterar1->setEnabled(temGuia);
}

void TLinhasGuiaPaginas::depoisDaAlteracao()
{
    // The pages are read first, so a host that asks totalResumo() or loteDaGuia() from its
    // callback finds the new values.
    releDados();
    if (m_a.atualiza)
        m_a.atualiza();
}

bool TLinhasGuiaPaginas::mostraRecusa(bool taxas) const
{
    const QString texto = recusaEmLote(taxas);
    if (!texto.isEmpty())
        avisaRecusa(texto);
    // True means a refusal was shown and the caller must stop.
    return !texto.isEmpty();
}

QString TLinhasGuiaPaginas::recusaEmLote(bool taxas) const
{
    // Asked of the database and not of dsTotais, so a lot link made elsewhere since the last
    // reload is seen. No value means that the guide is gone.
    const std::optional<GuiasDados::SituacaoLote> situacao = GuiasDados::situacaoLote(conn(), cliId(), guiaId());
    if (!situacao)
        return GuiaAlteracao::mensagemNaoEncontrada();
    const bool faturada = situacao->faturada;
    const bool lote = situacao->emLote;
    // An empty result allows the change. For expenses, a guide both billed and in a lot gives
    // mensagemEmLote() on a billing host but kMsgTaxaEmLote on any other. A guide that is billed
    // without being in a lot is refused on both, on a non-billing host by the last line of this
    // method.
    if (taxas) {
        if (m_a.faturamento && faturada)
            return GuiaAlteracao::mensagemEmLote();
        if (lote)
            return kMsgTaxaEmLote;
    }
    return faturada || lote ? GuiaAlteracao::mensagemEmLote() : QString();
}

// "Incluir/Alterar" of lines: the line dialog through its protocol, then the lines priced again
// in place and the totals summed.
void TLinhasGuiaPaginas::btnIncluiProcedClick()
{
    const qint64 guId = guiaId();
    if (guId == 0)
        return;
    if (mostraRecusa(false))
        return;
    frmIncluiProcedimentosSADTv400::abre(
        this, {m_a.origem, medicoProposto(), operadoraDaGuia(), dsExecutados, guId, data(), loteDaGuia()});
    // what the dialog wrote, numbered, summed and priced again: the totals follow the lines
    // also when the recalculation is refused or finds no line
    mostra(LinhasSADT::soma(conn(), cliId(), guId, m_a.tipo));
    LinhasSADT::recalculaNaTela(conn(), cliId(), guId, data(), m_a.tipo);
    depoisDaAlteracao();
}

// "Recalcular Todos".
void TLinhasGuiaPaginas::Button4Click()
{
    const qint64 guId = guiaId();
    if (guId == 0)
        return;
    // There is no mostraRecusa() beforehand because recalculaNaTela() shows its own refusal, and
    // the user would get two messages. The pages are read again even after a refusal, which brings
    // the state behind it onto the screen.
    LinhasSADT::recalculaNaTela(conn(), cliId(), guId, data(), m_a.tipo);
    depoisDaAlteracao();
}

std::optional<LinhaProcedimento::Profissional>
TLinhasGuiaPaginas::profissionalDoDialogo(qint64 medId, const QString &grau, const QString &codigo) const
{
    // An id of 0 or less means that no doctor was chosen. The name, council and similar data come
    // from the database; only the degree and the code are taken from the dialog.
    if (medId <= 0)
        return std::nullopt;
    std::optional<LinhaProcedimento::Profissional> p = GuiasDados::profissional(conn(), cliId(), medId);
    if (!p)
        return std::nullopt;
    // The degree is kept as the first two characters of the combo's text.
    p->grau = grau.left(2);
    p->codigoOpCPF = codigo;
    return p;
}

// "Alterar profissional" of the current line.
void TLinhasGuiaPaginas::Button5Click()
{
    const qint64 guId = guiaId();
    if (guId == 0 || !dsExecutados->isOpen() || dsExecutados->isEmpty())
        return;
    if (mostraRecusa(false))
        return;
    // The line is fixed before the dialog opens, so the change reaches the line the user started
    // from even if the dataset's current row moves meanwhile.
    const qint64 linha = dsExecutados->value(QStringLiteral("GuiProcedID")).toLongLong();
    std::optional<LinhaProcedimento::Profissional> prof;
    // Kept apart from prof because an empty professional has a meaning of its own:
    // alteraProfissional() is given nullopt by Button6Click() to remove him. Without this flag,
    // closing the dialog without a choice would remove the line's professional.
    bool escolheu = false;
    auto *d = new TSelecionaProfissional(this);
    // Proposes the host's doctor, then runs the close-up handler by hand as if the user had just
    // picked him.
    d->setProfissional(medicoProposto());
    d->lkpProfissionalCloseUp();
    // The dialog's result code is ignored; SelecionaProfGuiaSADT() alone decides whether a choice
    // was made.
    Forms::execModal(d, [&](TSelecionaProfissional &s, int) {
        escolheu = s.SelecionaProfGuiaSADT();
        if (!escolheu)
            return;
        const TSelecionaProfissional::Profissional &e = s.escolhido();
        LinhaProcedimento::Profissional p;
        p.medId = e.medId;
        p.nome = e.nome;
        p.grau = e.grau;
        p.codigoOpCPF = e.codigoOpCPF;
        p.conselho = e.crmTabTISS.trimmed();
        p.numeroConselho = e.crmNum.trimmed();
        p.uf = e.crmUF.trimmed();
        p.cbo = e.cbo.trimmed();
        prof = p;
    });
    if (escolheu)
        mostra(LinhasSADT::alteraProfissional(conn(), cliId(), guId, linha, prof, m_a.tipo));
    // Runs without a choice too, so the pages and the host are refreshed whichever way the dialog
    // ended.
    depoisDaAlteracao();
}

// "Remover profissional" of the current line.
void TLinhasGuiaPaginas::Button6Click()
{
    const qint64 guId = guiaId();
    if (guId == 0 || !dsExecutados->isOpen() || dsExecutados->isEmpty())
        return;
    // Noted before the question is asked, so the answer applies to the line that was current at
    // the click.
    const qint64 linha = dsExecutados->value(QStringLiteral("GuiProcedID")).toLongLong();
    if (Dialogs::messageBox(LinhasSADT::kPerguntaRemoverProfissional, GuiaAlteracao::tituloPadrao(),
                            Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::Yes)
        != Dialogs::Yes)
        return;
    // Passing no professional is how the service is told to take him off the line; the line itself
    // is kept.
    mostra(LinhasSADT::alteraProfissional(conn(), cliId(), guId, linha, std::nullopt, m_a.tipo));
    depoisDaAlteracao();
}

// "Incluir/Alterar" of other expenses (the expense grid's context menu).
void TLinhasGuiaPaginas::IncluirAlterar1Click()
{
    const qint64 guId = guiaId();
    // The menu action does not exist on an "H" guide, so the type test matters only when this
    // method is called directly.
    if (guId == 0 || m_a.tipo == QLatin1String("H"))
        return;
    if (mostraRecusa(true))
        return;
    // The dialog gets the guide's stored operator, with the host's as the fallback. A host without
    // a consulta callback sends -1, not 0.
    frmIncluiTaxasSADTv400::abre({.pIDGuiaTax = guId,
                                  .pOpIDTax = operadoraDaGuia(),
                                  .pOpConCodigoTax = m_a.consulta ? m_a.consulta() : -1,
                                  .pDataExecucaoTaxa = data()},
                                 this);
    // Only the sums are made again here. Unlike btnIncluiProcedClick(), no repricing follows,
    // since it was the expenses that were edited and not the procedure lines.
    mostra(LinhasSADT::soma(conn(), cliId(), guId, m_a.tipo));
    depoisDaAlteracao();
}

// "Salvar como modelo": the guide's lines as a new model of the operator; the guide unchanged.
void TLinhasGuiaPaginas::btnSalvaModeloClick()
{
    const qint64 guId = guiaId();
    if (guId == 0)
        return;
    // There is no lot check, because the guide is only read: one already in a lot can still serve
    // as the source of a model. The result is dropped since salvarComoModelo() shows its own
    // refusals.
    ModelosSADT::salvarComoModelo(conn(), cliId(), operadora(), guId);
    // Just the pages are read again; the guide did not change, so the host is not notified.
    releDados();
}

// "Carregar de um modelo": the picker, the professional, then the model's lines in one change
// that prices every line again; without a model the lines are priced again all the same.
void TLinhasGuiaPaginas::btnCarregaModeloClick()
{
    const qint64 guId = guiaId();
    if (guId == 0)
        return;
    if (mostraRecusa(false))
        return;
    // Stays 0 when the picker ends without a model to load, and that is what the test after it
    // relies on.
    qint64 idModelo = 0;
    bool semProfissional = false;
    auto *picker = new TModeloSelecionarNP({.POpIDM = operadora(), .PCliIDM = cliId()}, this);
    Forms::execModal(picker, [&](TModeloSelecionarNP &m, int) {
        if (!m.PModeloCarrega())
            return;
        idModelo = m.modeloEscolhido();
        semProfissional = m.ckbMedicoNao->isChecked();
    });
    if (idModelo == 0) {
        LinhasSADT::recalculaNaTela(conn(), cliId(), guId, data(), m_a.tipo);
        depoisDaAlteracao();
        return;
    }
    // Stays empty when the picker's "without the doctor" box is marked, which skips the dialog,
    // and also when the dialog shows no doctor or his record is not found. The model is then
    // loaded with no professional given.
    std::optional<LinhaProcedimento::Profissional> prof;
    if (!semProfissional) {
        // whatever the dialog's end, the professional, degree and code it shows are taken
        auto *d = new TSelecionaProfissional(this);
        d->setProfissional(medicoProposto());
        d->lkpProfissionalCloseUp();
        Forms::execModal(d, [&](TSelecionaProfissional &s, int) {
            prof = profissionalDoDialogo(s.profissionalId(), s.lkpGrauPart->currentText(), s.editCPFCodigoOP->text());
        });
    }
    // The question about replacing existing lines and any refusal are shown inside this call. Its
    // result is not needed, because the pages are read again either way.
    ModelosSADT::carregaNaTela(conn(), cliId(), guId, idModelo, prof, data(), m_a.tipo);
    depoisDaAlteracao();
}

// "Alterar um modelo": the model registry, modally; nothing else.
void TLinhasGuiaPaginas::Button1Click()
{
    // Needs no guide and reloads nothing afterwards: the pages show the guide's own lines, not the
    // models.
    Forms::execModal(new TCadastroExamesguiasSPSADT(this));
}
