#pragma once
// The official TISS schemas (one folder a version, "4_01_00/tissV4_01_00.xsd", as the ANS
// publishes them) come with the program: the folder "tiss-schemas" beside the program (the build
// copies it there from the repository's share/tiss-schemas), else the repository's own folder
// when the program runs from its build. The local setting [Pastas] EsquemasTISS may name a
// folder of newer schemas; a version it lacks is taken from the bundled folder.
//
//   const QString xsd = TissEsquemas::arquivoEsquema(QStringLiteral("4_01_00"));
#include <QString>

namespace TissEsquemas {

inline constexpr char kChave[] = "EsquemasTISS"; // key of [Pastas]

// The folder of the schemas that come with the program (absolute; it may be missing when the
// program was copied without it).
QString pastaEmbutida();

// The folder the local settings name (trimmed); empty when not set.
QString pastaConfigurada();

// The main schema file of a version's folder ("4_01_00" -> ".../4_01_00/tissV4_01_00.xsd"):
// under the configured folder when it holds that version, else under the bundled one (a
// configured folder without the version is said in the log, once per version).
QString arquivoEsquema(const QString &pastaVersao);

// The main schema file of a version's folder under `pasta`.
QString arquivoEsquemaEm(const QString &pasta, const QString &pastaVersao);

} // namespace TissEsquemas
