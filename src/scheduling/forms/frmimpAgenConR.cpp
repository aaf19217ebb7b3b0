/*
 * Sets up the daily agenda print form by laying a report over the shared agenda dataset and
 * handing both to the base form.
 */
#include "frmimpAgenConR.h"

#include "DatasetReportRows.h"
#include "DmClinicaDados.h"

TImpAgenConR::TImpAgenConR(const Aberturas::ImpressaoAgenda &abertura, QWidget *parent) : TFormImpressao(parent)
{
    setObjectName(QStringLiteral("TImpAgenConR"));
    setWindowTitle(QStringLiteral("Consulta Agendamento Médico Diário"));
    auto rows = std::make_unique<DatasetReportRows>(DmClinica->dsAgendaConsulta);
    // The report is built on the raw rows pointer, so rows is moved only afterwards; the move
    // changes the owner, not the object's address.
    auto report = ReportLayouts::agendaDiaria(rows.get(), cabecalhoClinica(), abertura.qrTitulo, abertura.MedNome);
    defineRelatorio(std::move(rows), std::move(report));
}
