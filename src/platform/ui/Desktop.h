#pragma once
#include <QString>
#include <QUrl>

// Opening links and files with the desktop's own programs (the default browser, the PDF
// reader, the mail client). Replaceable, so tests record what would have been opened.
namespace Desktop {

class DesktopService
{
public:
    virtual ~DesktopService() = default;
    // True when the desktop accepted the request.
    virtual bool openUrl(const QUrl &url) = 0;
};

bool openUrl(const QUrl &url);
// Opens a local file with its associated program.
bool openFile(const QString &path);

DesktopService &service();
void setService(DesktopService *service); // nullptr restores the real one

} // namespace Desktop
