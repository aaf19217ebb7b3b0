#include "LotesAntigosJanelas.h"

#include "FormRegistry.h"
#include "frmDadosFaturamento.h"
#include "frmLotes.h"
#include "frmRelatFaturamentoCompleto.h"
#include "frmRelatoriosFaturamento.h"

namespace LotesAntigosJanelas {

void registra()
{
    // "Faturamento" > "Faturar Guias" > "Lotes": a tab
    FormRegistry::add(QStringLiteral("Lotes1"), FormRegistry::form(frmLotes::Lotes));
    // "Relatorios" > "Faturamento": the billing reports (modal)
    FormRegistry::add(QStringLiteral("Faturamento2"), FormRegistry::form(frmRelatoriosFaturamento::RelatoriosFaturamento));
    // "Faturamento" > "Faturar Guias" > "Relatório": the cooperative guide report (a tab)
    FormRegistry::add(QStringLiteral("Relatrio1"),
                      FormRegistry::form(frmRelatFaturamentoCompleto::RelatFaturamentoCompleto));
    // the billing-site window, created once at start-up and kept until the program ends
    FormRegistry::addStartupObject(FormRegistry::StartupSlot::DadosFaturamento, [] {
        if (!frmDadosFaturamento::DadosFaturamento)
            frmDadosFaturamento::DadosFaturamento = new TDadosFaturamento;
    });
}

} // namespace LotesAntigosJanelas
