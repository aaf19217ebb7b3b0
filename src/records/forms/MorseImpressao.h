#pragma once
// fastMorse: the printed sheet of one Morse assessment (A4 portrait). Title band with the
// clinic's logo, name, address, CNPJ/CPF and phone and "Emitida em: " (the clock's date and
// time); the assessment with its six questions and printed answers, "Resultado:" with the total
// and the class shown on the form (`pResultado`), the signature line; "Página: N de M".
//
//   MorseImpressao imp(linhaImprime, linhaEmpresa, logo);   // a dsMorseImprime and a dsEmpresa row
//   imp.report().setVariable("pResultado", "Moderado");
//   imp.preview();
#include <QImage>
#include <QVariantMap>

#include <memory>

#include "Report.h"
#include "ReportRows.h"

class MorseImpressao
{
public:
    MorseImpressao(const QVariantMap &morse, const QVariantMap &empresa, const QImage &logo);

    Report &report() { return *m_report; }
    ReportResult preview() const { return m_report->preview(); }
    ReportResult print(bool askPrinter = true) const { return m_report->print(askPrinter); }
    ReportResult exportPdf(const QString &path, QString *error = nullptr) const
    {
        return m_report->exportPdf(path, error);
    }

    // "00.000-000", "00.000.000/0000-00", "(00) 0000-0000" over the digits of the text (a text
    // with another number of digits comes back as it was).
    static QString molda(const QString &texto, const QString &mascara);

private:
    ReportListRows m_rows;
    std::unique_ptr<Report> m_report;
};
