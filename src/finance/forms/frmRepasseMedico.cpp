/*
 * Runs the payout screen: RepasseAba, used twice, gathers a doctor's pending payouts into open
 * lots, and RepassePagamentoAba pays, reopens and prints lots. The DmClinica datasets hold the
 * working state: whether they are open, their parameters and their current row decide what grids,
 * sums and menus show. Writes go through RepasseLotes, RepasseMovimento and RepassePagamento, and
 * afterwards the datasets are closed and opened again. TRepasseMedico builds the tabs, puts them
 * in their empty start state and lets a payment refresh the doctor lists of the gathering tabs.
 */
#include "frmRepasseMedico.h"

#include "AppError.h"
#include "Clock.h"
#include "CatalogDataset.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "Dataset.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "RepasseMovimento.h"
#include "RepassePagamento.h"
#include "Session.h"
#include "frmimpRepasseNovo.h"
#include "myProcsNumeros.h"
#include "ScrollHelpers.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

using namespace Repasse;

namespace {

const QString kDormian = QStringLiteral("DORMIAN");

// Hands back the same pointer with its own type, so a widget is created, named and stored in a
// single expression.
template <class W> W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

// Turns a colour name of the payout rules into its RGB value. Nenhuma leaves the switch and gives
// an invalid QColor, which comTextoBranco tests for.
QColor cor(Repasse::Cor c)
{
    switch (c) {
    case Repasse::Cor::Oliva:
        return QColor(128, 128, 0);
    case Repasse::Cor::Verde:
        return QColor(0, 128, 0);
    case Repasse::Cor::Laranja:
        return QColor(255, 128, 0);
    case Repasse::Cor::Vermelha:
        return QColor(255, 0, 0);
    case Repasse::Cor::Azul:
        return QColor(0, 0, 255);
    case Repasse::Cor::Verdeazulado:
        return QColor(0, 128, 128);
    case Repasse::Cor::Nenhuma:
        break;
    }
    return {};
}

// White text goes only with a real background. For Cor::Nenhuma the colour is invalid and an empty
// RowColors comes back, so white text is not forced on an uncoloured row.
RowColors comTextoBranco(Repasse::Cor c)
{
    const QColor fundo = cor(c);
    return fundo.isValid() ? RowColors{fundo, Qt::white} : RowColors{};
}

// Legend label in the same colour that cor() gives the grid rows, so a change of colour there
// reaches legend and rows together.
QLabel *legendaRepasse(const QString &texto, Repasse::Cor c, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    // A label does not paint its own background by default; without this the Window colour set
    // below would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, cor(c));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setMargin(2);
    return l;
}

// Money column, right-aligned so that the decimal places line up. Both texts are read as UTF-8
// because titles carry accents.
GridColumn dinheiro(const char *campo, const char *titulo)
{
    GridColumn c(QString::fromUtf8(campo), QString::fromUtf8(titulo));
    c.displayFormat = QStringLiteral("R$ #,##0.00");
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

// Date column in day, month, year order; the alignment stays at the column's default.
GridColumn dia(const char *campo, const char *titulo)
{
    GridColumn c(QString::fromUtf8(campo), QString::fromUtf8(titulo));
    c.displayFormat = QStringLiteral("dd/mm/yyyy");
    return c;
}

// Text for the value boxes, which centavos() reads back later. 123450 cents is formatted as
// "1.234,50" and the grouping dot is then taken out.
QString textoMoeda(qint64 centavos)
{
    return Forms::textoValor(Dinheiro::deCentavos(centavos)).remove(QLatin1Char('.')); // "1234,50"
}

// Typed money in cents; nothing when it cannot be read or is negative.
std::optional<qint64> centavos(const QString &texto)
{
    // A blank box counts as nothing typed, whatever leDinheiro would make of it.
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Dinheiro> v = Forms::leDinheiro(texto);
    // Zero passes here and comes back as 0 cents; incluiExtra refuses it on its own.
    if (!v || *v < Dinheiro())
        return std::nullopt;
    return v->centavos();
}

// Date box shared by the tabs: calendar popup and a four-digit year.
QDateEdit *campoData(QWidget *parent, const char *nome)
{
    auto *d = nomeado(new QDateEdit(parent), nome);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// Enter in a box moves to the next one, its text selected.
class EnterAvanca : public QObject
{
public:
    // The filter is a child of the box it watches and is destroyed with it, which is why callers
    // may drop the pointer that new returns.
    EnterAvanca(QLineEdit *de, std::function<QLineEdit *()> para) : QObject(de), m_para(std::move(para))
    {
        de->installEventFilter(this);
    }
    // Catches Return and the keypad's Enter before the box sees them; other events go on to the
    // base class.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                // The target is asked for at each key press, so the answer can depend on which
                // boxes are visible at that moment. A null target leaves the focus where it is.
                if (QLineEdit *alvo = m_para()) {
                    alvo->setFocus();
                    alvo->selectAll();
                }
                // The key counts as handled even without a target, so the box does not process it
                // as well.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<QLineEdit *()> m_para;
};

} // namespace

// Builds one gathering tab from the names in Nomes: datasets are looked up by name, and widgets
// take the names as object names. convenio() decides whether the tab gets the date range, the
// extra columns and the "Honorário" legend. No dataset is opened here; prepara does the first load
// once the handlers are connected.
RepasseAba::RepasseAba(const Nomes &n, QWidget *parent) : QWidget(parent), m_nomes(n)
{
    auto ds = [](const char *nome) { return DmClinica->dataset(QString::fromLatin1(nome)); };
    dsMedicos = ds(n.dsMedicos);
    dsPendentes = ds(n.dsPendentes);
    dsSomaPendente = ds(n.dsSomaPendente);
    dsLotes = ds(n.dsLotes);
    dsItens = ds(n.dsItens);
    dsSomaLote = ds(n.dsSomaLote);

    medico = nomeado(new QComboBox(this), n.medico);
    libera = campoData(this, n.libera);
    // The two range boxes are created for the insurer tab alone, so each later use of them in this
    // class stands behind the same convenio() test.
    if (convenio()) {
        dataIni = campoData(this, n.dataIni);
        dataFim = campoData(this, n.dataFim);
    }
    btnPesquisar = nomeado(new QPushButton(QStringLiteral("Pesquisar"), this), n.pesquisar);
    btnCriaLote = nomeado(new QPushButton(QStringLiteral("Criar lote"), this), n.criaLote);
    gradePendentes = nomeado(new QTableView(this), n.pendentes);
    lbSomaPendente = nomeado(new QLabel(this), n.somaPendente);
    painel = nomeado(new QGroupBox(this), n.painel);
    auto *grupoTipo = nomeado(new QGroupBox(QStringLiteral("Tipo de Inclusão"), painel), n.tipo);
    auto *lt = new QHBoxLayout(grupoTipo);
    int i = 0;
    // The order is the type number that tipoEscolhido returns and incluiExtra passes on: 0
    // Cobrança, 1 Recebimento, 2 Impostos. escolheTipo compares with 2, so a new entry belongs at
    // the end.
    for (const char *t : {"Cobrança", "Recebimento", "Impostos"}) {
        auto *r = new QRadioButton(QString::fromUtf8(t), grupoTipo);
        r->setObjectName(QLatin1String(n.tipo) + QLatin1Char('_') + QString::number(i++));
        tipos << r;
        lt->addWidget(r);
    }
    editDescricao = nomeado(new QLineEdit(painel), n.descricao);
    // The box stops the typing at the limit, so incluiExtra has no length check of its own.
    editDescricao->setMaxLength(Repasse::kMaxDescricao);
    editPerc = nomeado(new QLineEdit(painel), n.perc);
    editVrUnit = nomeado(new QLineEdit(painel), n.vrUnit);
    editQtde = nomeado(new QLineEdit(painel), n.qtde);
    // At most four digits, so 9999 is the largest quantity and toInt cannot overflow. An empty box
    // is accepted too and counts as 0. The validator belongs to the box.
    editQtde->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), editQtde));
    editVrTotal = nomeado(new QLineEdit(painel), n.vrTotal);
    // Filled by calculaTotal and never typed; incluiExtra sends unit value and quantity, not this
    // text.
    editVrTotal->setReadOnly(true);
    btnIncluir = nomeado(new QPushButton(QStringLiteral("Incluir"), painel), n.incluir);
    gradeItens = nomeado(new QTableView(this), n.itens);
    lbQtdeLote = nomeado(new QLabel(this), n.qtdeLote);
    lbValorLote = nomeado(new QLabel(this), n.valorLote);
    gradeLotes = nomeado(new QTableView(this), n.lotes);
    for (QTableView *g : {gradePendentes, gradeItens, gradeLotes})
        Forms::keepRows(g, 3);
    for (QTableView *g : {gradePendentes, gradeItens, gradeLotes}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Makes the grid emit customContextMenuRequested, on which the popup handlers at the end
        // of this constructor rely.
        g->setContextMenuPolicy(Qt::CustomContextMenu);
    }

    menuPendentes = new QMenu(this);
    acIncluirSelecionado = menuPendentes->addAction(QStringLiteral("Incluir o Selecionado"));
    acIncluirTodos = menuPendentes->addAction(QStringLiteral("Incluir Todos"));
    menuItens = new QMenu(this);
    acRemoverSelecionado = menuItens->addAction(QStringLiteral("Remover o Selecionado"));
    acRemoverTodos = menuItens->addAction(QStringLiteral("Remover Todos"));
    acOutrasCobrancas = menuItens->addAction(QStringLiteral("Incluir Outras Cobranças"));
    menuLotes = new QMenu(this);
    acRemoverLote = menuLotes->addAction(QStringLiteral("Remover Lote"));

    // grids
    auto *gPend = new DatasetGrid(gradePendentes, dsPendentes, this);
    // The tabs read different queries: the insurer rows carry the procedure with its fee, film and
    // UCO values, the private rows just the amount received.
    if (convenio())
        gPend->setColumns({{QStringLiteral("Con_Codigo"), QStringLiteral("Consulta")},
                           dia("Con_Data", "Data"),
                           {QStringLiteral("Con_Hora"), QStringLiteral("Hora")},
                           {QStringLiteral("Pac_Nome"), QStringLiteral("Paciente")},
                           dinheiro("Valor Procedimento", "Valor Cobrado"),
                           dinheiro("Valor Filme", "Valor Filme"),
                           dinheiro("Valor UCO", "Valor UCO"),
                           dinheiro("Valor Final Repasse", "Valor Final Repasse"),
                           {QStringLiteral("Nome do Procedimento"), QStringLiteral("Nome do Procedimento")},
                           {QStringLiteral("Op_Fantasia"), QStringLiteral("Convênio")}});
    else
        gPend->setColumns({{QStringLiteral("Con_Codigo"), QStringLiteral("Consulta")},
                           dia("Con_Data", "Data"),
                           {QStringLiteral("Con_Hora"), QStringLiteral("Hora")},
                           {QStringLiteral("Pac_Nome"), QStringLiteral("Paciente")},
                           dinheiro("rec_ValorRecebido", "Valor Recebido"),
                           {QStringLiteral("Op_Fantasia"), QStringLiteral("Convênio")}});
    gPend->model()->setRowColors(
        [](const GridRow &r) { return comTextoBranco(corPendente(r.text(QStringLiteral("Con_Origem")))); });

    auto *gItens = new DatasetGrid(gradeItens, dsItens, this);
    // Kept in a list of its own because the insurer tab inserts one more column before the grid
    // receives it.
    QList<GridColumn> colItens = {{QStringLiteral("Con_Codigo"), QStringLiteral("Consulta")},
                                  dia("Con_Data", "Data"),
                                  {QStringLiteral("Con_Hora"), QStringLiteral("Hora")},
                                  {QStringLiteral("Pac_Nome"), QStringLiteral("Paciente")},
                                  dinheiro("Pro_VrUnit", "Vr. Unit"),
                                  {QStringLiteral("Pro_Qtde"), QStringLiteral("Qtde")},
                                  dinheiro("Pro_VrTotal", "Vt. Total"),
                                  {QStringLiteral("Op_Fantasia"), QStringLiteral("Convênio")},
                                  {QStringLiteral("Rep_TipoEquipe"), QStringLiteral("Tipo")}};
    // Index 4 is the place right after the patient: Consulta 0, Data 1, Hora 2, Paciente 3.
    // Columns inserted before it would shift this number.
    if (convenio())
        colItens.insert(4, {QStringLiteral("Pro_Nome"), QStringLiteral("Nome do Procedimento")});
    gItens->setColumns(colItens);
    gItens->model()->setRowColors(
        [](const GridRow &r) { return comTextoBranco(corItem(r.text(QStringLiteral("Con_Tipo")))); });

    auto *gLotes = new DatasetGrid(gradeLotes, dsLotes, this);
    gLotes->setColumns({dia("Rep_DataLote", "Data do Lote"),
                        dia("RepDataPagamento", "Data para Pagamento"),
                        {QStringLiteral("Rep_QtdeProcedimentos"), QStringLiteral("Quantidade Ítens")},
                        dinheiro("RepVrTotal", "Valor Total:")});
    // Today is read inside the callback, so a lot is judged against the day on which the row is
    // coloured and not against the day the tab was built.
    gLotes->model()->setRowColors([](const GridRow &r) {
        return comTextoBranco(corLote(r.text(QStringLiteral("Rep_Status")),
                                      r.value(QStringLiteral("RepDataPagamento")).toDate(), Clock::today()));
    });

    // layout
    auto *principal = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Selecione o médico:"), this));
    barra->addWidget(medico, 1);
    barra->addWidget(new QLabel(QStringLiteral("Informe a data em que o lote sera pago:"), this));
    barra->addWidget(libera);
    if (convenio()) {
        barra->addWidget(new QLabel(QStringLiteral("Intervalo:"), this));
        barra->addWidget(dataIni);
        barra->addWidget(new QLabel(QStringLiteral("até"), this));
        barra->addWidget(dataFim);
    }
    barra->addWidget(btnPesquisar);
    barra->addWidget(btnCriaLote);
    principal->addLayout(barra);
    principal->addWidget(new QLabel(n.legendaPendentes, this));
    principal->addWidget(gradePendentes, 2);
    auto *somaP = new QHBoxLayout;
    somaP->addWidget(legendaRepasse(QStringLiteral("Exame"), Repasse::Cor::Oliva, this));
    somaP->addWidget(legendaRepasse(QStringLiteral("Consulta"), Repasse::Cor::Verde, this));
    if (convenio())
        somaP->addWidget(legendaRepasse(QStringLiteral("Honorário"), Repasse::Cor::Laranja, this));
    somaP->addStretch(1);
    principal->addLayout(somaP);

    auto *lp = new QGridLayout(painel);
    lp->addWidget(new QLabel(QStringLiteral("Utilize os campos abaixo para incluir outras cobranças. (Pagamento de "
                                            "aluguéis, descontos de impostos, etc.)"),
                             painel),
                  0, 0, 1, 6);
    // Spans rows 1 and 2, so the radio buttons stand beside both the captions and the boxes below
    // them.
    lp->addWidget(grupoTipo, 1, 0, 2, 1);
    lp->addWidget(new QLabel(QStringLiteral("Descrição:"), painel), 1, 1);
    lp->addWidget(editDescricao, 2, 1);
    lp->addWidget(new QLabel(QStringLiteral("% (Sobre o total)"), painel), 1, 2);
    lp->addWidget(editPerc, 2, 2);
    lp->addWidget(new QLabel(QStringLiteral("Vr. Unit"), painel), 1, 3);
    lp->addWidget(editVrUnit, 2, 3);
    lp->addWidget(new QLabel(QStringLiteral("Qtde:"), painel), 1, 4);
    lp->addWidget(editQtde, 2, 4);
    lp->addWidget(new QLabel(QStringLiteral("Vr. Total"), painel), 1, 5);
    lp->addWidget(editVrTotal, 2, 5);
    lp->addWidget(btnIncluir, 2, 6);
    principal->addWidget(painel);

    auto *cabItens = new QHBoxLayout;
    cabItens->addWidget(
        new QLabel(QStringLiteral("Repasses presentes no lote  (Clique com o botão direito para mais opções)"), this));
    cabItens->addStretch(1);
    cabItens->addWidget(new QLabel(convenio() ? QStringLiteral("Valor Total") : QStringLiteral("Valor Total:"), this));
    cabItens->addWidget(lbSomaPendente);
    principal->addLayout(cabItens);
    principal->addWidget(gradeItens, 2);
    auto *somaL = new QHBoxLayout;
    somaL->addWidget(legendaRepasse(QStringLiteral("Exame"), Repasse::Cor::Oliva, this));
    somaL->addWidget(legendaRepasse(QStringLiteral("Consulta"), Repasse::Cor::Verde, this));
    if (convenio())
        somaL->addWidget(legendaRepasse(QStringLiteral("Honorário"), Repasse::Cor::Laranja, this));
    somaL->addWidget(legendaRepasse(QStringLiteral("Imposto"), Repasse::Cor::Vermelha, this));
    somaL->addWidget(legendaRepasse(QStringLiteral("Cobrança"), Repasse::Cor::Azul, this));
    somaL->addWidget(legendaRepasse(QStringLiteral("Recebimento"), Repasse::Cor::Verdeazulado, this));
    somaL->addStretch(1);
    somaL->addWidget(new QLabel(QStringLiteral("Qtde:"), this));
    somaL->addWidget(lbQtdeLote);
    somaL->addWidget(new QLabel(QStringLiteral("Valor Total:"), this));
    somaL->addWidget(lbValorLote);
    principal->addLayout(somaL);
    principal->addWidget(
        new QLabel(QStringLiteral("Lotes (Somente lotes não pagos) (Clique com o botão direito para mais opções)"), this));
    principal->addWidget(gradeLotes, 1);
    auto *legLotes = new QHBoxLayout;
    legLotes->addWidget(legendaRepasse(QStringLiteral("Lote com repasse vencido"), Repasse::Cor::Vermelha, this));
    legLotes->addWidget(legendaRepasse(QStringLiteral("Lote aberto"), Repasse::Cor::Oliva, this));
    legLotes->addStretch(1);
    principal->addLayout(legLotes);

    // handlers
    Forms::connectHandler(btnPesquisar, &QPushButton::clicked, this, &RepasseAba::pesquisar);
    Forms::connectHandler(btnCriaLote, &QPushButton::clicked, this, &RepasseAba::criaLote);
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &RepasseAba::incluiExtra);
    Forms::connectHandler(acRemoverLote, &QAction::triggered, this, &RepasseAba::removeLote);
    Forms::connectHandler(acOutrasCobrancas, &QAction::triggered, this, [this] { painel->show(); });
    Forms::connectHandler(acIncluirSelecionado, &QAction::triggered, this, [this] { incluiPendentes(false); });
    Forms::connectHandler(acIncluirTodos, &QAction::triggered, this, [this] { incluiPendentes(true); });
    Forms::connectHandler(acRemoverSelecionado, &QAction::triggered, this, [this] { removeItens(false); });
    Forms::connectHandler(acRemoverTodos, &QAction::triggered, this, [this] { removeItens(true); });
    // mostraLote takes the lot from the current row of dsLotes and not from the clicked index.
    Forms::connectHandler(gradeLotes, &QTableView::clicked, this, [this] { mostraLote(); });
    // Switching from one type to another fires toggled twice, once for each button. escolheTipo
    // reads the buttons afresh each time, so the last call leaves the right boxes visible.
    for (QRadioButton *r : tipos)
        Forms::connectHandler(r, &QRadioButton::toggled, this, [this] { escolheTipo(); });
    // textEdited comes from typing alone, so the "0" that limpaCampos writes does not recalculate
    // the unit value. The two boxes below use textChanged, because the unit value that
    // calculaPercentual writes must also reach the total.
    Forms::connectHandler(editPerc, &QLineEdit::textEdited, this, &RepasseAba::calculaPercentual);
    Forms::connectHandler(editVrUnit, &QLineEdit::textChanged, this, &RepasseAba::calculaTotal);
    Forms::connectHandler(editQtde, &QLineEdit::textChanged, this, &RepasseAba::calculaTotal);
    const std::pair<QTableView *, QMenu *> menus[] = {
        {gradePendentes, menuPendentes}, {gradeItens, menuItens}, {gradeLotes, menuLotes}};
    for (const auto &[grade, menu] : menus)
        Forms::connectHandler(grade, &QWidget::customContextMenuRequested, this, [this, grade, menu](const QPoint &p) {
            // The entries are set right before the menu opens, so they match the rows present at
            // that moment.
            atualizaMenus();
            // For a scroll area the position is given in viewport coordinates; mapping it from the
            // table itself would shift the menu by the header.
            menu->popup(grade->viewport()->mapToGlobal(p));
        });
    // Enter walks through the boxes of the private tab only: description, then percentage if it is
    // visible, else unit value, then quantity. On the quantity box no filter is set.
    if (!convenio()) {
        new EnterAvanca(editDescricao, [this] { return editPerc->isVisible() ? editPerc : editVrUnit; });
        new EnterAvanca(editPerc, [this] { return editVrUnit; });
        new EnterAvanca(editVrUnit, [this] { return editQtde; });
    }
}

// A combo box without a selection has empty text and gives 0, which pesquisar takes as no doctor
// chosen.
qint64 RepasseAba::medicoEscolhido() const
{
    return medico->currentText().isEmpty() ? 0 : medico->currentData().toLongLong();
}

// Gives 0 when the list is closed or has no row. The test comes first so that the field is not
// read without a current row; callers treat 0 or less as no lot.
qint64 RepasseAba::loteAtual() const
{
    return dsLotes->isOpen() && !dsLotes->isEmpty() ? dsLotes->value(QStringLiteral("Rep_Codigo")).toLongLong() : 0;
}

// Position of the checked type, or -1 while none is checked, as after limpaCampos.
int RepasseAba::tipoEscolhido() const
{
    for (int i = 0; i < tipos.size(); ++i)
        if (tipos.at(i)->isChecked())
            return i;
    return -1;
}

// Puts the tab back to its empty start: datasets closed, entry boxes reset, dates at their
// defaults, no doctor chosen. Sums and menus come last because they read the datasets closed at
// the top, and so show zeros and disabled actions.
void RepasseAba::prepara()
{
    for (CatalogDataset *d : {dsPendentes, dsSomaPendente, dsItens, dsSomaLote, dsLotes})
        d->close();
    limpaCampos();
    const QDate hoje = Clock::today();
    libera->setDate(hoje);
    if (convenio()) {
        // The default range runs from 30 days ago to today, both included: on 31 March it starts
        // on 1 March.
        dataIni->setDate(hoje.addDays(-30));
        dataFim->setDate(hoje);
    }
    // recarregaMedicos keeps the doctor it finds selected, so the box is emptied first to start
    // without one.
    medico->clear();
    recarregaMedicos();
    mostraSomas();
    atualizaMenus();
}

// Reads the clinic's doctor list again and keeps the current choice where possible. Besides
// prepara, the payment tab triggers it after saving or reopening, when the user may already have a
// doctor selected here.
void RepasseAba::recarregaMedicos()
{
    // Must be read before clear(), which drops the selection.
    const qint64 escolhido = medicoEscolhido();
    dsMedicos->close();
    dsMedicos->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsMedicos->open();
    medico->clear();
    for (dsMedicos->first(); !dsMedicos->eof(); dsMedicos->next())
        medico->addItem(dsMedicos->value(QStringLiteral("Med_Nome")).toString(), dsMedicos->value(QStringLiteral("Med_ID")));
    // Adding the first item to an empty box selects it, so the index is always set explicitly.
    // findData gives -1 for a doctor no longer in the list, which leaves the box without a choice.
    medico->setCurrentIndex(escolhido > 0 ? medico->findData(escolhido) : -1);
}

// Resets the entry of other charges and hides it; acOutrasCobrancas shows the panel again. The
// boxes inside stay hidden until a type is picked.
void RepasseAba::limpaCampos()
{
    for (QRadioButton *r : tipos) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for a moment. Without this the old type would stay chosen.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    // Unchecking a button already hides these through escolheTipo, but if none was checked there
    // is no signal, so they are hidden here in any case.
    for (QWidget *w : std::initializer_list<QWidget *>{editPerc, editDescricao, editVrUnit, editQtde, editVrTotal, btnIncluir})
        w->hide();
    editDescricao->clear();
    editVrUnit->setText(textoMoeda(0));
    editQtde->setText(QStringLiteral("0"));
    editPerc->setText(QStringLiteral("0"));
    // The lines above reach calculaTotal only when a text really changes, so the total is set to
    // zero directly as well.
    editVrTotal->setText(textoMoeda(0));
    painel->hide();
}

// Enables the entries by what the datasets hold: the pending ones need a pending row, the item
// ones a row in the current lot. acOutrasCobrancas is among the latter, so the extra-charge panel
// opens only for a lot that already has items.
void RepasseAba::atualizaMenus()
{
    const bool pendentes = dsPendentes->isOpen() && !dsPendentes->isEmpty();
    acIncluirSelecionado->setEnabled(pendentes);
    acIncluirTodos->setEnabled(pendentes);
    const bool itens = dsItens->isOpen() && !dsItens->isEmpty();
    acRemoverSelecionado->setEnabled(itens);
    acRemoverTodos->setEnabled(itens);
    acOutrasCobrancas->setEnabled(itens);
    // Stays enabled even without a lot; removeLote returns at once in that case.
    acRemoverLote->setEnabled(true);
}

// Writes the three sum labels from the current rows of the sum datasets. It has to run after those
// were reopened, or the labels keep the figures of the previous lot.
void RepasseAba::mostraSomas()
{
    const auto mostra = [](QLabel *l, CatalogDataset *d, const QString &campo, bool moeda) {
        // A closed or empty dataset counts as 0, so the labels show a zero and not the last value.
        const QVariant v = d->isOpen() && !d->isEmpty() ? d->value(campo) : QVariant(0);
        l->setText(moeda ? Forms::textoMoeda(DinheiroBanco::le(v)) : QString::number(v.toLongLong()));
    };
    mostra(lbSomaPendente, dsSomaPendente, QStringLiteral("Valor Total"), true);
    mostra(lbQtdeLote, dsSomaLote, QStringLiteral("Total de Consultas"), false);
    mostra(lbValorLote, dsSomaLote, QStringLiteral("Valor Total"), true);
}

// Reopens the pending rows and their sum with the same parameters, so the total describes exactly
// the search shown in the grid. Parameters are set between close and open because the query runs
// with the values it has at opening.
void RepasseAba::abrePendentes(qint64 med)
{
    for (CatalogDataset *d : {dsPendentes, dsSomaPendente}) {
        d->close();
        d->setParam(QStringLiteral("pCliID"), Session.cliId());
        d->setParam(QStringLiteral("pMedID"), med);
        if (convenio()) {
            // The dates go as ISO text, for example 2024-03-01, independent of the display format
            // of the boxes.
            d->setParam(QStringLiteral("pDataIni"), dataIni->date().toString(Qt::ISODate));
            d->setParam(QStringLiteral("pDataFim"), dataFim->date().toString(Qt::ISODate));
        }
        d->open();
    }
}

// Loads the doctor's lots in state A, places the cursor on the wanted lot and shows its content.
// It ends in mostraLote, so callers need no separate refresh of items, sums or menus.
void RepasseAba::abreLotes(qint64 med, qint64 atual)
{
    dsLotes->close();
    dsLotes->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsLotes->setParam(QStringLiteral("pMedID"), med);
    dsLotes->setParam(QStringLiteral("pRepStatus"), QStringLiteral("A"));
    // Keeps the two gathering tabs apart: a doctor's private lots do not turn up among the insurer
    // lots.
    dsLotes->setParam(QStringLiteral("pRepOrigem"), letra(m_nomes.origem));
    dsLotes->open();
    // Reopening loses the current row, so the lot is looked up again by its code. With 0 there is
    // no lot to look for and the cursor stays where open left it.
    if (atual > 0)
        dsLotes->locate(QStringLiteral("Rep_Codigo"), atual);
    mostraLote();
}

// Brings items and lot sum in line with the current row of dsLotes. Both are closed first and stay
// closed without a lot, so nothing of the previous lot remains on screen.
void RepasseAba::mostraLote()
{
    const qint64 lote = loteAtual();
    for (CatalogDataset *d : {dsItens, dsSomaLote}) {
        d->close();
        if (lote > 0) {
            d->setParam(QStringLiteral("pCliID"), Session.cliId());
            d->setParam(QStringLiteral("pRepLote"), lote);
            d->open();
        }
    }
    // Labels and menus read the datasets just reopened, so they come after the loop.
    mostraSomas();
    atualizaMenus();
}

// Checks the input, then loads pending rows and lots for the doctor. A failed check puts the focus
// on the box concerned and leaves the grids as they were.
void RepasseAba::pesquisar()
{
    const qint64 med = medicoEscolhido();
    if (med <= 0) {
        RegistryKit::info(convenio() ? QStringLiteral("Escolha um médico") : QStringLiteral("Selecione o médico."));
        medico->setFocus();
        return;
    }
    // Only a start later than the end is refused; the same day in both boxes is a valid range of
    // one day.
    if (convenio() && dataIni->date() > dataFim->date()) {
        Dialogs::messageBox(QStringLiteral("O intervalo entre as datas não confere."), QStringLiteral("VETSREL DIZEZURI"),
                            Dialogs::Icon::Information, Dialogs::Ok);
        dataIni->setFocus();
        return;
    }
    abrePendentes(med);
    abreLotes(med);
    // Drops a half-typed extra charge, since the current lot may now be another one.
    limpaCampos();
}

// Passes the choices of the tab to RepasseLotes, which answers either with a text or with the code
// of the new lot. A text means no lot was made: it is shown and the grids stay as they are.
void RepasseAba::criaLote()
{
    const qint64 med = medicoEscolhido();
    RepasseLotes::NovoLote n;
    n.medId = med;
    n.origem = m_nomes.origem;
    n.liberacao = libera->date();
    n.hoje = Clock::today();
    // The range is filled in for the insurer tab alone; the private tab leaves n.de and n.ate at
    // their defaults.
    if (convenio()) {
        n.de = dataIni->date();
        n.ate = dataFim->date();
    }
    const auto r = RepasseLotes::forSession().criaLote(n);
    // get_if gives null when the answer holds the code, so once this block is passed
    // std::get<qint64> below finds its number.
    if (const QString *msg = std::get_if<QString>(&r)) {
        RegistryKit::info(*msg);
        return;
    }
    // the tab shows the doctor of the new lot
    abrePendentes(med);
    // The new code is handed on so that the lot just made becomes the current one and its items
    // are shown.
    abreLotes(med, std::get<qint64>(r));
}

// Removes the current lot and reloads the list, also after a database error, so the grid shows
// what is really stored.
void RepasseAba::removeLote()
{
    const qint64 lote = loteAtual();
    if (lote <= 0)
        return;
    try {
        RepasseLotes::forSession().removeLote(lote);
    } catch (const EDatabaseError &) {
        RegistryKit::error(QStringLiteral("Um erro ocorrreu ao remover o lote."));
    }
    // The doctor comes from the parameter of the last search and not from the combo box, which may
    // have been changed since without a new search. The value is read before abreLotes closes the
    // dataset.
    abreLotes(dsLotes->param(QStringLiteral("pMedID")).toLongLong());
}

// Shows the entry boxes once a type is chosen and hides them when none is. The percentage belongs
// to type 2, "Impostos", whose unit value is worked out from the lot's total.
void RepasseAba::escolheTipo()
{
    const int t = tipoEscolhido();
    for (QWidget *w : std::initializer_list<QWidget *>{editDescricao, editVrUnit, editQtde, editVrTotal, btnIncluir})
        w->setVisible(t >= 0);
    editPerc->setVisible(t == 2);
}

// Turns the typed percentage of the lot's total into the unit value. An unreadable percentage or a
// lot without a sum counts as 0. Writing the box fires textChanged, so calculaTotal follows
// without being called here.
void RepasseAba::calculaPercentual()
{
    const auto perc = myProcs::LeValorMoeda(editPerc->text().trimmed());
    const qint64 total = dsSomaLote->isOpen() && !dsSomaLote->isEmpty()
                             ? DinheiroBanco::le(dsSomaLote->value(QStringLiteral("Valor Total"))).centavos()
                             : 0;
    editVrUnit->setText(textoMoeda(percentualCentavos(perc.value_or(0), total)));
}

// Multiplies in whole cents, so no rounding occurs: "12,50" is 1250, times 3 gives 3750, shown as
// "37,50". Half-typed text counts as 0, so the total stays readable while the user types.
void RepasseAba::calculaTotal()
{
    const qint64 unit = centavos(editVrUnit->text()).value_or(0);
    const int qtde = editQtde->text().toInt();
    editVrTotal->setText(textoMoeda(unit * qtde));
}

// Adds one extra charge to the current lot. The checks run in the order of the boxes and stop at
// the first failure with its own message, leaving the typed values in place. Passing them leads to
// the write, the reload and the emptied panel.
void RepasseAba::incluiExtra()
{
    const int tipo = tipoEscolhido();
    // Returns nothing, so "return aviso(...)" shows the message and leaves the method in one
    // statement.
    const auto aviso = [](const QString &t) {
        Dialogs::messageBox(t, kDormian, Dialogs::Icon::Information, Dialogs::Ok);
    };
    if (tipo < 0)
        return aviso(kMsgSemTipo);
    if (editDescricao->text().isEmpty())
        return aviso(kMsgSemDescricao);
    const auto unit = centavos(editVrUnit->text());
    // centavos() gives no value for blank, unreadable or negative text; zero is turned away by the
    // second half.
    if (!unit || *unit <= 0)
        return aviso(kMsgSemUnitario);
    // The validator allows an empty box and "0000"; both become 0 and are refused below.
    const int qtde = editQtde->text().toInt();
    if (qtde <= 0)
        return aviso(kMsgSemQuantidade);
    const qint64 lote = loteAtual();
    if (lote <= 0)
        return;
    RepasseLotes::Extra e;
    e.lote = lote;
    e.tipo = tipo;
    e.descricao = editDescricao->text();
    e.unitarioCentavos = *unit;
    e.quantidade = qtde;
    e.medId = medicoEscolhido();
    e.medNome = medico->currentText();
    e.hoje = Clock::today();
    try {
        // A returned text is a refusal to show. The reload below runs after success, refusal and
        // database error alike.
        if (const auto recusa = RepasseLotes::forSession().incluiExtra(e))
            RegistryKit::info(*recusa);
    } catch (const EDatabaseError &) {
        RegistryKit::info(QStringLiteral("Um erro ocorreu ao salvar as informações."));
    }
    // The lot on screen belongs to the doctor of the last search, so the reload uses that
    // parameter and not the combo box.
    const qint64 med = dsLotes->param(QStringLiteral("pMedID")).toLongLong();
    abrePendentes(med);
    abreLotes(med, lote);
    limpaCampos();
}


// Moving rows changes both sides, the pending list and the lot, so both are reopened. The doctor
// is that of the last search, and the lot worked on stays the current one.
void RepasseAba::atualizaAposMovimento(qint64 lote)
{
    const qint64 med = dsLotes->param(QStringLiteral("pMedID")).toLongLong();
    abrePendentes(med);
    abreLotes(med, lote);
}

// Moves the selected pending row, or all of them, into the open lot. It first collects a list of
// keys, then makes a single call to RepasseMovimento, shows its notice and reloads both sides.
void RepasseAba::incluiPendentes(bool todos)
{
    if (!dsPendentes->isOpen() || dsPendentes->isEmpty())
        return;
    if (!dsLotes->isOpen() || dsLotes->isEmpty())
        return RegistryKit::info(kMsgLoteNaoAberto);
    // the tab's open lot: the newest one, first in the list
    dsLotes->first();
    // Read after first(), so a lot selected further down the list is not the target.
    const qint64 lote = loteAtual();
    // Describes the current pending row for the move. A private row goes as 'P' with rec_Codigo in
    // both key places; an insurer row goes with the first letter of Con_Origem, its Con_Codigo and
    // its ID.
    const auto trabalho = [this]() -> Trabalho {
        if (!convenio()) {
            const qint64 rec = dsPendentes->value(QStringLiteral("rec_Codigo")).toLongLong();
            return {'P', rec, rec};
        }
        const QString origem = dsPendentes->value(QStringLiteral("Con_Origem")).toString().trimmed();
        // An empty text has no first character, so '?' stands in for a blank origin.
        return {origem.isEmpty() ? '?' : origem.at(0).toLatin1(), dsPendentes->value(QStringLiteral("Con_Codigo")).toLongLong(),
                dsPendentes->value(QStringLiteral("ID")).toLongLong()};
    };
    QList<Trabalho> trabalhos;
    if (todos) {
        // The loop runs the dataset to its end; the row number is kept so that the user's row can
        // be restored afterwards.
        const int atual = dsPendentes->recNo();
        for (dsPendentes->first(); !dsPendentes->eof(); dsPendentes->next())
            trabalhos << trabalho();
        dsPendentes->moveTo(atual);
    } else {
        trabalhos << trabalho();
    }
    std::optional<Aviso> aviso;
    try {
        // The keys were copied into the list beforehand, so the write does not depend on the
        // cursor of the pending dataset.
        aviso = RepasseMovimento::forSession().inclui(lote, trabalhos, Clock::today());
    } catch (const EDatabaseError &) {
        // The false flag sends this text to the information box; the one in removeItens carries
        // true and goes to the error box.
        aviso = Aviso{kMsgErroSalvar, false};
    }
    if (aviso)
        aviso->erro ? RegistryKit::error(aviso->texto) : RegistryKit::info(aviso->texto);
    atualizaAposMovimento(lote);
}

// Takes the selected item, or all items, out of the current lot. Unlike incluiPendentes it works
// on the selected lot and does not jump to the first.
void RepasseAba::removeItens(bool todos)
{
    const qint64 lote = loteAtual();
    if (lote <= 0 || !dsItens->isOpen() || dsItens->isEmpty())
        return;
    // Item code and type are read while the row is still there; the type serves just to choose the
    // error text.
    const qint64 item = dsItens->value(QStringLiteral("Rep_Codigo")).toLongLong();
    const QString tipo = dsItens->value(QStringLiteral("Con_Tipo")).toString().trimmed();
    std::optional<Aviso> aviso;
    try {
        RepasseMovimento m = RepasseMovimento::forSession();
        aviso = todos ? m.removeTodos(lote) : m.remove(lote, item);
    } catch (const EDatabaseError &) {
        // A single item of type H or E gets the payout message. Other types, and the removal of
        // all items, get the one for charges.
        const bool repasse = !todos && (tipo == QLatin1String("H") || tipo == QLatin1String("E"));
        aviso = Aviso{repasse ? kMsgErroExcluiRepasse : kMsgErroExcluiCobranca, true};
    }
    if (aviso)
        aviso->erro ? RegistryKit::error(aviso->texto) : RegistryKit::info(aviso->texto);
    atualizaAposMovimento(lote);
}

// --- the payment tab ---------------------------------------------------------------------------

namespace {
const QString kVetsrel = QStringLiteral("VETSREL DIZEZURI");

// A paid lot is green whatever its date. The other states go to corLote with date and today, as in
// the gathering tabs, so overdue and open lots look the same everywhere.
Repasse::Cor corLotePagamento(const GridRow &r)
{
    const QString status = r.text(QStringLiteral("Rep_Status")).trimmed();
    if (status == QLatin1String("P"))
        return Repasse::Cor::Verde;
    return corLote(status, r.value(QStringLiteral("RepDataPagamento")).toDate(), Clock::today());
}

// Accepts a date with or without a time. An invalid one, as from an empty field, gives an empty
// text for the label.
QString textoDia(const QVariant &v)
{
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
} // namespace

// Builds the payment tab around three fixed DmClinica datasets for doctors, lots and items. As in
// RepasseAba nothing is opened here: prepara sets the start state, and the first query runs when
// the user picks a mode.
RepassePagamentoAba::RepassePagamentoAba(QWidget *parent) : QWidget(parent)
{
    dsMedicos = DmClinica->dsListaMedicoPagRepasse;
    dsLotes = DmClinica->dsRepasseLotePago;
    dsItens = DmClinica->dsRepassePago;

    // The position is the mode number: 0 for pending lots, 1 for paid ones. escolheModo, pesquisar
    // and abreLotes compare with 1, so the order must stay.
    rgTipoRepasse = Forms::radioGroup(this, "rgTipoRepasse", QStringLiteral("Repasse"),
                                      {QStringLiteral("Pendentes"), QStringLiteral("Realizados")}, 2, &modos);
    lkpPagamentoMedico = nomeado(new QComboBox(this), "lkpPagamentoMedico");
    dtpPagIni = campoData(this, "dtpPagIni");
    dtpPagFim = campoData(this, "dtpPagFim");
    btnPesquisa = nomeado(new QPushButton(QStringLiteral("Pesquisar"), this), "btnPesquisa");
    gdPaglote = nomeado(new QTableView(this), "gdPaglote");
    DBGrid4 = nomeado(new QTableView(this), "DBGrid4");
    for (QTableView *g : {gdPaglote, DBGrid4})
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
    gdPaglote->setContextMenuPolicy(Qt::CustomContextMenu);

    PanEdicao = nomeado(new QGroupBox(this), "PanEdicao");
    lbLiberacao = nomeado(new QLabel(PanEdicao), "lbPagRepDataPagamento");
    lbDataPago = nomeado(new QLabel(PanEdicao), "lbPagRepDataPago");
    lbQtdeItens = nomeado(new QLabel(PanEdicao), "lbPagRepQtdeProcedimentos");
    lbValorLote = nomeado(new QLabel(PanEdicao), "lbPagRepVrTotal");
    // forma() returns the position in this list and salvar passes it on: Cheque 0, Dinheiro 1,
    // Transferência 2, Outro 3. Another order would change the number handed over for a payment.
    ckbFormaPagamento = Forms::radioGroup(PanEdicao, "ckbFormaPagamento", QStringLiteral("Forma de Pagamento"),
                                          {QStringLiteral("Cheque"), QStringLiteral("Dinheiro"),
                                           QStringLiteral("Transferência"), QStringLiteral("Outro")},
                                          4, &formas);
    editObservacao = nomeado(new QLineEdit(PanEdicao), "editObservacao");
    editObservacao->setMaxLength(kMaxObservacaoPagamento);
    btnSalvarPagamento = nomeado(new QPushButton(QStringLiteral("Salvar"), PanEdicao), "btnSalvarPagamento");
    btncancelar = nomeado(new QPushButton(QStringLiteral("Cancelar"), PanEdicao), "btncancelar");

    PopupMenuPagamento = new QMenu(this);
    PopupMenuPagamento->setObjectName(QStringLiteral("PopupMenuPagamento"));
    Efetuarpagamento1 = PopupMenuPagamento->addAction(QStringLiteral("Efetuar pagamento"));
    Efetuarpagamento1->setObjectName(QStringLiteral("Efetuarpagamento1"));
    ReabrirPagamento1 = PopupMenuPagamento->addAction(QStringLiteral("Reabrir Pagamento"));
    ReabrirPagamento1->setObjectName(QStringLiteral("ReabrirPagamento1"));
    Imprimir1 = PopupMenuPagamento->addAction(QStringLiteral("Imprimir"));
    Imprimir1->setObjectName(QStringLiteral("Imprimir1"));

    auto *gLotes = new DatasetGrid(gdPaglote, dsLotes, this);
    gLotes->setColumns({dia("Rep_DataLote", "Data do Lote"),
                        dia("RepDataPagamento", "Data para Pagamento"),
                        {QStringLiteral("Rep_QtdeProcedimentos"), QStringLiteral("Quantidade Ítens")},
                        dinheiro("RepVrTotal", "Valor Total:"),
                        dinheiro("RepDesconto", "Desconto"),
                        dinheiro("RepVrLiquido", "Valor Pago"),
                        {QStringLiteral("RepForma de Pagamento"), QStringLiteral("Forma de Pagamento")},
                        dia("Rep_DataPago", "Data de Pagamento"),
                        {QStringLiteral("Origem do Lote"), QStringLiteral("Tipo")},
                        {QStringLiteral("RepObservacao"), QStringLiteral("Observação")}});
    // Uses corLotePagamento because this list can also hold paid lots, which the gathering tabs do
    // not load.
    gLotes->model()->setRowColors([](const GridRow &r) { return comTextoBranco(corLotePagamento(r)); });
    auto *gItens = new DatasetGrid(DBGrid4, dsItens, this);
    gItens->setColumns({{QStringLiteral("Con_Codigo"), QStringLiteral("Consulta")},
                        dia("Con_Data", "Data"),
                        {QStringLiteral("Con_Hora"), QStringLiteral("Hora")},
                        {QStringLiteral("Pac_Nome"), QStringLiteral("Paciente")},
                        {QStringLiteral("Pro_Nome"), QStringLiteral("Procedimento")},
                        dinheiro("Pro_VrUnit", "Vr. Unit"),
                        {QStringLiteral("Pro_Qtde"), QStringLiteral("Qtde")},
                        dinheiro("Pro_VrTotal", "Vt. Total"),
                        {QStringLiteral("Op_Fantasia"), QStringLiteral("Convênio")},
                        {QStringLiteral("Rep_TipoEquipe"), QStringLiteral("Tipo")}});
    gItens->model()->setRowColors([](const GridRow &r) {
        const QString tipo = r.text(QStringLiteral("Con_Tipo")).trimmed();
        // Rows of type P stay uncoloured here; the remaining types follow the colours of the
        // gathering tabs.
        return comTextoBranco(tipo == QLatin1String("P") ? Repasse::Cor::Nenhuma : corItem(tipo));
    });

    // layout
    auto *principal = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    barra->addWidget(rgTipoRepasse);
    barra->addWidget(new QLabel(QStringLiteral("Médico:"), this));
    barra->addWidget(lkpPagamentoMedico, 1);
    // A widget of its own around labels and date boxes, so the whole range is shown or hidden with
    // one call.
    intervalo = new QWidget(this);
    auto *li = new QHBoxLayout(intervalo);
    li->setContentsMargins(0, 0, 0, 0);
    li->addWidget(new QLabel(QStringLiteral("Intervalo:"), intervalo));
    // The date box was created as a child of the tab; adding it to this layout moves it under
    // intervalo, so it disappears along with it.
    li->addWidget(dtpPagIni);
    li->addWidget(new QLabel(QStringLiteral("até"), intervalo));
    li->addWidget(dtpPagFim);
    barra->addWidget(intervalo);
    barra->addWidget(btnPesquisa);
    principal->addLayout(barra);
    principal->addWidget(
        new QLabel(QStringLiteral("Lotes, (Selecione um lote para efetuar pagamento ou visualizar seus repasses)"), this));
    principal->addWidget(gdPaglote, 2);
    auto *legLotes = new QHBoxLayout;
    legLotes->addWidget(legendaRepasse(QStringLiteral("Lote com repasse vencido"), Repasse::Cor::Vermelha, this));
    legLotes->addWidget(legendaRepasse(QStringLiteral("Lote aberto"), Repasse::Cor::Oliva, this));
    legLotes->addWidget(legendaRepasse(QStringLiteral("Lote Pago"), Repasse::Cor::Verde, this));
    legLotes->addStretch(1);
    principal->addLayout(legLotes);
    auto *lp = new QGridLayout(PanEdicao);
    lp->addWidget(new QLabel(QStringLiteral("Data de Liberação do Pagamento:"), PanEdicao), 0, 0);
    lp->addWidget(lbLiberacao, 0, 1);
    lp->addWidget(new QLabel(QStringLiteral("Data do Pagamento:"), PanEdicao), 0, 2);
    lp->addWidget(lbDataPago, 0, 3);
    lp->addWidget(new QLabel(QStringLiteral("Quantidade de Ítens"), PanEdicao), 1, 0);
    lp->addWidget(lbQtdeItens, 1, 1);
    lp->addWidget(new QLabel(QStringLiteral("Valor Total do Lote:"), PanEdicao), 1, 2);
    lp->addWidget(lbValorLote, 1, 3);
    lp->addWidget(ckbFormaPagamento, 2, 0, 1, 4);
    lp->addWidget(Forms::labelled(PanEdicao, QStringLiteral("Observação:"), editObservacao), 3, 0, 1, 4);
    lp->addWidget(btnSalvarPagamento, 4, 2);
    lp->addWidget(btncancelar, 4, 3);
    principal->addWidget(PanEdicao);
    principal->addWidget(new QLabel(QStringLiteral("Todas os Repasses e Outras Despesas dentro do Lote"), this));
    principal->addWidget(DBGrid4, 2);
    auto *legItens = new QHBoxLayout;
    legItens->addWidget(legendaRepasse(QStringLiteral("Exame"), Repasse::Cor::Oliva, this));
    legItens->addWidget(legendaRepasse(QStringLiteral("Consulta"), Repasse::Cor::Verde, this));
    legItens->addWidget(legendaRepasse(QStringLiteral("Honorário"), Repasse::Cor::Laranja, this));
    legItens->addWidget(legendaRepasse(QStringLiteral("Imposto"), Repasse::Cor::Vermelha, this));
    legItens->addWidget(legendaRepasse(QStringLiteral("Cobrança"), Repasse::Cor::Azul, this));
    legItens->addWidget(legendaRepasse(QStringLiteral("Recebimento"), Repasse::Cor::Verdeazulado, this));
    legItens->addStretch(1);
    principal->addLayout(legItens);

    // handlers
    for (QRadioButton *r : modos)
        Forms::connectHandler(r, &QRadioButton::clicked, this, [this] { escolheModo(); });
    Forms::connectHandler(btnPesquisa, &QPushButton::clicked, this, &RepassePagamentoAba::pesquisar);
    // Items follow the lot cursor however it moves, not just on a mouse click. mostraItens skips a
    // lot already on display, so repeated signals cause no second query.
    Forms::connectHandler(dsLotes, &Dataset::currentRowChanged, this, [this] { mostraItens(); });
    Forms::connectHandler(Efetuarpagamento1, &QAction::triggered, this, &RepassePagamentoAba::abrePagamento);
    Forms::connectHandler(ReabrirPagamento1, &QAction::triggered, this, &RepassePagamentoAba::reabrir);
    Forms::connectHandler(Imprimir1, &QAction::triggered, this, &RepassePagamentoAba::imprimir);
    Forms::connectHandler(btnSalvarPagamento, &QPushButton::clicked, this, &RepassePagamentoAba::salvar);
    // Cancelling writes nothing and clears nothing; abrePagamento empties the fields at the next
    // opening.
    Forms::connectHandler(btncancelar, &QPushButton::clicked, this, [this] { PanEdicao->hide(); });
    Forms::connectHandler(gdPaglote, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        atualizaMenu();
        PopupMenuPagamento->popup(gdPaglote->viewport()->mapToGlobal(p));
    });
}

// Gives -1 until a mode is picked, which is the state after prepara.
int RepassePagamentoAba::modo() const
{
    for (int i = 0; i < modos.size(); ++i)
        if (modos.at(i)->isChecked())
            return i;
    return -1;
}

// Gives -1 while no form of payment is chosen; salvar hands that over as it is.
int RepassePagamentoAba::forma() const
{
    for (int i = 0; i < formas.size(); ++i)
        if (formas.at(i)->isChecked())
            return i;
    return -1;
}

// Same rule as in RepasseAba: 0 when there is no row to read, tested before the field is touched.
qint64 RepassePagamentoAba::loteAtual() const
{
    return dsLotes->isOpen() && !dsLotes->isEmpty() ? dsLotes->value(QStringLiteral("Rep_Codigo")).toLongLong() : 0;
}

// Empty start state: no mode, no form of payment, no doctors, panel and date range hidden. The
// doctor list stays empty because it depends on the mode, which the user has to pick first.
void RepassePagamentoAba::prepara()
{
    dsLotes->close();
    dsItens->close();
    for (QList<QRadioButton *> *grupo : {&modos, &formas})
        for (QRadioButton *r : *grupo) {
            // The exclusive group has to be opened for a moment, since Qt keeps its checked button
            // checked otherwise.
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
    lkpPagamentoMedico->clear();
    PanEdicao->hide();
    intervalo->hide();
    atualizaMenu();
}

// State A allows payment, a lot in another state allows reopening, so the two entries are never
// enabled together. Printing needs just a lot.
void RepassePagamentoAba::atualizaMenu()
{
    const bool linha = loteAtual() > 0;
    // linha is tested first, so the state is not read when the list has no row.
    const bool aberto = linha && dsLotes->value(QStringLiteral("Rep_Status")).toString().trimmed() == QLatin1String("A");
    Efetuarpagamento1->setEnabled(aberto);
    ReabrirPagamento1->setEnabled(linha && !aberto);
    Imprimir1->setEnabled(linha);
}

// Switches between pending and paid lots. The old result is closed, the doctor list is read for
// the new state and a doctor must be chosen again. It hangs on the clicked signal, so the
// unchecking in prepara does not start a query.
void RepassePagamentoAba::escolheModo()
{
    dsLotes->close();
    dsItens->close();
    const bool realizados = modo() == 1;
    intervalo->setVisible(realizados);
    if (realizados) {
        const QDate hoje = Clock::today();
        // Each click on "Realizados" sets the range back to the last 30 days, also when that mode
        // was already active.
        dtpPagIni->setDate(hoje.addDays(-30));
        dtpPagFim->setDate(hoje);
    }
    dsMedicos->close();
    dsMedicos->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsMedicos->setParam(QStringLiteral("pRepStatus"), realizados ? QStringLiteral("P") : QStringLiteral("A"));
    dsMedicos->open();
    lkpPagamentoMedico->clear();
    for (dsMedicos->first(); !dsMedicos->eof(); dsMedicos->next())
        lkpPagamentoMedico->addItem(dsMedicos->value(QStringLiteral("Med_Nome")).toString(),
                                    dsMedicos->value(QStringLiteral("Med_ID")));
    // The first item added selects itself; -1 undoes this, so pesquisar can tell whether the user
    // has chosen.
    lkpPagamentoMedico->setCurrentIndex(-1);
    atualizaMenu();
}

// Validates the choice, remembers the doctor and loads the lots. The doctor check comes first
// because it applies to both modes.
void RepassePagamentoAba::pesquisar()
{
    if (lkpPagamentoMedico->currentText().isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Selecione o médico."), kVetsrel, Dialogs::Icon::Information, Dialogs::Ok);
        lkpPagamentoMedico->setFocus();
        return;
    }
    // In the pending mode the date boxes are hidden and take no part in the query, so their order
    // matters only for paid lots.
    if (modo() == 1 && dtpPagIni->date() > dtpPagFim->date()) {
        Dialogs::messageBox(QStringLiteral("O intervalo entre as datas não confere."), kVetsrel,
                            Dialogs::Icon::Information, Dialogs::Ok);
        dtpPagIni->setFocus();
        return;
    }
    // The doctor box fills only after a mode is picked, so without a mode the first check usually
    // stops already; this is the second barrier.
    if (modo() < 0)
        return;
    // Kept outside the combo box so that the reloads after saving and reopening stay with the
    // doctor of this search.
    frmRepasseMedico::MedIDPagamento = lkpPagamentoMedico->currentData().toLongLong();
    abreLotes(0, false);
}

// Loads the lots of the remembered doctor for the current mode. atual chooses the row to return
// to. manter also passes that lot's code to the query, as salvar and reabrir do after changing a
// lot's state; a new search passes 0 and false.
void RepassePagamentoAba::abreLotes(qint64 atual, bool manter)
{
    const bool realizados = modo() == 1;
    dsLotes->close();
    dsLotes->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsLotes->setParam(QStringLiteral("pMedID"), frmRepasseMedico::MedIDPagamento);
    dsLotes->setParam(QStringLiteral("pRepStatus"), realizados ? QStringLiteral("P") : QStringLiteral("A"));
    // Without a range the parameter is a null typed as text, so the query still gets a value of
    // the expected type.
    dsLotes->setParam(QStringLiteral("pDataIni"),
                      realizados ? QVariant(dtpPagIni->date().toString(Qt::ISODate)) : QVariant(QMetaType(QMetaType::QString)));
    dsLotes->setParam(QStringLiteral("pDataFim"),
                      realizados ? QVariant(dtpPagFim->date().toString(Qt::ISODate)) : QVariant(QMetaType(QMetaType::QString)));
    dsLotes->setParam(QStringLiteral("pRepCodigo"), manter ? QVariant(atual) : QVariant(QMetaType(QMetaType::LongLong)));
    dsLotes->open();
    if (atual > 0)
        dsLotes->locate(QStringLiteral("Rep_Codigo"), atual);
    // Called explicitly so that an empty result also closes the items of the previous lot.
    mostraItens();
}

// Shows the items of the current lot, reopening the dataset only when the lot is a different one.
// Without a lot the items stay closed and the grid is empty.
void RepassePagamentoAba::mostraItens()
{
    const qint64 lote = loteAtual();
    // The dataset's own parameter tells which lot is loaded. The menu is still refreshed, because
    // the same lot may have changed from open to paid.
    if (dsItens->isOpen() && lote > 0 && dsItens->param(QStringLiteral("pRepLote")).toLongLong() == lote)
        return atualizaMenu();
    dsItens->close();
    if (lote > 0) {
        dsItens->setParam(QStringLiteral("pCliID"), Session.cliId());
        dsItens->setParam(QStringLiteral("pRepLote"), lote);
        dsItens->open();
    }
    atualizaMenu();
}

// Opens the payment panel for a lot in state A and fills its labels from the lot row. Note and
// form of payment are emptied, so nothing from an earlier or cancelled payment is carried over.
void RepassePagamentoAba::abrePagamento()
{
    // The lot test stands first, so the state is read only when there is a row.
    if (loteAtual() <= 0 || dsLotes->value(QStringLiteral("Rep_Status")).toString().trimmed() != QLatin1String("A"))
        return;
    lbLiberacao->setText(textoDia(dsLotes->value(QStringLiteral("RepDataPagamento"))));
    lbDataPago->setText(textoDia(dsLotes->value(QStringLiteral("Rep_DataPago"))));
    lbQtdeItens->setText(QString::number(dsLotes->value(QStringLiteral("Rep_QtdeProcedimentos")).toLongLong()));
    lbValorLote->setText(Forms::textoMoeda(DinheiroBanco::le(dsLotes->value(QStringLiteral("RepVrTotal")))));
    PanEdicao->show();
    editObservacao->clear();
    for (QRadioButton *r : formas) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    ckbFormaPagamento->setFocus();
}

// Saves the payment of the current lot. Refusals the user can correct in the panel return early
// with the focus on the field concerned; other outcomes close the panel and reload the list.
void RepassePagamentoAba::salvar()
{
    const qint64 lote = loteAtual();
    if (lote <= 0)
        return;
    // The payment date is today; it is not entered by the user.
    RepassePagamento::Pagamento p{lote, forma(), editObservacao->text(), Clock::today()};
    try {
        if (const auto recusa = RepassePagamento::forSession().paga(p)) {
            RegistryKit::info(*recusa);
            // Leaving here keeps the panel open with the typed note, so the user just picks a form
            // and saves again.
            if (*recusa == Repasse::kMsgSemForma)
                return ckbFormaPagamento->setFocus();
            if (*recusa == kMsgOutroSemObservacao || *recusa == Repasse::kMsgObservacaoLonga)
                return editObservacao->setFocus();
        }
    } catch (const EDatabaseError &) {
        RegistryKit::error(kMsgErroPagamento);
    }
    // Reached after success, after a refusal not handled above and after a database error, so the
    // list shows the stored state in each case.
    PanEdicao->hide();
    abreLotes(lote, true);
    // The callback is optional, so it is tested before the call.
    if (aposGravar)
        aposGravar();
}

// Takes back the payment of the current lot through RepassePagamento. Whether the lot's state
// allows it is decided beforehand in atualizaMenu, which enables the entry. List and doctor boxes
// are refreshed after refusals and errors too.
void RepassePagamentoAba::reabrir()
{
    const qint64 lote = loteAtual();
    if (lote <= 0)
        return;
    try {
        if (const auto recusa = RepassePagamento::forSession().reabre(lote))
            RegistryKit::info(*recusa);
    } catch (const EDatabaseError &) {
        RegistryKit::error(kMsgErroPagamento);
    }
    abreLotes(lote, true);
    if (aposGravar)
        aposGravar();
}

// Prints the current lot. The head data is read afresh into dsImpLote by lot code, while the lines
// come from dsItens, which mostraItens keeps on the same lot.
void RepassePagamentoAba::imprimir()
{
    const qint64 lote = loteAtual();
    if (lote <= 0) {
        Dialogs::messageBox(QStringLiteral("Não há registros."), kDormian, Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }
    CatalogDataset *dsImp = DmClinica->dsImpLote;
    dsImp->close();
    dsImp->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsImp->setParam(QStringLiteral("pRepCodigo"), lote);
    dsImp->open();
    // The lot may be in the grid and still give no row here; the message is the same as without a
    // lot.
    if (dsImp->isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Não há registros."), kDormian, Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }
    TimpRepasseNovo impressao(dsImp, dsItens, this);
    // exec returns only when the preview is closed, so the local object and both datasets stay
    // available while it is in use.
    impressao.exec();
}

// Assembles the screen: a title and three tabs, the first two from the same class with different
// names and datasets. The tabs know nothing of one another; the one link between them is the
// callback set here.
TRepasseMedico::TRepasseMedico(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TRepasseMedico"));
    setWindowTitle(QStringLiteral("Repasse Médico"));
    auto *titulo = new QLabel(QStringLiteral("REPASSE MÉDICO"), this);
    QFont f = titulo->font();
    // Relative to the platform's font, so a base size of 9 points gives a title of 15.
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    titulo->setFont(f);
    PageControl1 = nomeado(new QTabWidget(this), "PageControl1");
    // The entries are matched by position with the fields of Nomes, and nearly all are plain
    // strings, so a swapped pair would compile and be noticed only at run time. The two nullptr
    // stand for the range boxes, which this tab does not create.
    particular = new RepasseAba(
        {Origem::Particular, "lkpMedNome", "dtpLibera", nullptr, nullptr, "Button3", "btnCriaLote",
         "gdRepassesDisponiveis", "lbValorTotalPendente", "pnlOutrasCobrancas", "rgTipoCObranca",
         "editDescricaoDespesa", "editPerc", "editVrUnit", "editQtde", "editVrTotal", "btnIncluiDespesa",
         "gbRepasseLote", "lbQtdeLote", "lbValorTotalLote", "DBGrid3", "dsListaMedicoRepasse", "dsRepassePendente",
         "dsSomaNaoRepasse", "dsRepasseLote", "dsRepasseMedico", "dsSomaRepasse",
         QStringLiteral("Abaixo segue lista de repasses particulares pendentes: (Clique com botão direito para mais "
                        "opções)")},
        PageControl1);
    particular->setObjectName(QStringLiteral("TabParticular"));
    // Same order as above, with both range boxes named. The datasets are separate from the private
    // tab's, so a search in one tab leaves the other's rows and cursor alone.
    convenio = new RepasseAba(
        {Origem::Convenio, "lkpMedicoConvenio", "dtpDataLiberaConvenio", "dtpDataIniConvenio", "dtpDataFimConvenio",
         "Button2", "btnCriaLoteConvenio", "DBGrid1", "lbValorTotalPendenteConvenio", "pnlOutrasCobrancasConvenio",
         "rgTipoConvenioCobranca", "editDescricaoCobranca", "editPercCobranca", "editVrunitCobranca",
         "editQtdeCobranca", "editVrtotalCobranca", "btnIncluirConvenio", "DBGrid2", "lbQtdeLoteConvenio",
         "lbValorTotalLoteConvenio", "DBGrid5", "dsListaMedicoRepasseConvenio", "dsConvenioRepassePendente",
         "dsSomaConvenioNaoRepasse", "dsRepasseLoteConvenio", "dsRepasseConvenio", "dsSomaRepasseConvenio",
         QStringLiteral("Abaixo segue lista de repasses de convênios pendentes: (clique com o botão direito para mais "
                        "opções)")},
        PageControl1);
    convenio->setObjectName(QStringLiteral("TabConvenio"));
    TabPagamento = new RepassePagamentoAba(PageControl1);
    TabPagamento->setObjectName(QStringLiteral("TabPagamento"));
    // Paying or reopening a lot may alter the doctor lists of the gathering tabs, so both are read
    // again. recarregaMedicos keeps a doctor already selected there.
    TabPagamento->aposGravar = [this] {
        particular->recarregaMedicos();
        convenio->recarregaMedicos();
    };
    PageControl1->addTab(particular, QStringLiteral("Repasse Particular"));
    PageControl1->addTab(convenio, QStringLiteral("Repasse Convênio"));
    PageControl1->addTab(TabPagamento, QStringLiteral("Efetuar pagamento de Repasses"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(PageControl1, 1);
    // Runs last because it uses all three tabs, which must exist with their handlers connected.
    FormShow();
}

// Returns the three tabs to their start state, discarding searches and unsaved entries. The
// constructor uses it for the first filling.
void TRepasseMedico::FormShow()
{
    particular->prepara();
    convenio->prepara();
    TabPagamento->prepara();
}
