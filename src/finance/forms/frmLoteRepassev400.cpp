/*
 * Puts one doctor's procedures into payment lots or takes them out, and releases, pays, reopens,
 * deletes and prints those lots. It holds three lists: m_ofertadas with the lines on offer,
 * m_lotes behind the lot combo, and m_carga with the lines of the loaded lot; their positions
 * match the grid and combo rows. Reads and writes go through m_servico. An action that changes
 * lines or state typically checks recusado, calls the service, lets mostraResultado report a
 * refusal, and ends in releTudo. The pointer from loteAtual points into m_lotes, so an id needed
 * after a reload must be copied first.
 */
#include "frmLoteRepassev400.h"

#include "Aberturas.h"
#include "Clock.h"
#include "DialogMessage.h"
#include "Dialogs.h"
#include "DinheiroTexto.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "RegisteredForms.h"
#include "RepasseNovoGrade.h"
#include "ScrollHelpers.h"
#include "frmInformarData.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace RepasseNovo;

namespace {

// Returns the widget with its own type, so creating, naming and assigning it fit in one
// expression.
template <class W>
W *nomeadoLote(W *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

void avisoLote(const QString &texto)
{
    Dialogs::messageBox(texto, RepasseNovo::kCaption, Dialogs::Icon::Information, Dialogs::Ok);
}

// A date that was not filled in gives empty text, so the label stays blank.
QString diaDe(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The grid's current row, or -1.
int linhaAtual(QTableView *g)
{
    const QModelIndex i = g->currentIndex();
    return i.isValid() ? i.row() : -1;
}

} // namespace

// Only builds the window; the doctor and the lots are read on the first show. buildLayout comes
// first because the other two calls use the widgets it creates.
TLoteRepassev400::TLoteRepassev400(const LoteRepasseAbertura &abertura, QWidget *parent)
    : QDialog(parent), pMedID(abertura.pMedID), pLoteID(abertura.pLoteID), m_servico(RepasseNovoLotes::forSession())
{
    setObjectName(QStringLiteral("TLoteRepassev400"));
    setWindowTitle(QStringLiteral("Lote Repasse"));
    buildLayout();
    connectHandlers();
    atualizaBotoes();
}

void TLoteRepassev400::buildLayout()
{
    auto *raiz = new QVBoxLayout(this);
    lbNomeMedico = nomeadoLote(new QLabel(this), "lbNomeMedico");
    raiz->addWidget(lbNomeMedico);
    ckbRecebimento =
        nomeadoLote(new QCheckBox(QStringLiteral("Incluir os repasses com status de aguardando recebimento"), this),
                    "ckbRecebimento");
    raiz->addWidget(ckbRecebimento);

    auto *lote = new QHBoxLayout;
    auto *rotLote = new QLabel(QStringLiteral("Selecione um lote:"), this);
    lkpLote = nomeadoLote(new QComboBox(this), "lkpLote");
    lkpLote->setMaxVisibleItems(15);
    lkpLote->setMinimumContentsLength(40);
    // The filter lets eventFilter see the combo losing focus, for which QComboBox has no signal.
    lkpLote->installEventFilter(this);
    rotLote->setBuddy(lkpLote);
    lote->addWidget(rotLote);
    lote->addWidget(lkpLote, 1);
    raiz->addLayout(lote);

    auto *cab = new QGridLayout;
    int col = 0;
    // Places caption and value pairs four to a row, over eight grid columns. The fifth pair has
    // col 4 and lands in row 1, columns 0 and 1; the sixth lands in row 1, columns 2 and 3. The
    // member pointer is taken by reference so that it can be set here.
    auto par = [&](const char *rotulo, QLabel *&valor, const char *nome) {
        valor = nomeadoLote(new QLabel(this), nome);
        cab->addWidget(new QLabel(QString::fromUtf8(rotulo), this), col / 4, (col % 4) * 2);
        cab->addWidget(valor, col / 4, (col % 4) * 2 + 1);
        ++col;
    };
    par("Lote Nº", lbLoteNumero, "lbLoteNumero");
    par("Situação:", lbSituacao, "lbSituacao");
    par("Data Abertura:", lbDataAbertura, "lbDataAbertura");
    par("Data Disponível:", lbDataDisponivel, "lbDataDisponivel");
    par("Data Pg:", lbDataPg, "lbDataPg");
    par("Forma Pagamento:", lbFormaPagamento, "lbFormaPagamento");
    par("Descrição:", lbDescricao, "lbDescricao");
    par("Valor Pago:", lbValorPagoLote, "lbValorPagoLote");
    raiz->addLayout(cab);

    auto grade = [&](const char *nome) {
        auto *g = nomeadoLote(new QTableView(this), nome);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        // With this policy Qt builds the context menu from the actions added to the grid, so
        // mnIncluir and mnRemover need no QMenu.
        g->setContextMenuPolicy(Qt::ActionsContextMenu);
        g->verticalHeader()->hide();
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        return g;
    };
    raiz->addWidget(new QLabel(
        QStringLiteral("Procedimentos Liberados para o Lote (Clique com o botão direito para mais opções)"), this));
    gdRepassesDisponiveis = grade("gdRepassesDisponiveis");
    m_modeloOfertadas = new QStandardItemModel(this);
    gdRepassesDisponiveis->setModel(m_modeloOfertadas);
    mnIncluir = nomeadoLote(new QAction(QStringLiteral("Incluir"), this), "mnIncluir");
    gdRepassesDisponiveis->addAction(mnIncluir);
    raiz->addWidget(gdRepassesDisponiveis, 1);
    auto *rodOfertadas = new QHBoxLayout;
    auto rodape = [&](QHBoxLayout *l, const char *rotulo, QLabel *&valor, const char *nome) {
        valor = nomeadoLote(new QLabel(this), nome);
        l->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        l->addWidget(valor);
    };
    rodape(rodOfertadas, "Total:", lbTotalDisponiveis, "lbTotalDisponiveis");
    rodape(rodOfertadas, "Valor Total Faturado:", lbFaturadoDisponiveis, "lbFaturadoDisponiveis");
    rodape(rodOfertadas, "Valor Total Recebido:", lbRecebidoDisponiveis, "lbRecebidoDisponiveis");
    rodOfertadas->addStretch();
    rodOfertadas->addWidget(RepasseNovoGrade::legenda(this, "lgRecebido", QStringLiteral("Recebido"), Cor::Recebido));
    rodOfertadas->addWidget(RepasseNovoGrade::legenda(this, "lgPendente", QStringLiteral("Pendente"), Cor::Pendente));
    raiz->addLayout(rodOfertadas);

    raiz->addWidget(
        new QLabel(QStringLiteral("Lançamentos deste lote (Clique com o botão direito para mais opções)"), this));
    DBGrid1 = grade("DBGrid1");
    m_modeloLote = new QStandardItemModel(this);
    DBGrid1->setModel(m_modeloLote);
    mnRemover = nomeadoLote(new QAction(QStringLiteral("Remover"), this), "mnRemover");
    DBGrid1->addAction(mnRemover);
    raiz->addWidget(DBGrid1, 1);
    auto *rodLote = new QHBoxLayout;
    rodape(rodLote, "Total de Ítens:", lbTotalItens, "lbTotalItens");
    rodape(rodLote, "Valor Total Faturado:", lbTotalFatura, "lbTotalFatura");
    rodape(rodLote, "Valor Total - Filme e UCO:", lbTotalRece, "lbTotalRece");
    rodape(rodLote, "Valores Extras:", lbValoresExtras, "lbValoresExtras");
    rodape(rodLote, "Valor Final:", lbValorFinal, "lbValorFinal");
    rodape(rodLote, "Valor Pago:", lbValorPago, "lbValorPago");
    rodLote->addStretch();
    rodLote->addWidget(RepasseNovoGrade::legenda(this, "lgRepasse", QStringLiteral("Repasse"), Cor::Repasse));
    rodLote->addWidget(RepasseNovoGrade::legenda(this, "lgAcrescimo", QStringLiteral("Acréscimo"), Cor::Acrescimo));
    rodLote->addWidget(RepasseNovoGrade::legenda(this, "lgDeducao",
                                                 QStringLiteral("Imposto/Desconto/Taxa/Aluguel/Outras"), Cor::Deducao));
    raiz->addLayout(rodLote);

    auto *botoes = new QGridLayout;
    int b = 0;
    // Places seven buttons to a row: btnLiberar (b = 6) ends the first row and btnPagar (b = 7)
    // starts the second. In a QDialog push buttons are auto-default, so without the setting below
    // Enter could trigger one of these actions.
    auto botao = [&](const char *nome, const char *texto) {
        auto *p = nomeadoLote(new QPushButton(QString::fromUtf8(texto), this), nome);
        p->setAutoDefault(false);
        botoes->addWidget(p, b / 7, b % 7);
        ++b;
        return p;
    };
    btnGerarNovoLote = botao("btnGerarNovoLote", "Gerar Novo lote");
    btnVerLancamentos = botao("btnVerLancamentos", "Ver lançamentos");
    btnExcluirLote = botao("btnExcluirLote", "Excluir lote");
    btnAdicionarExtras = botao("btnAdicionarExtras", "Adicionar Extras");
    btnIncluirTodos = botao("btnIncluirTodos", "Incluir Todos");
    btnRemoverTodos = botao("btnRemoverTodos", "Remover Todos");
    btnLiberar = botao("btnLiberar", "Liberar");
    btnPagar = botao("btnPagar", "Pagar");
    btnReabrir = botao("btnReabrir", "Reabrir");
    btnVerLog = botao("btnVerLog", "Ver LOG");
    btnImprimirLote = botao("btnImprimirLote", "Imprimir LOTE");
    btnComprovantes = botao("btnComprovantes", "Comprovantes");
    btnFechar = botao("btnFechar", "Fechar");
    raiz->addLayout(botoes);
    Forms::keepRows(gdRepassesDisponiveis, 3);
    Forms::keepRows(DBGrid1, 3);
    Forms::resizeWithin(this, 1100, 700);
}

void TLoteRepassev400::connectHandlers()
{
    auto liga = [this](QPushButton *b, void (TLoteRepassev400::*f)()) {
        Forms::connectHandler(b, &QPushButton::clicked, this, f);
    };
    liga(btnGerarNovoLote, &TLoteRepassev400::gerarNovo);
    liga(btnVerLancamentos, &TLoteRepassev400::carregaLote);
    liga(btnExcluirLote, &TLoteRepassev400::excluir);
    liga(btnAdicionarExtras, &TLoteRepassev400::extras);
    liga(btnIncluirTodos, &TLoteRepassev400::incluirTodos);
    liga(btnRemoverTodos, &TLoteRepassev400::removerTodos);
    liga(btnLiberar, &TLoteRepassev400::liberar);
    liga(btnPagar, &TLoteRepassev400::pagar);
    liga(btnReabrir, &TLoteRepassev400::reabrir);
    liga(btnVerLog, &TLoteRepassev400::verLog);
    liga(btnImprimirLote, &TLoteRepassev400::imprimir);
    liga(btnComprovantes, &TLoteRepassev400::comprovantes);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    Forms::connectHandler(mnIncluir, &QAction::triggered, this, &TLoteRepassev400::incluir);
    Forms::connectHandler(mnRemover, &QAction::triggered, this, &TLoteRepassev400::remover);
    // activated comes from a choice by the user and not from setCurrentIndex, so the refills in
    // carregaLotes do not come back here. The header is shown first, so it follows the combo even
    // when carregaLote is refused.
    Forms::connectHandler(lkpLote, &QComboBox::activated, this, [this] {
        mostraLote();
        carregaLote();
    });
    Forms::connectHandler(ckbRecebimento, &QCheckBox::toggled, this, [this] {
        ShowWaitMessage(QStringLiteral("Carregando ..."), [this] {
            carregaOfertadas();
            // The id is passed by value, so it survives the replacement of m_lotes inside the
            // call. With no lot, -1 is meant to match none and leads to the first one.
            carregaLotes(loteAtual() ? loteAtual()->id : -1);
        });
        atualizaBotoes();
    });
}

// m_aberto is set before the load starts, so another show event during or after it does not load a
// second time.
void TLoteRepassev400::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_aberto)
        return;
    m_aberto = true;
    Forms::guarded([this] { ShowWaitMessage(QStringLiteral("Carregando ..."), [this] { abre(); }); });
}

// Loads the lot when the user leaves the combo, and does nothing until a doctor and a lot are
// there. The event is then handed to the base class, so the combo still handles its own loss of
// focus.
bool TLoteRepassev400::eventFilter(QObject *watched, QEvent *event)
{
    // leaving the lot lookup loads the lot it shows
    if (watched == lkpLote && event->type() == QEvent::FocusOut && m_medico && loteAtual())
        Forms::guarded([this] {
            mostraLote();
            carregaLote();
        });
    return QDialog::eventFilter(watched, event);
}

// Brings lists, totals, combo, models and labels back to empty together. Leaving one of them out
// would let a grid row or combo entry point at a line that is gone.
void TLoteRepassev400::limpa()
{
    m_ofertadas.clear();
    m_lotes.clear();
    m_carga = {};
    m_loteCarregado = false;
    pTotCalculo = pTotFinal = Dinheiro();
    lkpLote->clear();
    m_modeloOfertadas->clear();
    m_modeloLote->clear();
    for (QLabel *l : {lbTotalDisponiveis, lbFaturadoDisponiveis, lbRecebidoDisponiveis, lbTotalItens, lbTotalFatura,
                      lbTotalRece, lbValoresExtras, lbValorFinal, lbValorPago, lbLoteNumero, lbSituacao, lbDataAbertura,
                      lbDataDisponivel, lbDataPg, lbFormaPagamento, lbDescricao, lbValorPagoLote})
        l->clear();
}

// The doctor is read first because carregaOfertadas and carregaLotes return at once without one.
// When the doctor is not found, the message takes the place of the name and the buttons are set
// for an empty dialog.
void TLoteRepassev400::abre()
{
    limpa();
    m_medico = m_servico.medico(pMedID);
    if (!m_medico) {
        lbNomeMedico->setText(kMsgMedicoNaoEncontrado);
        atualizaBotoes();
        return;
    }
    lbNomeMedico->setText(QStringLiteral("Listando dados para o médico(a): ") + m_medico->nome);
    carregaOfertadas();
    // Stands on the lot the caller asked for, or on the first one when that lot is not in the
    // list.
    carregaLotes(pLoteID);
    if (loteAtual())
        carregaLote();
    atualizaBotoes();
}

// Passes "T" with the box ticked, to include lines still awaiting receipt, and "L" otherwise. The
// grid, both sums and the count come from this one read, so they agree with each other.
void TLoteRepassev400::carregaOfertadas()
{
    if (!m_medico)
        return;
    const RepasseNovoLotes::Linhas r =
        m_servico.linhas(m_medico->id, ckbRecebimento->isChecked() ? QStringLiteral("T") : QStringLiteral("L"));
    m_ofertadas = r.linhas;
    lbFaturadoDisponiveis->setText(Forms::textoMoeda(r.somas.total));
    lbRecebidoDisponiveis->setText(Forms::textoMoeda(r.somas.recebido));
    RepasseNovoGrade::preenche(m_modeloOfertadas, RepasseNovoGrade::colunasOfertadas(), m_ofertadas,
                               [](const RepasseNovo::Linha &l) { return std::optional(corOfertada(l)); });
    // Gives Incluir a current row without a click; after a reload the choice is back on the first
    // line.
    if (!m_ofertadas.isEmpty())
        gdRepassesDisponiveis->setCurrentIndex(m_modeloOfertadas->index(0, 0));
    lbTotalDisponiveis->setText(QString::number(m_ofertadas.size()));
    atualizaBotoes();
}

// Fills the combo in the order of m_lotes, on which loteAtual relies, and selects the given id or
// else the first lot. For ids 30, 20 and 10, selecionar 20 gives index 1 and -1 gives index 0; an
// empty list gives -1.
void TLoteRepassev400::carregaLotes(qint64 selecionar)
{
    if (!m_medico)
        return;
    m_lotes = m_servico.lotes(m_medico->id);
    // clear and addItem change the current index along the way. Blocking the signals hides those
    // passing states, and mostraLote is called by hand once the final index is set.
    const QSignalBlocker bloqueio(lkpLote);
    lkpLote->clear();
    int escolhido = 0;
    for (int i = 0; i < m_lotes.size(); ++i) {
        lkpLote->addItem(m_lotes[i].lookup, m_lotes[i].id);
        if (m_lotes[i].id == selecionar)
            escolhido = i;
    }
    lkpLote->setCurrentIndex(m_lotes.isEmpty() ? -1 : escolhido);
    mostraLote();
}

// Null when there is no lot. The pointer holds until carregaLotes or limpa changes m_lotes, so do
// not keep it across a call that reloads.
const RepasseNovoLotes::Lote *TLoteRepassev400::loteAtual() const
{
    const int i = lkpLote->currentIndex();
    return i >= 0 && i < m_lotes.size() ? &m_lotes[i] : nullptr;
}

// Empty text stands for no lot, and it goes as such into recusa and botoes.
QString TLoteRepassev400::situacao() const
{
    const RepasseNovoLotes::Lote *l = loteAtual();
    return l ? l->situacao : QString();
}

// Shows the header from the row already in m_lotes, without a new read. It ends in atualizaBotoes
// because the situation of the chosen lot decides which buttons are open.
void TLoteRepassev400::mostraLote()
{
    const RepasseNovoLotes::Lote *l = loteAtual();
    lbLoteNumero->setText(l ? QString::number(l->id) : QString());
    lbSituacao->setText(l ? l->situacaoD : QString());
    lbDataAbertura->setText(l ? l->dataGerado.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString());
    lbDataDisponivel->setText(l ? diaDe(l->dataDisponivel) : QString());
    lbDataPg->setText(l ? diaDe(l->dataPagamento) : QString());
    lbFormaPagamento->setText(l ? l->formaPGD : QString());
    lbDescricao->setText(l ? l->formaPgtDetalhes : QString());
    lbValorPagoLote->setText(l ? Forms::textoMoeda(l->vrTotalPago) : QString());
    lbValorPago->setText(lbValorPagoLote->text());
    atualizaBotoes();
}

// Reads the lines and totals of the current lot into m_carga, then the lots again. The body uses
// loteAtual without a null test, so recusa has to refuse VerLancamentos when there is no lot. It
// sets the lot grid back to its first row, which callers must allow for.
void TLoteRepassev400::carregaLote()
{
    if (recusado(RepasseNovo::Acao::VerLancamentos))
        return;
    ShowWaitMessage(QStringLiteral("Carregando ..."), [this] {
        // Copied because carregaLotes at the end replaces the list that loteAtual points into.
        const qint64 id = loteAtual()->id;
        m_carga = m_servico.carregaLote(*loteAtual());
        // Set before carregaLotes, whose path through mostraLote reaches atualizaBotoes and needs
        // to know that m_carga now counts.
        m_loteCarregado = true;
        RepasseNovoGrade::preenche(m_modeloLote, RepasseNovoGrade::colunasDoLote(), m_carga.linhas,
                                   [](const RepasseNovo::Linha &l) { return std::optional(corDoLote(l)); });
        if (!m_carga.linhas.isEmpty())
            DBGrid1->setCurrentIndex(m_modeloLote->index(0, 0));
        // Both totals outlive this call: extras passes pTotCalculo, the sum of the lines without
        // extras, and pagar passes pTotFinal. They describe the lot loaded last.
        pTotCalculo = m_carga.totais.linhas;
        pTotFinal = m_carga.totais.final();
        lbTotalFatura->setText(Forms::textoMoeda(m_carga.faturado));
        lbTotalRece->setText(Forms::textoMoeda(pTotCalculo));
        lbValoresExtras->setText(Forms::textoMoeda(m_carga.totais.extras));
        lbValorFinal->setText(Forms::textoMoeda(pTotFinal));
        lbTotalItens->setText(QString::number(m_carga.totais.itens));
        carregaLotes(id); // the lookup keeps its lot
    });
}

// Applies in one place what botoes decides from the lot's situation, from whether lines are on
// offer and from whether the loaded lot has lines. The current state of btnAdicionarExtras is an
// input too, so it must be read before the setters below change it.
void TLoteRepassev400::atualizaBotoes()
{
    const Botoes b = botoes(situacao(), !m_ofertadas.isEmpty(), m_loteCarregado && !m_carga.linhas.isEmpty(),
                            btnAdicionarExtras->isEnabled());
    btnVerLancamentos->setEnabled(b.verLancamentos);
    btnComprovantes->setEnabled(b.comprovantes);
    btnVerLog->setEnabled(b.verLog);
    btnExcluirLote->setEnabled(b.excluir);
    btnLiberar->setEnabled(b.liberar);
    btnPagar->setEnabled(b.pagar);
    btnReabrir->setEnabled(b.reabrir);
    btnAdicionarExtras->setEnabled(b.extras);
    btnImprimirLote->setEnabled(b.imprimir);
    btnIncluirTodos->setEnabled(b.incluirTodos);
    btnRemoverTodos->setEnabled(b.removerTodos);
    btnGerarNovoLote->setEnabled(b.gerarNovo);
    mnIncluir->setEnabled(b.incluir);
    mnRemover->setEnabled(b.remover);
}

// Shows the reason when the action does not fit the lot's situation; true tells the caller to
// stop. Callers use loteAtual()-> right after it, so recusa must also refuse their actions for the
// empty situation that means no lot.
bool TLoteRepassev400::recusado(RepasseNovo::Acao acao)
{
    if (const std::optional<QString> r = recusa(acao, situacao())) {
        avisoLote(*r);
        return true;
    }
    return false;
}

// Reads everything again after a change. Passing -1 asks for no particular lot and so stands on
// the first.
void TLoteRepassev400::releTudo(qint64 selecionar)
{
    carregaOfertadas();
    carregaLotes(selecionar);
    if (loteAtual())
        carregaLote();
    else {
        // With no lot left, carregaLote is not called, so the lines of the former lot have to be
        // cleared here.
        m_carga = {};
        m_modeloLote->clear();
    }
    atualizaBotoes();
}

// An empty result means success and gives false, and the caller goes on to its own releTudo. A
// text is shown, the dialog is read again on the current lot, and true tells the caller to stop.
bool TLoteRepassev400::mostraResultado(const RepasseNovoLotes::Resultado &r)
{
    if (!r)
        return false;
    avisoLote(*r);
    releTudo(loteAtual() ? loteAtual()->id : -1);
    return true;
}

// Includes the line selected in the upper grid. carregaLote refreshes the lot but leaves
// m_ofertadas and its grid alone, so the row the user picked is still valid afterwards.
void TLoteRepassev400::incluir()
{
    if (recusado(RepasseNovo::Acao::Incluir))
        return;
    carregaLote();
    const int i = linhaAtual(gdRepassesDisponiveis);
    if (i < 0 || i >= m_ofertadas.size()) {
        avisoLote(kMsgSemDisponiveis);
        return;
    }
    // Taken after carregaLote, which has replaced m_lotes, and kept so that releTudo can return to
    // this lot.
    const qint64 lote = loteAtual()->id;
    if (mostraResultado(m_servico.inclui(m_medico->id, lote, {m_ofertadas[i].guiProcedID}, kLogIncluiu)))
        return;
    releTudo(lote);
}

// Sends the ids of the lines listed on screen, without reading the offers again first, so what
// goes in is what the user was shown.
void TLoteRepassev400::incluirTodos()
{
    if (recusado(RepasseNovo::Acao::IncluirTodos))
        return;
    carregaLote();
    if (m_ofertadas.isEmpty()) {
        avisoLote(kMsgSemDisponiveis);
        return;
    }
    const qint64 lote = loteAtual()->id;
    QList<qint64> ids;
    for (const RepasseNovo::Linha &l : m_ofertadas)
        ids << l.guiProcedID;
    // Declared outside the lambda so that a refusal is reported after the wait message has ended.
    RepasseNovoLotes::Resultado r;
    ShowWaitMessage(QStringLiteral("Incluindo ..."),
                    [&] { r = m_servico.inclui(m_medico->id, lote, ids, kLogIncluiuTodos); });
    if (mostraResultado(r))
        return;
    releTudo(lote);
}

// Unlike incluir, it does not reload the lot first: carregaLote would move the current row to the
// first line, and that line would be removed in place of the one picked.
void TLoteRepassev400::remover()
{
    if (recusado(RepasseNovo::Acao::Remover))
        return;
    const int i = linhaAtual(DBGrid1);
    if (i < 0 || i >= m_carga.linhas.size()) {
        avisoLote(kMsgSemItensTabela);
        return;
    }
    // A copy, since releTudo and mostraResultado can replace m_carga.
    const RepasseNovo::Linha linha = m_carga.linhas[i];
    const qint64 lote = loteAtual()->id;
    // Only lines whose origemDados is "G" are removed here. For the others the user gets a message
    // and the lot is read again unchanged.
    if (linha.origemDados != QLatin1String("G")) {
        avisoLote(kMsgExtraNaoRemove);
        releTudo(lote);
        return;
    }
    if (mostraResultado(m_servico.remove(m_medico->id, lote, {linha.guiProcedID}, kLogRemoveu)))
        return;
    releTudo(lote);
}

// Reloads the lot first, so the ids come from its stored lines and not from an older grid.
void TLoteRepassev400::removerTodos()
{
    if (recusado(RepasseNovo::Acao::RemoverTodos))
        return;
    const qint64 lote = loteAtual()->id;
    RepasseNovoLotes::Resultado r;
    // The return inside the lambda leaves the lambda alone, so this flag carries the empty case
    // out to the method.
    bool vazio = false;
    ShowWaitMessage(QStringLiteral("Removendo ..."), [&] {
        carregaLote();
        if (m_carga.linhas.isEmpty()) {
            vazio = true;
            return;
        }
        // Gathers only the "G" lines: of two such lines and one extra, two ids are sent and the
        // extra stays in the lot.
        QList<qint64> ids;
        for (const RepasseNovo::Linha &l : m_carga.linhas)
            if (l.origemDados == QLatin1String("G"))
                ids << l.guiProcedID;
        r = m_servico.remove(m_medico->id, lote, ids, kLogRemoveuTodos);
    });
    if (vazio) {
        avisoLote(kMsgSemItensLote);
        return;
    }
    if (mostraResultado(r))
        return;
    releTudo(lote);
}

// Needs lines on offer rather than a certain lot situation, so it tests m_ofertadas in place of
// recusado.
void TLoteRepassev400::gerarNovo()
{
    if (m_ofertadas.isEmpty()) {
        avisoLote(kMsgSemRepasses);
        return;
    }
    const std::variant<qint64, QString> r = m_servico.novo(m_medico->id);
    // The variant holds either a message, which means no lot was made, or a number. The number is
    // not used, and releTudo(-1) goes to the first lot of the new list.
    if (const QString *msg = std::get_if<QString>(&r)) {
        avisoLote(*msg);
        return;
    }
    releTudo(-1);
}

// Reloads the lot before testing it, so that an empty one is turned away on its stored lines, then
// asks for the date to release it with.
void TLoteRepassev400::liberar()
{
    if (recusado(RepasseNovo::Acao::Liberar))
        return;
    carregaLote();
    if (m_carga.linhas.isEmpty()) {
        avisoLote(kMsgLiberarVazio);
        return;
    }
    const QDate hoje = Clock::today();
    auto *dialogo = new TInformarData(hoje, this);
    // Limits the date from today to two months ahead. addMonths falls back to the last day of a
    // shorter month, so from 31 December the limit is the last day of February.
    dialogo->Dateedit->setDateRange(hoje, hoje.addMonths(2));
    std::optional<QDate> escolhida;
    // The choice is copied out in the callback, so the dialog is not touched once execModal has
    // returned. No choice leaves escolhida empty, and the lot stays as it is.
    Forms::execModal(dialogo, [&](TInformarData &d, int) { escolhida = d.escolha(); });
    if (!escolhida)
        return;
    if (mostraResultado(m_servico.libera(m_medico->id, loteAtual()->id, *escolhida)))
        return;
    releTudo(-1);
}

// Hands over pTotFinal as last computed by carregaLote, so the lot has to be loaded before it is
// paid.
void TLoteRepassev400::pagar()
{
    if (recusado(RepasseNovo::Acao::Pagar))
        return;
    const qint64 lote = loteAtual()->id;
    RegisteredForms::openModal(
        Aberturas::kPagamentoRepassev400,
        {.pLoteIDPagRep = lote, .pTotalAPagarRP = pTotFinal, .lbNomeMedico = lbNomeMedico->text()});
    // Reads only the lots again, for the new situation and paid value; the lines in m_carga stay
    // as loaded.
    carregaLotes(lote);
    atualizaBotoes();
}

void TLoteRepassev400::reabrir()
{
    if (recusado(RepasseNovo::Acao::Reabrir))
        return;
    // No is the default button, so a hasty Enter does not reopen the lot.
    if (Dialogs::messageBox(kMsgReabrir, RepasseNovo::kCaption, Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No,
                            Dialogs::No)
        != Dialogs::Yes)
        return;
    if (mostraResultado(m_servico.reabre(m_medico->id, loteAtual()->id)))
        return;
    releTudo(-1);
}

// Only a lot without lines goes on to the service. The reload makes that test on stored lines and
// not on those last shown.
void TLoteRepassev400::excluir()
{
    if (recusado(RepasseNovo::Acao::Excluir))
        return;
    carregaLote();
    if (!m_carga.linhas.isEmpty()) {
        avisoLote(kMsgLoteComLancamentos);
        return;
    }
    if (mostraResultado(m_servico.exclui(m_medico->id, loteAtual()->id)))
        return;
    releTudo(-1);
}

// Passes the line total without the extras already in the lot. The lot is loaded again afterwards
// because extras entered there change its lines and final value.
void TLoteRepassev400::extras()
{
    if (recusado(RepasseNovo::Acao::Extras))
        return;
    const qint64 lote = loteAtual()->id;
    RegisteredForms::openModal(
        Aberturas::kAdicionaExtrasRepassev400,
        {.pIDLoteAd = lote, .pValorTotalRep = pTotCalculo, .lbNomeMedico = lbNomeMedico->text()});
    carregaLote();
    atualizaBotoes();
}

// Shows the log text held in m_lotes, so it is as recent as the last read of the lots.
void TLoteRepassev400::verLog()
{
    if (recusado(RepasseNovo::Acao::VerLog))
        return;
    RegisteredForms::openModal(Aberturas::kLogAlteracoesLote, {.MemLogLoteRep = loteAtual()->lotLog});
}

// Passes the totals as the texts of the labels, so the print receives the same formatted values as
// the screen. They belong to the lot last loaded by carregaLote, while pIdLote comes from the
// combo.
void TLoteRepassev400::imprimir()
{
    if (recusado(RepasseNovo::Acao::Imprimir))
        return;
    RegisteredForms::openModal(Aberturas::kImpressaoFinanceira, {.pIdLote = loteAtual()->id,
                                                                 .pMedID = pMedID,
                                                                 .pVRep02 = lbTotalRece->text(),
                                                                 .pVRep03 = lbValoresExtras->text(),
                                                                 .pVRep04 = lbValorFinal->text(),
                                                                 .pTotRep = lbTotalItens->text()});
}

void TLoteRepassev400::comprovantes()
{
    if (recusado(RepasseNovo::Acao::Comprovantes))
        return;
    RegisteredForms::openModal(Aberturas::kRepasseComprovantesv400,
                               {.pLoteIDPagComp = loteAtual()->id, .lbNomeMedico = lbNomeMedico->text()});
}
