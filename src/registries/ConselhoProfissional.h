#pragma once
// The council identity of a doctor or requesting doctor, composed from the TISS council code
// (cad_conselho.con_codigo, Med_CRMTabTISS) and the number in the council (Med_CRMNum):
//
//   code  Med_CRM             Med_Conselho
//    1    "CRAS" + number     "CRAS"
//    2    "COREM" + number    "COREM"
//    3    "CRF" + number      "CRF"
//    4    "CRFA" + number     "CRFA"
//    5    "CREFITO" + number  "CREFITO"
//    6    "CRM" + number      "CRM"          (council 6, number 12345: "CRM12345", the login)
//    7    "CRN" + number      "CRN"
//    8    "CRO" + number      "CRO"
//    9    "CRP" + number      "CRP"
//   10    the number alone    "N/A"
//
// Any other code composes nothing: both columns keep what they hold.
#include <QString>
#include <QVariant>

#include <optional>

class Dataset;

namespace Conselho {

// The council code read as an integer ("06" -> 6, blanks around ignored); 0 when it is not one.
int CodigoConselho(const QVariant &conCodigo);

// Med_CRM for the code and the number as typed; nullopt for a code outside 1..10.
std::optional<QString> PreencherCRMCompleto(int codigo, const QString &numero);

// Med_Conselho for the code; nullopt for a code outside 1..10.
std::optional<QString> DefinirConselho(int codigo);

// Writes Med_CRM and Med_Conselho of the dataset's row being inserted or edited from its
// Med_CRMTabTISS and Med_CRMNum; an unknown code leaves both as they are.
void ComporIdentidade(Dataset &medicos);

} // namespace Conselho
