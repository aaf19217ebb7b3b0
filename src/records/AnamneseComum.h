#pragma once
// Small pieces shared by the anamnesis list, the exams list and the Morse scale: the current row
// as a map, the logged doctor and the patient query of the patient strip.
#include <QObject>
#include <QVariant>
#include <QVariantMap>

class Dataset;

namespace AnamneseComum {

// The current row of a dataset as a map (empty when it has none or is closed).
QVariantMap linhaAtual(const Dataset *ds);
// The logged doctor's Med_ID (dsMedicoLogin), null when no doctor is logged.
QVariant medicoLogado();
// The patient query dsVestrelPacienteP (clinic, patient code, status "A"), parented to `owner`.
Dataset *novoPacienteP(QObject *owner);
// Opens it for the patient in the session clinic; the patient's row, empty when none is found.
QVariantMap carregaPaciente(Dataset &ds, qint64 pacCodigo);

} // namespace AnamneseComum
