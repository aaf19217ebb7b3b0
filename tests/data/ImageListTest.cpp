#include "ImageList.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

// The pictures are drawn the first time one is shown, once, and then look as a plain icon of
// the drawn picture does, disabled look included.
TEST(ImageList, APictureIsDrawnWhenFirstShownAndOnlyOnce)
{
    int drawn = 0;
    const QIcon icon = ImageList::drawnWhenShown(QSize(24, 24), [&](QPainter &p) {
        ++drawn;
        p.fillRect(QRect(4, 4, 16, 16), Qt::red);
    });
    const QIcon copy = icon;
    EXPECT_EQ(drawn, 0);
    EXPECT_FALSE(copy.isNull());

    const QImage shown = copy.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(shown.pixel(10, 10), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(shown.pixel(1, 1)), 0);

    QPixmap plain(24, 24);
    plain.fill(Qt::transparent);
    QPainter p(&plain);
    p.fillRect(QRect(4, 4, 16, 16), Qt::red);
    p.end();
    const QIcon reference(plain);
    EXPECT_EQ(icon.pixmap(24, 24, QIcon::Disabled).toImage(), reference.pixmap(24, 24, QIcon::Disabled).toImage());
    EXPECT_EQ(icon.actualSize(QSize(48, 48)), QSize(24, 24));
    EXPECT_EQ(drawn, 1);
}
