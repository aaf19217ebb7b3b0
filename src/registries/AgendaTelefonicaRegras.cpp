/*
 * Checks a contact's values by column name and collects the broken rules instead of stopping at
 * the first, so a form can mark them together.
 */
#include "AgendaTelefonicaRegras.h"

#include "myProcsTexto.h"

namespace AgendaTelefonicaRegras {

QList<Recusa> verificaContato(const QVariantMap &contato)
{
    // A column absent from the map reads as an empty string, so a missing name is refused like a
    // blank one.
    auto texto = [&](const char *coluna) { return contato.value(QLatin1String(coluna)).toString().trimmed(); };
    QList<Recusa> recusas;
    if (texto("Ag_Nome").isEmpty())
        recusas << Recusa{QStringLiteral("Ag_Nome"), QString()};
    if (texto("Ag_Fone_Celular").isEmpty())
        recusas << Recusa{QStringLiteral("Ag_Fone_Celular"), QString()};
    const QString mail = texto("Ag_Email");
    if (!mail.isEmpty() && !myProcs::ValidarEMail(mail))
        recusas << Recusa{QStringLiteral("Ag_Email"), QStringLiteral("O formato do e-mail informado não é válido.")};
    return recusas;
}

QString avisoObrigatorios()
{
    return QStringLiteral("Os campos obrigatórios destacados devem ser preenchidos corretamente.");
}

} // namespace AgendaTelefonicaRegras
