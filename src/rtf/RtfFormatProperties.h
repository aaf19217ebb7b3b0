#pragma once
#include <QList>
#include <QSizeF>
#include <QTextFormat>

// Custom QTextFormat properties that carry what Qt cannot show natively but the rich text must
// keep: the editor sets and reads them, the RTF codec writes and reads them, and they survive a
// read and a write unchanged. Ids are QTextFormat::UserProperty + n and are fixed: never
// renumber one, only add new ones.
//
// Units: every length in the document's formats (indents, margins, spacing, line heights, tab
// positions, picture sizes) is in Qt's own unit, pixels at the logical 96 dpi (1 pt = 4/3 px),
// which is what Qt lays out and paints with on screen and scales to a printer. The helpers
// below take and give points, the unit of the editor's attributes and of RTF (1 pt = 20
// twips), and are the one place where lengths are converted: points they give are rounded to
// the twip, the precision RTF keeps. Font sizes are Qt's point sizes (RTF half-points).
//
// Prefer the helper functions below to touching the ids or Qt's lengths: they convert, and
// keep Qt's own native property (what Qt lays out and paints) and the custom one (what the
// file keeps) in step.
namespace RtfFormat {

// ---- Character properties (QTextCharFormat) ----

// int, an Underline code (0 none .. 9 thick). Qt's own underline style is set alongside to
// the nearest native kind (word, double and thick show as single). Qt's style is the
// authority on whether text is underlined at all: with Qt's style NoUnderline the text is not
// underlined whatever this says; without this property the kind follows Qt's style.
inline constexpr int UnderlineKind = QTextFormat::UserProperty + 1;

// bool: protected text (RTF \protect). The editor refuses changes that touch it.
inline constexpr int Protected = QTextFormat::UserProperty + 2;

// bool: hidden text (RTF \v). Kept so a read and a write do not lose it; Qt shows it.
inline constexpr int Hidden = QTextFormat::UserProperty + 3;

// ---- Block properties (QTextBlockFormat) ----

// QVariantList of QVariantMap {"pos": double pixels, "kind": int TabKind, "leader": int
// TabLeader}, sorted by position: the paragraph's tab stops, measured from the left edge of
// the text as RTF measures them. Qt's tabPositions() is set alongside for layout: measured
// from where the first line starts (Qt counts from the line's start), bar tabs left out,
// decimal as Qt's DelimiterTab, and a hanging indent as a stop of its own. This list is the
// authority, as it keeps bar tabs and leaders Qt cannot hold; it may be present and empty (a
// hanging indent without stops). Use tabStops()/setTabStops(), and setIndents() for the
// indents, which keep the two in step.
inline constexpr int TabStops = QTextFormat::UserProperty + 10;

// ---- Picture properties (QTextImageFormat) ----

// QByteArray: the picture's bytes as read (PNG, JPEG or a metafile), written back unchanged
// so a read and a write never re-encode a photograph. A metafile Qt cannot draw shows as a grey
// placeholder of its size. A picture the editor inserts has none: the writer takes the image
// resource then.
inline constexpr int PictureData = QTextFormat::UserProperty + 20;
// QString: the RTF control words of PictureData's kind and native size, as read
// ("\pngblip\picw120\pich80", "\wmetafile8\picw2540\pich1270").
inline constexpr int PictureKind = QTextFormat::UserProperty + 21;

// ---- Value sets ----

// The rich-edit underline codes, in the order of the editor's underline menu.
enum Underline : int {
    UnderlineNone = 0,
    UnderlineSingle = 1,
    UnderlineWord = 2,
    UnderlineDouble = 3,
    UnderlineDotted = 4,
    UnderlineDash = 5,
    UnderlineDashDot = 6,
    UnderlineDashDotDot = 7,
    UnderlineWave = 8,
    UnderlineThick = 9,
};

// Tab-stop alignment, as the tab-stops dialog numbers them.
enum TabKind : int { TabLeft = 0, TabCenter = 1, TabRight = 2, TabDecimal = 3, TabBar = 4 };

// Tab-stop leader, as the tab-stops dialog numbers them.
enum TabLeader : int {
    LeaderNone = 0,
    LeaderDots = 1,
    LeaderHyphens = 2,
    LeaderUnderline = 3,
    LeaderThick = 4,
    LeaderEquals = 5,
};

// Line-spacing rules of the paragraph attributes: 0 single, 1 one and a half, 2 double,
// 3 at least the given spacing, 4 exactly the given spacing, 5 multiple (given in twentieths
// of a line: 20 single, 30 one and a half).
enum LineRule : int {
    LineSingle = 0,
    LineOneAndHalf = 1,
    LineDouble = 2,
    LineAtLeast = 3,
    LineExactly = 4,
    LineMultiple = 5,
};

// One tab stop of a paragraph.
struct TabStop {
    double position = 0; // points from the left edge of the text area
    TabKind kind = TabLeft;
    TabLeader leader = LeaderNone;
    bool operator==(const TabStop &) const = default;
};

// ---- Helpers ----

// Pixels at the logical 96 dpi per point, and the conversions between the two (points rounded
// to the twip).
inline constexpr double PixelsPerPoint = 96.0 / 72.0;
double toPixels(double points);
double toPoints(double pixels);

// The underline kind of a character format (Qt's style decides whether there is one). Note
// that Qt's fontUnderline() is true only for its single style: ask this instead.
Underline underline(const QTextCharFormat &format);
// Sets the underline kind: Qt's style and the custom property together.
void setUnderline(QTextCharFormat &format, Underline kind);

// The paragraph's tab stops (points from the text's left edge), sorted by position; from Qt's
// tabPositions() and the first line's indent when the custom property is absent (a paragraph
// made outside the codec).
QList<TabStop> tabStops(const QTextBlockFormat &format);
// Sets the tab stops (sorted, one per position) and Qt's tabPositions() alongside, for the
// paragraph's present indents.
void setTabStops(QTextBlockFormat &format, QList<TabStop> stops);

// The paragraph's line-spacing rule and spacing (points for AtLeast and Exactly; twentieths
// of a line for Multiple; 0 otherwise), from Qt's line height.
struct LineSpacing {
    LineRule rule = LineSingle;
    double value = 0;
    bool operator==(const LineSpacing &) const = default;
};
LineSpacing lineSpacing(const QTextBlockFormat &format);
// Sets Qt's line height from a rule and a spacing as lineSpacing() gives them.
void setLineSpacing(QTextBlockFormat &format, LineSpacing spacing);

// The editor's indents (points) and Qt's margins: the first indent is the first line's
// distance from the left edge, the left indent the following lines' distance from the first
// line; Qt's leftMargin = first + left and textIndent = -left. Setting them places Qt's tab
// positions again (see TabStops).
struct Indents {
    double first = 0;
    double left = 0;
    double right = 0;
    bool operator==(const Indents &) const = default;
};
Indents indents(const QTextBlockFormat &format);
void setIndents(QTextBlockFormat &format, Indents indents);

// The space above and below the paragraph (points): Qt's top and bottom margins.
struct Spacing {
    double before = 0;
    double after = 0;
    bool operator==(const Spacing &) const = default;
};
Spacing spacing(const QTextBlockFormat &format);
void setSpacing(QTextBlockFormat &format, Spacing spacing);

// The size a picture is shown at (points; 0 for a side the format does not give): Qt's image
// width and height.
QSizeF pictureSize(const QTextImageFormat &format);
void setPictureSize(QTextImageFormat &format, QSizeF points);

} // namespace RtfFormat
