#pragma once
// The check of a chosen party (a contracted party, a requesting or executing professional)
// against the guide columns its values fill, made by the editors before they write anything: a
// value longer than its column is refused with the field's message, never cut and never left
// to the server's error. No widgets.
#include <QString>

namespace GuiaContratado {

struct Contratado
{
    QString nome;   // nomeContratado: up to 100 in the register, 70 on the guide
    QString codigo; // codigoOperadoraCNPJ: up to 50 in the register, 14 on the guide
    QString cnes;   // cnesContratado: 7
};

// The first refusal's text, empty when every value fits.
QString recusa(const Contratado &c);
// Throws AppError(recusa(c)) when a value does not fit.
void confere(const Contratado &c);

// The CPF or code of an executing professional as the guide's CodigoOpCPF receives it
// ("." and "-" removed) and its limit.
inline constexpr int kLarguraCodigoOpCPF = 14;
QString codigoOpCPF(const QString &digitado);
// The refusal of a CPF or code too long for the guide, empty when it fits.
QString recusaCodigoOpCPF(const QString &digitado);

} // namespace GuiaContratado
