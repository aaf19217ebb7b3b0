#pragma once
// The guide routines of meusProcedimentos the front desk uses when it offers a new TISS 4.00
// guide: the operator's procedures of a coding standard and whether an appointment's SP/SADT
// guide already carries one of them. Without widgets; errors go to the caller.
//
//   if (meusProcedimentos::RetornaCodificacaoPadrao(opPadrao, "CONSULTA", opId) != 0
//       && meusProcedimentos::VerificaSeTemConsulta(conCodigo))
//       ... the consultation guide is no longer offered ...
#include <QString>
#include <QStringList>

#include <optional>

namespace meusProcedimentos {

// The code patterns (LIKE, "%" at the end) of an operator's procedures for a coding standard
// (Op_Padrao "01" TUSS, "02" CBHPM, "03") and a guide kind ("CONSULTA", "EXAMES", compared
// exactly; any other kind: every procedure, an empty list). nullopt for any other standard.
std::optional<QStringList> PadroesCodificacao(const QString &codificacao, const QString &tipoGuia);

// Re-opens DmClinica->dsLocalizarProced with the procedures of operator opId (an operator of
// the session's clinic) of the standard and guide kind, ordered by Pro_Nome, and returns how
// many it holds. Another standard leaves the dataset closed and returns 0.
int RetornaCodificacaoPadrao(const QString &codificacao, const QString &tipoGuia, qint64 opId);

// True when a Pro_Codigo of the rows dsLocalizarProced holds is on an SP/SADT guide made from
// the appointment (GuRegTipo "O", GuTipoGuia "S", any status) of the session's clinic. Reads
// dsProcedGuiaExames; without such a guide line it answers false without reading
// dsLocalizarProced (which may then be closed).
bool VerificaSeTemConsulta(qint64 conNumero);

} // namespace meusProcedimentos
