#pragma once
// The forms the main window's menu opens, registered by the areas that build them.
//
// The main window's handler table knows, for every menu item (by its component name), how the
// item opens its form (in a tab of the work area, modally, or as a window of its own) and the
// tab's name, caption and image. What the form is, and what is prepared before and after it is
// created, comes from the area that builds the form: the program body (app/) registers a
// factory for the item. Static libraries drop objects that would register themselves, so the
// registration is an explicit call from app/FormRegistrations.cpp:
//
//   FormRegistry::add(QStringLiteral("Mdico1"), {
//       .before = [] { /* open dsCBO and dsConselho, re-open dsMedicos2 for the clinic */ },
//       .create = [] { return FormRegistry::into(frmCadastroMedicos::CadastroMedicos); },
//   });
//   FormRegistry::add(QStringLiteral("Cooperativas1"), FormRegistry::form(frmCadCooperativas::CadCooperativas));
//
// A window opened with values is registered under its typed name (Aberturas.h): the factory takes
// the window's opening struct, and the opener hands one over (RegisteredForms::openModal):
//
//   FormRegistry::add(Aberturas::kModelo, [](const Aberturas::Modelo &a) {
//       return FormRegistry::into(frmModelo::Modelo, a); });
//   RegisteredForms::openModal(Aberturas::kModelo, {.TipoChamada = "A", .CodConsultaModelo = con});
//
// The struct's type is part of the name's type: registering or opening a window with another
// struct, or a form whose constructor takes another one, does not compile.
//
// An item without a factory shows "Este recurso ainda não está disponível nesta versão.".
// The shell parents, shows and frees the form: a tabbed form goes with its tab; a modal one is
// deleted after its dialog; a window of its own is left to its owner (the main window).
#include "Aberturas.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <any>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace FormRegistry {

struct Factory
{
    // Prepares datasets and globals before the form exists (may be empty).
    std::function<void()> before;
    // Creates the form, without a parent, into its global variable and returns it.
    std::function<QWidget *()> create;
    // Prepares the created form before it is shown (may be empty).
    std::function<void(QWidget *form)> after;
};

// Registers (or replaces) the factory of a menu item.
void add(const QString &item, Factory factory);
// Takes away the factory of an item, typed or not.
void remove(const QString &item);
// The factory of an item, or nullptr when none is registered (a typed window has none here).
const Factory *find(const QString &item);
bool contains(const QString &item);
// Every registered name, typed windows included.
QStringList items();

// The factory of a window opened with its struct A.
template <class A>
struct FabricaTipada
{
    std::function<void(const A &)> before;         // may be empty
    std::function<QWidget *(const A &)> create;    // creates the form from the struct
    std::function<void(QWidget *, const A &)> after; // may be empty
};

namespace detail {
void addTipada(const QString &nome, std::any fabrica);
const std::any *findTipada(const QString &nome);
} // namespace detail

template <class A>
void add(const Aberturas::Janela<A> &janela, FabricaTipada<std::type_identity_t<A>> fabrica)
{
    detail::addTipada(janela.nome, std::move(fabrica));
}

// A typed window whose factory only creates the form from the struct.
template <class A>
void add(const Aberturas::Janela<A> &janela, std::function<QWidget *(const std::type_identity_t<A> &)> create)
{
    add(janela, FabricaTipada<A>{{}, std::move(create), {}});
}

// The factory registered for the window, or nullptr.
template <class A>
const FabricaTipada<A> *find(const Aberturas::Janela<A> &janela)
{
    const std::any *a = detail::findTipada(janela.nome);
    const auto *f = a ? std::any_cast<FabricaTipada<A>>(a) : nullptr;
    return f && f->create ? f : nullptr;
}

template <class A>
bool contains(const Aberturas::Janela<A> &janela)
{
    return find(janela) != nullptr;
}

// The window's factory with the struct bound: what the untyped openers (modal, tab) run.
template <class A>
std::optional<Factory> vincula(const Aberturas::Janela<A> &janela, const std::type_identity_t<A> &abertura)
{
    const FabricaTipada<A> *f = find(janela);
    if (!f)
        return std::nullopt;
    Factory b;
    if (f->before)
        b.before = [before = f->before, abertura] { before(abertura); };
    b.create = [create = f->create, abertura] { return create(abertura); };
    if (f->after)
        b.after = [after = f->after, abertura](QWidget *w) { after(w, abertura); };
    return b;
}

// Creates a form of class F into its global variable and returns it.
template <class F, class... Args>
F *into(QPointer<F> &global, Args &&...args)
{
    global = new F(std::forward<Args>(args)...);
    return global.data();
}

// A typed window whose factory only creates the form of class F, from the struct, into its global.
template <class F, class A>
void add(const Aberturas::Janela<A> &janela, QPointer<F> &global)
{
    static_assert(std::is_constructible_v<F, const A &>, "the form is created from the window's struct");
    add(janela, std::function<QWidget *(const A &)>([&global](const A &a) {
            return static_cast<QWidget *>(into(global, a));
        }));
}

// A factory that only creates the form into its global variable.
template <class F>
Factory form(QPointer<F> &global)
{
    return Factory{{}, [&global] { return static_cast<QWidget *>(into(global)); }, {}};
}

// Long-lived objects of later areas that the program body creates in their places among the
// start-up objects (after the main window and the data modules).
enum class StartupSlot {
    DadosFaturamento,        // fifth object
    ConfiguracoesAdicionais, // eighth and last object
};
void addStartupObject(StartupSlot slot, std::function<void()> create);
// Runs the creation registered for the slot; nothing when none is.
void createStartupObject(StartupSlot slot);
void removeStartupObject(StartupSlot slot);

} // namespace FormRegistry
