/*
 * Lays items out left to right and starts a new row when the width runs out. One pass, arrange,
 * both measures and places: heightForWidth runs it without moving anything and setGeometry runs it
 * for real, so the height promised and the rows shown follow the same arithmetic. Empty items,
 * such as hidden widgets, are skipped in measuring and placing alike. The layout owns its item
 * objects until takeAt hands them out.
 */
#include "FlowLayout.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QWidget>

namespace Forms {

FlowLayout::FlowLayout(QWidget *parent, int hSpacing, int vSpacing)
    : QLayout(parent), m_hSpace(hSpacing), m_vSpace(vSpacing)
{}

FlowLayout::~FlowLayout()
{
    // takeAt answers null once the list is empty, which ends the loop; deleting an item leaves its
    // widget to the widget's parent.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

QWidget *FlowLayout::together(QWidget *parent, const QList<QWidget *> &widgets)
{
    auto *box = new QWidget(parent);
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets)
        h->addWidget(w);
    return box;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int FlowLayout::horizontalSpacing() const
{
    return m_hSpace >= 0 ? m_hSpace : spacingOf(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    return m_vSpace >= 0 ? m_vSpace : spacingOf(QStyle::PM_LayoutVerticalSpacing);
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    invalidate();
    return m_items.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QSize FlowLayout::sizeHint() const
{
    // Everything in one row.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        width += s.width() + (shown++ ? horizontalSpacing() : 0);
        height = qMax(height, s.height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize FlowLayout::minimumSize() const
{
    // The widest item alone in its row.
    QSize size;
    // The hint's width counts as well as the minimum, because arrange gives items their hinted
    // width.
    for (const QLayoutItem *item : m_items)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize()).expandedTo(QSize(item->sizeHint().width(), 0));
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int FlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        // The first item of a row never wraps, so one wider than the area does not leave an empty
        // row above it. right() is x + width - 1, hence the + 1. In a width of 100 with gaps of 6,
        // a 40 wide item at 46 ends at 86 and stays; the next, at 92, would end at 132 and wraps.
        if (x > area.x() && x + s.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + verticalSpacing();
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), QSize(qMin(s.width(), qMax(0, area.width())), s.height())));
        x += s.width() + horizontalSpacing();
        rowHeight = qMax(rowHeight, s.height());
    }
    return y + rowHeight - rect.y() + m.bottom();
}

int FlowLayout::spacingOf(QStyle::PixelMetric metric) const
{
    const QObject *owner = parent();
    // A layout's parent is a widget or another layout; 6 serves until it has one.
    if (!owner)
        return 6;
    if (owner->isWidgetType()) {
        const auto *w = static_cast<const QWidget *>(owner);
        return w->style()->pixelMetric(metric, nullptr, w);
    }
    return static_cast<const QLayout *>(owner)->spacing();
}

} // namespace Forms
