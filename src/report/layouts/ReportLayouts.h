#pragma once
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

#include "Report.h"

// Print layouts of the program described on the report engine. Each function returns the
// report ready for preview(), print() or exportPdf().
namespace ReportLayouts {

// The clinic's heading printed on the title band of the layouts.
struct ClinicHeading
{
    QString fantasia;  // Cli_Fantasia
    QString cabecalho; // Cli_Cabecalho
    QImage logo;       // the clinic logo (a null image prints nothing)
};

// Text printed for an appointment status letter; the daily agenda names "T" "Transferida",
// the complete agenda and the attendance report print the letter itself.
QString statusText(const QString &letter, bool dailyAgenda);

// Attendance report by day (A4 landscape) over rows with the columns DATAC, HORA, Con_Status,
// Pac_Codigo, Con_Tipo, Con_PriVez, Con_TotalGeral, Pac_Nome, Op_Fantasia, Pac_Fone1, Pac_Fone2,
// MEDICO, Tipo, Pro_Codigo, Pro_Nome, Qtde, VRUNIT, VRFILME, VRUCO, VRTOTAL. One group per
// doctor, date, patient and operator, with its running total TotalPRFat.
std::unique_ptr<Report> relatorioAtendimentoDia(ReportRowSource *rows, const ClinicHeading &clinic,
                                                const QString &title = QStringLiteral("Relatório de atendimento"));

// The agenda of one doctor's day as the agenda lists it (A4 landscape), one line per slot, over
// the listing's columns (COn_Data, Con_Hora, Pac_Nome, Pac_Codigo, Pac_Fone1, Pac_Fone2, Con_Tipo,
// Op_Fantasia, Con_PriVez, Tipo, Con_Status, Con_Observ); a group header per day. Named objects:
// qrTitulo (the title), MedNome (the doctor after "Médico:"), QrLogo.
std::unique_ptr<Report> agendaDiaria(ReportRowSource *rows, const ClinicHeading &clinic, const QString &title,
                                     const QString &medNome);

// The complete agenda (A4 landscape): one header per appointment (Con_Codigo) with its hour,
// kind, patient, phones, operator, status (the letter for "T") and note, then one line per
// procedure (Pro_Nome, Pro_Codigo, Qtde). The title band also prints the day (COn_Data of the
// first row). Without rows it still prints its title band (rows may be empty, never null).
std::unique_ptr<Report> agendaCompleta(ReportRowSource *rows, const ClinicHeading &clinic, const QString &title,
                                       const QString &medNome);

// What the receipt prints, as the receipt dialog shows it.
struct ReciboDados
{
    QString valor;          // the amount as shown, e.g. "R$ 100,00"
    QString recebiDe;       // "Recebi(emos) de"
    QString quantia;        // the amount in words
    QString correspondente; // "correspondente a"
    QString localData;      // city and date written out
};

// The receipt (A4 portrait): title band with the clinic's heading, one body band.
std::unique_ptr<Report> reciboImprime(const ReciboDados &dados, const ClinicHeading &clinic);

} // namespace ReportLayouts
