#include "ImageList.h"

#include "ImageListPictures.h"

#include <QCoreApplication>
#include <QPainter>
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

// The pictures of the shared list, drawn once.
ImageList drawStandard()
{
    ImageList list(QSize(24, 24));
    for (int i = 0; i < 48; ++i) {
        QPixmap pix(24, 24);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor::fromHsv((i * 37) % 360, 160, 210));
        p.setPen(QColor(60, 60, 60));
        p.drawEllipse(QRectF(2, 2, 20, 20));
        QFont f = p.font();
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QString::number(i));
        p.end();
        list.append(QIcon(pix));
    }
    ImageListPictures::drawAgendaPictures(list);
    return list;
}

} // namespace

// Drawn on the first call and shared by every copy after it (the main window and the data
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
