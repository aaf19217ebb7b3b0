/*
 * Translates the one-letter codes of an appointment into enums, captions and row colours, and
 * decides whether it is finalized. The status functions read one shared table, while kinds,
 * origins and first-visit flags are compared letter by letter; blanks around a letter are dropped
 * and upper case is required. The finalized rule exists twice, over values already read and as a
 * SQL condition, so a change to one concerns the other.
 */
#include "AppointmentStatus.h"

namespace Agenda {

// Built on the first call and shared afterwards, so references into it stay valid. A new status
// needs its own row here and a larger array size, in the header too. "G" has to stay last because
// statusInfo falls back to back().
const std::array<StatusInfo, 10> &allStatuses()
{
    static const std::array<StatusInfo, 10> list = {{
        {AppointmentStatus::Livre, QLatin1Char('H'), QStringLiteral("Horário Livre"), QColor(0xFF, 0xFB, 0xF0)},
        {AppointmentStatus::Agendado, QLatin1Char('A'), QStringLiteral("Agendado"), QColor(0xE3, 0xF4, 0xFD)},
        {AppointmentStatus::Confirmado, QLatin1Char('J'), QStringLiteral("Confirmado"), QColor(0xC4, 0xEC, 0xBD)},
        {AppointmentStatus::EmEspera, QLatin1Char('E'), QStringLiteral("Em Espera"), QColor(0xC0, 0xC0, 0xC0)},
        {AppointmentStatus::Presente, QLatin1Char('P'), QStringLiteral("Presente"), QColor(0x9C, 0xAE, 0xF5)},
        {AppointmentStatus::Realizado, QLatin1Char('R'), QStringLiteral("Realizado"), QColor(0xFF, 0xFF, 0xBB)},
        {AppointmentStatus::Falta, QLatin1Char('F'), QStringLiteral("Falta"), QColor(0xFF, 0xB9, 0xB9)},
        {AppointmentStatus::Cancelado, QLatin1Char('C'), QStringLiteral("Cancelado"), QColor(0xFF, 0xD5, 0xFF)},
        {AppointmentStatus::Transferido, QLatin1Char('T'), QStringLiteral("Transferido"), QColor(0xFF, 0xA2, 0x75)},
        {AppointmentStatus::RecursoGuia, QLatin1Char('G'), QString(), QColor()},
    }};
    return list;
}

const StatusInfo &statusInfo(AppointmentStatus status)
{
    for (const StatusInfo &info : allStatuses())
        if (info.status == status)
            return info;
    return allStatuses().back(); // unreachable: every enumerator is listed
}

std::optional<AppointmentStatus> statusFromLetter(const QString &letter)
{
    const QString t = letter.trimmed();
    // The length is tested before at(0), which needs a non-empty string. " A " is trimmed and
    // matches, while "" and "AB" give nullopt.
    if (t.size() != 1)
        return std::nullopt;
    for (const StatusInfo &info : allStatuses())
        if (info.letter == t.at(0))
            return info.status;
    return std::nullopt;
}

QString statusCaption(AppointmentStatus status) { return statusInfo(status).caption; }
QColor statusColour(AppointmentStatus status) { return statusInfo(status).colour; }

QColor statusColour(const QString &letter)
{
    const auto s = statusFromLetter(letter);
    // An unknown letter gives the same invalid colour as "G", so the caller cannot tell the two
    // apart from the colour alone.
    return s ? statusColour(*s) : QColor();
}

std::optional<AppointmentKind> kindFromLetter(const QString &letter)
{
    const QString t = letter.trimmed();
    if (t == QLatin1String("N"))
        return AppointmentKind::Normal;
    if (t == QLatin1String("R"))
        return AppointmentKind::Retorno;
    return std::nullopt;
}

QString kindText(const QString &letter)
{
    const auto k = kindFromLetter(letter);
    if (!k)
        return QStringLiteral(" ");
    // Whatever is not Normal reads as "Retorno", so a third kind would need its own branch here.
    return *k == AppointmentKind::Normal ? QStringLiteral("Normal") : QStringLiteral("Retorno");
}

std::optional<AppointmentOrigin> originFromLetter(const QString &letter)
{
    const QString t = letter.trimmed();
    if (t == QLatin1String("C"))
        return AppointmentOrigin::Consulta;
    if (t == QLatin1String("E"))
        return AppointmentOrigin::Exame;
    if (t == QLatin1String("I"))
        return AppointmentOrigin::Cirurgia;
    return std::nullopt;
}

QString originText(const QString &letter)
{
    const auto o = originFromLetter(letter);
    if (!o)
        return QStringLiteral("Nenhuma");
    switch (*o) {
    case AppointmentOrigin::Consulta:
        return QStringLiteral("Consulta");
    case AppointmentOrigin::Exame:
        return QStringLiteral("Exame");
    case AppointmentOrigin::Cirurgia:
        return QStringLiteral("Cirurgia");
    }
    // Reached only by a value outside the three cases; it keeps every path returning a text.
    return QStringLiteral("Nenhuma");
}

QString firstVisitText(const QString &letter)
{
    const QString t = letter.trimmed();
    if (t == QLatin1String("S"))
        return QStringLiteral("Sim");
    if (t == QLatin1String("N"))
        return QStringLiteral("Não");
    return QStringLiteral(" ");
}

// A NULL column never counts as marked, and "S " does because the text is trimmed.
static bool isMark(const QVariant &v, QLatin1String letter)
{
    return !v.isNull() && v.toString().trimmed() == letter;
}

bool hasPayoutMark(const FinalizationMarks &m)
{
    return isMark(m.conRepasse, QLatin1String("S")) || isMark(m.conRepasseParticular, QLatin1String("S"));
}

bool isFinalized(const FinalizationMarks &m)
{
    if (hasPayoutMark(m) || isMark(m.conFatFinaliz, QLatin1String("F")))
        return true;
    // A missing lot means not finalized, but only once the marks above have been ruled out.
    if (m.idLote.isNull())
        return false;
    bool ok = false;
    // The lot is parsed from its text: "12" finalizes the appointment, while "0", "-3", an empty
    // text or a non-number does not.
    const qlonglong lote = m.idLote.toString().trimmed().toLongLong(&ok);
    return ok && lote > 0;
}

QString notFinalizedSql(const QString &alias)
{
    // Alias "c" yields "c.Con_repasse" and an empty one the bare column name; arg() then fills all
    // four %1 places with the same prefix.
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // Without COALESCE, a row whose marks are all NULL would make the whole condition NULL instead
    // of true, and a WHERE would skip it.
    return QStringLiteral("NOT (COALESCE(%1Con_repasse,'')='S' OR COALESCE(%1Con_RepasseParticular,'')='S' "
                          "OR COALESCE(%1ID_Lote,0)>0 OR COALESCE(%1Con_FatFinaliz,'')='F')")
        .arg(a);
}

} // namespace Agenda
