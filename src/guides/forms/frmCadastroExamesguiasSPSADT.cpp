/*
 * Maintains, for each health operator, named models of exams for SP/SADT guides. Choosing an
 * operator opens its models in dsGuiaSPModelo; that dataset's signals then load the current
 * model's exams into dsGuiasatdPro and enable the entry panel. A search by code or name fills
 * lkpProced from DmClinica's dsProcedimento, and the chosen procedure is written through
 * ModelosSADT, after which the exams are read again. The current rows of DmClinica's dsOperadora
 * and of dsGuiaSPModelo say which operator and model are in use, so the combo box and the dataset
 * cursor have to move together.
 */
#include "frmCadastroExamesguiasSPSADT.h"

#include "AppError.h"
#include "Dataset.h"
#include "CatalogDataset.h"
#include "DatasetTableModel.h"
#include "DeferredTimer.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "GuiasDados.h"
#include "ModelosSADT.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Items of lkpProced carry two values: Pro_ID in Qt::UserRole, where addItem() puts its data, and
// Pro_Codigo in this next role.
constexpr int kCodigoRole = Qt::UserRole + 1;

// Returns the pointer with its own type, so a widget can be created, named and assigned in one
// expression.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

void avisa(const QString &texto)
{
    Dialogs::messageBox(texto, RegistryKit::Caption, Dialogs::Icon::Information, Dialogs::Ok);
}

QDate hoje()
{
    return QDate::currentDate();
}

} // namespace

// Delete drops the choice and goes no further. setCurrentIndex() does not emit activated, so the
// code and name boxes keep their text, but salvarExame() refuses the entry because no item is
// chosen.
void TLookupProcedimento::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        setCurrentIndex(-1);
        return;
    }
    QComboBox::keyPressEvent(event);
}

// The layout comes first because connectHandlers() uses the widgets, timer and datasets it
// creates. No data is read until the dialog is shown.
TCadastroExamesguiasSPSADT::TCadastroExamesguiasSPSADT(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TCadastroExamesguiasSPSADT"));
    setWindowTitle(QStringLiteral("Cadastro de Exames para Guias SP/SADT"));
    buildLayout();
    connectHandlers();
}

// Creates the two datasets and their grids as well as the widgets. Both datasets use DmClinica's
// client connection but belong to this dialog, unlike dsOperadora and dsProcedimento, which it
// takes from DmClinica.
void TCadastroExamesguiasSPSADT::buildLayout()
{
    auto *titulo = named(new QLabel(QStringLiteral("CADASTRO DE EXAMES PARA GUIA SP/SADT"), this), "lblTitulo");
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);

    lkpOperadora = named(new QComboBox(this), "lkpOperadora");
    lkpOperadora->setMinimumWidth(320);
    editTitulo = named(new QLineEdit(this), "editTitulo");
    Button7 = named(new QPushButton(QStringLiteral("Salvar Modelo"), this), "Button7");
    Button6 = named(new QPushButton(QStringLiteral("Excluir Modelo"), this), "Button6");
    GrModelos = named(new QTableView(this), "GrModelos");
    GrExames = named(new QTableView(this), "GrExames");
    for (QTableView *g : {GrModelos, GrExames}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    Excluirprocedimento1 = named(new QAction(QStringLiteral("Excluir procedimento"), GrExames), "Excluirprocedimento1");
    Alterarquantidade1 = named(new QAction(QStringLiteral("Alterar quantidade"), GrExames), "Alterarquantidade1");
    GrExames->addAction(Excluirprocedimento1);
    GrExames->addAction(Alterarquantidade1);
    // With this policy Qt builds the right-click menu from the grid's own actions, so the two
    // addAction() calls are all the menu needs.
    GrExames->setContextMenuPolicy(Qt::ActionsContextMenu);

    pnlExame = named(new QWidget(this), "pnlExame");
    editCodigo = named(new QLineEdit(pnlExame), "editCodigo");
    editCodigo->setMaxLength(10);
    ediProNome = named(new QLineEdit(pnlExame), "ediProNome");
    lkpProced = named(new TLookupProcedimento(pnlExame), "lkpProced");
    lkpProced->setMaxVisibleItems(15);
    lkpProced->setMinimumWidth(320);
    editQtde = named(new QSpinBox(pnlExame), "editQtde");
    // Bounds the quantity of a new exam to 1 to 99, so salvarExame() does not check it again.
    editQtde->setRange(1, 99);
    editQtde->setValue(1);
    Button4 = named(new QPushButton(QStringLiteral("Salvar"), pnlExame), "Button4");
    btnFechar = named(new QPushButton(QStringLiteral("Fechar"), this), "btnFechar");
    // Push buttons in a QDialog are auto-default unless told otherwise. Enter in "Código" starts a
    // search and would then also press one of these buttons.
    for (QPushButton *b : {Button7, Button6, Button4, btnFechar})
        b->setAutoDefault(false);

    Timer1 = new DeferredTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1500);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(titulo);
    auto *operadora = new QFormLayout;
    operadora->addRow(QStringLiteral("Informe a operadora"), lkpOperadora);
    principal->addLayout(operadora);

    auto *modelo = new QGroupBox(QStringLiteral("Para incluir um novo modelo informe o título"), this);
    auto *linhaModelo = new QHBoxLayout(modelo);
    linhaModelo->addWidget(editTitulo, 1);
    linhaModelo->addWidget(Button7);
    linhaModelo->addWidget(Button6);
    principal->addWidget(modelo);

    auto *listas = new QHBoxLayout;
    auto *caixaModelos = new QGroupBox(QStringLiteral("Lista de Modelos"), this);
    (new QVBoxLayout(caixaModelos))->addWidget(GrModelos);
    auto *caixaExames = new QGroupBox(QStringLiteral("Lista de Exames do Modelo"), this);
    (new QVBoxLayout(caixaExames))->addWidget(GrExames);
    listas->addWidget(caixaModelos, 2);
    listas->addWidget(caixaExames, 3);
    principal->addLayout(listas, 1);

    auto *entrada = new QVBoxLayout(pnlExame);
    entrada->addWidget(
        new QLabel(QStringLiteral("Para incluir um exame no modelo, informe abaixo o código ou o nome do procedimento"),
                   pnlExame));
    auto *linhaExame = new QHBoxLayout;
    linhaExame->addWidget(new QLabel(QStringLiteral("Código"), pnlExame));
    linhaExame->addWidget(editCodigo);
    linhaExame->addWidget(ediProNome, 1);
    linhaExame->addWidget(lkpProced, 2);
    linhaExame->addWidget(new QLabel(QStringLiteral("Quantidade:"), pnlExame));
    linhaExame->addWidget(editQtde);
    linhaExame->addWidget(Button4);
    entrada->addLayout(linhaExame);
    principal->addWidget(pnlExame);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    principal->addLayout(botoes);
    resize(1000, 620);

    dsGuiaSPModelo = new Dataset(QStringLiteral("dsGuiaSPModelo"), DmClinica->UniConnectionCliente, this);
    GuiasDados::preparaModelos(*dsGuiaSPModelo);
    dsGuiasatdPro = new Dataset(QStringLiteral("dsGuiasatdPro"), DmClinica->UniConnectionCliente, this);
    GuiasDados::preparaExamesDoModelo(*dsGuiasatdPro);
    m_gridModelos = new DatasetGrid(GrModelos, dsGuiaSPModelo, this);
    m_gridModelos->setColumns({GridColumn(QStringLiteral("guiamod_titulo"),
                                          QStringLiteral("Título do Modelo (Botão direito do Mouse para Opções)"))});
    m_gridExames = new DatasetGrid(GrExames, dsGuiasatdPro, this);
    m_gridExames->setColumns({GridColumn(QStringLiteral("pro_codigo"), QStringLiteral("Código"), 90),
                              GridColumn(QStringLiteral("Pro_Nome"), QStringLiteral("Descrição"), 380),
                              GridColumn(QStringLiteral("pro_qtde"), QStringLiteral("Qtde"))});
    // The panel stays disabled until dExibeSPModeloDataChange() finds a current model, because an
    // exam can only be added to one.
    pnlExame->setEnabled(false);
}

// The combo boxes are connected through activated, which reports a user's choice only. Code that
// calls setCurrentIndex() must therefore call the matching method itself, as FormShow() and the
// searches do.
void TCadastroExamesguiasSPSADT::connectHandlers()
{
    Forms::connectHandler(lkpOperadora, &QComboBox::activated, this, [this](int i) { escolheOperadora(i); });
    Forms::connectHandler(Button7, &QPushButton::clicked, this, [this] { salvarModelo(); });
    Forms::connectHandler(Button6, &QPushButton::clicked, this, [this] { excluirModelo(); });
    Forms::connectHandler(Button4, &QPushButton::clicked, this, [this] { salvarExame(); });
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { accept(); });
    Forms::connectHandler(Excluirprocedimento1, &QAction::triggered, this, [this] { excluirExame(); });
    Forms::connectHandler(Alterarquantidade1, &QAction::triggered, this, [this] { alterarQuantidade(); });
    Forms::connectHandler(editCodigo, &QLineEdit::returnPressed, this, [this] { BuscaProcedimento(); });
    Forms::connectHandler(lkpProced, &QComboBox::activated, this, [this] { lkpProcedClick(); });
    // Every key in the name box starts the wait again; the search runs once, 1500 ms after the last.
    connect(ediProNome, &QLineEdit::textEdited, this, [this] {
        // textEdited reports typing only, so the setText() in lkpProcedClick() and the clear() in
        // resetaEntrada() do not start a search.
        Timer1->stop();
        Timer1->start();
    });
    Forms::connectHandler(Timer1, &DeferredTimer::timeout, this, [this] { Timer1Timer(); });
    // The current model's exams follow the model list.
    Forms::connectHandler(dsGuiaSPModelo, &Dataset::currentRowChanged, this, [this] { dExibeSPModeloDataChange(); });
    Forms::connectHandler(dsGuiaSPModelo, &Dataset::rowsReset, this, [this] { dExibeSPModeloDataChange(); });
    // Mouse release and loss of focus have no signal on these widgets that would serve here, so
    // eventFilter() watches for them.
    editCodigo->installEventFilter(this);
    lkpOperadora->installEventFilter(this);
}

// Only observes: each event is passed on to the base class, so the widgets still handle it
// themselves.
bool TCadastroExamesguiasSPSADT::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editCodigo && event->type() == QEvent::MouseButtonRelease) {
        // One click selects the whole code, so the next key typed replaces it.
        editCodigo->selectAll();
    } else if (watched == editCodigo && event->type() == QEvent::FocusOut) {
        // Leaving "Código" searches when the code typed is not the procedure already found.
        Forms::guarded([this] {
            // After a choice, lkpProcedClick() has put the dataset on the row whose code is in the
            // box, so both sides match and nothing is searched. With the dataset closed or empty
            // the found code counts as blank: an empty box then matches too, while a typed one
            // starts a search.
            CatalogDataset *ds = DmClinica->dsProcedimento;
            const QString achado =
                ds->isOpen() && !ds->isEmpty() ? ds->value(QStringLiteral("Pro_Codigo")).toString() : QString();
            if (editCodigo->text().trimmed() != achado)
                BuscaProcedimento();
        });
    } else if (watched == lkpOperadora && event->type() == QEvent::FocusOut) {
        Forms::guarded([this] {
            // Catches an operator whose index changed without activated being emitted. When it is
            // the one already in use, escolheOperadora() returns at once.
            if (lkpOperadora->currentIndex() >= 0)
                escolheOperadora(lkpOperadora->currentIndex());
        });
    }
    return QDialog::eventFilter(watched, event);
}

void TCadastroExamesguiasSPSADT::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Together with the property this lets FormShow() run once per dialog object, so
    // later shows keep the model and the entry.
    if (event->spontaneous() || property("vestrelShown").toBool())
        return;
    // Marked before the call, so a failure inside FormShow() does not make a later show run it
    // again.
    setProperty("vestrelShown", true);
    Forms::guarded([this] { FormShow(); });
}

// Reads the clinic's operators afresh, fills the combo box and starts with the first one, or with
// none when the list is empty.
void TCadastroExamesguiasSPSADT::FormShow()
{
    CatalogDataset *ops = DmClinica->dsOperadora;
    ops->close();
    ops->setParam(QStringLiteral("pCliID"), Session.cliId());
    ops->open();
    editTitulo->clear();
    // While this is set, escolheOperadora() ignores calls, so a half-filled list cannot start a
    // query.
    m_carregando = true;
    lkpOperadora->clear();
    for (ops->first(); !ops->eof(); ops->next())
        lkpOperadora->addItem(ops->value(QStringLiteral("Op_Fantasia")).toString(),
                              ops->value(QStringLiteral("Op_ID")));
    m_carregando = false;
    if (!ops->isEmpty()) {
        // The loop left the dataset past its last row. Going back to the first matches it with
        // index 0 of the combo box; operadoraAtual() reads the dataset's row, not the item.
        ops->first();
        lkpOperadora->setCurrentIndex(0);
    } else {
        lkpOperadora->setCurrentIndex(-1);
    }
    AtualizaPesquisaoperadora();
}

// Moves dsOperadora to the chosen item before refreshing, since the refresh takes the operator
// from there.
void TCadastroExamesguiasSPSADT::escolheOperadora(int index)
{
    if (m_carregando || index < 0)
        return;
    const qint64 opId = lkpOperadora->itemData(index).toLongLong();
    // The same operator with its models already open is left alone; reading again would lose the
    // current model and a half-typed entry.
    if (opId == operadoraAtual() && dsGuiaSPModelo->isOpen())
        return;
    DmClinica->dsOperadora->locate(QStringLiteral("Op_ID"), opId);
    AtualizaPesquisaoperadora();
}

// 0 stands for no operator, and the callers test for it. The combo box only tells whether
// something is chosen; the id comes from the current row of dsOperadora.
qint64 TCadastroExamesguiasSPSADT::operadoraAtual() const
{
    CatalogDataset *ops = DmClinica->dsOperadora;
    if (!ops->isOpen() || ops->isEmpty() || lkpOperadora->currentIndex() < 0)
        return 0;
    return ops->value(QStringLiteral("Op_ID")).toLongLong();
}

// 0 stands for no model: the list is closed, empty or without a current row.
qint64 TCadastroExamesguiasSPSADT::modeloAtual() const
{
    if (!dsGuiaSPModelo->isOpen() || dsGuiaSPModelo->isEmpty() || dsGuiaSPModelo->recNo() < 0)
        return 0;
    return dsGuiaSPModelo->value(QStringLiteral("id_guia")).toLongLong();
}

// Runs after a change of operator and after a model is created or removed. It does not load exams
// itself: reopening the list leaves that to dExibeSPModeloDataChange() through the dataset's
// signals.
void TCadastroExamesguiasSPSADT::AtualizaPesquisaoperadora()
{
    const qint64 opId = operadoraAtual();
    // Without an operator nothing of the previous one may stay on screen, so models, exams and
    // procedures are all closed and the entry is locked.
    if (opId == 0) {
        dsGuiaSPModelo->close();
        dsGuiasatdPro->close();
        DmClinica->dsProcedimento->close();
        resetaEntrada();
        pnlExame->setEnabled(false);
        return;
    }
    dsGuiaSPModelo->close();
    dsGuiaSPModelo->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsGuiaSPModelo->setParam(QStringLiteral("pOpID"), opId);
    dsGuiaSPModelo->open();
    resetaEntrada();
}

// Keeps exams and entry panel in step with the current model. The entry is reset in both cases, so
// a procedure picked for one model is not added to the next by mistake.
void TCadastroExamesguiasSPSADT::dExibeSPModeloDataChange()
{
    if (modeloAtual() != 0) {
        releExames();
        resetaEntrada();
        pnlExame->setEnabled(true);
        return;
    }
    dsGuiasatdPro->close();
    DmClinica->dsProcedimento->close();
    lkpProced->clear();
    resetaEntrada();
    pnlExame->setEnabled(false);
}

void TCadastroExamesguiasSPSADT::releExames()
{
    const qint64 idGuia = modeloAtual();
    // Closed before the test, so that with no model the grid is left empty rather than showing the
    // last model's exams.
    dsGuiasatdPro->close();
    if (idGuia == 0)
        return;
    dsGuiasatdPro->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsGuiasatdPro->setParam(QStringLiteral("pidGuia"), idGuia);
    dsGuiasatdPro->open();
}

void TCadastroExamesguiasSPSADT::resetaEntrada()
{
    // Stops a search still waiting; otherwise it could run after the reset. The items of lkpProced
    // stay, only the choice is dropped.
    Timer1->stop();
    editCodigo->clear();
    ediProNome->clear();
    editQtde->setValue(1);
    lkpProced->setCurrentIndex(-1);
}

// Copies the open dsProcedimento into the combo box, one item per row in the same order.
void TCadastroExamesguiasSPSADT::preencheProcedimentos()
{
    CatalogDataset *ds = DmClinica->dsProcedimento;
    lkpProced->clear();
    for (ds->first(); !ds->eof(); ds->next()) {
        lkpProced->addItem(ds->value(QStringLiteral("Pro_Nome")).toString(), ds->value(QStringLiteral("Pro_ID")));
        lkpProced->setItemData(lkpProced->count() - 1, ds->value(QStringLiteral("Pro_Codigo")), kCodigoRole);
    }
    // The first addItem() selected its own item; a search must begin with nothing chosen. The
    // dataset then goes back from its end to the first row.
    lkpProced->setCurrentIndex(-1);
    ds->first();
}

// Searches by prefix: "4030" becomes the pattern "4030%", given both as code and as name.
// escapeLike() runs before the % is added, so a wildcard typed by the user is not taken as one
// while this last % is.
void TCadastroExamesguiasSPSADT::BuscaProcedimento()
{
    const QString codigo = editCodigo->text().trimmed();
    if (codigo.isEmpty())
        return;
    CatalogDataset *ds = DmClinica->dsProcedimento;
    const QString padrao = Dataset::escapeLike(codigo) + QLatin1Char('%');
    ds->close();
    ds->setParam(QStringLiteral("pCliID"), Session.cliId());
    ds->setParam(QStringLiteral("pOpID"), operadoraAtual());
    ds->setParam(QStringLiteral("pProCodigo"), padrao);
    ds->setParam(QStringLiteral("pProNome"), padrao);
    ds->open();
    preencheProcedimentos();
    // A single hit is chosen at once and fills code and name. With several, the list opens and the
    // user's pick arrives through activated. With none, the name is emptied so that it does not
    // show a procedure from an earlier search.
    if (ds->recordCount() == 1) {
        lkpProced->setCurrentIndex(0);
        lkpProcedClick();
    } else if (ds->recordCount() > 1) {
        lkpProced->showPopup();
    } else {
        ediProNome->clear();
        lkpProced->hidePopup();
    }
    editQtde->setValue(1);
}

void TCadastroExamesguiasSPSADT::Timer1Timer()
{
    Timer1->stop();
    const QString nome = ediProNome->text();
    // Counts without outer spaces: "raio" is searched, "rai " is not. The pattern below uses the
    // text as typed, so "raio " searches for names starting with "raio" and a space.
    if (nome.trimmed().size() < 4 || operadoraAtual() == 0)
        return;
    CatalogDataset *ds = DmClinica->dsProcedimento;
    ds->close();
    ds->setParam(QStringLiteral("pCliID"), Session.cliId());
    ds->setParam(QStringLiteral("pOpID"), operadoraAtual());
    ds->setParam(QStringLiteral("pProCodigo"), QString());
    ds->setParam(QStringLiteral("pProNome"), QString(Dataset::escapeLike(nome) + QLatin1Char('%')));
    ds->open();
    preencheProcedimentos();
    // The name box already shows a procedure of the list exactly: it stays chosen, no list.
    const int igual = lkpProced->findText(nome, Qt::MatchExactly);
    if (igual >= 0) {
        // Selecting by code emits no activated, so lkpProcedClick() is called directly to fill the
        // code box and move the dataset.
        lkpProced->setCurrentIndex(igual);
        lkpProcedClick();
        return;
    }
    lkpProced->showPopup();
}

void TCadastroExamesguiasSPSADT::lkpProcedClick()
{
    const int i = lkpProced->currentIndex();
    if (i < 0)
        return;
    // Puts the dataset on the chosen row as well; the focus check of "Código" in eventFilter()
    // compares the box with that row and would otherwise search again.
    DmClinica->dsProcedimento->locate(QStringLiteral("Pro_ID"), lkpProced->itemData(i));
    ediProNome->setText(lkpProced->itemText(i));
    editCodigo->setText(lkpProced->itemData(i, kCodigoRole).toString());
}

// Checks operator, blank title and length in that order and stops at the first that fails, before
// anything is written. Blankness is tested on the trimmed title, but the title is passed on as
// typed.
void TCadastroExamesguiasSPSADT::salvarModelo()
{
    const qint64 opId = operadoraAtual();
    if (opId == 0) {
        avisa(QStringLiteral("Selecione a operadora."));
        return;
    }
    const QString titulo = editTitulo->text();
    if (titulo.trimmed().isEmpty()) {
        avisa(QStringLiteral("Informe o nome para o modelo a ser criado."));
        return;
    }
    if (ModelosSADT::tituloLongo(titulo)) {
        avisa(ModelosSADT::kTamanhoMaximo);
        editTitulo->setFocus();
        return;
    }
    const qint64 idGuia =
        ModelosSADT::criaModelo(*DmClinica->UniConnectionCliente, Session.cliId(), opId, titulo, hoje());
    editTitulo->clear();
    // The list has to be read again before the new id can be located in it.
    AtualizaPesquisaoperadora();
    // The new model becomes the current one, with its empty exam list.
    dsGuiaSPModelo->locate(QStringLiteral("id_guia"), idGuia);
}

void TCadastroExamesguiasSPSADT::excluirModelo()
{
    const qint64 idGuia = modeloAtual();
    // The question is asked only when there is a model to remove; refusing it leaves everything as
    // it was.
    if (idGuia == 0 || !RegistryKit::ask(ModelosSADT::kPerguntaRemover))
        return;
    // Taken before the removal, because the refresh reopens the list and loses the position.
    // Removing the model at position 3 selects position 2, the one before it; at position 0, qMax
    // keeps the result at 0 instead of -1.
    const int linha = dsGuiaSPModelo->recNo();
    ModelosSADT::remove(*DmClinica->UniConnectionCliente, Session.cliId(), idGuia);
    AtualizaPesquisaoperadora();
    if (!dsGuiaSPModelo->isEmpty())
        dsGuiaSPModelo->moveTo(qMax(0, linha - 1));
    RegistryKit::info(ModelosSADT::kRemovido);
}

// Runs one write on the exams and reads them again whether it succeeded or raised an AppError, so
// the grid shows what is stored. After an AppError the message is shown and the caller carries on
// normally; other exceptions pass through without the new read.
void TCadastroExamesguiasSPSADT::escreveExame(const std::function<void()> &escrita)
{
    try {
        escrita();
    } catch (const AppError &e) {
        Dialogs::showError(e.message());
    }
    releExames();
}

void TCadastroExamesguiasSPSADT::salvarExame()
{
    // Example: with "Hemograma" chosen and the name box then changed to "Hemo", the text no longer
    // equals the item and the exam is refused, so the id written is that of the name on screen.
    const int i = lkpProced->currentIndex();
    // Only a procedure chosen from the search, as the entry still shows it, is added.
    if (ediProNome->text().trimmed().isEmpty() || i < 0 || ediProNome->text() != lkpProced->itemText(i)) {
        RegistryKit::info(QStringLiteral("Informe um procedimento."));
        return;
    }
    // A model is expected here, since the button sits on pnlExame, which is disabled without one.
    const qint64 idGuia = modeloAtual();
    const qint64 proId = lkpProced->itemData(i).toLongLong();
    const QString codigo = lkpProced->itemData(i, kCodigoRole).toString();
    const int qtde = editQtde->value();
    escreveExame([&] {
        ModelosSADT::incluiExame(*DmClinica->UniConnectionCliente, Session.cliId(), idGuia, proId, codigo, qtde,
                                 hoje());
    });
    lkpProced->setCurrentIndex(-1);
    lkpProced->hidePopup();
    resetaEntrada();
}

void TCadastroExamesguiasSPSADT::excluirExame()
{
    // The context menu also opens on an empty grid, so there may be no row to act on.
    if (!dsGuiasatdPro->isOpen() || dsGuiasatdPro->isEmpty() || dsGuiasatdPro->recNo() < 0)
        return;
    // The row is addressed by its own id_tabela, not by the procedure's code. It is removed
    // without a question.
    const qint64 idTabela = dsGuiasatdPro->value(QStringLiteral("id_tabela")).toLongLong();
    escreveExame([&] { ModelosSADT::excluiExame(*DmClinica->UniConnectionCliente, Session.cliId(), idTabela); });
}

void TCadastroExamesguiasSPSADT::alterarQuantidade()
{
    if (!dsGuiasatdPro->isOpen() || dsGuiasatdPro->isEmpty() || dsGuiasatdPro->recNo() < 0)
        return;
    // Id and present quantity are taken from the current row before the prompt opens. The quantity
    // is offered as the starting text, and cancelling the prompt writes nothing.
    const qint64 idTabela = dsGuiasatdPro->value(QStringLiteral("id_tabela")).toLongLong();
    QString valor = dsGuiasatdPro->field(QStringLiteral("pro_qtde")).toString();
    if (!Dialogs::inputQuery(dsGuiasatdPro->value(QStringLiteral("Pro_Nome")).toString(),
                             QStringLiteral("Informe a quantidade."), valor))
        return;
    bool ok = false;
    // The whole text must be an integer once outer spaces are cut: " 3 " gives 3, while "2,5",
    // "2x" and an empty answer are refused with the message.
    const int qtde = valor.trimmed().toInt(&ok);
    if (!ok) {
        RegistryKit::error(QStringLiteral("Quantidade não é válida."));
        return;
    }
    escreveExame([&] {
        ModelosSADT::alteraQuantidade(*DmClinica->UniConnectionCliente, Session.cliId(), idTabela, qtde, hoje());
    });
}
