#pragma once
// The unit globals of the forms the medical record entry opens but other parts of the program
// build (the exams list). The entry sets them just before it opens the form through the form
// registry (RegisteredForms::openModal with the class name, "TListagemExames"); the form reads
// them when it shows. Its own unit includes this header. The anamnesis list is opened with its
// struct (Aberturas::kAnamnese). The archive's globals are in PacienteFormulariosVizinhos.h.
#include <QString>
#include <QtGlobal>

namespace frmListagemExames {
inline qint64 PPacCodigoExameProced = 0; // the patient
} // namespace frmListagemExames
