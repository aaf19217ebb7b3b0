/*
 * Prepares the patient query unopened in novoPacienteP(); carregaPaciente() later fills its
 * parameters, opens it and returns the row through linhaAtual().
 */
#include "AnamneseComum.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "DatasetCatalog.h"
#include "DmClinicaDados.h"
#include "Session.h"

namespace AnamneseComum {

QVariantMap linhaAtual(const Dataset *ds)
{
    QVariantMap row;
    // The null test comes first because the other two use the pointer. A null, closed or empty
    // dataset gives the same empty map.
    if (!ds || !ds->isOpen() || ds->isEmpty())
        return row;
    for (const QString &name : ds->fieldNames())
        row.insert(name, ds->value(name));
    return row;
}

QVariant medicoLogado()
{
    const Dataset *login = DmClinica->dsMedicoLogin;
    if (!login->isOpen() || login->isEmpty())
        return {};
    return login->value(QStringLiteral("Med_ID"));
}

Dataset *novoPacienteP(QObject *owner)
{
    auto *ds = new Dataset(DmClinica->UniConnectionCliente, owner);
    ds->setObjectName(QStringLiteral("dsVestrelPacienteP"));
    DatasetSql::setSql(*ds, CatalogSql::pacienteBusca());
    ds->setReadOnly(true);
    return ds;
}

QVariantMap carregaPaciente(Dataset &ds, qint64 pacCodigo)
{
    // Closed first because the dataset may still be open for an earlier patient; the new
    // parameters then apply to a fresh run.
    ds.close();
    ds.setParam(QStringLiteral("pCLIID"), Session.cliId());
    ds.setParam(QStringLiteral("pPacNome"), QString());
    ds.setParam(QStringLiteral("pPacCodigo"), pacCodigo);
    ds.setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
    ds.open();
    return linhaAtual(&ds);
}

} // namespace AnamneseComum
