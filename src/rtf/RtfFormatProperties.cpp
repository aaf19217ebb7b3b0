#include "RtfFormatProperties.h"

#include <QLocale>
#include <QTextOption>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace RtfFormat {

namespace {

QTextCharFormat::UnderlineStyle nativeStyle(Underline kind)
{
    switch (kind) {
    case UnderlineNone:
        return QTextCharFormat::NoUnderline;
    case UnderlineDotted:
        return QTextCharFormat::DotLine;
    case UnderlineDash:
        return QTextCharFormat::DashUnderline;
    case UnderlineDashDot:
        return QTextCharFormat::DashDotLine;
    case UnderlineDashDotDot:
        return QTextCharFormat::DashDotDotLine;
    case UnderlineWave:
        return QTextCharFormat::WaveUnderline;
    default:
        return QTextCharFormat::SingleUnderline;
    }
}

Underline kindOfNative(QTextCharFormat::UnderlineStyle style)
{
    switch (style) {
    case QTextCharFormat::NoUnderline:
        return UnderlineNone;
    case QTextCharFormat::DotLine:
        return UnderlineDotted;
    case QTextCharFormat::DashUnderline:
        return UnderlineDash;
    case QTextCharFormat::DashDotLine:
        return UnderlineDashDot;
    case QTextCharFormat::DashDotDotLine:
        return UnderlineDashDotDot;
    case QTextCharFormat::WaveUnderline:
        return UnderlineWave;
    default:
        return UnderlineSingle;
    }
}

// A length in pixels, the property left out when it is 0 (Qt's own default), so a paragraph
// without indents or spacing keeps a bare format.
void setLength(QTextFormat &format, int property, double points)
{
    if (points == 0)
        format.clearProperty(property);
    else
        format.setProperty(property, toPixels(points));
}

double lengthOf(const QTextFormat &format, int property)
{
    return toPoints(format.doubleProperty(property));
}

} // namespace

double toPixels(double points)
{
    return points * PixelsPerPoint;
}

double toPoints(double pixels)
{
    // 1 px = 15 twips exactly: whole twips are kept exactly, and the rounding takes away what
    // converting to pixels and back adds.
    return std::round(pixels * 15.0) / 20.0;
}

Underline underline(const QTextCharFormat &format)
{
    const Underline native = kindOfNative(format.underlineStyle());
    if (native == UnderlineNone)
        return UnderlineNone;
    if (format.hasProperty(UnderlineKind)) {
        const int kind = format.intProperty(UnderlineKind);
        // The custom kind holds only while it agrees with what Qt shows: an editor that set
        // Qt's style alone (dotted over a former double) changes the kind.
        if (kind > UnderlineNone && kind <= UnderlineThick
            && nativeStyle(Underline(kind)) == format.underlineStyle())
            return Underline(kind);
    }
    return native;
}

void setUnderline(QTextCharFormat &format, Underline kind)
{
    if (kind < UnderlineNone || kind > UnderlineThick)
        kind = UnderlineSingle;
    format.setUnderlineStyle(nativeStyle(kind));
    if (kind == UnderlineNone)
        format.clearProperty(UnderlineKind);
    else
        format.setProperty(UnderlineKind, int(kind));
}

// Where the paragraph's first line starts, in pixels from the left edge of the text.
static double firstLineStart(const QTextBlockFormat &format)
{
    return format.leftMargin() + format.textIndent();
}

QList<TabStop> tabStops(const QTextBlockFormat &format)
{
    QList<TabStop> stops;
    if (format.hasProperty(TabStops)) {
        const QVariantList list = format.property(TabStops).toList();
        for (const QVariant &item : list) {
            const QVariantMap map = item.toMap();
            TabStop stop;
            stop.position = toPoints(map.value(QStringLiteral("pos")).toDouble());
            const int kind = map.value(QStringLiteral("kind")).toInt();
            const int leader = map.value(QStringLiteral("leader")).toInt();
            stop.kind = kind >= TabLeft && kind <= TabBar ? TabKind(kind) : TabLeft;
            stop.leader = leader >= LeaderNone && leader <= LeaderEquals ? TabLeader(leader) : LeaderNone;
            stops.append(stop);
        }
        return stops;
    }
    // Qt's positions count from where the line starts; the paragraph's from the text's edge.
    const double start = firstLineStart(format);
    for (const QTextOption::Tab &tab : format.tabPositions()) {
        TabStop stop;
        stop.position = toPoints(tab.position + start);
        switch (tab.type) {
        case QTextOption::RightTab:
            stop.kind = TabRight;
            break;
        case QTextOption::CenterTab:
            stop.kind = TabCenter;
            break;
        case QTextOption::DelimiterTab:
            stop.kind = TabDecimal;
            break;
        default:
            stop.kind = TabLeft;
        }
        stops.append(stop);
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const TabStop &a, const TabStop &b) { return a.position < b.position; });
    return stops;
}

void setTabStops(QTextBlockFormat &format, QList<TabStop> stops)
{
    std::stable_sort(stops.begin(), stops.end(),
                     [](const TabStop &a, const TabStop &b) { return a.position < b.position; });
    // One stop per position: the last one set wins.
    QList<TabStop> unique;
    for (const TabStop &stop : stops) {
        if (!unique.isEmpty() && unique.last().position == stop.position)
            unique.last() = stop;
        else
            unique.append(stop);
    }

    // Qt lays the tab positions out from where each line starts, the paragraph measures them
    // from the left edge of the text: Qt is given them less the first line's indent, so text
    // after a tab on the first line lands where the paragraph puts it. A hanging indent is a
    // stop of its own on the first line (the number of a numbered item, a tab, then the text
    // in line with the wrapped lines), met before any stop beyond it.
    const double start = firstLineStart(format);
    const double hanging = format.textIndent() < 0 ? -format.textIndent() : 0;
    QList<QTextOption::Tab> native;
    const QChar decimal = QLocale().decimalPoint().at(0);
    bool hangingPlaced = hanging <= 0;
    QVariantList list;
    for (const TabStop &stop : unique) {
        const double position = toPixels(stop.position);
        list.append(QVariantMap{{QStringLiteral("pos"), position},
                                {QStringLiteral("kind"), int(stop.kind)},
                                {QStringLiteral("leader"), int(stop.leader)}});
        const double onLine = position - start;
        if (stop.kind == TabBar || onLine <= 0)
            continue; // Qt has no bar tab (kept by the list); a stop left of the line is never met
        if (!hangingPlaced && onLine >= hanging) {
            if (onLine > hanging)
                native.append(QTextOption::Tab(hanging, QTextOption::LeftTab));
            hangingPlaced = true;
        }
        switch (stop.kind) {
        case TabCenter:
            native.append(QTextOption::Tab(onLine, QTextOption::CenterTab));
            break;
        case TabRight:
            native.append(QTextOption::Tab(onLine, QTextOption::RightTab));
            break;
        case TabDecimal:
            native.append(QTextOption::Tab(onLine, QTextOption::DelimiterTab, decimal));
            break;
        default:
            native.append(QTextOption::Tab(onLine, QTextOption::LeftTab));
        }
    }
    if (!hangingPlaced)
        native.append(QTextOption::Tab(hanging, QTextOption::LeftTab));

    if (list.isEmpty() && native.isEmpty()) {
        format.clearProperty(TabStops);
        format.clearProperty(QTextFormat::TabPositions);
        return;
    }
    // The list is kept even when empty, so the implicit stop of a hanging indent is never read
    // back as a stop of the paragraph.
    format.setProperty(TabStops, list);
    if (native.isEmpty())
        format.clearProperty(QTextFormat::TabPositions);
    else
        format.setTabPositions(native);
}

LineSpacing lineSpacing(const QTextBlockFormat &format)
{
    const double height = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::MinimumHeight:
        return {LineAtLeast, toPoints(height)};
    case QTextBlockFormat::FixedHeight:
        return {LineExactly, toPoints(height)};
    case QTextBlockFormat::ProportionalHeight:
        if (qFuzzyCompare(height, 100.0))
            return {LineSingle, 0};
        if (qFuzzyCompare(height, 150.0))
            return {LineOneAndHalf, 0};
        if (qFuzzyCompare(height, 200.0))
            return {LineDouble, 0};
        return {LineMultiple, height / 5.0};
    default:
        return {LineSingle, 0};
    }
}

void setLineSpacing(QTextBlockFormat &format, LineSpacing spacing)
{
    switch (spacing.rule) {
    case LineAtLeast:
        if (spacing.value > 0)
            format.setLineHeight(toPixels(spacing.value), QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(0, QTextBlockFormat::SingleHeight);
        break;
    case LineExactly:
        if (spacing.value > 0)
            format.setLineHeight(toPixels(spacing.value), QTextBlockFormat::FixedHeight);
        else
            format.setLineHeight(0, QTextBlockFormat::SingleHeight);
        break;
    case LineOneAndHalf:
        format.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        break;
    case LineDouble:
        format.setLineHeight(200, QTextBlockFormat::ProportionalHeight);
        break;
    case LineMultiple:
        if (spacing.value > 0 && !qFuzzyCompare(spacing.value, 20.0))
            format.setLineHeight(spacing.value * 5.0, QTextBlockFormat::ProportionalHeight);
        else
            format.setLineHeight(0, QTextBlockFormat::SingleHeight);
        break;
    default:
        format.setLineHeight(0, QTextBlockFormat::SingleHeight);
    }
}

Indents indents(const QTextBlockFormat &format)
{
    Indents result;
    result.left = toPoints(-format.textIndent());
    result.first = toPoints(format.leftMargin() + format.textIndent());
    result.right = toPoints(format.rightMargin());
    return result;
}

void setIndents(QTextBlockFormat &format, Indents indents)
{
    // Qt's tab positions follow the first line's start: taken with the old indents, given
    // again with the new ones.
    const QList<TabStop> stops = tabStops(format);
    setLength(format, QTextFormat::BlockLeftMargin, indents.first + indents.left);
    setLength(format, QTextFormat::TextIndent, -indents.left);
    setLength(format, QTextFormat::BlockRightMargin, indents.right);
    setTabStops(format, stops);
}

Spacing spacing(const QTextBlockFormat &format)
{
    return {lengthOf(format, QTextFormat::BlockTopMargin), lengthOf(format, QTextFormat::BlockBottomMargin)};
}

void setSpacing(QTextBlockFormat &format, Spacing spacing)
{
    setLength(format, QTextFormat::BlockTopMargin, spacing.before);
    setLength(format, QTextFormat::BlockBottomMargin, spacing.after);
}

QSizeF pictureSize(const QTextImageFormat &format)
{
    return {std::max(0.0, lengthOf(format, QTextFormat::ImageWidth)),
            std::max(0.0, lengthOf(format, QTextFormat::ImageHeight))};
}

void setPictureSize(QTextImageFormat &format, QSizeF points)
{
    setLength(format, QTextFormat::ImageWidth, std::max(0.0, points.width()));
    setLength(format, QTextFormat::ImageHeight, std::max(0.0, points.height()));
}

} // namespace RtfFormat
