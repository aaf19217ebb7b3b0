/*
 * Builds and runs the base dialog in which the expenses of an SP/SADT guide are entered. A derived
 * class calls montaTela() and then ligaTela(); showing the dialog reads the guide's rows, the TISS
 * tables and the fees on offer. A typed code and a choice in the list both end in a locate() on
 * DmClinica's dsCadTaxas followed by preencheDoItem(), which copies the current fee into the boxes
 * and asks the derived class for the total. The cursor of that shared dataset is therefore part of
 * the dialog's state.
 */
#include "TaxasSADTTela.h"

#include "Dataset.h"
#include "ColorCodes.h"
#include "DatasetTableModel.h"
#include "DinheiroBanco.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Row colours of the kinds (Windows colour values: blue, green, red from the high byte).
const QColor kCorGas = ColorCodes::fromWindows(0x8080FF);    // "01"
const QColor kCorTaxa = ColorCodes::fromWindows(0x80FF80);   // "07"
// The high byte is blue: 0xFFFF80 has blue FF, green FF and red 80, so it shows as light cyan, not
// the yellow an RGB reading would give.
const QColor kCorDiaria = ColorCodes::fromWindows(0xFFFF80); // "05"

} // namespace

namespace DespesasCores {

namespace {

QLabel *legenda(QWidget *parent, const char *nome, const QString &texto, const QColor &cor)
{
    auto *l = new QLabel(texto, parent);
    l->setObjectName(QLatin1String(nome));
    // A QLabel paints no background of its own by default; without this the Window colour set
    // below would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setMargin(3);
    return l;
}

} // namespace

Legendas criaLegendas(QWidget *parent)
{
    // The values follow the member order of Legendas (gas, taxa, diaria). All three have the same
    // type, so a swap would still compile and put the wrong colour under a name.
    return {legenda(parent, "lbLegendaGas", QStringLiteral("Gás"), kCorGas),
            legenda(parent, "lbLegendaTaxa", QStringLiteral("Taxa/Aluguel"), kCorTaxa),
            legenda(parent, "lbLegendaDiaria", QStringLiteral("Diária"), kCorDiaria)};
}

void coloreDespesas(DatasetGrid &grade)
{
    // GrListaTaxasDrawColumnCell: every cell of a row in its kind's colour, black text
    grade.model()->setRowColors(
        rowColorsByLetter(QStringLiteral("Out_dm_outrasDespesas"), {{QStringLiteral("01"), {kCorGas, Qt::black}},
                                                                    {QStringLiteral("07"), {kCorTaxa, Qt::black}},
                                                                    {QStringLiteral("05"), {kCorDiaria, Qt::black}}}));
}

} // namespace DespesasCores

namespace {

// The range starts at 0, so a negative amount or factor cannot be entered. `casas` is set before
// the range because a QDoubleSpinBox rounds its limits to the decimals in force.
QDoubleSpinBox *caixaNumero(QWidget *parent, const char *nome, int casas)
{
    auto *c = new QDoubleSpinBox(parent);
    c->setObjectName(QLatin1String(nome));
    c->setDecimals(casas);
    c->setRange(0, 99999999.99);
    c->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return c;
}

} // namespace

TaxasSADTTela::TaxasSADTTela(QWidget *parent) : QDialog(parent) {}

TaxasSADTTela::~TaxasSADTTela() = default;

QList<GridColumn> TaxasSADTTela::colunasDespesas(int larguraDescricao)
{
    return {{"pro_codigo", "Código"},
            {"Out_sequencialItem", "Seq."},
            {"Out_dm_outrasDespesas", "Tipo"},
            {"Out_dataExecucao", "Data"},
            {"term_Codigo", "Tabela"},
            {"Out_quantidadeExecutada", "Qtde."},
            {"Out_unidadeMedida", "Unidade"},
            {"Out_reducaoAcrescimo", "Red/Acres."},
            {"Out_valorUnitario", "Vr. Unit"},
            {"Out_valorTotal", "Vr. Total"},
            {"Out_descricaoProcedimento", "Descrição", larguraDescricao}};
}

// Fills the widget members but connects no signals; ligaTela() does that. `dialogo` must be this
// same object for the event filters to reach eventFilter() below. The member dsTaxasGuia is not
// set here: the derived class has to do it before ligaTela().
DatasetGrid *TaxasSADTTela::montaTela(QDialog *dialogo, Dataset *despesas)
{
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto *titulo = named(Forms::boldLabel(dialogo, QStringLiteral("TAXAS PARA GUIA SP/SADT"), 2), "lblTitulo");

    editTaxCodigo = Forms::lineEdit(dialogo, "editTaxCodigo", 10);
    editTaxCodigo->installEventFilter(dialogo);
    lkpTaxa = named(new QComboBox(dialogo), "lkpTaxa");
    lkpTaxa->setMinimumWidth(320);
    lkpTaxa->installEventFilter(dialogo);
    editTaxQtde = caixaNumero(dialogo, "editTaxQtde", 4);
    editTaxVrUnit = caixaNumero(dialogo, "editTaxVrUnit", 2);
    editTaxVrTotal = caixaNumero(dialogo, "editTaxVrTotal", 2);
    editTaxRedAcresc = caixaNumero(dialogo, "editTaxRedAcresc", 2);
    edittaxUnidade = named(new QLineEdit(dialogo), "edittaxUnidade");
    edittaxUnidade->setReadOnly(true);
    dtpTaxExecucao = Forms::dateEdit(dialogo, "dtpTaxExecucao");
    lkpTaxTabela = named(new QComboBox(dialogo), "lkpTaxTabela");
    GrListaTaxas = named(new QTableView(dialogo), "GrListaTaxas");
    // These buttons must not react to Enter by themselves, since Enter in the code box means a
    // lookup.
    Button4 = Forms::button(dialogo, "Button4", QStringLiteral("Salvar"), Forms::BarButtonNoAutoDefault);
    btnRemove = Forms::button(dialogo, "btnRemove", QStringLiteral("Remover"), Forms::BarButtonNoAutoDefault);
    const auto legendas = DespesasCores::criaLegendas(dialogo);
    lbLegendaGas = legendas.gas;
    lbLegendaTaxa = legendas.taxa;
    lbLegendaDiaria = legendas.diaria;

    auto *campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Código"), dialogo), 0, 0);
    campos->addWidget(editTaxCodigo, 1, 0);
    campos->addWidget(new QLabel(QStringLiteral("Taxa"), dialogo), 0, 1, 1, 3);
    campos->addWidget(lkpTaxa, 1, 1, 1, 3);
    campos->addWidget(new QLabel(QStringLiteral("Qtde"), dialogo), 2, 0);
    campos->addWidget(editTaxQtde, 3, 0);
    campos->addWidget(new QLabel(QStringLiteral("Valor Unitário"), dialogo), 2, 1);
    campos->addWidget(editTaxVrUnit, 3, 1);
    campos->addWidget(new QLabel(QStringLiteral("Valor Total"), dialogo), 2, 2);
    campos->addWidget(editTaxVrTotal, 3, 2);
    campos->addWidget(new QLabel(QStringLiteral("Redução/Acréscimo"), dialogo), 2, 3);
    campos->addWidget(editTaxRedAcresc, 3, 3);
    campos->addWidget(new QLabel(QStringLiteral("Unidade"), dialogo), 4, 0);
    campos->addWidget(edittaxUnidade, 5, 0);
    campos->addWidget(new QLabel(QStringLiteral("Data da Execução"), dialogo), 4, 1);
    campos->addWidget(dtpTaxExecucao, 5, 1);
    campos->addWidget(new QLabel(QStringLiteral("Tabela TISS"), dialogo), 4, 2, 1, 2);
    campos->addWidget(lkpTaxTabela, 5, 2, 1, 2);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lbLegendaGas);
    botoes->addWidget(lbLegendaTaxa);
    botoes->addWidget(lbLegendaDiaria);
    botoes->addStretch(1);
    botoes->addWidget(Button4);
    botoes->addWidget(btnRemove);

    auto *principal = new QVBoxLayout(dialogo);
    principal->addWidget(titulo);
    principal->addLayout(campos);
    principal->addWidget(GrListaTaxas, 1);
    principal->addLayout(botoes);

    auto *grade = new DatasetGrid(GrListaTaxas, despesas, dialogo);
    grade->setColumns(colunasDespesas(260));
    DespesasCores::coloreDespesas(*grade);
    return grade;
}

// Needs the widgets of montaTela() and a dsTaxasGuia that is already set, because it connects to
// both.
void TaxasSADTTela::ligaTela(const QList<QDoubleSpinBox *> &recalculam)
{
    // a choice in the list always fills the fields; leaving the box only when the item changed
    Forms::connectHandler(lkpTaxa, &QComboBox::activated, this, [this] {
        // With the code box emptied, the comparison in lkpTaxaExit() no longer finds the fee
        // already shown, so picking the same fee again restores its unit value and quantity.
        // QComboBox emits activated only for a user's choice, so the setCurrentIndex() in
        // preencheDoItem() does not come back here.
        editTaxCodigo->clear();
        lkpTaxaExit();
    });
    // valueChanged also fires when code sets a new value, so filling or clearing a listed box
    // recomputes the total too, possibly several times in a row.
    for (QDoubleSpinBox *c : recalculam)
        Forms::connectHandler(c, &QDoubleSpinBox::valueChanged, this, [this] { editTaxQtdeChange(); });
    Forms::connectHandler(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    Forms::connectHandler(btnRemove, &QPushButton::clicked, this, [this] { btnRemoveClick(); });
    Forms::connectHandler(dsTaxasGuia, &Dataset::rowsReset, this, &TaxasSADTTela::habilitaRemover);
    Forms::connectHandler(dsTaxasGuia, &Dataset::currentRowChanged, this, &TaxasSADTTela::habilitaRemover);
}

// Runs when the rows are reset or the current row changes, so the button follows the list after
// abreLista() without the derived class calling it.
void TaxasSADTTela::habilitaRemover()
{
    btnRemove->setEnabled(dsTaxasGuia->isOpen() && !dsTaxasGuia->isEmpty());
}

bool TaxasSADTTela::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editTaxCodigo && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Forms::guarded([this] { editTaxCodigoKeyDown(); });
            // The key is consumed, so Enter does not travel on to the QDialog, which could take it
            // as a press of its default button.
            return true;
        }
    }
    // The event is only observed here; it still goes to the combo box, which needs it for its own
    // focus handling.
    if (watched == lkpTaxa && event->type() == QEvent::FocusOut)
        Forms::guarded([this] { lkpTaxaExit(); });
    return QDialog::eventFilter(watched, event);
}

// Every show event repeats the whole load, so fees and tables are read again and the boxes start
// from their defaults.
void TaxasSADTTela::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Forms::guarded([this] {
        abreLista();
        CatalogDataset *term = DmClinica->dsTerminologias;
        CatalogDataset *unidades = DmClinica->dsUnidadeTUSS;
        if (!term->isOpen())
            term->open();
        if (!unidades->isOpen())
            unidades->open();
        lkpTaxTabela->clear();
        for (int i = 0; i < term->recordCount(); ++i)
            lkpTaxTabela->addItem(term->valueAt(i, term->fieldIndex("term_Descricao")).toString(),
                                  term->valueAt(i, term->fieldIndex("term_Codigo")));
        // Adding the first item to an empty combo box selects it. Without this step the first TISS
        // table stays chosen, which is what a dialog with tabelaSemEscolha false gets.
        if (tabelaSemEscolha)
            lkpTaxTabela->setCurrentIndex(-1);
        LimpaCamposTaxa();

        CatalogDataset *taxas = DmClinica->dsCadTaxas;
        // dsCadTaxas belongs to DmClinica and may still carry another user's filter, which would
        // hide fees from this list. It is closed first so that open() runs with the new
        // parameters.
        taxas->close();
        taxas->setFiltered(false);
        taxas->setFilter(QString());
        taxas->setParam("pOPID", opIdTaxas());
        taxas->setParam("pCliID", cliIdTaxas());
        taxas->setParam("ptaxstatus", QStringLiteral("A"));
        taxas->setParam("ptaxtipo1", QStringLiteral("G"));
        taxas->setParam("ptaxtipo2", QStringLiteral("T"));
        taxas->setParam("ptaxtipo3", QStringLiteral("A"));
        taxas->setParam("ptaxtipo4", QVariant());
        taxas->setParam("ptaxDescricao", QVariant()); // every name
        taxas->open();
        lkpTaxa->clear();
        for (int i = 0; i < taxas->recordCount(); ++i)
            lkpTaxa->addItem(taxas->valueAt(i, taxas->fieldIndex("tax_descricao")).toString(),
                             taxas->valueAt(i, taxas->fieldIndex("tax_codigo")));
        // Undoes the automatic selection of the first fee; otherwise merely leaving the box would
        // make lkpTaxaExit() fill the fields with it.
        lkpTaxa->setCurrentIndex(-1);
    });
}

// Quantity and factor start at 1, the neutral value of a multiplication. The choices in lkpTaxa
// and lkpTaxTabela are left as they are.
void TaxasSADTTela::LimpaCamposTaxa()
{
    editTaxCodigo->clear();
    editTaxQtde->setValue(1);
    editTaxVrUnit->setValue(0);
    editTaxVrTotal->setValue(0);
    editTaxRedAcresc->setValue(1);
    edittaxUnidade->clear();
    const QDate data = dataExecucao();
    dtpTaxExecucao->setDate(data.isValid() ? data : QDate::currentDate());
}

// Reads the current row of dsCadTaxas, so the caller must have located the fee first. It does not
// touch the code box: that was typed by the user or set by lkpTaxaExit().
void TaxasSADTTela::preencheDoItem()
{
    CatalogDataset *taxas = DmClinica->dsCadTaxas;
    // findData() gives -1 when nothing matches, which leaves the box without a choice instead of
    // keeping the previous fee's. The same holds for the table on the next line.
    lkpTaxa->setCurrentIndex(lkpTaxa->findData(taxas->value("tax_codigo")));
    lkpTaxTabela->setCurrentIndex(lkpTaxTabela->findData(taxas->value("Pro_TabelaTISS").toString().trimmed()));
    editTaxQtde->setValue(1);
    editTaxVrUnit->setValue(DinheiroBanco::le(taxas->value("tax_VrUnit")).emReais());
    editTaxRedAcresc->setValue(1);
    CatalogDataset *unidades = DmClinica->dsUnidadeTUSS;
    // The fee stores only the unit's code; its name comes from dsUnidadeTUSS. An unknown code
    // empties the box, so the last fee's unit does not linger.
    if (unidades->locate(QStringLiteral("UndNumero"), taxas->value("undCodigo").toString().trimmed()))
        edittaxUnidade->setText(unidades->value("UndNome").toString());
    else
        edittaxUnidade->clear();
    // Called outright because setValue() emits nothing when the value stays the same: a fee with
    // the same unit value as the last would otherwise leave the total as it was.
    editTaxQtdeChange();
}

void TaxasSADTTela::editTaxCodigoKeyDown()
{
    if (editTaxCodigo->text().trimmed().isEmpty())
        return;
    // With codigoAparado, " 123 " is looked up as "123"; without it the spaces are part of the
    // search. An unknown code leaves the boxes untouched.
    const QString codigo = codigoAparado ? editTaxCodigo->text().trimmed() : editTaxCodigo->text();
    if (DmClinica->dsCadTaxas->locate(QStringLiteral("tax_codigo"), codigo))
        preencheDoItem();
}

void TaxasSADTTela::lkpTaxaExit()
{
    if (lkpTaxa->currentIndex() < 0 || lkpTaxa->currentText().trimmed().isEmpty())
        return;
    const QVariant codigo = lkpTaxa->currentData();
    // Keeps what the user has typed over: if fee 123 is shown and its quantity was changed to 3,
    // passing through the list does not set it back to 1.
    if (editTaxCodigo->text() == codigo.toString())
        return; // the fee shown already
    editTaxCodigo->setText(codigo.toString());
    if (DmClinica->dsCadTaxas->locate(QStringLiteral("tax_codigo"), codigo))
        preencheDoItem();
}
