#pragma once
// The one placeholder engine of the documents, the anamnesis texts and the contracts: 26
// placeholders (texts beginning with "$%") filled from a patient, a doctor and an
// appointment. No widgets: it works on a QTextDocument.
//
//   const auto fontes = DocumentoVariaveis::daConsulta(Session.cliId(), conCodigo);
//   DocumentoVariaveis::SubstituiVariaveis(editor->document(), fontes);
//   // the anamnesis editor: the appointment's patient and appointment, the logged doctor
//   auto fontes = DocumentoVariaveis::daConsulta(cliId, conCodigo);
//   fontes.medico = DocumentoVariaveis::lerMedico(cliId, medIdLogado);
//
// Every source is read by its id, in the session clinic, never from a shared dataset's
// current row that another form may have moved. A source that was not found is empty, and
// so are its values (an empty value removes its placeholder).
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

class QTextDocument;

namespace DocumentoVariaveis {

// Rows as the database gives them; names are matched without regard to case.
struct Fontes
{
    QVariantMap paciente;    // cad_paciente
    QVariantMap medico;      // cad_medicos
    QVariantMap atendimento; // consulta's Con_Data, Con_Hora with Op_Fantasia and Cbo_Descricao
};

// The 26 placeholders, in the order they are filled.
QStringList nomes();

// Each placeholder with its value, in that order.
QList<QPair<QString, QString>> valores(const Fontes &fontes);

// Replaces every occurrence of the placeholder (letter case ignored, not limited to whole
// words) by the value, which takes the formatting of the placeholder's first character; the
// search resumes behind the inserted value, so a value holding the placeholder is not
// replaced again. An empty value removes the placeholder. Returns the occurrences replaced.
int RearchAndReplace(QTextDocument *document, const QString &placeholder, const QString &value);

// Fills the 26 placeholders, one after the other, as one undo step.
void SubstituiVariaveis(QTextDocument *document, const Fontes &fontes);

// Reading the sources by id in the clinic (an empty map when not found).
QVariantMap lerPaciente(qint64 cliId, qint64 pacCodigo);
QVariantMap lerMedico(qint64 cliId, qint64 medId);
// The appointment with its operator's Op_Fantasia and its specialty's Cbo_Descricao; also
// carries its Pac_Codigo and Med_ID.
QVariantMap lerAtendimento(qint64 cliId, qint64 conCodigo);
// The appointment, its patient and its doctor.
Fontes daConsulta(qint64 cliId, qint64 conCodigo);

// A value of a row by name (case ignored); null when absent.
QVariant campo(const QVariantMap &row, const QString &name);

} // namespace DocumentoVariaveis
