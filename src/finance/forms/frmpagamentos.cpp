/*
 * Adapts the shared accounts list to payables. The constructor gives the base its texts, action
 * names and three datasets of DmClinica, then builds the footer with the colour legend and the
 * five totals. The overrides supply what differs for payables: grid columns and row colours, the
 * sums shown, the dialogs for paying, adding and altering, the removals and the print. PreparaMenu
 * reopens the same due-date dataset that the constructor passes to the base.
 */
#include "frmpagamentos.h"

#include "Clock.h"
#include "ContasExibicao.h"
#include "ContasGravacao.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "frmImpressaoPagamentos.h"
#include "frmEfetuaPagamento.h"
#include "frmPagamentoInclusaoAlteracao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Used twice: as row backgrounds in the grid and, darkened, as legend text, so a change here keeps
// both in step.
const QColor kVerdePagamentos(196, 236, 189);
const QColor kVermelhoPagamentos(255, 185, 185);
const QColor kAmareloPagamentos(255, 255, 187);

QLabel *legendaPagamentos(const QString &texto, const QColor &cor, QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("● ") + texto, parent);
    QPalette p = l->palette();
    // The pastel tones would be hard to read as text. A factor of 130 divides the brightness by
    // 1.3, taking the green from 236 to about 181.
    p.setColor(QPalette::WindowText, cor.darker(130));
    l->setPalette(p);
    return l;
}

} // namespace

void frmpagamentos::PreparaMenu()
{
    Dataset *meses = DmClinica->dsListaPagVencimento;
    // Closed first so that open() runs the query again with the session's current cliId instead of
    // keeping rows read earlier.
    meses->close();
    meses->setParam(QStringLiteral("pCliID"), Session.cliId());
    meses->open();
}

// The texts and action names are matched by position, so their order counts. Of the two questions
// at the end, the first is for a single payment and the second for one split into instalments.
Tpagamentos::Tpagamentos(QWidget *parent)
    : TContasLista(ContasPesquisa::Conta::Pagar,
                   {"Tpagamentos",
                    QStringLiteral("Pagamentos"),
                    QStringLiteral("PAGAMENTOS"),
                    "GrListaPagamento",
                    QStringLiteral("A Vencer"),
                    "btnAVencer",
                    QStringLiteral("Selecione a data para pesquisar um pagamento, caso não possua nenhuma data, "
                                   "clique com o botão direito do mouse na lista abaixo para mais opções."),
                    QStringLiteral("Pagamento"),
                    {"EfetuarPagamento1", "IncluirPagamento1", "AlterarPagamento1", "RemoverPagamento1",
                     "VerparcelasdestePagamento1", "Imprimir1"},
                    QStringLiteral("Deseja remover este pagamento?"),
                    QStringLiteral("Este pagamento esta parcelado, parcelas pagas não serão apagadas, deseja apagar "
                                   "todas as parcelas abertas?")},
                   DmClinica->dsPagamentos, DmClinica->dsPagamentosSoma, DmClinica->dsListaPagVencimento, parent)
{
    grade->setToolTip(QStringLiteral("Lista de contas de pagamento"));
    // mostraTotais writes to these five labels, so they have to exist before its first call.
    lbTotalAPagar = rotuloTotal(QStringLiteral("lbTotalAPagar"), Qt::red, this);
    lbTotalAdicional = rotuloTotal(QStringLiteral("lbTotalAdicional"), Qt::black, this);
    lbTotalMulta = rotuloTotal(QStringLiteral("lbTotalMulta"), Qt::black, this);
    lbTotalDesconto = rotuloTotal(QStringLiteral("lbTotalDesconto"), Qt::black, this);
    lbTotalPago = rotuloTotal(QStringLiteral("lbTotalPago"), QColor(0, 128, 0), this);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(legendaPagamentos(QStringLiteral("Pago"), kVerdePagamentos, this));
    rodape->addWidget(legendaPagamentos(QStringLiteral("Vencida"), kVermelhoPagamentos, this));
    rodape->addWidget(legendaPagamentos(QStringLiteral("Vencendo em até 7 dias"), kAmareloPagamentos, this));
    rodape->addStretch(1);
    auto *totais = new QGridLayout;
    totais->addWidget(new QLabel(QStringLiteral("Valor Total a pagar:"), this), 0, 0);
    totais->addWidget(lbTotalAPagar, 0, 1);
    totais->addWidget(new QLabel(QStringLiteral("Valor Total Adicional:"), this), 0, 2);
    totais->addWidget(lbTotalAdicional, 0, 3);
    totais->addWidget(new QLabel(QStringLiteral("Valor Total Multa:"), this), 0, 4);
    totais->addWidget(lbTotalMulta, 0, 5);
    totais->addWidget(new QLabel(QStringLiteral("Valor Total Desconto:"), this), 1, 0);
    totais->addWidget(lbTotalDesconto, 1, 1);
    totais->addWidget(new QLabel(QStringLiteral("Valor Total Pago:"), this), 1, 2);
    totais->addWidget(lbTotalPago, 1, 3);
    rodape->addLayout(totais);
    // The footer layout has no parent until it is handed over here, so it is filled beforehand.
    monta(rodape);
    preparaExibicao();
}

// Two columns are headed "Desconto" but read different fields, pag_ValorDesconto and
// pag_DescontoPgt; tell them apart by field, not by heading.
void Tpagamentos::colunas(DatasetGrid *g)
{
    g->setColumns({{QStringLiteral("pag_Codigo"), QStringLiteral("Código")},
                   colunaDia("pag_DataVencimento", "Data Vencimento"),
                   colunaDia("pag_DataDocumento", "Data Documento"),
                   {QStringLiteral("pag_NotaNumero"), QStringLiteral("Nº Nota ou Doc")},
                   {QStringLiteral("pag_DescreveOrigem"), QStringLiteral("Tipo de Conta")},
                   {QStringLiteral("pag_parcela"), QStringLiteral("Parcela")},
                   {QStringLiteral("pag_parcelaTotal"), QStringLiteral("Tot. Parc")},
                   colunaDinheiro("pag_ValorParcela", "Valor da Parcela"),
                   colunaDinheiro("pag_ValorTotal", "Valor Total da Nota"),
                   colunaDinheiro("pag_ValorAdicional", "Valor Adicional"),
                   colunaDinheiro("pag_ValorDesconto", "Desconto"),
                   {QStringLiteral("pag_Fornecedor"), QStringLiteral("Fornecedor")},
                   colunaDia("pag_DataPagamento", "Data Pagamento"),
                   colunaDinheiro("pag_Multa", "Valor Multa"),
                   colunaDinheiro("pag_DescontoPgt", "Desconto"),
                   colunaDinheiro("pag_ValorPago", "Valor Pago"),
                   {QStringLiteral("pag_Observacao"), QStringLiteral("Observação")},
                   {QStringLiteral("pag_Descricao"), QStringLiteral("Descrição")}});
    // Captures nothing and asks the clock on every call, so a list left open past midnight is
    // coloured by the new day when its rows are next drawn.
    g->model()->setRowColors([](const GridRow &r) -> RowColors {
        switch (ContasExibicao::corPagamento(r.text(QStringLiteral("pag_Status")),
                                             r.value(QStringLiteral("pag_DataVencimento")).toDateTime(),
                                             Clock::today())) {
        case ContasExibicao::Cor::Verde:
            return {kVerdePagamentos, Qt::black};
        case ContasExibicao::Cor::Vermelha:
            return {kVermelhoPagamentos, Qt::black};
        case ContasExibicao::Cor::Amarela:
            return {kAmareloPagamentos, Qt::black};
        // Any other state returns empty colours, so the row gets none of the three backgrounds.
        default:
            return {};
        }
    });
}

// Shows what soma holds at this moment without running its query again. When it is closed or has
// no row, all five labels show 0.
void Tpagamentos::mostraTotais()
{
    const bool aberta = soma->isOpen() && !soma->isEmpty();
    // Label i takes column i of the sum query: 0 to pay, 1 additional, 2 discount, 3 fine, 4 paid.
    // The discount precedes the fine here, unlike on screen; reordering this list would put
    // amounts under the wrong captions with no error.
    const QList<QLabel *> rotulos = {lbTotalAPagar, lbTotalAdicional, lbTotalDesconto, lbTotalMulta, lbTotalPago};
    for (int i = 0; i < rotulos.size(); ++i)
        mostraValor(rotulos.at(i), aberta ? soma->field(i).value() : QVariant(0.0));
}

// The code is read before the dialog opens, while the chosen row is still current, and then given
// to releLista. The list is read again whether or not a payment was made, as no result is checked.
void Tpagamentos::efetuar()
{
    const qint64 codigo = codigoAtual();
    frmEfetuaPagamento::AbreEfetuaPagamento(this);
    releLista(codigo);
}

// Only the labels are refreshed here, so new sums must already be in soma when the dialog returns.
void Tpagamentos::incluir()
{
    frmPagamentoInclusaoAlteracao::AbreInclusao(this);
    mostraTotais();
}

void Tpagamentos::alterar()
{
    frmPagamentoInclusaoAlteracao::AbreAlteracao(this);
    mostraTotais();
}

// The outcome goes back untouched, and neither the list nor the totals are refreshed here. The
// writer is fetched from the session on each call and never kept.
std::optional<QString> Tpagamentos::removeUm(qint64 codigo)
{
    return ContasGravacao::forSession().removePagamento(codigo);
}

// Takes the group's number, not a payment's code. The result holds either a number or a text, and
// the caller must check which, since std::get on the wrong one throws.
std::variant<int, QString> Tpagamentos::removeGrupo(qint64 grupo)
{
    return ContasGravacao::forSession().removeGrupoPagamentos(grupo);
}

// Prints from the screen's own datasets, so the paper follows the rows and sums now loaded. exec()
// blocks, which keeps the local form alive until it is closed.
void Tpagamentos::imprimir()
{
    TImpressaoPagamentos imp(lista, soma, this);
    imp.exec();
}
