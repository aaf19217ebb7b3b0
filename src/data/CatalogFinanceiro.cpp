// The front desk's receivables (recebimentos): a month's list with the form of payment in words,
// and the sums of what is due and what was received. The receiving window re-points both to one
// appointment (or one instalment series) before it opens them.
#include "CatalogGroups.h"

#include <QDate>

void CatalogGroups::financeiro(Definitions &defs)
{
    // Every column of the month's receivables, plus the form of payment as the lists show it
    // (a computed column: never posted).
    defs << Define(Ds::dsRecebimentos,
                   "SELECT R.*, CASE R.rec_TipoRecebimento WHEN 'D' THEN 'Dinheiro' WHEN 'C' THEN 'Cartão Debito' "
                   "WHEN 'E' THEN 'Cartão Credito' WHEN 'Q' THEN 'Cheque' WHEN 'T' THEN 'Transferencia' "
                   "WHEN 'O' THEN 'Outro' ELSE 'Não Informado' END AS `Tipo de Recebimento` "
                   "FROM vestrel35_clientes.recebimentos R "
                   "WHERE R.Cli_ID=:pCLi_ID AND MONTH(R.rec_DataAReceber)=:pMes AND YEAR(R.rec_DataAReceber)=:pAno "
                   "ORDER BY R.rec_DataAReceber, R.rec_Descricao")
                .param("pCLi_ID", 1)
                .param("pMes", QDate::currentDate().month())
                .param("pAno", QDate::currentDate().year())
                .postsTo(QStringLiteral("vestrel35_clientes.recebimentos"), {QStringLiteral("rec_Codigo")});

    // What is due and what was received over the clinic's receivables; its users add their
    // own filter.
    defs << Define(Ds::dsRecebimentosSoma,
                   "SELECT SUM(rec_ValorParcela), SUM(rec_ValorRecebido) FROM vestrel35_clientes.recebimentos "
                   "WHERE Cli_ID=:pCliID")
                .param("pCliID", 1);
}
