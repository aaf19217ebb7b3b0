#pragma once
// The one-letter kind of a document or model (evolucao.Evol_Tipo, evolucao_modelo.Mod_Tipo,
// anamnese.an_Tipo) and what each kind shows and prints. No widgets.
//
//   DocumentKind::formTitle(u"R")   // "RECEITUARIO"
//   DocumentKind::printTitle(u"C")  // "Atestado de comparecimento"
//   DocumentKind::oid(u"C")         // " " (a single blank)
#include <QString>
#include <QStringList>
#include <QStringView>

namespace DocumentKind {

inline constexpr char16_t Receituario = u'R';
inline constexpr char16_t Atestado = u'A';
inline constexpr char16_t Justificativa = u'J';
inline constexpr char16_t Comparecimento = u'C';
inline constexpr char16_t Anamnese = u'D';
inline constexpr char16_t Propedeutica = u'E';

struct Info
{
    QChar letter;
    QString document;   // what the document is
    QString formTitle;  // the header of the document form
    QString printTitle; // the title printed on the document
    QString oid;        // the object identifier of the document's type, printed beside the doctor
};

// The kind of a letter (trimmed, exact case); an unknown letter gives an Info whose letter is null.
Info of(QStringView letter);
// The kinds the appointment's document form writes: R, A, J and C.
bool isAppointmentDocument(QStringView letter);
// Empty texts for the kinds without them (D, E and unknown letters).
QString formTitle(QStringView letter);
QString printTitle(QStringView letter);
QString oid(QStringView letter);

} // namespace DocumentKind
