#include "ImageList.h"

#include "ImageListPictures.h"

#include <QCoreApplication>
#include <QPainter>
#include <QIconEngine>
#include <QPixmap>

#include <optional>

QIcon ImageList::icon(int index) const
{
    if (index < 0 || index >= m_icons.size())
        return {};
    return m_icons.at(index);
}

void ImageList::set(int index, const QIcon &icon)
{
    if (index < 0)
        return;
    while (m_icons.size() <= index)
        m_icons.append(QIcon());
    m_icons[index] = icon;
}

namespace {

// Draws its picture the first time the icon is asked for a size or a paint, then answers as the
// plain icon of that picture would (disabled and selected looks included).
class DrawnIconEngine : public QIconEngine
{
public:
    DrawnIconEngine(QSize size, std::function<void(QPainter &)> paint) : m_size(size), m_paint(std::move(paint)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("DrawnIconEngine"); }
    QIconEngine *clone() const override { return new DrawnIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!m_icon) {
            QPixmap pix(m_size);
            pix.fill(Qt::transparent);
            QPainter p(&pix);
            p.setRenderHint(QPainter::Antialiasing);
            m_paint(p);
            p.end();
            m_icon = QIcon(pix);
        }
        return *m_icon;
    }

    QSize m_size;
    std::function<void(QPainter &)> m_paint;
    std::optional<QIcon> m_icon;
};

// The pictures of the shared list, drawn when first shown.
ImageList drawStandard()
{
    ImageList list(QSize(24, 24));
    for (int i = 0; i < 48; ++i)
        list.append(ImageList::drawnWhenShown(list.size(), [i](QPainter &p) {
            p.setBrush(QColor::fromHsv((i * 37) % 360, 160, 210));
            p.setPen(QColor(60, 60, 60));
            p.drawEllipse(QRectF(2, 2, 20, 20));
            QFont f = p.font();
            f.setPixelSize(10);
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QString::number(i));
        }));
    ImageListPictures::drawAgendaPictures(list);
    return list;
}

} // namespace

QIcon ImageList::drawnWhenShown(QSize size, std::function<void(QPainter &)> paint)
{
    return QIcon(new DrawnIconEngine(size, std::move(paint)));
}

// Made on the first call and shared by every copy after it (the main window and the data
// module each take one at start-up); let go with the application, whose pictures they are.
ImageList ImageList::standard()
{
    static std::optional<ImageList> drawn;
    if (!drawn) {
        drawn = drawStandard();
        qAddPostRoutine([] { drawn.reset(); });
    }
    return *drawn;
}
