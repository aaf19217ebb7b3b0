/*
 * Builds the data module around a single connection that its datasets share. One macro list yields
 * the table of member pointers, which lets the constructor fill the named fields in a loop and
 * member() find a field by index. The same objects also go into m_datasets, used for lookup by
 * name and for closing.
 */
#include "DbConnection.h"
#include "DmClinicaDados.h"

#include <iterator>

namespace {

// The member of each line of the list, indexed by Ds.
constexpr CatalogDataset *TDmClinica::*kMembers[] = {
#define VESTREL_DM_MEMBER_POINTER(name, group) &TDmClinica::name,
    VESTREL_DM_DATASETS(VESTREL_DM_MEMBER_POINTER)
#undef VESTREL_DM_MEMBER_POINTER
};
// Compares lengths only; the two lists must also keep the same order, as the constructor pairs
// them by index.
static_assert(std::size(kMembers) == std::size(DmDatasets::kList));

} // namespace

TDmClinica::TDmClinica(QObject *parent)
    : QObject(parent), ImageList1(ImageList::standard()), ImagePopMenu(ImageList::standard())
{
    setObjectName(QStringLiteral("DmClinica"));
    StatusConexao = new ConnectionStatus(this);
    UniConnectionCliente = new DbConnection(this);
    UniConnectionCliente->setObjectName(QStringLiteral("UniConnectionCliente"));
    UniConnectionCliente->setSettings(DbConnection::clinicDefaults());
    UniConnectionCliente->setStatus(StatusConexao);
    UniConnectionCliente->setShowConnectErrorMessage(true);
    for (std::size_t i = 0; i < std::size(kMembers); ++i) {
        auto *ds = new CatalogDataset(QString::fromLatin1(DmDatasets::kList[i].name), UniConnectionCliente, this);
        this->*kMembers[i] = ds;
        m_datasets.append(ds);
    }
    // The first module becomes the global one; later instances leave it alone.
    if (!DmClinicaDados::DmClinica)
        DmClinicaDados::DmClinica = this;
}

TDmClinica::~TDmClinica()
{
    // Runs while the connection still exists, since QObject deletes the children after this body.
    for (CatalogDataset *ds : std::as_const(m_datasets))
        ds->close();
}

void TDmClinica::ConfigurarEConectarBanco()
{
    ::ConfigurarEConectarBanco(*UniConnectionCliente);
}

CatalogDataset *TDmClinica::member(Ds ds) const
{
    return this->*kMembers[static_cast<std::size_t>(ds)];
}

CatalogDataset *TDmClinica::dataset(const QString &name) const
{
    for (CatalogDataset *ds : m_datasets)
        if (ds->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return ds;
    return nullptr;
}

void TDmClinica::closeSessionDatasets()
{
    // Other datasets keep their state at logout; one that must close too has to be added here.
    for (CatalogDataset *ds : {dscadFuncionario, dsEmpresa, dsVestrelPaciente, dsProcedimento, dsMotivoEncerra,
                               dsExibeDadosGuia, dsExibeDadosGuiaSADT, dsExibeProcedSADT, dsImprimeGuiaCon})
        ds->close();
}
