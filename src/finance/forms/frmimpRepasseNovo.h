#pragma once
// The print of one payout lot (A4 portrait, 10 mm margins): the clinic's title band with
// "Repasse: " and the lot's doctor, the lot's line under its four heads, each item on two lines,
// the payment form, remark, count and total with a signature line, the page number. exec()
// previews it (print and PDF from the preview).
#include "FormImpressao.h"

class Dataset;

class TimpRepasseNovo : public TFormImpressao
{
    Q_OBJECT

public:
    // `lote`: the lot's row (with its doctor's Med_Nome); `itens`: its items in their order.
    TimpRepasseNovo(const Dataset *lote, const Dataset *itens, QWidget *parent = nullptr);

    // The kind printed for an item: "Consulta" for "C", "Exame" for "E", any other as stored.
    static QString QRDBText19Print(const QString &conTipo);
};
