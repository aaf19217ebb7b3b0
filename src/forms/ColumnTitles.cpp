/*
 * Widens the columns of a grid to fit their titles. A helper object attached to the header
 * measures again on font, style and column count changes and on the first show, so callers need
 * only one call per grid.
 */
#include "ColumnTitles.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

namespace {

const QString kName = QStringLiteral("TitleWidths");

// Grows the sections of one header to their titles; lives as a child of the header, found by
// its name.
class TitleWidths : public QObject
{
public:
    explicit TitleWidths(QHeaderView *header) : QObject(header), m_header(header)
    {
        setObjectName(kName);
        header->installEventFilter(this);
        connect(header, &QHeaderView::sectionCountChanged, this, [this] { fit(); });
    }

    void fit()
    {
        // The style must be applied before measuring, or the hint would use the wrong font.
        m_header->ensurePolished();
        for (int i = 0; i < m_header->count(); ++i) {
            if (m_header->isSectionHidden(i))
                continue;
            const int title = m_header->sectionSizeHint(i);
            // Sections only grow: one of 40 pixels with a 90 pixel title becomes 90, one of 120
            // stays.
            if (m_header->sectionSize(i) < title)
                m_header->resizeSection(i, title);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Polish:
            fit();
            break;
        case QEvent::Show:
            // Later shows are skipped so that a column the user narrowed keeps its width.
            if (!m_shown)
                fit();
            m_shown = true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QHeaderView *m_header;
    bool m_shown = false;
};

} // namespace

namespace Forms {

void fitColumnTitles(QTableView *grid)
{
    QHeaderView *header = grid->horizontalHeader();
    // The name lookup makes repeated calls reuse one helper.
    auto *widths = static_cast<TitleWidths *>(header->findChild<QObject *>(kName, Qt::FindDirectChildrenOnly));
    if (!widths)
        widths = new TitleWidths(header);
    widths->fit();
}

} // namespace Forms
