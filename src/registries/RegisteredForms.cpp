#include "RegisteredForms.h"

#include "AppError.h"
#include "FormOpening.h"
#include "RegistryKit.h"
#include "shell/FormRegistry.h"

#include <QDialog>

#include <memory>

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
    std::unique_ptr<QWidget> form(factory->create());
    auto *dialog = qobject_cast<QDialog *>(form.get());
    if (!dialog)
        throw AppError(QStringLiteral("O formulário %1 não é um diálogo.").arg(name));
    if (factory->after)
        factory->after(dialog);
    form.release();
    Forms::execModal(dialog); // run, then deleted
    return true;
}

} // namespace RegisteredForms
