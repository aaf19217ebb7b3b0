#pragma once
// "Imprime Faturamento": the month's billed accounts per operator (dsRelatFat1) with the totals
// line (dsTotaisFat), previewed by the billing reports.
#include "FormImpressao.h"

class Dataset;

class TImprimeFaturamento : public TFormImpressao
{
    Q_OBJECT

public:
    explicit TImprimeFaturamento(QWidget *parent = nullptr);

    Dataset *dsRelatFat1 = nullptr;
    Dataset *dsTotaisFat = nullptr;
    // Lays the report out over the two open datasets: title qrTitulo, QrRelatGeradf below it.
    void Prepara(const QString &qrTitulo, const QString &QrRelatGeradf);
};
