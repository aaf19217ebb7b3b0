#pragma once
// The unit globals of the forms the patient lookup dialog opens but other parts of the program
// build (the waiting-list search); the archive and the implants are opened with their structs
// (Aberturas.h). The opener sets them just before it opens the form through the form
// registry (RegisteredForms::openModal with the form's class name); the form reads them when
// it shows. The forms' own units include this header.
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The waiting-list search opened from the patient lookup dialog. When the user picks an
// entry there, it reopens DmClinica->dsVestrelPaciente on that entry's patient and keeps the
// entry in pCodigoEsperalocaliza.
namespace frmLocalizaPacienteEspera {
inline QDateTime DataIniLocaliza;
inline qint64 MedCodigoLocaliza = 0;
inline qint64 pCodigoEsperalocaliza = -1;
} // namespace frmLocalizaPacienteEspera
