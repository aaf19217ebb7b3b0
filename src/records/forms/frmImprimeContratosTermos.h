#pragma once
// The print of a contract or term (A4 portrait, margins 10 mm, report title "Contratos e
// Termos"): on every page the clinic's logo, trade name and heading with the contract's title
// (design text "CONTRATO"); the text once, as plain lines justified and wrapped over as many
// pages as it needs; the page number in the footer. The contract registry's preview and the
// agenda's contract print both use it.
//
//   TImprimeContratosTermos imp(heading);
//   imp.setTitulo(contrato.Mod_Titulo);
//   imp.setLinhas(Rtf::plainLines(textoPreenchido));
//   imp.preview();
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

#include "Report.h"
#include "ReportLayouts.h"

class TImprimeContratosTermos
{
public:
    explicit TImprimeContratosTermos(const ReportLayouts::ClinicHeading &clinic);

    void setTitulo(const QString &titulo);
    void setLogo(const QImage &logo);
    // The text as plain lines (empty: nothing under the heading).
    void setLinhas(const QStringList &linhas) { m_linhas = linhas; }
    const QStringList &linhas() const { return m_linhas; }

    Report &report() { return *m_report; }
    ReportResult preview() const { return m_report->preview(); }
    ReportResult exportPdf(const QString &path, QString *error = nullptr) const
    {
        return m_report->exportPdf(path, error);
    }

private:
    std::unique_ptr<Report> m_report;
    QStringList m_linhas;
};
