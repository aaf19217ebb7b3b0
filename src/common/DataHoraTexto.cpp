/*
 * Chooses the format by the type the variant holds, not by what it could convert to: a string with
 * a date gives none, an invalid date an empty text.
 */
#include "DataHoraTexto.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace DataHoraTexto {

std::optional<QString> formata(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return valor.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("HH:mm"));
    default:
        return std::nullopt;
    }
}

} // namespace DataHoraTexto
