/*
 * Describes the receivables print for TContasImpressao, which receives the titles, date field,
 * prefix, columns and totals along with the list and the sums. No code runs here beyond that call.
 */
#include "frmImprimeRecebimentosR.h"

using C = ContasImpressao::Coluna;

// Entries are matched by position. "Tipo de Recebimento" is a field name without the "rec_"
// prefix, so names are written out in full in each column. The fixed widths of the first set add
// up to 241, and its last column gives 0.
TImprimeRecebimentos::TImprimeRecebimentos(const Dataset *lista, Dataset *soma, QWidget *parent)
    : TContasImpressao({QStringLiteral("Recebimentos"),
                        QStringLiteral("RECEBIMENTOS"),
                        QStringLiteral("rec_DataAReceber"),
                        QStringLiteral("rec_"),
                        {{"Data A Receber", 26, "rec_DataAReceber", C::Dia},
                         {"Data Doc.", 24, "rec_DataDocumento", C::Dia},
                         {"Tipo Recebimento", 34, "Tipo de Recebimento"},
                         {"Outro", 50, "rec_ObservacaoOutroMeio"},
                         {"Parcela Nº", 18, "rec_parcela", C::Parcela},
                         {"Total de Parcelas", 25, nullptr},
                         {"Valor Adicional", 32, "rec_Adicional", C::Dinheiro},
                         {"Valor da Parcela", 32, "rec_ValorParcela", C::Dinheiro},
                         {"Valor Recebido", 0, "rec_ValorRecebido", C::Dinheiro}},
                        {{"Tipo de Conta", 90, "rec_DescreveOrigem"},
                         {"Observação", 100, "rec_Observacao"},
                         {"Observação Pagamento", 0, nullptr}},
                        {{"Valor total a receber:", 0}, {"Valor Total Recebido:", 1}}},
                       lista, soma, parent)
{}
