/*
 * Checks an operator's values one rule at a time and returns at the first breach, so the user sees
 * one message per attempt. Nothing is read from a database or changed.
 */
#include "OperadoraRegras.h"

#include "myProcsTexto.h"

namespace OperadoraRegras {

std::optional<Recusa> verificaOperadora(const QVariantMap &operadora)
{
    // A column missing from the map reads as an empty string, so it fails like a blank one.
    auto texto = [&](const char *coluna) { return operadora.value(QLatin1String(coluna)).toString().trimmed(); };
    if (texto("Op_Nome").isEmpty())
        return Recusa{QStringLiteral("Op_Nome"), QStringLiteral("Informe o nome Razão.")};
    if (texto("Op_Fantasia").isEmpty())
        return Recusa{QStringLiteral("Op_Fantasia"), QStringLiteral("Informe o nome Fantasia.")};
    const QString cnpj = texto("Op_CNPJ");
    // The number is optional: blank passes, and only a filled one is put through the digit check.
    if (!cnpj.isEmpty() && !myProcs::CnpjOK(cnpj))
        return Recusa{QStringLiteral("Op_CNPJ"), QStringLiteral("O CNPJ informado não é válido.")};
    const QString email = texto("Op_EMail");
    if (!email.isEmpty() && !myProcs::ValidarEMail(email))
        return Recusa{QStringLiteral("Op_EMail"), QStringLiteral("O E-mail informado não é válido.")};
    if (texto("Op_Padrao").isEmpty())
        return Recusa{QStringLiteral("Op_Padrao"),
                      QStringLiteral("Na aba VALORIZAÇÃO informe o padrão de codificação da tabela de "
                                     "procedimentos para este convênio.")};
    return std::nullopt;
}

} // namespace OperadoraRegras
