/*
 * Edits the rows of one dataset borrowed from DmClinica and lets the user pick one of them. The
 * line edits are bound to the current row, while the buttons only move the dataset between
 * browsing, inserting and editing. The enabled controls follow that state, so each handler relies
 * on ButtonStates to be reachable only at the right moment. The choice is not copied out: it stays
 * the dataset's current row, and m_utilizou tells the caller whether to use it.
 */
#include "frmContratadoExecutante.h"

#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace frmContratadoExecutante;

// Scans from the top, so among several matches the lowest index wins. With the names "Ana",
// "Bruno", "Brasil", the text "Br" gives 1 and "br" gives -1. An empty text would match the first
// name, but btnlocalizaClick returns on blank input before it gets here.
int frmContratadoExecutante::localiza(const QStringList &nomes, const QString &texto)
{
    for (int i = 0; i < nomes.size(); ++i)
        if (nomes.at(i).startsWith(texto, Qt::CaseSensitive))
            return i;
    return -1;
}

// DmClinica must already exist, because ds is taken from it before the body runs and the bindings,
// grid and button states are all built on that pointer. The dialog does not own ds.
TContratadoExecutante::TContratadoExecutante(QWidget *parent) : QDialog(parent), ds(DmClinica->dsContratadoSADT)
{
    setObjectName(QStringLiteral("TContratadoExecutante"));
    setWindowTitle(QStringLiteral("Contratado Executante"));
    // Returns the pointer with its own type, so a widget can be created, named and stored in its
    // member in one expression.
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto *titulo = named(new QLabel(QStringLiteral("CONTRATADO EXECUTANTE"), this), "lblTitulo");
    editLocalizar = named(new QLineEdit(this), "editLocalizar");
    btnlocaliza = named(new QPushButton(QStringLiteral("Localizar"), this), "btnlocaliza");
    GrContratados = named(new QTableView(this), "GrContratados");
    nomeContratado = named(new QLineEdit(this), "nomeContratado");
    codigoOperadoraCNPJ = named(new QLineEdit(this), "codigoOperadoraCNPJ");
    cnesContratado = named(new QLineEdit(this), "cnesContratado");
    btnIncluir = named(new QPushButton(QStringLiteral("Incluir"), this), "btnIncluir");
    btnAlterar = named(new QPushButton(QStringLiteral("Alterar"), this), "btnAlterar");
    btnExcluir = named(new QPushButton(QStringLiteral("Excluir"), this), "btnExcluir");
    btnCancelar = named(new QPushButton(QStringLiteral("Cancelar"), this), "btnCancelar");
    btnSalvar = named(new QPushButton(QStringLiteral("Salvar"), this), "btnSalvar");
    btnUtilizarGuia = named(new QPushButton(QStringLiteral("Utilizar na Guia"), this), "btnUtilizarGuia");

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(titulo);
    auto *busca = new QHBoxLayout;
    busca->addWidget(editLocalizar, 1);
    busca->addWidget(btnlocaliza);
    principal->addLayout(busca);
    principal->addWidget(GrContratados, 1);
    auto *dados = new QFormLayout;
    dados->addRow(QStringLiteral("Nome do Contratado"), nomeContratado);
    dados->addRow(QStringLiteral("Código na Operadora ou CNPJ"), codigoOperadoraCNPJ);
    dados->addRow(QStringLiteral("CNES"), cnesContratado);
    principal->addLayout(dados);
    auto *botoes = new QHBoxLayout;
    // The order of this list is the order of the buttons from left to right.
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir, btnCancelar, btnSalvar, btnUtilizarGuia})
        botoes->addWidget(b);
    principal->addLayout(botoes);
    setFixedSize(620, 460);

    link = new DataLink(ds, this);
    link->bind(nomeContratado, "nomeContratado");
    link->bind(codigoOperadoraCNPJ, "codigoOperadoraCNPJ");
    link->bind(cnesContratado, "cnesContratado");
    grid = new DatasetGrid(GrContratados, ds, this);
    grid->setColumns({{"codigoOperadoraCNPJ", "Código"}, {"nomeContratado", "Nome"}});
    // Cells cannot be edited in place, so a change has to go through the bound boxes and the
    // Incluir or Alterar state.
    GrContratados->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // With no row, only Incluir, the search and the grid are enabled; browsing a row adds Alterar,
    // Excluir and Utilizar na Guia. During an insert or edit just the boxes, Cancelar and Salvar
    // remain, and the disabled grid keeps the user from leaving the pending row.
    estados = new ButtonStates(link, this);
    estados->enableIn({btnIncluir, editLocalizar, btnlocaliza, GrContratados}, RowState::NoRow | RowState::Browsing);
    estados->enableIn({btnAlterar, btnExcluir, btnUtilizarGuia}, RowState::Browsing);
    estados->enableIn({btnCancelar, btnSalvar, nomeContratado, codigoOperadoraCNPJ, cnesContratado},
                      RowState::Inserting | RowState::Editing);

    Forms::connectHandler(btnlocaliza, &QPushButton::clicked, this, [this] { btnlocalizaClick(); });
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, [this] { incluir(); });
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, [this] { alterar(); });
    Forms::connectHandler(btnExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, [this] { RegistryKit::askCancel(ds); });
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    Forms::connectHandler(btnUtilizarGuia, &QPushButton::clicked, this, [this] { utilizar(); });
}

// Runs at each showing, so a dialog shown again does not report the choice of the previous time. A
// dataset that is already open is not reopened.
void TContratadoExecutante::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_utilizou = false;
    editLocalizar->clear();
    Forms::guarded([this] {
        if (!ds->isOpen()) {
            ds->setParam("pCliID", Session.cliId());
            ds->open();
        }
        // Outside the if, so the controls also match the row state when the dataset was already
        // open.
        estados->apply();
    });
}

// However the register closes, a pending include or alteration is dropped: the dataset is
// shared and must not stay in insert or edit state for another form.
void TContratadoExecutante::done(int result)
{
    // Must come before the base call, which hides the dialog and emits its finished signals:
    // whoever reacts to the closing then finds the dataset out of insert or edit state.
    if (ds->state() == Dataset::State::Insert || ds->state() == Dataset::State::Edit)
        ds->cancel();
    QDialog::done(result);
}

// The row must be appended before its clinic key is set. CLI_ID has no box on the form, so this is
// where a new row receives it.
void TContratadoExecutante::incluir()
{
    ds->append();
    ds->setValue("CLI_ID", Session.cliId());
    codigoOperadoraCNPJ->setFocus();
}

void TContratadoExecutante::alterar()
{
    ds->edit();
    codigoOperadoraCNPJ->setFocus();
}

// Checks the fields in table order and stops at the first blank one, leaving the row pending and
// the focus in its box. With the code filled and both name and CNES blank, only "Informe o nome."
// appears. The values are read from the dataset, not from the boxes, and spaces alone count as
// blank.
void TContratadoExecutante::salvar()
{
    const struct
    {
        const char *campo;
        const char *mensagem;
        QLineEdit *caixa;
    } checagens[] = {
        {"codigoOperadoraCNPJ", "Informe o código ou CNPJ.", codigoOperadoraCNPJ},
        {"nomeContratado", "Informe o nome.", nomeContratado},
        {"cnesContratado", "Informe o CNES.", cnesContratado},
    };
    for (const auto &c : checagens) {
        if (ds->value(QString::fromLatin1(c.campo)).toString().trimmed().isEmpty()) {
            RegistryKit::info(QString::fromUtf8(c.mensagem));
            c.caixa->setFocus();
            return;
        }
    }
    ds->post();
    RegistryKit::recordSaved();
}

void TContratadoExecutante::excluir()
{
    // The empty test comes first, so the question is not asked when there is no row to delete.
    if (ds->isEmpty() || !RegistryKit::ask(QStringLiteral("Deseja excluir este contratado?")))
        return;
    ds->remove();
}

void TContratadoExecutante::btnlocalizaClick()
{
    const QString texto = editLocalizar->text();
    if (texto.trimmed().isEmpty())
        return;
    // The column is looked up once, before the loop. Names are gathered in row order, so the index
    // returned by localiza is also the row number for moveTo; without a match the current row
    // stays.
    const int coluna = ds->fieldIndex(QStringLiteral("nomeContratado"));
    QStringList nomes;
    for (int i = 0; i < ds->recordCount(); ++i)
        nomes << ds->valueAt(i, coluna).toString();
    const int achado = localiza(nomes, texto);
    if (achado >= 0)
        ds->moveTo(achado);
}

void TContratadoExecutante::utilizar()
{
    // Set before accept(), because accept() closes the dialog and the caller may read the flag as
    // soon as it returns.
    m_utilizou = true;
    accept();
}
