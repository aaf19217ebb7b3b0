#pragma once
// The password rule of the registries whose people log in (doctors, employees). It gives a
// verdict, never a message: each registry shows its own texts, icons and painted boxes.
//
//   const Senha::Resultado r = Senha::ValidarSenha(editSenha->text(), editRepeteSenha->text(), incluindo);
//   switch (r.veredito) {
//   case Senha::Veredito::Nova: ds->setValue("Med_Senha", r.hash); break;
//   case Senha::Veredito::Manter: break;                  // the stored hash stays
//   default: ... the registry's message; the save stops
//   }
//
// The password and its repetition are taken trimmed (blanks and control characters around
// them do not count). In order: blank while including -> Informar; blank while editing ->
// Manter; fewer than 10 characters -> Curta; a class missing (an upper-case letter A-Z, a
// lower-case letter a-z, a digit, one of the 31 special characters) -> SemClasse; the
// repetition not exactly equal -> Diferente; otherwise Nova with the hash of the trimmed
// password (Hashes::SHA1FromString: an accented letter counts for no class and hashes as "?").
#include <QString>

namespace Senha {

enum class Veredito {
    Informar,  // including, and no password typed
    Manter,    // editing, and no password typed: the stored hash stays
    Curta,     // fewer than TamanhoMinimo characters
    SemClasse, // an upper-case letter, a lower-case letter, a digit or a special character is missing
    Diferente, // the repetition is not the password
    Nova,      // accepted: `hash` is the new hash
};

struct Resultado
{
    Veredito veredito = Veredito::Informar;
    QString hash; // Nova only: 40 lower-case hexadecimal digits

    // The save may go on (the password is kept or replaced).
    bool aceita() const { return veredito == Veredito::Manter || veredito == Veredito::Nova; }
};

inline constexpr int TamanhoMinimo = 10;

// The special characters a password must hold one of (31).
const QString &CaracteresEspeciais();

// The text holds an "A"-"Z", an "a"-"z", a "0"-"9" and a special character.
bool TemTodasAsClasses(const QString &senha);

Resultado ValidarSenha(const QString &senha, const QString &repeticao, bool incluindo);

} // namespace Senha
