/*
 * Builds the receipt report at construction and reads the clinic heading that callers can pass to
 * it from the session's company dataset.
 */
#include "frmReciboImprime.h"

#include "Dataset.h"
#include "DmClinicaDados.h"

#include <QImage>

TReciboImprime::TReciboImprime(const ReportLayouts::ReciboDados &dados, const ReportLayouts::ClinicHeading &clinica)
    : m_report(ReportLayouts::reciboImprime(dados, clinica))
{}

ReportLayouts::ClinicHeading TReciboImprime::cabecalhoDaSessao()
{
    ReportLayouts::ClinicHeading h;
    Dataset *empresa = DmClinica->dsEmpresa;
    // With the company dataset closed or empty, the heading goes back with blank texts and a null
    // logo.
    if (!empresa->isOpen() || empresa->isEmpty())
        return h;
    h.fantasia = empresa->value(QStringLiteral("Cli_Fantasia")).toString();
    h.cabecalho = empresa->value(QStringLiteral("Cli_Cabecalho")).toString();
    // The logo column is optional; bytes that are no readable image give a null QImage.
    if (empresa->hasField(QStringLiteral("Cli_Logomarca")))
        h.logo = QImage::fromData(empresa->value(QStringLiteral("Cli_Logomarca")).toByteArray());
    return h;
}
