#pragma once
// The print of an appointment's document (A4 portrait, margins 10 mm, report title "Modelo
// Receituario Atestado"): on the first page a title band with the clinic's logo, trade name and
// heading, the document's printed title, the doctor (name, CRM number and state), the document
// type's OID and the patient (name, record number, CPF, phone); then the document's rich text
// over as many pages as it needs; on every page a footer with the page number and, only when
// asked (the PDF made for signing), the digital-signature notice.
//
//   TImpressaoReceituarioAtestado imp(linha, heading);  // the row of dsEvolucaoImprime
//   imp.setTitulo(DocumentKind::printTitle(tipo));
//   imp.setOid(DocumentKind::oid(tipo));
//   imp.preview();
#include <QImage>
#include <QString>
#include <QVariantMap>

#include <memory>

#include "Report.h"
#include "ReportLayouts.h"
#include "ReportRows.h"

namespace frmImpressaoReceituarioAtestado {
// The government site where a signed document is validated, printed after the notice.
inline constexpr const char *EnderecoValidacaoAssinatura = "https://validar.iti.gov.br";
// The notice of the footer (the address follows it, in bold).
inline constexpr const char *AvisoAssinatura = "Este documento foi assinado digitalmente, para validar visite o site: ";
} // namespace frmImpressaoReceituarioAtestado

class TImpressaoReceituarioAtestado
{
public:
    // `linha`: the document's row with its patient, doctor and appointment columns.
    TImpressaoReceituarioAtestado(const QVariantMap &linha, const ReportLayouts::ClinicHeading &clinic);

    void setTitulo(const QString &titulo); // the title label (design text "MODELO")
    void setOid(const QString &oid);       // the OID label (design text "OID")
    void setLogo(const QImage &logo);
    // The digital-signature notice of the page footer; hidden unless asked.
    void setAvisoAssinatura(bool visible);

    Report &report() { return *m_report; }
    ReportResult preview() const { return m_report->preview(); }
    ReportResult exportPdf(const QString &path, QString *error = nullptr) const
    {
        return m_report->exportPdf(path, error);
    }

private:
    ReportListRows m_rows;
    std::unique_ptr<Report> m_report;
};
