#include "RegisteredForms.h"

#include "RegistryKit.h"

namespace RegisteredForms {

bool openModal(const QString &name)
{
    Q_UNUSED(name)
    RegistryKit::info(QStringLiteral("Este recurso ainda não está disponível nesta versão."));
    return false;
}

} // namespace RegisteredForms
