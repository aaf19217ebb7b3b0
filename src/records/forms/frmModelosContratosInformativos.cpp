/*
 * Keeps the contract and informative text models of the session's client: a searchable list on one
 * side, the title and rich text of the current row on the other. Fields, grid and buttons all hang
 * on one dataset, whose state decides what is enabled. Incluir and Alterar start an edit, Salvar
 * moves the typed values into the dataset, checks them and posts, and Cancelar leaves the edit
 * through a question. The rows are loaded on the first show, not in the constructor.
 */
#include "frmModelosContratosInformativos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "Clock.h"
#include "DataBindings.h"
#include "Dataset.h"
#include "ProntuarioConsultas.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "DocumentoFormularioPartes.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "ModelosRegras.h"
#include "ProcedimentosTela.h"
#include "ModelosRegistroTela.h"
#include "RegistryKit.h"
#include "RichEditorFrame.h"
#include "Rtf.h"
#include "RtfMemoBinding.h"
#include "Session.h"
#include "frmImprimeContratosTermos.h"
#include "ScrollHelpers.h"

using ModelosRegras::Controle;
using ProcedimentosTela::named;

TModelosContratosInformativos::TModelosContratosInformativos(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TModelosContratosInformativos"));
    setWindowTitle(QStringLiteral("Contratos e Informativos"));
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("CADASTRO DE CONTRATOS E TERMOS"))->setAlignment(Qt::AlignCenter);

    // Created before the link, the grid and the button states, which all take this pointer below.
    // Being the dialog's own dataset, an edit here does not disturb a shared one.
    m_ds = ProntuarioConsultas::novoCadastroContratos(DmClinica->UniConnectionCliente, this);

    auto *corpo = new QHBoxLayout;
    // Title and editor sit in one panel so that a single rule can enable or disable both: in Qt,
    // disabling a parent widget disables its children.
    auto *edicao = named(new QWidget(this), "pnlEdicao");
    auto *edLayout = new QVBoxLayout(edicao);
    edLayout->setContentsMargins(0, 0, 0, 0);
    auto *linhaTitulo = new QHBoxLayout;
    auto *lbTitulo = new QLabel(QStringLiteral("Título"), edicao);
    edtTitulo = named(new QLineEdit(edicao), "edtTitulo");
    edtTitulo->setMaxLength(DocumentModels::TamanhoTitulo);
    lbTitulo->setBuddy(edtTitulo);
    linhaTitulo->addWidget(lbTitulo);
    linhaTitulo->addWidget(edtTitulo, 1);
    edLayout->addLayout(linhaTitulo);
    editor = new RichEdit::TRichEditorFrame(RichEdit::RichEditorHostSettings::ModelosContratosInformativos(), edicao);
    editor->setObjectName(QStringLiteral("Editor"));
    edLayout->addWidget(editor, 1);
    corpo->addWidget(edicao, 3);

    auto *listaLayout = new QVBoxLayout;
    auto *busca = new QHBoxLayout;
    edtLocalizar = named(new QLineEdit(this), "edtLocalizar");
    edtLocalizar->setMaxLength(DocumentModels::TamanhoTitulo);
    busca->addWidget(edtLocalizar, 1);
    btnLocalizar =
        Forms::barButton(this, busca, "btnLocalizar", QStringLiteral("Localizar"), Forms::BarButtonNoAutoDefault);
    listaLayout->addLayout(busca);
    GrLista = named(new QTableView(this), "GrLista");
    listaLayout->addWidget(GrLista, 1);
    corpo->addLayout(listaLayout, 2);
    root->addLayout(corpo, 1);

    auto *botoes = new QHBoxLayout;
    btnIncluir = Forms::barButton(this, botoes, "btnIncluir", QStringLiteral("Incluir"), Forms::BarButtonNoAutoDefault);
    btnAlterar = Forms::barButton(this, botoes, "btnAlterar", QStringLiteral("Alterar"), Forms::BarButtonNoAutoDefault);
    btnCancelar =
        Forms::barButton(this, botoes, "btnCancelar", QStringLiteral("Cancelar"), Forms::BarButtonNoAutoDefault);
    btnSalvar = Forms::barButton(this, botoes, "btnSalvar", QStringLiteral("Salvar"), Forms::BarButtonNoAutoDefault);
    btnExcluir = Forms::barButton(this, botoes, "btnExcluir", QStringLiteral("Excluir"), Forms::BarButtonNoAutoDefault);
    btnPreVisualizar = Forms::barButton(this, botoes, "btnPreVisualizar", QStringLiteral("Pré Vizualizar"),
                                        Forms::BarButtonNoAutoDefault);
    botoes->addStretch(1);
    btnAjuda = Forms::barButton(this, botoes, "btnAjuda", QStringLiteral("Ajuda"), Forms::BarButtonNoAutoDefault);
    btnFechar = Forms::barButton(this, botoes, "btnFechar", QStringLiteral("Fechar"), Forms::BarButtonNoAutoDefault);
    root->addLayout(botoes);
    Forms::resizeWithin(this, 1100, 720);

    // The link ties the title and the editor to columns of the current row. Typed values are only
    // certain to be in the dataset after commit(), which btnSalvarClick calls before it reads
    // them.
    m_link = new DataLink(m_ds, this);
    m_link->bind(edtTitulo, QStringLiteral("Mod_Titulo"));
    RichEdit::RtfMemoBinding::bind(m_link, editor, QStringLiteral("Mod_Texto"));
    // The menu is built for the inner Editor widget and then handed to it as its context menu, so
    // the two lines must keep this order.
    PopupMenu1 = ModelosRegistroTela::menuVariaveis(this, editor->Editor);
    editor->Editor->setHostContextMenu(PopupMenu1);

    m_grid = new DatasetGrid(GrLista, m_ds, this);
    m_grid->setColumns({GridColumn(QStringLiteral("ModData"), QStringLiteral("Data"), 90),
                        GridColumn(QStringLiteral("Mod_Titulo"), QStringLiteral("Título"), 300)});

    // Availability follows the dataset state instead of being set in each click handler. The lists
    // of states come from ModelosRegras, so a change of rule belongs there.
    auto *estados = new ButtonStates(m_link, this);
    estados->enableIn(btnIncluir, ModelosRegras::estadosHabilitados(Controle::Incluir));
    estados->enableIn({btnAlterar, btnExcluir, btnPreVisualizar},
                      ModelosRegras::estadosHabilitados(Controle::AlterarExcluir));
    estados->enableIn({btnCancelar, btnSalvar}, ModelosRegras::estadosHabilitados(Controle::CancelarSalvar));
    // Search field, search button and grid share one rule, so reaching another row by click or by
    // search is allowed or barred together.
    estados->enableIn({edtLocalizar, btnLocalizar, GrLista}, ModelosRegras::estadosHabilitados(Controle::Busca));
    estados->enableIn(edicao, ModelosRegras::estadosHabilitados(Controle::Edicao));

    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &TModelosContratosInformativos::btnIncluirClick);
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, &TModelosContratosInformativos::btnAlterarClick);
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TModelosContratosInformativos::btnSalvarClick);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, &TModelosContratosInformativos::btnCancelarClick);
    Forms::connectHandler(btnExcluir, &QPushButton::clicked, this, &TModelosContratosInformativos::btnExcluirClick);
    Forms::connectHandler(btnLocalizar, &QPushButton::clicked, this, &TModelosContratosInformativos::btnLocalizarClick);
    Forms::connectHandler(edtLocalizar, &QLineEdit::returnPressed, this,
                          &TModelosContratosInformativos::btnLocalizarClick);
    Forms::connectHandler(btnPreVisualizar, &QPushButton::clicked, this,
                          &TModelosContratosInformativos::btnPreVisualizarClick);
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    ProcedimentosTela::semBotaoPadrao(this);
}

TModelosContratosInformativos::~TModelosContratosInformativos() = default;

void TModelosContratosInformativos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Without this check a later show would close and reopen the dataset under the user, with an
    // edit possibly in progress.
    if (m_shown)
        return;
    m_shown = true;
    Forms::guarded([this] { FormShow(); });
}

void TModelosContratosInformativos::FormShow()
{
    // The client id is read from the session at load time and set between close() and open(), so
    // the query runs with the present client.
    m_ds->close();
    m_ds->setParam(QStringLiteral("pCliID"), Session.cliId());
    m_ds->open();
    edtLocalizar->clear();
}

void TModelosContratosInformativos::btnIncluirClick()
{
    // append() must come first, since the values below are written into the new row it starts.
    m_ds->append();
    // Neither the client id nor the date has an input on this form, so both are filled here. The
    // id is the same session value that FormShow passes as pCliID.
    m_ds->setValue(QStringLiteral("Cli_ID"), Session.cliId());
    // The date is that of the inclusion; btnAlterarClick does not touch it.
    m_ds->setValue(QStringLiteral("ModData"), Clock::today());
    // Focus is asked for after append(), because the edit panel is enabled by the dataset state
    // and a disabled widget cannot take focus.
    edtTitulo->setFocus();
}

void TModelosContratosInformativos::btnAlterarClick()
{
    // With no row there is nothing to put into edit.
    if (m_ds->isEmpty())
        return;
    m_ds->edit();
    edtTitulo->setFocus();
}

void TModelosContratosInformativos::btnSalvarClick()
{
    // In Browse no insert or edit is pending, so there is nothing to check or post.
    if (m_ds->state() == Dataset::State::Browse)
        return;
    // The title check below reads the dataset, not the field. If the user types "Contrato A" and
    // clicks Salvar at once, commit() makes sure the check sees that title and not the previous
    // value. The text check looks at the live editor document instead.
    m_link->commit();
    const auto falha = ModelosRegras::verificaContrato(m_ds->value(QStringLiteral("Mod_Titulo")).toString(),
                                                       Rtf::isBlank(editor->Editor->document()));
    // A failed check returns before post(), so the row stays in insert or edit with what was
    // typed, and the focus goes to the part that has to be corrected.
    if (falha != ModelosRegras::Falha::Nenhuma) {
        RegistryKit::info(ModelosRegras::mensagem(falha));
        if (falha == ModelosRegras::Falha::Titulo)
            edtTitulo->setFocus();
        else
            editor->FocusEditor();
        return;
    }
    // The confirmation is reached only after post() has returned, so an exception from it would
    // skip the message.
    m_ds->post();
    RegistryKit::info(QStringLiteral("Modelo gravado."));
}

void TModelosContratosInformativos::btnCancelarClick()
{
    RegistryKit::askCancel(m_ds);
}

void TModelosContratosInformativos::btnExcluirClick()
{
    // The empty test comes first, so an empty list does not even raise the question.
    if (m_ds->isEmpty() || !RegistryKit::ask(QStringLiteral("Deseja excluir este modelo?")))
        return;
    m_ds->remove();
    RegistryKit::info(QStringLiteral("Modelo removido."));
}

void TModelosContratosInformativos::btnLocalizarClick()
{
    ModelosRegistroTela::localizar(m_ds, edtLocalizar->text());
}

void TModelosContratosInformativos::btnPreVisualizarClick()
{
    // The editor's lines as they stand, placeholders unfilled.
    TImprimeContratosTermos impressao(DocumentModels::cabecalhoClinica());
    // The title is read from the current dataset row, while the text comes straight from the
    // editor.
    impressao.setTitulo(m_ds->value(QStringLiteral("Mod_Titulo")).toString());
    // Plain text drops the formatting, and splitting keeps blank lines: "A", an empty line and "B"
    // give three entries, the middle one empty. An empty editor gives one empty entry.
    impressao.setLinhas(editor->Editor->toPlainText().split(QLatin1Char('\n')));
    impressao.preview();
}
