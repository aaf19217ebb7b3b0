#include "uBtnTabSheet.h"

#include "FormOpening.h"

#include <QEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The tab widget a page belongs to: its parent is the tab widget's stack.
QTabWidget *tabWidgetOf(const QWidget *page)
{
    for (QWidget *w = page->parentWidget(); w; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            return tabs->indexOf(const_cast<QWidget *>(page)) >= 0 ? tabs : nullptr;
    return nullptr;
}

} // namespace

TBtnTabSheet::TBtnTabSheet(QWidget *owner) : QWidget(owner)
{
    SetupInternalBtn();
}

TBtnTabSheet::~TBtnTabSheet()
{
    // The button lives in the tab strip, not on the sheet: it goes with the sheet.
    if (m_btn) {
        m_btn->hide();
        m_btn->SetbtnTab(nullptr);
        m_btn->deleteLater();
    }
}

void TBtnTabSheet::SetupInternalBtn()
{
    if (m_btn)
        return;
    m_btn = new TCustumTabBtn(this);
    m_btn->hide();
    m_btn->SetbtnTab(this);
}

int TBtnTabSheet::attachTo(QTabWidget *pageControl, const QIcon &icon)
{
    const int index = pageControl->addTab(this, icon, m_caption);
    SetBtnPosition();
    return index;
}

QTabWidget *TBtnTabSheet::pageControl() const
{
    return tabWidgetOf(this);
}

int TBtnTabSheet::tabIndex() const
{
    QTabWidget *tabs = pageControl();
    return tabs ? tabs->indexOf(const_cast<TBtnTabSheet *>(this)) : -1;
}

QString TBtnTabSheet::caption() const
{
    const int index = tabIndex();
    return index >= 0 ? pageControl()->tabText(index) : m_caption;
}

void TBtnTabSheet::setCaption(const QString &caption)
{
    m_caption = caption;
    const int index = tabIndex();
    if (index >= 0)
        pageControl()->setTabText(index, caption);
}

void TBtnTabSheet::SetBtnPosition()
{
    QTabWidget *tabs = pageControl();
    if (!tabs || !m_btn)
        return;
    const int index = tabs->indexOf(this);
    QTabBar *bar = tabs->tabBar();
    if (bar->tabButton(index, QTabBar::RightSide) != m_btn)
        bar->setTabButton(index, QTabBar::RightSide, m_btn); // the strip places it at the tab's right edge
    m_btn->setFixedSize(TCustumTabBtn::ButtonWidth, TCustumTabBtn::ButtonHeight);
    m_btn->show();
}

bool TBtnTabSheet::event(QEvent *event)
{
    // Added to a tab widget by its own code (the form openers): the tab exists once the
    // adding returns.
    if (event->type() == QEvent::ParentChange)
        QMetaObject::invokeMethod(this, &TBtnTabSheet::SetBtnPosition, Qt::QueuedConnection);
    return QWidget::event(event);
}

void TBtnTabSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const QString text = caption();
    if (!text.contains(QString(CaptionBlanks, u' ')))
        setCaption(text + QString(CaptionBlanks, u' '));
    SetBtnPosition();
}

TCustumTabBtn::TCustumTabBtn(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("btnFechaAba"));
    setText(QStringLiteral("X"));
    setAutoRaise(true); // flat
    setFixedSize(ButtonWidth, ButtonHeight);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, &TCustumTabBtn::closeSheet);
}

void TCustumTabBtn::closeSheet()
{
    TBtnTabSheet *sheet = m_sheet;
    if (!sheet)
        return;
    // The button is inside its own click: it is released later, the sheet (with its panel and
    // form) now.
    m_sheet = nullptr;
    Forms::closeTab(sheet->pageControl(), sheet);
}
