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
    dsTotaisFat = new Dataset(QStringLiteral("dsTotaisFat"), DmClinica->UniConnectionCliente, this);
}

void TImprimeFaturamento::Prepara(const QString &qrTitulo, const QString &QrRelatGeradf)
{
    auto rows = std::make_unique<DatasetReportRows>(dsRelatFat1);
    auto report = FaturamentoLayouts::imprimeFaturamento(rows.get(), cabecalhoClinica(), qrTitulo, QrRelatGeradf);
    // the totals row, by position (its columns are named after their sums)
    static const char *const totais[] = {"TotFaturado", "TotGuias", "TotRecebido", "TotGlosa"};
    for (int i = 0; i < 4; ++i)
        report->setVariable(QString::fromLatin1(totais[i]), dsTotaisFat->isEmpty() ? QVariant() : dsTotaisFat->valueAt(0, i));
    defineRelatorio(std::move(rows), std::move(report));
}
