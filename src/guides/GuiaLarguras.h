#pragma once
// The widths of the guide's text columns and the one check every copy of register values into a
// guide goes through: a value longer than its column is refused, naming the field and its limit,
// before anything is written (never cut, never left to the server's error).
#include <QString>

namespace GuiaLarguras {

// Characters the column of guia_tuss_novopadrao holds; 0 for a column without a limit here.
int largura(const QString &coluna);

// The refusal's text: "O campo "<campo>" aceita no máximo <n> caracteres na guia (<m> informados)."
QString mensagem(const QString &campo, int limite, int tamanho);

// Throws AppError(mensagem(...)) when valor is longer than the column.
void confere(const QString &valor, const QString &campo, const QString &coluna);

} // namespace GuiaLarguras
