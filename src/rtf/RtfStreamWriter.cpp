/*
 * Builds an RTF file piece by piece and hands each piece to a QIODevice straight away. The
 * constructor opens the outer group and writes the font table and page setup, and finish() closes
 * that group, so it has to be the last call. In between, paragraph() and tableRow() wrap their own
 * control words around runs(), which turns formatted text and pictures into RTF groups. Output
 * goes through put(), whose m_ok flag remembers the first failed write.
 */
#include "RtfStreamWriter.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>

namespace Rtf {

namespace detail {
// RtfWriter.cpp: text as RTF (code page 1252 escapes, Unicode escapes beyond it).
void escapeText(QString &out, QStringView text, bool *space);
} // namespace detail

namespace {

// RTF measures in twips, 20 to a point, so 10.5 points become 210.
int twips(double points)
{
    return qRound(points * 20);
}

const char *alignmentWord(Qt::Alignment alignment)
{
    const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignJustify)
        return "\\qj";
    if (h & Qt::AlignHCenter)
        return "\\qc";
    if (h & Qt::AlignRight)
        return "\\qr";
    return "\\ql";
}

} // namespace

StreamWriter::StreamWriter(QIODevice *out, const QStringList &fonts, const QSizeF &pagePt,
                           const QList<double> &marginsPt, bool landscape)
    : m_out(out)
{
    QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl");
    // Runs refer to fonts by position, so an empty list still gets one entry to keep \f0 and
    // \deff0 defined.
    const QStringList names = fonts.isEmpty() ? QStringList{QStringLiteral("Arial")} : fonts;
    for (qsizetype k = 0; k < names.size(); ++k) {
        head += QStringLiteral("{\\f%1\\fnil\\fcharset0 ").arg(k);
        detail::escapeText(head, names[k], nullptr);
        head += QStringLiteral(";}");
    }
    head += QStringLiteral("}\r\n");
    head += QStringLiteral("\\paperw%1\\paperh%2").arg(twips(pagePt.width())).arg(twips(pagePt.height()));
    const char *const sides[] = {"\\margl", "\\margt", "\\margr", "\\margb"};
    // value(k) yields 0 for a margin the list doesn't have, so a short list is allowed.
    for (int k = 0; k < 4; ++k)
        head += QLatin1String(sides[k]) + QString::number(twips(marginsPt.value(k)));
    if (landscape)
        head += QStringLiteral("\\landscape");
    head += QStringLiteral("\\viewkind1\\uc1\r\n");
    put(head);
}

void StreamWriter::put(const QString &text)
{
    // After one failure nothing more is sent, so the device never gets later pieces following a
    // gap.
    if (!m_ok)
        return;
    const QByteArray bytes = text.toLatin1(); // the text is ASCII: escapes beyond it
    // A short write counts as a failure too, because the rest is not retried.
    if (m_out->write(bytes) != bytes.size())
        m_ok = false;
}

void StreamWriter::runs(const QList<Run> &list)
{
    QString out;
    for (const Run &r : list) {
        // A run with a picture writes only the picture; its text and character format are ignored.
        if (!r.picture.isNull()) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            r.picture.save(&buffer, "PNG");
            // \picw and \pich are pixels, while the goal sizes are twips: 72 points wide gives
            // \picwgoal1440.
            out += QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\r\n")
                       .arg(r.picture.width())
                       .arg(r.picture.height())
                       .arg(twips(r.pictureSize.width()))
                       .arg(twips(r.pictureSize.height()));
            const QByteArray hex = png.toHex();
            for (qsizetype k = 0; k < hex.size(); k += 128) {
                out += QLatin1String(hex.constData() + k, std::min<qsizetype>(128, hex.size() - k));
                out += QStringLiteral("\r\n");
            }
            out += QLatin1Char('}');
            continue;
        }
        if (r.text.isEmpty())
            continue;
        // \fs counts half-points, so 10 points give \fs20, and the clamp allows 1 to 1600 points.
        // The group opened here ends the formatting at its closing brace, so no run has to switch
        // bold or italic off.
        out += QStringLiteral("{\\f%1\\fs%2").arg(r.font).arg(std::clamp(qRound(r.points * 2), 2, 3200));
        if (r.bold)
            out += QStringLiteral("\\b");
        if (r.italic)
            out += QStringLiteral("\\i");
        if (r.underline)
            out += QStringLiteral("\\ul");
        // The group so far ends in a control word. Without a separating blank, the text "5" after
        // \fs20 would be read as \fs205.
        bool space = true;
        QString text = r.text;
        // escapeText drops characters below 0x20 other than tab, so a plain newline would vanish;
        // U+2028 comes out as \line.
        text.replace(QLatin1Char('\n'), QChar(0x2028)); // a line break inside the paragraph
        detail::escapeText(out, text, &space);
        out += QLatin1Char('}');
    }
    put(out);
}

void StreamWriter::paragraph(const QList<Run> &list, Qt::Alignment alignment, double leftPt)
{
    // \pard\plain clears paragraph and character settings, so nothing carries over from the
    // paragraph before.
    QString start = QStringLiteral("\\pard\\plain") + QLatin1String(alignmentWord(alignment));
    if (leftPt > 0)
        start += QStringLiteral("\\li%1").arg(twips(leftPt));
    put(start + QLatin1Char(' '));
    runs(list);
    put(QStringLiteral("\\par\r\n"));
}

void StreamWriter::tableRow(const QList<Cell> &cells)
{
    if (cells.isEmpty())
        return;
    // The row definition has to precede the cell contents. Only the first cell's left edge is
    // written; each later cell starts where the one before it ends, so cells must come in order
    // from left to right.
    QString row = QStringLiteral("\\trowd\\trgaph28\\trleft%1").arg(twips(cells.first().left));
    for (const Cell &c : cells) {
        // Borders come before \cellx because that word completes the definition of the cell.
        if (c.framed)
            row += QStringLiteral("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                                  "\\clbrdrr\\brdrs\\brdrw10");
        row += QStringLiteral("\\cellx%1").arg(twips(c.right));
    }
    put(row + QStringLiteral("\r\n"));
    for (const Cell &c : cells) {
        // \intbl is repeated for each cell because \pard takes the paragraph out of the table.
        put(QStringLiteral("\\pard\\plain\\intbl") + QLatin1String(alignmentWord(c.alignment)) + QLatin1Char(' '));
        runs(c.runs);
        put(QStringLiteral("\\cell\r\n"));
    }
    put(QStringLiteral("\\row\r\n"));
}

void StreamWriter::pageBreak()
{
    put(QStringLiteral("\\pard\\plain\\page\r\n"));
}

bool StreamWriter::finish()
{
    put(QStringLiteral("}\r\n"));
    return m_ok;
}

} // namespace Rtf
