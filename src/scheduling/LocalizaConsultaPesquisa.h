#pragma once
// The appointment search of "Localizar Consulta": the appointments of the clinic whose patient's
// name contains the text typed (starts with it when the text has fewer than three characters;
// "%" and "_" taken literally), in every status, newest first, LimiteConsultas at most. Both ways
// of reading name their indexes, so the server's plan does not change with its statistics.
#include <QString>

class Dataset;
class DbConnection;

namespace frmLocalizaConsulta {
// The most appointments a search lists.
inline constexpr int LimiteConsultas = 500;
// How a search reads: from the matching patients to their appointments (few patients match), or
// along the clinic's appointments newest first, stopping at the limit (many match).
enum class Percurso { PorPaciente, PorData };
// The indexes each way reads: by patient, the clinic's patient names (the name tested inside the
// index, only the matching patients' rows read) and then each one's appointments; by date, the
// clinic's appointments by date.
inline constexpr const char *IndiceNomesPacientes = "ix_cad_paciente_nome";
inline constexpr const char *IndiceConsultasPaciente = "ix_consulta_paciente";
inline constexpr const char *IndiceConsultasData = "ix_consulta_data";
// The search's statement over :pCliID, :pConStatus, :pPacNome and :pLimite.
QString sqlPesquisa(Percurso percurso);
// The LIKE pattern of a typed text: contained, or a prefix when shorter than three characters.
QString padraoPesquisa(const QString &texto);
// How many of the clinic's patients percursoPara looks at.
inline constexpr int AmostraPacientes = 2000;
// The way to read for the pattern: by date when at least one in a hundred of a sample of the
// clinic's patients match (AmostraPacientes of them, every one in a smaller clinic), by patient
// otherwise. Either way gives the same rows; the choice only decides how fast.
Percurso percursoPara(DbConnection &conn, qint64 cliId, const QString &padrao);
// Opens `ds` on the search of `texto` (trimmed, not empty) for the clinic, at most
// LimiteConsultas rows; true when there were more.
bool pesquisa(Dataset &ds, qint64 cliId, const QString &texto);
} // namespace frmLocalizaConsulta
