#pragma once
// Shared loaders of the front desk and the guides, without widgets.
namespace meusProcedimentos {

// Re-opens DmClinica->dsMedicos as the agenda's list of doctors, first row current: for an
// employee or administrator the clinic's active doctors and groups of care ("A", "G") that
// belong to no group; for a doctor (TipoAcessoLiberado "M") himself and his group
// (dsMedicoLogin's Med_ID and Med_IDGrupo). Ordered by Med_Nome. Errors go to the caller.
void CarregaTabelaMedicoLkp();

} // namespace meusProcedimentos
