/*
 * Builds and runs a dialog that picks a procedure from the shared catalog dataset, lets the user
 * adjust its values and shows the resulting unit price. The helpers create named widgets,
 * montaTela lays them out and ligaTela then connects them, so it must run second. A new catalog
 * row fills the value boxes, and an edit there, a click on a via option or a new degree leads to
 * CalculaTotal, which collects the inputs, prices them and displays the result. The LiberaCalculo
 * flag keeps that chain quiet while code, not the user, is changing the boxes.
 */
#include "ProcedimentosSADTTela.h"

#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "FlowLayout.h"
#include "Guarded.h"
#include "LinhaProcedimento.h"
#include "ScrollHelpers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace LinhaProcedimento;

namespace {

// The spin box holds any value set from code to its range and rounds it to two decimals, so a
// negative price becomes 0 and 1.234 becomes 1.23. Keyboard tracking makes valueChanged fire at
// each keystroke, so the price follows the typing.
QDoubleSpinBox *caixaDinheiro(QWidget *parent, const char *nome)
{
    auto *c = new QDoubleSpinBox(parent);
    c->setObjectName(QLatin1String(nome));
    c->setDecimals(2);
    c->setRange(0, 99999999.99);
    c->setButtonSymbols(QAbstractSpinBox::NoButtons);
    c->setKeyboardTracking(true);
    return c;
}

// A widget holding `layout` without margins: one item of a flow.
QWidget *blocoDe(QWidget *parent, QLayout *layout)
{
    auto *w = new QWidget(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    w->setLayout(layout);
    return w;
}

QString dinheiro(Dinheiro v)
{
    return Forms::textoValor(v);
}

// Read-only but still selectable text. The calculation writes these boxes and never reads them
// back, so their formatting can't affect a price.
QLineEdit *caixaLeitura(QWidget *parent, const char *nome)
{
    auto *c = new QLineEdit(parent);
    c->setObjectName(QLatin1String(nome));
    c->setReadOnly(true);
    c->setAlignment(Qt::AlignRight);
    return c;
}

} // namespace

namespace ProcedimentosSADTPecas {

namespace {

// Returns the pointer with its own type, so a widget can be created, named and stored in a typed
// member in one expression.
template <typename W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

} // namespace

QLabel *titulo(QWidget *pai, const QString &texto)
{
    auto *t = nomeado(new QLabel(texto, pai), "lblTitulo");
    QFont f = t->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    t->setFont(f);
    return t;
}

// The grid is bound to DmClinica->dsProcedimento, not to a dataset of its own, so every screen
// built with this helper shows and moves the same current row.
Busca busca(QWidget *pai)
{
    Busca b;
    b.editBusca = nomeado(new QLineEdit(pai), "editBusca");
    b.btnBusca = nomeado(new QPushButton(QStringLiteral("Procurar"), pai), "btnBusca");
    // Inside a QDialog push buttons are auto-default, and Enter in a line edit would then click
    // one of them.
    b.btnBusca->setAutoDefault(false);
    b.DBGrid1 = nomeado(new QTableView(pai), "DBGrid1");
    b.lbMaxRegistros =
        nomeado(new QLabel(QStringLiteral("Exibindo no máximo 20 registros, refine a busca"), pai), "lbMaxRegistros");
    b.lbMaxRegistros->setVisible(false);
    b.lbNomeProcedimentoSelecionado =
        nomeado(new QLabel(QStringLiteral("Nenhum"), pai), "lbNomeProcedimentoSelecionado");
    // The local pointer may go out of scope, as `pai` is passed as the parent of the grid object.
    auto *grade = new DatasetGrid(b.DBGrid1, DmClinica->dsProcedimento, pai);
    grade->setColumns({{"Pro_Codigo", "Código"},
                       {"Pro_Aux", "Aux"},
                       {"Pro_PorteAnest", "Porte Anest"},
                       {"Pro_PorteSala", "Porte Sala"},
                       {"Pro_TabelaTISS", "Tabela"},
                       {"Pro_Nome", "Nome", 280},
                       {"Pro_VrMedico", "Vr Médico"},
                       {"Pro_VrFilme", "Vr. Filme"},
                       {"pro_UcoValor", "UCO R$"},
                       {"Pro_VrTotal", "Vr Total"}});
    return b;
}

// Each button gets the group's name followed by its id in the group: id 1 of "rbVia" is named
// "rbVia1".
TGrupoOpcoes *opcoes(QWidget *pai, const char *nome, const QString &legenda, const QStringList &textos)
{
    auto *g = nomeado(new TGrupoOpcoes(legenda, textos, 2, pai), nome);
    for (QAbstractButton *b : g->grupo()->buttons())
        b->setObjectName(QLatin1String(nome) + QString::number(g->grupo()->id(b)));
    return g;
}

// Keeps the order of vias(), because entradaUnidade passes on the position of the chosen option,
// not its text. Sorting or filtering here would price the wrong item.
QStringList textosVia()
{
    QStringList r;
    for (const ItemVia &v : vias())
        r << v.texto;
    return r;
}

QStringList textosTecnica()
{
    QStringList r;
    for (const ItemTecnica &t : tecnicas())
        r << t.texto;
    return r;
}

// `filtro` receives the events of the professional combo before the combo does. The degree items
// show the code, a space and the text, and entradaUnidade takes the first two characters back as
// the degree, so the code must stay in front: "12 Texto" is read as "12".
Profissional profissional(QWidget *pai, QObject *filtro, const QList<GuiaCodigos::Item> &graus)
{
    Profissional p;
    p.lkpProfissional = nomeado(new QComboBox(pai), "lkpProfissional");
    p.lkpProfissional->installEventFilter(filtro);
    p.lkpGrauPart = nomeado(new QComboBox(pai), "lkpGrauPart");
    for (const GuiaCodigos::Item &g : graus)
        p.lkpGrauPart->addItem(g.codigo + QLatin1Char(' ') + g.texto, g.codigo);
    p.editCPFCodigoOP = nomeado(new QLineEdit(pai), "editCPFCodigoOP");
    return p;
}

} // namespace ProcedimentosSADTPecas

ProcedimentosSADTTela::ProcedimentosSADTTela(QWidget *parent) : TLinhaProcedimentoDialogo(parent) {}

ProcedimentosSADTTela::~ProcedimentosSADTTela() = default;

void ProcedimentosSADTTela::montaTela(QDialog *dialogo, const QList<GuiaCodigos::Item> &graus)
{
    montaTela(dialogo, graus, Textos());
}

// Creates the widgets and stores them in the members without connecting any signal. `dialogo`
// becomes their parent and so owns them.
void ProcedimentosSADTTela::montaTela(QDialog *dialogo, const QList<GuiaCodigos::Item> &graus, const Textos &textos)
{
    namespace P = ProcedimentosSADTPecas;
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto *titulo = P::titulo(dialogo, textos.titulo);

    const P::Busca pecas = P::busca(dialogo);
    editBusca = pecas.editBusca;
    btnBusca = pecas.btnBusca;
    DBGrid1 = pecas.DBGrid1;
    lbMaxRegistros = pecas.lbMaxRegistros;
    lbNomeProcedimentoSelecionado = pecas.lbNomeProcedimentoSelecionado;
    auto *instrucao =
        named(new QLabel(QStringLiteral("Inclua o procedimento de maior porte primeiro."), dialogo), "lblInstrucao");

    // The dialog is passed twice: as the parent and as the event filter of the professional combo.
    const P::Profissional prof = P::profissional(dialogo, dialogo, graus);
    lkpProfissional = prof.lkpProfissional;
    lkpProfissional->setMaxVisibleItems(15);
    lkpProfissional->setMinimumWidth(320);
    lkpGrauPart = prof.lkpGrauPart;
    editCPFCodigoOP = prof.editCPFCodigoOP;
    ckbMedicoNao =
        named(new QCheckBox(QStringLiteral("Não incluir médico com os procedimentos"), dialogo), "ckbMedicoNao");

    editVrMedico = caixaDinheiro(dialogo, "editVrMedico");
    editVrFilme = caixaDinheiro(dialogo, "editVrFilme");
    editVrUCO = caixaDinheiro(dialogo, "editVrUCO");
    editredAcres = named(new QDoubleSpinBox(dialogo), "editredAcres");
    // One decimal and a minimum of 1.0 apply to values set from code too: a factor of 0 turns into
    // 1.0 and the calculation uses that, since it reads the box.
    editredAcres->setDecimals(1);
    editredAcres->setRange(1.0, 99.9);
    editredAcres->setSingleStep(0.1);
    editredAcres->setButtonSymbols(QAbstractSpinBox::NoButtons);

    rbVia = P::opcoes(dialogo, "rbVia", textos.legendaVia, P::textosVia());
    rbTecnica = P::opcoes(dialogo, "rbTecnica", QStringLiteral("Técnica"), P::textosTecnica());

    editQtde = named(new QSpinBox(dialogo), "editQtde");
    // Zero must stay in the range, because CarregaDadosProcedimento sets it for each newly shown
    // procedure.
    editQtde->setRange(0, 99);
    editQtde->setButtonSymbols(QAbstractSpinBox::NoButtons);
    lbPorcMedico = named(new QLabel(QStringLiteral("0%"), dialogo), "lbPorcMedico");
    editTotalProced = caixaLeitura(dialogo, "editTotalProced");
    lbPorcVia = named(new QLabel(QStringLiteral("100%"), dialogo), "lbPorcVia");
    lbPorcUco = named(new QLabel(QStringLiteral("0%"), dialogo), "lbPorcUco");
    editVrUCOCalc = caixaLeitura(dialogo, "editVrUCOCalc");
    editValorUnit = caixaLeitura(dialogo, "editValorUnit");
    editValorTotal = caixaLeitura(dialogo, "editValorTotal");

    DBGrid2 = named(new QTableView(dialogo), "DBGrid2");
    Button2 = named(new QPushButton(QStringLiteral("Salvar"), dialogo), "Button2");
    Button1 = named(new QPushButton(QStringLiteral("Remover"), dialogo), "Button1");
    btnFecha = named(new QPushButton(QStringLiteral("Fechar"), dialogo), "btnFecha");
    for (QPushButton *b : {Button2, Button1, btnFecha})
        b->setAutoDefault(false);

    auto *busca = new QHBoxLayout;
    busca->addWidget(editBusca, 1);
    busca->addWidget(btnBusca);
    busca->addWidget(instrucao);

    auto *profissional = new QFormLayout;
    profissional->addRow(QStringLiteral("Profissional"), lkpProfissional);
    profissional->addRow(QStringLiteral("Grau de participação"), lkpGrauPart);
    profissional->addRow(QStringLiteral("CPF OU COD. OP."), editCPFCodigoOP);
    profissional->addRow(ckbMedicoNao);

    // value(i) gives an empty string past the end of the list, so a shorter caption list leaves a
    // row without a label and doesn't stop the dialog. The same holds for rotulosCalculo below.
    const QStringList &rv = textos.rotulosValores;
    auto *valores = new QFormLayout;
    valores->addRow(rv.value(0), editVrMedico);
    valores->addRow(rv.value(1), editredAcres);
    valores->addRow(rv.value(2), editVrFilme);
    valores->addRow(rv.value(3), editVrUCO);

    const QStringList &rc = textos.rotulosCalculo;
    auto *calculo = new QFormLayout;
    auto *medico = new QHBoxLayout;
    medico->addWidget(lbPorcMedico);
    medico->addWidget(editTotalProced, 1);
    calculo->addRow(rc.value(0), medico);
    calculo->addRow(rc.value(1), lbPorcVia);
    auto *uco = new QHBoxLayout;
    uco->addWidget(lbPorcUco);
    uco->addWidget(editVrUCOCalc, 1);
    calculo->addRow(rc.value(2), uco);
    calculo->addRow(rc.value(3), editValorUnit);
    calculo->addRow(rc.value(4), editValorTotal);
    calculo->addRow(QStringLiteral("Informe a quantidade:"), editQtde);

    // The professional, the values, the options and the calculation wrap on a narrow screen.
    auto *meio = named(new QWidget(dialogo), "pnlValores");
    auto *fluxo = new Forms::FlowLayout(meio);
    fluxo->setContentsMargins(0, 0, 0, 0);
    fluxo->addWidget(blocoDe(meio, profissional));
    fluxo->addWidget(blocoDe(meio, valores));
    fluxo->addWidget(rbVia);
    fluxo->addWidget(rbTecnica);
    fluxo->addWidget(blocoDe(meio, calculo));

    auto *botoes = new QHBoxLayout;
    if (!textos.legendaGrade.isEmpty())
        botoes->addWidget(named(new QLabel(textos.legendaGrade, dialogo), "lblIncluidos"));
    botoes->addStretch(1);
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);
    botoes->addWidget(btnFecha);

    auto *principal = new QVBoxLayout(dialogo);
    principal->addWidget(titulo);
    principal->addLayout(busca);
    principal->addWidget(DBGrid1, 1);
    principal->addWidget(lbMaxRegistros);
    // Without a caption the name label goes straight into the column; with one, the two share a
    // row and the name takes the remaining width.
    if (textos.rotuloSelecionado.isEmpty()) {
        principal->addWidget(lbNomeProcedimentoSelecionado);
    } else {
        auto *selecionado = new QHBoxLayout;
        selecionado->addWidget(new QLabel(textos.rotuloSelecionado, dialogo));
        selecionado->addWidget(lbNomeProcedimentoSelecionado, 1);
        principal->addLayout(selecionado);
    }
    principal->addWidget(meio);
    principal->addWidget(DBGrid2, 1);
    Forms::keepRows(DBGrid1, 3);
    Forms::keepRows(DBGrid2, 3);
    Forms::resizeWithin(dialogo, 1340, 660); // room for the values in two rows
    principal->addLayout(botoes);
}

// Needs the widgets of montaTela, since it dereferences them.
void ProcedimentosSADTTela::ligaTela()
{
    ligaBase();
    using T = ProcedimentosSADTTela;
    CatalogDataset *dsProcedimento = DmClinica->dsProcedimento;
    // Both signals are needed: one reports a move to another row, the other a new set of rows,
    // which may also be empty.
    Forms::connectHandler(dsProcedimento, &Dataset::currentRowChanged, this, &T::dExibeProcedimentoDataChange);
    Forms::connectHandler(dsProcedimento, &Dataset::rowsReset, this, &T::dExibeProcedimentoDataChange);
    Forms::connectHandler(DBGrid1, &QTableView::clicked, this, [this] { editQtde->setFocus(); });
    // valueChanged also fires on setValue from code, which is why CalculaTotal checks
    // LiberaCalculo first.
    for (QDoubleSpinBox *c : {editVrMedico, editVrFilme, editVrUCO, editredAcres})
        Forms::connectHandler(c, &QDoubleSpinBox::valueChanged, this, &T::CalculaTotal);
    // idClicked comes from clicks and not from setChecked, so it reports the user's choice of an
    // option.
    Forms::connectHandler(rbVia->grupo(), &QButtonGroup::idClicked, this, &T::CalculaTotal);
    Forms::connectHandler(lkpGrauPart, &QComboBox::currentIndexChanged, this, &T::CalculaTotal);
    Forms::connectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Forms::connectHandler(btnFecha, &QPushButton::clicked, this, [this] { reject(); });
}

// The operator's percentages are read first, as every later price uses them, and the flag is
// opened last, so that resetting the boxes starts no calculation. If a step throws, those after it
// are skipped, including the opening of the flag.
void ProcedimentosSADTTela::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Forms::guarded([this] {
        m_operadora = lePercentuais(*DmClinica->UniConnectionCliente, cliIdBusca(), opIdPercentuais());
        aoMostrar();
        DmClinica->dsProcedimento->close();
        editBusca->clear();
        editQtde->setValue(1);
        editValorUnit->setText(dinheiro(Dinheiro()));
        editValorTotal->setText(dinheiro(Dinheiro()));
        editVrMedico->setValue(0);
        LiberaCalculo = true;
    });
}

// Closes the flag before the dialog ends, so that a later change to the shared dataset's prices or
// to a box triggers no calculation in a closed dialog. The close button gets here too, through
// reject().
void ProcedimentosSADTTela::done(int result)
{
    LiberaCalculo = false;
    QDialog::done(result);
}

void ProcedimentosSADTTela::dExibeProcedimentoDataChange()
{
    if (temProcedimento())
        CarregaDadosProcedimento();
    else
        lbNomeProcedimentoSelecionado->setText(QStringLiteral("Nenhum"));
}

// Copies the current catalog row into the boxes with the calculation held back, then calculates
// once. Otherwise each setValue could show a price mixing the new procedure's values with the
// previous one's.
void ProcedimentosSADTTela::CarregaDadosProcedimento()
{
    rbTecnica->setItemIndex(0);
    LiberaCalculo = false;
    // The destructor reopens the flag on every way out, including the early return and an
    // exception; a flag left closed would stop the price from following later edits.
    struct Libera
    {
        bool &porta;
        ~Libera() { porta = true; }
    } libera{LiberaCalculo};
    if (!temProcedimento()) {
        editQtde->setValue(0);
        editValorUnit->setText(dinheiro(Dinheiro()));
        editValorTotal->setText(dinheiro(Dinheiro()));
        editVrFilme->setValue(0);
        editVrUCO->setValue(0);
        editVrMedico->setValue(0);
        lbNomeProcedimentoSelecionado->setText(QStringLiteral("Nenhum"));
        return;
    }
    const CatalogDataset *ds = DmClinica->dsProcedimento;
    editQtde->setValue(0);
    editVrFilme->setValue(DinheiroBanco::le(ds->value("Pro_VrFilme")).emReais());
    editVrUCO->setValue(ds->value("pro_UcoValor").toDouble());
    editVrMedico->setValue(ds->value("Pro_VrMedico").toDouble());
    editredAcres->setValue(fatorInicial());
    // Must come before CalculaTotal, which returns at once while the flag is closed; the guard
    // would reopen it only when the method ends.
    LiberaCalculo = true;
    CalculaTotal();
    lbNomeProcedimentoSelecionado->setText(ds->value("Pro_Nome").toString());
}

// Takes a snapshot of the inputs of one unit's price. Quantity and technique are not among them,
// so going from 1 to 3 units leaves the displayed prices as they are.
EntradaUnidade ProcedimentosSADTTela::entradaUnidade() const
{
    EntradaUnidade e;
    // Relies on the item text starting with a two-character code. With nothing selected the text,
    // and so the degree, is empty.
    e.grau = lkpGrauPart->currentText().left(2);
    e.codigo = DmClinica->dsProcedimento->value("Pro_Codigo").toString().trimmed();
    // the professional the line is written with (none without the doctor), so a unit is counted
    // as the recalculation counts it later
    const bool semProfissional = ckbMedicoNao->isChecked() || lkpProfissional->currentIndex() < 0;
    e.codOpCPF = semProfissional ? QString() : editCPFCodigoOP->text();
    e.vrMedico = editVrMedico->value();
    e.vrUco = editVrUCO->value();
    e.vrFilme = Dinheiro::deReais(editVrFilme->value());
    e.fator = editredAcres->value();
    e.itemVia = rbVia->itemIndex();
    e.operadora = m_operadora;
    return e;
}

// The calculation may return another via item than the one selected, and the options then move to
// it so that the screen matches the price.
void ProcedimentosSADTTela::mostraPreco(const PrecoUnidade &u)
{
    if (u.itemVia != rbVia->itemIndex())
        rbVia->setItemIndex(u.itemVia);
    editValorTotal->setText(dinheiro(u.preco.vrTotal));
    lbPorcUco->setText(u.preco.porcUco);
    editVrUCOCalc->setText(dinheiro(u.preco.vrUco));
    editValorUnit->setText(dinheiro(u.preco.vrUnit));
    editTotalProced->setText(dinheiro(u.preco.base));
    // Only %1 is replaced and the last % stays as text: 70 gives "70%". porcUco above is shown as
    // it comes, while porcGrau below gets its sign added here.
    lbPorcVia->setText(QStringLiteral("%1%").arg(u.percVia));
    lbPorcMedico->setText(u.preco.porcGrau + QLatin1Char('%'));
}

// With the flag closed or no current procedure it returns without touching the labels, so the last
// displayed price remains.
void ProcedimentosSADTTela::CalculaTotal()
{
    if (!LiberaCalculo || !temProcedimento())
        return;
    mostraPreco(calculaPreco(entradaUnidade()));
}
