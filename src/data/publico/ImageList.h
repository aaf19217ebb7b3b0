#pragma once
#include <QIcon>
#include <QList>
#include <QSize>

#include <functional>

class QPainter;

// A list of same-sized pictures addressed by index, as the buttons and grid cells of many
// forms use them (the data module's ImageList1 and ImagePopMenu).
class ImageList
{
public:
    explicit ImageList(QSize size = QSize(24, 24)) : m_size(size) {}

    QSize size() const { return m_size; }
    int count() const { return int(m_icons.size()); }
    // The picture at index; a null icon for an index outside the list.
    QIcon icon(int index) const;
    void set(int index, const QIcon &icon); // grows the list as needed
    void append(const QIcon &icon) { m_icons.append(icon); }

    // The program's shared list: 48 distinct 24x24 glyphs, the drawn pictures at the indexes
    // ImageListPictures draws, elsewhere a coloured badge with its index (a stand-in).
    static ImageList standard();

    // An icon of `size` that `paint` draws on a transparent square the first time it is shown
    // (not when it is made): a list of dozens of pictures costs nothing until they appear.
    static QIcon drawnWhenShown(QSize size, std::function<void(QPainter &)> paint);

private:
    QSize m_size;
    QList<QIcon> m_icons;
};
