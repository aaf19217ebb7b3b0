#pragma once
// The save check of the operator registry, without widgets: the first rule the row breaks, by
// the column the form marks, with the message the user reads.
//
//   if (const auto r = OperadoraRegras::verificaOperadora(valores)) { marca(r->coluna); info(r->mensagem); }
#include <QString>
#include <QVariantMap>

#include <optional>

namespace OperadoraRegras {

struct Recusa
{
    QString coluna; // Op_Nome, Op_Fantasia, Op_CNPJ, Op_EMail or Op_Padrao
    QString mensagem;
};

// In order: a name (Op_Nome) and a trade name (Op_Fantasia) not blank; a CNPJ, when given, whose
// check digits hold; an e-mail address, when given, that reads as one; a coding standard of the
// price table (Op_Padrao). Values are trimmed first; nullopt when the row may be saved.
std::optional<Recusa> verificaOperadora(const QVariantMap &operadora);

} // namespace OperadoraRegras
