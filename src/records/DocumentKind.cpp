/*
 * Maps a one-letter document kind to its texts through a single switch in of(). The other
 * functions call of() and pick one field, so trimming and the treatment of unknown letters are
 * decided in one place. A new kind therefore needs its case there, and also an entry in
 * isAppointmentDocument() if the appointment form writes it.
 */
#include "DocumentKind.h"

namespace DocumentKind {

Info of(QStringView letter)
{
    const QStringView l = letter.trimmed();
    // Exactly one character must remain: " R " is accepted as R, while "RA" and an empty text give
    // the default Info.
    if (l.size() != 1)
        return {};
    switch (l.front().unicode()) {
    case Receituario:
        return {QChar(Receituario), QStringLiteral("receituário"), QStringLiteral("RECEITUARIO"),
                QStringLiteral("Receituário"), QStringLiteral("2.16.76.1.12.1.1")};
    case Atestado:
        return {QChar(Atestado), QStringLiteral("atestado"), QStringLiteral("ATESTADO"), QStringLiteral("Atestado"),
                QStringLiteral("2.16.76.1.12.1.2")};
    case Justificativa:
        return {QChar(Justificativa), QStringLiteral("justificativa de solicitação de exames"),
                QStringLiteral("JUSTIFICATIVA DE SOLICITAÇÃO DE EXAMES"),
                QStringLiteral("Justificativa de Solicitação de Exames"), QStringLiteral("2.16.76.1.12.1.3")};
    case Comparecimento:
        return {QChar(Comparecimento), QStringLiteral("atestado de comparecimento"),
                QStringLiteral("ATESTADO DE COMPARECIMENTO"), QStringLiteral("Atestado de comparecimento"),
                QStringLiteral(" ")};
    case Anamnese:
        // Kinds D and E carry a letter and a description but no titles, so an empty title alone
        // does not mean an unknown letter; a null letter does.
        return {QChar(Anamnese), QStringLiteral("anamnese"), {}, {}, {}};
    case Propedeutica:
        return {QChar(Propedeutica), QStringLiteral("propedêutica"), {}, {}, {}};
    default:
        return {};
    }
}

bool isAppointmentDocument(QStringView letter)
{
    // An unknown letter comes back as a null QChar, which equals none of the four kinds.
    const QChar l = of(letter).letter;
    return l == QChar(Receituario) || l == QChar(Atestado) || l == QChar(Justificativa) || l == QChar(Comparecimento);
}

QString formTitle(QStringView letter)
{
    return of(letter).formTitle;
}
QString printTitle(QStringView letter)
{
    return of(letter).printTitle;
}
QString oid(QStringView letter)
{
    return of(letter).oid;
}

} // namespace DocumentKind
