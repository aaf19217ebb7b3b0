/*
 * Looks a form up by name and takes it through its registered steps in order: before, create,
 * after, then the modal run.
 */
#include "RegisteredForms.h"

#include "AppError.h"
#include "FormOpening.h"
#include "FormRegistry.h"
#include "RegistryKit.h"

#include <QDialog>

namespace RegisteredForms {

bool openModal(const QString &name)
{
    const FormRegistry::Factory *factory = FormRegistry::find(name);
    if (!factory || !factory->create) {
        RegistryKit::info(QStringLiteral("Este recurso ainda não está disponível nesta versão."));
        return false;
    }
    if (factory->before)
        factory->before();
    QWidget *form = factory->create();
    auto *dialog = qobject_cast<QDialog *>(form);
    // The form is not yet handed to execModal, so it is deleted here before the throw. A null form
    // also ends here.
    if (!dialog) {
        delete form;
        throw AppError(QStringLiteral("O formulário \"%1\" não é um diálogo.").arg(name));
    }
    if (factory->after)
        factory->after(dialog);
    Forms::execModal(dialog);
    return true;
}

} // namespace RegisteredForms
