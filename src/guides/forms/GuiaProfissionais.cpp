/*
 * Fills a combo box from a doctors' dataset that the caller creates with criaLista and keeps for
 * each later reload through carrega.
 */
#include "GuiaProfissionais.h"

#include "Dataset.h"
#include "DmClinicaDados.h"
#include "GuiasDados.h"
#include "Session.h"

#include <QComboBox>

namespace GuiaProfissionais {

Dataset *criaLista(QObject *dono)
{
    return GuiasDados::criaProfissionais(dono, DmClinica->UniConnectionCliente);
}

void carrega(Dataset &lista, QComboBox *combo)
{
    lista.close();
    lista.setParam("pCliID", Session.cliId());
    lista.open();
    combo->clear();
    for (lista.first(); !lista.eof(); lista.next())
        combo->addItem(lista.value("Med_Nome").toString(), lista.value("Med_ID"));
    // Qt selects the first item added to an empty combo box, so it is deselected.
    combo->setCurrentIndex(-1);
}

} // namespace GuiaProfissionais
