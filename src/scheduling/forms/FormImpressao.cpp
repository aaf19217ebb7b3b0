/*
 * Holds one report together with the rows it reads and runs it as if it were a dialog. A derived
 * print calls defineRelatorio first; exec then previews the report, or answers Rejected when none
 * was set.
 */
#include "FormImpressao.h"

#include "Clock.h"
#include "CatalogDataset.h"
#include "DmClinicaDados.h"

TFormImpressao::TFormImpressao(QWidget *parent) : QDialog(parent)
{}

TFormImpressao::~TFormImpressao() = default;

int TFormImpressao::exec()
{
    if (!m_rep)
        return QDialog::Rejected;
    m_rep->preview(parentWidget());
    return QDialog::Accepted;
}

ReportLayouts::ClinicHeading TFormImpressao::cabecalhoClinica()
{
    ReportLayouts::ClinicHeading h;
    CatalogDataset *empresa = DmClinica->dsEmpresa;
    // With dsEmpresa closed or empty the heading is returned blank.
    if (empresa->isOpen() && !empresa->isEmpty()) {
        h.fantasia = empresa->value(QStringLiteral("Cli_Fantasia")).toString();
        h.cabecalho = empresa->value(QStringLiteral("Cli_Cabecalho")).toString();
        if (empresa->hasField(QStringLiteral("Cli_Logomarca")))
            h.logo = QImage::fromData(empresa->value(QStringLiteral("Cli_Logomarca")).toByteArray());
    }
    return h;
}

void TFormImpressao::defineRelatorio(std::unique_ptr<ReportRowSource> rows, std::unique_ptr<Report> report)
{
    // The report is replaced before its rows, so an earlier report is destroyed while its row
    // source still exists.
    m_rep = std::move(report);
    m_rows = std::move(rows);
    if (m_rep)
        m_rep->setNow(Clock::now());
}
