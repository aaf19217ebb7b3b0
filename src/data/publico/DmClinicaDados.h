#pragma once
// The shared data module: the one clinic connection UniConnectionCliente, the shared image
// lists and the catalogue of shared, named, parameterised datasets that forms of every part of
// the program open, filter and post (DmClinica->dsEmpresa, DmClinica->dsMedicos, ...).
//
// Creating the module creates every dataset closed, with its catalogue definition
// (DatasetCatalog); nothing is opened and nothing connects. The start-up then calls
// ConfigurarEConectarBanco(). Every declared name exists; one whose group is not built yet
// throws a clear error when opened. The datasets are listed once, in DmClinicaDatasets.h.
//
// Use, as everywhere in the program: close; set the parameters (the clinic from
// DmClinica->dsEmpresa, see Session.cliId()); open or execute; read the fields; edit or
// insert, set fields and post (or applyUpdates() for the cached ones).
#include <QObject>
#include <QPointer>
#include <QString>

#include "ComputerInfo.h"
#include "CatalogDataset.h"
#include "DmClinicaDatasets.h"
#include "ImageList.h"
#include "Session.h"

class ConnectionStatus;
class DbConnection;

class TDmClinica : public QObject
{
    Q_OBJECT

public:
    explicit TDmClinica(QObject *parent = nullptr);
    ~TDmClinica() override;

    // The connection of every dataset of the program, in disconnected mode.
    DbConnection *UniConnectionCliente = nullptr;
    // What the main window shows of the connection (state text, times, server address).
    ConnectionStatus *StatusConexao = nullptr;
    // Shared icons of buttons and grid cells (24 by 24), and the main menu's images.
    ImageList ImageList1;
    ImageList ImagePopMenu;
    // The workstation as the login record names it (address, computer, operating system).
    TComputerInfo ComputerInfo;

    // The creation step of the start-up: obtains the server address, applies it and connects,
    // showing a failure in a message box; never raises.
    void ConfigurarEConectarBanco();

    // A dataset by name (case-insensitive), or nullptr.
    CatalogDataset *dataset(const QString &name) const;
    QList<CatalogDataset *> datasets() const { return m_datasets; }
    // Closes the datasets the logout closes.
    void closeSessionDatasets();

    // --- the shared datasets: one member per line of the list in DmClinicaDatasets.h, named as
    // the line names it (dsEmpresa, dsMedicos, ...), created closed with the module ---
#define VESTREL_DM_MEMBER(name, group) CatalogDataset *name = nullptr;
    VESTREL_DM_DATASETS(VESTREL_DM_MEMBER)
#undef VESTREL_DM_MEMBER

    // The member of a line of the list.
    CatalogDataset *member(Ds ds) const;

private:
    QList<CatalogDataset *> m_datasets;
};

// Globals of the unit. IDClinica, IDFuncionario and LocalAdobeReader are the session's values
// (Session.h) under the names the forms use.
namespace DmClinicaDados {
inline QPointer<TDmClinica> DmClinica;
inline qint64 &IDClinica = Session.IDClinica;
inline qint64 &IDFuncionario = Session.IDFuncionario;
inline QString &LocalAdobeReader = Session.LocalAdobeReader;
} // namespace DmClinicaDados

using DmClinicaDados::DmClinica;
