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
// An item without a factory shows "Este recurso ainda não está disponível nesta versão.".
// The shell parents, shows and frees the form: a tabbed form goes with its tab; a modal one is
// deleted after its dialog; a window of its own is left to its owner (the main window).
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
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
void remove(const QString &item);
// The factory of an item, or nullptr when none is registered.
const Factory *find(const QString &item);
bool contains(const QString &item);
QStringList items();

// Creates a form of class F into its global variable and returns it.
template <class F, class... Args>
F *into(QPointer<F> &global, Args &&...args)
{
    global = new F(std::forward<Args>(args)...);
    return global.data();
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
