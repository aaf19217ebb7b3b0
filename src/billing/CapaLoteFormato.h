#pragma once
// What the older lot covers print for a guide's origin and total and for the clinic's tax
// number, address and telephone (the print handlers of the covers' fields).
#include <QString>
#include <QVariant>

namespace CapaLoteFormato {

// "C" Consulta, "A" Ambulatorial, "F" Faturamento, "S" Secundária, "R" Internação; any other
// letter as stored.
QString QRDBText1Print(const QString &conTipo);
// The simple cover's total: "R$%8.2f" with a point as decimal separator whatever the locale;
// no total prints as 0.
QString QRDBText9Print(const QVariant &total);
// The complete cover's total: "R$ 1.234,50"; no total prints as 0.
QString totalCompleto(const QVariant &total);
// A valid CPF as stored; anything else "CNPJ: " and the CNPJ laid out.
QString QRPDBText2Print(const QString &cnpjCpf);

struct Endereco
{
    QString endereco, numero, complemento, bairro, cidade, estado, cep;
};
// The street, then ", Nº: " number, ", " complement, district, city, state and ", CEP: " the
// postal code, each only when it is not blank.
QString QRPDBText3Print(const Endereco &e);
// "Telefone: " and the number laid out.
QString QRPDBText4Print(const QString &fone);

} // namespace CapaLoteFormato
