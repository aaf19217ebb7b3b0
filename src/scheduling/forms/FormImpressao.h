#pragma once
// The holder of one print (Rep1) that the agenda and the billing reports open by class name:
// the caller fills it, then runs it, which previews the report (print and PDF from the preview).
// A holder without a report, or with an empty one, shows nothing.
#include "ReportLayouts.h"

#include <QDialog>

#include <memory>

class TFormImpressao : public QDialog
{
    Q_OBJECT

public:
    explicit TFormImpressao(QWidget *parent = nullptr);
    ~TFormImpressao() override;

    // The report, once prepared; null before.
    Report *Rep1() const { return m_rep.get(); }
    // Previews the report (ReportPreview) instead of showing the holder itself.
    int exec() override;

    // The session clinic's heading (dsEmpresa: Cli_Fantasia, Cli_Cabecalho, Cli_Logomarca).
    static ReportLayouts::ClinicHeading cabecalhoClinica();

protected:
    void defineRelatorio(std::unique_ptr<ReportRowSource> rows, std::unique_ptr<Report> report);

private:
    std::unique_ptr<ReportRowSource> m_rows;
    std::unique_ptr<Report> m_rep;
};
