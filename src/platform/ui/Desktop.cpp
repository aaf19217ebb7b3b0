/*
 * Sends links and local files through one replaceable service, falling back to Qt's desktop
 * services.
 */
#include "Desktop.h"

#include <QDesktopServices>

namespace Desktop {

namespace {

class RealDesktopService final : public DesktopService
{
public:
    bool openUrl(const QUrl &url) override { return url.isValid() && QDesktopServices::openUrl(url); }
};

// Not owned: it must stay alive while installed.
DesktopService *g_installed = nullptr;

} // namespace

DesktopService &service()
{
    static RealDesktopService real;
    return g_installed ? *g_installed : static_cast<DesktopService &>(real);
}

void setService(DesktopService *s)
{
    g_installed = s;
}

bool openUrl(const QUrl &url)
{
    return service().openUrl(url);
}

bool openFile(const QString &path)
{
    // An empty path gives an invalid URL, which the real service refuses.
    return service().openUrl(QUrl::fromLocalFile(path));
}

} // namespace Desktop
