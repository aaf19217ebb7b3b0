/*
 * Builds four catalogue datasets that belong to the editor and reopens them under the clinic's
 * key. The patient and operator keys come from an Abertura, so the guide's opening has to be
 * resolved before abre runs, while abreModelos needs only the clinic and can be repeated without
 * reloading the other three.
 */
#include "SolicitacaoExamesConjunto.h"

#include "ConjuntoReabre.h"
#include "DatasetCatalog.h"
#include "SolicitacaoExames.h"

#include <QVariant>

namespace SolicitacaoExames {

Conjunto::Conjunto(DbConnection *conn, QObject *dono)
    : paciente(new CatalogDataset(QStringLiteral("dsPacienteGuia"), conn, dono)),
      operadora(new CatalogDataset(QStringLiteral("dsOperadoraGuia"), conn, dono)),
      solicitantes(new CatalogDataset(QStringLiteral("dsMedicoSolicitante"), conn, dono)),
      modelos(new CatalogDataset(QStringLiteral("dsGuiaModelo"), conn, dono))
{}

void Conjunto::abre(qint64 cliId, const Abertura &abertura)
{
    ConjuntoProprio::reabre(paciente, {{"pCliID", cliId}, {"pPacCodigo", abertura.pacCodigo}});
    ConjuntoProprio::reabre(operadora, {{"pCliID", cliId}, {"pOPID", abertura.opId}});
    ConjuntoProprio::reabre(
        solicitantes, {{"pCLIID", cliId}, {"pMedStatus1", QStringLiteral("A")}, {"pMedStatus2", QStringLiteral("S")}});
}

void Conjunto::abreModelos(qint64 cliId)
{
    ConjuntoProprio::reabre(modelos, {{"pCliID", cliId}});
}

} // namespace SolicitacaoExames
