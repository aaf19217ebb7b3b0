#pragma once
// The program's look: Fusion, with the extension button of menu bars and toolbars ("»", shown
// when their items do not fit) drawn instead of read from Fusion's picture files. Reading a
// picture file has Qt try every image-format plugin it knows (loading each one, the SVG one with
// its library), which the main window's menu bar would pay at every start.
#include <QProxyStyle>

class EstiloPrograma : public QProxyStyle
{
public:
    EstiloPrograma(); // on Fusion, else on the platform's default style

    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
