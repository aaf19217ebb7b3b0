#pragma once
// A long page or column of controls that scrolls instead of making its window taller than the
// screen: the scroll area keeps the width its content needs and asks for little height; where
// the window has the room it shows the whole content without a scroll bar.
#include <QScrollArea>

namespace Forms {

// `content` (its layout already set) in a frameless scroll area parented to `parent` that scrolls
// up and down only, added nowhere.
QScrollArea *verticalScroll(QWidget *parent, QWidget *content);

} // namespace Forms

class QTableView;
class QWidget;

namespace Forms {

// A grid that shares its window's free height with others keeps room for its header and `rows`
// rows however short the screen.
void keepRows(QTableView *grid, int rows);

// A window's first size: `width` x `height` where its screen has the room, else as much as the
// screen's free area (the task bar left out) holds with the window's title bar and borders.
void resizeWithin(QWidget *window, int width, int height);

} // namespace Forms
