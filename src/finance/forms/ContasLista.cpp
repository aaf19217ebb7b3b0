/*
 * Runs the search, listing and context menu of an accounts browser over three datasets handed in
 * by the derived form: the list, its sums and the months. Each search builds a Condicao, and the
 * private aplica puts it on list and sums together, then refreshes the footer totals and the menu.
 * The constructor only creates widgets; monta lays them out and connects them, and preparaExibicao
 * resets the form before it is shown. What differs between forms comes through Textos, m_conta and
 * the virtual methods.
 */
#include "ContasLista.h"

#include "Clock.h"
#include "ContasExibicao.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"
#include "myProcsNumeros.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

using namespace ContasPesquisa;

namespace {
// Returns the widget it has just named, so creation, naming and assignment fit in one expression.
template <class W>
W *nomeadoLista(W *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

QDateEdit *campoData(QWidget *parent, const char *nome)
{
    auto *d = nomeadoLista(new QDateEdit(parent), nome);
    d->setCalendarPopup(true);
    // In Qt's notation "MM" is the month and "mm" the minutes, unlike the grid format in
    // colunaDia.
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}
} // namespace

// Creates the widgets without layout or signals. The virtual hooks are pure here and cannot be
// called from this constructor, so that work waits for monta.
TContasLista::TContasLista(Conta conta, const Textos &textos, Dataset *lista_, Dataset *soma_, Dataset *meses_,
                           QWidget *parent)
    : QWidget(parent), m_conta(conta), m_textos(textos), lista(lista_), soma(soma_), meses(meses_)
{
    setObjectName(QLatin1String(textos.objeto));
    setWindowTitle(textos.titulo);
    lkpListaData = nomeadoLista(new QComboBox(this), "lkpListaData");
    lkpListaData->setToolTip(QStringLiteral("Lista de data de vencimento"));
    btnPesquisarMes = nomeadoLista(new QPushButton(QStringLiteral("Pesquisar"), this), "btnPesquisarMes");
    btnVencidos = nomeadoLista(new QPushButton(QStringLiteral("Vencidos"), this), "btnVencidos");
    btnAbertos = nomeadoLista(new QPushButton(textos.abertos, this), textos.botaoAbertos);
    ckbPesquisa = nomeadoLista(new QCheckBox(QStringLiteral("Da pesquisa:"), this), "ckbPesquisa");
    editPesquisa = nomeadoLista(new QLineEdit(this), "editPesquisa");
    editPesquisa->setMaxLength(kMaxTextoPesquisa);
    // The two radio buttons share a parent, so Qt makes them exclusive: choosing one releases the
    // other. Until one is chosen, the combined search runs without a period.
    rbIntervalo = nomeadoLista(new QRadioButton(QStringLiteral("Do intervalo:"), this), "rbIntervalo");
    dtpDe = campoData(this, "dtpDe");
    dtpAte = campoData(this, "dtpAte");
    rbDoDia = nomeadoLista(new QRadioButton(QStringLiteral("Do dia:"), this), "rbDoDia");
    dtpDoDia = campoData(this, "dtpDoDia");
    btnPesquisar = nomeadoLista(new QPushButton(QStringLiteral("Pesquisar"), this), "btnPesquisar");
    grade = nomeadoLista(new QTableView(this), textos.grade);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // This policy makes the grid emit customContextMenuRequested, which monta answers with
    // PopupMenu1.
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    lbTotalMes = rotuloTotal(QStringLiteral("lbTotalMes"), Qt::red, this);

    PopupMenu1 = nomeadoLista(new QMenu(this), "PopupMenu1");
    const QString &c = textos.conta;
    acEfetuar = PopupMenu1->addAction(QStringLiteral("Efetuar ") + c);
    PopupMenu1->addSeparator();
    acIncluir = PopupMenu1->addAction(QStringLiteral("Incluir ") + c);
    acAlterar = PopupMenu1->addAction(QStringLiteral("Alterar ") + c);
    acRemover = PopupMenu1->addAction(QStringLiteral("Remover ") + c);
    PopupMenu1->addSeparator();
    acVerParcelas = PopupMenu1->addAction(QStringLiteral("Ver parcelas deste ") + c);
    PopupMenu1->addSeparator();
    acImprimir = PopupMenu1->addAction(QStringLiteral("Imprimir"));
    // The order here must match Textos::acoes, since the object names are given by position.
    const QList<QAction *> acoes = {acEfetuar, acIncluir, acAlterar, acRemover, acVerParcelas, acImprimir};
    for (int i = 0; i < acoes.size(); ++i)
        acoes.at(i)->setObjectName(QLatin1String(textos.acoes[i]));
}

// Has to run in the derived form's constructor: it calls the virtual colunas, which by then
// resolves to that form's version. The footer layout is adopted by the main layout.
void TContasLista::monta(QLayout *rodape)
{
    grid = new DatasetGrid(grade, lista, this);
    colunas(grid);

    auto *titulo = new QLabel(m_textos.cabecalho, this);
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    titulo->setFont(f);

    auto *barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Data:"), this));
    barra->addWidget(lkpListaData);
    barra->addWidget(btnPesquisarMes);
    barra->addWidget(btnVencidos);
    barra->addWidget(btnAbertos);
    barra->addStretch(1);
    auto *combinada = new QGridLayout;
    combinada->addWidget(ckbPesquisa, 0, 0);
    combinada->addWidget(editPesquisa, 0, 1, 1, 3);
    combinada->addWidget(rbIntervalo, 1, 0);
    combinada->addWidget(dtpDe, 1, 1);
    combinada->addWidget(dtpAte, 1, 2);
    combinada->addWidget(rbDoDia, 2, 0);
    combinada->addWidget(dtpDoDia, 2, 1);
    combinada->addWidget(btnPesquisar, 2, 3);
    barra->addLayout(combinada);

    auto *mes = new QHBoxLayout;
    mes->addStretch(1);
    mes->addWidget(new QLabel(QStringLiteral("Valor Total do Mês selecionado:"), this));
    mes->addWidget(lbTotalMes);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(titulo);
    principal->addLayout(barra);
    principal->addWidget(grade, 1);
    principal->addLayout(rodape);
    principal->addLayout(mes);

    Forms::connectHandler(btnPesquisarMes, &QPushButton::clicked, this, &TContasLista::pesquisaMes);
    // The condition is built at each click, so it follows the current clinic and today's date even
    // if the window stays open overnight.
    Forms::connectHandler(btnVencidos, &QPushButton::clicked, this,
                          [this] { aplica(vencidos(m_conta, Session.cliId(), Clock::today())); });
    Forms::connectHandler(btnAbertos, &QPushButton::clicked, this, [this] {
        aplica(m_conta == Conta::Receber ? aReceber(Session.cliId()) : aVencer(Session.cliId(), Clock::today()));
    });
    Forms::connectHandler(btnPesquisar, &QPushButton::clicked, this, &TContasLista::pesquisaCombinada);
    Forms::connectHandler(lkpListaData, &QComboBox::currentIndexChanged, this, &TContasLista::mostraTotalMes);
    // The point arrives in viewport coordinates, hence the mapping through the viewport and not
    // the grid. The menu is brought up to date first, because popup returns at once.
    Forms::connectHandler(grade, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        atualizaMenu();
        PopupMenu1->popup(grade->viewport()->mapToGlobal(p));
    });
    Forms::connectHandler(lista, &Dataset::currentRowChanged, this, [this] { atualizaMenu(); });
    // the months follow their list (the entry forms read it again after a save)
    Forms::connectHandler(meses, &Dataset::rowsReset, this, [this] {
        // Reloading empties the combo, so the choice is kept by its text. If that month is gone,
        // findText gives -1, nothing is selected and the total is cleared.
        const QString escolhido = lkpListaData->currentText();
        carregaMeses();
        lkpListaData->setCurrentIndex(lkpListaData->findText(escolhido));
        // Called explicitly because setCurrentIndex emits nothing when the index stays the same,
        // for instance 0 after a reload, although the month's total may have changed.
        mostraTotalMes();
    });
    // Actions that need a row check for one again when triggered and do not rely on the menu's
    // last enabled state. Adding needs no row and has no such check.
    Forms::connectHandler(acEfetuar, &QAction::triggered, this, [this] {
        if (lista->isOpen() && !lista->isEmpty())
            efetuar();
    });
    Forms::connectHandler(acIncluir, &QAction::triggered, this, [this] { incluir(); });
    Forms::connectHandler(acAlterar, &QAction::triggered, this, [this] {
        if (lista->isOpen() && !lista->isEmpty())
            alterar();
    });
    Forms::connectHandler(acRemover, &QAction::triggered, this, &TContasLista::remover);
    Forms::connectHandler(acVerParcelas, &QAction::triggered, this, &TContasLista::verParcelas);
    Forms::connectHandler(acImprimir, &QAction::triggered, this, [this] {
        if (lista->isOpen() && !lista->isEmpty())
            imprimir();
    });
}

// With "Codigo" this gives "rec_Codigo" or "pag_Codigo". The instalment group's column is spelled
// out where it is used, because its capitals differ between the two: rec_ParcelaID and
// pag_parcelaID.
QString TContasLista::campo(const char *sufixo) const
{
    return (m_conta == Conta::Receber ? QStringLiteral("rec_") : QStringLiteral("pag_")) + QLatin1String(sufixo);
}

// Gives 0 when there is no current row.
qint64 TContasLista::codigoAtual() const
{
    return lista->isOpen() && !lista->isEmpty() ? lista->value(campo("Codigo")).toLongLong() : 0;
}

// The colour goes into the label's own palette, so other labels keep theirs.
QLabel *TContasLista::rotuloTotal(const QString &nome, const QColor &cor, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(nome);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}

void TContasLista::mostraValor(QLabel *rotulo, const QVariant &valor)
{
    rotulo->setText(Forms::textoMoeda(DinheiroBanco::le(valor)));
}

// Opens the months only if they are closed; otherwise it fills the combo from the rows already
// loaded. Each item carries month, year and total, in the order that pesquisaMes and
// mostraTotalMes read them.
void TContasLista::carregaMeses()
{
    if (!meses->isOpen()) {
        // Opening may signal rowsReset, whose handler calls this method again, so the dataset is
        // kept silent meanwhile.
        const QSignalBlocker calado(meses);
        meses->setParam(QStringLiteral("pCliID"), Session.cliId());
        meses->open();
    }
    // Clearing and filling move the current index, which would run mostraTotalMes on a half-built
    // list. Qt leaves the first item selected after filling, so both callers set the index
    // themselves.
    lkpListaData->blockSignals(true);
    lkpListaData->clear();
    for (meses->first(); !meses->eof(); meses->next())
        lkpListaData->addItem(meses->value(QStringLiteral("Data")).toString(),
                              QVariantList{meses->value(QStringLiteral("Mes")), meses->value(QStringLiteral("Ano")),
                                           meses->value(QStringLiteral("Total"))});
    lkpListaData->blockSignals(false);
}

void TContasLista::preparaExibicao()
{
    carregaMeses();
    const QDate hoje = Clock::today();
    // The month has no leading zero: March 2024 is looked up as "3/2024", and the Data column must
    // be written the same way to be found. Without a match nothing is selected.
    lkpListaData->setCurrentIndex(lkpListaData->findText(QStringLiteral("%1/%2").arg(hoje.month()).arg(hoje.year())));
    mostraTotalMes();
    editPesquisa->clear();
    dtpDe->setDate(QDate(hoje.year(), hoje.month(), 1));
    // The last day of the month is found as the first of the next month minus one day: 1 February
    // 2024 becomes 1 March, then 29 February.
    dtpAte->setDate(QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1));
    dtpDoDia->setDate(hoje);
    // With both datasets closed the grid starts empty, so each form's mostraTotais must cope with
    // closed sums.
    lista->close();
    soma->close();
    mostraTotais();
    atualizaMenu();
}

// An item without the three stored values, or no selection at all, clears the label and does not
// show zero.
void TContasLista::mostraTotalMes()
{
    const QVariantList linha = lkpListaData->currentData().toList();
    if (linha.size() == 3)
        mostraValor(lbTotalMes, linha.at(2));
    else
        lbTotalMes->clear();
}

void TContasLista::atualizaMenu()
{
    // Fields are read only when there is a row; otherwise the rules in ContasExibicao::menu
    // receive zeros.
    const bool temLinha = lista->isOpen() && !lista->isEmpty();
    const ContasExibicao::Menu m =
        ContasExibicao::menu(temLinha, temLinha ? lista->value(campo("parcelaTotal")).toInt() : 0,
                             temLinha ? lista->value(m_conta == Conta::Receber ? QStringLiteral("rec_ParcelaID")
                                                                               : QStringLiteral("pag_parcelaID"))
                                            .toLongLong()
                                      : 0);
    acEfetuar->setEnabled(m.efetuar);
    acIncluir->setEnabled(m.incluir);
    acAlterar->setEnabled(m.alterar);
    acRemover->setEnabled(m.remover);
    acVerParcelas->setEnabled(m.verParcelas);
    acImprimir->setEnabled(m.imprimir);
}

void TContasLista::aplica(const Condicao &c)
{
    // The namespace is needed because this method has the same name and hides the function. Both
    // datasets get the same condition, which keeps the sums in step with the listed rows.
    ContasPesquisa::aplica(*lista, *soma, c);
    mostraTotais();
    atualizaMenu();
}

void TContasLista::releLista(qint64 codigo)
{
    if (lista->isOpen()) {
        // A pending edit or insert is dropped before the refresh, so unsaved changes in the row
        // are lost here.
        if (lista->state() != Dataset::State::Browse)
            lista->cancel();
        lista->refresh();
        // Only a positive code moves the cursor; the default 0 leaves it where the refresh puts
        // it. Closed datasets are not opened by this method.
        if (codigo > 0)
            lista->locate(campo("Codigo"), codigo);
    }
    if (soma->isOpen())
        soma->refresh();
    mostraTotais();
    atualizaMenu();
}

void TContasLista::pesquisaMes()
{
    const QVariantList linha = lkpListaData->currentData().toList();
    // Without a chosen month the user is told so and the current list stays as it is.
    if (lkpListaData->currentText().isEmpty() || linha.size() != 3) {
        RegistryKit::info(m_textos.semMes);
        lkpListaData->setFocus();
        return;
    }
    aplica(mes(m_conta, Session.cliId(), linha.at(0).toInt(), linha.at(1).toInt()));
}

void TContasLista::pesquisaCombinada()
{
    Filtro f;
    f.comTexto = ckbPesquisa->isChecked();
    f.texto = editPesquisa->text();
    // The interval is tested first, then the single day. All three dates are passed along, and
    // `periodo` tells which of them count.
    f.periodo = rbIntervalo->isChecked() ? Filtro::Periodo::Intervalo
                : rbDoDia->isChecked()   ? Filtro::Periodo::Dia
                                         : Filtro::Periodo::Nenhum;
    f.de = dtpDe->date();
    f.ate = dtpAte->date();
    f.dia = dtpDoDia->date();
    const auto r = combinada(m_conta, Session.cliId(), f);
    // The result is either a message or a condition. A message ends the search before the list is
    // touched, and focus returns to the text box only when the text was what was missing.
    if (const QString *msg = std::get_if<QString>(&r)) {
        RegistryKit::info(*msg);
        if (*msg == kMsgSemTexto)
            editPesquisa->setFocus();
        return;
    }
    aplica(std::get<Condicao>(r));
}

void TContasLista::verParcelas()
{
    if (!lista->isOpen() || lista->isEmpty())
        return;
    // The group key is read before aplica replaces the listed rows.
    const qint64 g = lista->value(m_conta == Conta::Receber ? QStringLiteral("rec_ParcelaID")
                                                            : QStringLiteral("pag_parcelaID"))
                         .toLongLong();
    if (g <= 0)
        return; // a single row (key 0) is never a group
    aplica(grupo(m_conta, Session.cliId(), g));
}

// A single row (or a row whose group key is 0) alone, only while open; a group's open rows in
// one statement, then the list shows what is left of the group.
void TContasLista::remover()
{
    if (!lista->isOpen() || lista->isEmpty())
        return;
    // The code, count and key are taken before the question and the reload, since afterwards the
    // current row may be another one.
    const qint64 codigo = codigoAtual();
    const int total = lista->value(campo("parcelaTotal")).toInt();
    const qint64 g = lista->value(m_conta == Conta::Receber ? QStringLiteral("rec_ParcelaID")
                                                            : QStringLiteral("pag_parcelaID"))
                         .toLongLong();
    // A row with parcelaTotal 1 goes this way even if it has a group key, and so does one with
    // parcelaTotal 3 and key 0.
    if (total < 2 || g <= 0) {
        if (!RegistryKit::ask(m_textos.perguntaUm))
            return;
        const auto recusa = removeUm(codigo);
        // The list is read again even after a refusal, so that it shows the stored state by the
        // time the message appears.
        releLista();
        if (recusa)
            RegistryKit::info(*recusa);
        return;
    }
    if (!RegistryKit::ask(m_textos.perguntaGrupo))
        return;
    // The variant holds a number or a message; only the message is shown. The group is listed in
    // both cases.
    const auto r = removeGrupo(g);
    aplica(grupo(m_conta, Session.cliId(), g));
    if (const QString *msg = std::get_if<QString>(&r))
        RegistryKit::info(*msg);
}

GridColumn TContasLista::colunaDinheiro(const char *campo, const char *titulo)
{
    GridColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    c.displayFormat = QStringLiteral("R$ #,##0.00");
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

GridColumn TContasLista::colunaDia(const char *campo, const char *titulo)
{
    GridColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    // This is the dataset grid's notation, where "mm" stands for the month.
    c.displayFormat = QStringLiteral("dd/mm/yyyy");
    return c;
}
