/*
 * Decides which holidays count as national and whether a description is filled in.
 */
#include "FeriadosRegras.h"

namespace Feriados {

bool nacional(const QVariant &cliIdDaLinha)
{
    // A null or non-numeric Cli_ID also converts to 0.
    return cliIdDaLinha.toLongLong() == 0;
}

std::optional<Recusa> verificaGravacao(const QString &descricao)
{
    if (descricao.trimmed().isEmpty())
        return Recusa{QStringLiteral("FerDescri"), kMsgInformeDescricao};
    return std::nullopt;
}

} // namespace Feriados
