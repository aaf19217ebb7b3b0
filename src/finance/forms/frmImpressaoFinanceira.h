#pragma once
// "Impressão Financeira": the print of a doctor's payout lot handed to him (A4 portrait), its
// lines then extras, the lot's payment and the lot editor's four footer texts as shown there.
// exec() previews it (print and PDF from the preview).
#include "Aberturas.h"
#include "FormImpressao.h"

#include <QPointer>

class TImpressaoFinanceira : public TFormImpressao
{
    Q_OBJECT

public:
    explicit TImpressaoFinanceira(const Aberturas::ImpressaoRepasse &abertura, QWidget *parent = nullptr);

    // The unit's globals: the lot editor's texts.
    QString pVRep02, pVRep03, pVRep04, pTotRep;
};

namespace frmImpressaoFinanceira {
inline QPointer<TImpressaoFinanceira> ImpressaoFinanceira;
} // namespace frmImpressaoFinanceira
