#pragma once
// Forms that a registry opens but another part of the program builds (the operator's
// procedure table, its guide configuration): they are found by name among the forms the
// program registers, and run modally.
#include <QString>

namespace RegisteredForms {

// Runs the form registered under `name` modally (prepared, created, shown and freed as its
// registration says); a name nobody registered tells the user the feature is not available
// in this version. True when a form ran.
bool openModal(const QString &name);

} // namespace RegisteredForms
