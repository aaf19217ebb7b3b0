#pragma once
// A stand-in for a window another part of the program builds: a modal dialog named "Substituta",
// titled with the window's name, that keeps the struct it was opened with.
//
//   std::any recebida;
//   JanelaSubstituta::registra(Aberturas::kRecebeConsulta, recebida);
//   dialogs.onModal("Substituta", [&](QWidget *w) { ... std::any_cast<Aberturas::RecebeConsulta>(recebida) ... });
#include "Aberturas.h"
#include "FormRegistry.h"

#include <QDialog>

#include <any>
#include <functional>

namespace JanelaSubstituta {

template <class A>
void registra(const Aberturas::Janela<A> &janela, std::any &recebida)
{
    FormRegistry::add(janela, std::function<QWidget *(const A &)>([&recebida, nome = janela.nome](const A &a) {
                          recebida = a;
                          auto *d = new QDialog;
                          d->setObjectName(QStringLiteral("Substituta"));
                          d->setWindowTitle(nome);
                          return static_cast<QWidget *>(d);
                      }));
}

// The struct kept, or an empty one when the stand-in got another (or none).
template <class A>
A como(const std::any &recebida)
{
    const A *a = std::any_cast<A>(&recebida);
    return a ? *a : A{};
}

} // namespace JanelaSubstituta
