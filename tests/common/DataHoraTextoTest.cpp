// The day and time texts: a date-time prints its day alone even with an hour, a time has no
// seconds, and anything else is left to the caller.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "DataHoraTexto.h"

TEST(DataHoraTexto, WritesDaysAndTimesAndLeavesTheRest)
{
    const struct {
        QVariant valor;
        std::optional<QString> texto;
    } casos[] = {
        {QDate(2024, 3, 5), QStringLiteral("05/03/2024")},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)), QStringLiteral("31/12/2024")},
        {QTime(7, 5, 59), QStringLiteral("07:05")},
        {QVariant(QMetaType::fromType<QDate>()), QString()},
        {QStringLiteral("05/03/2024"), std::nullopt},
        {12.5, std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DataHoraTexto::formata(c.valor), c.texto) << qPrintable(c.valor.toString());
}
