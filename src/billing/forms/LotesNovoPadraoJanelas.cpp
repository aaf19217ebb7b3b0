/*
 * Registers three new-standard lot windows under their Aberturas keys, so other screens can open
 * them by key without including their headers.
 */
#include "LotesNovoPadraoJanelas.h"

#include "FormRegistry.h"
#include "frmLogAlteracoeslote.h"
#include "frmLoteNovoPadrao.h"
#include "frmedicaolotesnovo.h"

void LotesNovoPadraoJanelas::registra()
{
    FormRegistry::add(Aberturas::kEdicaoLotesNovo, frmedicaolotesnovo::edicaolotesnovo);
    FormRegistry::add(Aberturas::kLogAlteracoesLote, frmLogAlteracoeslote::LogAlteracoeslote);
    FormRegistry::add(Aberturas::kLoteNovoPadrao, frmLoteNovoPadrao::LoteNovoPadrao);
}
