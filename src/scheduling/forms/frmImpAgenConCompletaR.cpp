/*
 * Lays out a printed agenda over a dataset shared through DmClinica. The constructor opens nothing
 * and takes the rows the dataset holds, so the static AbreDados has to run first; it copies the
 * listing's parameters, which makes the print cover the same selection as the screen.
 */
#include "frmImpAgenConCompletaR.h"

#include "CatalogDataset.h"
#include "DatasetReportRows.h"
#include "DialogMessage.h"
#include "DmClinicaDados.h"

TImpAgenConCompletaR::TImpAgenConCompletaR(const Aberturas::ImpressaoAgenda &abertura, QWidget *parent)
    : TFormImpressao(parent)
{
    setObjectName(QStringLiteral("TImpAgenConCompletaR"));
    setWindowTitle(QStringLiteral("Agenda completa"));
    auto rows = std::make_unique<DatasetReportRows>(DmClinica->dsImprimeAgendaCompleta);
    // The report is built from the raw pointer before rows is moved away; after the move get()
    // would return null.
    auto report = ReportLayouts::agendaCompleta(rows.get(), cabecalhoClinica(), abertura.qrTitulo, abertura.MedNome);
    defineRelatorio(std::move(rows), std::move(report));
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
