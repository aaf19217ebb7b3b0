#pragma once
// Forms that a registry opens but another part of the program builds (the operator's
// procedure table, its guide configuration, a patient's exam requests, files and implants):
// they are found by name (their class name, e.g. "TArquivamento") among the forms the
// program body registers in the shell's FormRegistry, and run modally:
//   FormRegistry::add(QStringLiteral("TArquivamento"), FormRegistry::form(ArquivamentoFormUnit::Arquivamento));
// The opener sets the form's unit globals first, as that form's contract says.
#include <QString>

namespace RegisteredForms {

// Runs the form registered under `name` modally (prepared, created, shown and freed as its
// registration says); a name nobody registered tells the user the feature is not available
// in this version. True when a form ran.
bool openModal(const QString &name);

} // namespace RegisteredForms
