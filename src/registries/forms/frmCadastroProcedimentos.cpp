/*
 * Maintains the procedures of the operator current in DmClinica->dsCadOperadora, on the shared
 * dataset DmClinica->dsCadProcedimentos. AbreLista fills that dataset with a limited search; the
 * grid lists it and the boxes in pnlDados show its current row. A row is opened for change by
 * incluir or alterar and leaves that state through salvar, the cancel button or the closing of the
 * form. ButtonStates derives what is enabled from the dataset's state, so the click handlers do
 * not test that state themselves. The change of TISS table for a whole operator goes straight
 * through the connection, after which the list is read again.
 */
#include "frmCadastroProcedimentos.h"

#include "AppError.h"
#include "DataBindings.h"
#include "CatalogDataset.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "ProcedimentosTela.h"
#include "RegistryKit.h"
#include "ProcedimentosGravacao.h"
#include "ProcedimentosRegras.h"
#include "Session.h"
#include "myProcsProcedimentos.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using ProcedimentosTela::named;

namespace frmCadastroProcedimentos {

// Runs the list's search: the same prefix pattern goes to the code and the name parameter, so the
// user types either into one box. The text "103" becomes "103%"; an empty text becomes "%", which
// leaves the list bounded by operator, clinic and limit alone.
void AbreLista(CatalogDataset *ds, qint64 opId, const QString &texto)
{
    // The wildcard is appended after the escaping; the other way round it would itself go through
    // escapeLike.
    const QString padrao = Dataset::escapeLike(texto) + QLatin1Char('%');
    ds->close();
    ds->setParam(QStringLiteral("pCliID"), Session.cliId());
    ds->setParam(QStringLiteral("pOpID"), opId);
    ds->setParam(QStringLiteral("pProCodigo"), padrao);
    ds->setParam(QStringLiteral("pProNome"), padrao);
    // The same constant feeds the grid's row limit and the test in aplicaEstado, which takes a
    // list of exactly this size as cut short.
    ds->setParam(QStringLiteral("pLimite"), Limite);
    ds->open();
}

// Without a current operator this throws before any dataset is touched. The terminologies are
// refreshed before the procedures, so the rows behind the TISS table lookup are there when the
// list opens.
void PreparaTabelaDoOperador()
{
    CatalogDataset *operadora = DmClinica->dsCadOperadora;
    if (!operadora->isOpen() || operadora->isEmpty())
        throw AppError(QStringLiteral("Nenhuma operadora selecionada."));
    DmClinica->dsTerminologias->refreshOrOpen();
    AbreLista(DmClinica->dsCadProcedimentos, operadora->value(QStringLiteral("Op_ID")).toLongLong(), QString());
}

} // namespace frmCadastroProcedimentos

namespace {

const QString kMensagemTroca =
    QStringLiteral("Selecione a tabela e clique em aplicar, todos os procedimentos serão alterados para a nova tabela.");
// The 20 is typed into the text, while the list is cut at frmCadastroProcedimentos::Limite; the
// two must be kept in step.
const QString kMensagemLimite =
    QStringLiteral("Exibindo os 20 primeiros registros, utilize o campo localizar para buscar mais procedimentos.");

// The save's messages: the plain message dialog, "VESTREL DIZEZURI" on the first line.
void mensagemSalvar(const QString &text)
{
    Dialogs::showMessage(RegistryKit::Caption + QStringLiteral("\r\n") + text);
}

} // namespace

// The three steps depend on their order: the bindings need the widgets, and the handlers need
// both. With the handlers connected last, text that the bindings put into editCodigo during setup
// does not reach them; showEvent works out the first classification instead.
TCadastroProcedimentos::TCadastroProcedimentos(QWidget *parent)
    : QDialog(parent), ds(DmClinica->dsCadProcedimentos)
{
    setObjectName(QStringLiteral("TCadastroProcedimentos"));
    setWindowTitle(QStringLiteral("Cadastro de Procedimentos"));
    // Read once, for the form's whole life, unlike the operator's id, which opId() reads again at
    // each call. With no operator row, CodigoTipoClasse keeps its initial value.
    if (const CatalogDataset *operadora = DmClinica->dsCadOperadora; operadora->isOpen() && !operadora->isEmpty())
        CodigoTipoClasse = operadora->value(QStringLiteral("Op_Padrao")).toString();
    buildLayout();
    bindControls();
    connectHandlers();
    ProcedimentosTela::semBotaoPadrao(this);
}

// The widgets, links, grid and button states made with this form as parent go with it through Qt's
// ownership. The dataset behind ds comes from DmClinica and outlives the form.
TCadastroProcedimentos::~TCadastroProcedimentos() = default;

void TCadastroProcedimentos::buildLayout()
{
    lbOperadora = named(new QLabel(this), "lbOperadora");
    QFont fo = lbOperadora->font();
    fo.setBold(true);
    lbOperadora->setFont(fo);

    btnIncluir = named(new QPushButton(QStringLiteral("Incluir"), this), "btnIncluir");
    btnAlterar = named(new QPushButton(QStringLiteral("Alterar"), this), "btnAlterar");
    btnExcluir = named(new QPushButton(QStringLiteral("Excluir"), this), "btnExcluir");
    btnCancelar = named(new QPushButton(QStringLiteral("Cancelar"), this), "btnCancelar");
    btnSalvar = named(new QPushButton(QStringLiteral("Salvar"), this), "btnSalvar");
    auto *barra = new QHBoxLayout;
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir, btnCancelar, btnSalvar})
        barra->addWidget(b);
    barra->addStretch(1);

    editLocalizar = named(new QLineEdit(this), "editLocalizar");
    btnLocalizar = named(new QPushButton(QStringLiteral("Localizar"), this), "btnLocalizar");
    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Localizar"), this));
    busca->addWidget(editLocalizar, 1);
    busca->addWidget(btnLocalizar);

    GrListaOperadora = named(new QTableView(this), "GrListaOperadora");
    lbInformacao = named(new QLabel(this), "lbInformacao");

    // The boxes are children of this panel, so bindControls only has to enable or disable pnlDados
    // for all of them to follow.
    pnlDados = named(new QWidget(this), "pnlDados");
    editCodigo = named(new QLineEdit(pnlDados), "editCodigo");
    editCodigo->setToolTip(QStringLiteral("Para os códigos usados nas guias TISS, informe pelo menos 8 dígitos."));
    // Bound to no field: its text is computed from the code by mostraClassificacao.
    lbClassificacao = named(new QLabel(pnlDados), "lbClassificacao");
    editDescricao = named(new QLineEdit(pnlDados), "editDescricao");
    editPorteSala = named(new QLineEdit(pnlDados), "editPorteSala");
    editPorteAnest = named(new QLineEdit(pnlDados), "editPorteAnest");
    editAux = named(new QLineEdit(pnlDados), "editAux");
    editVrMedico = named(new QLineEdit(pnlDados), "editVrMedico");
    editVrFilme = named(new QLineEdit(pnlDados), "editVrFilme");
    editUco = named(new QLineEdit(pnlDados), "editUco");
    editUcoPorc = named(new QLineEdit(pnlDados), "editUcoPorc");
    editUcoValor = named(new QLineEdit(pnlDados), "editUcoValor");
    editSegundoProced = named(new QLineEdit(pnlDados), "editSegundoProced");
    editVrTotal = named(new QLineEdit(pnlDados), "editVrTotal");
    lkpTabela = named(new QComboBox(pnlDados), "lkpTabela");
    editData = named(new QLineEdit(pnlDados), "editData");
    editDataAlteracao = named(new QLineEdit(pnlDados), "editDataAlteracao");

    auto *dados = new QGridLayout(pnlDados);
    // Each logical row takes two grid rows, the caption above its widget. campo(3, 5, ...) puts
    // the caption in grid row 6 and the box in grid row 7, both in column 5. The span applies to
    // both, so a wide box keeps its caption aligned.
    auto campo = [&](int row, int col, const QString &caption, QWidget *w, int span = 1) {
        dados->addWidget(new QLabel(caption, pnlDados), row * 2, col, 1, span);
        dados->addWidget(w, row * 2 + 1, col, 1, span);
    };
    campo(0, 0, QStringLiteral("Código"), editCodigo);
    campo(0, 1, QStringLiteral("Classificação"), lbClassificacao, 3);
    campo(0, 4, QStringLiteral("Data"), editData);
    campo(0, 5, QStringLiteral("Data Alteração"), editDataAlteracao);
    campo(1, 0, QStringLiteral("Descrição"), editDescricao, 4);
    campo(1, 4, QStringLiteral("Tabela TISS"), lkpTabela, 2);
    campo(2, 0, QStringLiteral("Porte Sala"), editPorteSala);
    campo(2, 1, QStringLiteral("Porte Anest"), editPorteAnest);
    campo(2, 2, QStringLiteral("Aux"), editAux);
    campo(3, 0, QStringLiteral("Vr. Medico"), editVrMedico);
    campo(3, 1, QStringLiteral("Vr. Filme"), editVrFilme);
    campo(3, 2, QStringLiteral("Qtde UCO"), editUco);
    campo(3, 3, QStringLiteral("% UCO"), editUcoPorc);
    campo(3, 4, QStringLiteral("Valor UCO"), editUcoValor);
    campo(3, 5, QStringLiteral("% UCO 2º Proced."), editSegundoProced);
    campo(4, 0, QStringLiteral("Vr. Total"), editVrTotal);

    btnTrocarTabela = named(new QPushButton(QStringLiteral("Trocar Tabela"), this), "btnTrocarTabela");
    lkpTrocaTabela = named(new QComboBox(this), "lkpTrocaTabela");
    btnAplicar = named(new QPushButton(QStringLiteral("Aplicar"), this), "btnAplicar");
    // These two stay hidden until trocarTabela shows them, and aplicaEstado hides them again.
    lkpTrocaTabela->hide();
    btnAplicar->hide();
    auto *troca = new QHBoxLayout;
    troca->addWidget(btnTrocarTabela);
    troca->addWidget(lkpTrocaTabela, 1);
    troca->addWidget(btnAplicar);
    troca->addStretch(1);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(ProcedimentosTela::titulo(QStringLiteral("CADASTRO DE PROCEDIMENTOS"), this));
    principal->addWidget(lbOperadora);
    principal->addLayout(barra);
    principal->addLayout(busca);
    principal->addWidget(GrListaOperadora, 1);
    principal->addWidget(lbInformacao);
    principal->addWidget(pnlDados);
    principal->addLayout(troca);
    resize(980, 680);
}

// Ties the widgets to two datasets: the operator's, for the name on top, and the procedures', for
// the grid and the boxes. The button states hang on the second link, so a move in the operator
// dataset is not what drives them.
void TCadastroProcedimentos::bindControls()
{
    linkOperadora = new DataLink(DmClinica->dsCadOperadora, this);
    linkOperadora->setAutoEdit(false);
    linkOperadora->bind(lbOperadora, QStringLiteral("Op_Fantasia"));

    link = new DataLink(ds, this);
    // An edit is meant to begin in incluir or alterar, because those also stamp the user and the
    // dates on the row.
    link->setAutoEdit(false);
    link->bind(editCodigo, QStringLiteral("Pro_Codigo"));
    link->bind(editDescricao, QStringLiteral("Pro_Nome"));
    link->bind(editPorteSala, QStringLiteral("Pro_PorteSala"));
    link->bind(editPorteAnest, QStringLiteral("Pro_PorteAnest"));
    link->bind(editAux, QStringLiteral("Pro_Aux"));
    link->bind(editVrMedico, QStringLiteral("Pro_VrMedico"));
    link->bind(editVrFilme, QStringLiteral("Pro_VrFilme"));
    link->bind(editUco, QStringLiteral("pro_Uco"));
    link->bind(editUcoPorc, QStringLiteral("pro_UcoPorc"));
    link->bind(editUcoValor, QStringLiteral("pro_UcoValor"));
    link->bind(editSegundoProced, QStringLiteral("pro_ValorSegundoProced"));
    link->bind(editVrTotal, QStringLiteral("Pro_VrTotal"));
    // The row stores term_Codigo while the box shows term_Descricao. The check in salvar reads the
    // shown text, not the stored code.
    link->bindLookup(lkpTabela, QStringLiteral("Pro_TabelaTISS"), DmClinica->dsTerminologias,
                     QStringLiteral("term_Codigo"), QStringLiteral("term_Descricao"));
    // Both dates are filled in by incluir and alterar, so the user can read but not type them.
    link->bind(editData, QStringLiteral("Pro_Data"))->setReadOnly(true);
    link->bind(editDataAlteracao, QStringLiteral("pro_DataAlteracao"))->setReadOnly(true);

    // This choice is separate from the current row: picking a table here writes nothing to ds, and
    // aplicar reads the key when the user confirms.
    trocaTabela = ProcedimentosTela::escolha(lkpTrocaTabela, DmClinica->dsTerminologias, QStringLiteral("term_Codigo"),
                                             QStringLiteral("term_Descricao"));

    const QString moeda = ProcedimentosTela::FormatoMoeda;
    // A column given a format is also right-aligned, which serves the money columns; the rest keep
    // the default alignment. Captions are decoded as UTF-8 because they carry accents, whereas the
    // field names are plain ASCII.
    auto coluna = [](const char *field, const char *caption, const QString &format = QString()) {
        GridColumn c(QString::fromLatin1(field), QString::fromUtf8(caption));
        c.displayFormat = format;
        if (!format.isEmpty())
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return c;
    };
    grid = new DatasetGrid(GrListaOperadora, ds, this);
    grid->setColumns({coluna("Pro_Codigo", "Código"),
                      coluna("Pro_Nome", "Descrição"),
                      coluna("Pro_Aux", "Aux"),
                      coluna("Pro_PorteAnest", "Porte Anest"),
                      coluna("Pro_PorteSala", "Porte Sala"),
                      coluna("Pro_VrMedico", "Vr. Medico", moeda),
                      coluna("Pro_VrFilme", "Vr. Filme", moeda),
                      coluna("pro_Uco", "Qtde UCO"),
                      coluna("pro_UcoPorc", "% UCO"),
                      coluna("pro_UcoValor", "Valor UCO", moeda),
                      coluna("Pro_VrTotal", "Vr. Total", moeda),
                      coluna("Pro_TabelaTISS", "Tabela TISS"),
                      coluna("pro_ValorSegundoProced", "% UCO 2º Proced."),
                      coluna("Pro_Data", "Data"),
                      coluna("pro_DataAlteracao", "Data Alteração"),
                      coluna("pro_IDUsuario", "Login Usuario Modificou"),
                      coluna("pro_OrigemUsuario", "Origem Login (F) Func. (A) Adm. ou (m) Medico.")});
    grid->model()->setRowLimit(frmCadastroProcedimentos::Limite);

    buttons = new ButtonStates(link, this);
    // Searching, choosing another row and including are closed while a row is pending, since each
    // of them would move the dataset away from it. They stay open with no row, so an empty list
    // can still be searched or receive its first procedure.
    buttons->enableIn({btnIncluir, editLocalizar, btnLocalizar, GrListaOperadora}, RowState::NoRow | RowState::Browsing);
    // These act on an existing row. alterar and excluir do not check for one, so they rely on this
    // line.
    buttons->enableIn({btnAlterar, btnExcluir, btnTrocarTabela}, RowState::Browsing);
    buttons->enableIn({btnCancelar, btnSalvar, pnlDados}, RowState::Inserting | RowState::Editing);
    // Registered before the apply() below, so that the first pass also sets the information label
    // and hides the table change.
    buttons->onApply([this](RowState) { aplicaEstado(); });
    buttons->apply();
}

void TCadastroProcedimentos::connectHandlers()
{
    Forms::connectHandler(btnLocalizar, &QPushButton::clicked, this, &TCadastroProcedimentos::localizar);
    Forms::connectHandler(editLocalizar, &QLineEdit::returnPressed, this, &TCadastroProcedimentos::localizar);
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &TCadastroProcedimentos::incluir);
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, &TCadastroProcedimentos::alterar);
    Forms::connectHandler(btnExcluir, &QPushButton::clicked, this, &TCadastroProcedimentos::excluir);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, [this] { RegistryKit::askCancel(ds); });
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TCadastroProcedimentos::salvar);
    Forms::connectHandler(btnTrocarTabela, &QPushButton::clicked, this, &TCadastroProcedimentos::trocarTabela);
    Forms::connectHandler(btnAplicar, &QPushButton::clicked, this, &TCadastroProcedimentos::aplicar);
    Forms::connectHandler(ds, &Dataset::fieldChanged, this, &TCadastroProcedimentos::recalculaTotal);
    // The code's classification follows the code box as it changes (typed, or another row shown).
    Forms::connectHandler(editCodigo, &QLineEdit::textChanged, this, [this] {
        if (!editCodigo->text().trimmed().isEmpty())
            mostraClassificacao();
    });
    ProcedimentosTela::aoSair(editCodigo, [this] {
        if (!editCodigo->text().trimmed().isEmpty())
            mostraClassificacao();
    });
}

// Looks the operator up at each call and throws when there is none. Callers obtain the id before
// they change anything: in localizar it is evaluated as an argument, before AbreLista closes the
// list.
qint64 TCadastroProcedimentos::opId() const
{
    CatalogDataset *operadora = DmClinica->dsCadOperadora;
    if (!operadora->isOpen() || operadora->isEmpty())
        throw AppError(QStringLiteral("Nenhuma operadora selecionada."));
    return operadora->value(QStringLiteral("Op_ID")).toLongLong();
}

// Runs whenever the form is shown, so the search box starts empty although the list may still hold
// the result of an earlier search. The work goes through Forms::guarded because Qt does not
// support exceptions leaving an event handler.
void TCadastroProcedimentos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Forms::guarded([this] {
        editLocalizar->clear();
        lbClassificacao->clear();
        if (!editCodigo->text().trimmed().isEmpty())
            mostraClassificacao();
    });
}

void TCadastroProcedimentos::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close the form (a pending insert or edit is ended by its buttons).
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handler would turn Escape into reject(), so the key is taken here and not
        // passed on.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog routes accept(), reject() and the window's close button through here, so one place
// covers these ways out. The row is cancelled before the base call, which ends the dialog and lets
// the opener go on. Unlike btnCancelar, closing does not ask first.
void TCadastroProcedimentos::done(int result)
{
    // A pending insert or edit of the shared list is dropped: nothing else may post it later.
    Forms::guarded([this] {
        if (ds && (ds->state() == Dataset::State::Insert || ds->state() == Dataset::State::Edit))
            ds->cancel();
    });
    QDialog::done(result);
}

void TCadastroProcedimentos::localizar()
{
    frmCadastroProcedimentos::AbreLista(ds, opId(), editLocalizar->text());
}

void TCadastroProcedimentos::incluir()
{
    // A closed list is opened first, with the text now in the search box, because the insert needs
    // an open dataset.
    if (!ds->isOpen())
        localizar();
    // Read before insert(), which makes the new row current. The new procedure thus starts with
    // the TISS table of the row the user was on; with no row or a blank table the field is set to
    // null, not to an empty text.
    const QString tabela = ds->recNo() >= 0 ? ds->value(QStringLiteral("Pro_TabelaTISS")).toString() : QString();
    // Obtained before the insert, so that a missing operator raises its error without leaving a
    // half-made row pending.
    const qint64 operadora = opId();
    ds->insert();
    ds->setValue(QStringLiteral("Pro_Data"), QDate::currentDate());
    ds->setValue(QStringLiteral("Pro_TabelaTISS"), tabela.isEmpty() ? QVariant() : QVariant(tabela));
    ds->setValue(QStringLiteral("Op_ID"), operadora);
    ds->setValue(QStringLiteral("pro_IDUsuario"), Session.usuIDLogin);
    ds->setValue(QStringLiteral("pro_OrigemUsuario"), Session.TipoAcessoLiberado);
    editCodigo->setFocus();
}

// Opens the current row and stamps it at once with today's date and the logged-in user. The stamps
// are part of the pending edit, so cancelling drops them with the other changes.
void TCadastroProcedimentos::alterar()
{
    ds->edit();
    ds->setValue(QStringLiteral("pro_DataAlteracao"), QDate::currentDate());
    ds->setValue(QStringLiteral("pro_IDUsuario"), Session.usuIDLogin);
    ds->setValue(QStringLiteral("pro_OrigemUsuario"), Session.TipoAcessoLiberado);
    // Only a row without an inclusion date receives one; an existing date is kept.
    if (ds->field(QStringLiteral("Pro_Data")).isNull())
        ds->setValue(QStringLiteral("Pro_Data"), QDate::currentDate());
    editCodigo->setFocus();
}

void TCadastroProcedimentos::excluir()
{
    if (!RegistryKit::ask(QStringLiteral("Deseja excluir este procedimento?")))
        return;
    // Acts on the dataset's current row. If it throws, the confirmation below is not shown.
    ds->remove();
    RegistryKit::info(QStringLiteral("Procedimento excluído."));
}

// Checks the texts as they stand in the boxes, and only then writes them to the row and posts it.
// A refused save returns before the commit, so the row stays pending and the user can correct it.
void TCadastroProcedimentos::salvar()
{
    using ProcedimentosRegras::Campo;
    // Clears the marks of an earlier attempt. The list must cover each box the switch below can
    // paint, or a corrected field would stay marked.
    RegistryKit::unpaint({editCodigo, editVrMedico, editSegundoProced, editUcoValor, editVrTotal, editDescricao, lkpTabela});
    // Filled by position: the order must match the members of ProcedimentosRegras::Textos, and
    // since these are all texts the compiler would not notice two swapped ones.
    ProcedimentosRegras::Textos textos{editCodigo->text(),      editVrMedico->text(), editSegundoProced->text(),
                                       editUcoValor->text(),    editVrTotal->text(),  editDescricao->text(),
                                       lkpTabela->currentText()};
    if (const auto falha = ProcedimentosRegras::VerificaCadastro(textos)) {
        QWidget *box = nullptr;
        // One failure is reported per attempt. A new Campo value needs its own case here, because
        // box would otherwise stay null and is used right after.
        switch (falha->campo) {
        case Campo::Codigo: box = editCodigo; break;
        case Campo::VrMedico: box = editVrMedico; break;
        case Campo::SegundoProcedimento: box = editSegundoProced; break;
        case Campo::UcoValor: box = editUcoValor; break;
        case Campo::VrTotal: box = editVrTotal; break;
        case Campo::Descricao: box = editDescricao; break;
        case Campo::TabelaTISS: box = lkpTabela; break;
        }
        RegistryKit::paint(box);
        mensagemSalvar(falha->mensagem);
        box->setFocus();
        return;
    }
    link->commit(); // what the boxes still hold, before the sizes are filled in
    // A size left blank is stored as "0": two spaces in editPorteSala become "0", while "3" stays
    // "3". This reads the dataset, so before the commit it would judge the old values.
    for (const QString &porte : {QStringLiteral("Pro_PorteSala"), QStringLiteral("Pro_PorteAnest")})
        if (ds->value(porte).toString().trimmed().isEmpty())
            ds->setValue(porte, QStringLiteral("0"));
    ds->post();
    mensagemSalvar(QStringLiteral("Registro gravado."));
}

void TCadastroProcedimentos::trocarTabela()
{
    lkpTrocaTabela->show();
    btnAplicar->show();
    RegistryKit::info(kMensagemTroca);
    // Set after the message, since a modal box takes the focus while it is open.
    lkpTrocaTabela->setFocus();
}

void TCadastroProcedimentos::aplicar()
{
    // The key of the chosen table, not its description; a blank one means nothing was picked, and
    // the user is sent back to the box.
    const QString tabela = trocaTabela->keyValue().toString().trimmed();
    if (tabela.isEmpty()) {
        RegistryKit::info(QStringLiteral("Selecione a nova tabela para aplicar."));
        lkpTrocaTabela->setFocus();
        return;
    }
    if (!RegistryKit::ask(QStringLiteral("Deseja alterar a tabela TISS de todos os procedimentos?")))
        return;
    const qint64 operadora = opId();
    const qint64 clinica = Session.cliId();

    // Only an operator of the session's clinic: every procedure of it, listed or not.
    ProcedimentosGravacao::trocaTabelaTiss(*ds->connection(), operadora, clinica, tabela);

    // The change was made through the connection, not through this dataset, so the rows in memory
    // still show the old table. Reopening sets no new parameters.
    ds->close();
    ds->open();
    RegistryKit::info(QStringLiteral("Alterações efetuadas com sucesso."));
}

// Called for each changed field of ds, but acts only on a pending insert or edit, so the stored
// total of a row that is merely shown is left alone. A total typed by hand stands until a field
// that feeds it changes.
void TCadastroProcedimentos::recalculaTotal(const QString &field)
{
    if (ds->state() != Dataset::State::Insert && ds->state() != Dataset::State::Edit)
        return;
    // Case is ignored because the field names are written both ways, as in Pro_VrMedico and
    // pro_UcoValor.
    if (!ProcedimentosRegras::CamposDoTotal(true).contains(field, Qt::CaseInsensitive))
        return;
    // The amounts come from the dataset rather than from the boxes, so the total follows what the
    // row holds, whichever code changed it.
    ds->setValue(QStringLiteral("Pro_VrTotal"),
                 QVariant::fromValue(ProcedimentosRegras::TotalProcedimento(
                     ds->value(QStringLiteral("Pro_VrMedico")), ds->value(QStringLiteral("Pro_VrFilme")),
                     ds->value(QStringLiteral("pro_UcoValor")))));
}

void TCadastroProcedimentos::mostraClassificacao()
{
    lbClassificacao->setText(
        myProcs::ClassificaTipoProcedimento(CodigoTipoClasse, editCodigo->text().trimmed()));
}

// Runs when the button states are applied, after ButtonStates has worked out the current state.
void TCadastroProcedimentos::aplicaEstado()
{
    // Every change of the list hides the bulk change of the TISS table again.
    lkpTrocaTabela->hide();
    btnAplicar->hide();
    const bool temLinha = buttons->state() != RowState::NoRow;
    // A list of exactly Limite rows counts as cut short, as the count alone cannot tell whether
    // more matched. One row fewer clears the hint, and so does having no row.
    lbInformacao->setText(temLinha && ds->isOpen() && ds->recordCount() == frmCadastroProcedimentos::Limite
                              ? kMensagemLimite
                              : QString());
}
