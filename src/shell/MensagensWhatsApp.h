#pragma once
// The rules of the WhatsApp reminder settings, without widgets.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace MensagensWhatsApp {

// The most MemPersonalizada holds, line ends included.
inline constexpr int LimitePersonalizada = 255;

// The clinic's own text as "Salvar" stores it: each line of the box followed by CR LF (a
// final line break adds no line; an empty box stores nothing).
QString textoPersonalizado(const QString &textoDaCaixa);
// The stored text as the box shows it (the line ends of the last line dropped).
QString textoDaCaixa(const QString &armazenado);
// True when what the box holds fits MemPersonalizada once stored.
bool cabeNoLimite(const QString &textoDaCaixa);

// The check of "Salvar" that failed: the column whose box takes the focus, and the message.
struct Recusa
{
    QString coluna; // MemPersonalizada
    QString mensagem;
};
// What the box holds, once stored, longer than MemPersonalizada holds: "A mensagem particular
// pode ter no máximo 255 caracteres, contando as quebras de linha; ela tem N." with N the
// stored length. nullopt when it fits.
std::optional<Recusa> verificaPersonalizada(const QString &textoDaCaixa);

// The lines of the preview of the standard message followed by the clinic's own text.
QStringList exemploMensagem(const QString &textoDaCaixa);

// A line of the change log: the date and time as text, " - ", the user, " - ", the action.
QString linhaLog(const QDateTime &quando, const QString &usuario, const QString &acao);

} // namespace MensagensWhatsApp
