/*
 * Supplies the statement of the executed lines and a read-only dataset of the expense rows, which
 * criaDespesas prepares unopened and abreDespesas then opens for one guide of one clinic.
 */
#include "LinhasGuiaConsultas.h"

#include "Dataset.h"
#include "GuiasDados.h"

namespace LinhasGuiaConsultas {

QString sqlExecutados()
{
    return QStringLiteral(
        "SELECT * FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=:pGuiID AND Qtde>0");
}

Dataset *criaDespesas(DbConnection *conn, QObject *dono)
{
    auto *ds = new Dataset(QStringLiteral("dsTaxasGuia"), conn, dono);
    GuiasDados::preparaDespesas(*ds);
    ds->setReadOnly(true);
    return ds;
}

void abreDespesas(Dataset &despesas, qint64 cliId, qint64 guId)
{
    // Closed first, so that opening again runs the query with the new parameters.
    despesas.close();
    despesas.setParam("pGuID", guId);
    despesas.setParam("pCliID", cliId);
    despesas.open();
}

} // namespace LinhasGuiaConsultas
