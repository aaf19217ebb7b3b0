#pragma once
// The older (3.x) guide editors and the TISS version of the guide's operator (no widgets): the
// codes their lists offer and the coded values their save refuses, both read from the version's
// schema (GuiaDominios, TissDominios). Only an operator on a 3.x version is checked: the older
// lots write no other, and for an operator on none or a 4.x version the export asks which 3.x
// version to write.
//
//   const int v = GuiaAntigaDominios::versao(conn, cliId, opId);
//   if (!GuiaAntigaDominios::oferecido(v, "dm_tipoAtendimento", "22")) -> not in 3.03.01
//   falhas << GuiaAntigaDominios::falhas(conn, cliId, "E", valores, opId, conCodigo);
#include "RegrasGuiaAntiga.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class DbConnection;

namespace GuiaAntigaDominios {

// The operator's 3.x version (1..6); 0 for none or a 4.x version.
int versao(DbConnection &conn, qint64 cliId, qint64 opId);

// The list's code is one the version accepts (version 0, the empty code and a type the version
// does not define restrict nothing).
bool oferecido(int versao, const QString &dominio, const QString &codigo);

// The editor's values of a guide ("C" consultation or "E" SP/SADT, columns of consulta; "H" fee,
// of guia_honorario), with its stored lines and expenses and the doctor registry values the file
// takes for the doctor the editor names, against the operator's version: one failure per refused
// code, naming the field as the editor shows it and, for a registry value, the registry to
// correct (a plain message, the box painted).
QList<RegrasGuiaAntiga::Falha> falhas(DbConnection &conn, qint64 cliId, const QString &tipo, const QVariantMap &guia,
                                      qint64 opId, qint64 codigo);

} // namespace GuiaAntigaDominios
