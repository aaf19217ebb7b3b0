#pragma once
// The coded values each TISS version accepts, read from the schemas that come with the program
// (the simpleType enumerations of the version's main schema and every file it includes), never
// from lists kept by hand: a new schema version brings its codes with it. Each version is read
// once per process, on first use, and shared by every thread.
//
//   TissDominios::aceita(9, "dm_tipoAtendimento", "05")   -> false (4.01.00 dropped it)
//   TissDominios::valores(1, "dm_conselhoProfissional")   -> "01" .. "10"
//   TissDominios::tipoDoElemento(9, "ctm_sp-sadtGuia", "dadosAtendimento/tipoAtendimento")
//                                                          -> "dm_tipoAtendimento"
//
// Versions are the TISS version codes of the guides and lots (TissVersionCode): 1 "3.03.01" to
// 9 "4.01.00"; 4.00.01 (8) is read from the 4.01.00 schema, the one that validates its files.
#include <QString>
#include <QStringList>

namespace TissDominios {

// The version's text ("4.01.00"); empty for a code outside 1..9.
QString textoVersao(int versao);
// The folder of the schemas that hold the version's values ("4_01_00"); empty outside 1..9.
QString pastaVersao(int versao);

// The version's schemas were read; erro() says why not (a missing file, an unreadable schema,
// an unknown version).
bool disponivel(int versao);
QString erro(int versao);

// The version defines the simple type with a list of values (through its own enumerations or
// those of the type it restricts).
bool define(int versao, const QString &tipo);
// The values of the type in schema order; empty when the version does not define it.
QStringList valores(int versao, const QString &tipo);
// The code is one of the type's values. A type the version does not define restricts nothing
// (its elements do not exist in that version's files): true.
bool aceita(int versao, const QString &tipo, const QString &codigo);

// The simple type of the element reached by `caminho` ("a/b/c", element names) from the named
// complex type (through nested, named and extended types); empty when the path does not exist in
// the version or ends in no named simple type.
QString tipoDoElemento(int versao, const QString &tipoComplexo, const QString &caminho);

} // namespace TissDominios
