#pragma once
// The check of a lot file against the official TISS schema of its version, in this process
// (libxml2), with the network off. Each schema is compiled once per process and shared by
// every thread. The schemas are not part of the program: the local setting [Pastas]
// EsquemasTISS names the folder holding one folder per version ("4_01_00/tissV4_01_00.xsd", as
// the ANS publishes them); empty, files are not validated.
#include "TissVersaoLote.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace TissValidador {

inline constexpr char kChave[] = "EsquemasTISS"; // key of [Pastas]

// The folder the local settings name; empty when not set.
QString pastaConfigurada();

// The schema file of a version under `pasta`.
QString arquivoEsquema(const QString &pasta, const TissVersaoLote &versao);

// Nothing when the bytes are valid for the version; otherwise the message: a missing or broken
// schema names its file; invalid bytes give "O arquivo XML não passou na validação do esquema
// TISS <versão>:" and the first ten errors, each with its line.
std::optional<QString> valida(const QByteArray &bytes, const TissVersaoLote &versao, const QString &pasta);

} // namespace TissValidador
