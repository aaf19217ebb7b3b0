#pragma once
// The billing side's read-only reports, as SQL with named parameters, every source scoped by the
// session clinic (:pCliID):
// - the month's billed, received and denied amounts per operator and their totals, over the
//   older consultation/SP/SADT lots, the older fee lots and the 4.00 lots, on the lot's date
//   (base 0) or the guide's own date (base 1); the month is the range :pDe <= date < :pAte;
// - one day's attendance (:pConData) of one doctor (:pMedID) or of every doctor;
// The cooperative report and the lot covers are in RelatoriosLotesSql (the data module's).
#include <QDate>
#include <QString>
#include <QVariantMap>

namespace RelatoriosFaturamento {

enum class Base { DataLote = 0, DataProcedimento = 1 };

// One row per operator and source: Op_ID, Op_Fantasia, `Valor Total Faturado`, `Qtde de Guias`,
// `Total Recebido`, `Total Glosa`, ordered by Op_Fantasia (an operator's sources in the order
// older lots, fee lots, 4.00 lots); every row also carries the totals line, TotFaturado,
// TotGuias, TotRecebido and TotGlosa, the sums of all rows. One statement, summed in the server.
QString porOperadora(Base base);
// The totals line alone, one row: SUM(ValorTotalFaturado), SUM(QtdedeGuias), SUM(TotalRecebido),
// SUM(TotalGlosa) (NULLs for a month without rows).
QString totais(Base base);
// pCliID, pDe (the month's first day) and pAte (the next month's first day).
QVariantMap parametrosMes(qint64 cliId, int mes, int ano);

// The attendance of one day: exam lines, the consultation's own procedure and the 4.00 guide
// lines, ordered by doctor, date, hour and appointment. Parameters pCliID, pConData, pConStatus
// ("C"), pConStatus2 ("T") and, for one doctor, pMedID.
QString atendimento(bool todosMedicos);
QVariantMap parametrosAtendimento(qint64 cliId, const QDate &dia, qint64 medId, bool todosMedicos);

// The CNPJ as a prefix pattern (its "%" and "_" match themselves); empty for an empty CNPJ,
// which matches nothing and must not be queried.
QString padraoCooperativa(const QString &cnpj);

} // namespace RelatoriosFaturamento
