#include "frmImpAgenConCompletaR.h"

#include "DatasetCatalog.h"
#include "DatasetReportRows.h"
#include "DialogMessage.h"
#include "DmClinicaDados.h"

TImpAgenConCompletaR::TImpAgenConCompletaR(QWidget *parent) : TFormImpressao(parent)
{
    setObjectName(QStringLiteral("TImpAgenConCompletaR"));
    setWindowTitle(QStringLiteral("Agenda completa"));
}

void TImpAgenConCompletaR::AbreDados()
{
    ShowWaitMessage(QStringLiteral("Processando ..."), [] {
        CatalogDataset *lista = DmClinica->dsAgendaConsulta;
        CatalogDataset *completa = DmClinica->dsImprimeAgendaCompleta;
        completa->close();
        for (const char *p : {"pCliID", "pMedID", "pConData", "pConStatus", "pConStatus2"})
            completa->setParam(QLatin1String(p), lista->param(QLatin1String(p)));
        completa->open();
    });
}

void TImpAgenConCompletaR::Prepara(const QString &titulo, const QString &medNome)
{
    auto rows = std::make_unique<DatasetReportRows>(DmClinica->dsImprimeAgendaCompleta);
    auto report = ReportLayouts::agendaCompleta(rows.get(), cabecalhoClinica(), titulo, medNome);
    defineRelatorio(std::move(rows), std::move(report));
}
