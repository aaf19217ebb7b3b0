#pragma once
// A row of widgets that wraps: its items are laid left to right and go on in a new row when the
// width runs out, so a legend or a row of filters never makes its window wider than the screen.
// It asks for the width of its widest item only; its height follows the width it is given.
#include <QLayout>
#include <QList>
#include <QStyle>

namespace Forms {

class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget *parent = nullptr, int hSpacing = -1, int vSpacing = -1);
    ~FlowLayout() override;

    // A widget (no margins) holding `widgets` side by side, never parted: one item of a flow
    // (an icon with its caption, a caption with its box).
    static QWidget *together(QWidget *parent, const QList<QWidget *> &widgets);

    void addItem(QLayoutItem *item) override;
    int horizontalSpacing() const;
    int verticalSpacing() const;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override;
    QLayoutItem *takeAt(int index) override;

private:
    // Places the items in `rect` (or only measures when `apply` is false); the height used.
    int arrange(const QRect &rect, bool apply) const;
    int spacingOf(QStyle::PixelMetric metric) const;

    QList<QLayoutItem *> m_items;
    int m_hSpace;
    int m_vSpace;
};

} // namespace Forms
