/*
 * Searches the clinic's cash flow by due month or by typed text and shows the rows, coloured by
 * type, above six totals. The month list is loaded on the first show, and from then on each search
 * button builds a filter and passes it to mostra. That method keeps the result in m_fluxo and
 * refills the grid, the totals and the state of the print action from it. Printing works from the
 * same m_fluxo, so the paper carries the rows of the last search without a new query.
 */
#include "frmFluxoDeCaixa.h"

#include "Clock.h"
#include "Dialogs.h"
#include "DinheiroTexto.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "Session.h"
#include "frmImprimeFluxodeCaixa.h"
#include "frmVestrelClinicaMenu.h"
#include "myProcsNumeros.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace FluxoCaixa;

namespace {

const QColor kEntrada(196, 236, 189);
const QColor kSaida(255, 185, 185);

// An absent amount gives a blank text, which keeps it distinct from an amount of zero.
QString dinheiro(const std::optional<Dinheiro> &v)
{
    return v ? Forms::textoMoeda(*v) : QString();
}

// Built anew for each use, so the client id is the one the session has at the moment of the query.
Consulta consulta()
{
    return Consulta(*DmClinica->UniConnectionCliente, Session.cliId());
}

void avisoFluxo(const QString &texto)
{
    Dialogs::messageBox(texto, FluxoCaixa::kCaption, Dialogs::Icon::Information, Dialogs::Ok);
}

} // namespace

// Builds the widgets and connections only. No query runs here; the months wait for the first
// showEvent.
TFluxoDeCaixa::TFluxoDeCaixa(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFluxoDeCaixa"));
    setWindowTitle(QStringLiteral("Fluxo de Caixa"));
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("FLUXO DE CAIXA"), this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 4);
    titulo->setFont(fonte);
    raiz->addWidget(titulo);

    auto *busca = new QHBoxLayout;
    // Returns the pointer it was given with its own type, so a widget can be created, named and
    // stored in its member in one expression.
    auto nomeado = [](auto *w, const char *nome) {
        w->setObjectName(QLatin1String(nome));
        return w;
    };
    lkpListaData = nomeado(new QComboBox(this), "lkpListaData");
    lkpListaData->setToolTip(QStringLiteral("Lista de data de vencimento"));
    lkpListaData->setMinimumContentsLength(10);
    btnPesquisa = nomeado(new QPushButton(QStringLiteral("Pesquisar"), this), "btnPesquisa");
    ckbReceber = nomeado(new QCheckBox(QStringLiteral("Incluir a receber"), this), "ckbReceber");
    ckbPagar = nomeado(new QCheckBox(QStringLiteral("Incluir a pagar"), this), "ckbPagar");
    editPesquisa = nomeado(new QLineEdit(this), "editPesquisa");
    Button3 = nomeado(new QPushButton(QStringLiteral("Pesquisar"), this), "Button3");
    auto *rotulo = new QLabel(QStringLiteral("Data:"), this);
    rotulo->setBuddy(lkpListaData);
    busca->addWidget(rotulo);
    busca->addWidget(lkpListaData);
    busca->addWidget(btnPesquisa);
    busca->addWidget(ckbReceber);
    busca->addWidget(ckbPagar);
    busca->addStretch();
    auto *rotuloTexto = new QLabel(QStringLiteral("Pesquisar"), this);
    rotuloTexto->setBuddy(editPesquisa);
    busca->addWidget(rotuloTexto);
    busca->addWidget(editPesquisa);
    busca->addWidget(Button3);
    raiz->addLayout(busca);

    GrListaRecebimento = nomeado(new QTableView(this), "GrListaRecebimento");
    GrListaRecebimento->setToolTip(QStringLiteral("Fluxo de caixa"));
    GrListaRecebimento->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrListaRecebimento->setSelectionMode(QAbstractItemView::SingleSelection);
    GrListaRecebimento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrListaRecebimento->verticalHeader()->hide();
    // With this policy the view emits customContextMenuRequested, connected below, instead of
    // handling the menu itself.
    GrListaRecebimento->setContextMenuPolicy(Qt::CustomContextMenu);
    m_modelo = new QStandardItemModel(this);
    // The order of these eight titles is the order in which mostra lists the texts of a row; a
    // change in one needs the same change in the other. The two "Descricao" columns take descricao
    // and descricao2.
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Data"), QStringLiteral("Descricao"),
                                         QStringLiteral("Descricao"), QStringLiteral("Parcela"),
                                         QStringLiteral("Tot. Parc"), QStringLiteral("Valor da Parcela"),
                                         QStringLiteral("Valor Executado")});
    GrListaRecebimento->setModel(m_modelo);
    // the given widths, never narrower than the column's title
    const int larguras[] = {0, 124, 252, 268, 48, 53, 111, 0};
    // Must come after setModel, since the header has no sections to measure before that. A width
    // of 0, as in the first and last columns, always loses to the size hint, so those two get the
    // width of their titles.
    for (int i = 0; i < 8; ++i)
        GrListaRecebimento->setColumnWidth(
            i, std::max(larguras[i], GrListaRecebimento->horizontalHeader()->sectionSizeHint(i)));
    raiz->addWidget(GrListaRecebimento, 1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprimir1 = PopupMenu1->addAction(QStringLiteral("Imprimir"));
    Imprimir1->setObjectName(QStringLiteral("Imprimir1"));
    // Stays disabled until a search brings rows; PopupMenu1Popup decides from then on.
    Imprimir1->setEnabled(false);

    auto *rodape = new QGridLayout;
    auto legenda = [&](const char *texto, const QColor &cor, int coluna) {
        auto *l = new QLabel(QString::fromUtf8(texto), this);
        // A label does not paint its palette's Window colour unless it fills its own background,
        // and the legend would show no colour.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, cor);
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        rodape->addWidget(l, 0, coluna);
    };
    legenda("Entrada", kEntrada, 0);
    legenda("Saída", kSaida, 1);
    // Puts the title in the given column and the amount in the next one, and returns the amount's
    // label. Each block therefore takes two columns, which is why the calls below start at 0, 2
    // and 4: "Caixa:" lies in column 4 and its value in column 5.
    auto total = [&](const char *texto, const char *nome, const QColor &cor, int linha, int coluna) {
        auto *l = new QLabel(QString::fromUtf8(texto), this);
        auto *v = nomeado(new QLabel(this), nome);
        QFont f = v->font();
        f.setBold(true);
        for (QLabel *x : {l, v}) {
            x->setFont(f);
            QPalette p = x->palette();
            p.setColor(QPalette::WindowText, cor);
            x->setPalette(p);
        }
        rodape->addWidget(l, linha, coluna);
        rodape->addWidget(v, linha, coluna + 1);
        return v;
    };
    const QColor azul(Qt::blue), vermelho(Qt::red), verde(0, 128, 0);
    lbTotalEntradas = total("Total de Entradas", "lbTotalEntradas", azul, 1, 0);
    lbTotalEntradasRecebidas = total("Total de Entradas Recebidas", "lbTotalEntradasRecebidas", azul, 2, 0);
    lbTotalSaidas = total("Total de Saídas", "lbTotalSaidas", vermelho, 1, 2);
    lbTotalSaidasPagas = total("Total de Saídas Pagas", "lbTotalSaidasPagas", vermelho, 2, 2);
    lbCaixa = total("Caixa:", "lbCaixa", verde, 1, 4);
    lbCaixaPagosRecebidos = total("Caixa Pagos e Recebidos:", "lbCaixaPagosRecebidos", verde, 2, 4);
    raiz->addLayout(rodape);

    Forms::connectHandler(btnPesquisa, &QPushButton::clicked, this, &TFluxoDeCaixa::btnPesquisaClick);
    Forms::connectHandler(Button3, &QPushButton::clicked, this, &TFluxoDeCaixa::Button3Click);
    Forms::connectHandler(Imprimir1, &QAction::triggered, this, &TFluxoDeCaixa::Imprimir1Click);
    // The position arrives in viewport coordinates, as for any scroll area, so it is mapped
    // through the viewport; mapping through the table itself would shift the menu by the height of
    // the header.
    connect(GrListaRecebimento, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        PopupMenu1Popup();
        PopupMenu1->popup(GrListaRecebimento->viewport()->mapToGlobal(p));
    });
}

void TFluxoDeCaixa::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_mostrado)
        return;
    // A show event comes again whenever the tab returns to view, and the flag keeps the chosen
    // month and typed text from being reset. It is set before the load, so a load that fails is
    // not repeated on the next show.
    m_mostrado = true;
    Forms::guarded([this] { FormShow(); });
}

void TFluxoDeCaixa::FormShow()
{
    // The combo gets one item per entry of m_meses in the same order, so its index serves directly
    // as an index into that list.
    m_meses = consulta().meses();
    lkpListaData->clear();
    for (const Mes &m : m_meses)
        lkpListaData->addItem(m.data());
    editPesquisa->clear();
    // When today's month is not in the list, indexOf gives -1 and the combo is left without a
    // selection; btnPesquisaClick then asks for a month.
    lkpListaData->setCurrentIndex(int(m_meses.indexOf(mesDe(Clock::today()))));
}

void TFluxoDeCaixa::btnPesquisaClick()
{
    const int i = lkpListaData->currentIndex();
    // Covers the combo without a selection, index -1, before m_meses is indexed with it.
    if (i < 0 || i >= m_meses.size()) {
        avisoFluxo(kMsgSemMes);
        lkpListaData->setFocus();
        return;
    }
    mostra({.receberTodos = ckbReceber->isChecked(), .pagarTodos = ckbPagar->isChecked(), .mes = m_meses[i]});
}

void TFluxoDeCaixa::Button3Click()
{
    // Spaces alone count as no text, yet a real text is passed on as typed, with its outer spaces.
    if (editPesquisa->text().trimmed().isEmpty()) {
        avisoFluxo(FluxoCaixa::kMsgSemTexto);
        editPesquisa->setFocus();
        return;
    }
    // The text search takes in both kinds whatever the boxes said, so they are ticked to match the
    // filter that is used.
    ckbReceber->setChecked(true);
    ckbPagar->setChecked(true);
    mostra({.receberTodos = true, .pagarTodos = true, .texto = editPesquisa->text()});
}

// Both searches end here. The query comes first, so if it throws, the grid, the totals and m_fluxo
// still hold the previous search together.
void TFluxoDeCaixa::mostra(const FluxoCaixa::Filtro &f)
{
    m_fluxo = consulta().pesquisa(f);
    // Only the rows are removed; clear() would also drop the column titles set in the constructor.
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const FluxoCaixa::Linha &l : m_fluxo.linhas) {
        QList<QStandardItem *> linha;
        for (const QString &t :
             {l.tipo, l.data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), l.descricao, l.descricao2,
              QString::number(l.parcela), QString::number(l.totalParcela), dinheiro(l.valor), dinheiro(l.final)}) {
            auto *item = new QStandardItem(t);
            item->setEditable(false);
            // Type "R" gets the colour of the "Entrada" legend, and any other type that of
            // "Saída".
            item->setBackground(l.tipo == QLatin1String("R") ? kEntrada : kSaida);
            item->setForeground(QColor(Qt::black));
            linha << item;
        }
        m_modelo->appendRow(linha);
    }
    const FluxoCaixa::Totais &s = m_fluxo.totais;
    lbTotalEntradas->setText(dinheiro(s.entradas));
    lbTotalEntradasRecebidas->setText(dinheiro(s.entradasRecebidas));
    lbTotalSaidas->setText(dinheiro(s.saidas));
    lbTotalSaidasPagas->setText(dinheiro(s.saidasPagas));
    lbCaixa->setText(dinheiro(s.caixa));
    lbCaixaPagosRecebidos->setText(dinheiro(s.caixaPagosRecebidos));
    // Must follow the assignment of m_fluxo, because the print action is enabled from its rows.
    PopupMenu1Popup();
}

void TFluxoDeCaixa::PopupMenu1Popup()
{
    Imprimir1->setEnabled(!m_fluxo.linhas.isEmpty());
}

void TFluxoDeCaixa::Imprimir1Click()
{
    // The method is public and can be called without the menu, so it tests for rows itself.
    if (m_fluxo.linhas.isEmpty())
        return;
    QImage logo;
    // Without the main menu window or its logo label the image stays null, and the report is
    // opened all the same.
    if (VestrelClinicaMenu && VestrelClinicaMenu->dbImageLogo)
        logo = VestrelClinicaMenu->dbImageLogo->pixmap().toImage();
    TImprimeFluxodeCaixa impressao(m_fluxo, logo, this);
    impressao.exec();
}
