#pragma once
// The print form of the WhatsApp usage report (A4 portrait, report title "Relatorio WhatsAPP"):
// a framed title band with the title, the clinic's logo, trade name and heading; the column
// headers "Data/Hora Envio", "Qtde", "Descrição"; one line per row of sp_relatoriousowhatsapp
// (DataHora, Qtde, Descricao); the page number in the footer. Preview, print and PDF come from
// the report engine.
//
//   ReportListRows rows = ...;
//   TImpRelatorioUsoWhatsAPP imp(&rows, heading);
//   imp.setTitulo(QStringLiteral("Relatório de envio de mensagens WhatsAPP de: 05/2026"));
//   imp.setLogo(logo);
//   imp.preview();
#include <QImage>
#include <QString>

#include <memory>

#include "Report.h"
#include "ReportLayouts.h"

class ReportRowSource;

class TImpRelatorioUsoWhatsAPP
{
public:
    TImpRelatorioUsoWhatsAPP(ReportRowSource *rows, const ReportLayouts::ClinicHeading &clinic);

    // The title label (design text "RELATÓRIO DE WHATSAPP").
    void setTitulo(const QString &titulo);
    void setLogo(const QImage &logo);

    Report &report() { return *m_report; }
    ReportResult preview() const { return m_report->preview(); }

private:
    std::unique_ptr<Report> m_report;
};
