/*
 * Runs the entry row where an exam is found by code or by name, and fills and queries the grid
 * that lists exam lines. Both searches go through busca, which loads the matches into lkpProced;
 * choosing one copies its name and code back into the edit boxes. exame() reads those boxes and
 * not the list, so a name typed by hand also counts as an exam.
 */
#include "EntradaExame.h"

#include "Dataset.h"
#include "CatalogDataset.h"
#include "DeferredTimer.h"
#include "DmClinicaDados.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QAction>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Item role that keeps each procedure's code behind the name shown in lkpProced; busca writes it
// and lkpProcedClick reads it back.
constexpr int kCodigoRole = Qt::UserRole + 1;
}

EntradaExame::EntradaExame(Operadoras operadoras, QWidget *parent)
    : QWidget(parent), m_operadoras(std::move(operadoras)),
      m_busca(new CatalogDataset(QStringLiteral("dsProcedimento"), DmClinica->UniConnectionCliente, this))
{
    setObjectName(QStringLiteral("pnlExame"));
    editCodigo = new QLineEdit(this);
    editCodigo->setObjectName(QStringLiteral("editCodigo"));
    editCodigo->setMaxLength(10);
    // The pattern also accepts an empty box, and digits alone keep the input acceptable, which
    // QLineEdit requires before it emits returnPressed.
    editCodigo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), editCodigo));
    editCodigo->setMaximumWidth(110);
    ediProNome = new QLineEdit(this);
    ediProNome->setObjectName(QStringLiteral("ediProNome"));
    ediProNome->setMaxLength(100);
    lkpProced = new QComboBox(this);
    lkpProced->setObjectName(QStringLiteral("lkpProced"));
    lkpProced->setMinimumWidth(300);
    lkpProced->setMaxVisibleItems(15);
    editQtde = new QSpinBox(this);
    editQtde->setObjectName(QStringLiteral("editQtde"));
    editQtde->setRange(1, 99);
    editQtde->setValue(1);
    Timer1 = new DeferredTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1500);

    auto *caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 0, 0, 0);
    linha = new QHBoxLayout;
    auto *codigo = new QLabel(QStringLiteral("Código"), this);
    codigo->setBuddy(editCodigo);
    linha->addWidget(codigo);
    linha->addWidget(editCodigo);
    linha->addWidget(ediProNome, 1);
    linha->addWidget(lkpProced, 2);
    auto *qtde = new QLabel(QStringLiteral("Quantidade:"), this);
    qtde->setBuddy(editQtde);
    linha->addWidget(qtde);
    linha->addWidget(editQtde);
    caixa->addLayout(linha);

    Forms::connectHandler(editCodigo, &QLineEdit::returnPressed, this, [this] { editCodigoKeyPress(); });
    // activated fires only when the user picks an item, so filling the list in busca triggers
    // nothing, and editCodigoKeyPress has to call lkpProcedClick itself.
    Forms::connectHandler(lkpProced, &QComboBox::activated, this, [this] { lkpProcedClick(); });
    // Every key in the name box starts the wait again; the search runs once, 1500 ms after the last.
    connect(ediProNome, &QLineEdit::textEdited, this, [this] {
        Timer1->stop();
        Timer1->start();
    });
    Forms::connectHandler(Timer1, &DeferredTimer::timeout, this, [this] { Timer1Timer(); });
}

void EntradaExame::busca(qint64 opId, const QString &texto)
{
    CatalogDataset *ds = m_busca;
    // Typed wildcards are escaped to match literally, and the single trailing one makes this a
    // prefix search: "hemo" becomes "hemo%".
    const QString padrao = Dataset::escapeLike(texto) + QLatin1Char('%');
    ds->close();
    ds->setParam(QStringLiteral("pCliID"), Session.cliId());
    ds->setParam(QStringLiteral("pOpID"), opId);
    ds->setParam(QStringLiteral("pProCodigo"), padrao);
    ds->setParam(QStringLiteral("pProNome"), padrao);
    ds->open();
    lkpProced->clear();
    for (ds->first(); !ds->eof(); ds->next()) {
        lkpProced->addItem(ds->value(QStringLiteral("Pro_Nome")).toString());
        lkpProced->setItemData(lkpProced->count() - 1, ds->value(QStringLiteral("Pro_Codigo")), kCodigoRole);
    }
    // A combo box selects the first item added to it when empty; resetting to -1 leaves nothing
    // chosen until the caller or the user picks a row.
    lkpProced->setCurrentIndex(-1);
}

// Enter in the code box takes the first match without asking, so a partial code is replaced by
// that row's full code. With no match the name is cleared, which makes exame() return nothing. A
// blank code leaves the whole row as it was.
void EntradaExame::editCodigoKeyPress()
{
    const QString codigo = editCodigo->text().trimmed();
    if (codigo.isEmpty())
        return;
    busca(m_operadoras.codigo(), codigo);
    if (lkpProced->count() > 0) {
        lkpProced->setCurrentIndex(0);
        lkpProcedClick();
    } else {
        ediProNome->clear();
    }
    editQtde->setValue(1);
}

// Searches once typing has paused, and only for names of four characters or more: "hem" is
// ignored, "hemo" is searched. It only offers the list; the boxes change when the user picks an
// item.
void EntradaExame::Timer1Timer()
{
    Timer1->stop();
    const QString nome = ediProNome->text();
    if (nome.size() <= 3)
        return;
    busca(m_operadoras.nome(), nome);
    if (lkpProced->count() > 0 && lkpProced->currentText() != nome)
        lkpProced->showPopup();
}

void EntradaExame::lkpProcedClick()
{
    const int i = lkpProced->currentIndex();
    if (i < 0)
        return;
    // setText does not emit textEdited, so filling in the name here does not start another delayed
    // search.
    ediProNome->setText(lkpProced->itemText(i));
    editCodigo->setText(lkpProced->itemData(i, kCodigoRole).toString());
}

// Only the name is required: a blank one gives no line, while a missing code gives a line with an
// empty codigo. The id keeps its default 0, marking a line not stored yet.
std::optional<SolicitacaoExames::Linha> EntradaExame::exame() const
{
    if (ediProNome->text().trimmed().isEmpty())
        return std::nullopt;
    return SolicitacaoExames::Linha{SolicitacaoExames::codigoGravado(editCodigo->text()), ediProNome->text().trimmed(),
                                    editQtde->value()};
}

void EntradaExame::limpa()
{
    // Stopped first, or a search still waiting from the last keystroke could run after the reset.
    Timer1->stop();
    editCodigo->clear();
    lkpProced->hidePopup();
    lkpProced->clear();
    ediProNome->clear();
    editQtde->setValue(1);
    m_busca->close();
}

// The two actions belong to the grid and form its right-click menu, but nothing is connected to
// them here; the grid's user must do that.
QTableWidget *EntradaExame::grade(QWidget *parent, const QString &nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, 3, parent);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(false);
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    g->verticalHeader()->hide();
    auto *excluir = new QAction(QStringLiteral("Excluir procedimento"), g);
    excluir->setObjectName(QStringLiteral("Excluirprocedimento1"));
    auto *alterar = new QAction(QStringLiteral("Alterar quantidade"), g);
    alterar->setObjectName(QStringLiteral("Alterarquantidade1"));
    g->addAction(excluir);
    g->addAction(alterar);
    g->setContextMenuPolicy(Qt::ActionsContextMenu);
    return g;
}

void EntradaExame::mostra(QTableWidget *grade, const QList<SolicitacaoExames::Linha> &linhas)
{
    // Read before the row count changes, since removing rows can move the current cell.
    const int atual = grade->currentRow();
    grade->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const SolicitacaoExames::Linha &l = linhas[i];
        grade->setItem(i, 0, new QTableWidgetItem(l.codigo));
        grade->setItem(i, 1, new QTableWidgetItem(l.nome));
        auto *q = new QTableWidgetItem(QString::number(l.qtde));
        q->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->setItem(i, 2, q);
    }
    // Keeps the selection near where it was: with row 4 current and three lines left, qBound(0, 4,
    // 2) selects row 2, and no current row (-1) becomes row 0. An empty list is skipped because
    // its upper bound would be -1.
    if (!linhas.isEmpty())
        grade->setCurrentCell(qBound(0, atual, int(linhas.size()) - 1), 0);
}

// Cancelling and an invalid entry both return nothing, but only the invalid one shows a message,
// so the caller need not report either.
std::optional<int> EntradaExame::perguntaQuantidade(const SolicitacaoExames::Linha &linha)
{
    QString valor = QString::number(linha.qtde);
    if (!Dialogs::inputQuery(linha.nome, QStringLiteral("Informe a quantidade."), valor))
        return std::nullopt;
    const std::optional<int> qtde = SolicitacaoExames::quantidade(valor);
    if (!qtde)
        RegistryKit::error(SolicitacaoExames::mensagemQuantidade());
    return qtde;
}
