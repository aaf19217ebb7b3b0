#pragma once
// A spinning ring of sectors that tells the user the program is busy (the "AGUARDE" panels).
#include <QColor>
#include <QWidget>

class QTimer;

class TAtividadeIndicador : public QWidget
{
    Q_OBJECT

public:
    explicit TAtividadeIndicador(QWidget *parent = nullptr);

    // Turns the ring (about 12 steps a second) or stops it.
    void setAnimate(bool on);
    bool animate() const;
    void setColor(const QColor &color);
    int step() const { return m_step; }

    QSize sizeHint() const override { return {96, 96}; } // the extra-large size

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *m_timer = nullptr;
    QColor m_color = QColor(45, 47, 50);
    int m_step = 0;
};
