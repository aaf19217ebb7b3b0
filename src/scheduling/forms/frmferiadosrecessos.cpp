/*
 * Lists one year's holidays and lets the user add, alter or remove the clinic's own, all through a
 * single dataset. The year box and the three radio buttons feed CarregaLista, which sets the
 * query's parameters and reopens it. Incluir and Alterar only put the dataset in an insert or edit
 * state; the state enables the panel and the Salvar and Cancelar buttons, and nothing is written
 * until Salvar posts. National rows are refused in Alterar and Excluir before the dataset is
 * touched. Reads and writes each run inside a ConexaoDaAcao scope.
 */
#include "frmferiadosrecessos.h"

#include "AgendaConsultas.h"
#include "Clock.h"
#include "ColorCodes.h"
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FeriadosRegras.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmAgendaConsultaAcoes.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using AgendaAcoesUi::ConexaoDaAcao;

namespace {

// Shared by the legend and the grid's national rows, so the two keep the same colour; it is a
// Windows colour number and goes through ColorCodes::fromWindows before Qt uses it.
constexpr qint64 kCorNacional = 12639424;
constexpr int kPrimeiroAno = 2020;

// Returns the widget with its own type, so creating, naming and assigning to a typed member fit in
// one expression.
template <typename W>
W *namedFeriados(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

void info(const QString &texto)
{
    Dialogs::messageBox(texto, RegistryKit::Caption, Dialogs::Icon::Information, Dialogs::Ok);
}

} // namespace

// The order matters: the dataset exists before bindControls links to it, and the widgets exist
// before they are bound and connected. The list is loaded last, when the year is set.
Tferiadosrecessos::Tferiadosrecessos(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Tferiadosrecessos"));
    setWindowTitle(QStringLiteral("Feriados e Recessos"));
    dsFeriados = AgendaConsultas::novosFeriados(DmClinica->UniConnectionCliente, this);
    buildLayout();
    bindControls();
    connectHandlers();
    // The global is a QPointer, so it turns null by itself when the tab is destroyed.
    frmferiadosrecessos::feriadosrecessos = this;
    // The handlers are already connected, so setting the year would load the list at once; with
    // the signals blocked the only load is the guarded one below.
    spinAno->blockSignals(true);
    spinAno->setValue(Clock::today().year());
    spinAno->blockSignals(false);
    Forms::guarded([this] { CarregaLista(); });
}

Tferiadosrecessos::~Tferiadosrecessos() = default;

void Tferiadosrecessos::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    lbTitulo = Forms::addTitle(root, this, QStringLiteral("FERIADOS E RECESSOS"));

    // The filter and the data fields each sit in a widget of their own, so that bindControls can
    // enable or disable each group as a whole.
    pnlFiltro = namedFeriados(new QWidget(this), "pnlFiltro");
    auto *filtro = new QHBoxLayout(pnlFiltro);
    filtro->addWidget(new QLabel(QStringLiteral("Ano"), pnlFiltro));
    spinAno = namedFeriados(new QSpinBox(pnlFiltro), "spinAno");
    spinAno->setRange(kPrimeiroAno, 2050);
    filtro->addWidget(spinAno);
    auto *exibicao = namedFeriados(new QGroupBox(QStringLiteral("Exibição"), pnlFiltro), "rgExibicao");
    auto *exibicaoL = new QHBoxLayout(exibicao);
    rbTodos = namedFeriados(new QRadioButton(QStringLiteral("Todos"), exibicao), "rbTodos");
    rbNacionais = namedFeriados(new QRadioButton(QStringLiteral("Nacionais"), exibicao), "rbNacionais");
    rbIncluidos = namedFeriados(new QRadioButton(QStringLiteral("Incluídos pela Clínica"), exibicao), "rbIncluidos");
    // Checked before connectHandlers runs, so this first choice loads nothing.
    rbTodos->setChecked(true);
    for (QRadioButton *rb : {rbTodos, rbNacionais, rbIncluidos})
        exibicaoL->addWidget(rb);
    filtro->addWidget(exibicao, 1);
    root->addWidget(pnlFiltro);

    GrFeriados = namedFeriados(new QTableView(this), "GrFeriados");
    root->addWidget(GrFeriados, 1);
    auto *legenda = new QLabel(QStringLiteral("Feriados Nacionais (Não pode ser removido)"), this);
    legenda->setAutoFillBackground(true);
    QPalette p = legenda->palette();
    p.setColor(QPalette::Window, ColorCodes::fromWindows(kCorNacional));
    legenda->setPalette(p);
    root->addWidget(legenda);

    pnlDados = namedFeriados(new QWidget(this), "pnlDados");
    auto *dados = new QFormLayout(pnlDados);
    editID = namedFeriados(new QLineEdit(pnlDados), "editID");
    editID->setReadOnly(true);
    editData = namedFeriados(new QDateEdit(pnlDados), "editData");
    editData->setCalendarPopup(true);
    editDescricao = namedFeriados(new QLineEdit(pnlDados), "editDescricao");
    editDescricao->setMaxLength(100);
    dados->addRow(QStringLiteral("ID Código"), editID);
    dados->addRow(QStringLiteral("Data"), editData);
    dados->addRow(QStringLiteral("Descrição"), editDescricao);
    root->addWidget(pnlDados);

    auto *botoes = new QHBoxLayout;
    btnIncluir = Forms::barButton(this, botoes, "btnIncluir", QStringLiteral("Incluir"), Forms::BarButtonNoAutoDefault);
    btnAlterar = Forms::barButton(this, botoes, "btnAlterar", QStringLiteral("Alterar"), Forms::BarButtonNoAutoDefault);
    btnExcluir = Forms::barButton(this, botoes, "btnExcluir", QStringLiteral("Excluir"), Forms::BarButtonNoAutoDefault);
    btnSalvar = Forms::barButton(this, botoes, "btnSalvar", QStringLiteral("Salvar"), Forms::BarButtonNoAutoDefault);
    btnCancelar =
        Forms::barButton(this, botoes, "btnCancelar", QStringLiteral("Cancelar"), Forms::BarButtonNoAutoDefault);
    botoes->addStretch(1);
    root->addLayout(botoes);
}

// Links the fields, the grid and the buttons to dsFeriados. From here on the dataset's state alone
// decides what is enabled; the action methods never touch the buttons themselves.
void Tferiadosrecessos::bindControls()
{
    link = new DataLink(dsFeriados, this);
    // Typing in a field does not start an edit; only Incluir and Alterar do, which keeps the
    // national check in Alterar from being passed by.
    link->setAutoEdit(false);
    link->bind(editID, QStringLiteral("FeriadoID"));
    link->bind(editData, QStringLiteral("FerData"));
    link->bind(editDescricao, QStringLiteral("FerDescri"));

    grid = new DatasetGrid(GrFeriados, dsFeriados, this);
    grid->setColumns({{QStringLiteral("FeriadoID"), QStringLiteral("ID")},
                      {QStringLiteral("FerData"), QStringLiteral("Data")},
                      {QStringLiteral("FerDescri"), QStringLiteral("Descrição"), 300}});
    // Owner 0 marks a national row; the others keep the default colours.
    grid->model()->setRowColors([](const GridRow &r) {
        if (r.value(QStringLiteral("Cli_ID")).toLongLong() == 0)
            return RowColors{ColorCodes::fromWindows(kCorNacional), Qt::black};
        return RowColors{};
    });

    auto *estados = new ButtonStates(link, this);
    // While a row is being inserted or edited, the filter and the grid are locked, so the user
    // cannot reload the list or move to another row with changes pending.
    estados->enableIn({btnIncluir, pnlFiltro, GrFeriados}, RowState::NoRow | RowState::Browsing);
    estados->enableIn({btnAlterar, btnExcluir}, RowState::Browsing);
    estados->enableIn({btnSalvar, btnCancelar, pnlDados}, RowState::Inserting | RowState::Editing);
    // A national row may not be deleted.
    estados->onApply([this](RowState s) {
        if (s == RowState::Browsing && linhaNacional())
            btnExcluir->setEnabled(false);
    });
    estados->apply();
}

void Tferiadosrecessos::connectHandlers()
{
    Forms::connectHandler(spinAno, &QSpinBox::valueChanged, this, [this](int ano) {
        if (ano > kPrimeiroAno)
            CarregaLista();
    });
    // Changing the choice toggles two buttons, one off and one on; reacting only to the one turned
    // on gives a single load.
    for (QRadioButton *rb : {rbTodos, rbNacionais, rbIncluidos})
        Forms::connectHandler(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on && spinAno->value() > kPrimeiroAno)
                CarregaLista();
        });
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &Tferiadosrecessos::Incluir);
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, &Tferiadosrecessos::Alterar);
    Forms::connectHandler(btnExcluir, &QPushButton::clicked, this, &Tferiadosrecessos::Excluir);
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &Tferiadosrecessos::Salvar);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, &Tferiadosrecessos::Cancelar);
}

// Tells whether the current row is a national holiday. A closed or empty list answers false, so
// callers need no check of their own before asking.
bool Tferiadosrecessos::linhaNacional() const
{
    return dsFeriados->isOpen() && !dsFeriados->isEmpty()
           && Feriados::nacional(dsFeriados->value(QStringLiteral("Cli_ID")));
}

void Tferiadosrecessos::CarregaLista()
{
    qint64 clinica = Session.cliId(), nacional = 0;
    if (rbNacionais->isChecked())
        clinica = -1;
    else if (rbIncluidos->isChecked())
        nacional = -1;
    // A named local, so the scope lasts until open() has returned; an unnamed temporary would end
    // on this same line.
    ConexaoDaAcao conexao(Agenda::Acao::Leitura);
    dsFeriados->close();
    dsFeriados->setParam(QStringLiteral("pAno"), spinAno->value());
    dsFeriados->setParam(QStringLiteral("pCliID"), clinica);
    dsFeriados->setParam(QStringLiteral("pCliID2"), nacional);
    dsFeriados->open();
}

// Starts a new row dated today. The row stays pending in the dataset until Salvar or Cancelar.
void Tferiadosrecessos::Incluir()
{
    // Appending needs an open dataset, and the list may still be closed here.
    if (!dsFeriados->isOpen())
        CarregaLista();
    dsFeriados->append();
    // The panel has no field for the owner, so it is set here; without it the row would not be
    // tied to the session's clinic.
    dsFeriados->setValue(QStringLiteral("Cli_ID"), Session.cliId());
    dsFeriados->setValue(QStringLiteral("FerData"), Clock::today());
    editData->setFocus();
}

void Tferiadosrecessos::Alterar()
{
    if (linhaNacional()) {
        info(Feriados::kMsgNacionalNaoAltera);
        return;
    }
    dsFeriados->edit();
    editData->setFocus();
}

// Removes the current row at once, with no question to the user in this method.
void Tferiadosrecessos::Excluir()
{
    // Checked again although the button is disabled on national rows, because the method is public
    // and can be called without the button.
    if (linhaNacional()) {
        info(Feriados::kMsgNacionalNaoExclui);
        return;
    }
    ConexaoDaAcao conexao(Agenda::Acao::Gravacao);
    dsFeriados->remove();
}

// Checks the description as it stands in the edit box and then posts the row. On a refusal the row
// stays in its insert or edit state with the typed values, so the user can correct it and save
// again.
void Tferiadosrecessos::Salvar()
{
    if (const auto recusa = Feriados::verificaGravacao(editDescricao->text())) {
        info(recusa->mensagem);
        return;
    }
    ConexaoDaAcao conexao(Agenda::Acao::Gravacao);
    dsFeriados->post();
}

void Tferiadosrecessos::Cancelar()
{
    dsFeriados->cancel();
}
