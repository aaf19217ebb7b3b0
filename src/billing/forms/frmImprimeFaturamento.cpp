/*
 * Sets up the billing print form: the constructor creates the dataset on the client connection,
 * and Prepara turns its rows into a report and hands both to the base form. Prepara doesn't open
 * the dataset, so the caller must have done so first.
 */
#include "frmImprimeFaturamento.h"

#include "Dataset.h"
#include "DatasetReportRows.h"
#include "DmClinicaDados.h"
#include "FaturamentoLayouts.h"

TImprimeFaturamento::TImprimeFaturamento(QWidget *parent) : TFormImpressao(parent)
{
    setObjectName(QStringLiteral("TImprimeFaturamento"));
    setWindowTitle(QStringLiteral("Imprime Faturamento"));
    dsRelatFat1 = new Dataset(QStringLiteral("dsRelatFat1"), DmClinica->UniConnectionCliente, this);
}

void TImprimeFaturamento::Prepara(const QString &qrTitulo, const QString &QrRelatGeradf)
{
    auto rows = std::make_unique<DatasetReportRows>(dsRelatFat1);
    auto report = FaturamentoLayouts::imprimeFaturamento(rows.get(), cabecalhoClinica(), qrTitulo, QrRelatGeradf);
    // the totals line: the sums every line carries, in the columns named as the variables
    for (const char *total : {"TotFaturado", "TotGuias", "TotRecebido", "TotGlosa"}) {
        const QString nome = QString::fromLatin1(total);
        const int coluna = dsRelatFat1->fieldIndex(nome);
        // An empty dataset or an absent column gives a null variable instead of a read from row 0.
        report->setVariable(nome, dsRelatFat1->isEmpty() || coluna < 0 ? QVariant() : dsRelatFat1->valueAt(0, coluna));
    }
    defineRelatorio(std::move(rows), std::move(report));
}
