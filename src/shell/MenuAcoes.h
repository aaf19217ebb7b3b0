#pragma once
// The main window's menu and its handler table: every item with its component name, caption,
// the menu it belongs to, and what a click does (a form in a tab of the work area, a modal
// form, a window of its own, or nothing), with the tab's name, caption and image.
//
// What form an item opens comes from FormRegistry (registered by the area that builds it);
// this table is the same whatever is registered. The main window builds its menu bar from it.
#include <QList>
#include <QString>

namespace MenuAcoes {

enum class Opens {
    Submenu, // a menu of further items
    Tab,     // a form in a close-button tab of the work area, one tab per item
    Modal,   // a modal form, created, shown and freed
    Window,  // a window of its own, a new one per click, owned by the main window
    Nothing, // the item has no action
};

struct Item
{
    const char *name;   // component name (objectName of the item's QAction)
    const char *parent; // the menu it belongs to; "" for a top menu of the bar,
                        // nullptr for an entry that is not in the menu bar
    const char *caption;
    Opens opens;
    const char *tabName = nullptr;   // tabs: the sheet's name
    const char *tabText = nullptr;   // tabs: the caption, without its blanks
    int image = -1;                  // tabs: image index in the window's list, -1 for none
    int blanksBefore = 0;            // tabs: blanks before the caption
    int blanksAfter = 7;             // tabs: blanks after the caption
    const char *panelName = nullptr; // tabs: nullptr for "P" + the tab name without its "T"
};

// Every item, in menu order (a menu before its items).
const QList<Item> &items();
// The item of a component name, or nullptr.
const Item *find(const QString &name);

// The tab caption with its blanks, and the panel's name.
QString tabCaption(const Item &item);
QString panelName(const Item &item);
// The caption path ("Cadastros > Tabelas > Pacotes").
QString captionPath(const Item &item);

// The component names of the items in the menu tree.
inline constexpr char MensagensIcone[] = "JvGIFAnimator1"; // the messages icon of the home page
inline constexpr char OperadorasConvenios[] = "OperadorasConvnios1";

} // namespace MenuAcoes
