#pragma once
// Records what the program asks the desktop to open, instead of opening it.
//   RecordedDesktop desktop;            // installed while it lives
//   ... click the help button ...
//   ASSERT_EQ(desktop.opened.size(), 1); EXPECT_TRUE(desktop.opened[0].isLocalFile());
#include "Desktop.h"

#include <QList>
#include <QUrl>

class RecordedDesktop : public Desktop::DesktopService
{
public:
    RecordedDesktop() { Desktop::setService(this); }
    ~RecordedDesktop() override { Desktop::setService(nullptr); }
    RecordedDesktop(const RecordedDesktop &) = delete;
    RecordedDesktop &operator=(const RecordedDesktop &) = delete;

    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return succeed;
    }

    QList<QUrl> opened;
    bool succeed = true; // set false to play a desktop that refuses
};
