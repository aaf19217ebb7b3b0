#pragma once
// The main window for the shell's tests: created on the test program's data module, shown
// offscreen (its first show binds the status labels and reads the addresses).
#include "DmClinicaDados.h"
#include "TestSession.h"
#include "frmVestrelClinicaMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

inline std::unique_ptr<TVestrelClinicaMenu> makeMainWindow(bool show = true)
{
    TestSession::dataModule();
    auto window = std::make_unique<TVestrelClinicaMenu>();
    if (show) {
        window->show();
        QCoreApplication::processEvents();
    }
    return window;
}

// A click on a menu item as a logged user makes it (the item is enabled first).
inline void clickItem(TVestrelClinicaMenu &window, const char *name)
{
    QAction *item = window.menuItem(QString::fromLatin1(name));
    ASSERT_NE(item, nullptr) << name;
    window.setMenuItemEnabled(QString::fromLatin1(name), true);
    item->trigger();
}
