#pragma once
// "Imprime Faturamento": the month's billed accounts per operator (dsRelatFat1, whose lines carry
// the totals line's sums), previewed by the billing reports.
#include "FormImpressao.h"

class Dataset;

class TImprimeFaturamento : public TFormImpressao
{
    Q_OBJECT

public:
    explicit TImprimeFaturamento(QWidget *parent = nullptr);

    Dataset *dsRelatFat1 = nullptr;
    // Lays the report out over the open dataset: title qrTitulo, QrRelatGeradf below it.
    void Prepara(const QString &qrTitulo, const QString &QrRelatGeradf);
};
