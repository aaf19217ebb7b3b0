#pragma once
// The per-user layout file of the record entry: the heights of the standard layout's five
// sections and the window's size and position, in "<application data>/Vestrel/<user>POSF.INI".
#include <QString>

namespace ProntuarioLayout {

// Heights of "Queixa / Duração / Histórico", "Exame Físico", "Hipótese Diagnóstica",
// "Conduta" and "Informações Essenciais" (sections QDH, EF, HD, CD, IE).
struct Alturas {
    int qdh = 0, ef = 0, hd = 0, cd = 0, ie = 0;
    bool operator==(const Alturas &) const = default;
};

// The window as it was closed (section PTR); written, never applied.
struct Janela {
    int altura = 0, largura = 0, topo = 0, esquerda = 0;
    bool maximizada = false;
};

// Smallest heights: the complaint section 100 pixels, each of the other four 50.
inline constexpr int kMinimoQueixa = 100;
inline constexpr int kMinimoOutras = 50;
// A height raised to its section's minimum (complaint = the first section).
int comMinimo(int altura, bool queixa);

// The file of user `login`: the name is made safe (Common::safeFileName), so it stays in the
// folder and two users never share one.
QString caminho(const QString &login);

// Writes every key; the folder is created when missing. Failures are ignored.
void salva(const QString &arquivo, const Alturas &alturas, const Janela &janela);
// The heights the file gives, each defaulting to `atuais` when missing or unreadable, then
// raised to the minimum; `atuais` unchanged when the file does not exist.
Alturas le(const QString &arquivo, const Alturas &atuais);

} // namespace ProntuarioLayout
