#pragma once
// Registers the new-standard lots' windows with the form registry: the lot list
// (Aberturas::kLoteNovoPadrao, for the worklist's "Lote"), the lot editor
// (Aberturas::kEdicaoLotesNovo, for the lot list and the worklist) and the lot change-log viewer
// (Aberturas::kLogAlteracoesLote, for the payout lot screen).
namespace LotesNovoPadraoJanelas {
void registra();
} // namespace LotesNovoPadraoJanelas
