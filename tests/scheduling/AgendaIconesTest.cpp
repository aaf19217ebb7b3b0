// The pictures of the agenda grid's icon columns, and the drawn pictures of the image list.
#include "AgendaIcones.h"
#include "ImageList.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

using namespace AgendaIcones;

namespace {
// Calls the functions that choose the agenda's icons directly with row values, with no form or
// database. The current time is an argument, built by `at` around a fixed day, so the results do
// not depend on when the tests run. Most tests walk a table of inputs and expected picture
// numbers, and the last one renders the pictures themselves and compares their pixels.
const QDate kHojeIcones(2026, 3, 10);
QDateTime at(const char *hhmmss, QDate day = kHojeIcones)
{
    // The text needs its seconds: "09:00" would not match the format and would give an invalid
    // time.
    return QDateTime(day, QTime::fromString(QString::fromLatin1(hhmmss), QStringLiteral("HH:mm:ss")));
}
} // namespace

TEST(AgendaIcones, StatusColumnShowsTheFaceOfEachStatus)
{
    const std::pair<const char *, QList<int>> table[] = {
        {"A", {0}}, {"J", {3}}, {"F", {6}}, {"E", {4}}, {"R", {5}},
        {"C", {2}}, {"H", {}},  {"T", {}},  {"G", {}},  {"", {}},
    };
    for (const auto &[letter, icons] : table) {
        // Dated tomorrow while the time passed is today's, so no clock can join the face.
        const StatusRow row{QString::fromLatin1(letter), QStringLiteral("N"), kHojeIcones.addDays(1),
                            QStringLiteral("09:00")};
        EXPECT_EQ(statusColumn(row, true, at("08:00:00")), icons) << letter;
        EXPECT_TRUE(statusColumn(row, false, at("08:00:00")).isEmpty()) << letter;
    }
    // A surgery shows its own picture alone, faces or not.
    const StatusRow cirurgia{QStringLiteral("P"), QStringLiteral("S"), kHojeIcones, QStringLiteral("09:00")};
    // At 09:40 an ordinary present row of 09:00 would show {4, 1}; the surgery picture replaces
    // both the face and the clock.
    EXPECT_EQ(statusColumn(cirurgia, true, at("09:40:00")), QList<int>{Cirurgia});
    EXPECT_EQ(statusColumn(cirurgia, false, at("09:40:00")), QList<int>{Cirurgia});
}

TEST(AgendaIcones, APresentPatientsClockFollowsTheTimeOnTheAppointmentsDayOnly)
{
    const StatusRow presente{QStringLiteral("P"), QString(), kHojeIcones, QStringLiteral("09:00")};
    // Picture 7 marks the time around the appointment and picture 1 a delay of more than 30
    // minutes. 08:58:59 is 61 seconds early and gets neither, 08:59:01 is 59 seconds early and
    // gets 7.
    const std::pair<const char *, QList<int>> table[] = {
        {"08:58:59", {4}},                                             // more than a minute early
        {"08:59:01", {4, 7}},                                          // from one minute before
        {"09:00:00", {4, 7}}, {"09:29:59", {4, 7}}, {"09:30:00", {4}}, // exactly 30 minutes: neither
        {"09:30:01", {4, 1}},                                          // late
        {"17:00:00", {4, 1}},
    };
    for (const auto &[now, icons] : table)
        EXPECT_EQ(statusColumn(presente, true, at(now)), icons) << now;
    // Another day: the face alone, whatever the time.
    EXPECT_EQ(statusColumn(presente, true, at("09:10:00", kHojeIcones.addDays(1))), QList<int>{4});
    // Judged by the time of day alone, 23:00 would add picture 1 and the 09:10 above picture 7, so
    // the date has to be compared too.
    EXPECT_EQ(statusColumn(presente, true, at("23:00:00", kHojeIcones.addDays(-1))), QList<int>{4});
    // Only a present row gets the clock; a waiting one keeps its face alone.
    const StatusRow espera{QStringLiteral("E"), QString(), kHojeIcones, QStringLiteral("09:00")};
    // A present row would be an hour late here and get picture 1.
    EXPECT_EQ(statusColumn(espera, true, at("10:00:00")), QList<int>{4});
    // A time that does not read leaves the face alone.
    const StatusRow semHora{QStringLiteral("P"), QString(), kHojeIcones, QStringLiteral("9h")};
    EXPECT_EQ(statusColumn(semHora, true, at("10:00:00")), QList<int>{4});
    // Hidden faces hide the clock too.
    EXPECT_TRUE(statusColumn(presente, false, at("10:00:00")).isEmpty());
}

TEST(AgendaIcones, FacesHiddenOnlyForADoctorWhoseFlagIsSet)
{
    struct Row
    {
        const char *flag, *tipo;
        bool shown;
    };
    // Only the pair "X" and "M" hides the faces. A blank flag counts as not set, and the flag has
    // no effect for "F" or "A".
    const Row table[] = {
        {"", "M", true}, {"X", "M", false}, {" ", "M", true}, {"X", "F", true}, {"X", "A", true}, {"", "F", true},
    };
    for (const Row &r : table)
        EXPECT_EQ(showFaces(QString::fromLatin1(r.flag), QString::fromLatin1(r.tipo)), r.shown)
            << "flag '" << r.flag << "' tipo " << r.tipo;
}

TEST(AgendaIcones, TheOtherIconColumns)
{
    // -1 means no picture. A free row stays empty even with the surgery flag "S", and on other
    // rows that flag goes before the third argument.
    EXPECT_EQ(tipoColumn("H", "S", "C"), -1);
    EXPECT_EQ(tipoColumn("A", "S", "C"), TipoCirurgia);
    EXPECT_EQ(tipoColumn("A", "N", "C"), TipoConsulta);
    EXPECT_EQ(tipoColumn("J", "", "E"), TipoExame);
    EXPECT_EQ(tipoColumn("J", "", "I"), -1);
    EXPECT_EQ(primeiraVezColumn("S"), 13);
    EXPECT_EQ(primeiraVezColumn("N"), -1);
    EXPECT_EQ(tipoAtendimentoColumn("R"), 14);
    EXPECT_EQ(tipoAtendimentoColumn("N"), -1);
    EXPECT_EQ(grupoColumn("X"), 30);
    EXPECT_EQ(grupoColumn(""), -1);
    // The mark here is "X"; the "S" that primeiraVezColumn accepts gives nothing.
    EXPECT_EQ(internetColumn("X"), 40);
    EXPECT_EQ(internetColumn("S"), -1);
}

TEST(AgendaIcones, TheImageListHoldsDrawnPicturesAndTheClocksLeaveTheFaceVisible)
{
    const ImageList list = ImageList::standard();
    // One fixed format makes the alpha test and the image comparison work on the same kind of
    // pixels.
    auto image = [&](int i) { return list.icon(i).pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32); };
    QList<QImage> seen;
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 30, 40}) {
        const QImage img = image(i);
        int painted = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                painted += qAlpha(img.pixel(x, y)) > 0;
        // Catches a blank or almost blank picture: more than 20 of the 576 pixels of a 24 by 24
        // image must be painted.
        EXPECT_GT(painted, 20) << "picture " << i;
        // Compares with each picture seen so far, so the 17 pictures are checked in all 136 pairs.
        for (const QImage &other : std::as_const(seen))
            EXPECT_NE(img, other) << "picture " << i;
        seen << img;
    }
    // The clocks go over face 4: its upper left part (the eyes) stays uncovered.
    for (int i : {1, 7}) {
        // Checks the clock alone, without a face: the 10 by 10 corner must be fully transparent,
        // because whatever it paints there would cover the face when drawn over it.
        const QImage img = image(i);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(qAlpha(img.pixel(x, y)), 0) << "picture " << i << " at " << x << "," << y;
    }
}
