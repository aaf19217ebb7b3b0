#pragma once
// The print of the cash flow as last searched (A4 landscape): the clinic's heading with the main
// window's logo, one line per row with its kind as "Pagamento" or "Recebimento", and the six totals.
#include "FluxoCaixa.h"
#include "FormImpressao.h"

#include <QImage>

class TImprimeFluxodeCaixa : public TFormImpressao
{
    Q_OBJECT

public:
    TImprimeFluxodeCaixa(const FluxoCaixa::Resultado &fluxo, const QImage &logo, QWidget *parent = nullptr);

    // The kind as printed.
    static QString QRDBText4Print(const QString &tipo) { return FluxoCaixa::textoTipo(tipo); }
};
