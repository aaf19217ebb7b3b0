#pragma once
// The unit globals of the forms the medical record entry opens but other parts of the program
// build (the anamnesis and propaedeutics list, the exams list). The entry sets them just before
// it opens the form through the form registry (RegisteredForms::openModal with the class name,
// "TAnamnese", "TListagemExames"); the forms read them when they show. Their own units include
// this header. The archive's globals are in PacienteFormulariosVizinhos.h.
#include <QString>
#include <QtGlobal>

namespace frmAnamnese {
inline qint64 PacCodigoIDAnam = 0; // the patient
inline QString AnamTipo;           // "D" anamnesis, "E" propaedeutics
inline qint64 ConCodigoAnam = 0;   // the opener's appointment, handed to the editor (0: none)
} // namespace frmAnamnese

namespace frmListagemExames {
inline qint64 PPacCodigoExameProced = 0; // the patient
} // namespace frmListagemExames
