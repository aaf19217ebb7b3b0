#pragma once
// The save checks of the record's documents without widgets: a document (anamnesis, a model of
// the appointment) is saved only with some text, and "Salvar como Modelo" only with a title that
// fits its column. A refusal names the column; the form maps it to its control.
#include <QString>

#include <optional>

class QTextDocument;

namespace DocumentoRegras {

inline const QString kMsgTextoVazio = QStringLiteral("Nenhuma informação no campo de texto.");
inline const QString kMsgSemTitulo = QStringLiteral("O modelo não foi gravado, um título é necessário.");
// The largest model title (Mod_Titulo).
inline constexpr int kTamanhoTitulo = 100;

struct Recusa
{
    QString coluna;
    QString mensagem;
};

// The text of a document whose memo is `coluna` (An_Texto, Evol_Texto): refused when blank.
std::optional<Recusa> verificaTexto(const QTextDocument *texto, const QString &coluna);
// A model's title (Mod_Titulo): refused when blank or longer than kTamanhoTitulo.
std::optional<Recusa> verificaTituloModelo(const QString &titulo);

} // namespace DocumentoRegras
