#pragma once
// The day and the time of a value as the guide sheets and the document texts write them.
#include <QString>
#include <QVariant>
#include <optional>

namespace DataHoraTexto {

// "dd/MM/yyyy" for a date and for a date-time (its day alone), "HH:mm" for a time; none for a
// value of any other type, which the caller writes its own way.
std::optional<QString> formata(const QVariant &valor);

} // namespace DataHoraTexto
