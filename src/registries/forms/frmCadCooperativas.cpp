/*
 * Builds the list-and-card screen for cooperatives and runs it over one dataset,
 * DmClinica->dsCooperativa. The constructor lays out the widgets, binds the card to columns
 * through m_link, and gives the list, search and button states to m_base. The first show loads the
 * list; after that the buttons move the dataset between browsing, inserting and editing, and the
 * controls follow its row state. Removal is only a change of status, so a removed row can be
 * searched for and made active again through the card.
 */
#include "frmCadCooperativas.h"

#include "CadastroBase.h"
#include "Clock.h"
#include "CooperativaRelacao.h"
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "RegistryKit.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace frmCadCooperativas;

namespace {
// Qt makes radio buttons with the same parent exclusive among themselves, so the search filter and
// the card's status keep separate choices. The object name carries the option's index, as in
// rgStatusPEsquisa_1 for "Removidos".
QRadioButton *radio(QGroupBox *group, QLayout *layout, const char *name, const QString &text)
{
    auto *rb = new QRadioButton(text, group);
    rb->setObjectName(QLatin1String(name));
    layout->addWidget(rb);
    return rb;
}

} // namespace

TCadCooperativas::TCadCooperativas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CadCooperativas"));
    setWindowTitle(QStringLiteral("Cadastro de Cooperativas"));
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("CADASTRO DE COOPERATIVAS"));

    auto *bar = new QHBoxLayout;
    auto button = [this, bar](const char *name, const QString &text) {
        return Forms::barButton(this, bar, name, text, Forms::BarButtonPlain);
    };
    btnIncluir = button("btnIncluir", QStringLiteral("Incluir"));
    btnAlterar = button("btnAlterar", QStringLiteral("Alterar"));
    btnExcluir = button("btnExcluir", QStringLiteral("Excluir"));
    btnCancelar = button("btnCancelar", QStringLiteral("Cancelar"));
    btnSalvar = button("btnSalvar", QStringLiteral("Salvar"));
    bar->addStretch();
    btnAjuda = new QToolButton(this);
    btnAjuda->setObjectName(QStringLiteral("btnAjuda"));
    btnAjuda->setToolTip(QStringLiteral("Ajuda"));
    bar->addWidget(btnAjuda); // it has no action
    root->addLayout(bar);

    auto *body = new QHBoxLayout;
    root->addLayout(body, 1);
    auto *left = new QVBoxLayout;
    body->addLayout(left, 1);
    auto *search = new QHBoxLayout;
    editLocalizar = Forms::lineEdit(this, "editLocalizar");
    btnLocalizar = new QPushButton(QStringLiteral("Localizar"), this);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    search->addWidget(editLocalizar, 1);
    search->addWidget(btnLocalizar);
    left->addLayout(search);
    rgStatusPEsquisa = new QGroupBox(this);
    rgStatusPEsquisa->setObjectName(QStringLiteral("rgStatusPEsquisa"));
    auto *statusLayout = new QHBoxLayout(rgStatusPEsquisa);
    rbAtivos = radio(rgStatusPEsquisa, statusLayout, "rgStatusPEsquisa_0", QStringLiteral("Ativos"));
    rbRemovidos = radio(rgStatusPEsquisa, statusLayout, "rgStatusPEsquisa_1", QStringLiteral("Removidos"));
    // Agrees with abre, which loads the active rows without reading this choice.
    rbAtivos->setChecked(true);
    left->addWidget(rgStatusPEsquisa);
    GrListaOperadora = new QTableView(this);
    GrListaOperadora->setObjectName(QStringLiteral("GrListaOperadora"));
    left->addWidget(GrListaOperadora, 1);
    lbInformacao = new QLabel(this);
    lbInformacao->setObjectName(QStringLiteral("lbInformacao"));
    lbInformacao->setWordWrap(true);
    left->addWidget(lbInformacao);

    // Parent of every card field, so enabling or disabling this one panel opens or locks the whole
    // card.
    pnlDados = new QWidget(this);
    pnlDados->setObjectName(QStringLiteral("pnlDados"));
    body->addWidget(pnlDados, 1);
    auto *form = new QFormLayout(pnlDados);
    editcop_ID = Forms::lineEdit(pnlDados, "editcop_ID");
    editcop_Nome = Forms::lineEdit(pnlDados, "editcop_Nome");
    editcop_CNPJ = Forms::lineEdit(pnlDados, "editcop_CNPJ");
    editcop_DataInclui = Forms::lineEdit(pnlDados, "editcop_DataInclui");
    editcop_DataAltera = Forms::lineEdit(pnlDados, "editcop_DataAltera");
    editcop_DataExclui = Forms::lineEdit(pnlDados, "editcop_DataExclui");
    form->addRow(QStringLiteral("Código"), editcop_ID);
    form->addRow(QStringLiteral("Nome"), editcop_Nome);
    form->addRow(QStringLiteral("CNPJ"), editcop_CNPJ);
    rgStatus = new QGroupBox(QStringLiteral("Status"), pnlDados);
    rgStatus->setObjectName(QStringLiteral("rgStatus"));
    auto *st = new QHBoxLayout(rgStatus);
    radio(rgStatus, st, "rgStatus_0", QStringLiteral("Ativo"));
    radio(rgStatus, st, "rgStatus_1", QStringLiteral("Removido"));
    form->addRow(rgStatus);
    form->addRow(QStringLiteral("Data de inclusão"), editcop_DataInclui);
    form->addRow(QStringLiteral("Data de alteração"), editcop_DataAltera);
    form->addRow(QStringLiteral("Data de exclusão"), editcop_DataExclui);

    Dataset *ds = DmClinica->dsCooperativa;
    m_link = new DataLink(ds, this);
    // The code and the three dates are shown but not typed; the dates are written by incluir,
    // alterar, excluir and salvar.
    m_link->bind(editcop_ID, QStringLiteral("cop_ID"))->setReadOnly(true);
    m_link->bind(editcop_Nome, QStringLiteral("cop_Nome"));
    m_link->bindMasked(editcop_CNPJ, QStringLiteral("cop_CNPJ"), QStringLiteral("99.999.999/9999-99;0; "));
    // The values pair with the radio buttons by position: the first, "Ativo", is "A" and the
    // second, "Removido", is "R". Keep both lists in the same order.
    m_link->bindRadio(rgStatus, QStringLiteral("cop_Status"), {QStringLiteral("A"), QStringLiteral("R")});
    m_link->bind(editcop_DataInclui, QStringLiteral("cop_DataInclui"))->setReadOnly(true);
    m_link->bind(editcop_DataAltera, QStringLiteral("cop_DataAltera"))->setReadOnly(true);
    m_link->bind(editcop_DataExclui, QStringLiteral("cop_DataExclui"))->setReadOnly(true);

    m_base = new CadastroBase(this, m_link);
    m_base->aoMostrar([this] { abreTela(); });
    m_grid = m_base->lista(GrListaOperadora, {{QStringLiteral("cop_CNPJ"), QStringLiteral("CNPJ"), 130},
                                              {QStringLiteral("cop_Nome"), QStringLiteral("Nome"), 260}});
    m_buttons = m_base->estados();
    // NoRow is included so that an empty list can still be searched or given its first row. Both
    // editing states are left out, so the list cannot be queried again under unsaved input.
    m_buttons->enableIn({btnIncluir, editLocalizar, btnLocalizar, GrListaOperadora, rgStatusPEsquisa},
                        RowState::NoRow | RowState::Browsing);
    m_buttons->enableIn({btnAlterar, btnExcluir}, RowState::Browsing);
    m_buttons->enableIn({btnCancelar, btnSalvar, pnlDados}, RowState::Inserting | RowState::Editing);
    // The notice depends on the row count alone: 19 rows leave the label empty, while 20 show the
    // text even if exactly 20 exist.
    m_buttons->onApply([this, ds](RowState state) {
        lbInformacao->setText(state != RowState::NoRow && ds->recordCount() >= 20
                                  ? QStringLiteral("Exibindo os 20 primeiros registros, utilize o campo localizar "
                                                   "para buscar mais operadoras.")
                                  : QString());
    });

    m_base->painelBusca({editLocalizar, btnLocalizar}, [this] { localizar(); });
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, [this] { incluir(); });
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, [this] { alterar(); });
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this,
                          [ds] { RegistryKit::askCancel(ds); });
    Forms::connectHandler(btnExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    CadCooperativas = this;
}

// The pending work is dropped in the destructor body because the child widgets still exist here;
// QWidget's own destructor deletes them afterwards.
TCadCooperativas::~TCadCooperativas()
{
    m_base->descartaPendente();
}

// The first show: what the form reads only when the user sees it.
void TCadCooperativas::abreTela()
{
    if (DmClinica)
        btnAjuda->setIcon(DmClinica->ImageList1.icon(15));
    abre();
}

// Goes back to the active rows of the current clinic, whatever the status filter shows, and
// empties the search text. The parameters are set before refreshOrOpen so that the query runs with
// them.
void TCadCooperativas::abre()
{
    Dataset *ds = DmClinica->dsCooperativa;
    ds->setParam(QStringLiteral("pCliID"), Session.cliId());
    ds->setParam(QStringLiteral("pcop_Status"), QStringLiteral("A"));
    ds->refreshOrOpen();
    editLocalizar->clear();
}

// The status filter chooses which rows are read, while the typed text only moves the current row
// afterwards. The list is therefore not narrowed by the text.
void TCadCooperativas::localizar()
{
    Dataset *ds = DmClinica->dsCooperativa;
    ds->setParam(QStringLiteral("pCliID"), Session.cliId());
    ds->setParam(QStringLiteral("pcop_Status"), rbRemovidos->isChecked() ? QStringLiteral("R") : QStringLiteral("A"));
    ds->refreshOrOpen();
    // The first name that begins with the text as typed; nothing found leaves the list where
    // it was, silently.
    ds->locate(QStringLiteral("cop_Nome"), editLocalizar->text(), Dataset::PartialKey);
}

void TCadCooperativas::incluir()
{
    Dataset *ds = DmClinica->dsCooperativa;
    // Inserting needs an open dataset, and this button can be used while there is no row.
    if (!ds->isOpen())
        abre();
    ds->insert();
    ds->setValue(QStringLiteral("cop_DataInclui"), Clock::today());
    ds->setValue(QStringLiteral("cop_Status"), QStringLiteral("A"));
    // The list is read by clinic, so the new row must carry the clinic's id to be found in it.
    ds->setValue(QStringLiteral("Cli_ID"), Session.cliId());
    // A new cooperative starts as active. In Qt a child disabled by itself stays disabled when its
    // parent is enabled, so this holds although pnlDados opens for the insert; alterar enables the
    // group again.
    rgStatus->setEnabled(false);
    editcop_Nome->setFocus();
}

// Puts the row in edit before stamping the change date, since a value can be set only in an
// editable row. The date is part of the pending edit and is stored only when salvar posts it.
void TCadCooperativas::alterar()
{
    Dataset *ds = DmClinica->dsCooperativa;
    ds->edit();
    ds->setValue(QStringLiteral("cop_DataAltera"), Clock::today());
    // Open here so that a removed cooperative can be set back to "Ativo"; salvar then clears its
    // removal date.
    rgStatus->setEnabled(true);
    editcop_Nome->setFocus();
}

// Does the whole change at once after the confirmation: edit, status "R", removal date, post. The
// row is kept, and localizar with "Removidos" chosen asks for rows of that status.
void TCadCooperativas::excluir()
{
    if (!RegistryKit::ask(QStringLiteral("Deseja excluir esta cooperativa?, cooperativas excluídas podem ser "
                                         "recuperados novamente pesquisando pelo nome.")))
        return;
    Dataset *ds = DmClinica->dsCooperativa;
    ds->edit();
    ds->setValue(QStringLiteral("cop_Status"), QStringLiteral("R"));
    ds->setValue(QStringLiteral("cop_DataExclui"), Clock::today());
    ds->post();
    RegistryKit::info(QStringLiteral("Status alterado para removido."));
}

// Moves the typed values into the row, checks name and CNPJ, settles the removal date and posts.
// If post throws, the confirmation after it is not reached.
void TCadCooperativas::salvar()
{
    Dataset *ds = DmClinica->dsCooperativa;
    // The checks below read the dataset and not the boxes, so what was typed must reach the row
    // first.
    m_link->commit();
    // The first failing check ends the save; its box takes the focus, unpainted.
    if (const auto recusa = CooperativaRelacao::verificaCooperativa(ds->value(QStringLiteral("cop_Nome")).toString(),
                                                                    ds->value(QStringLiteral("cop_CNPJ")).toString()))
        return void(m_base->recusa(m_base->controleDe(recusa->coluna), recusa->mensagem, RegistryKit::info, QColor()));
    // An active row must not keep a removal date. A row with status "R" and a date that is
    // switched to "Ativo" is posted with the date null, while a row still marked "R" keeps it.
    if (ds->value(QStringLiteral("cop_Status")).toString() == QLatin1String("A")
        && !ds->value(QStringLiteral("cop_DataExclui")).isNull())
        ds->setValue(QStringLiteral("cop_DataExclui"), QVariant());
    ds->post();
    RegistryKit::recordSaved();
}
