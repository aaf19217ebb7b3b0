/*
 * Converts a QTextDocument to one RTF string. Writer walks the blocks and builds the body first,
 * collecting fonts and colours on the way, and only then writes the header with the finished
 * tables in front of the body. Character formatting is written as differences from the last state
 * sent, and a shared flag tells whether the body ends in a control word that may need a blank
 * before text. The escaping routine is also exposed through detail::escapeText for callers outside
 * this class.
 */
#include "Rtf.h"
#include "RtfFormatProperties.h"
#include "RtfCharState.h"
#include "RtfPicture.h"
#include "Cp1252.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

namespace Rtf {

namespace {

using detail::CharState;

int twipsWriter(double points)
{
    return qRound(points * 20);
}

// Serves a single run(): body, fonts, colours and the character state accumulate and are not
// reset, so a second run() would append the document again. The document is only borrowed and must
// outlive the object.
class Writer {
public:
    explicit Writer(const QTextDocument *doc) : doc(doc)
    {
        defaultFamily = doc->defaultFont().family();
        defaultSize = doc->defaultFont().pointSizeF();
        // pointSizeF() is not positive when the font was set in pixels. Pixels are then taken at
        // 96 dpi, so 16 px become 12 points.
        if (defaultSize <= 0)
            defaultSize = doc->defaultFont().pixelSize() > 0 ? doc->defaultFont().pixelSize() * 0.75 : 12;
        // The default family takes index 0, which is what \deff0 and the starting state refer to.
        fonts.append(defaultFamily);
    }

    QString run()
    {
        body.reserve(doc->characterCount() * 2 + 256);
        // The blocks go first because writing them fills the font and colour tables that the
        // header below lists.
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
            writeBlock(block);

        QString out;
        out.reserve(body.size() + 512);
        out += u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl"_qs;
        for (qsizetype k = 0; k < fonts.size(); ++k) {
            // Symbol fonts need charset 2, or their codes would be read as ordinary letters.
            // symbolFont stays -1 without bullets and then matches no index.
            const bool symbol = k == symbolFont || isSymbolFamily(fonts[k]);
            out += u"{\\f"_qs + QString::number(k) + (symbol ? u"\\fnil\\fcharset2 "_qs : u"\\fnil\\fcharset0 "_qs);
            QString name;
            escapeInto(name, fonts[k]);
            out += name + u";}"_qs;
        }
        out += u"}\r\n"_qs;
        if (!colors.isEmpty()) {
            // The lone semicolon is entry 0, the automatic colour, so the collected colours start
            // at 1.
            out += u"{\\colortbl ;"_qs;
            for (const QColor &c : std::as_const(colors))
                out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
            out += u"}\r\n"_qs;
        }
        out += u"\\viewkind4\\uc1\r\n"_qs;
        out += body;
        out += u"}\r\n"_qs;
        return out;
    }

private:
    static bool isSymbolFamily(const QString &family)
    {
        // The prefix test also covers numbered families such as "Wingdings 2".
        return family.compare(u"Symbol"_qs, Qt::CaseInsensitive) == 0
            || family.startsWith(u"Wingdings"_qs, Qt::CaseInsensitive)
            || family.compare(u"Webdings"_qs, Qt::CaseInsensitive) == 0;
    }

    int fontIndex(const QString &family)
    {
        // The comparison is case-sensitive, so "Arial" and "arial" would get separate entries. An
        // index is final once given out, because the body already contains it.
        const qsizetype k = fonts.indexOf(family);
        if (k >= 0)
            return int(k);
        fonts.append(family);
        return int(fonts.size() - 1);
    }

    int colorIndex(const QColor &color)
    {
        // Alpha is masked off, as RTF colours have only red, green and blue; two colours differing
        // only in opacity share an entry. The result counts from 1, since 0 means automatic.
        const QRgb rgb = color.rgb() & 0xFFFFFF;
        for (qsizetype k = 0; k < colors.size(); ++k) {
            if ((colors[k].rgb() & 0xFFFFFF) == rgb)
                return int(k + 1);
        }
        colors.append(QColor::fromRgb(rgb));
        return int(colors.size());
    }

    // Reduces a Qt format to the values RTF can carry. It may add to the font and colour tables,
    // so it has to be called before run() writes the header.
    CharState stateOf(const QTextCharFormat &f)
    {
        CharState st;
        QString family;
        // Qt 6 keeps families as a list, of which the first is used; the single-family property is
        // the fallback. With neither, the run uses font 0.
        if (f.hasProperty(QTextFormat::FontFamilies))
            family = f.property(QTextFormat::FontFamilies).toStringList().value(0);
        if (family.isEmpty() && f.hasProperty(QTextFormat::FontFamily))
            family = f.stringProperty(QTextFormat::FontFamily);
        st.font = family.isEmpty() ? 0 : fontIndex(family);
        double size = defaultSize;
        if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
            size = f.fontPointSize();
        else if (f.hasProperty(QTextFormat::FontPixelSize) && f.intProperty(QTextFormat::FontPixelSize) > 0)
            size = f.intProperty(QTextFormat::FontPixelSize) * 0.75;
        // Half-points, as \fs expects: 11.5 points become 23.
        st.halfPoints = std::clamp(qRound(size * 2), 2, 3200);
        st.bold = f.fontWeight() >= QFont::DemiBold;
        st.italic = f.fontItalic();
        st.strike = f.fontStrikeOut();
        st.underline = RtfFormat::underline(f);
        // An underline set only through Qt's own flag, with no RTF kind recorded, still comes out
        // as a single line.
        if (st.underline == RtfFormat::UnderlineNone && f.boolProperty(QTextFormat::FontUnderline))
            st.underline = RtfFormat::UnderlineSingle;
        switch (f.verticalAlignment()) {
        case QTextCharFormat::AlignSuperScript:
            st.vpos = 1;
            break;
        case QTextCharFormat::AlignSubScript:
            st.vpos = 2;
            break;
        default:
            st.vpos = 0;
        }
        // A brush without a style paints nothing, so it adds no table entry and the state keeps
        // its default colour.
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            st.color = colorIndex(f.foreground().color());
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            st.highlight = colorIndex(f.background().color());
        st.hidden = f.boolProperty(RtfFormat::Hidden);
        st.protect = f.boolProperty(RtfFormat::Protected);
        return st;
    }

    void word(QStringView w)
    {
        body += w;
        // Only records that a blank may be needed; escapeInto decides once it sees the next
        // character, so no needless blanks are written.
        space = true;
    }

    void word(QStringView w, int param)
    {
        body += w;
        body += QString::number(param);
        space = true;
    }

    // RTF switches a property on with the bare word and off with a 0 after it, such as \b and \b0.
    void flag(QStringView w, bool on)
    {
        body += w;
        if (!on)
            body += u'0';
        space = true;
    }

    // Writes only the fields that differ from the last state sent, then stores the new one. Going
    // from bold 12 points to plain 12 points gives just \b0. Writing character words to the body
    // by another route would leave the stored state wrong and make later changes go missing.
    void emitState(const CharState &to)
    {
        CharState &from = state;
        const auto number = [&](int CharState::*field, QStringView w) {
            if (from.*field != to.*field)
                word(w, to.*field);
        };
        const auto toggle = [&](bool CharState::*field, QStringView w) {
            if (from.*field != to.*field)
                flag(w, to.*field);
        };
        number(&CharState::font, u"\\f");
        number(&CharState::halfPoints, u"\\fs");
        toggle(&CharState::bold, u"\\b");
        toggle(&CharState::italic, u"\\i");
        toggle(&CharState::strike, u"\\strike");
        if (from.underline != to.underline) {
            body += u'\\';
            // The table holds the words without their backslash, and the clamp keeps the index
            // between 0 and 9.
            word(detail::UnderlineWords[std::clamp(to.underline, 0, 9)]);
        }
        // Returning to the baseline needs a word of its own, since neither \super nor \sub is
        // switched off with a 0 here.
        if (from.vpos != to.vpos)
            word(to.vpos == 1 ? u"\\super" : to.vpos == 2 ? u"\\sub" : u"\\nosupersub");
        number(&CharState::color, u"\\cf");
        number(&CharState::highlight, u"\\highlight");
        toggle(&CharState::hidden, u"\\v");
        toggle(&CharState::protect, u"\\protect");
        from = to;
    }

public:
    // Text as RTF: code-page 1252 escapes, Unicode escapes beyond it.
    static void escapeInto(QString &out, QStringView text, bool *space = nullptr)
    {
        static const char hex[] = "0123456789abcdef";
        // Works on UTF-16 units, so the two halves of a surrogate pair are handled one after the
        // other.
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            const char *control = nullptr;
            switch (u) {
            case u'\t':
                control = "\\tab";
                break;
            case 0x2028:
            case 0x2029:
                control = "\\line";
                break;
            default:
                break;
            }
            if (control) {
                // A control word may follow another directly because its backslash ends the
                // earlier one. The flag is then raised for whatever comes next.
                out += QLatin1StringView(control);
                if (space)
                    *space = true;
                continue;
            }
            // Letters would lengthen the word, digits or a minus would be taken as its parameter,
            // and a real blank would be swallowed as the delimiter. Other characters end the word
            // by themselves.
            if (space && *space) {
                // A blank ends the control word before text that could be read as part of it.
                if (u == u' ' || (u < 0x80 && c.isLetterOrNumber()) || u == u'-')
                    out += u' ';
                *space = false;
            }
            if (u == u'\\' || u == u'{' || u == u'}') {
                out += u'\\';
                out += c;
            } else if (u == 0x00A0) {
                // The no-break space and the soft hyphen also have code page 1252 bytes, so they
                // are tested before the table lookup to get their dedicated RTF symbols.
                out += u"\\~"_qs;
            } else if (u == 0x00AD) {
                out += u"\\-"_qs;
            } else if (u == 0x2011) {
                out += u"\\_"_qs;
            } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
                // no text
            } else if (u < 0x80) {
                out += c;
            } else {
                // A negative result means the code page lacks the character. For é the byte is
                // 0xE9 and the output \'e9.
                const int b = Cp1252::byteOf(u);
                if (b >= 0) {
                    out += u"\\'"_qs;
                    out += QLatin1Char(hex[b >> 4]);
                    out += QLatin1Char(hex[b & 15]);
                } else {
                    out += u"\\u"_qs + QString::number(qint16(u)) + u'?';
                }
            }
        }
    }

private:
    void text(QStringView t)
    {
        escapeInto(body, t, &space);
    }

    void writeBlock(const QTextBlock &block)
    {
        const QTextBlockFormat bf = block.blockFormat();
        // \pard restores the paragraph defaults, so only settings that differ from them follow,
        // and left alignment needs no word. It leaves character formatting alone, which is why the
        // stored state can carry over between blocks.
        word(u"\\pard");
        const Qt::Alignment align = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignJustify)
            word(u"\\qj");
        else if (align & Qt::AlignHCenter)
            word(u"\\qc");
        else if (align & Qt::AlignRight)
            word(u"\\qr");
        // RTF's \\li is the left edge of every line and \\fi the first line's offset from it.
        const RtfFormat::Indents in = RtfFormat::indents(bf);
        // in.first is where the first line starts and in.left how much further the other lines
        // sit. With 36 and 18 points, \fi is -360 and \li 1080, so the first line starts at 720
        // twips, which is 36 points.
        const int fi = twipsWriter(-in.left);
        const int li = twipsWriter(in.first + in.left);
        const int ri = twipsWriter(in.right);
        if (fi)
            word(u"\\fi", fi);
        if (li)
            word(u"\\li", li);
        if (ri)
            word(u"\\ri", ri);
        const RtfFormat::Spacing spacing = RtfFormat::spacing(bf);
        const int sb = twipsWriter(spacing.before);
        const int sa = twipsWriter(spacing.after);
        if (sb > 0)
            word(u"\\sb", sb);
        if (sa > 0)
            word(u"\\sa", sa);
        const RtfFormat::LineSpacing ls = RtfFormat::lineSpacing(bf);
        // With \slmult0 the value is a height in twips; with \slmult1 it is a multiple where 240
        // stands for one line.
        const auto lineSpacing = [this](int sl, bool multiple) {
            word(u"\\sl", sl);
            word(u"\\slmult", multiple);
        };
        switch (ls.rule) {
        case RtfFormat::LineAtLeast:
            lineSpacing(twipsWriter(ls.value), false);
            break;
        case RtfFormat::LineExactly:
            // The sign chooses the rule: positive means at least, negative means exactly. Exactly
            // 14 points gives -280.
            lineSpacing(-twipsWriter(ls.value), false);
            break;
        case RtfFormat::LineOneAndHalf:
            // One and a half times 240; the double case below is twice 240.
            lineSpacing(360, true);
            break;
        case RtfFormat::LineDouble:
            lineSpacing(480, true);
            break;
        case RtfFormat::LineMultiple:
            // The value counts twentieths of a line: 20 gives 240, a single line, and 25 gives
            // 300, a line and a quarter.
            lineSpacing(qRound(ls.value * 12), true);
            break;
        default:
            break;
        }
        for (const RtfFormat::TabStop &stop : RtfFormat::tabStops(bf)) {
            const int pos = twipsWriter(stop.position);
            // A bar tab has its own position word and takes neither leader nor alignment.
            if (stop.kind == RtfFormat::TabBar) {
                word(u"\\tb", pos);
                continue;
            }
            static const char16_t *const leaders[] = {nullptr, u"\\tldot", u"\\tlhyph", u"\\tlul",
                                                      u"\\tlth", u"\\tleq"};
            // Entry 0 of the table is null, so LeaderNone must not reach the lookup, nor anything
            // above LeaderEquals.
            if (stop.leader > RtfFormat::LeaderNone && stop.leader <= RtfFormat::LeaderEquals)
                word(leaders[stop.leader]);
            if (stop.kind == RtfFormat::TabCenter)
                word(u"\\tqc");
            else if (stop.kind == RtfFormat::TabRight)
                word(u"\\tqr");
            else if (stop.kind == RtfFormat::TabDecimal)
                word(u"\\tqdec");
            // \tx completes the stop, so the leader and kind words have to come before it. A left
            // tab has no kind word.
            word(u"\\tx", pos);
        }
        if (QTextList *list = block.textList())
            writeListMark(list, block);

        bool empty = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat cf = fragment.charFormat();
            const QString t = fragment.text();
            if (cf.isImageFormat()) {
                const QTextImageFormat image = cf.toImageFormat();
                // Neighbouring pictures with the same format can share one fragment, with one
                // placeholder character for each, so the picture is written once per placeholder.
                for (const QChar c : t) {
                    if (c == QChar::ObjectReplacementCharacter)
                        writePicture(image);
                }
                empty = false;
                continue;
            }
            emitState(stateOf(cf));
            text(t);
            empty = false;
        }
        // A paragraph without text still sends its character format, so that its paragraph mark,
        // and with it the height of the empty line, keeps the right font and size.
        if (empty)
            emitState(stateOf(block.charFormat()));
        body += u"\\par\r\n"_qs;
        // The line break after \par already ends the control word.
        space = false;
    }

    void writeListMark(QTextList *list, const QTextBlock &block)
    {
        const QTextListFormat::Style style = list->format().style();
        // Qt's built-in list styles are negative numbers, so zero and above covers undefined and
        // custom styles, which are shown as bullets.
        if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
            || style == QTextListFormat::ListSquare || style >= 0) {
            // Symbol enters the font table only when a bullet needs it, and the index is kept so
            // that run() can give it the symbol charset.
            if (symbolFont < 0)
                symbolFont = fontIndex(u"Symbol"_qs);
            const QString f = QString::number(symbolFont);
            // \pntext holds the mark as ordinary text for readers that don't know the \pn group,
            // which \* lets them skip.
            body += u"{\\pntext\\f"_qs + f + u"\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf"_qs + f
                + u"\\pnindent0{\\pntxtb\\'b7}}"_qs;
        } else {
            const char16_t *kind = u"\\pndec";
            switch (style) {
            case QTextListFormat::ListLowerAlpha:
                kind = u"\\pnlcltr";
                break;
            case QTextListFormat::ListUpperAlpha:
                kind = u"\\pnucltr";
                break;
            case QTextListFormat::ListLowerRoman:
                kind = u"\\pnlcrm";
                break;
            case QTextListFormat::ListUpperRoman:
                kind = u"\\pnucrm";
                break;
            default:
                break;
            }
            QString number;
            // Qt works out the item's text from its place in the list. No space flag is passed
            // because the \f0 before it already ends in a blank.
            escapeInto(number, list->itemText(block));
            body += u"{\\pntext\\f0 "_qs + number + u"\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1"_qs
                + QStringView(kind) + u"{\\pntxta.}}"_qs;
        }
        space = false;
    }

    void writePicture(const QTextImageFormat &f)
    {
        const QSizeF size = RtfFormat::pictureSize(f); // points
        double width = size.width();
        double height = size.height();
        QByteArray data = f.property(RtfFormat::PictureData).toByteArray();
        QString kind = f.stringProperty(RtfFormat::PictureKind);
        QSize natural;
        // Picture data kept in the format is reused as it is, but only if its kind starts with a
        // control word, since the kind is pasted straight after \pict. Otherwise the picture comes
        // from the document's resources.
        if (data.isEmpty() || !kind.startsWith(u'\\')) {
            const QVariant resource = doc->resource(QTextDocument::ImageResource, QUrl(f.name()));
            QImage image;
            QByteArray raw;
            if (resource.userType() == QMetaType::QByteArray) {
                raw = resource.toByteArray();
                image = QImage::fromData(raw);
            } else if (resource.userType() == QMetaType::QImage) {
                image = resource.value<QImage>();
            } else if (resource.userType() == QMetaType::QPixmap) {
                image = resource.value<QPixmap>().toImage();
            }
            if (image.isNull())
                return; // nothing to write
            // PNG and JPEG bytes are embedded unchanged, which avoids a second lossy compression;
            // anything else is encoded as PNG.
            const QByteArray format = RtfPicture::formatOf(raw);
            if (format == "PNG" || format == "JPEG") {
                data = raw;
                kind = format == "PNG" ? u"\\pngblip"_qs : u"\\jpegblip"_qs;
            } else {
                QBuffer buffer(&data);
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, "PNG");
                kind = u"\\pngblip"_qs;
            }
            kind += QStringLiteral("\\picw%1\\pich%2").arg(image.width()).arg(image.height());
            // Stays invalid when the data came from the format, so the size derivation below
            // applies only to resource pictures.
            natural = image.size();
        }
        if (natural.isValid()) {
            // Without a size of its own the picture shows its pixels at 96 dpi.
            if (width <= 0 && height <= 0) {
                width = RtfFormat::toPoints(natural.width());
                height = RtfFormat::toPoints(natural.height());
            } else if (width <= 0) {
                // The missing side follows the pixel proportions: 200 by 100 pixels at a height of
                // 50 points gives a width of 100. The max() avoids dividing by zero.
                width = height * natural.width() / std::max(1, natural.height());
            } else if (height <= 0) {
                height = width * natural.height() / std::max(1, natural.width());
            }
        }
        body += u"{\\pict"_qs + kind;
        if (width > 0 && height > 0)
            body += QStringLiteral("\\picwgoal%1\\pichgoal%2").arg(twipsWriter(width)).arg(twipsWriter(height));
        body += u"\r\n"_qs;
        const QByteArray hex = data.toHex();
        // Lines of 128 hex digits, 64 bytes each; the last may be shorter.
        for (qsizetype k = 0; k < hex.size(); k += 128) {
            body += QLatin1StringView(hex.constData() + k, std::min<qsizetype>(128, hex.size() - k));
            body += u"\r\n"_qs;
        }
        body += u'}';
        space = false;
    }

    const QTextDocument *doc;
    QString defaultFamily;
    double defaultSize = 12;
    // The position in this list is the font's \f number, so entries may be added but not reordered
    // or removed.
    QStringList fonts;
    QList<QColor> colors;
    int symbolFont = -1;
    CharState state{.font = 0}; // \deff0
    QString body;
    // True while the body ends in a control word that following text could run into.
    bool space = false;
};

} // namespace

namespace detail {

// Writer is local to this source file, so this function gives the stream writer the same escaping
// rules.
void escapeText(QString &out, QStringView text, bool *space)
{
    Writer::escapeInto(out, text, space);
}

} // namespace detail

QString write(const QTextDocument *document)
{
    // The constructor reads the document's font at once, so the pointer must not be null.
    return Writer(document).run();
}

QByteArray writeBytes(const QTextDocument *document)
{
    // escapeInto has already turned text into ASCII, so each character fits in one byte.
    return write(document).toLatin1();
}

} // namespace Rtf
