#pragma once
// The unit globals of the forms the patient registry and the patient lookup dialog open but
// other parts of the program build (the patient-file archive, the implants of a patient, the
// waiting-list search). The opener sets them just before it opens the form through the form
// registry (RegisteredForms::openModal with the form's class name); the form reads them when
// it shows. The forms' own units include this header.
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The patient-file archive ("Arquivamento").
namespace ArquivamentoFormUnit {
inline qint64 IDUserP = 0;            // the logged user's id
inline QString IDSenhaP;              // the SHA-1 of the user's password
inline QString IDTipoUsuario;         // "F", "A" or "M"
inline qint64 IDCurrentPacienteID = 0;
inline QString IDCurrentPacienteNome; // "[" + code + "] " + name
inline QString IDTrataBotoes;         // the button mode ("C")
} // namespace ArquivamentoFormUnit

// The implants of a patient.
namespace frmImplantesPaciente {
inline qint64 ImplantePacCodigo = 0;
} // namespace frmImplantesPaciente

// The waiting-list search opened from the patient lookup dialog. When the user picks an
// entry there, it reopens DmClinica->dsVestrelPaciente on that entry's patient and keeps the
// entry in pCodigoEsperalocaliza.
namespace frmLocalizaPacienteEspera {
inline QDateTime DataIniLocaliza;
inline qint64 MedCodigoLocaliza = 0;
inline qint64 pCodigoEsperalocaliza = -1;
} // namespace frmLocalizaPacienteEspera
