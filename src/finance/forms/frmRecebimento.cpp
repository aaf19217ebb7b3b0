/*
 * Supplies what the shared accounts list needs to handle receivables: texts, columns, row colours,
 * totals and the actions behind the menu. The constructor hands the texts and three datasets of
 * DmClinica to TContasLista, then builds the footer and lets the base lay it out. The sums dataset
 * is shared with the entry form, which rereads it, so incluir and alterar only redraw the totals,
 * while efetuar asks for the list again. Removals go straight to ContasGravacao and its answer is
 * returned to the base unchanged.
 */
#include "frmRecebimento.h"

#include "ContasExibicao.h"
#include "ContasGravacao.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "frmImprimeRecebimentosR.h"
#include "frmEfetuaRecebimento.h"
#include "frmRecebimentoInclusaoAlteracao.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// The footer legend and the row colours set in colunas both use these three, so a colour changed
// here stays the same in both places.
const QColor kVerdeRecebimento(196, 236, 189);
const QColor kVermelhoRecebimento(255, 185, 185);
const QColor kAmareloRecebimento(255, 255, 187);

QLabel *legenda(const QString &texto, const QColor &fundo, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    // A QLabel leaves its background unpainted by default; without this the Window colour set
    // below would not show. The text is fixed to black so that it stays readable on the pale fill
    // under a dark desktop theme.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setMargin(2);
    return l;
}

} // namespace

void frmRecebimento::PreparaMenu()
{
    Dataset *meses = DmClinica->dsListaRecebe;
    // Closed before pCliID is set, so that the open below runs the month query for the session's
    // present clinic.
    meses->close();
    meses->setParam(QStringLiteral("pCliID"), Session.cliId());
    meses->open();
}

// The braced texts are positional and several share one type, so two swapped by mistake would
// still compile and show only on screen.
TRecebimento::TRecebimento(QWidget *parent)
    : TContasLista(ContasPesquisa::Conta::Receber,
                   {"TRecebimento",
                    QStringLiteral("Recebimento"),
                    QStringLiteral("RECEBIMENTOS"),
                    "GrListaRecebimento",
                    QStringLiteral("A Receber"),
                    "btnAReceber",
                    QStringLiteral("Selecione a data para pesquisar um recebimento, caso não possua nenhuma data, "
                                   "clique com o botão direito do mouse na lista abaixo para mais opções."),
                    QStringLiteral("Recebimento"),
                    {"EfetuarRecebimentos1", "IncluirRecebimento1", "AlterarRecebimento1", "RemoverRecebimentos1",
                     "VerparcelasdesteRecebimento1", "Imprimir1"},
                    QStringLiteral("Deseja remover este recebimento?"),
                    QStringLiteral("Este recebimento esta parcelado, parcelas pagas não serão apagadas, deseja apagar "
                                   "todas as parcelas abertas?")},
                   DmClinica->dsRecebimentos, DmClinica->dsRecebimentosSoma, DmClinica->dsListaRecebe, parent)
{
    grade->setToolTip(QStringLiteral("Lista de contas de recebimento"));
    lbTotalAReceber = rotuloTotal(QStringLiteral("lbTotalAReceber"), Qt::red, this);
    lbTotalRecebido = rotuloTotal(QStringLiteral("lbTotalRecebido"), QColor(0, 128, 0), this);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(legenda(QStringLiteral("Recebido"), kVerdeRecebimento, this));
    rodape->addWidget(legenda(QStringLiteral("A Receber"), kAmareloRecebimento, this));
    rodape->addWidget(legenda(QStringLiteral("Não Recebido"), kVermelhoRecebimento, this));
    // These are positions in ImageList1, the list colunas also gives to the grid; reordering its
    // images changes this legend too.
    for (const auto &[indice, texto] :
         {std::pair{27, QStringLiteral("Sem Nota Fiscal")}, std::pair{26, QStringLiteral("Com Nota Fiscal")}}) {
        auto *icone = new QLabel(this);
        icone->setPixmap(DmClinica->ImageList1.icon(indice).pixmap(16, 16));
        rodape->addWidget(icone);
        rodape->addWidget(new QLabel(texto, this));
    }
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(QStringLiteral("Valor Total a receber:"), this));
    rodape->addWidget(lbTotalAReceber);
    rodape->addWidget(new QLabel(QStringLiteral("Valor Total recebido:"), this));
    rodape->addWidget(lbTotalRecebido);
    // The footer must be filled before it is handed over. Both calls stand here because a virtual
    // call made while the base constructor runs would not reach this class's overrides, and the
    // total labels would not exist yet.
    monta(rodape);
    preparaExibicao();
}

void TRecebimento::colunas(DatasetGrid *g)
{
    GridColumn nf = GridColumn::iconColumn(
        QStringLiteral("rec_NotaFiscal"), QStringLiteral("NF"),
        [](const GridRow &r) { return ContasExibicao::iconeNotaFiscal(r.text(QStringLiteral("rec_NotaFiscal"))); }, 32);
    g->setColumns({nf,
                   {QStringLiteral("rec_Codigo"), QStringLiteral("Código")},
                   colunaDia("rec_DataDocumento", "Data Documento"),
                   colunaDia("rec_DataAReceber", "Data a Receber"),
                   {QStringLiteral("rec_DescreveOrigem"), QStringLiteral("Tipo de Conta")},
                   {QStringLiteral("rec_parcela"), QStringLiteral("Parcela")},
                   {QStringLiteral("rec_parcelaTotal"), QStringLiteral("Tot. Parc")},
                   colunaDinheiro("rec_ValorParcela", "Valor da Parcela"),
                   colunaDinheiro("rec_ValorTotal", "Valor Total do Recebimento"),
                   {QStringLiteral("Tipo de Recebimento"), QStringLiteral("Tipo de Recebimento")},
                   colunaDia("rec_DataRecebido", "Data Recebimento"),
                   colunaDinheiro("rec_ValorRecebido", "Valor Recebido"),
                   {QStringLiteral("rec_Descricao"), QStringLiteral("Descrição")},
                   {QStringLiteral("rec_Observacao"), QStringLiteral("Observação")}});
    g->model()->setImageList(&DmClinica->ImageList1);
    // Runs per row on the status text. A status that maps to none of the three colours returns an
    // empty RowColors, so the row gets no colour from here.
    g->model()->setRowColors([](const GridRow &r) -> RowColors {
        switch (ContasExibicao::corRecebimento(r.text(QStringLiteral("rec_Status")))) {
        case ContasExibicao::Cor::Verde:
            return {kVerdeRecebimento, Qt::black};
        case ContasExibicao::Cor::Vermelha:
            return {kVermelhoRecebimento, Qt::black};
        case ContasExibicao::Cor::Amarela:
            return {kAmareloRecebimento, Qt::black};
        default:
            return {};
        }
    });
}

void TRecebimento::mostraTotais()
{
    // The sums are read by position: field 0 must stay the amount to receive and field 1 the
    // amount received. A closed or empty dataset shows 0.0 in both labels, so totals of an earlier
    // search do not linger.
    const bool aberta = soma->isOpen() && !soma->isEmpty();
    mostraValor(lbTotalAReceber, aberta ? soma->field(0).value() : QVariant(0.0));
    mostraValor(lbTotalRecebido, aberta ? soma->field(1).value() : QVariant(0.0));
}

void TRecebimento::efetuar()
{
    // Taken before the settlement form opens, so that the list is reread with the code of the row
    // the user started from, whatever happens to the current row meanwhile.
    const qint64 codigo = codigoAtual();
    frmEfetuaRecebimento::AbreEfetuaRecebimento(this, true);
    releLista(codigo);
}

void TRecebimento::incluir()
{
    frmRecebimentoInclusaoAlteracao::AbreInclusao(this);
    // AbreInclusao has already reread the sums when it returns; only the labels are still old.
    mostraTotais();
}

void TRecebimento::alterar()
{
    frmRecebimentoInclusaoAlteracao::AbreAlteracao(this);
    mostraTotais();
}

std::optional<QString> TRecebimento::removeUm(qint64 codigo)
{
    // Nothing is asked here: the two removal questions were given to the base by the constructor.
    return ContasGravacao::forSession().removeRecebimento(codigo);
}

std::variant<int, QString> TRecebimento::removeGrupo(qint64 grupo)
{
    return ContasGravacao::forSession().removeGrupoRecebimentos(grupo);
}

void TRecebimento::imprimir()
{
    // The print form gets the same list and sums datasets as the screen, so it works on the rows
    // of the current search.
    TImprimeRecebimentos imp(lista, soma, this);
    imp.exec();
}
