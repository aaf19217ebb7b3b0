#pragma once
// Forms that a registry opens but another part of the program builds (the operator's
// procedure table, its guide configuration, a patient's exam requests, files and implants):
// they are found by name (their class name, e.g. "TArquivamento") among the forms the
// program body registers in the shell's FormRegistry, and run modally:
//   FormRegistry::add(QStringLiteral("TArquivamento"), FormRegistry::form(ArquivamentoFormUnit::Arquivamento));
// A window opened with values gets them as its struct (Aberturas.h):
//   RegisteredForms::openModal(Aberturas::kImplantesPaciente, {.ImplantePacCodigo = pac});
#include "FormRegistry.h"

#include <QString>

#include <type_traits>

namespace RegisteredForms {

// Runs the form registered under `name` modally (prepared, created, shown and freed as its
// registration says); a name nobody registered tells the user the feature is not available
// in this version. True when a form ran.
bool openModal(const QString &name);

// Runs a factory (already bound to its values) modally, as above; nullptr gives the message.
bool runModal(const QString &name, const FormRegistry::Factory *factory);

// Runs the window registered under the typed name modally, created from `abertura`.
template <class A>
bool openModal(const Aberturas::Janela<A> &janela, const std::type_identity_t<A> &abertura)
{
    const std::optional<FormRegistry::Factory> f = FormRegistry::vincula(janela, abertura);
    return runModal(janela.nome, f ? &*f : nullptr);
}

} // namespace RegisteredForms
