#pragma once
#include <QTextFormat>

// Custom QTextFormat properties that carry what Qt cannot show natively but the rich text
// must keep: the editor sets and reads them, the RTF codec writes and reads them, and they
// survive a read and a write unchanged. Ids are QTextFormat::UserProperty + n and are fixed:
// never renumber one, only add new ones at the end.
namespace RtfFormat {

// ---- Character properties (QTextCharFormat) ----

// int, RtfFormat::Underline: the rich-edit underline kind (0 none .. 9 thick). Set on every
// underlined span; Qt's own underline style is set to the nearest native kind alongside
// (word -> single, double -> single, thick -> single, dotted/dash/... -> Qt's kinds).
// Absent or 0 means no underline unless Qt's fontUnderline says otherwise (then single).
inline constexpr int UnderlineKind = QTextFormat::UserProperty + 1;

// bool: protected text (RTF \protect). The editor refuses edits that touch it.
inline constexpr int Protected = QTextFormat::UserProperty + 2;

// bool: hidden text (RTF \v). Kept so a read and a write do not lose it; not shown specially.
inline constexpr int Hidden = QTextFormat::UserProperty + 3;

// ---- Block properties (QTextBlockFormat) ----

// QList<RtfFormat::TabStop> stored as a QVariantList of QVariantMap {"pos": double points,
// "kind": int TabKind, "leader": int TabLeader}, sorted by position. Qt's own tabPositions()
// is set alongside (bar tabs excluded, decimal -> Qt's DelimiterTab), so layout is right,
// but this list is the authority: it keeps bar tabs and leaders Qt cannot hold.
inline constexpr int TabStops = QTextFormat::UserProperty + 10;

// int, RtfFormat::LineRule: the paragraph's line-spacing rule as the rich edit stores it.
inline constexpr int LineSpacingRule = QTextFormat::UserProperty + 11;

// double points: the paragraph's stored line spacing (RTF |\sl| in points); with rule
// AtLeast Qt's MinimumHeight line height is set alongside.
inline constexpr int LineSpacingPoints = QTextFormat::UserProperty + 12;

// bool: the paragraph is a bulleted one (RTF \pnlvlblt). Qt's list (ListDisc) is set
// alongside; this flag lets a reader tell our bullet from other lists.
inline constexpr int Bullet = QTextFormat::UserProperty + 13;

// int 0..3: the rich-edit alignment code (0 left, 1 right, 2 centre, 3 justify); set by the
// reader for the editor's buttons. Qt's alignment is the authority when they differ.
inline constexpr int AlignmentCode = QTextFormat::UserProperty + 14;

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

// Tab-stop alignment, as the tab-stops dialog and the rich edit number them.
enum TabKind : int { TabLeft = 0, TabCenter = 1, TabRight = 2, TabDecimal = 3, TabBar = 4 };

// Tab-stop leader, as the rich edit numbers them.
enum TabLeader : int {
    LeaderNone = 0,
    LeaderDots = 1,
    LeaderHyphens = 2,
    LeaderUnderline = 3,
    LeaderThick = 4,
    LeaderEquals = 5,
};

// Line-spacing rules of the rich edit: 0 single, 1 one and a half, 2 double,
// 3 at least the given spacing, 4 exactly, 5 multiple (in twentieths of a line).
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

} // namespace RtfFormat
