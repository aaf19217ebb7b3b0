/*
 * Gives receipt screens their message boxes and their read-only line grids. A screen takes a
 * column list, passes it with its rows to preenche, and shows the resulting model through grade;
 * texto formats each cell on the way. Rows travel as maps keyed by column name, so a grid row
 * number is also the index into the caller's list, which is how linhaAtual's answer can be used.
 * No state is kept here between calls.
 */
#include "RecebimentoAntigoTela.h"

#include "Dialogs.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "RecebimentoAntigoRegras.h"
#include "myProcs.h"

#include <QColor>
#include <QDate>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>

namespace RecebimentoAntigoTela {

void info(const QString &m)
{
    Dialogs::messageBox(m, RecebimentoAntigo::kCaption, Dialogs::Icon::Information, Dialogs::Ok);
}

void erro(const QString &m)
{
    Dialogs::messageBox(m, RecebimentoAntigo::kCaption, Dialogs::Icon::Error, Dialogs::Ok);
}

bool pergunta(const QString &m)
{
    return Dialogs::messageBox(m, RecebimentoAntigo::kCaption, Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No,
                               Dialogs::No)
           == Dialogs::Yes;
}

QList<Coluna> colunasProcedimentos(const char *seq, const char *repasse)
{
    // The names in the first field are keys into the row maps, so they must match the query's
    // column names exactly; the third value marks money and defaults to false.
    return {
        {seq, "Seq. Ref."},
        {"Pro_Codigo", "21-Código"},
        {"Pro_Nome", "22-Descrição"},
        {"Pro_Qtde", "23-Qtde"},
        {"Pro_ValorUnit", "27-Vr. Unit", true},
        {"Pro_Red", "26-%"},
        {"Pro_ValorTotal", "28-Vr. Tot", true},
        {"Rec_ValorGlosa", "Valor da Glosa", true},
        {"Rec_ValorFinal", "Valor Recebido", true},
        {repasse, "Repasse foi Feito"},
        {"Rep_Lote", "Lote do Repasse"},
        {"Pro_VrFilme", "Filme R$", true},
        {"Pro_VrUCO", "UCO R$", true},
    };
}

QList<Coluna> colunasProfissionais(const char *seq, const char *codOpCpf)
{
    return {
        {seq, "29-Seq. Ref"},
        {"Grau_ID", "30-Grau Part."},
        {codOpCpf, "31-Código na Operadora ou CPF"},
        {"Med_Nome", "32-Nome do Profissional"},
        {"Med_CRMTabTISS", "33-Conselho"},
        {"Med_CRMNum", "34-Num. Conselho"},
        {"Med_CRMUF", "35-UF Conselho"},
        {"Cbo_Codigo", "36-Código CBO"},
    };
}

QString texto(const QVariant &v, bool dinheiro)
{
    // Null is tested before money, so a missing amount shows as an empty cell and not as a zero
    // value.
    if (v.isNull())
        return {};
    if (dinheiro)
        return Forms::textoMoeda(DinheiroBanco::le(v));
    // Only a pure date gets this format; a date with time falls through to the plain text below.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

void preenche(QStandardItemModel *m, const QList<Coluna> &colunas, const QList<QVariantMap> &linhas,
              const std::function<QVariant(int)> &cor)
{
    // Clearing drops the headers with the rows, so the titles are set again each time. It also
    // resets the model, which loses the current row and selection of a view on it.
    m->clear();
    QStringList titulos;
    for (const Coluna &c : colunas)
        titulos << QString::fromUtf8(c.titulo);
    m->setHorizontalHeaderLabels(titulos);
    for (int r = 0; r < linhas.size(); ++r) {
        // The colour is asked once per row and shared by its cells; without a callback the variant
        // stays invalid and the default look remains.
        const QVariant fundo = cor ? cor(r) : QVariant();
        QList<QStandardItem *> itens;
        for (const Coluna &c : colunas) {
            auto *i = new QStandardItem(texto(linhas[r].value(QLatin1String(c.campo)), c.dinheiro));
            i->setEditable(false);
            if (fundo.isValid()) {
                i->setBackground(fundo.value<QColor>());
                // Black text is forced only on coloured rows, so they stay readable when the
                // palette's own text is light.
                i->setForeground(QColor(Qt::black));
            }
            itens << i;
        }
        m->appendRow(itens);
    }
}

QTableView *grade(QWidget *parent, const char *nome, QStandardItemModel *modelo, QMenu *menu)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    if (menu) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position arrives in viewport coordinates, so it is mapped from the viewport; mapping
        // from the grid itself would shift the menu by the header's height.
        QObject::connect(g, &QWidget::customContextMenuRequested, g,
                         [g, menu](const QPoint &p) { menu->popup(g->viewport()->mapToGlobal(p)); });
    }
    return g;
}

int linhaAtual(const QTableView *grade)
{
    const QModelIndex i = grade->currentIndex();
    if (i.isValid())
        return i.row();
    // With no current cell, the selected row is used; a grid without a model has no selection
    // model, hence the null test, and gives -1.
    const auto sel = grade->selectionModel() ? grade->selectionModel()->selectedRows() : QModelIndexList();
    return sel.isEmpty() ? -1 : sel.first().row();
}

QString repassesFeitos(const QList<QVariantMap> &linhas, const QString &colunaRepasse)
{
    QStringList info;
    for (const QVariantMap &l : linhas)
        if (l.value(colunaRepasse).toString() == QLatin1String("S"))
            info << QStringLiteral("O repasse do procedimento: ") + l.value(QStringLiteral("Pro_Nome")).toString()
                        + QStringLiteral(" para o médico: ") + l.value(QStringLiteral("Med_Nome")).toString()
                        + QStringLiteral(" feito no lote ") + l.value(QStringLiteral("Rep_Lote")).toString();
    return info.join(QLatin1Char('\n'));
}

} // namespace RecebimentoAntigoTela
