/*
 * Joins a rich-edit control with two toolbars, a ruler with draggable indent markers and a status
 * bar, and keeps them in step. Control runs both ways: clicks and drags write to the text through
 * short-lived attribute objects, and SelectionChange() reads the attributes at the caret back into
 * the widgets. FUpdating is set during that reading so that widget signals do not write the values
 * back, and m_loading keeps textEdited silent while RTF is loaded. The constructor has to create
 * all the widgets before FormCreate() fills and connects them. The host settings decide which
 * events are connected and how the ruler is sized.
 */
#include "RichEditorFrame.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "Desktop.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "ParagraphFormatFormU.h"
#include "RichEditDialogs.h"
#include "TabsFormU.h"
#include "Rtf.h"
#include "RtfPicture.h"

namespace RichEdit {

// ---- Host settings ----

RichEditorHostSettings RichEditorHostSettings::CadastroModelo()
{
    // Settings not named here keep the defaults of their declaration. Designated initializers must
    // follow the order in which the members are declared, so a new one has to go in at its right
    // place.
    return {.defaultName = QStringLiteral("Untitled"),
            .editorFontFamily = QStringLiteral("Segoe UI"),
            .editorFontPixels = 13,
            .startFontName = QStringLiteral("Segoe UI"),
            .fontSizeMin = 6,
            .fontSizeMax = 25,
            .fontSizeStart = 10,
            .applicationEvents = true,
            .refreshUnderlineMenu = true};
}

// With rulerFollowsWidth off, buildRuler() fixes the ruler at 719 pixels and does not watch it for
// resizing.
RichEditorHostSettings RichEditorHostSettings::Modelo()
{
    return {.defaultName = QStringLiteral("Modelo"),
            .editorFontFamily = QStringLiteral("Tahoma"),
            .startFontName = QStringLiteral("Eras Demi ITC"),
            .rulerFollowsWidth = false};
}

RichEditorHostSettings RichEditorHostSettings::AnamneseEvoluir()
{
    return Modelo();
}

// With editorEvents off, typing and caret moves do not refresh the toolbars, and this frame does
// not answer the control's protection, not-found and link signals. textEdited is still emitted,
// since the document is watched in either case.
RichEditorHostSettings RichEditorHostSettings::ModelosContratosInformativos()
{
    return {.defaultName = QStringLiteral("Untitled"),
            .editorFontFamily = QStringLiteral("Tahoma"),
            .editorEvents = false,
            .startFontName = QStringLiteral("Eras Demi ITC"),
            .applicationEvents = true,
            .refreshUnderlineMenu = true};
}

// ---- Ruler ----

namespace {
// The ruler panel: its caption drawn left-justified with tabs expanded gives the marks.
class RulerPanel : public QWidget
{
public:
    using QWidget::QWidget;
    // Filled by SetupRuler() with pairs of a tab and a bar.
    QString caption;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        // Expanding the tabs moves each bar to the next tab stop, which spaces the marks evenly.
        // Marks beyond the panel's width are clipped.
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs, caption);
    }
};

// The guide line shown over the editor while a marker is dragged.
class GuideLine : public QWidget
{
public:
    explicit GuideLine(QWidget *parent) : QWidget(parent)
    {
        // The line lies over the text, so mouse events at its place must pass through to the
        // viewport.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("RulerGuideLine"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        // DrawLine() makes the widget one pixel wide, so the line is drawn at x 0 and moved by
        // moving the widget.
        p.drawLine(0, 0, 0, height());
    }
};
} // namespace

TRulerMarker::TRulerMarker(TRichEditorFrame *frame, Shape shape, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_shape(shape)
{
    // Only the triangle is painted, and the ruler shows through around it.
    setAttribute(Qt::WA_TranslucentBackground);
}

void TRulerMarker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(palette().color(QPalette::WindowText));
    p.setBrush(palette().color(QPalette::WindowText));
    // For a marker of 10 by 12 pixels, w is 9 and h is 11: the downward triangle has its base from
    // (0, 2) to (9, 2) and its tip at (4, 9), and the upward one is the same turned over.
    const int w = width() - 1, h = height() - 1;
    QPolygon triangle;
    if (m_shape == Down)
        triangle << QPoint(0, 2) << QPoint(w, 2) << QPoint(w / 2, h - 2);
    else
        triangle << QPoint(0, h - 2) << QPoint(w, h - 2) << QPoint(w / 2, 2);
    p.drawPolygon(triangle);
}

// Every button grabs the mouse on press, so the release always reaches the marker and ends
// the drag, wherever it happens.
void TRulerMarker::mousePressEvent(QMouseEvent *event)
{
    // The position is relative to the marker, which itself moves during the drag, so the frame
    // adds the marker's own x before placing it.
    m_frame->RulerItemMouseDown(this, int(event->position().x()));
}

void TRulerMarker::mouseMoveEvent(QMouseEvent *event)
{
    m_frame->RulerItemMouseMove(this, int(event->position().x()));
}

void TRulerMarker::mouseReleaseEvent(QMouseEvent *)
{
    m_frame->RulerItemMouseUp(this);
}

// ---- Frame ----

TRichEditorFrame::TRichEditorFrame(const RichEditorHostSettings &settings, QWidget *parent)
    : QWidget(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("RichEditorFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Editor = new TRichEditControl(this);
    QFont editorFont(m_settings.editorFontFamily);
    // The editor font is given in pixels; the text keeps whole points (96 pixels per inch).
    editorFont.setPointSize(int(std::lround(m_settings.editorFontPixels * 72.0 / 96.0)));
    // For 13 pixels the size is 13 × 72 / 96 = 9.75, rounded to 10 points. The widget gets the
    // font as well as the document, because loadRtf() takes it from there again for an empty text.
    Editor->setFont(editorFont);
    Editor->document()->setDefaultFont(editorFont);

    buildToolbars();
    buildRuler();

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    const int widths[] = {120, 60, 50};
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(StatusBar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setFixedWidth(widths[i]);
        if (i == 1)
            panel->setAlignment(Qt::AlignCenter);
        StatusBar->addWidget(panel);
    }

    layout->addWidget(SpeedBar);
    layout->addWidget(FormatBar);
    layout->addWidget(Ruler);
    layout->addWidget(Editor, 1);
    layout->addWidget(StatusBar);

    // A child of the viewport and in no layout, so its x is the viewport coordinate that
    // CalcLineOffset() works out.
    m_guideLine = new GuideLine(Editor->viewport());
    m_guideLine->hide();

    // Has to run last: its first SelectionChange() already touches the buttons, the markers, the
    // status panels and the editor.
    FormCreate();
}

TRichEditorFrame::~TRichEditorFrame() = default;

// The index counts from 1, as in the panels' object names: 1 shows the line and column, 2 the
// modified mark. An index outside 1 to 3 gives null.
QLabel *TRichEditorFrame::statusPanel(int index) const
{
    return StatusBar->findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(index));
}

namespace {
// One flat button of the toolbars: its component, name, caption (the tooltip), long hint (the
// status-bar text), theme icon and the glyph shown where the theme has no icon.
struct SpeedButton
{
    // The frame's member that receives the new button, so one table both describes a button and
    // says where it is kept.
    QToolButton *TRichEditorFrame::*button;
    const char *name;
    const char *caption;
    const char *longHint;
    const char *icon;
    const char *glyph;
};
} // namespace

static void addSpeedButtons(TRichEditorFrame *frame, QToolBar *bar, std::initializer_list<SpeedButton> buttons)
{
    for (const SpeedButton &spec : buttons) {
        auto *b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(spec.name));
        b->setAutoRaise(true);
        b->setFixedSize(24, 23);
        // Captions and glyphs hold characters outside ASCII and are therefore read as UTF-8. The
        // object names and icon names are plain ASCII.
        b->setToolTip(QString::fromUtf8(spec.caption));
        b->setStatusTip(QString::fromUtf8(spec.longHint));
        const QIcon icon = QIcon::fromTheme(QString::fromLatin1(spec.icon));
        if (!icon.isNull())
            b->setIcon(icon);
        else
            b->setText(QString::fromUtf8(spec.glyph));
        bar->addWidget(b);
        frame->*spec.button = b;
    }
}

static QToolBar *speedBar(QWidget *parent, const QString &caption, const QString &name)
{
    auto *bar = new QToolBar(caption, parent);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setContentsMargins(4, 5, 4, 0);
    return bar;
}

void TRichEditorFrame::buildToolbars()
{
    using F = TRichEditorFrame;
    SpeedBar = speedBar(this, QStringLiteral("Edição"), QStringLiteral("SpeedBar"));
    addSpeedButtons(this, SpeedBar,
                    {{&F::CutBtn, "CutBtn", "Cortar", "", "edit-cut", "✂"},
                     {&F::CopyBtn, "CopyBtn", "Copiar", "", "edit-copy", "❐"},
                     {&F::PasteBtn, "PasteBtn", "Colar", "", "edit-paste", "⎀"},
                     {&F::PasteSpecialbtn, "PasteSpecialbtn", "Colar Especial", "Colar Especial", "edit-paste", "C*"},
                     {&F::UndoBtn, "UndoBtn", "Desfazer", "", "edit-undo", "↶"},
                     {&F::RedoBtn, "RedoBtn", "Refazer", "", "edit-redo", "↷"},
                     {&F::FindBtn, "FindBtn", "Localizar", "", "edit-find", "⌕"},
                     {&F::SUbstituirBtn, "SUbstituirBtn", "Substituir", "", "edit-find-replace", "⇄"},
                     {&F::SelecionaTudobtn, "SelecionaTudobtn", "Selecionar Tudo", "", "edit-select-all", "▣"},
                     {&F::InsereImagembtn, "InsereImagembtn", "Inserir imagem", "", "insert-image", "▧"},
                     {&F::fontebtn, "fontebtn", "Fonte", "", "preferences-desktop-font", "F"}});

    FormatBar = speedBar(this, QStringLiteral("Format"), QStringLiteral("FormatBar"));
    FontName = new QFontComboBox(FormatBar);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->view()->setMinimumWidth(175);
    FormatBar->addWidget(FontName);
    FontSize = new QSpinBox(FormatBar);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    // The range is set first because the spin box clamps its value to it. A text size outside it
    // is only shown clamped, for instance 30 as 25 with a maximum of 25: FUpdating keeps the
    // clamped number out of the text.
    FontSize->setRange(m_settings.fontSizeMin, m_settings.fontSizeMax);
    FontSize->setValue(m_settings.fontSizeStart);
    FormatBar->addWidget(FontSize);
    // Shows the name as plain text without choosing a list entry, so the font need not be
    // installed. The first SelectionChange() puts the text's own font in its place.
    FontName->setEditText(m_settings.startFontName);
    addSpeedButtons(this, FormatBar,
                    {{&F::BoldBtn, "BoldBtn", "Negrito", "", "format-text-bold", "N"},
                     {&F::ItalicBtn, "ItalicBtn", "Itálico", "", "format-text-italic", "I"},
                     {&F::UnderlineBtn, "UnderlineBtn", "Sublinhado", "", "format-text-underline", "S"}});
    JvOfficeColorButton1 = new QToolButton(FormatBar);
    JvOfficeColorButton1->setObjectName(QStringLiteral("JvOfficeColorButton1"));
    // Gives the button two parts: the face applies the current colour again, and the arrow opens
    // the palette that FormCreate() attaches.
    JvOfficeColorButton1->setPopupMode(QToolButton::MenuButtonPopup);
    JvOfficeColorButton1->setAutoRaise(true);
    FormatBar->addWidget(JvOfficeColorButton1);
    addSpeedButtons(this, FormatBar,
                    {{&F::LeftBtn, "LeftBtn", "Alinhar a Esquerda", "", "format-justify-left", "⇤"},
                     {&F::CenterBtn, "CenterBtn", "Centralizar", "", "format-justify-center", "≡"},
                     {&F::RightBtn, "RightBtn", "Alinhar a Direita", "", "format-justify-right", "⇥"},
                     {&F::JustifyBtn, "JustifyBtn", "Justificar", "", "format-justify-fill", "☰"},
                     {&F::BulletsBtn, "BulletsBtn", "Marcador", "Enter bullet mode", "format-list-unordered", "•"},
                     {&F::SuperscriptBtn, "SuperscriptBtn", "Suspenso", "", "format-text-superscript", "x²"},
                     {&F::SubscriptBtn, "SubscriptBtn", "Subscript", "", "format-text-subscript", "x₂"},
                     {&F::paragrafobtn, "paragrafobtn", "Paragrafo", "", "format-indent-more", "¶"}});
    // Must come before the first setChecked(), which a button that is not checkable ignores.
    for (QToolButton *b : {BoldBtn, ItalicBtn, UnderlineBtn, LeftBtn, CenterBtn, RightBtn, JustifyBtn, BulletsBtn,
                           SuperscriptBtn, SubscriptBtn})
        b->setCheckable(true);
    m_alignmentGroup = new QButtonGroup(this);
    m_alignmentGroup->setExclusive(true);
    // The button ids are the alignment codes themselves. The click handler casts an id straight to
    // Alignment, and SelectionChange() finds the button by the paragraph's alignment.
    m_alignmentGroup->addButton(LeftBtn, AlignLeftCode);
    m_alignmentGroup->addButton(CenterBtn, AlignCenterCode);
    m_alignmentGroup->addButton(RightBtn, AlignRightCode);
    m_alignmentGroup->addButton(JustifyBtn, AlignJustifyCode);
    LeftBtn->setChecked(true);

    UnderlineStyle = new QMenu(this);
    UnderlineStyle->setObjectName(QStringLiteral("UnderlineStyle"));
}

void TRichEditorFrame::buildRuler()
{
    auto *ruler = new RulerPanel(this);
    Ruler = ruler;
    Ruler->setObjectName(QStringLiteral("Ruler"));
    Ruler->setFixedHeight(26);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    Ruler->setFont(arial);
    if (!m_settings.rulerFollowsWidth)
        Ruler->setFixedWidth(719);
    RulerLine = new QFrame(Ruler);
    RulerLine->setObjectName(QStringLiteral("RulerLine"));
    RulerLine->setFrameShape(QFrame::HLine);
    RulerLine->setFrameShadow(QFrame::Sunken);
    // The 100 pixels for a ruler of changing width are only a start value, which RulerResize()
    // replaces at the first resize.
    RulerLine->setGeometry(4, 12, m_settings.rulerFollowsWidth ? 100 : 709, 2);
    // The first-line marker points down from the upper half and the left marker points up from the
    // lower half, so both can stand at the same x. Later moves change only x and keep these
    // heights.
    FirstInd = new TRulerMarker(this, TRulerMarker::Down, Ruler);
    FirstInd->setObjectName(QStringLiteral("FirstInd"));
    FirstInd->setGeometry(3, 2, 10, 12);
    LeftInd = new TRulerMarker(this, TRulerMarker::Up, Ruler);
    LeftInd->setObjectName(QStringLiteral("LeftInd"));
    LeftInd->setGeometry(3, 12, 10, 12);
    RightInd = new TRulerMarker(this, TRulerMarker::Up, Ruler);
    RightInd->setObjectName(QStringLiteral("RightInd"));
    RightInd->setGeometry(Ruler->width() - 12, 13, 9, 12);
    if (m_settings.rulerFollowsWidth)
        Ruler->installEventFilter(this);
}

// Sets the start state first and connects the handlers afterwards, so the initial filling of the
// toolbars cannot reach the text through them.
void TRichEditorFrame::FormCreate()
{
    SetFileName(m_settings.defaultName);
    SetupRuler();
    SelectionChange();

    // Toolbar handlers.
    Forms::connectHandler(CutBtn, &QToolButton::clicked, this, [this] { Editor->cutToClipboard(); });
    Forms::connectHandler(CopyBtn, &QToolButton::clicked, this, [this] { Editor->copy(); });
    Forms::connectHandler(PasteBtn, &QToolButton::clicked, this, [this] { Editor->pasteFromClipboard(); });
    Forms::connectHandler(PasteSpecialbtn, &QToolButton::clicked, this, [this] { PasteSpecialClick(); });
    Forms::connectHandler(UndoBtn, &QToolButton::clicked, this, [this] { UndoClick(); });
    Forms::connectHandler(RedoBtn, &QToolButton::clicked, this, [this] { RedoClick(); });
    Forms::connectHandler(FindBtn, &QToolButton::clicked, this, [this] { FindClick(); });
    Forms::connectHandler(SUbstituirBtn, &QToolButton::clicked, this, [this] { ReplaceClick(); });
    Forms::connectHandler(SelecionaTudobtn, &QToolButton::clicked, this, [this] { Editor->selectAll(); });
    Forms::connectHandler(InsereImagembtn, &QToolButton::clicked, this, [this] { InsertPictureClick(); });
    Forms::connectHandler(fontebtn, &QToolButton::clicked, this, [this] { FontClick(); });

    // clicked arrives after the button has toggled, so isChecked() is already the new state to
    // apply.
    Forms::connectHandler(BoldBtn, &QToolButton::clicked, this, [this] {
        if (!FUpdating)
            CurrText().setBold(BoldBtn->isChecked());
    });
    Forms::connectHandler(ItalicBtn, &QToolButton::clicked, this, [this] {
        if (!FUpdating)
            CurrText().setItalic(ItalicBtn->isChecked());
    });
    Forms::connectHandler(UnderlineBtn, &QToolButton::clicked, this, [this] {
        if (FUpdating)
            return;
        CurrText().setUnderline(UnderlineBtn->isChecked());
        // The button drops its underline-style menu down below itself.
        UnderlineStyle->popup(UnderlineBtn->mapToGlobal(QPoint(0, UnderlineBtn->height())));
    });
    // Unlike clicked, the font and size signals also fire when SelectionChange() sets the widgets.
    // Without the FUpdating test, a mere caret move would write formatting into the text.
    Forms::connectHandler(FontName, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        if (!FUpdating)
            CurrText().setName(font.family());
    });
    Forms::connectHandler(FontSize, &QSpinBox::valueChanged, this, [this](int value) {
        // The range comes from the host settings, so a value of zero or less is kept away from the
        // text here.
        if (!FUpdating && value > 0)
            CurrText().setSize(value);
    });
    Forms::connectHandler(JvOfficeColorButton1, &QToolButton::clicked, this, [this] {
        if (!FUpdating)
            CurrText().setColor(m_selectedColor);
    });
    Forms::connectHandler(m_alignmentGroup, &QButtonGroup::idClicked, this, [this](int id) {
        if (!FUpdating)
            Paragraph().setAlignment(static_cast<Alignment>(id));
    });
    Forms::connectHandler(BulletsBtn, &QToolButton::clicked, this, [this] {
        if (!FUpdating)
            Paragraph().setNumbering(BulletsBtn->isChecked() ? NumberingBullet : NumberingNone);
    });
    // The two buttons exclude each other by hand because, unlike in an exclusive group, both may
    // be off, which means normal text. setChecked() does not emit clicked, so switching the other
    // button off does not run its handler.
    Forms::connectHandler(SuperscriptBtn, &QToolButton::clicked, this, [this] {
        if (SuperscriptBtn->isChecked())
            SubscriptBtn->setChecked(false);
        SuperscriptClick();
    });
    Forms::connectHandler(SubscriptBtn, &QToolButton::clicked, this, [this] {
        if (SubscriptBtn->isChecked())
            SuperscriptBtn->setChecked(false);
        SuperscriptClick();
    });
    Forms::connectHandler(paragrafobtn, &QToolButton::clicked, this, [this] { ParagraphClick(); });

    // The colour button's palette.
    auto *colors = new QMenu(JvOfficeColorButton1);
    colors->setObjectName(QStringLiteral("ColorMenu"));
    // Both entries choose an invalid QColor, which stands for no colour of its own. The swatch
    // then shows the palette's text colour.
    colors->addAction(QStringLiteral("No Color"), this, [this] { setSelectedColor(QColor()); });
    colors->addAction(QStringLiteral("Automatic"), this, [this] { setSelectedColor(QColor()); });
    colors->addSeparator();
    for (const char *name : {"#000000", "#800000", "#008000", "#808000", "#000080", "#800080", "#008080", "#808080",
                             "#C0C0C0", "#FF0000", "#00FF00", "#FFFF00", "#0000FF", "#FF00FF", "#00FFFF", "#FFFFFF"}) {
        const QColor c(QString::fromLatin1(name));
        QPixmap swatch(16, 16);
        swatch.fill(c);
        colors->addAction(QIcon(swatch), QString::fromLatin1(name), this, [this, c] { setSelectedColor(c); });
    }
    colors->addSeparator();
    colors->addAction(QStringLiteral("Other Colors..."), this, [this] {
        // An empty result leaves the current colour as it is. The dialog opens on black when no
        // valid colour is set.
        if (const std::optional<QColor> c = Dialogs::chooseColor(m_selectedColor.isValid() ? m_selectedColor : Qt::black))
            setSelectedColor(*c);
    });
    JvOfficeColorButton1->setMenu(colors);
    updateColorButton();

    // The underline-style menu: ten radio items.
    UnderlineStyle->clear();
    auto *underlineGroup = new QActionGroup(UnderlineStyle);
    underlineGroup->setExclusive(true);
    for (int i = 0; i < UnderlineTypes.size(); ++i) {
        QAction *a = UnderlineStyle->addAction(UnderlineTypes.at(i));
        a->setObjectName(QStringLiteral("UnderlineType%1").arg(i));
        a->setCheckable(true);
        // The index into UnderlineTypes is also the type number: applyUnderlineType() writes it to
        // the text, and refreshUnderlineChecks() compares it with the type found there.
        a->setData(i);
        underlineGroup->addAction(a);
        Forms::connectHandler(a, &QAction::triggered, this, [this, i] { applyUnderlineType(i); });
    }
    // Without this refresh, the check mark stays on the item last clicked, wherever the caret has
    // gone since.
    if (m_settings.refreshUnderlineMenu)
        Forms::connectHandler(UnderlineStyle, &QMenu::aboutToShow, this, [this] { refreshUnderlineChecks(); });

    // The clipboard monitor.
    Forms::connectHandler(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ClipboardChanged(); });
    // dataChanged reports only later changes, so the paste buttons get their first state here.
    ClipboardChanged();

    SuperscriptBtn->setEnabled(RichEditVersion > 1);
    SubscriptBtn->setEnabled(RichEditVersion > 1);
    JustifyBtn->setEnabled(RichEditVersion > 2);

    // Editor events.
    if (m_settings.editorEvents) {
        Forms::connectHandler(Editor, &QTextEdit::textChanged, this, [this] { EditorChange(); });
        // Both signals are needed: a caret move with nothing selected changes no selection, and
        // dropping a selection can leave the caret where it is. When both fire, the handler merely
        // reads the same state twice.
        Forms::connectHandler(Editor, &QTextEdit::cursorPositionChanged, this, [this] { EditorSelectionChange(); });
        Forms::connectHandler(Editor, &QTextEdit::selectionChanged, this, [this] { EditorSelectionChange(); });
        // The answer travels back through the bool reference, so this handler has to run inside
        // the emit and must not be queued.
        Forms::connectHandler(Editor, &TRichEditControl::protectChange, this, &TRichEditorFrame::EditorProtectChange);
        Forms::connectHandler(Editor, &TRichEditControl::textNotFound, this, &TRichEditorFrame::EditorTextNotFound);
        Forms::connectHandler(Editor, &TRichEditControl::urlClick, this, &TRichEditorFrame::EditorURLClick);
        // The bound text arriving is the control's first change.
        EditorChange();
    }

    // What the host's bindings listen to: real changes of the text, not repaints.
    auto watchDocument = [this](QTextDocument *doc) {
        // Catches changes that create an undo step, including formatting that leaves the length
        // alone.
        Forms::connectHandler(doc, &QTextDocument::undoCommandAdded, this, [this] {
            if (!m_loading)
                Q_EMIT textEdited();
        });
        // Undo and redo add no new command, so they are noticed here by the changed length. Typing
        // a letter reports 0 removed and 1 added and passes, while formatting 5 characters reports
        // 5 and 5 and is left to the signal above. One edit can reach both, so listeners must bear
        // hearing textEdited twice.
        Forms::connectHandler(doc, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
            if (!m_loading && removed != added)
                Q_EMIT textEdited();
        });
    };
    // The connections belong to this document object. loadRtf() refills it in place, so they
    // survive a load; putting another document into the editor would lose them.
    watchDocument(Editor->document());

    if (m_settings.applicationEvents)
        Forms::connectHandler(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                FocusEditor();
        });
}

// ---- Text ----

QString TRichEditorFrame::rtf() const
{
    return Rtf::write(Editor->document());
}

// Replaces the whole text without it counting as an edit: m_loading holds back textEdited, and
// switching undo off drops the old history and records no step for the load itself.
void TRichEditorFrame::loadRtf(const QString &text)
{
    QTextDocument *doc = Editor->document();
    m_loading = true;
    doc->setUndoRedoEnabled(false);
    if (text.isEmpty()) {
        doc->clear();
        // Lets an empty text start in the editor's own font.
        doc->setDefaultFont(Editor->font());
    } else {
        Rtf::read(text, doc);
    }
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
    Editor->moveCursor(QTextCursor::Start);
    m_loading = false;
    // Handlers that ran during the load may have seen the document before setModified(false), so
    // the modified mark, the undo buttons and the toolbars are read once more.
    if (m_settings.editorEvents) {
        EditorChange();
        EditorSelectionChange();
    }
}

// Built anew for each use, so it follows the selection at the moment of the call: selected text
// gives the Selection scope, a bare caret the Word scope.
TTextAttributes TRichEditorFrame::CurrText() const
{
    return TTextAttributes(Editor, Editor->textCursor().hasSelection() ? TTextAttributes::Selection : TTextAttributes::Word);
}

// ---- Toolbars from the text ----

void TRichEditorFrame::SelectionChange()
{
    FUpdating = true;
    // Clears the flag on every way out, an exception included. It sets false rather than the
    // earlier value, so the flag does not nest: a caller that still needs it must set it again
    // afterwards, as EditorSelectionChange() does.
    struct Reset { bool &flag; ~Reset() { flag = false; } } reset{FUpdating};
    placeMarkers();
    const TTextAttributes text = CurrText();
    const TParaAttributes para = Paragraph();
    BoldBtn->setChecked(text.bold());
    ItalicBtn->setChecked(text.italic());
    UnderlineBtn->setChecked(text.underline());
    BulletsBtn->setChecked(para.numbering() != NumberingNone);
    const SubscriptStyle sub = text.subscriptStyle();
    SuperscriptBtn->setChecked(sub == Superscript);
    SubscriptBtn->setChecked(sub == Subscript);
    FontSize->setValue(text.size());
    const QString name = text.name();
    // MatchFixedString ignores case. A font missing from the list is still shown by name, as text
    // in the box.
    const int index = FontName->findText(name, Qt::MatchFixedString);
    if (index >= 0)
        FontName->setCurrentIndex(index);
    else
        FontName->setEditText(name);
    // button() gives null for an alignment that has no button, and the group then keeps its last
    // state.
    if (QAbstractButton *b = m_alignmentGroup->button(para.alignment()))
        b->setChecked(true);
    UpdateCursorPos();
}

void TRichEditorFrame::EditorSelectionChange()
{
    SelectionChange();
    FUpdating = true;
    // The colour at the caret becomes the one that a click on the button's face applies next.
    m_selectedColor = CurrText().color();
    updateColorButton();
    FUpdating = false;
}

void TRichEditorFrame::UpdateCursorPos()
{
    const QPoint pos = Editor->caretPos();
    statusPanel(1)->setText(QString::asprintf("Line: %3d  Col: %3d", pos.y() + 1, pos.x() + 1));
    const bool selected = Editor->textCursor().hasSelection();
    CopyBtn->setEnabled(selected);
    CutBtn->setEnabled(CopyBtn->isEnabled());
}

void TRichEditorFrame::EditorChange()
{
    SetModified(Editor->document()->isModified());
    UndoBtn->setEnabled(Editor->document()->isUndoAvailable());
    RedoBtn->setEnabled(Editor->document()->isRedoAvailable());
}

// Undo and redo call this directly, since textChanged is not connected when the host turns editor
// events off.
void TRichEditorFrame::RichEditChange()
{
    EditorChange();
}

// Only shows the state; the document's own modified flag stays untouched.
void TRichEditorFrame::SetModified(bool value)
{
    statusPanel(2)->setText(value ? QStringLiteral("Modified") : QString());
}

// Cuts the program's file name at its first dot and lowers all letters but the first, which keeps
// its case: EDITOR.EXE gives "Editor", and my.app.exe gives "my".
QString TRichEditorFrame::applicationTitle()
{
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

void TRichEditorFrame::SetFileName(const QString &name)
{
    FFileName = name;
    // Until the frame sits in a host window, window() is the frame itself. The name is therefore
    // kept in FFileName, and showEvent() sets the title again on the real window.
    window()->setWindowTitle(QStringLiteral("%1 - %2").arg(QFileInfo(name).fileName(), applicationTitle()));
}

// Does nothing while the editor is hidden or disabled, so activation events may call it at any
// time.
void TRichEditorFrame::FocusEditor()
{
    if (Editor->isVisible() && Editor->isEnabled())
        Editor->setFocus();
}

void TRichEditorFrame::ClipboardChanged()
{
    const bool can = Editor->canPasteClipboard();
    PasteBtn->setEnabled(can);
    PasteSpecialbtn->setEnabled(can);
}

void TRichEditorFrame::EditFindDialogClose()
{
    FocusEditor();
}

void TRichEditorFrame::EditorTextNotFound(const QString &findText)
{
    Dialogs::messageBox(QStringLiteral("Text \"%1\" not found.").arg(findText), QStringLiteral("Warning"),
                        Dialogs::Icon::Warning, Dialogs::Ok);
}

void TRichEditorFrame::EditorURLClick(const QString &urlText, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    // A link typed without a scheme ("www.") is a web address.
    const QUrl url = urlText.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ? QUrl::fromUserInput(urlText)
                                                                                     : QUrl(urlText);
    Desktop::openUrl(url);
}

// The range is not looked at: one flag allows or refuses changes to protected text as a whole.
void TRichEditorFrame::EditorProtectChange(int, int, bool &allowChange)
{
    allowChange = FProtectChanging;
}

bool TRichEditorFrame::FormatParagraph(TParaAttributes &paragraph)
{
    return ParagraphFormatFormU::FormatParagraph(paragraph);
}

bool TRichEditorFrame::FormatTabs(TParaAttributes &paragraph)
{
    return TabsFormU::FormatTabs(paragraph);
}

// ---- Handlers ----

void TRichEditorFrame::UndoClick()
{
    Editor->undo();
    RichEditChange();
    SelectionChange();
}

void TRichEditorFrame::RedoClick()
{
    Editor->redo();
    RichEditChange();
    SelectionChange();
}

void TRichEditorFrame::PasteSpecialClick()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    auto formats = TRichEditControl::pasteFormats(data);
    auto *dialog = new TPasteSpecialDialog(formats, this);
    // The dialog has the frame as parent but is freed here at the end of each call, so closed
    // dialogs do not pile up until the frame goes. Deleting a child first also removes it from its
    // parent.
    const std::unique_ptr<TPasteSpecialDialog> owner(dialog);
    // The clipboard is asked again because the earlier data pointer may have become invalid if its
    // contents changed while the dialog was open.
    if (Dialogs::execModal(dialog) == QDialog::Accepted && !formats.isEmpty())
        Editor->pasteAs(QApplication::clipboard()->mimeData(), dialog->chosen());
    FocusEditor();
}

void TRichEditorFrame::FindClick()
{
    // Created at the first use and then kept, so the options the user ticked are still there the
    // next time. The frame owns the dialog as its parent.
    if (!m_findDialog) {
        m_findDialog = new TFindReplaceDialog(Editor, TFindReplaceDialog::Find, this);
        Forms::connectHandler(m_findDialog, &TFindReplaceDialog::closed, this, [this] { EditFindDialogClose(); });
    }
    m_findDialog->start(Editor->textCursor().selectedText());
}

void TRichEditorFrame::ReplaceClick()
{
    if (!m_replaceDialog) {
        m_replaceDialog = new TFindReplaceDialog(Editor, TFindReplaceDialog::Replace, this);
        Forms::connectHandler(m_replaceDialog, &TFindReplaceDialog::closed, this, [this] { FocusEditor(); });
    }
    m_replaceDialog->start(Editor->textCursor().selectedText(), QString());
}

void TRichEditorFrame::InsertPictureClick()
{
    const QString filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp|Metafiles (*.emf;*.wmf)|*.emf;*.wmf|"
                                          "JPEG Image File (*.jpg;*.jpeg)|*.jpg;*.jpeg|GIF Image (*.gif)|*.gif");
    const QString path = Dialogs::openFile(QStringLiteral("Abrir"), filter);
    if (path.isEmpty())
        return;
    // Lower case, so that a .WMF file also takes the metafile branch.
    const QString suffix = QFileInfo(path).suffix().toLower();
    QImage picture;
    QString error;
    if (suffix == QLatin1String("wmf") || suffix == QLatin1String("emf")) {
        // A metafile shows the bitmap it draws (vector drawing is not rendered).
        QFile file(path);
        // A file that cannot be opened goes on as empty bytes and gets no message of its own.
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        picture = suffix == QLatin1String("wmf") ? RtfPicture::fromWmf(bytes) : RtfPicture::fromEmf(bytes);
        error = QStringLiteral("Metafile is not valid");
    } else {
        QImageReader reader(path);
        picture = reader.read();
        // The reader's error is meaningful only after read(), so the text is chosen here. It is
        // shown only if the picture turns out null.
        error = reader.error() == QImageReader::UnsupportedFormatError
            ? QStringLiteral("Unknown picture file extension (.%1)").arg(QFileInfo(path).suffix())
            : QStringLiteral("Bitmap image is not valid");
    }
    if (picture.isNull()) {
        Dialogs::showError(error);
        return;
    }
    // The picture goes in as an ordinary paste, so the control's check for protected text applies
    // to it. Afterwards the clipboard holds the picture in place of its former contents.
    QApplication::clipboard()->setImage(picture);
    Editor->pasteFromClipboard();
}

void TRichEditorFrame::FontClick()
{
    // The dialog starts from the font in the Selection scope, while the chosen font goes through
    // CurrText(), which takes the Word scope when nothing is selected.
    const TTextAttributes selection(Editor, TTextAttributes::Selection);
    if (const std::optional<QFont> font = Dialogs::chooseFont(selection.font()))
        CurrText().assignFont(*font);
    FocusEditor();
}

void TRichEditorFrame::ParagraphClick()
{
    TParaAttributes paragraph = Paragraph();
    if (FormatParagraph(paragraph))
        SelectionChange();
    FocusEditor();
}

void TRichEditorFrame::SuperscriptClick()
{
    if (FUpdating)
        return;
    // Serves both buttons. The click handlers have already switched the other one off, so at most
    // one is checked, and none checked returns the text to normal.
    CurrText().setSubscriptStyle(SuperscriptBtn->isChecked() ? Superscript
                                 : SubscriptBtn->isChecked() ? Subscript
                                                             : SubscriptNone);
}

void TRichEditorFrame::applyUnderlineType(int type)
{
    if (FUpdating)
        return;
    CurrText().setUnderlineType(type);
}

// setChecked() does not emit triggered, so matching the marks to the text writes nothing back to
// it.
void TRichEditorFrame::refreshUnderlineChecks()
{
    const int type = CurrText().underlineType();
    for (QAction *a : UnderlineStyle->actions())
        a->setChecked(a->data().toInt() == type);
}

void TRichEditorFrame::setSelectedColor(const QColor &color)
{
    m_selectedColor = color;
    updateColorButton();
    if (!FUpdating)
        CurrText().setColor(m_selectedColor);
}

void TRichEditorFrame::updateColorButton()
{
    QPixmap swatch(16, 16);
    swatch.fill(Qt::transparent);
    QPainter p(&swatch);
    p.setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    p.setPen(palette().color(QPalette::WindowText));
    // The letter takes the upper 12 pixel rows and the colour bar the lower 4.
    p.drawText(QRect(0, 0, 16, 12), Qt::AlignCenter, QStringLiteral("A"));
    p.fillRect(QRect(0, 12, 16, 4), m_selectedColor.isValid() ? m_selectedColor : palette().color(QPalette::WindowText));
    // Painting has to be finished before the pixmap is copied into the icon.
    p.end();
    JvOfficeColorButton1->setIcon(QIcon(swatch));
}

// ---- Ruler ----

void TRichEditorFrame::SetupRuler()
{
    QString caption;
    for (int i = 0; i < 100; ++i)
        caption += QStringLiteral("\t|");
    // The cast holds because buildRuler() creates Ruler as a RulerPanel, a class known only in
    // this source file.
    static_cast<RulerPanel *>(Ruler)->caption = caption;
    Ruler->update();
}

void TRichEditorFrame::RulerResize()
{
    // Keeps the right margin equal to the left one: with the line at x 4, a ruler 800 pixels wide
    // gives a line of 792.
    RulerLine->resize(Ruler->width() - 2 * RulerLine->x(), RulerLine->height());
}

QRect TRichEditorFrame::formattingRect() const
{
    // The rectangle the text is laid out in, in the editor's client (viewport) coordinates.
    const QTextDocument *doc = Editor->document();
    const int margin = int(doc->documentMargin());
    const int dx = Editor->horizontalScrollBar()->value();
    const int dy = Editor->verticalScrollBar()->value();
    // textWidth() is -1 while the document has no width set, and the viewport's width then stands
    // in. With a margin of 4, no scrolling and a width of 600, the rectangle starts at (4, 4) and
    // is 592 wide.
    const int width = doc->textWidth() > 0 ? int(doc->textWidth()) : Editor->viewport()->width();
    return QRect(margin - dx, margin - dy, std::max(0, width - 2 * margin), std::max(0, Editor->viewport()->height() - 2 * margin));
}

// Scales the indent to pixels with RulerAdj and measures it from the left edge of the text, or
// from the right edge inwards. With the text at x 4 and 592 wide, 30 pixels give 34 from the left
// and 566 from the right. The point then goes through the frame, the common ancestor, into ruler
// coordinates.
int TRichEditorFrame::IndentToRuler(int indent, bool isRight) const
{
    const QRect r = formattingRect();
    const int p = int(std::trunc(indent * RulerAdj));
    const QPoint inEditor = isRight ? QPoint(r.x() + r.width() - p, r.y() + r.height()) : QPoint(r.x() + p, r.y());
    return Ruler->mapFrom(this, Editor->viewport()->mapTo(this, inEditor)).x();
}

// The inverse of IndentToRuler(). Both cut off fractions, so a round trip can come back slightly
// smaller. A point outside the text's edge gives a negative result, which callers have to limit.
int TRichEditorFrame::RulerToIndent(int x, bool isRight) const
{
    const QRect r = formattingRect();
    const QPoint inEditor = Editor->viewport()->mapFrom(this, Ruler->mapTo(this, QPoint(x, 0)));
    const int d = isRight ? r.x() + r.width() - inEditor.x() : inEditor.x() - r.x();
    return int(std::trunc(d / RulerAdj));
}

void TRichEditorFrame::placeMarkers()
{
    const TParaAttributes para = Paragraph();
    const int first = para.firstIndent();
    FirstInd->move(IndentToRuler(first, false) - FirstInd->width() / 2, FirstInd->y());
    // The left indent counts from the first-line indent, so both are added: a first indent of 20
    // with a left indent of -20 puts this marker at 0. Half the width is taken off so that the
    // triangle's tip marks the place.
    LeftInd->move(IndentToRuler(para.leftIndent() + first, false) - LeftInd->width() / 2, LeftInd->y());
    RightInd->move(IndentToRuler(para.rightIndent(), true) - RightInd->width() / 2, RightInd->y());
}

// Gives the x of the marker's centre in the viewport. FDragOfs must already hold half the marker's
// width.
void TRichEditorFrame::CalcLineOffset(TRulerMarker *marker)
{
    FLineOfs = Editor->viewport()->mapFrom(this, marker->mapTo(this, QPoint(0, 0))).x() + FDragOfs;
}

void TRichEditorFrame::DrawLine()
{
    // Each call flips the line between shown and hidden, so calls must pair up: the press shows
    // it, a move hides it and shows it at the new place, and the release hides it.
    FLineVisible = !FLineVisible;
    if (FLineVisible) {
        m_guideLine->setGeometry(FLineOfs, 0, 1, Editor->viewport()->height());
        m_guideLine->show();
        m_guideLine->raise();
    } else {
        m_guideLine->hide();
    }
}

void TRichEditorFrame::RulerItemMouseDown(TRulerMarker *marker, int x)
{
    FDragOfs = marker->width() / 2;
    // Centres the marker under the pointer: one 10 wide at x 50, pressed at 8, moves to 50 + 8 - 5
    // = 53, so its centre is at 58.
    marker->move(std::max(0, marker->x() + x - FDragOfs), marker->y());
    CalcLineOffset(marker);
    DrawLine();
    FDragging = true;
}

void TRichEditorFrame::RulerItemMouseMove(TRulerMarker *marker, int x)
{
    if (!FDragging)
        return;
    DrawLine();
    // Keeps the marker within the ruler: on one of 719 pixels, a marker 10 wide can move from 0 to
    // 709.
    marker->move(std::min(std::max(0, x + marker->x() - FDragOfs), Ruler->width() - 2 * FDragOfs), marker->y());
    CalcLineOffset(marker);
    DrawLine();
}

void TRichEditorFrame::RulerItemMouseUp(TRulerMarker *marker)
{
    FDragging = false;
    TParaAttributes para = Paragraph();
    QTextCursor oneStep(Editor->document()); // one undo step for the whole drag
    // Edit blocks count per document, so changes made through other cursors on it join this step.
    // Each begin needs its endEditBlock().
    oneStep.beginEditBlock();
    if (marker == FirstInd)
        para.setFirstIndent(std::max(0, RulerToIndent(FirstInd->x() + FDragOfs, false)));
    if (FLineVisible)
        DrawLine();
    if (marker == RightInd) {
        para.setRightIndent(std::max(0, RulerToIndent(RightInd->x() + FDragOfs, true)));
    } else {
        // The following lines never start left of the formatting rectangle.
        const int first = para.firstIndent();
        // This also runs after a drag of the first-line marker, so that the other lines stay put:
        // with the left marker at 50, moving the first indent from 20 to 35 changes the left
        // indent from 30 to 15. The lower limit keeps the sum from going negative: with a first
        // indent of 20 and the marker at -5, -25 becomes -20.
        para.setLeftIndent(std::max(-first, RulerToIndent(LeftInd->x() + FDragOfs, false) - first));
    }
    oneStep.endEditBlock();
    // Moves the markers to the indents as actually stored, after limiting and rounding.
    SelectionChange();
}

// ---- Events ----

bool TRichEditorFrame::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip && m_settings.applicationEvents) {
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        if (tip.isEmpty())
            StatusBar->clearMessage();
        else
            StatusBar->showMessage(tip);
        // Ends the event here, so the tip appears in this status bar and does not travel on to the
        // host window.
        return true;
    }
    return QWidget::event(event);
}

bool TRichEditorFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Ruler && event->type() == QEvent::Resize)
        RulerResize();
    if (watched == m_activationWatched && event->type() == QEvent::WindowActivate)
        FocusEditor();
    // The events are only observed; the base class lets them go on to the watched object.
    return QWidget::eventFilter(watched, event);
}

void TRichEditorFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The host may have moved the frame into another window since it was last shown. The filter
    // then moves along, so the old window no longer pulls the focus into this editor.
    if (m_activationWatched != window()) {
        if (m_activationWatched)
            m_activationWatched->removeEventFilter(this);
        m_activationWatched = window();
        m_activationWatched->installEventFilter(this);
        SetFileName(FFileName);
    }
    placeMarkers();
}

void TRichEditorFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // During a drag, placing the markers from the stored indents would pull the dragged one back
    // from under the pointer.
    if (!FDragging)
        placeMarkers();
}

} // namespace RichEdit
