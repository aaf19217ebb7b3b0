#pragma once
// The printed implants report (A4 portrait): a title band with the clinic's logo, "IMPLANTES",
// the clinic's trade name and heading; a column header; one line per implant; the page
// number in the page footer. The rows carry the columns of the implants report's list.
#include <QImage>
#include <QString>

#include <memory>

#include "Report.h"

namespace frmImpImplantes {

struct Clinica
{
    QString fantasia;  // Cli_Fantasia
    QString cabecalho; // Cli_Cabecalho
    QImage logo;       // Cli_Logomarca (a null image prints nothing)
};

std::unique_ptr<Report> TImpImplantes(ReportRowSource *rows, const Clinica &clinica);

} // namespace frmImpImplantes
