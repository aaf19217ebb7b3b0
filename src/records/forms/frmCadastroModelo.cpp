/*
 * Builds and runs the dialog that registers document models: a doctor box, an editing area and a
 * searchable list, all working on the one shared dataset dsModelo. A DataLink carries title, type
 * and rich text between the current row and the controls, so handlers commit it before reading
 * fields the user may just have typed. Choosing a doctor only reloads the list; the owner is
 * written to the row at saving time, from the doctor box and the all-doctors mark as they stand
 * then. Which controls are usable follows the dataset's state, and closing the dialog cancels a
 * pending row.
 */
#include "frmCadastroModelo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "DataBindings.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "DocumentoFormularioPartes.h"
#include "FormLayout.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "ModelosRegras.h"
#include "ProcedimentosTela.h"
#include "ModelosRegistroTela.h"
#include "RegistryKit.h"
#include "RichEditorFrame.h"
#include "Rtf.h"
#include "RtfMemoBinding.h"
#include "Session.h"
#include "frmModeloPadrao.h"
#include "meusProcedimentos.h"
#include "ScrollHelpers.h"

using ModelosRegras::Controle;

// m_ds is borrowed from DmClinica and not created here, so whatever state this dialog leaves it in
// outlives the dialog; FormShow closes it at the start and done cancels pending changes at the
// end. The widgets come first and the bindings after them, because each binding takes a finished
// widget.
TCadastroModelo::TCadastroModelo(QWidget *parent) : QDialog(parent), m_ds(DmClinica->dsModelo)
{
    setObjectName(QStringLiteral("TCadastroModelo"));
    setWindowTitle(QStringLiteral("Cadastro de Modelos"));
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("CADASTRO DE MODELOS"))->setAlignment(Qt::AlignCenter);

    // The doctor and the model's data.
    auto *topo = new QHBoxLayout;
    auto *lbMedico = new QLabel(QStringLiteral("Médico"), this);
    lkpMedico = ProcedimentosTela::named(new QComboBox(this), "lkpMedico");
    lkpMedico->setToolTip(QStringLiteral("Selecione o médico e a data e clique em pesquisar."));
    lkpMedico->setMinimumWidth(260);
    lbMedico->setBuddy(lkpMedico);
    // This box is not bound to the dataset: btnAlterarClick sets it from the row, and
    // btnSalvarClick turns it into the owner fields.
    ckbTodosMedicos =
        ProcedimentosTela::named(new QCheckBox(QStringLiteral("Para todos os Médicos"), this), "ckbTodosMedicos");
    ckbTodosMedicos->setToolTip(
        QStringLiteral("Marque esta opção para informar que o modelo éestará disponível para qualquer médico"));
    topo->addWidget(lbMedico);
    topo->addWidget(lkpMedico, 1);
    topo->addWidget(ckbTodosMedicos);
    root->addLayout(topo);

    auto *corpo = new QHBoxLayout;
    // Left: the editing area.
    auto *edicao = ProcedimentosTela::named(new QWidget(this), "pnlEdicao");
    auto *edLayout = new QVBoxLayout(edicao);
    edLayout->setContentsMargins(0, 0, 0, 0);
    auto *linhaTitulo = new QHBoxLayout;
    auto *lbTitulo = new QLabel(QStringLiteral("Título"), edicao);
    edtTitulo = ProcedimentosTela::named(new QLineEdit(edicao), "edtTitulo");
    // The search box gets the same limit, so a title that fits here can also be typed there in
    // full.
    edtTitulo->setMaxLength(DocumentModels::TamanhoTitulo);
    edtTitulo->setToolTip(QStringLiteral("Informe o título para este modelo"));
    lbTitulo->setBuddy(edtTitulo);
    linhaTitulo->addWidget(lbTitulo);
    linhaTitulo->addWidget(edtTitulo, 1);
    edLayout->addLayout(linhaTitulo);
    rgTipoModelo = ProcedimentosTela::named(new QGroupBox(QStringLiteral("Tipo de Modelo"), edicao), "rgTipoModelo");
    auto *tipos = new QGridLayout(rgTipoModelo);
    const auto &lista = ModelosRegras::tipos();
    for (int i = 0; i < lista.size(); ++i) {
        auto *rb = new QRadioButton(lista[i].item, rgTipoModelo);
        rb->setObjectName(QStringLiteral("rbTipo") + lista[i].letra);
        // Entry i goes to row i / 2 and column i % 2: the fourth type (i = 3) lands in row 1,
        // column 1.
        tipos->addWidget(rb, i / 2, i % 2); // two columns
    }
    edLayout->addWidget(rgTipoModelo);
    editor = new RichEdit::TRichEditorFrame(RichEdit::RichEditorHostSettings::CadastroModelo(), edicao);
    editor->setObjectName(QStringLiteral("Editor"));
    edLayout->addWidget(editor, 1);
    corpo->addWidget(edicao, 3);

    // Right: the list, its search and the legend.
    auto *listaLayout = new QVBoxLayout;
    auto *busca = new QHBoxLayout;
    edtLocalizar = ProcedimentosTela::named(new QLineEdit(this), "edtLocalizar");
    edtLocalizar->setMaxLength(DocumentModels::TamanhoTitulo);
    busca->addWidget(edtLocalizar, 1);
    btnLocalizar =
        Forms::barButton(this, busca, "btnLocalizar", QStringLiteral("Localizar"), Forms::BarButtonNoAutoDefault);
    listaLayout->addLayout(busca);
    GrLista = ProcedimentosTela::named(new QTableView(this), "GrLista");
    listaLayout->addWidget(GrLista, 1);
    listaLayout->addWidget(ModelosRegistroTela::legenda(this, true));
    corpo->addLayout(listaLayout, 2);
    root->addLayout(corpo, 1);

    auto *botoes = new QHBoxLayout;
    btnIncluir = Forms::barButton(this, botoes, "btnIncluir", QStringLiteral("Incluir"), Forms::BarButtonNoAutoDefault);
    btnAlterar = Forms::barButton(this, botoes, "btnAlterar", QStringLiteral("Alterar"), Forms::BarButtonNoAutoDefault);
    btnCancelar =
        Forms::barButton(this, botoes, "btnCancelar", QStringLiteral("Cancelar"), Forms::BarButtonNoAutoDefault);
    btnSalvar = Forms::barButton(this, botoes, "btnSalvar", QStringLiteral("Salvar"), Forms::BarButtonNoAutoDefault);
    btnExcluir = Forms::barButton(this, botoes, "btnExcluir", QStringLiteral("Excluir"), Forms::BarButtonNoAutoDefault);
    botoes->addStretch(1);
    btnAjuda = Forms::barButton(this, botoes, "btnAjuda", QStringLiteral("Ajuda"), Forms::BarButtonNoAutoDefault);
    btnFechar = Forms::barButton(this, botoes, "btnFechar", QStringLiteral("Fechar"), Forms::BarButtonNoAutoDefault);
    root->addLayout(botoes);
    Forms::resizeWithin(this, 1100, 720);

    // Bindings.
    m_medicos = ProcedimentosTela::escolha(lkpMedico, DmClinica->dsMedicos, QStringLiteral("Med_ID"),
                                           QStringLiteral("Med_Nome"));
    // The three binds below tie the title, type and text controls to the current row; commit() on
    // this link is what the handlers use to bring the controls' contents into the dataset.
    m_link = new DataLink(m_ds, this);
    m_link->bind(edtTitulo, QStringLiteral("Mod_Titulo"));
    // The letters are collected from the same list and in the same order as the radio buttons
    // above, so position i means the same type in both. Building either one in another order would
    // store the wrong Mod_Tipo.
    QStringList letras;
    for (const auto &t : lista)
        letras << QString(t.letra);
    m_link->bindRadio(rgTipoModelo, QStringLiteral("Mod_Tipo"), letras);
    RichEdit::RtfMemoBinding::bind(m_link, editor, QStringLiteral("Mod_Texto"));
    PopupMenu1 = ModelosRegistroTela::menuVariaveis(this, editor->Editor, [this] { CopiarModeloClick(); });
    editor->Editor->setHostContextMenu(PopupMenu1);

    m_grid = new DatasetGrid(GrLista, m_ds, this);
    m_grid->setColumns({GridColumn(QStringLiteral("Mod_Tipo"), QStringLiteral("Tipo"), 40),
                        GridColumn(QStringLiteral("Mod_Titulo"), QStringLiteral("Título"), 300)});
    m_grid->model()->setRowColors(ModelosRegistroTela::coresPorTipo(true));

    // Enabling is driven by the dataset state alone, so no handler switches buttons itself.
    // Disabling the edicao panel disables the title, the types and the editor inside it in one
    // step.
    auto *estados = new ButtonStates(m_link, this);
    estados->enableIn(btnIncluir, ModelosRegras::estadosHabilitados(Controle::Incluir));
    estados->enableIn({btnAlterar, btnExcluir}, ModelosRegras::estadosHabilitados(Controle::AlterarExcluir));
    estados->enableIn({btnCancelar, btnSalvar}, ModelosRegras::estadosHabilitados(Controle::CancelarSalvar));
    estados->enableIn({edtLocalizar, btnLocalizar, GrLista}, ModelosRegras::estadosHabilitados(Controle::Busca));
    estados->enableIn(edicao, ModelosRegras::estadosHabilitados(Controle::Edicao));

    // activated fires only on a choice by the user, not on setCurrentIndex, so clearing the box in
    // FormShow does not load the list.
    Forms::connectHandler(lkpMedico, &QComboBox::activated, this, &TCadastroModelo::lkpMedicoExit);
    ProcedimentosTela::aoSair(lkpMedico, [this] { lkpMedicoExit(); });
    // Needed for eventFilter to see the key presses of the doctor box.
    lkpMedico->installEventFilter(this);
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &TCadastroModelo::btnIncluirClick);
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, &TCadastroModelo::btnAlterarClick);
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TCadastroModelo::btnSalvarClick);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, &TCadastroModelo::btnCancelarClick);
    Forms::connectHandler(btnExcluir, &QPushButton::clicked, this, &TCadastroModelo::btnExcluirClick);
    Forms::connectHandler(btnLocalizar, &QPushButton::clicked, this, &TCadastroModelo::btnLocalizarClick);
    Forms::connectHandler(edtLocalizar, &QLineEdit::returnPressed, this, &TCadastroModelo::btnLocalizarClick);
    Forms::connectHandler(btnAjuda, &QPushButton::clicked, this, &TCadastroModelo::btnAjudaClick);
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    ProcedimentosTela::semBotaoPadrao(this);
}

bool TCadastroModelo::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the doctor box chooses, as leaving it does.
    if (watched == lkpMedico && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // An event filter is called straight from Qt's event loop, outside the connected
            // handlers, so the call gets its own guard. Returning true then consumes the key, and
            // neither the combo box nor the dialog reacts to it as well.
            Forms::guarded([this] { lkpMedicoExit(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCadastroModelo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can receive more than one show event. Without this flag a later one would run
    // FormShow again, closing the list and dropping the chosen doctor.
    if (m_shown)
        return;
    m_shown = true;
    Forms::guarded([this] { FormShow(); });
}

// Runs after the base class has handled the first show. The doctors are loaded before the index is
// reset, so that whatever the loading selects is cleared again.
void TCadastroModelo::FormShow()
{
    meusProcedimentos::CarregaTabelaMedicoLkp();
    // Nobody chosen: the list stays empty until a doctor is.
    lkpMedico->setCurrentIndex(-1);
    // The dataset is shared, so it may still be open from an earlier use with another doctor's
    // parameters.
    m_ds->close();
    edtLocalizar->clear();
}

// Gives one form of "no doctor": no selection, a null key and a key of 0 all return a null
// QVariant. Key 17 comes back as 17, key 0 as null, so callers need only test isNull().
QVariant TCadastroModelo::medicoEscolhido() const
{
    if (lkpMedico->currentIndex() < 0)
        return {};
    const QVariant id = lkpMedico->currentData();
    return id.isNull() || id.toLongLong() == 0 ? QVariant() : id;
}

// Reads the type from the row, not from the radio buttons, so a choice just clicked counts only
// after m_link->commit(). Closed dataset and blank field both give an empty string.
QString TCadastroModelo::tipoEscolhido() const
{
    return m_ds->isOpen() ? m_ds->value(QStringLiteral("Mod_Tipo")).toString().trimmed() : QString();
}

// Starts the list afresh for the chosen doctor and the session clinic. With no doctor chosen
// pMedID is set to null, which also replaces the value of an earlier choice.
void TCadastroModelo::abreModelos()
{
    m_ds->close();
    m_ds->setParam(QStringLiteral("pMedID"), medicoEscolhido());
    m_ds->setParam(QStringLiteral("pCliID"), Session.cliId());
    m_ds->open();
}

// Reached by choosing an entry, by leaving the box and by Enter, so one choice may run it twice;
// the repeat merely reads the same list again.
void TCadastroModelo::lkpMedicoExit()
{
    // A row being written keeps its place: "Salvar" takes the doctor chosen then.
    if (m_ds->isOpen() && m_ds->state() != Dataset::State::Browse)
        return;
    // An open list stays open and is refreshed under the new parameters. FormShow leaves it
    // closed, so the first choice goes through abreModelos.
    if (m_ds->isOpen()) {
        m_ds->setParam(QStringLiteral("pMedID"), medicoEscolhido());
        m_ds->setParam(QStringLiteral("pCliID"), Session.cliId());
        m_ds->refresh();
    } else {
        abreModelos();
    }
}

void TCadastroModelo::btnIncluirClick()
{
    // An owner must be possible before a row is started: a doctor, the all-doctors mark or both.
    // With the mark set and no doctor, the list opens with a null pMedID.
    if (medicoEscolhido().isNull() && !ckbTodosMedicos->isChecked()) {
        RegistryKit::info(ModelosRegras::MsgSemDono);
        lkpMedico->setFocus();
        return;
    }
    // The list is reopened before the append so that the new row joins the list of the doctor now
    // in the box.
    abreModelos();
    m_ds->append();
    edtTitulo->setFocus();
}

void TCadastroModelo::btnAlterarClick()
{
    if (!m_ds->isOpen() || m_ds->isEmpty())
        return;
    // A row with a Cli_ID belongs to the whole clinic: Cli_ID 3 sets the mark, a null one clears
    // it. Saving derives the owner from this mark, so without this line a leftover mark from
    // another model would change who owns this one.
    ckbTodosMedicos->setChecked(!m_ds->value(QStringLiteral("Cli_ID")).isNull());
    m_ds->edit();
    edtTitulo->setFocus();
}

void TCadastroModelo::btnSalvarClick()
{
    if (m_ds->state() == Dataset::State::Browse)
        return;
    // The commit must precede the check, which reads title and type from the row; only the blank
    // test looks at the editor's document itself.
    m_link->commit();
    const auto falha = ModelosRegras::verificaModelo(m_ds->value(QStringLiteral("Mod_Titulo")).toString(),
                                                     tipoEscolhido(), Rtf::isBlank(editor->Editor->document()));
    // A failed check leaves the row in its editing state with the typed data kept, and puts the
    // focus on the part that has to be completed.
    if (falha != ModelosRegras::Falha::Nenhuma) {
        RegistryKit::info(ModelosRegras::mensagem(falha));
        if (falha == ModelosRegras::Falha::Titulo)
            edtTitulo->setFocus();
        else if (falha == ModelosRegras::Falha::Tipo)
            rgTipoModelo->setFocus();
        else
            editor->FocusEditor();
        return;
    }
    const auto dono = ModelosRegras::donoDoModelo(ckbTodosMedicos->isChecked(), medicoEscolhido(), Session.cliId());
    if (!dono) {
        // Nobody would ever see a model without an owner: nothing is written.
        RegistryKit::info(ModelosRegras::MsgSemDono);
        lkpMedico->setFocus();
        return;
    }
    // Both owner columns are written each time, so altering a model can also move it between one
    // doctor and the whole clinic. They must be set before post, which closes the edit.
    m_ds->setValue(QStringLiteral("Med_ID"), dono->medId);
    m_ds->setValue(QStringLiteral("Cli_ID"), dono->cliId);
    m_ds->post();
    RegistryKit::info(QStringLiteral("Modelo gravado."));
}

void TCadastroModelo::btnCancelarClick()
{
    RegistryKit::askCancel(m_ds);
}

void TCadastroModelo::btnExcluirClick()
{
    if (!m_ds->isOpen() || m_ds->isEmpty())
        return;
    if (!RegistryKit::ask(QStringLiteral("Deseja excluir este modelo?")))
        return;
    m_ds->remove();
    RegistryKit::info(QStringLiteral("Modelo removido."));
}

void TCadastroModelo::btnLocalizarClick()
{
    ModelosRegistroTela::localizar(m_ds, edtLocalizar->text());
}

void TCadastroModelo::btnAjudaClick()
{
    RegistryKit::openHelp(QStringLiteral("Cadastro Modelos.pdf"));
}

// Replaces the text of the row being edited with a standard model of the same type, picked in
// TModeloPadrao. It needs a row in editing and a type already chosen; otherwise it does nothing.
void TCadastroModelo::CopiarModeloClick()
{
    // Brings a type just clicked into the row, since tipoEscolhido reads it from there.
    if (m_ds->isOpen() && m_ds->state() != Dataset::State::Browse)
        m_link->commit();
    const QString tipo = tipoEscolhido();
    if (ModelosRegras::indiceTipo(tipo) < 0 || m_ds->state() == Dataset::State::Browse)
        return;
    // Filled only if the picker reports a choice and its dataset has a row. It stays empty on a
    // dismissed picker, and also when the chosen model has no text; in both cases the present text
    // is kept.
    QString texto;
    Forms::execModal(new TModeloPadrao(tipo, this), [&](TModeloPadrao &d, int) {
        Dataset *padrao = DmClinica->dsModeloPadrao;
        if (d.ModSalvar() && padrao->isOpen() && !padrao->isEmpty())
            texto = padrao->value(QStringLiteral("Mod_Texto")).toString();
    });
    if (texto.isEmpty())
        return;
    // The whole text is replaced.
    m_link->commit();
    // Assigned after the commit, so the standard text is the last value written to Mod_Texto. The
    // row stays pending until the user saves it.
    m_ds->setValue(QStringLiteral("Mod_Texto"), texto);
}

// QDialog sends accept, reject and the closing of a visible window through done, so this one
// override covers them all. The cancel comes before the base call, while the dialog and its
// bindings are still in use.
void TCadastroModelo::done(int result)
{
    // Nothing unsaved is left pending in the shared list.
    if (m_ds->isOpen() && m_ds->state() != Dataset::State::Browse)
        m_ds->cancel();
    QDialog::done(result);
}
