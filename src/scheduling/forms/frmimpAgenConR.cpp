#include "frmimpAgenConR.h"

#include "DatasetReportRows.h"
#include "DmClinicaDados.h"

TImpAgenConR::TImpAgenConR(QWidget *parent) : TFormImpressao(parent)
{
    setObjectName(QStringLiteral("TImpAgenConR"));
    setWindowTitle(QStringLiteral("Consulta Agendamento Médico Diário"));
}

void TImpAgenConR::Prepara(const QString &titulo, const QString &medNome)
{
    auto rows = std::make_unique<DatasetReportRows>(DmClinica->dsAgendaConsulta);
    auto report = ReportLayouts::agendaDiaria(rows.get(), cabecalhoClinica(), titulo, medNome);
    defineRelatorio(std::move(rows), std::move(report));
}
