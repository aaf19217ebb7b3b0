#pragma once
// The groups of the data module's catalogue, one source file each. A new group: a file
// CatalogXxx.cpp defining a function below, and its line in DatasetCatalog.cpp.
#include <QList>

#include "DatasetCatalog.h"

namespace CatalogGroups {
void clinica(QList<DatasetDefinition> &defs);      // the clinic context and its head office
void usuarios(QList<DatasetDefinition> &defs);     // users and login
void mensagens(QList<DatasetDefinition> &defs);    // internal messages and notices
void configuracoes(QList<DatasetDefinition> &defs); // per-clinic settings
void medicos(QList<DatasetDefinition> &defs);      // doctors (cad_medicos)
void scratch(QList<DatasetDefinition> &defs);      // scratch queries
} // namespace CatalogGroups
