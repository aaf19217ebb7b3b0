/*
 * Builds the whole payout screen in code: a title over a tab control whose first page holds the
 * buttons, the filters, a grid and a line of totals, while the second and third pages are empty
 * widgets. The constructor does all the work, top to bottom, so the order of the calls is the
 * order on the screen. The widgets hang from the form or from one of its pages, so Qt deletes them
 * with the form. No signal is connected and the grid gets no rows; the public pointers give other
 * code its way to the controls.
 */
#include "frmRepassev2.h"

#include "Clock.h"
#include "ColumnTitles.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRepassev2::TRepassev2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Repassev2"));
    setWindowTitle(QStringLiteral("Repasse v.2"));
    auto *layout = new QVBoxLayout(this);

    lbTitulo = new QLabel(QStringLiteral("REPASSE E RELATÓRIO DE PAGAMENTO"), this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    // A copy of the label's own font is changed and set back, so the family stays the inherited
    // one and only size and weight differ.
    QFont title = lbTitulo->font();
    title.setPointSize(14);
    title.setBold(true);
    lbTitulo->setFont(title);
    layout->addWidget(lbTitulo);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);

    auto *gerar = new QWidget(PageControl1);
    gerar->setObjectName(QStringLiteral("tsGerarRepasse"));
    auto *g = new QVBoxLayout(gerar);
    auto *buttons = new QHBoxLayout;
    // The pointer comes in by reference because the lambda creates the button and stores it in the
    // member. The buttons appear from left to right in the order of the calls below.
    auto button = [&](QPushButton *&b, const char *name, const char *text) {
        b = new QPushButton(QString::fromUtf8(text), gerar);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
    };
    button(btnSalvar, "btnSalvar", "Salvar");
    button(btnFechar, "btnFechar", "Fechar");
    button(btnIncluir, "btnIncluir", "Incluir");
    button(btnAlterar, "btnAlterar", "Alterar");
    button(btnExcluir, "btnExcluir", "Excluir");
    button(btnCancelar, "btnCancelar", "Cancelar");
    button(btnPesquisar, "btnPesquisar", "Pesquisar");
    buttons->addStretch(1);
    g->addLayout(buttons);

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Profissional:"), gerar), 0, 0);
    cbProfissional = new QComboBox(gerar);
    cbProfissional->setObjectName(QStringLiteral("cbProfissional"));
    filters->addWidget(cbProfissional, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("De:"), gerar), 0, 2);
    dtInicio = new QDateEdit(Clock::today(), gerar);
    dtInicio->setObjectName(QStringLiteral("dtInicio"));
    dtInicio->setCalendarPopup(true);
    filters->addWidget(dtInicio, 0, 3);
    filters->addWidget(new QLabel(QStringLiteral("até:"), gerar), 0, 4);
    dtFim = new QDateEdit(Clock::today(), gerar);
    dtFim->setObjectName(QStringLiteral("dtFim"));
    dtFim->setCalendarPopup(true);
    filters->addWidget(dtFim, 0, 5);
    // Column 1 holds the combo box; as the only column with a stretch it takes the spare width,
    // and the dates keep their own size.
    filters->setColumnStretch(1, 1);
    g->addLayout(filters);

    // The 8 must match the number of titles in the list below; a new column means changing both.
    DBGrid1 = new QTableWidget(0, 8, gerar);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Paciente"), QStringLiteral("Procedimento/Material"),
                                        QStringLiteral("Data do atendimento"), QStringLiteral("Hora"),
                                        QStringLiteral("Quantidade"), QStringLiteral("Valor"),
                                        QStringLiteral("% Liberada"), QStringLiteral("Convênio")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    Forms::fitColumnTitles(DBGrid1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->addWidget(DBGrid1, 1);

    auto *totals = new QHBoxLayout;
    lbValorTotal = new QLabel(QStringLiteral("Valor total a receber - imposto = "), gerar);
    lbValorTotal->setObjectName(QStringLiteral("lbValorTotal"));
    lbQuantidade = new QLabel(QStringLiteral("Quantidade de atendimentos listados:"), gerar);
    lbQuantidade->setObjectName(QStringLiteral("lbQuantidade"));
    totals->addWidget(lbValorTotal);
    // The stretch between the two labels pushes them to opposite edges.
    totals->addStretch(1);
    totals->addWidget(lbQuantidade);
    g->addLayout(totals);

    PageControl1->addTab(gerar, QStringLiteral("Gerar repasse"));
    auto *consultar = new QWidget(PageControl1);
    consultar->setObjectName(QStringLiteral("tsConsultarRepasses"));
    PageControl1->addTab(consultar, QStringLiteral("Consultar repasses"));
    auto *relatorios = new QWidget(PageControl1);
    relatorios->setObjectName(QStringLiteral("tsRelatorios"));
    PageControl1->addTab(relatorios, QStringLiteral("Relatórios"));
}
