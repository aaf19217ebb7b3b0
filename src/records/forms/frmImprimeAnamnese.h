#pragma once
// The print of an anamnesis or exam text (A4 portrait, margins 10 mm): on the first page the
// clinic's logo, trade name and heading with the title ("ANAMNESE" or "PROPEDÊUTICA") in framed
// boxes; then the text (An_Texto, RTF) over as many pages as it needs; the page number in
// every footer. It prints the row it is given, as held: an unsaved text prints too.
//
//   TImprimeAnamnese imp(linha, DocumentModels::cabecalhoClinica());  // a dsAnamnese row
//   imp.setTitulo(QStringLiteral("PROPEDÊUTICA"));
//   imp.preview();
#include <QImage>
#include <QString>
#include <QVariantMap>

#include <memory>

#include "Report.h"
#include "ReportLayouts.h"
#include "ReportRows.h"

class TImprimeAnamnese
{
public:
    TImprimeAnamnese(const QVariantMap &linha, const ReportLayouts::ClinicHeading &clinic);

    // The title label (design text "ANAMNESE").
    void setTitulo(const QString &titulo);
    void setLogo(const QImage &logo);
    // "ANAMNESE" for the kind "D", "PROPEDÊUTICA" for any other.
    static QString tituloDoTipo(const QString &tipo);

    Report &report() { return *m_report; }
    ReportResult preview() const { return m_report->preview(); }
    ReportResult print(bool askPrinter = true) const { return m_report->print(askPrinter); }
    ReportResult exportPdf(const QString &path, QString *error = nullptr) const
    {
        return m_report->exportPdf(path, error);
    }

private:
    ReportListRows m_rows;
    std::unique_ptr<Report> m_report;
};
