#pragma once
// The catalogue of the data module's shared datasets: for each name, its stored SQL text,
// the base table and key it posts to, whether it keeps cached updates, its row limit and its
// update checking, and the parameters it takes with a sample value of each. The datasets and
// their groups are listed once, in DmClinicaDatasets.h; each group is defined in its own
// source file (Catalog<Group>.cpp, written with CatalogGroups::Define).
//
// A name that the data module declares but no group defines yet is "not built": opening it
// throws a clear error instead of running an empty statement.
//
// The catalogue is the data layer's: its areas' libraries read a definition through
// DatasetSql; a form opens a dataset by name (CatalogDataset.h) and never sees its text.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "CatalogDataset.h"
#include "DmClinicaDatasets.h"

class DbConnection;

struct DatasetDefinition
{
    QString name;
    QString sql;                 // the stored text
    bool readsOnly = false;      // the routine the text calls only reads (DatasetSql::setReadingSql)
    QString updateTable;         // "schema.table" the rows are posted to; empty: read only
    QStringList keyFields;
    bool cached = false;         // changes are held until applyUpdates()
    int rowLimit = 0;            // the list's limit (the LIMIT of its text), 0 for none
    bool strictUpdate = true;    // an UPDATE or DELETE must match exactly one row
    QHash<QString, QString> displayFormats; // field -> format
    QList<std::pair<QString, QString>> captions; // field -> caption (Dataset::setFieldCaption)
    // Every parameter of the text with a value that opens it on the test database. Nothing
    // sets them at run time: the callers set the real values.
    QList<std::pair<QString, QVariant>> samples;
    // Parameters that always take the same value (a site constant): set with the stored text
    // (restoreDefinition), bound like every value; their samples are these values.
    QList<std::pair<QString, QVariant>> fixedParams;
    // Non-empty when the test database cannot open it with its samples: what it lacks.
    QString needs;
    CatalogGroup group = CatalogGroup::pendente; // the group whose file defines it
};

namespace DatasetCatalog {

// The definition of a name, or nullptr when no group defines it yet.
const DatasetDefinition *find(const QString &name);
// Every defined name, in the order of the groups.
QStringList definedNames();
// Every definition, in the order of the groups.
const QList<DatasetDefinition> &definitions();

} // namespace DatasetCatalog

// The SQL texts other code shares (CatalogDataset.h holds the LIMIT value that keeps every row).
namespace CatalogSql {
// The standard patient search of dsVestrelPaciente (also the text of the forms' own patient
// datasets).
QString pacienteBusca();
// A patient's medical record rows (every specialty) and the distinct specialties of them, both
// reached through the patient of the clinic (:pCliID, :pPacCodigo).
QString prontuarioPaciente();
QString especialidadesProntuario();
// The specialty list (tiss_cbo) before FiltraEspecialidade rewrites it.
QString especialidadeLista();
} // namespace CatalogSql
