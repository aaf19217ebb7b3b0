/*
 * Lists one operator's procedures and opens the price editor on the row double-clicked. Localizar
 * searches by typed text and Filtrar by subclassification; both build prefix patterns and go
 * through abreLista, which adds the session clinic and the chosen operator. Choosing a
 * classification loads its subclassifications. The grid, the search and the editing step share
 * DmClinica->dsProcedimentosLista, so whatever closes that dataset also empties the grid.
 */
#include "frmValorizaProcedimento.h"

#include "DataBindings.h"
#include "CatalogDataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "ProcedimentosTela.h"
#include "Session.h"
#include "frmEditarValoresTabelas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using ProcedimentosTela::named;

TValorizaProcedimento::TValorizaProcedimento(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TValorizaProcedimento"));
    setWindowTitle(QStringLiteral("Valoriza Procedimentos"));

    editPesquisar = named(new QLineEdit(this), "editPesquisar");
    editPesquisar->setMaxLength(40);
    lkpClassificacao = named(new QComboBox(this), "lkpClassificacao");
    lkpSubClassificacao = named(new QComboBox(this), "lkpSubClassificacao");
    btnLocalizar = named(new QPushButton(QStringLiteral("Localizar"), this), "btnLocalizar");
    btnFiltrar = named(new QPushButton(QStringLiteral("Filtrar"), this), "btnFiltrar");
    lkpOperadora = named(new QComboBox(this), "lkpOperadora");
    GrProcedimentos = named(new QTableView(this), "GrProcedimentos");
    lbNota = named(new QLabel(QStringLiteral("Clique duas vezes no registro para editar"), this), "lbNota");

    auto *busca = new QGridLayout;
    busca->addWidget(new QLabel(QStringLiteral("Pesquisar"), this), 0, 0);
    busca->addWidget(editPesquisar, 1, 0);
    busca->addWidget(btnLocalizar, 1, 1);
    busca->addWidget(new QLabel(QStringLiteral("Classificação"), this), 0, 2);
    busca->addWidget(lkpClassificacao, 1, 2);
    busca->addWidget(new QLabel(QStringLiteral("Subclassificação"), this), 0, 3);
    busca->addWidget(lkpSubClassificacao, 1, 3);
    busca->addWidget(btnFiltrar, 1, 4);
    busca->addWidget(new QLabel(QStringLiteral("Selecione qual a operadora/convênio"), this), 2, 0);
    busca->addWidget(lkpOperadora, 3, 0, 1, 2);
    busca->setColumnStretch(0, 2);
    busca->setColumnStretch(2, 2);
    busca->setColumnStretch(3, 2);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(ProcedimentosTela::titulo(QStringLiteral("VALORIZAÇÃO DE PROCEDIMENTOS"), this));
    principal->addLayout(busca);
    principal->addWidget(GrProcedimentos, 1);
    principal->addWidget(lbNota);
    resize(1100, 640);

    m_classificacao = ProcedimentosTela::escolha(lkpClassificacao, DmClinica->dsClassificacao,
                                                 QStringLiteral("pro_codigo"), QStringLiteral("pro_nome"));
    m_subclassificacao = ProcedimentosTela::escolha(lkpSubClassificacao, DmClinica->dsSubClassificacao,
                                                    QStringLiteral("pro_codigo"), QStringLiteral("pro_nome"));
    m_operadora = ProcedimentosTela::escolha(lkpOperadora, DmClinica->dsOperadoraini, QStringLiteral("Op_ID"),
                                             QStringLiteral("Op_Fantasia"));

    const QString moeda = ProcedimentosTela::FormatoMoeda;
    // Field names are plain ASCII, but the captions hold accented letters stored as UTF-8; reading
    // them as Latin-1 would show two wrong characters for each accent. Money columns also get the
    // currency format and right alignment.
    auto coluna = [&](const char *field, const char *caption, bool dinheiro = false) {
        GridColumn c(QString::fromLatin1(field), QString::fromUtf8(caption));
        if (dinheiro) {
            c.displayFormat = moeda;
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        return c;
    };
    m_grid = new DatasetGrid(GrProcedimentos, DmClinica->dsProcedimentosLista, this);
    m_grid->setColumns({coluna("Pro_Codigo", "Código"), coluna("Pro_Nome", "Descrição"), coluna("Pro_Aux", "Aux"),
                        coluna("Pro_PorteAnest", "Porte Anest"), coluna("Pro_PorteSala", "Porte Sala"),
                        coluna("Pro_VrMedico", "Valor Médico", true), coluna("Pro_VrFilme", "Valor Filme", true),
                        coluna("pro_Uco", "Qtde UCO"), coluna("pro_UcoPorc", "% UCO"),
                        coluna("pro_UcoValor", "Valor UCO R$", true), coluna("Pro_VrTotal", "Valor Total", true)});
    // With in-cell editing off, a double click is left free to open the price dialog.
    GrProcedimentos->setEditTriggers(QAbstractItemView::NoEditTriggers);

    ProcedimentosTela::semBotaoPadrao(this);
    Forms::connectHandler(btnLocalizar, &QPushButton::clicked, this, &TValorizaProcedimento::localizar);
    Forms::connectHandler(btnFiltrar, &QPushButton::clicked, this, &TValorizaProcedimento::filtrar);
    Forms::connectHandler(m_classificacao, &LookupComboBinding::keyChosen, this,
                          &TValorizaProcedimento::escolheClassificacao);
    Forms::connectHandler(GrProcedimentos, &QTableView::doubleClicked, this, &TValorizaProcedimento::editaValores);
    // The listed rows belong to the operator chosen when they were searched. Leaving the combo
    // closes the list, even if the operator is unchanged, so prices of one operator are not shown
    // under another's name; a new search fills it again.
    ProcedimentosTela::aoSair(lkpOperadora, [] { DmClinica->dsProcedimentosLista->close(); });
}

void TValorizaProcedimento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as restoring the minimised window, must not close the list the user
    // is working on.
    if (event->spontaneous())
        return;
    Forms::guarded([] {
        CatalogDataset *operadoras = DmClinica->dsOperadoraini;
        operadoras->close();
        // The operator list is shared with TReplicacaoTabelas, so its clinic is set again here
        // instead of relying on the last value.
        operadoras->setParam(QStringLiteral("pCliID"), Session.cliId());
        operadoras->open();
        DmClinica->dsTerminologias->refreshOrOpen();
        DmClinica->dsClassificacao->refreshOrOpen();
        // The shared list may hold another form's search; it stays closed until Localizar or
        // Filtrar runs.
        DmClinica->dsProcedimentosLista->close();
    });
}

void TValorizaProcedimento::escolheClassificacao()
{
    // A new list of subclassifications: none of it is chosen yet.
    m_subclassificacao->setKeyValue(QVariant());
    CatalogDataset *sub = DmClinica->dsSubClassificacao;
    // Closed before the key is checked, so an empty classification leaves the subclassification
    // combo with no rows instead of those of the previous group. The procedure list is not
    // touched: it changes when Filtrar is pressed.
    sub->close();
    const QVariant grupo = m_classificacao->keyValue();
    if (grupo.isNull() || grupo.toString().trimmed().isEmpty())
        return;
    sub->setParam(QStringLiteral("pProCodigoRef"), grupo.toString());
    sub->open();
}

// Opens the shared list for the chosen operator. The operator is checked before anything is
// closed, so without one the list stays as it was. Callers pass finished patterns, with wildcards
// already escaped and the trailing % added where wanted.
void TValorizaProcedimento::abreLista(const QString &codigo, const QString &nome)
{
    const QVariant operadora = m_operadora->keyValue();
    if (operadora.isNull())
        return; // no operator chosen: nothing happens
    CatalogDataset *lista = DmClinica->dsProcedimentosLista;
    lista->close();
    lista->setParam(QStringLiteral("pCliID"), Session.cliId());
    lista->setParam(QStringLiteral("pOpID"), operadora);
    lista->setParam(QStringLiteral("pProCodigo"), codigo);
    lista->setParam(QStringLiteral("pProNome"), nome);
    lista->open();
}

void TValorizaProcedimento::localizar()
{
    // Blank text would give the pattern "%", which matches every procedure, so the list is closed
    // instead.
    if (editPesquisar->text().trimmed().isEmpty()) {
        DmClinica->dsProcedimentosLista->close();
        return;
    }
    // The same prefix goes to code and name: "cons" becomes "cons%" for both. A % or _ typed by
    // the user is escaped and matches literally. Trimming serves the blank check above; spaces
    // around other text remain in the pattern.
    const QString padrao = Dataset::escapeLike(editPesquisar->text()) + QLatin1Char('%');
    abreLista(padrao, padrao);
}

// Filters by the subclassification alone: a classification without one closes the list. The key is
// used as a code prefix, so "4010" becomes "4010%", which takes in the codes beginning with it,
// and the name pattern is left empty.
void TValorizaProcedimento::filtrar()
{
    const QVariant grupo = m_subclassificacao->keyValue();
    if (grupo.isNull() || grupo.toString().trimmed().isEmpty()) {
        DmClinica->dsProcedimentosLista->close();
        return;
    }
    abreLista(Dataset::escapeLike(grupo.toString().trimmed()) + QLatin1Char('%'), QStringLiteral(""));
}

void TValorizaProcedimento::editaValores()
{
    CatalogDataset *lista = DmClinica->dsProcedimentosLista;
    // Without an open list and a current row there is nothing to put into edit mode.
    if (!lista->isOpen() || lista->recNo() < 0)
        return;
    DmClinica->dsTerminologias->refreshOrOpen();
    auto *dialogo = new TEditaValoresTabelas(this);
    frmEditarValoresTabelas::EditaValoresTabelas = dialogo;
    // The row enters edit mode before the dialog runs, so the dialog starts on a record already
    // being edited. The dialog works on the same shared dataset, which is why no key or value is
    // passed to it. Its global pointer is also set before it opens.
    lista->edit();
    Forms::execModal(dialogo);
}
