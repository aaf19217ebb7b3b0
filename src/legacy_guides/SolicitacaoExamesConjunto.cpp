#include "SolicitacaoExamesConjunto.h"

#include "DatasetCatalog.h"
#include "SolicitacaoExames.h"

#include <QVariant>

namespace SolicitacaoExames {

namespace {

void reabreConjuntoExames(CatalogDataset *ds, std::initializer_list<std::pair<const char *, QVariant>> params)
{
    ds->close();
    for (const auto &p : params)
        ds->setParam(QString::fromLatin1(p.first), p.second);
    ds->open();
}

} // namespace

Conjunto::Conjunto(DbConnection *conn, QObject *dono)
    : paciente(new CatalogDataset(QStringLiteral("dsPacienteGuia"), conn, dono)),
      operadora(new CatalogDataset(QStringLiteral("dsOperadoraGuia"), conn, dono)),
      solicitantes(new CatalogDataset(QStringLiteral("dsMedicoSolicitante"), conn, dono)),
      modelos(new CatalogDataset(QStringLiteral("dsGuiaModelo"), conn, dono))
{}

void Conjunto::abre(qint64 cliId, const Abertura &abertura)
{
    reabreConjuntoExames(paciente, {{"pCliID", cliId}, {"pPacCodigo", abertura.pacCodigo}});
    reabreConjuntoExames(operadora, {{"pCliID", cliId}, {"pOPID", abertura.opId}});
    reabreConjuntoExames(
        solicitantes, {{"pCLIID", cliId}, {"pMedStatus1", QStringLiteral("A")}, {"pMedStatus2", QStringLiteral("S")}});
}

void Conjunto::abreModelos(qint64 cliId)
{
    reabreConjuntoExames(modelos, {{"pCliID", cliId}});
}

} // namespace SolicitacaoExames
