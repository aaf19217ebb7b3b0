/*
 * Sizes pages, grids and windows so that they fit a low screen. Each function works from the
 * style's and the widgets' own measures, so they follow the font and theme in use.
 */
#include "ScrollHelpers.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace Forms {

namespace {

// Asks for its content's width (and the scroll bar's) but for no more height than a few lines.
class VerticalScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    // Content with a minimum of 300 x 600, a 16 pixel bar and no frame gives 316 x 80: the width
    // is kept, the height gives way to scrolling.
    QSize minimumSizeHint() const override
    {
        const QWidget *content = widget();
        const QSize inner = content ? content->minimumSizeHint().expandedTo(content->minimumSize()) : QSize();
        return QSize(inner.width() + barWidth() + 2 * frameWidth(), qMin(inner.height(), 80) + 2 * frameWidth());
    }
    QSize sizeHint() const override
    {
        const QWidget *content = widget();
        const QSize inner = content ? content->sizeHint().expandedTo(content->minimumSizeHint()) : QSize();
        return QSize(inner.width() + barWidth() + 2 * frameWidth(), inner.height() + 2 * frameWidth());
    }

private:
    int barWidth() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }
};

} // namespace

QScrollArea *verticalScroll(QWidget *parent, QWidget *content)
{
    auto *area = new VerticalScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // There is no sideways scrolling, so the width hints above must leave room for the vertical
    // bar or the content's right edge would be cut.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidgetResizable(true);
    area->setWidget(content);
    area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return area;
}

// Room for a horizontal scroll bar is counted even when none shows. Header 24, 3 rows of 30, bar
// 16 and frame 1 give 24 + 90 + 16 + 2 = 132.
void keepRows(QTableView *grid, int rows)
{
    const int header = grid->horizontalHeader()->isHidden() ? 0 : grid->horizontalHeader()->sizeHint().height();
    const int bar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    grid->setMinimumHeight(header + rows * grid->verticalHeader()->defaultSectionSize() + bar + 2 * grid->frameWidth());
}

void resizeWithin(QWidget *window, int width, int height)
{
    // The frame is not known before the window is first shown: room for a title bar and borders.
    const QSize frame(16, 40);
    QSize size(width, height);
    // On a free area of 1366 x 728 the limit is 1350 x 688, so 1400 x 600 becomes 1350 x 600.
    if (const QScreen *screen = window->screen())
        size = size.boundedTo(screen->availableGeometry().size() - frame);
    window->resize(size);
}

} // namespace Forms
