#pragma once
// The older lots' covers and the cooperative guide report, written once for the data module's
// datasets (dsTISSSADTImp, dsImpLoteCompleto, dsRelatCooperativaFatura) and the screens that
// set them; every source scoped by the session clinic (:pCliID).
#include <QString>

namespace RelatoriosLotesSql {

// The appointment's kind, first visit and attendance in words: Tipo, `Primeira Vez`,
// `Tipo de Atendimento`.
QString textosDerivados();
// The patient (A), operator (O) and doctor (M) of an appointment C, left joined.
QString pacienteOperadoraMedico();

// The attended appointments of :pConDataDe..:pConDataAte whose requesting party's code is LIKE
// :pCooperativaCNPJ, one row per procedure line, ordered by hour and appointment (days
// interleave).
QString cooperativa();

// The simple cover of lot :pIDLote of origin lotTipo ("E", "C", "H"): one row per guide, by
// date then patient name, or by patient name (porNome).
QString capaSimples(const QString &lotTipo, bool porNome);
// The complete cover: one row per procedure line of each guide; a guide without lines once,
// with empty line columns.
QString capaCompleta(const QString &lotTipo, bool porNome);

} // namespace RelatoriosLotesSql
