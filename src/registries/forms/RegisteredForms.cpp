/*
 * Finds a form's factory by name, runs its preparation, creation and follow-up steps in that
 * order, and shows the result as a modal dialog.
 */
#include "RegisteredForms.h"

#include "AppError.h"
#include "Dialogs.h"
#include "FormOpening.h"
#include "FormRegistry.h"
#include "RegistryKit.h"

#include <QDialog>

#include <memory>

namespace RegisteredForms {

bool openModal(const QString &name)
{
    return runModal(name, FormRegistry::find(name));
}

bool runModal(const QString &name, const FormRegistry::Factory *factory)
{
    if (!factory || !factory->create) {
        Dialogs::messageBox(QStringLiteral("Este recurso ainda não está disponível nesta versão."), RegistryKit::Caption,
                            Dialogs::Icon::Information, Dialogs::Ok);
        return false;
    }
    if (factory->before)
        factory->before();
    // Owned here until the dialog is run, so an exception from the type check or the follow-up
    // step frees the form.
    std::unique_ptr<QWidget> form(factory->create());
    auto *dialog = qobject_cast<QDialog *>(form.get());
    if (!dialog)
        throw AppError(QStringLiteral("O formulário %1 não é um diálogo.").arg(name));
    if (factory->after)
        factory->after(dialog);
    // Ownership passes on before the run, because execModal deletes the dialog and a second delete
    // would follow otherwise.
    form.release();
    Forms::execModal(dialog); // run, then deleted by its opener
    return true;
}

} // namespace RegisteredForms
