#include "GuiaProfissionais.h"

#include "Dataset.h"
#include "DmClinicaDados.h"
#include "Session.h"

#include <QComboBox>

namespace GuiaProfissionais {

Dataset *criaLista(QObject *dono)
{
    auto *ds = new Dataset(QStringLiteral("dsProfissionais"), DmClinica->UniConnectionCliente, dono);
    ds->setSql(QStringLiteral(
        "SELECT Med_ID, Med_Nome, Med_CPF, Med_CRMTabTISS, Med_CRMNum, Med_CRMUF, Cbo_Codigo "
        "FROM vestrel35_clientes.cad_medicos WHERE Cli_ID=:pCliID AND Med_Status='A' ORDER BY Med_Nome"));
    return ds;
}

void carrega(Dataset &lista, QComboBox *combo)
{
    lista.close();
    lista.setParam("pCliID", Session.cliId());
    lista.open();
    combo->clear();
    for (lista.first(); !lista.eof(); lista.next())
        combo->addItem(lista.value("Med_Nome").toString(), lista.value("Med_ID"));
    combo->setCurrentIndex(-1);
}

} // namespace GuiaProfissionais
