#include "LotesAntigosJanelas.h"

#include "FormRegistry.h"
#include "frmDadosFaturamento.h"
#include "frmLotes.h"

namespace LotesAntigosJanelas {

void registra()
{
    // "Faturamento" > "Faturar Guias" > "Lotes": a tab
    FormRegistry::add(QStringLiteral("Lotes1"), FormRegistry::form(frmLotes::Lotes));
    // the billing-site window, created once at start-up and kept until the program ends
    FormRegistry::addStartupObject(FormRegistry::StartupSlot::DadosFaturamento, [] {
        if (!frmDadosFaturamento::DadosFaturamento)
            frmDadosFaturamento::DadosFaturamento = new TDadosFaturamento;
    });
}

} // namespace LotesAntigosJanelas
