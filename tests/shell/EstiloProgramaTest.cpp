// The program's style: Fusion, with the menu bar's and toolbar's extension button drawn.
#include "EstiloPrograma.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// How many pixels of the icon's 16x16 picture are not transparent.
int drawnPixels(const QIcon &icon)
{
    const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

} // namespace

TEST(EstiloPrograma, TheExtensionButtonsAreDrawnAlongTheirBarAndTheRestIsFusions)
{
    EstiloPrograma estilo;
    EXPECT_EQ(estilo.baseStyle()->name().toLower(), QStringLiteral("fusion"));

    const QIcon horizontal = estilo.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon vertical = estilo.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton);
    EXPECT_GT(drawnPixels(horizontal), 10);
    EXPECT_GT(drawnPixels(vertical), 10);
    // the same chevrons turned a quarter: not the same picture
    EXPECT_NE(horizontal.pixmap(16, 16).toImage(), vertical.pixmap(16, 16).toImage());

    EXPECT_FALSE(estilo.standardIcon(QStyle::SP_DialogOkButton).isNull());
}
