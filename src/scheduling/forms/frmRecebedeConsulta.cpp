/*
 * Lists the receivables of an appointment with their totals, and adds, alters, removes and settles
 * them or prints a receipt. The list and its sums are shared datasets of DmClinica; appending or
 * editing on the list only switches the buttons and the edit panel, because RecebimentoGravacao
 * writes the values taken from the controls. incluir() and alterar() fill the panel and set
 * IncluiAltera, salvar() checks the input and branches on it, and releLista() drops the pending
 * row, reads both datasets again and restores the cursor. A series of instalments lives in
 * GrParcelas from gerarParcelas() until salvaInclusao() reads it back.
 */
#include "frmRecebedeConsulta.h"

#include "AgendaConsultas.h"
#include "AppError.h"
#include "Clock.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DinheiroTexto.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "RecebimentoGravacao.h"
#include "Recebimentos.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmEfetuaRecebimento.h"
#include "frmEmitirRecibo.h"
#include "myProcsNumeros.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Recebimentos;

namespace {

// Column positions of GrParcelas; the order must match the header labels and the column count
// given in buildLayout(). ColValor also carries the amount in centavos under Qt::UserRole, and
// that number, not the text, is what gets saved.
enum ColunaParcela { ColNumero, ColData, ColValor, ColValorSemFormato, ColReferencia };

// Builds one coloured legend label. Without autoFillBackground a QLabel would not paint the Window
// colour of its palette.
QLabel *legendaRecebe(const QString &texto, const QColor &fundo, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setMargin(2);
    return l;
}

} // namespace

namespace {

// The shared list of receivables and its sums on the session clinic's rows that `valores` give
// (the other parts of their condition null), both opened.
void abreListas(std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    // Both datasets get the same parameters, so the sums cover the rows that are listed.
    for (Dataset *ds : {static_cast<Dataset *>(DmClinica->dsRecebimentos),
                        static_cast<Dataset *>(DmClinica->dsRecebimentosSoma)}) {
        ds->close();
        // Conditions from an earlier opening must go: otherwise a list opened by pGrupo would
        // still be held to the previous pConCodigo.
        ds->clearParams();
        ds->setParam(QStringLiteral("pCLiID"), Session.cliId());
        for (const auto &[nome, valor] : valores)
            ds->setParam(QLatin1String(nome), valor);
        ds->open();
    }
}

} // namespace

// Replaces whatever rows the shared list was on, for every user of that dataset.
void frmRecebedeConsulta::AbreRecebimentosDaConsulta(qint64 conCodigo)
{
    abreListas({{"pConCodigo", conCodigo}, {"pOrigem", kOrigem}});
}

// Opens a separate dataset on the appointment itself, which later supplies its date and patient,
// while ds is just a short name for the shared list. The steps run in order: the layout creates
// the widgets that the grid, the button states and the handlers then attach to.
TRecebedeConsulta::TRecebedeConsulta(const Aberturas::RecebeConsulta &abertura, QWidget *parent)
    : QDialog(parent), ds(DmClinica->dsRecebimentos), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TRecebedeConsulta"));
    setWindowTitle(QStringLiteral("Receber de Consulta"));
    dsAgendaPesquisa = AgendaConsultas::novaAgendaPesquisa(DmClinica->UniConnectionCliente, this);
    dsAgendaPesquisa->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsAgendaPesquisa->setParam(QStringLiteral("pConCodigo"), m_abertura.ConsultaCodigoRecebe);
    dsAgendaPesquisa->open();
    // A list that is already open is kept on the rows its opener chose; only a closed one is
    // opened on this appointment.
    if (!ds->isOpen())
        frmRecebedeConsulta::AbreRecebimentosDaConsulta(m_abertura.ConsultaCodigoRecebe);
    buildLayout();
    bindControls();
    connectHandlers();
    mostraTotais();
    resize(1000, 640);
}

// The list belongs to DmClinica and outlives the window, and Fechar merely rejects, so an
// unfinished append or edit has to be undone here.
TRecebedeConsulta::~TRecebedeConsulta()
{
    // Nothing stays pending on the shared list when the window goes.
    if (ds && ds->isOpen() && ds->state() != Dataset::State::Browse)
        ds->cancel();
}

void TRecebedeConsulta::buildLayout()
{
    // Returns the widget with its own type, so creating, naming and assigning it fit in one
    // expression.
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto *titulo = new QLabel(QStringLiteral("RECEBER"), this);
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    titulo->setFont(f);

    auto *lbLista = new QLabel(QStringLiteral("Recebimentos Disponíveis para este agendamento (Para mais opções clique "
                                              "com o botão direito na lista abaixo)"),
                               this);
    GrRecebimentos = named(new QTableView(this), "GrRecebimentos");
    GrRecebimentos->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    EfetuarRecebimento1 = named(PopupMenu1->addAction(QStringLiteral("Efetuar Recebimento")), "EfetuarRecebimento1");

    lbTotalAReceber = named(new QLabel(this), "lbTotalAReceber");
    lbTotalRecebido = named(new QLabel(this), "lbTotalRecebido");
    auto *totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("Valor Total a receber:"), this));
    totais->addWidget(lbTotalAReceber);
    totais->addSpacing(24);
    totais->addWidget(new QLabel(QStringLiteral("Valor Total a recebido:"), this));
    totais->addWidget(lbTotalRecebido);
    totais->addStretch(1);

    auto *legendas = new QHBoxLayout;
    legendas->addWidget(legendaRecebe(QStringLiteral("A Receber"), QColor(0xFF, 0xFF, 0xBB), this));
    legendas->addWidget(legendaRecebe(QStringLiteral("Recebido"), QColor(0xC4, 0xEC, 0xBD), this));
    legendas->addWidget(legendaRecebe(QStringLiteral("Não Recebido"), QColor(0xFF, 0xB9, 0xB9), this));
    // The same picture numbers as the "NF" column of the grid in bindControls(); changing one
    // place means changing the other.
    for (const auto &[indice, texto] :
         {std::pair{26, QStringLiteral("Com Nota Fiscal")}, std::pair{27, QStringLiteral("Sem Nota Fiscal")}}) {
        auto *icone = new QLabel(this);
        icone->setPixmap(DmClinica->ImageList1.icon(indice).pixmap(16, 16));
        legendas->addWidget(icone);
        legendas->addWidget(new QLabel(texto, this));
    }
    legendas->addStretch(1);

    btnIncluir = named(new QPushButton(QStringLiteral("Incluir"), this), "btnIncluir");
    btnAlterar = named(new QPushButton(QStringLiteral("Alterar"), this), "btnAlterar");
    btnExcluir = named(new QPushButton(QStringLiteral("Excluir"), this), "btnExcluir");
    btnRecibo = named(new QPushButton(QStringLiteral("Recibo"), this), "btnRecibo");
    btnCancelar = named(new QPushButton(QStringLiteral("Cancelar"), this), "btnCancelar");
    btnSalvar = named(new QPushButton(QStringLiteral("Salvar"), this), "btnSalvar");
    btnFechar = named(new QPushButton(QStringLiteral("Fechar"), this), "btnFechar");
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir, btnRecibo, btnCancelar, btnSalvar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btnFechar);

    // --- the edit panel ---
    pnlEdicao = named(new QWidget(this), "pnlEdicao");
    rgFormaRecebimento = named(new QGroupBox(QStringLiteral("Forma de Recebimento"), pnlEdicao), "rgFormaRecebimento");
    grupoForma = new QButtonGroup(this);
    auto *formasLayout = new QGridLayout(rgFormaRecebimento);
    const char *nomes[6] = {"rbDinheiro", "rbCartaoDebito",  "rbCartaoCredito",
                            "rbCheque",   "rbTransferencia", "rbOutro"};
    // The position in formas() is also the button id and the index into rbForma, so checkedId()
    // can be used directly on the array. Three fit on a row: i = 4 (rbTransferencia) goes to row 4
    // / 3 = 1, column 4 % 3 = 1.
    for (int i = 0; i < 6; ++i) {
        rbForma[i] = named(new QRadioButton(formas().at(i), rgFormaRecebimento), nomes[i]);
        grupoForma->addButton(rbForma[i], i);
        formasLayout->addWidget(rbForma[i], i / 3, i % 3);
    }
    rgNotaFiscal = named(new QGroupBox(QStringLiteral("Nota Fiscal"), pnlEdicao), "rgNotaFiscal");
    grupoNF = new QButtonGroup(this);
    rbNFSim = named(new QRadioButton(QStringLiteral("SIM"), rgNotaFiscal), "rbNFSim");
    rbNFNao = named(new QRadioButton(QStringLiteral("NÃO"), rgNotaFiscal), "rbNFNao");
    grupoNF->addButton(rbNFSim, 0);
    grupoNF->addButton(rbNFNao, 1);
    auto *nfLayout = new QHBoxLayout(rgNotaFiscal);
    nfLayout->addWidget(rbNFSim);
    nfLayout->addWidget(rbNFNao);

    pnlOutroMeio = named(new QWidget(pnlEdicao), "pnlOutroMeio");
    editOutroMeio = named(new QLineEdit(pnlOutroMeio), "editOutroMeio");
    editOutroMeio->setMaxLength(kMaxOutroMeio);
    auto *outro = new QFormLayout(pnlOutroMeio);
    outro->setContentsMargins(0, 0, 0, 0);
    outro->addRow(QStringLiteral("Qual o outro meio recebido?"), editOutroMeio);

    dtpRecebimento = named(new QDateEdit(pnlEdicao), "dtpRecebimento");
    dtpRecebimento->setCalendarPopup(true);
    dtpRecebimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    editTotal = named(new QLineEdit(pnlEdicao), "editTotal");
    editObservacao = named(new QLineEdit(pnlEdicao), "editObservacao");
    editObservacao->setMaxLength(kMaxObservacao);
    cbParcelado = named(new QCheckBox(QStringLiteral("Parcelado"), pnlEdicao), "cbParcelado");

    pnlParcelas = named(new QWidget(pnlEdicao), "pnlParcelas");
    editQtdeParcelas = named(new QLineEdit(pnlParcelas), "editQtdeParcelas");
    // Lets in at most three digits, 0 to 999, and also an empty box, so the quantity still has to
    // be judged when the instalments are generated.
    editQtdeParcelas->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), editQtdeParcelas));
    btnGerarParcelas = named(new QPushButton(QStringLiteral("Gerar Parcelas"), pnlParcelas), "btnGerarParcelas");
    GrParcelas = named(new QTableWidget(0, 5, pnlParcelas), "GrParcelas");
    GrParcelas->setHorizontalHeaderLabels({QStringLiteral("Parcela"), QStringLiteral("Data"), QStringLiteral("Valor"),
                                           QStringLiteral("Valor sem formato"), QStringLiteral("Referencia")});
    // Cells are not edited in place; a click opens the row in pnlParcela, where the amount is
    // checked before it goes back.
    GrParcelas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrParcelas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrParcelas->verticalHeader()->hide();
    auto *parcLayout = new QGridLayout(pnlParcelas);
    parcLayout->setContentsMargins(0, 0, 0, 0);
    parcLayout->addWidget(new QLabel(QStringLiteral("Quantidade de Parcelas."), pnlParcelas), 0, 0);
    parcLayout->addWidget(editQtdeParcelas, 0, 1);
    parcLayout->addWidget(btnGerarParcelas, 0, 2);
    parcLayout->addWidget(new QLabel(QStringLiteral("Parcelas:"), pnlParcelas), 1, 0);
    parcLayout->addWidget(GrParcelas, 2, 0, 1, 3);

    pnlParcela = named(new QGroupBox(QStringLiteral("Parcela a ser alterada:"), pnlEdicao), "pnlParcela");
    editParcelaNum = named(new QLineEdit(pnlParcela), "editParcelaNum");
    editParcelaNum->setReadOnly(true);
    dtpVencimento = named(new QDateEdit(pnlParcela), "dtpVencimento");
    dtpVencimento->setCalendarPopup(true);
    dtpVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    editValorParcela = named(new QLineEdit(pnlParcela), "editValorParcela");
    btnSalvarParcela = named(new QPushButton(QStringLiteral("Salvar Parcela"), pnlParcela), "btnSalvarParcela");
    auto *parcela = new QFormLayout(pnlParcela);
    parcela->addRow(QStringLiteral("Parcela Nº"), editParcelaNum);
    parcela->addRow(QStringLiteral("Data Vencimento"), dtpVencimento);
    parcela->addRow(QStringLiteral("Valor"), editValorParcela);
    parcela->addRow(btnSalvarParcela);

    auto *dados = new QFormLayout;
    dados->addRow(QStringLiteral("Data Provável do Recebimento:"), dtpRecebimento);
    dados->addRow(QStringLiteral("Valor Total do documento:"), editTotal);
    dados->addRow(QStringLiteral("Observações:"), editObservacao);
    dados->addRow(cbParcelado);

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(rgFormaRecebimento);
    esquerda->addWidget(rgNotaFiscal);
    esquerda->addWidget(pnlOutroMeio);
    esquerda->addLayout(dados);
    esquerda->addStretch(1);
    auto *edicao = new QHBoxLayout(pnlEdicao);
    edicao->addLayout(esquerda, 1);
    edicao->addWidget(pnlParcelas, 1);
    edicao->addWidget(pnlParcela);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(titulo);
    principal->addWidget(lbLista);
    principal->addWidget(GrRecebimentos, 1);
    principal->addLayout(legendas);
    principal->addLayout(totais);
    principal->addLayout(botoes);
    principal->addWidget(pnlEdicao);

    // These three depend on what is chosen inside the panel. pnlEdicao itself is shown and hidden
    // by the button states.
    pnlParcelas->hide();
    pnlParcela->hide();
    pnlOutroMeio->hide();
}

// Ties the grid, its colours and the button rules to the shared list. It has to run after
// buildLayout(), since it hands over widgets created there.
void TRecebedeConsulta::bindControls()
{
    grid = new DatasetGrid(GrRecebimentos, ds, this);
    const QString moeda = QStringLiteral("R$ #,##0.00");
    auto dinheiro = [&](const char *field, const char *caption) {
        GridColumn c(QString::fromLatin1(field), QString::fromUtf8(caption));
        c.displayFormat = moeda;
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return c;
    };
    auto data = [](const char *field, const char *caption) {
        GridColumn c(QString::fromLatin1(field), QString::fromUtf8(caption));
        c.displayFormat = QStringLiteral("dd/mm/yyyy");
        return c;
    };
    // "NF": the invoice mark drawn as a picture of ImageList1 (26 with, 27 without), no text.
    GridColumn nf = GridColumn::iconColumn(
        QStringLiteral("rec_NotaFiscal"), QStringLiteral("NF"),
        [](const GridRow &r) {
            // "S" gives 26 and "N" gives 27; a blank or other value gives -1, which matches no
            // picture.
            const QString v = r.text(QStringLiteral("rec_NotaFiscal"));
            return v == QLatin1String("S") ? 26 : v == QLatin1String("N") ? 27 : -1;
        },
        32);
    grid->setColumns({nf,
                      data("rec_DataDocumento", "Data Documento"),
                      data("rec_DataAReceber", "Data a Receber"),
                      {QStringLiteral("rec_DescreveOrigem"), QStringLiteral("Tipo de Conta")},
                      {QStringLiteral("rec_parcela"), QStringLiteral("Parcela")},
                      {QStringLiteral("rec_parcelaTotal"), QStringLiteral("Tot. Parc")},
                      dinheiro("rec_ValorParcela", "Valor da Parcela"),
                      dinheiro("rec_ValorTotal", "Valor Total do Recebimento"),
                      {QStringLiteral("Tipo de Recebimento"), QStringLiteral("Tipo de Recebimento")},
                      data("rec_DataRecebido", "Data Recebimento"),
                      dinheiro("rec_ValorRecebido", "Valor Recebido"),
                      {QStringLiteral("rec_ObservacaoOutroMeio"), QStringLiteral("Outro meio recebido")},
                      {QStringLiteral("rec_Observacao"), QStringLiteral("Observação")},
                      {QStringLiteral("rec_Descricao"), QStringLiteral("Descrição")}});
    grid->model()->setImageList(&DmClinica->ImageList1);
    // The same three colours as the legends: A to receive, R received, N not received. A new
    // status colour has to be added in both places.
    grid->model()->setRowColors(rowColorsByLetter(QStringLiteral("rec_Status"),
                                                  {{QStringLiteral("A"), {QColor(0xFF, 0xFF, 0xBB), Qt::black}},
                                                   {QStringLiteral("R"), {QColor(0xC4, 0xEC, 0xBD), Qt::black}},
                                                   {QStringLiteral("N"), {QColor(0xFF, 0xB9, 0xB9), Qt::black}}}));

    // Enabling follows the state of the list, not the individual handlers. Incluir also works on
    // an empty list, while Alterar, Excluir and Recibo need a row, and nothing but Cancelar and
    // Salvar among these is left while a row is being added or edited.
    buttons = new ButtonStates(ds, this);
    buttons->enableIn(btnIncluir, RowState::NoRow | RowState::Browsing);
    buttons->enableIn({btnAlterar, btnExcluir, btnRecibo}, RowState::Browsing);
    buttons->enableIn({btnCancelar, btnSalvar}, RowState::Inserting | RowState::Editing);
    // This is why incluir() and alterar() never show the panel themselves: append() and edit()
    // bring it up, and cancel() takes it away.
    buttons->showIn(pnlEdicao, RowState::Inserting | RowState::Editing);
    // The menu action is set by hand, and by a different rule: it asks only for an open list with
    // rows, whatever the row state.
    buttons->onApply([this](RowState) { EfetuarRecebimento1->setEnabled(ds->isOpen() && !ds->isEmpty()); });
    // Applied once by hand so the first display is right before any state change occurs.
    buttons->apply();
}

void TRecebedeConsulta::connectHandlers()
{
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &TRecebedeConsulta::incluir);
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, &TRecebedeConsulta::alterar);
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TRecebedeConsulta::salvar);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, &TRecebedeConsulta::cancelar);
    Forms::connectHandler(btnExcluir, &QPushButton::clicked, this, &TRecebedeConsulta::excluir);
    Forms::connectHandler(btnRecibo, &QPushButton::clicked, this, &TRecebedeConsulta::recibo);
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
    Forms::connectHandler(EfetuarRecebimento1, &QAction::triggered, this, &TRecebedeConsulta::efetuarRecebimento);
    // The signal of a scrolling view gives the position relative to its viewport, so it is mapped
    // from there; mapping from the view would shift the menu by the header.
    Forms::connectHandler(GrRecebimentos, &QWidget::customContextMenuRequested, this,
                          [this](const QPoint &p) { PopupMenu1->popup(GrRecebimentos->viewport()->mapToGlobal(p)); });
    // idClicked fires for user clicks only. Buttons checked from code, as in alterar(), do not run
    // escolheForma(), which would replace the date just loaded with today.
    Forms::connectHandler(grupoForma, &QButtonGroup::idClicked, this, &TRecebedeConsulta::escolheForma);
    Forms::connectHandler(grupoNF, &QButtonGroup::idClicked, this, &TRecebedeConsulta::escolheForma);
    // Unlike idClicked, toggled also fires when code changes the box, so unchecking it in
    // incluir(), alterar() or escolheForma() hides the instalment panels too.
    Forms::connectHandler(cbParcelado, &QCheckBox::toggled, this, &TRecebedeConsulta::parceladoMudou);
    Forms::connectHandler(btnGerarParcelas, &QPushButton::clicked, this, &TRecebedeConsulta::gerarParcelas);
    Forms::connectHandler(GrParcelas, &QTableWidget::cellClicked, this, [this](int row, int) { abreParcela(row); });
    Forms::connectHandler(btnSalvarParcela, &QPushButton::clicked, this, &TRecebedeConsulta::salvarParcela);
}

// --- helpers -----------------------------------------------------------------------------------

int TRecebedeConsulta::formaEscolhida() const
{
    // Gives -1 when no button is checked, so callers test for that before using it as an index.
    return grupoForma->checkedId();
}

// Selects the button of a stored letter. A letter that formaDaLetra() does not map leaves all of
// them unchecked.
void TRecebedeConsulta::escolheFormaPorLetra(const QString &letra)
{
    const int i = formaDaLetra(letra);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
    // they are cleared and restored before one is chosen.
    grupoForma->setExclusive(false);
    for (QRadioButton *rb : rbForma)
        rb->setChecked(false);
    grupoForma->setExclusive(true);
    if (i >= 0)
        rbForma[i]->setChecked(true);
}

// The panel of the open instalment goes with the rows, because it remembers a row number that
// would no longer mean the same instalment.
void TRecebedeConsulta::limpaParcelas()
{
    GrParcelas->setRowCount(0);
    pnlParcela->hide();
}

// The sums are read by position: field 0 is what is still to be received and field 1 what was
// received, so the column order of that query matters. With no row, or the dataset closed, both
// show as zero.
void TRecebedeConsulta::mostraTotais()
{
    Dataset *soma = DmClinica->dsRecebimentosSoma;
    qint64 aReceber = 0, recebido = 0;
    if (soma->isOpen() && !soma->isEmpty()) {
        aReceber = centavos(soma->field(0).value());
        recebido = centavos(soma->field(1).value());
    }
    lbTotalAReceber->setText(Forms::textoMoeda(Dinheiro::deCentavos(aReceber)));
    lbTotalRecebido->setText(Forms::textoMoeda(Dinheiro::deCentavos(recebido)));
}

// The list and its totals read again (on the rows they point to), the cursor on `posicionaEm`.
void TRecebedeConsulta::releLista(qint64 posicionaEm)
{
    // After a save the list is still inserting or editing, since the writing was done elsewhere.
    // Cancelling discards that placeholder row and, through the button states, closes the panel.
    if (ds->state() != Dataset::State::Browse)
        ds->cancel();
    ds->refreshOrOpen();
    DmClinica->dsRecebimentosSoma->refreshOrOpen();
    // Codes start above zero here; 0 means no particular row and leaves the cursor where the
    // refresh put it.
    if (posicionaEm > 0)
        ds->locate(QStringLiteral("rec_Codigo"), posicionaEm);
    mostraTotais();
}

// Takes the number of a Controle, as delivered in the foco of a failed plan or check, and moves
// the focus there. When no form of receipt is chosen yet, the first radio button gets it.
void TRecebedeConsulta::foca(int controle)
{
    switch (static_cast<Controle>(controle)) {
    case Controle::Forma:
        (formaEscolhida() >= 0 ? rbForma[formaEscolhida()] : rbForma[0])->setFocus();
        break;
    case Controle::OutroMeio:
        editOutroMeio->setFocus();
        break;
    case Controle::Total:
        editTotal->setFocus();
        break;
    case Controle::Quantidade:
        editQtdeParcelas->setFocus();
        break;
    case Controle::ListaParcelas:
        GrParcelas->setFocus();
        break;
    }
}

// --- the buttons -------------------------------------------------------------------------------

void TRecebedeConsulta::incluir()
{
    // The controls are reset before append(), so the panel appears already blank and without
    // remains of an earlier inclusion or alteration.
    dtpRecebimento->setDate(Clock::now().date());
    cbParcelado->setChecked(false);
    cbParcelado->show();
    editTotal->setText(textoValor(0));
    editObservacao->clear();
    pnlParcelas->hide();
    editQtdeParcelas->setText(QStringLiteral("2"));
    limpaParcelas();
    escolheFormaPorLetra(QString());
    // The same lifting of exclusivity as in escolheFormaPorLetra(), so that neither SIM nor NÃO
    // starts out chosen.
    grupoNF->setExclusive(false);
    rbNFSim->setChecked(false);
    rbNFNao->setChecked(false);
    grupoNF->setExclusive(true);
    pnlOutroMeio->hide();
    editOutroMeio->clear();
    // alterar() disables this group, so an inclusion has to enable it again.
    rgFormaRecebimento->setEnabled(true);
    // salvar() decides by this word, not by the dataset state, whether to insert or to alter.
    IncluiAltera = QStringLiteral("INCLUIR");
    if (!ds->isOpen())
        ds->open();
    ds->append();
}

void TRecebedeConsulta::alterar()
{
    if (!ds->isOpen() || ds->isEmpty())
        return;
    const QString letra = ds->value(QStringLiteral("rec_TipoRecebimento")).toString().trimmed();
    const QString status = ds->value(QStringLiteral("rec_Status")).toString().trimmed();
    // A settled row is altered only after it was reopened: the alteration would erase the
    // value and date received, or the debt mark.
    if (const auto recusa = recusaAlteracao(letra, status)) {
        RegistryKit::info(*recusa);
        return;
    }
    // Kept as they were read, because the save happens later: the letter is written back
    // unchanged, and the status goes along to altera(), whose outcome tells whether the row was
    // still there to be altered.
    m_letraLida = letra;
    m_statusLido = status;
    escolheFormaPorLetra(letra);
    // The form of receipt is fixed in an alteration; the button only displays it and the save uses
    // m_letraLida.
    rgFormaRecebimento->setEnabled(false);
    pnlOutroMeio->setVisible(!ehDinheiro(letra));
    dtpRecebimento->setDate(ds->value(QStringLiteral("rec_DataAReceber")).toDate());
    editOutroMeio->setText(ds->value(QStringLiteral("rec_ObservacaoOutroMeio")).toString());
    // Unchecked and hidden, because an alteration concerns this one row and never creates a
    // series.
    cbParcelado->setChecked(false);
    cbParcelado->hide();
    pnlParcelas->hide();
    editQtdeParcelas->setText(QStringLiteral("2"));
    limpaParcelas();
    (ds->value(QStringLiteral("rec_NotaFiscal")).toString() == QLatin1String("S") ? rbNFSim : rbNFNao)
        ->setChecked(true);
    // The total box holds the amount of this instalment, not of the whole series: for a row with
    // 50,00 of a 150,00 document, it shows the 50,00.
    editTotal->setText(textoValor(centavos(ds->value(QStringLiteral("rec_ValorParcela")))));
    editTotal->setEnabled(true);
    editObservacao->setText(ds->value(QStringLiteral("rec_Observacao")).toString());
    // Comes last, once the row's values have been copied out, and makes the panel visible.
    ds->edit();
    IncluiAltera = QStringLiteral("ALTERAR");
}

// Leaves what was typed in the controls; the next incluir() or alterar() fills them anew. Nothing
// has to be undone in the database, as only salvar() writes.
void TRecebedeConsulta::cancelar()
{
    if (ds->state() != Dataset::State::Browse)
        ds->cancel();
    pnlParcela->hide();
}

void TRecebedeConsulta::escolheForma()
{
    const int forma = formaEscolhida();
    // The invoice buttons lead here as well, so this can run before any form of receipt has been
    // chosen.
    if (forma < 0)
        return;
    dtpRecebimento->setDate(Clock::now().date());
    editOutroMeio->clear();
    if (forma == 0) {
        // cash is always one receivable
        pnlOutroMeio->hide();
        // Unchecking hides the instalment panels through parceladoMudou(); hiding the box then
        // keeps the user from turning the series on again.
        cbParcelado->setChecked(false);
        cbParcelado->hide();
    } else {
        pnlOutroMeio->show();
        cbParcelado->show();
    }
}

// Only visibility changes: generated rows stay in GrParcelas when the box is unchecked, and the
// save ignores them because it looks at the box first.
void TRecebedeConsulta::parceladoMudou()
{
    pnlParcelas->setVisible(cbParcelado->isChecked());
    pnlParcela->hide();
}

// Splits the total into instalments starting from the chosen date and lists them for adjustment.
// Nothing is written until salvar().
void TRecebedeConsulta::gerarParcelas()
{
    // Text that cannot be read as an amount goes on as 0, so geraParcelas() does all the judging
    // and supplies both the message and the control to focus.
    const std::optional<qint64> total = leCentavos(editTotal->text(), Dinheiro::Milhares::Aceita);
    const Plano plano = geraParcelas(editQtdeParcelas->text(), total.value_or(0), dtpRecebimento->date());
    if (!plano.ok()) {
        RegistryKit::info(plano.erro);
        foca(int(plano.foco));
        return;
    }
    // Cleared only once the new plan is good, so a refused quantity or total leaves the earlier
    // instalments listed.
    limpaParcelas();
    GrParcelas->setRowCount(int(plano.parcelas.size()));
    for (int r = 0; r < plano.parcelas.size(); ++r) {
        const Parcela &p = plano.parcelas.at(r);
        GrParcelas->setItem(r, ColNumero, new QTableWidgetItem(QString::number(p.numero)));
        GrParcelas->setItem(r, ColData, new QTableWidgetItem(p.vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
        auto *valor = new QTableWidgetItem(Forms::textoMoeda(Dinheiro::deCentavos(p.centavos)));
        // The exact amount in centavos travels with the cell, so it is never parsed back from
        // currency text: R$ 33,34 is kept as 3334.
        valor->setData(Qt::UserRole, p.centavos);
        GrParcelas->setItem(r, ColValor, valor);
        GrParcelas->setItem(r, ColValorSemFormato, new QTableWidgetItem(textoValor(p.centavos)));
        GrParcelas->setItem(r, ColReferencia, new QTableWidgetItem(QString()));
    }
}

// Copies a clicked instalment into the small panel. It relies on gerarParcelas() having put an
// item in each cell, as item() returns null for an empty one.
void TRecebedeConsulta::abreParcela(int row)
{
    if (row < 0 || row >= GrParcelas->rowCount())
        return;
    editParcelaNum->setText(GrParcelas->item(row, ColNumero)->text());
    // The date is kept only as text, so it must be parsed with the very format it was written in;
    // another format would give an invalid date.
    dtpVencimento->setDate(QDate::fromString(GrParcelas->item(row, ColData)->text(), QStringLiteral("dd/MM/yyyy")));
    editValorParcela->setText(textoValor(GrParcelas->item(row, ColValor)->data(Qt::UserRole).toLongLong()));
    // Remembers which row salvarParcela() has to write to, independent of later changes in the
    // grid's selection.
    pnlParcela->setProperty("linha", row);
    pnlParcela->show();
}

void TRecebedeConsulta::salvarParcela()
{
    const int row = pnlParcela->property("linha").toInt();
    if (row < 0 || row >= GrParcelas->rowCount())
        return;
    // Unreadable text and amounts below one centavo are refused separately, each with its own
    // message, and the panel stays open with the typed value. An amount of 1 centavo is the
    // smallest accepted; 0 is not.
    const std::optional<qint64> valor = leCentavos(editValorParcela->text(), Dinheiro::Milhares::Aceita);
    if (!valor) {
        RegistryKit::info(kMsgValorInvalido);
        editValorParcela->setFocus();
        return;
    }
    if (*valor < 1) {
        RegistryKit::info(kMsgParcelaMinima);
        editValorParcela->setFocus();
        return;
    }
    // Saved as typed: the sum of the instalments is not checked against the total.
    GrParcelas->item(row, ColData)->setText(dtpVencimento->date().toString(QStringLiteral("dd/MM/yyyy")));
    // The amount is held three times: currency text, centavos and plain text. All three change
    // together, since salvaInclusao() saves the centavos while the user sees the texts.
    GrParcelas->item(row, ColValor)->setText(Forms::textoMoeda(Dinheiro::deCentavos(*valor)));
    GrParcelas->item(row, ColValor)->setData(Qt::UserRole, *valor);
    GrParcelas->item(row, ColValorSemFormato)->setText(textoValor(*valor));
    pnlParcela->hide();
}

// Gathers the panel into one record, has checaSalvar() judge it and only then writes. An
// instalment still open in the small panel is closed without being taken over.
void TRecebedeConsulta::salvar()
{
    pnlParcela->hide();
    EntradaSalvar e;
    e.forma = formaEscolhida();
    e.outroMeio = editOutroMeio->text();
    e.totalCentavos = leCentavos(editTotal->text(), Dinheiro::Milhares::Aceita);
    // isHidden() tells whether the box itself was hidden, for cash or an alteration, and not
    // whether a parent happens to be invisible.
    e.parcelado = cbParcelado->isChecked() && !cbParcelado->isHidden();
    e.quantidade = editQtdeParcelas->text();
    e.parcelasGeradas = GrParcelas->rowCount();
    // Returning here leaves the dataset inserting or editing, so the panel stays open for
    // correction.
    if (const auto falha = checaSalvar(e)) {
        RegistryKit::info(falha->mensagem);
        foca(int(falha->foco));
        return;
    }
    if (IncluiAltera == QLatin1String("INCLUIR"))
        salvaInclusao();
    else if (IncluiAltera == QLatin1String("ALTERAR"))
        salvaAlteracao();
    else
        Dialogs::messageBox(QStringLiteral("Um erro foi encontrado"), QStringLiteral("VETSREL DIZEZURI"),
                            Dialogs::Icon::Information, Dialogs::Ok);
}

// One receivable, or the series listed, written whole or not at all; a failure leaves the panel
// with what was typed (the error box says why).
void TRecebedeConsulta::salvaInclusao()
{
    // The appointment supplies the code, date and patient of the new receivable, so without its
    // row nothing can be written. Throwing before the first write leaves the list untouched.
    if (dsAgendaPesquisa->isEmpty())
        throw AppError(QStringLiteral("O agendamento deste recebimento não foi encontrado."));
    NovoRecebimento novo;
    novo.conCodigo = dsAgendaPesquisa->value(QStringLiteral("Con_Codigo")).toLongLong();
    const QVariant dc = dsAgendaPesquisa->value(QStringLiteral("COn_Data"));
    // The column may arrive as a date with time or as a plain date; only the day is kept.
    novo.dataConsulta = dc.typeId() == QMetaType::QDateTime ? dc.toDateTime().date() : dc.toDate();
    novo.pacCodigo = dsAgendaPesquisa->value(QStringLiteral("Pac_Codigo")).toLongLong();
    novo.pacNome = dsAgendaPesquisa->value(QStringLiteral("Pac_Nome")).toString();
    novo.letra = letraDaForma(formaEscolhida());
    novo.notaFiscal = rbNFSim->isChecked();
    novo.outroMeio = editOutroMeio->text();
    novo.observacao = editObservacao->text();
    // Dereferencing needs text that parses; salvar() has just put the same reading of the same box
    // through checaSalvar().
    novo.totalCentavos = *leCentavos(editTotal->text(), Dinheiro::Milhares::Aceita);
    novo.dataAReceber = dtpRecebimento->date();

    RecebimentoGravacao w = RecebimentoGravacao::forSession();
    qint64 primeiro = 0;
    // Must be the same test as in salvar(), or a series could be written without having been
    // checked as one.
    if (cbParcelado->isChecked() && !cbParcelado->isHidden()) {
        QList<Parcela> parcelas;
        // The instalments are rebuilt from the grid rather than from the generated plan, so dates
        // and amounts changed through salvarParcela() are the ones saved.
        for (int r = 0; r < GrParcelas->rowCount(); ++r) {
            Parcela p;
            p.numero = GrParcelas->item(r, ColNumero)->text().toInt();
            p.vencimento = QDate::fromString(GrParcelas->item(r, ColData)->text(), QStringLiteral("dd/MM/yyyy"));
            p.centavos = GrParcelas->item(r, ColValor)->data(Qt::UserRole).toLongLong();
            parcelas << p;
        }
        // The code of the first instalment, or 0 if none came back, in which case the list is read
        // again without positioning.
        primeiro = w.incluiSerie(novo, parcelas).value(0);
    } else {
        primeiro = w.incluiUm(novo);
    }
    // Reached only if the writing did not throw; otherwise the panel stays open, as the row is
    // still being inserted.
    releLista(primeiro);
}

// Alters the current receivable from the panel. The code is read first, because releLista() later
// cancels the edit and moves the cursor.
void TRecebedeConsulta::salvaAlteracao()
{
    const qint64 codigo = ds->value(QStringLiteral("rec_Codigo")).toLongLong();
    Alteracao a;
    a.letra = m_letraLida;
    // An alteration can do without the appointment row: the document date of the receivable itself
    // takes its place. An inclusion has no such fallback and stops.
    const QVariant dc = dsAgendaPesquisa->isEmpty() ? ds->value(QStringLiteral("rec_DataDocumento"))
                                                    : dsAgendaPesquisa->value(QStringLiteral("COn_Data"));
    a.dataConsulta = dc.typeId() == QMetaType::QDateTime ? dc.toDateTime().date() : dc.toDate();
    a.dataAReceber = dtpRecebimento->date();
    a.valorCentavos = *leCentavos(editTotal->text(), Dinheiro::Milhares::Aceita);
    a.observacao = editObservacao->text();
    a.outroMeio = editOutroMeio->text();
    a.notaFiscal = rbNFSim->isChecked();
    const WriteOutcome r = RecebimentoGravacao::forSession().altera(codigo, m_statusLido, a);
    // Read again whatever the outcome, so that when another station got there first the message
    // appears over the values that station left.
    releLista(codigo);
    if (r != WriteOutcome::Won)
        RegistryKit::info(kMsgAlteradoOutraEstacao);
}

// A single receivable and a series take different paths: the first removes the current row if it
// is still open, the second removes the open instalments of the whole series and keeps the paid
// ones.
void TRecebedeConsulta::excluir()
{
    if (!ds->isOpen() || ds->isEmpty())
        return;
    const qint64 codigo = ds->value(QStringLiteral("rec_Codigo")).toLongLong();
    RecebimentoGravacao w = RecebimentoGravacao::forSession();
    // A total of 0 or 1, and a null, which reads as 0, count as a single receivable; from 2 on the
    // row is part of a series.
    if (ds->value(QStringLiteral("rec_parcelaTotal")).toInt() < 2) {
        if (!RegistryKit::ask(QStringLiteral("Deseja remover este recebimento?")))
            return;
        // Only a row with status A may go; one that was received or marked as not received must be
        // reopened first.
        if (ds->value(QStringLiteral("rec_Status")).toString().trimmed() != QLatin1String("A")) {
            RegistryKit::info(kMsgRemoverAposReabrir);
            return;
        }
        // The status tested above comes from the list as last read, so the outcome of the removal
        // is still checked for a change made elsewhere.
        const WriteOutcome r = w.remove(codigo);
        releLista();
        if (r != WriteOutcome::Won)
            RegistryKit::info(kMsgAlteradoOutraEstacao);
        return;
    }
    if (!RegistryKit::ask(QStringLiteral("Este recebimento esta parcelado, parcelas pagas não serão apagadas, deseja "
                                         "apagar todas as parcelas abertas?")))
        return;
    // Read before the removal, since afterwards the current row may no longer exist, and the code
    // is still needed to reopen the list.
    const qint64 serie = ds->value(QStringLiteral("rec_ParcelaID")).toLongLong();
    w.removeSerie(serie);
    // The list and its totals now show what is left of that series.
    abreListas({{"pGrupo", serie}});
    // abreListas() has already reopened both datasets, so only the labels are left to update. The
    // list stays on this series afterwards, not on the appointment.
    mostraTotais();
}

void TRecebedeConsulta::recibo()
{
    if (!ds->isOpen() || ds->isEmpty())
        return;
    // The receipt names the patient of this appointment, whatever the agenda's list holds now.
    const QString paciente =
        dsAgendaPesquisa->isEmpty() ? QString() : dsAgendaPesquisa->value(QStringLiteral("Pac_Nome")).toString();
    // The receipt window works on the current row of the shared list. The patient's name is empty
    // when the appointment was not found.
    Forms::execModal(new TEmitirRecibo(ds, paciente, this));
}

void TRecebedeConsulta::efetuarRecebimento()
{
    if (!ds->isOpen() || ds->isEmpty())
        return;
    // The code is kept before the other window opens, because it shares the list and the cursor
    // may have moved when it closes.
    const qint64 codigo = ds->value(QStringLiteral("rec_Codigo")).toLongLong();
    frmEfetuaRecebimento::AbreEfetuaRecebimento(this);
    // Runs after a cancelled receipt too: reading again is harmless then, and otherwise shows the
    // new status, colour and totals.
    releLista(codigo);
}
