#pragma once
// "Agenda completa": the day's agenda of one doctor with, under each appointment, the
// procedures it carries (dsImprimeAgendaCompleta). The agenda opens it by class name
// ("Imprimir Agenda Procedimentos"); its registration re-opens the dataset with the listing's
// five parameters first (AbreDados). An empty day still previews the title band.
#include "Aberturas.h"
#include "FormImpressao.h"

#include <QPointer>

class TImpAgenConCompletaR : public TFormImpressao
{
    Q_OBJECT

public:
    // Lays the report out over dsImprimeAgendaCompleta with the title (qrTitulo) and the doctor's name (MedNome).
    explicit TImpAgenConCompletaR(const Aberturas::ImpressaoAgenda &abertura, QWidget *parent = nullptr);
    // Re-opens dsImprimeAgendaCompleta with dsAgendaConsulta's pCliID, pMedID, pConData,
    // pConStatus and pConStatus2, under the wait message "Processando ...".
    static void AbreDados();
};

namespace frmImpAgenConCompletaR {
inline QPointer<TImpAgenConCompletaR> ImpAgenConCompletaR;
}
