/*
 * Checks a document's text and a model's title before saving; an empty optional means accepted,
 * otherwise the Recusa carries the column and the message to show.
 */
#include "DocumentoRegras.h"

#include "Rtf.h"

namespace DocumentoRegras {

std::optional<Recusa> verificaTexto(const QTextDocument *texto, const QString &coluna)
{
    if (!texto || Rtf::isBlank(texto))
        return Recusa{coluna, kMsgTextoVazio};
    return std::nullopt;
}

std::optional<Recusa> verificaTituloModelo(const QString &titulo)
{
    if (titulo.trimmed().isEmpty())
        return Recusa{QStringLiteral("Mod_Titulo"), kMsgSemTitulo};
    // Blanks at the ends count here although the test above ignores them: 98 letters and 3 blanks
    // make 101 and are refused, while exactly 100 passes.
    if (titulo.size() > kTamanhoTitulo)
        return Recusa{
            QStringLiteral("Mod_Titulo"),
            QStringLiteral("O modelo não foi gravado: o título pode ter no máximo %1 caracteres.").arg(kTamanhoTitulo)};
    return std::nullopt;
}

} // namespace DocumentoRegras
