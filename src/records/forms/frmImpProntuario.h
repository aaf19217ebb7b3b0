#pragma once
// The printed medical record (A4 portrait, 10 mm margins): on every page a framed header with
// the clinic's logo, trade name and heading, "PRONTUÁRIO" and the patient's number, name, birth
// date and phones; the record text full-justified over as many pages as it needs; the page
// number at the right of the footer.
#include <QImage>
#include <QString>

#include <memory>

#include "Report.h"

namespace frmImpProntuario {

struct Dados {
    QImage logo;           // the main window's clinic logo (a null image prints nothing)
    QString fantasia;      // Cli_Fantasia
    QString cabecalho;     // Cli_Cabecalho
    QString prontuario;    // the patient's code
    QString paciente;      // the patient's name
    QString nascimento;    // the birth date as the panel shows it
    QString telefone;      // both phones joined by one blank
    QString texto;         // the record text (or the part selected)
};

std::unique_ptr<Report> TImpProntuario(const Dados &dados);

} // namespace frmImpProntuario
