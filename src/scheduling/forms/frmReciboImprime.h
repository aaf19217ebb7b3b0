#pragma once
// "Recibo Impressão": the receipt as the receipt dialog fills it, over the report layout
// ReportLayouts::reciboImprime (A4 portrait; the clinic's logo, trade name and heading on the
// title band, one receipt in the body), previewed (print and PDF from the preview), printed or
// exported.
//
//   TReciboImprime imp(dados, heading);
//   imp.preview();
#include "Report.h"
#include "ReportLayouts.h"

#include <memory>

class TReciboImprime
{
public:
    TReciboImprime(const ReportLayouts::ReciboDados &dados, const ReportLayouts::ClinicHeading &clinica);

    // The clinic's heading of the session: dsEmpresa's trade name, header text and logo.
    static ReportLayouts::ClinicHeading cabecalhoDaSessao();

    Report &report() { return *m_report; }
    ReportResult preview(QWidget *parent = nullptr) const { return m_report->preview(parent); }
    ReportResult print(bool askPrinter = true) const { return m_report->print(askPrinter); }
    ReportResult exportPdf(const QString &path, QString *error = nullptr) const
    {
        return m_report->exportPdf(path, error);
    }

private:
    std::unique_ptr<Report> m_report;
};
