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

#include <functional>
#include <optional>
#include <type_traits>

class QDialog;

namespace RegisteredForms {

// Runs the form registered under `name` modally (prepared, created, shown and freed as its
// registration says); a name nobody registered tells the user the feature is not available
// in this version. True when a form ran.
bool openModal(const QString &name);

// Runs a factory (already bound to its values) modally, as above; nullptr gives the message.
// depois reads the form after its dialog ended, before it is freed.
bool runModal(const QString &name, const FormRegistry::Factory *factory,
              const std::function<void(QDialog &)> &depois = {});

// Runs the window registered under the typed name modally, created from `abertura`.
template <class A>
bool openModal(const Aberturas::Janela<A> &janela, const std::type_identity_t<A> &abertura)
{
    const std::optional<FormRegistry::Factory> f = FormRegistry::vincula(janela, abertura);
    return runModal(janela.nome, f ? &*f : nullptr);
}

// Runs the window modally, created from `abertura`, and gives the value its form handed back
// (none when the user closed it without choosing, or when nobody registered the window).
template <class A, class R>
std::optional<R> escolhe(const Aberturas::Escolha<A, R> &janela, const std::type_identity_t<A> &abertura)
{
    const std::optional<FormRegistry::Factory> f = FormRegistry::vincula(janela, abertura);
    std::optional<R> valor;
    runModal(janela.nome, f ? &*f : nullptr, [&valor](QDialog &d) {
        if (const auto *r = dynamic_cast<const Aberturas::Resposta<R> *>(&d))
            valor = r->resposta();
    });
    return valor;
}

} // namespace RegisteredForms
