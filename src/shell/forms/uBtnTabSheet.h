#pragma once
// A tab sheet with its own close button, for any QTabWidget (the main window's work area, the
// agenda's record tabs).
//
//   auto *sheet = new TBtnTabSheet(pageControl);      // owned by the page control
//   sheet->setObjectName("TMedico");
//   sheet->setCaption("Médico       ");
//   sheet->attachTo(pageControl);                     // becomes the last tab, "X" on it
//   ... put a panel and the form on the sheet ...
//
// The button (TCustumTabBtn: "X", 19 x 20, flat) sits in the tab strip at the right edge of
// the sheet's own tab and follows it when tabs come and go. A click on it destroys the sheet
// and everything on it (the panel and the hosted form, whose global QPointer is cleared by the
// form's destruction). When the sheet is shown, its caption gets six blanks at the end unless
// it already holds six blanks in a row (room for the button).
#include <QPointer>
#include <QString>
#include <QToolButton>
#include <QWidget>

class QTabWidget;
class TCustumTabBtn;

class TBtnTabSheet : public QWidget
{
    Q_OBJECT

public:
    // Creates the sheet and its button (SetupInternalBtn); `owner` becomes its parent until
    // attachTo() puts it into a tab widget.
    explicit TBtnTabSheet(QWidget *owner = nullptr);
    ~TBtnTabSheet() override;

    // The close button, or nullptr once it was destroyed.
    TCustumTabBtn *FBtn() const { return m_btn; }

    // Adds the sheet as the last tab of `pageControl` with its caption and icon, and puts the
    // button on that tab. Returns the tab's index.
    int attachTo(QTabWidget *pageControl, const QIcon &icon = QIcon());
    // The tab widget the sheet is a page of, or nullptr.
    QTabWidget *pageControl() const;
    // The sheet's index in its tab widget, -1 when it is in none.
    int tabIndex() const;

    // The tab's text (kept here until the sheet is attached).
    QString caption() const;
    void setCaption(const QString &caption);

    // Places the button on the sheet's tab (right edge of the tab); nothing when the sheet is
    // in no tab widget.
    void SetBtnPosition();

    // The blanks appended when the sheet is shown.
    static constexpr int CaptionBlanks = 6;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override; // DoShow

private:
    void SetupInternalBtn();
    QPointer<TCustumTabBtn> m_btn;
    QString m_caption;
};

// The close button of a TBtnTabSheet.
class TCustumTabBtn : public QToolButton
{
    Q_OBJECT

public:
    explicit TCustumTabBtn(QWidget *parent = nullptr);

    TBtnTabSheet *btnTab() const { return m_sheet; }
    void SetbtnTab(TBtnTabSheet *sheet) { m_sheet = sheet; }

    static constexpr int ButtonWidth = 19;
    static constexpr int ButtonHeight = 20;

private:
    // After the click: the sheet it belongs to is destroyed.
    void closeSheet();
    QPointer<TBtnTabSheet> m_sheet;
};
