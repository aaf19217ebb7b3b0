#pragma once
// The rules of the holidays and recesses registry (Tferiadosrecessos) without widgets: a national
// holiday (Cli_ID 0) is neither changed nor removed here, and a holiday is saved only with its
// description. A refusal names the column; the form maps it to its box.
#include <QString>
#include <QVariant>

#include <optional>

namespace Feriados {

inline const QString kMsgNacionalNaoAltera = QStringLiteral("Feriados nacionais não podem ser removidos.");
inline const QString kMsgNacionalNaoExclui = QStringLiteral("Feriados Nacionais não podem ser excluídos.");
inline const QString kMsgInformeDescricao = QStringLiteral("Informe uma descrição");

// Whether a row's Cli_ID is the national holidays' owner (0).
bool nacional(const QVariant &cliIdDaLinha);

struct Recusa
{
    QString coluna; // "FerDescri"
    QString mensagem;
};
// The save check: the description (as typed, blanks only count as empty).
std::optional<Recusa> verificaGravacao(const QString &descricao);

} // namespace Feriados
