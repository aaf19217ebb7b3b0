/*
 * Lets the user add and remove the extras of one payout lot while the lot's sums stay on show.
 * carrega reads the stored extras and works out the sums, base takes the sum chosen as basis for
 * the percentage, and percentual turns the typed percentage into the unit value, whose change
 * makes total refresh the line's total. incluir and remover write through the lot service and then
 * call carrega and base in that order, because base reads the sums that carrega sets. Grid rows
 * and m_extras share one order, which remover relies on to find the id.
 */
#include "frmAdicionaExtrasRepassev400.h"

#include "Clock.h"
#include "Dialogs.h"
#include "DinheiroTexto.h"
#include "Guarded.h"
#include "RepasseExtras.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace RepasseExtras;

namespace {

// Gives back the pointer it got, with its own type, so a widget can be created, named and stored
// in one expression.
template <class W>
W *nomeadoExtras(W *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

void avisoExtras(const QString &texto)
{
    Dialogs::messageBox(texto, RepasseNovo::kCaption, Dialogs::Icon::Information, Dialogs::Ok);
}

// The unit value box's amount as every money box without thousands points reads it ("1234,50");
// nothing when the text is not money.
std::optional<Dinheiro> valorDigitado(const QLineEdit *e)
{
    // An empty optional means unreadable text; total counts it as zero, while incluir passes it to
    // recusaValor.
    return Forms::leDinheiro(e->text());
}

QString texto2(Dinheiro valor)
{
    // textoValor puts points between the thousands; they are taken out so that the text has the
    // form the unit value box is read in.
    return Forms::textoValor(valor).remove(QLatin1Char('.')); // "1234,50"
}

} // namespace

// The starting texts and the first basis are set before the signals are connected, so building the
// dialog runs none of the handlers. carrega comes last because it needs the model and the sum
// labels. pValorCalculo gets its amount once a kind is chosen, as that handler calls base.
TAdicionaExtrasRepassev400::TAdicionaExtrasRepassev400(const Aberturas::AdicionaExtrasRepasse &abertura,
                                                       QWidget *parent)
    : QDialog(parent), pIDLoteAd(abertura.pIDLoteAd), pValorTotalRep(abertura.pValorTotalRep),
      m_servico(RepasseNovoLotes::forSession())
{
    setObjectName(QStringLiteral("TAdicionaExtrasRepassev400"));
    setWindowTitle(QStringLiteral("Adicionar extras a um repasse"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Utilize os campos abaixo para incluir outras cobranças. (Pagamento de "
                                              "aluguéis, descontos de impostos, etc.)"),
                               this));
    lbNomeMedico = nomeadoExtras(new QLabel(abertura.lbNomeMedico, this), "lbNomeMedico");
    raiz->addWidget(lbNomeMedico);

    rgTipoCObranca = nomeadoExtras(new QGroupBox(QStringLiteral("Tipo de Inclusão"), this), "rgTipoCObranca");
    auto *lt = new QHBoxLayout(rgTipoCObranca);
    // Each set of choices is an exclusive group of its own: Qt's automatic exclusivity looks for
    // the checked button among every button under the parent, so the kinds and the bases (both
    // under the dialog) would take each other's choice away.
    auto *grupoTipos = new QButtonGroup(this);
    grupoTipos->setExclusive(true);
    int i = 0;
    for (const char *t : {"Imposto", "Desconto", "Taxa", "Acréscimo", "Aluguel", "Outra (Detalhar)"}) {
        auto *r = new QRadioButton(QString::fromUtf8(t), rgTipoCObranca);
        r->setObjectName(QStringLiteral("rgTipoCObranca_%1").arg(i));
        // The ids run from 0 to 5 in the order of the words, and tipos keeps the same order.
        // tipo() passes that position to tipoDaEscolha, so moving a word here changes the kind it
        // stands for.
        grupoTipos->addButton(r, i++);
        tipos << r;
        lt->addWidget(r);
    }
    raiz->addWidget(rgTipoCObranca);
    raiz->addWidget(new QLabel(QStringLiteral("Com exceção do Acréscimo e Outra, todos os valores informados serão "
                                              "convertidos em valores negativos se forem informados positivos."),
                               this));

    pnlEntrada = nomeadoExtras(new QGroupBox(this), "pnlEntrada");
    auto *le = new QGridLayout(pnlEntrada);
    Dateedit = nomeadoExtras(new QDateEdit(Clock::today(), pnlEntrada), "Dateedit");
    Dateedit->setCalendarPopup(true);
    Dateedit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    editDescricao = nomeadoExtras(new QLineEdit(pnlEntrada), "editDescricao");
    editDescricao->setMaxLength(RepasseExtras::kMaxDescricao);
    // The percentage keeps every key typed as well: each change enters the unit value it reads
    // (every decimal counts), and "Incluir" refuses, naming the field, a text it cannot read.
    editPerc = nomeadoExtras(new QLineEdit(QStringLiteral("0"), pnlEntrada), "editPerc");
    editPerc->setAccessibleName(QStringLiteral("Percentual"));
    // The unit value keeps every key typed: "Incluir" reads the text as every money box does and
    // refuses, naming the field, what it cannot store as typed.
    editVrUnit = nomeadoExtras(new QLineEdit(QStringLiteral("0,00"), pnlEntrada), "editVrUnit");
    editQtde = nomeadoExtras(new QSpinBox(pnlEntrada), "editQtde");
    // The lowest quantity is 1, so a line's total cannot be zero merely because of the quantity.
    editQtde->setRange(1, 9999);
    editVrTotal = nomeadoExtras(new QLineEdit(QStringLiteral("0,00"), pnlEntrada), "editVrTotal");
    editVrTotal->setReadOnly(true);
    lbPerc = nomeadoExtras(new QLabel(QStringLiteral("%"), pnlEntrada), "lbPerc");
    lbSobre = nomeadoExtras(new QLabel(QStringLiteral("sobre"), pnlEntrada), "lbSobre");
    lbBase = nomeadoExtras(new QLabel(pnlEntrada), "lbBase");
    // Puts the caption at the given column and its field at the next, so a pair at column 2 fills
    // 2 and 3. The buddy link ties the caption to its field.
    auto rotulo = [&](const char *t, QWidget *w, int linha, int coluna) {
        auto *l = new QLabel(QString::fromUtf8(t), pnlEntrada);
        l->setBuddy(w);
        le->addWidget(l, linha, coluna);
        le->addWidget(w, linha, coluna + 1);
    };
    rotulo("Informe a data:", Dateedit, 0, 0);
    rotulo("Descrição adicional:", editDescricao, 0, 2);
    le->addWidget(editPerc, 1, 1);
    le->addWidget(lbPerc, 1, 2);
    le->addWidget(lbSobre, 1, 3);
    le->addWidget(lbBase, 1, 4);
    rotulo("Vr. Unit", editVrUnit, 2, 0);
    rotulo("Qtde:", editQtde, 2, 2);
    rotulo("Vr. Total", editVrTotal, 2, 4);
    raiz->addWidget(pnlEntrada);
    // The entry fields stay hidden until a kind is chosen, since the kind decides whether the
    // percentage applies.
    pnlEntrada->hide();

    auto *valores = new QGridLayout;
    valores->addWidget(new QLabel(QStringLiteral("Marque a opção utilizada para calcular a porcentagem abaixo:"), this),
                       0, 0, 1, 2);
    // These three arrays run in parallel, and base() lists its amounts in the same order: position
    // 2 is the deductions in all four. A basis added or moved here has to be added or moved there
    // too.
    const char *textos[] = {"Valor total do repasse:", "Valor do acréscimo:", "Valor das deduções:",
                            "Valor total + acréscimos:", "Valor final do repasse:"};
    // Addresses of the member pointers, so that the loop can create each label and store it in its
    // member.
    QLabel **alvos[] = {&lbValorTotalRep, &lbTotAcres, &lbDedu, &lbAcres, &lbVrFinal};
    const char *nomes[] = {"lbValorTotalRep", "lbTotAcres", "lbDedu", "lbAcres", "lbVrFinal"};
    // One basis is always chosen: the first from the start, and a click on the chosen one keeps it.
    auto *grupoBases = new QButtonGroup(this);
    grupoBases->setExclusive(true);
    // Each button carries its words, so a click on the words chooses the basis; its value follows.
    for (int b = 0; b < 5; ++b) {
        auto *r = new QRadioButton(QString::fromUtf8(textos[b]), this);
        r->setObjectName(QStringLiteral("rbBase_%1").arg(b));
        grupoBases->addButton(r, b);
        bases << r;
        *alvos[b] = nomeadoExtras(new QLabel(this), nomes[b]);
        valores->addWidget(r, b + 1, 0);
        valores->addWidget(*alvos[b], b + 1, 1);
    }
    valores->setColumnStretch(2, 1); // the words and their values stay together at the left
    // Checked before its signal is connected, so base() does not run yet.
    bases[0]->setChecked(true);
    raiz->addLayout(valores);

    raiz->addWidget(new QLabel(QStringLiteral("Extras adicionados ao lote"), this));
    gdExtras = nomeadoExtras(new QTableView(this), "gdExtras");
    gdExtras->setSelectionBehavior(QAbstractItemView::SelectRows);
    gdExtras->setSelectionMode(QAbstractItemView::SingleSelection);
    gdExtras->verticalHeader()->hide();
    gdExtras->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_modelo = new QStandardItemModel(this);
    gdExtras->setModel(m_modelo);
    raiz->addWidget(gdExtras, 1);
    auto *rodape = new QHBoxLayout;
    lbTotalItens = nomeadoExtras(new QLabel(this), "lbTotalItens");
    lbValorTotalExtras = nomeadoExtras(new QLabel(this), "lbValorTotalExtras");
    rodape->addWidget(new QLabel(QStringLiteral("Total de Ítens:"), this));
    rodape->addWidget(lbTotalItens);
    rodape->addWidget(new QLabel(QStringLiteral("Valor Total de extras:"), this));
    rodape->addWidget(lbValorTotalExtras);
    rodape->addStretch();
    btnIncluir = nomeadoExtras(new QPushButton(QStringLiteral("Incluir"), this), "btnIncluir");
    btnRemover = nomeadoExtras(new QPushButton(QStringLiteral("Remover"), this), "btnRemover");
    btnFechar = nomeadoExtras(new QPushButton(QStringLiteral("Fechar"), this), "btnFechar");
    for (QPushButton *b : {btnIncluir, btnRemover, btnFechar}) {
        // In a QDialog an auto-default button can be pressed by Enter in a text field; with this
        // off, Enter while typing does not include or remove an extra.
        b->setAutoDefault(false);
        rodape->addWidget(b);
    }
    raiz->addLayout(rodape);

    for (QRadioButton *r : tipos)
        Forms::connectHandler(r, &QRadioButton::toggled, this, [this](bool marcado) {
            // A change of choice toggles two buttons, the one left and the one taken; the work is
            // done once, for the one taken.
            if (!marcado)
                return;
            pnlEntrada->show();
            // Percentage, basis and their captions show just for kinds that work with a
            // percentage; for the others the unit value is typed directly.
            const bool perc = temPercentual(tipo());
            for (QWidget *w : std::initializer_list<QWidget *>{editPerc, lbPerc, lbSobre, lbBase})
                w->setVisible(perc);
            // Runs for each newly chosen kind, because moving to a percentage kind may find a unit
            // value worked out on another basis.
            base();
        });
    for (QRadioButton *r : bases)
        Forms::connectHandler(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                base();
        });
    // textEdited fires for the user's typing alone. The unit value uses textChanged instead, which
    // also fires on setText, so the total follows when percentual or incluir writes into the box.
    Forms::connectHandler(editPerc, &QLineEdit::textEdited, this, &TAdicionaExtrasRepassev400::percentual);
    Forms::connectHandler(editVrUnit, &QLineEdit::textChanged, this, &TAdicionaExtrasRepassev400::total);
    Forms::connectHandler(editQtde, &QSpinBox::valueChanged, this, &TAdicionaExtrasRepassev400::total);
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &TAdicionaExtrasRepassev400::incluir);
    Forms::connectHandler(btnRemover, &QPushButton::clicked, this, &TAdicionaExtrasRepassev400::remover);
    // Extras are written one by one as they are included or removed, so leaving with reject undoes
    // nothing already stored.
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    lbValorTotalRep->setText(Forms::textoMoeda(pValorTotalRep));
    m_baseDoUnitario = pValorTotalRep; // "0" % of the first basis: the "0,00" above
    Forms::guarded([this] { carrega(); });
}

QString TAdicionaExtrasRepassev400::tipo() const
{
    for (int i = 0; i < tipos.size(); ++i)
        if (tipos[i]->isChecked())
            return tipoDaEscolha(i);
    // Before a first choice no button is checked and the kind is empty; incluir hands that empty
    // text to recusa.
    return {};
}

void TAdicionaExtrasRepassev400::carrega()
{
    // The list and the grid are refilled together and in the same order: grid row n is
    // m_extras[n].
    m_extras = m_servico.extras(pIDLoteAd);
    // The headings go with clear(), so they are set again on each load.
    m_modelo->clear();
    m_modelo->setHorizontalHeaderLabels(
        {QStringLiteral("ID Despesa:"), QStringLiteral("Data:"), QStringLiteral("Tipo:"), QStringLiteral("Descrição:"),
         QStringLiteral("Vr. Unitário"), QStringLiteral("Qtde:"), QStringLiteral("Valor Total")});
    QList<Extra> valores;
    for (const RepasseNovoLotes::ExtraLido &e : m_extras) {
        QList<QStandardItem *> linha;
        for (const QString &t :
             {QString::number(e.id), e.data.toString(QStringLiteral("dd/MM/yyyy")), textoTipo(e.tipo), e.descricao,
              Forms::textoMoeda(e.valor), QString::number(e.qtde), Forms::textoMoeda(e.total())}) {
            auto *item = new QStandardItem(t);
            item->setEditable(false);
            linha << item;
        }
        m_modelo->appendRow(linha);
        valores << Extra{e.valor, e.qtde};
    }
    // The sums are worked out again from the lot's value and the extras just read, not adjusted by
    // the last change. Mind the similar names: pTotAcres stands beside "Valor do acréscimo",
    // pAcres beside "Valor total + acréscimos".
    const Somas s = somas(pValorTotalRep, valores);
    pTotAcres = s.totAcres;
    pAcres = s.acres;
    pDedu = s.dedu;
    PVrFinal = s.vrFinal;
    lbTotAcres->setText(Forms::textoMoeda(pTotAcres));
    lbAcres->setText(Forms::textoMoeda(pAcres));
    lbDedu->setText(Forms::textoMoeda(pDedu));
    lbVrFinal->setText(Forms::textoMoeda(PVrFinal));
    lbValorTotalExtras->setText(Forms::textoMoeda(s.totalExtras));
    lbTotalItens->setText(QString::number(m_extras.size()));
}

void TAdicionaExtrasRepassev400::base()
{
    // The order must match that of the basis buttons made in the constructor, since the checked
    // button's position picks the amount.
    const Dinheiro valores[] = {pValorTotalRep, pTotAcres, pDedu, pAcres, PVrFinal};
    for (int b = 0; b < bases.size(); ++b)
        if (bases[b]->isChecked())
            pValorCalculo = valores[b];
    lbBase->setText(Forms::textoMoeda(pValorCalculo));
    // "10 % sobre R$ 0,00" enters 0,00: a basis other than the one the unit value was worked out
    // on (another choice, or the same one after an extra changed it) works it out again, so the
    // unit value stored is the one the percentage shown gives.
    if (temPercentual(tipo()) && pValorCalculo != m_baseDoUnitario)
        percentual();
}

void TAdicionaExtrasRepassev400::percentual()
{
    // Noted before the text is read, so base() does not work the value out again for this basis
    // even when the text could not be read.
    m_baseDoUnitario = pValorCalculo;
    // A text that does not read (yet) leaves no figure of an earlier one behind.
    const std::optional<Dinheiro> unitario = unitarioPercentual(editPerc->text(), pValorCalculo);
    // Writing the box fires textChanged, which brings the total up to date through total(). An
    // unreadable percentage empties the box.
    editVrUnit->setText(unitario ? texto2(*unitario) : QString());
}

void TAdicionaExtrasRepassev400::total()
{
    // Unreadable text counts as zero, so the total falls to zero while the user is still typing.
    // "12,50" with quantity 3 gives "37,50".
    editVrTotal->setText(texto2(valorDigitado(editVrUnit).value_or(Dinheiro()).vezes(editQtde->value())));
}

void TAdicionaExtrasRepassev400::incluir()
{
    // The checks go from kind and description to percentage and then unit value. Each refusal is
    // shown and ends the method before anything is written; the last two also select the text to
    // be corrected.
    if (const auto r = RepasseExtras::recusa(tipo(), editDescricao->text())) {
        avisoExtras(*r);
        return;
    }
    if (temPercentual(tipo()))
        if (const auto r = RepasseExtras::recusaPercentual(editPerc->text(), pValorCalculo)) {
            avisoExtras(*r);
            editPerc->setFocus();
            editPerc->selectAll();
            return;
        }
    const std::optional<Dinheiro> lido = valorDigitado(editVrUnit);
    // Gets the optional itself along with the raw text. The dereference below depends on an empty
    // optional being refused here.
    if (const auto r = RepasseExtras::recusaValor(lido, editQtde->value(), editVrUnit->text())) {
        avisoExtras(*r);
        editVrUnit->setFocus();
        editVrUnit->selectAll();
        return;
    }
    const Dinheiro typed = *lido;
    // The sign follows the kind. By the note on the form, 100,00 typed for "Imposto" turns into
    // -100,00, while "Acréscimo" keeps what was typed.
    const Dinheiro unit = valorComSinal(tipo(), typed);
    // Shows the user the amount with the sign it is sent with; the total follows through
    // textChanged.
    if (unit != typed)
        editVrUnit->setText(texto2(unit));
    const auto r =
        m_servico.incluiExtra(pIDLoteAd, {Dateedit->date(), tipo(), editDescricao->text(), unit, editQtde->value()});
    if (r)
        avisoExtras(*r);
    // Runs after a refusal as well, so the grid shows what is stored. base() must come second: the
    // reload may have changed the chosen sum, and with it the percentage's unit value.
    carrega();
    base();
}

void TAdicionaExtrasRepassev400::remover()
{
    const QModelIndex i = gdExtras->currentIndex();
    // Without a current row the index is invalid; the second test keeps the row inside m_extras.
    if (!i.isValid() || i.row() >= m_extras.size())
        return;
    if (Dialogs::messageBox(RepasseExtras::kMsgRemover, RepasseNovo::kCaption, Dialogs::Icon::Question,
                            Dialogs::Yes | Dialogs::No, Dialogs::No)
        != Dialogs::Yes)
        return;
    // The id comes from m_extras by row number and is not parsed back from the grid's text.
    if (const auto r = m_servico.removeExtra(pIDLoteAd, m_extras[i.row()].id))
        avisoExtras(*r);
    carrega();
    base();
}
