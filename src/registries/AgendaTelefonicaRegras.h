#pragma once
// The save check of the phone book, without widgets: every rule a contact breaks, by the column
// the form marks, with the message the user reads when the rule has one of its own.
//
//   for (const auto &r : AgendaTelefonicaRegras::verificaContato(valores)) marca(r.coluna);
#include <QList>
#include <QString>
#include <QVariantMap>

namespace AgendaTelefonicaRegras {

struct Recusa
{
    QString coluna;   // Ag_Nome, Ag_Fone_Celular or Ag_Email
    QString mensagem; // empty: the column is only marked
};

// Every rule runs; the broken ones in this order: a name (Ag_Nome) and a mobile number
// (Ag_Fone_Celular) not blank, each only marked; an address (Ag_Email), when given, that
// reads as one ("O formato do e-mail informado não é válido."). Values are trimmed first; an
// empty list when the contact may be saved.
QList<Recusa> verificaContato(const QVariantMap &contato);

// What the user reads after any broken rule.
QString avisoObrigatorios();

} // namespace AgendaTelefonicaRegras
