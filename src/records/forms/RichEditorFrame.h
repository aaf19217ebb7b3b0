#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

#include "RichEditAttributes.h"
#include "RichEditControl.h"
#include "RichEditDialogs.h"

class QButtonGroup;
class QFontComboBox;
class QFrame;
class QLabel;
class QMenu;
class QSpinBox;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace RichEdit {

class TFindReplaceDialog;

// Where the four document forms that embed the editor differ.
struct RichEditorHostSettings
{
    QString defaultName;          // the document name in the window caption
    QString editorFontFamily;
    int editorFontPixels = 11;    // the editor font's height in pixels
    bool editorEvents = true;     // change, selection change, protected text, not found, link click
    QString startFontName;        // what the font box holds before the text sets it
    int fontSizeMin = 1;
    int fontSizeMax = 2147483647;
    int fontSizeStart = 8;
    bool rulerFollowsWidth = true; // else a fixed ruler 719 pixels wide, its line 709
    bool applicationEvents = false; // focus on activation, long hints in the status bar
    bool refreshUnderlineMenu = false;

    // The document-model registry, the appointment document, the anamnesis text and the
    // contract and informative models.
    static RichEditorHostSettings CadastroModelo();
    static RichEditorHostSettings Modelo();
    static RichEditorHostSettings AnamneseEvoluir();
    static RichEditorHostSettings ModelosContratosInformativos();
};

// Ruler pixels per point (96 pixels per inch over 72 points).
inline constexpr long double RulerAdj = 4.0L / 3.0L;

// The ten captions of the underline-style menu; item i sets underline type i.
inline const QStringList UnderlineTypes = {
    QStringLiteral("None"), QStringLiteral("Solid"), QStringLiteral("Word"), QStringLiteral("Double"),
    QStringLiteral("Dotted"), QStringLiteral("Dash"), QStringLiteral("DashDot"), QStringLiteral("DashDotDot"),
    QStringLiteral("Wave"), QStringLiteral("Thick")};

class TRulerMarker;

// The rich-text editor: the editing and format toolbars, the ruler with its three indent
// markers, the rich-edit control and the status bar, as one frame that each document form
// embeds. The frame never touches the database: the text comes and goes through the host
// (see RtfMemoBinding for a binding to a memo column).
class TRichEditorFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TRichEditorFrame(const RichEditorHostSettings &settings, QWidget *parent = nullptr);
    ~TRichEditorFrame() override;

    const RichEditorHostSettings &settings() const { return m_settings; }

    // The text as RTF, and loading a text (RTF or plain) as the current row's: the modified
    // flag and the undo history start afresh.
    QString rtf() const;
    void loadRtf(const QString &text);

    // Form methods the hosts and the handlers use.
    TTextAttributes CurrText() const;
    TParaAttributes Paragraph() const { return TParaAttributes(Editor); }
    void SelectionChange();
    void EditorSelectionChange();
    void UpdateCursorPos();
    void EditorChange();
    void RichEditChange();
    void SetModified(bool value);
    void SetFileName(const QString &name);
    void FocusEditor();
    void SetupRuler();
    void RulerResize();
    int IndentToRuler(int indent, bool isRight) const;
    int RulerToIndent(int x, bool isRight) const;
    void ClipboardChanged();
    void EditFindDialogClose();
    void EditorTextNotFound(const QString &findText);
    void EditorURLClick(const QString &urlText, Qt::MouseButton button);
    void EditorProtectChange(int startPos, int endPos, bool &allowChange);
    bool FormatParagraph(TParaAttributes &paragraph);
    // The tab-stops dialog on the editor's paragraph (no button of the editor leads to it).
    bool FormatTabs(TParaAttributes &paragraph);

    // The program's title as the class library makes it: the program file's name up to its
    // first ".", every letter after the first in lower case.
    static QString applicationTitle();
    QString fileName() const { return FFileName; }
    bool isUpdating() const { return FUpdating; }

    // The caret panel, the "Modified" panel and the third panel of the status bar.
    QLabel *statusPanel(int index) const;

    // Components, named as the hosts name them.
    QToolBar *SpeedBar = nullptr;
    QToolButton *CutBtn = nullptr;
    QToolButton *CopyBtn = nullptr;
    QToolButton *PasteBtn = nullptr;
    QToolButton *PasteSpecialbtn = nullptr;
    QToolButton *UndoBtn = nullptr;
    QToolButton *RedoBtn = nullptr;
    QToolButton *FindBtn = nullptr;
    QToolButton *SUbstituirBtn = nullptr;
    QToolButton *SelecionaTudobtn = nullptr;
    QToolButton *InsereImagembtn = nullptr;
    QToolButton *fontebtn = nullptr;

    QToolBar *FormatBar = nullptr;
    QFontComboBox *FontName = nullptr;
    QSpinBox *FontSize = nullptr;
    QToolButton *BoldBtn = nullptr;
    QToolButton *ItalicBtn = nullptr;
    QToolButton *UnderlineBtn = nullptr;
    QToolButton *JvOfficeColorButton1 = nullptr;
    QToolButton *LeftBtn = nullptr;
    QToolButton *CenterBtn = nullptr;
    QToolButton *RightBtn = nullptr;
    QToolButton *JustifyBtn = nullptr;
    QToolButton *BulletsBtn = nullptr;
    QToolButton *SuperscriptBtn = nullptr;
    QToolButton *SubscriptBtn = nullptr;
    QToolButton *paragrafobtn = nullptr;

    QWidget *Ruler = nullptr;
    QFrame *RulerLine = nullptr;
    TRulerMarker *FirstInd = nullptr;
    TRulerMarker *LeftInd = nullptr;
    TRulerMarker *RightInd = nullptr;
    TRichEditControl *Editor = nullptr;
    QStatusBar *StatusBar = nullptr;
    QMenu *UnderlineStyle = nullptr;

    // The colour the colour button holds (invalid: automatic).
    QColor selectedColor() const { return m_selectedColor; }
    void setSelectedColor(const QColor &color); // as choosing it in the button's palette does

    TFindReplaceDialog *findDialog() const { return m_findDialog; }
    TFindReplaceDialog *replaceDialog() const { return m_replaceDialog; }

    // Handlers of the ruler markers (their mouse events call these).
    void RulerItemMouseDown(TRulerMarker *marker, int x);
    void RulerItemMouseMove(TRulerMarker *marker, int x);
    void RulerItemMouseUp(TRulerMarker *marker);
    bool isDragging() const { return FDragging; }
    int guideLineX() const { return FLineOfs; }
    bool guideLineVisible() const { return FLineVisible; }

    // The button handlers, callable by the hosts.
    void PasteSpecialClick();
    void FindClick();
    void ReplaceClick();
    void InsertPictureClick();
    void FontClick();
    void ParagraphClick();
    void UndoClick();
    void RedoClick();

Q_SIGNALS:
    // The text changed through the editor (typing, formatting, paste, undo ...).
    void textEdited();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void buildToolbars();
    void buildRuler();
    void placeMarkers();
    void CalcLineOffset(TRulerMarker *marker);
    void DrawLine();
    void updateColorButton();
    void applyUnderlineType(int type);
    void refreshUnderlineChecks();
    void SuperscriptClick();
    QRect formattingRect() const;

    RichEditorHostSettings m_settings;
    QString FFileName;
    bool FUpdating = false;
    bool FDragging = false;
    int FDragOfs = 0;
    int FLineOfs = 0;
    bool FLineVisible = false;
    bool FProtectChanging = false;
    bool m_loading = false;
    QWidget *m_guideLine = nullptr;
    QButtonGroup *m_alignmentGroup = nullptr;
    QColor m_selectedColor;
    QPointer<TFindReplaceDialog> m_findDialog;
    QPointer<TFindReplaceDialog> m_replaceDialog;
    QPointer<QWidget> m_activationWatched;
};

// One indent marker of the ruler.
class TRulerMarker : public QWidget
{
    Q_OBJECT
public:
    enum Shape { Down, Up };
    TRulerMarker(TRichEditorFrame *frame, Shape shape, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TRichEditorFrame *m_frame;
    Shape m_shape;
};

} // namespace RichEdit
