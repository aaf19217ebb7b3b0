/*
 * Describes the payables print as data and leaves the work to TContasImpressao: titles, the due
 * date field, the field prefix, two sets of columns and the two totals. The list and the sums are
 * passed through untouched.
 */
#include "frmImpressaoPagamentos.h"

using C = ContasImpressao::Coluna;

// The braces are filled by position, so an entry must keep its place. Columns without a kind, such
// as "pag_NotaNumero", use the default one. "Total de Parcelas" names no field. The fixed widths
// add up to 251, and the last column of each set gives 0 instead.
TImpressaoPagamentos::TImpressaoPagamentos(const Dataset *lista, Dataset *soma, QWidget *parent)
    : TContasImpressao({QStringLiteral("Pagamentos"),
                        QStringLiteral("PAGAMENTOS"),
                        QStringLiteral("pag_DataVencimento"),
                        QStringLiteral("pag_"),
                        {{"Data Venc.", 22, "pag_DataVencimento", C::Dia},
                         {"Data Doc.", 22, "pag_DataDocumento", C::Dia},
                         {"Data Pagto.", 22, "pag_DataPagamento", C::Dia},
                         {"Nº Nota ou Doc", 30, "pag_NotaNumero"},
                         {"Parcela Nº", 16, "pag_parcela", C::Parcela},
                         {"Total de Parcelas", 24, nullptr},
                         {"Valor Adicional", 23, "pag_ValorAdicional", C::Dinheiro},
                         {"Desconto", 21, "pag_ValorDesconto", C::Dinheiro},
                         {"Valor Multa", 21, "pag_Multa", C::Dinheiro},
                         {"Desconto Pagto.", 24, "pag_DescontoPgt", C::Dinheiro},
                         {"Valor da Parcela", 26, "pag_ValorParcela", C::Dinheiro},
                         {"Valor Pago", 0, "pag_ValorPago", C::Dinheiro}},
                        {{"Fornecedor", 100, "pag_Fornecedor"},
                         {"Tipo de Conta", 90, "pag_DescreveOrigem"},
                         {"Observação Pagamento", 0, "pag_Observacao"}},
                        {{"Valor total a pagar:", 0}, {"Valor Total Pago:", 4}}},
                       lista, soma, parent)
{}
