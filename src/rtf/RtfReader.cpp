/*
 * Reads RTF, or plain text when the input does not start as RTF, into a QTextDocument, at a cursor
 * or into a string. Parser walks the characters once, keeps a stack of group states and reports
 * text runs, pictures and paragraph ends to a Sink in reading order. DocumentSink turns them into
 * blocks, lists and image resources, while PlainSink collects lines. Text refers to fonts and
 * colours by number, so their tables have to come before the text that uses them. The public
 * functions choose the sink, the decoding and the undo handling.
 */
#include "Rtf.h"
#include "RtfFormatProperties.h"
#include "RtfCharState.h"
#include "RtfPicture.h"
#include "Cp1252.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <map>
#include <memory>
#include <vector>

namespace Rtf {

namespace {

// Groups deeper than this share the state of the deepest one kept: nothing real nests so far,
// and a file of a million "{" must not take a million states.
constexpr int MaxDepth = 512;
// Lengths beyond 44 inches and sizes beyond Qt's are clamped.
constexpr int MaxTwips = 63360;
constexpr int MaxHalfPoints = 3200;
// A placeholder picture is never drawn larger than this many pixels a side.
constexpr int MaxPlaceholder = 1600;
// Pictures wider or taller than this many pixels are not read.
constexpr int MaxPictureSide = 16384;

using detail::CharState;

// Paragraph properties as RTF states them, lengths in twips. They are a running state: a paragraph
// takes the values in force at its \par, and they carry over to the next one until a word changes
// them, \pard puts back these defaults or the group ends.
struct ParaState {
    int align = 0; // 0 left, 1 right, 2 centre, 3 justify
    int fi = 0;
    int li = 0;
    int ri = 0;
    int sb = 0;
    int sa = 0;
    int sl = 0;
    bool slmult = false;
    QList<RtfFormat::TabStop> tabs; // positions in twips
    int tabKind = RtfFormat::TabLeft; // for the next \tx
    int tabLeader = RtfFormat::LeaderNone;
    int list = 0; // a QTextListFormat::Style, 0 for none
};

// Where characters go at the moment. A nested group inherits the value through the copy of its
// parent, so one Skip drops everything inside, however deep.
enum class Dest { Text, Skip, FontTable, ColorTable, Picture, Pn };

struct Group {
    CharState ch;
    ParaState para;
    Dest dest = Dest::Text;
    bool destStart = false; // this group opened its destination
    int uc = 1;
};

struct Font {
    QString name;
    int charset = 0;
};

struct Picture {
    QString kind; // control word of the kind
    int kindParam = -1;
    QByteArray data;
    // The first hex digit of a byte while its second is awaited, -1 when none waits: 4 and then D
    // give 0x4D, even with a line end between them.
    int nibble = -1;
    int picw = 0;
    int pich = 0;
    int goalw = 0;
    int goalh = 0;
    int scalex = 100;
    int scaley = 100;
};

// What the parser finds, in reading order.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void text(const QString &text, const CharState &ch) = 0;
    // False when the picture is left out.
    virtual bool picture(const Picture &picture, const CharState &ch) = 0;
    // The end of a paragraph, with its properties and the character format of its mark.
    virtual void paragraph(const ParaState &para, const CharState &mark) = 0;
};

// White space and a byte order mark may stand before the opening brace. The string form of isRtf()
// and Parser::run() both use this, so they agree on where the document starts.
QStringView trimmedStart(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && (s[i].isSpace() || s[i] == QChar(0xFEFF)))
        ++i;
    return s.mid(i);
}

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return c.unicode() - u'A' + 10;
}

int clampTwips(int v)
{
    return std::clamp(v, -MaxTwips, MaxTwips);
}

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 77:
        return 10000;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0; // the document's code page
    }
}

class Parser {
public:
    Parser(QStringView input, bool rawBytes, Sink &sink)
        : s(input), rawBytes(rawBytes), sink(sink)
    {
    }

    void run();

    // A negative number means that no font was chosen and takes the font of \deff, as does a
    // number the table lacks. The name is empty when that font is missing too.
    QString fontName(int font) const
    {
        auto it = fonts.find(font < 0 ? deff : font);
        if (it == fonts.end() && font >= 0)
            it = fonts.find(deff);
        return it == fonts.end() ? QString() : it->second.name;
    }

    // Entry 0 is the automatic colour and, like a number outside the table, gives an invalid
    // QColor, which leaves the format's colour unset.
    QColor color(int index) const
    {
        return index > 0 && index < colors.size() ? colors[index] : QColor();
    }

private:
    void openGroup();
    bool closeGroup(); // false at the end of the document
    void controlWord(QStringView word, bool hasParam, int param);
    void controlSymbol(QChar c);
    void character(QChar c); // text of the current destination
    void byte(uchar b);      // a code-page byte (\'xx or a raw byte)
    void emitText(QChar c);
    void emitParagraph();
    void flush();
    void setDest(Dest dest);
    void commitFont();
    QChar decode(uchar b);

    QStringView s;
    qsizetype i = 0;
    bool rawBytes;
    Sink &sink;

    // The states of the enclosing groups. The innermost one is cur and is not on the stack, so an
    // empty stack means the document's own group.
    std::vector<Group> stack;
    Group cur;
    // Groups opened past MaxDepth, counted instead of stored, so that their closing braces are
    // used up before the stack is popped again.
    int overflow = 0;
    bool star = false;
    int skipChars = 0;

    std::map<int, Font> fonts;
    int deff = 0;
    int codePage = 1252;
    int fontNum = -1;
    Font fontEntry;
    QList<QColor> colors;
    int red = -1, green = -1, blue = -1;
    Picture pict;

    // Text not yet given to the sink, all of it in pendingState. Whatever else is reported to the
    // sink needs a flush() first, or the reading order is lost.
    QString pending;
    CharState pendingState;
    // Whether anything has arrived since the last paragraph end. run() uses it to close a last
    // paragraph that has no \par of its own, without adding an empty one after a final \par.
    bool paraContent = false;

    // One decoder per code page, made at first use and kept, an invalid one too, so an unknown
    // page is looked up once.
    std::map<int, std::unique_ptr<QStringDecoder>> decoders;
};

void Parser::run()
{
    s = trimmedStart(s);
    // The document is the first group; what follows its closing brace is not read.
    if (s.isEmpty() || s[0] != u'{')
        return;
    // The first brace is stepped over, not pushed, so the brace that closes it finds an empty
    // stack and ends the reading.
    i = 1;
    while (i < s.size()) {
        const QChar c = s[i++];
        if (c == u'{') {
            openGroup();
        } else if (c == u'}') {
            if (!closeGroup())
                break;
        } else if (c == u'\\') {
            if (i >= s.size())
                break;
            const QChar n = s[i];
            if ((n >= u'a' && n <= u'z') || (n >= u'A' && n <= u'Z')) {
                const qsizetype start = i;
                while (i < s.size() && ((s[i] >= u'a' && s[i] <= u'z') || (s[i] >= u'A' && s[i] <= u'Z')))
                    ++i;
                const QStringView word = s.mid(start, i - start);
                bool hasParam = false;
                bool negative = false;
                qint64 value = 0;
                // A minus sign belongs to the word only when a digit follows; in \par-x it is
                // text.
                if (i < s.size() && s[i] == u'-' && i + 1 < s.size() && s[i + 1].isDigit()) {
                    negative = true;
                    ++i;
                }
                while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
                    hasParam = true;
                    // Digits past the int range are read but no longer added. With the std::min
                    // below, a number of a hundred digits becomes 0x7FFFFFFF, whose negative fits
                    // an int as well.
                    if (value < 0x7FFFFFFF)
                        value = value * 10 + (s[i].unicode() - u'0');
                    ++i;
                }
                value = std::min<qint64>(value, 0x7FFFFFFF);
                // One space ends the word and belongs to it; a second one is text. \bin relies on
                // this, as its bytes start right at i.
                if (i < s.size() && s[i] == u' ')
                    ++i;
                controlWord(word, hasParam, int(negative ? -value : value));
            } else {
                ++i;
                controlSymbol(n);
            }
        } else if (c == u'\r' || c == u'\n') {
            // line ends carry no meaning in RTF
        } else {
            if (skipChars > 0) {
                --skipChars;
                continue;
            }
            // In raw input a character from 0x80 to 0xFF is still an undecoded byte; in a QString
            // it is already the character itself.
            if (rawBytes && c.unicode() >= 0x80 && c.unicode() <= 0xFF)
                byte(uchar(c.unicode()));
            else
                character(c);
        }
    }
    // The brace that ends the document leaves cur as it was, so a last paragraph without \par gets
    // the properties of the outermost group.
    flush();
    if (paraContent)
        emitParagraph();
}

void Parser::openGroup()
{
    skipChars = 0;
    star = false;
    if (stack.size() >= MaxDepth) {
        ++overflow;
        return;
    }
    // The copy on the stack is the parent's state; the child goes on with the same values but has
    // not opened a destination itself.
    stack.push_back(cur);
    cur.destStart = false;
}

bool Parser::closeGroup()
{
    skipChars = 0;
    star = false;
    if (overflow > 0) {
        --overflow;
        return true;
    }
    if (stack.empty())
        return false;
    // The closed group is kept aside, because what it hands to its parent can be stored only after
    // the parent's state is back in cur.
    const Group closed = std::move(cur);
    cur = std::move(stack.back());
    stack.pop_back();
    // Fonts may sit in groups of their own or follow one another without. This commit takes an
    // entry that had no semicolon; after a semicolon fontNum is -1 and nothing is stored twice.
    if (closed.dest == Dest::FontTable)
        commitFont();
    // The group that opened the destination is the one that finishes it. Without this test a group
    // nested inside a picture would deliver the picture early.
    if (closed.destStart) {
        switch (closed.dest) {
        case Dest::Picture:
            // Text before the picture may still be pending and has to reach the sink first.
            flush();
            if (sink.picture(pict, closed.ch))
                paraContent = true;
            pict = Picture();
            break;
        case Dest::Pn:
            // \pn sits in a group of its own, and restoring the parent would lose the list style,
            // so this one property is carried out to the paragraph around it.
            cur.para.list = closed.para.list;
            break;
        default:
            break;
        }
    }
    return true;
}

// Naming the destination already in force changes nothing, so a second \pict inside a picture
// neither empties it nor marks its group as the one that finishes it.
void Parser::setDest(Dest dest)
{
    if (cur.dest == dest)
        return;
    cur.dest = dest;
    cur.destStart = true;
    if (dest == Dest::Picture)
        pict = Picture();
}

// Stores the entry under its number, replacing an earlier one with the same number, and makes
// ready for the next. Without an \f there is no number and the entry is dropped.
void Parser::commitFont()
{
    if (fontNum >= 0) {
        Font f = fontEntry;
        f.name = f.name.trimmed();
        fonts[fontNum] = f;
    }
    fontNum = -1;
    fontEntry = Font();
}

// Gives the byte's character in the code page of the text's font or, when its charset names none,
// of the document. With \fcharset204 the page is 1251. Outside text, in a font name for instance,
// the document's page is used.
QChar Parser::decode(uchar b)
{
    int cp = codePage;
    if (cur.dest == Dest::Text) {
        const auto it = fonts.find(cur.ch.font < 0 ? deff : cur.ch.font);
        if (it != fonts.end()) {
            const int fcp = codePageOfCharset(it->second.charset);
            if (fcp)
                cp = fcp;
        }
    }
    // Only bytes from 0x80 up, in a page other than 1252, go through a decoder.
    if (b < 0x80 || cp == 1252 || cp <= 0)
        return QChar(Cp1252::charOf(b));
    auto it = decoders.find(cp);
    if (it == decoders.end()) {
        QByteArray name;
        if (cp == 10000)
            name = "macintosh";
        else if (cp < 1000)
            name = "ibm-" + QByteArray::number(cp);
        else
            name = "windows-" + QByteArray::number(cp);
        auto decoder = std::make_unique<QStringDecoder>(name.constData());
        it = decoders.emplace(cp, std::move(decoder)).first;
    }
    if (!it->second->isValid())
        return QChar(Cp1252::charOf(b));
    const char c = char(b);
    const QString out = it->second->decode(QByteArrayView(&c, 1));
    // The parser takes one character per byte, so an answer of none or of several falls back to
    // the 1252 character.
    return out.size() == 1 ? out[0] : QChar(Cp1252::charOf(b));
}

void Parser::byte(uchar b)
{
    if (cur.dest == Dest::Picture) {
        // \'xx has no place in picture data: taken as its two hex digits would be wrong too
        return;
    }
    character(decode(b));
}

void Parser::character(QChar c)
{
    switch (cur.dest) {
    case Dest::Text:
        // Control characters and those Qt keeps for its own structure (paragraph, frame and
        // object marks) are no text of ours.
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar(0xFDD0) || c == QChar(0xFDD1)
            || c == QChar::ObjectReplacementCharacter)
            return;
        // Qt would take a paragraph separator inside the text as the end of the block, while here
        // paragraphs end through emitParagraph(); as a line separator it stays within the block.
        emitText(c == QChar::ParagraphSeparator ? QChar(QChar::LineSeparator) : c);
        break;
    case Dest::FontTable:
        // The semicolon ends the name. Characters that come before an \f belong to no entry and
        // are passed over.
        if (c == u';')
            commitFont();
        else if (fontNum >= 0)
            fontEntry.name.append(c);
        break;
    case Dest::ColorTable:
        if (c == u';') {
            // A semicolon with no component before it is the automatic colour, kept as an invalid
            // entry so that the numbers after it still fit. When at least one component is given,
            // the missing ones go from -1 to 0 in the clamp.
            if (red < 0 && green < 0 && blue < 0)
                colors.append(QColor());
            else
                colors.append(QColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255),
                                     std::clamp(blue, 0, 255)));
            red = green = blue = -1;
        }
        break;
    case Dest::Picture:
        if (isHex(c)) {
            if (pict.nibble < 0) {
                pict.nibble = hexValue(c);
            } else {
                pict.data.append(char((pict.nibble << 4) | hexValue(c)));
                pict.nibble = -1;
            }
        }
        break;
    default:
        break;
    }
}

void Parser::emitText(QChar c)
{
    // The state is compared when a character arrives, not when a word changes it, so \b\b0 with no
    // text between does not split a run.
    if (!pending.isEmpty() && !(pendingState == cur.ch))
        flush();
    if (pending.isEmpty())
        pendingState = cur.ch;
    pending.append(c);
    paraContent = true;
}

void Parser::flush()
{
    if (pending.isEmpty())
        return;
    sink.text(pending, pendingState);
    pending.clear();
}

void Parser::emitParagraph()
{
    flush();
    sink.paragraph(cur.para, cur.ch);
    paraContent = false;
}

void Parser::controlSymbol(QChar c)
{
    if (c == u'*') {
        star = true;
        return;
    }
    if (c == u'\'') {
        int value = -1;
        // \'e9 gives 233, and a single hex digit is taken as the value. The digits are consumed
        // before the fallback count is looked at, or a dropped \'e9 would leave "e9" behind as
        // text.
        if (i + 1 < s.size() && isHex(s[i]) && isHex(s[i + 1])) {
            value = hexValue(s[i]) * 16 + hexValue(s[i + 1]);
            i += 2;
        } else if (i < s.size() && isHex(s[i])) {
            value = hexValue(s[i]);
            i += 1;
        }
        if (skipChars > 0) {
            --skipChars;
            return;
        }
        if (value >= 0)
            byte(uchar(value));
        return;
    }
    if (skipChars > 0) {
        --skipChars;
        return;
    }
    switch (c.unicode()) {
    case u'\\':
    case u'{':
    case u'}':
        character(c);
        break;
    case u'~':
        character(QChar(0x00A0));
        break;
    case u'-':
        character(QChar(0x00AD));
        break;
    case u'_':
        character(QChar(0x2011));
        break;
    // A backslash before a line end is another way to write \par. Of a CR LF pair the second half
    // is passed over by run(), so the pair ends one paragraph, not two.
    case u'\r':
    case u'\n':
        if (cur.dest == Dest::Text)
            emitParagraph();
        break;
    case u'\t':
        character(QChar(u'\t'));
        break;
    default:
        break; // \: \| and the unknown ones
    }
}

// Destinations whose content is no text of the document.
bool isSkippedDestination(QStringView w)
{
    // \pntext and \listtext hold the written-out number of a list item, which the QTextList draws
    // itself, and \nonshppict holds a second copy of the picture in \shppict; reading them would
    // show both twice.
    static const QStringList words = {
        u"stylesheet"_qs, u"info"_qs, u"header"_qs, u"headerl"_qs, u"headerr"_qs, u"headerf"_qs,
        u"footer"_qs, u"footerl"_qs, u"footerr"_qs, u"footerf"_qs, u"footnote"_qs, u"annotation"_qs,
        u"atnid"_qs, u"atnauthor"_qs, u"xe"_qs, u"tc"_qs, u"txe"_qs, u"rxe"_qs, u"template"_qs,
        u"comment"_qs, u"author"_qs, u"title"_qs, u"subject"_qs, u"keywords"_qs, u"operator"_qs,
        u"doccomm"_qs, u"company"_qs, u"listtable"_qs, u"listoverridetable"_qs, u"revtbl"_qs,
        u"rsidtbl"_qs, u"generator"_qs, u"themedata"_qs, u"colorschememapping"_qs,
        u"latentstyles"_qs, u"datastore"_qs, u"xmlnstbl"_qs, u"objdata"_qs, u"objclass"_qs,
        u"fldinst"_qs, u"pntext"_qs, u"listtext"_qs, u"nonshppict"_qs, u"pntxtb"_qs, u"pntxta"_qs,
        u"bkmkstart"_qs, u"bkmkend"_qs, u"userprops"_qs, u"docvar"_qs, u"pgdsctbl"_qs,
        u"filetbl"_qs, u"private"_qs, u"panose"_qs, u"falt"_qs, u"datafield"_qs, u"ftnsep"_qs,
        u"ftnsepc"_qs, u"ftncn"_qs, u"aftnsep"_qs, u"aftnsepc"_qs, u"aftncn"_qs, u"blipuid"_qs,
        u"buptim"_qs, u"creatim"_qs, u"revtim"_qs, u"printim"_qs, u"mmathPr"_qs,
        u"wgrffmtfilter"_qs, u"passwordhash"_qs, u"background"_qs, u"shpinst"_qs,
    };
    // The views point into the strings of words, which is static and const and so stays in place
    // as long as the set.
    static const QSet<QStringView> set = [] {
        QSet<QStringView> out;
        for (const QString &w : words)
            out.insert(QStringView(w));
        return out;
    }();
    return set.contains(w);
}

enum class Word {
    Unknown,
    // destinations
    FontTbl, ColorTbl, Pict, Pn, ShpPict, FldRslt,
    // document
    Ansicpg, Mac, Pc, Pca, Deff, Uc, U, Bin,
    // font and colour tables, pictures
    F, FCharset, Red, Green, Blue, PngBlip, JpegBlip, DiBitmap, WBitmap, WMetafile, EmfBlip,
    MacPict, PmMetafile, PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY,
    // lists
    PnLvlBlt, PnLvlBody, PnLvlCont, PnDec, PnLcLtr, PnUcLtr, PnLcRm, PnUcRm, Ls,
    // characters
    Plain, B, I, Strike, StrikeD, Underline, Super, Sub, NoSuperSub, Up, Dn, V, Protect, Fs, Cf, Cb, Highlight,
    // paragraphs
    Pard, Ql, Qr, Qc, Qj, Fi, Li, Ri, Sb, Sa, Sl, SlMult, Tx, Tb, Tqr, Tqc, Tqdec, TlDot,
    TlHyph, TlUl, TlTh, TlEq,
    // special characters
    Par, Line, Tab, Cell, EmDash, EnDash, EmSpace, EnSpace, Bullet, LQuote, RQuote, LDblQuote,
    RDblQuote,
};

// Words of like effect share a value: \page, \sect and \row end a paragraph as \par does.
// Underline words are recognised first, a kind of 0 included, and controlWord() asks
// detail::underlineKind() again to learn which one it is. A word of more than 20 letters matches
// no table entry and is turned away before a string is made of it.
Word lookup(QStringView w)
{
    static const QHash<QString, Word> table = {
        {u"fonttbl"_qs, Word::FontTbl}, {u"colortbl"_qs, Word::ColorTbl}, {u"pict"_qs, Word::Pict},
        {u"pn"_qs, Word::Pn}, {u"shppict"_qs, Word::ShpPict}, {u"fldrslt"_qs, Word::FldRslt},
        {u"ansicpg"_qs, Word::Ansicpg}, {u"mac"_qs, Word::Mac}, {u"pc"_qs, Word::Pc},
        {u"pca"_qs, Word::Pca}, {u"deff"_qs, Word::Deff}, {u"uc"_qs, Word::Uc}, {u"u"_qs, Word::U},
        {u"bin"_qs, Word::Bin}, {u"f"_qs, Word::F}, {u"fcharset"_qs, Word::FCharset},
        {u"red"_qs, Word::Red}, {u"green"_qs, Word::Green}, {u"blue"_qs, Word::Blue},
        {u"pngblip"_qs, Word::PngBlip}, {u"jpegblip"_qs, Word::JpegBlip},
        {u"dibitmap"_qs, Word::DiBitmap}, {u"wbitmap"_qs, Word::WBitmap},
        {u"wmetafile"_qs, Word::WMetafile}, {u"emfblip"_qs, Word::EmfBlip},
        {u"macpict"_qs, Word::MacPict}, {u"pmmetafile"_qs, Word::PmMetafile},
        {u"picw"_qs, Word::PicW}, {u"pich"_qs, Word::PicH}, {u"picwgoal"_qs, Word::PicWGoal},
        {u"pichgoal"_qs, Word::PicHGoal}, {u"picscalex"_qs, Word::PicScaleX},
        {u"picscaley"_qs, Word::PicScaleY}, {u"pnlvlblt"_qs, Word::PnLvlBlt},
        {u"pnlvlbody"_qs, Word::PnLvlBody}, {u"pnlvlcont"_qs, Word::PnLvlCont},
        {u"pndec"_qs, Word::PnDec}, {u"pnlcltr"_qs, Word::PnLcLtr}, {u"pnucltr"_qs, Word::PnUcLtr},
        {u"pnlcrm"_qs, Word::PnLcRm}, {u"pnucrm"_qs, Word::PnUcRm}, {u"ls"_qs, Word::Ls},
        {u"plain"_qs, Word::Plain}, {u"b"_qs, Word::B}, {u"i"_qs, Word::I},
        {u"strike"_qs, Word::Strike}, {u"striked"_qs, Word::StrikeD}, {u"super"_qs, Word::Super}, {u"sub"_qs, Word::Sub},
        {u"nosupersub"_qs, Word::NoSuperSub}, {u"up"_qs, Word::Up}, {u"dn"_qs, Word::Dn},
        {u"v"_qs, Word::V}, {u"protect"_qs, Word::Protect}, {u"fs"_qs, Word::Fs},
        {u"cf"_qs, Word::Cf}, {u"cb"_qs, Word::Cb}, {u"highlight"_qs, Word::Highlight},
        {u"chcbpat"_qs, Word::Cb}, {u"pard"_qs, Word::Pard}, {u"ql"_qs, Word::Ql},
        {u"qr"_qs, Word::Qr}, {u"qc"_qs, Word::Qc}, {u"qj"_qs, Word::Qj}, {u"qd"_qs, Word::Qj},
        {u"fi"_qs, Word::Fi}, {u"li"_qs, Word::Li}, {u"lin"_qs, Word::Li}, {u"ri"_qs, Word::Ri},
        {u"rin"_qs, Word::Ri}, {u"sb"_qs, Word::Sb}, {u"sa"_qs, Word::Sa}, {u"sl"_qs, Word::Sl},
        {u"slmult"_qs, Word::SlMult}, {u"tx"_qs, Word::Tx}, {u"tb"_qs, Word::Tb},
        {u"tqr"_qs, Word::Tqr}, {u"tqc"_qs, Word::Tqc}, {u"tqdec"_qs, Word::Tqdec},
        {u"tldot"_qs, Word::TlDot}, {u"tlmdot"_qs, Word::TlDot}, {u"tlhyph"_qs, Word::TlHyph},
        {u"tlul"_qs, Word::TlUl}, {u"tlth"_qs, Word::TlTh}, {u"tleq"_qs, Word::TlEq},
        {u"par"_qs, Word::Par}, {u"sect"_qs, Word::Par}, {u"page"_qs, Word::Par},
        {u"row"_qs, Word::Par}, {u"line"_qs, Word::Line}, {u"tab"_qs, Word::Tab},
        {u"cell"_qs, Word::Cell}, {u"nestcell"_qs, Word::Cell}, {u"emdash"_qs, Word::EmDash},
        {u"endash"_qs, Word::EnDash}, {u"emspace"_qs, Word::EmSpace},
        {u"enspace"_qs, Word::EnSpace}, {u"bullet"_qs, Word::Bullet},
        {u"lquote"_qs, Word::LQuote}, {u"rquote"_qs, Word::RQuote},
        {u"ldblquote"_qs, Word::LDblQuote}, {u"rdblquote"_qs, Word::RDblQuote},
    };
    if (w.size() > 20)
        return Word::Unknown;
    if (detail::underlineKind(w) >= 0)
        return Word::Underline;
    return table.value(w.toString(), Word::Unknown);
}

void Parser::controlWord(QStringView word, bool hasParam, int param)
{
    const Word w = lookup(word);
    // \bin's bytes are skipped whatever the destination, or they would be read as RTF.
    if (w == Word::Bin) {
        const qsizetype n = std::clamp<qsizetype>(hasParam ? param : 0, 0, s.size() - i);
        if (cur.dest == Dest::Picture && skipChars == 0) {
            for (qsizetype k = 0; k < n; ++k)
                pict.data.append(char(s[i + k].unicode() & 0xFF));
        }
        i += n;
        skipChars = 0;
        return;
    }
    if (skipChars > 0) {
        --skipChars;
        return;
    }
    const bool starred = star;
    star = false;
    // Words in a skipped group must not take effect: a \par in a page header would end a paragraph
    // of the text.
    if (cur.dest == Dest::Skip)
        return;

    // Destinations first: a starred one we do not know is skipped whole.
    switch (w) {
    case Word::FontTbl:
        setDest(Dest::FontTable);
        return;
    case Word::ColorTbl:
        setDest(Dest::ColorTable);
        // A table replaces an earlier one, so the numbers count from its own first entry.
        colors.clear();
        return;
    case Word::Pict:
        setDest(Dest::Picture);
        return;
    case Word::Pn:
        if (cur.dest == Dest::Text) {
            setDest(Dest::Pn);
            // Bullets are assumed until the words inside say otherwise. The value is set in this
            // group's state and passed on when the group closes.
            cur.para.list = QTextListFormat::ListDisc;
        } else {
            setDest(Dest::Skip);
        }
        return;
    // What these hold is read as if it stood in the surrounding group. The star before \shppict
    // does no harm, as the word is a known one.
    case Word::ShpPict:
    case Word::FldRslt:
        return;
    default:
        break;
    }
    // This counts inside fonts and pictures as well: the text of {\*\panose ...} would join the
    // font's name, and the digits of {\*\blipuid ...} the picture's bytes.
    if (isSkippedDestination(word) || (starred && w == Word::Unknown)) {
        setDest(Dest::Skip);
        return;
    }

    CharState &ch = cur.ch;
    ParaState &pa = cur.para;
    const bool on = !hasParam || param != 0;
    switch (w) {
    case Word::Ansicpg:
        if (param > 0)
            codePage = param;
        return;
    case Word::Mac:
        codePage = 10000;
        return;
    case Word::Pc:
        codePage = 437;
        return;
    case Word::Pca:
        codePage = 850;
        return;
    case Word::Deff:
        deff = param;
        return;
    case Word::Uc:
        cur.uc = std::clamp(param, 0, 8);
        return;
    case Word::U: {
        int code = param;
        if (code < 0)
            code += 65536;
        if (code > 0 && code <= 0x10FFFF) {
            if (code > 0xFFFF) {
                const char32_t c32 = char32_t(code);
                const QString pair = QString::fromUcs4(&c32, 1);
                for (QChar c : pair)
                    character(c);
            } else {
                character(QChar(char16_t(code)));
            }
        }
        skipChars = cur.uc;
        return;
    }
    default:
        break;
    }

    // In the table \f opens an entry, while in text the same word selects a font, so the table is
    // dealt with first and returns. The commit before a new number takes an entry that had no
    // semicolon.
    if (cur.dest == Dest::FontTable) {
        if (w == Word::F) {
            commitFont();
            fontNum = std::max(param, 0);
        } else if (w == Word::FCharset) {
            fontEntry.charset = param;
        }
        return;
    }
    if (cur.dest == Dest::ColorTable) {
        if (w == Word::Red)
            red = param;
        else if (w == Word::Green)
            green = param;
        else if (w == Word::Blue)
            blue = param;
        return;
    }
    if (cur.dest == Dest::Picture) {
        switch (w) {
        case Word::PngBlip:
        case Word::JpegBlip:
        case Word::DiBitmap:
        case Word::WBitmap:
        case Word::WMetafile:
        case Word::EmfBlip:
        case Word::MacPict:
        case Word::PmMetafile:
            pict.kind = word.toString();
            pict.kindParam = hasParam ? param : -1;
            break;
        case Word::PicW:
            // The limits on sizes and scales keep later arithmetic in range: even the largest size
            // at 1000 per cent fits an int when the placeholder is measured.
            pict.picw = std::clamp(param, 0, 1 << 20);
            break;
        case Word::PicH:
            pict.pich = std::clamp(param, 0, 1 << 20);
            break;
        case Word::PicWGoal:
            pict.goalw = std::clamp(param, 0, MaxTwips);
            break;
        case Word::PicHGoal:
            pict.goalh = std::clamp(param, 0, MaxTwips);
            break;
        case Word::PicScaleX:
            pict.scalex = std::clamp(param, 1, 1000);
            break;
        case Word::PicScaleY:
            pict.scaley = std::clamp(param, 1, 1000);
            break;
        default:
            break;
        }
        return;
    }
    if (cur.dest == Dest::Pn) {
        switch (w) {
        case Word::PnLvlBlt:
            pa.list = QTextListFormat::ListDisc;
            break;
        case Word::PnLvlBody:
            // \pnlvlbody says that the item is numbered but not how, so it replaces just the
            // assumed bullet: after \pnucrm the upper-case Roman style stays.
            if (pa.list == QTextListFormat::ListDisc)
                pa.list = QTextListFormat::ListDecimal;
            break;
        case Word::PnLvlCont:
            pa.list = 0;
            break;
        case Word::PnDec:
            pa.list = QTextListFormat::ListDecimal;
            break;
        case Word::PnLcLtr:
            pa.list = QTextListFormat::ListLowerAlpha;
            break;
        case Word::PnUcLtr:
            pa.list = QTextListFormat::ListUpperAlpha;
            break;
        case Word::PnLcRm:
            pa.list = QTextListFormat::ListLowerRoman;
            break;
        case Word::PnUcRm:
            pa.list = QTextListFormat::ListUpperRoman;
            break;
        default:
            break;
        }
        return;
    }
    if (cur.dest != Dest::Text)
        return;

    switch (w) {
    // characters
    case Word::Plain:
        ch = CharState();
        break;
    case Word::F:
        ch.font = std::max(param, 0);
        break;
    case Word::Fs:
        // \fs counts half-points: \fs21 is 10.5 pt, and \fs without a number is 24, which is 12
        // pt.
        ch.halfPoints = hasParam ? std::clamp(param, 2, MaxHalfPoints) : 24;
        break;
    case Word::B:
        ch.bold = on;
        break;
    case Word::I:
        ch.italic = on;
        break;
    case Word::Strike:
    case Word::StrikeD:
        ch.strike = on;
        break;
    case Word::V:
        ch.hidden = on;
        break;
    case Word::Protect:
        ch.protect = on;
        break;
    case Word::Underline:
        ch.underline = on ? detail::underlineKind(word) : RtfFormat::UnderlineNone;
        break;
    case Word::Super:
        ch.vpos = on ? 1 : 0;
        break;
    case Word::Sub:
        ch.vpos = on ? 2 : 0;
        break;
    case Word::NoSuperSub:
        ch.vpos = 0;
        break;
    case Word::Up:
        ch.vpos = hasParam && param == 0 ? 0 : 1;
        break;
    case Word::Dn:
        ch.vpos = hasParam && param == 0 ? 0 : 2;
        break;
    case Word::Cf:
        ch.color = std::max(param, 0);
        break;
    case Word::Cb:
    case Word::Highlight:
        ch.highlight = std::max(param, 0);
        break;
    // paragraphs
    case Word::Pard:
        // This takes the list and the tab stops away as well, so a list item after \pard needs its
        // \pn or \ls again.
        pa = ParaState();
        break;
    case Word::Ql:
        pa.align = 0;
        break;
    case Word::Qr:
        pa.align = 1;
        break;
    case Word::Qc:
        pa.align = 2;
        break;
    case Word::Qj:
        pa.align = 3;
        break;
    case Word::Fi:
        pa.fi = clampTwips(param);
        break;
    case Word::Li:
        pa.li = clampTwips(param);
        break;
    case Word::Ri:
        pa.ri = clampTwips(param);
        break;
    case Word::Sb:
        pa.sb = std::clamp(param, 0, MaxTwips);
        break;
    case Word::Sa:
        pa.sa = std::clamp(param, 0, MaxTwips);
        break;
    case Word::Sl:
        pa.sl = clampTwips(param);
        break;
    case Word::SlMult:
        pa.slmult = on;
        break;
    case Word::Tqr:
        pa.tabKind = RtfFormat::TabRight;
        break;
    case Word::Tqc:
        pa.tabKind = RtfFormat::TabCenter;
        break;
    case Word::Tqdec:
        pa.tabKind = RtfFormat::TabDecimal;
        break;
    case Word::TlDot:
        pa.tabLeader = RtfFormat::LeaderDots;
        break;
    case Word::TlHyph:
        pa.tabLeader = RtfFormat::LeaderHyphens;
        break;
    case Word::TlUl:
        pa.tabLeader = RtfFormat::LeaderUnderline;
        break;
    case Word::TlTh:
        pa.tabLeader = RtfFormat::LeaderThick;
        break;
    case Word::TlEq:
        pa.tabLeader = RtfFormat::LeaderEquals;
        break;
    case Word::Tx:
    case Word::Tb: {
        RtfFormat::TabStop stop;
        // Alignment and leader words stand before the \tx they belong to: \tqr\tldot\tx9000 is a
        // right tab with dots at 9000 twips. They are used up here, so a bare \tx after it is a
        // left tab without a leader. A bar tab takes neither but clears both.
        stop.position = std::clamp(param, 0, MaxTwips);
        stop.kind = w == Word::Tb ? RtfFormat::TabBar : RtfFormat::TabKind(pa.tabKind);
        stop.leader = w == Word::Tb ? RtfFormat::LeaderNone : RtfFormat::TabLeader(pa.tabLeader);
        if (pa.tabs.size() < 256)
            pa.tabs.append(stop);
        pa.tabKind = RtfFormat::TabLeft;
        pa.tabLeader = RtfFormat::LeaderNone;
        break;
    }
    case Word::Ls:
        // The list tables are skipped, so the number cannot tell what kind of list is meant; a
        // number above 0 gives bullets, and a \pn that follows can still set another style.
        pa.list = param > 0 ? QTextListFormat::ListDisc : 0;
        break;
    // special characters
    case Word::Par:
        emitParagraph();
        break;
    case Word::Line:
        character(QChar(QChar::LineSeparator));
        break;
    case Word::Tab:
    case Word::Cell:
        // With \row read as a paragraph end, a table comes out as one line per row, with a tab
        // after each cell.
        character(QChar(u'\t'));
        break;
    case Word::EmDash:
        character(QChar(0x2014));
        break;
    case Word::EnDash:
        character(QChar(0x2013));
        break;
    case Word::EmSpace:
        character(QChar(0x2003));
        break;
    case Word::EnSpace:
        character(QChar(0x2002));
        break;
    case Word::Bullet:
        character(QChar(0x2022));
        break;
    case Word::LQuote:
        character(QChar(0x2018));
        break;
    case Word::RQuote:
        character(QChar(0x2019));
        break;
    case Word::LDblQuote:
        character(QChar(0x201C));
        break;
    case Word::RDblQuote:
        character(QChar(0x201D));
        break;
    default:
        break; // unknown words are ignored, their text is read
    }
}

// ---- Building a QTextDocument ----

class DocumentSink : public Sink {
public:
    // With joinFirst the first paragraph flows into the block the cursor is in and leaves that
    // block's format alone, as pasted text should; loading a document passes false.
    DocumentSink(QTextCursor &cursor, bool joinFirst) : cursor(cursor), joinFirst(joinFirst) {}

    void setParser(const Parser *p) { parser = p; }

    void text(const QString &text, const CharState &ch) override
    {
        startBlock();
        QString clean = text;
        // A lone surrogate from a broken \u pair would trouble the layout.
        for (qsizetype k = 0; k < clean.size(); ++k) {
            const QChar c = clean[k];
            if (c.isHighSurrogate() && k + 1 < clean.size() && clean[k + 1].isLowSurrogate())
                ++k;
            else if (c.isSurrogate())
                clean[k] = QChar::ReplacementCharacter;
        }
        cursor.insertText(clean, format(ch));
    }

    bool picture(const Picture &p, const CharState &ch) override;

    void paragraph(const ParaState &para, const CharState &mark) override
    {
        // An empty paragraph gets its block here; one with content already has it from text() or
        // picture().
        startBlock();
        if (paragraphs > 0 || !joinFirst) {
            cursor.setBlockFormat(blockFormat(para));
            cursor.setBlockCharFormat(format(mark));
            if (para.list != 0) {
                const QTextBlock block = cursor.block();
                // An item joins the running list when the block just above belongs to it and the
                // style is the same. Numbering therefore goes on over neighbouring items and
                // starts again after an ordinary paragraph.
                if (list && listStyle == para.list && block.previous().isValid()
                    && block.previous().textList() == list) {
                    list->add(block);
                } else {
                    QTextListFormat lf;
                    lf.setStyle(QTextListFormat::Style(para.list));
                    lf.setIndent(1);
                    list = cursor.createList(lf);
                    listStyle = para.list;
                }
            }
        }
        ++paragraphs;
        // The next block waits until something follows: two paragraphs that both end in \par give
        // two blocks, not a third empty one.
        needBlock = true;
    }

private:
    void startBlock()
    {
        if (needBlock) {
            // Empty formats are passed so that the new block does not take over the format or the
            // list of the one before it.
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
            needBlock = false;
        }
    }

    // Builds the Qt format of a character state or finds it among the last 16 built. New ones go
    // to the end, so the one dropped at the front is the oldest.
    QTextCharFormat format(const CharState &ch)
    {
        for (const auto &[state, fmt] : cache) {
            if (state == ch)
                return fmt;
        }
        QTextCharFormat f;
        const QString family = parser->fontName(ch.font);
        if (!family.isEmpty())
            f.setFontFamilies(QStringList{family});
        f.setFontPointSize(ch.halfPoints / 2.0);
        if (ch.bold)
            f.setFontWeight(QFont::Bold);
        if (ch.italic)
            f.setFontItalic(true);
        if (ch.strike)
            f.setFontStrikeOut(true);
        if (ch.underline != 0)
            RtfFormat::setUnderline(f, RtfFormat::Underline(ch.underline));
        if (ch.vpos == 1)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (ch.vpos == 2)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        const QColor fg = parser->color(ch.color);
        if (fg.isValid())
            f.setForeground(fg);
        const QColor bg = parser->color(ch.highlight);
        if (bg.isValid())
            f.setBackground(bg);
        if (ch.hidden)
            f.setProperty(RtfFormat::Hidden, true);
        if (ch.protect)
            f.setProperty(RtfFormat::Protected, true);
        if (cache.size() >= 16)
            cache.erase(cache.begin());
        cache.emplace_back(ch, f);
        return f;
    }

    // Turns twips into the points the RtfFormat helpers take. With \li720\fi-360 the first line
    // starts at 18 pt and the others 18 pt further in. The tab stops come last, because
    // setTabStops() places Qt's tabs by the indents the format has at that moment.
    static QTextBlockFormat blockFormat(const ParaState &p)
    {
        QTextBlockFormat b;
        switch (p.align) {
        case 1:
            b.setAlignment(Qt::AlignRight);
            break;
        case 2:
            b.setAlignment(Qt::AlignHCenter);
            break;
        case 3:
            b.setAlignment(Qt::AlignJustify);
            break;
        default:
            b.setAlignment(Qt::AlignLeft);
        }
        // RTF's \li is the left edge of every line and \fi the first line's offset from it.
        RtfFormat::setIndents(b, {(p.li + p.fi) / 20.0, -p.fi / 20.0, p.ri / 20.0});
        RtfFormat::setSpacing(b, {p.sb / 20.0, p.sa / 20.0});
        if (p.sl != 0) {
            RtfFormat::LineSpacing spacing;
            if (p.slmult) {
                // \slmult1 counts 240 to the line and the helper 20, so \sl360 gives 30, one and a
                // half lines.
                spacing = {RtfFormat::LineMultiple, std::abs(p.sl) / 12.0};
            } else if (p.sl > 0) {
                // Without \slmult the sign picks the rule: \sl240 is at least 12 pt, \sl-240
                // exactly 12 pt.
                spacing = {RtfFormat::LineAtLeast, p.sl / 20.0};
            } else {
                spacing = {RtfFormat::LineExactly, -p.sl / 20.0};
            }
            RtfFormat::setLineSpacing(b, spacing);
        }
        if (!p.tabs.isEmpty()) {
            QList<RtfFormat::TabStop> stops = p.tabs;
            for (RtfFormat::TabStop &stop : stops)
                stop.position /= 20.0;
            RtfFormat::setTabStops(b, stops);
        }
        return b;
    }

    QTextCursor &cursor;
    bool joinFirst;
    const Parser *parser = nullptr;
    int paragraphs = 0;
    bool needBlock = false;
    QTextList *list = nullptr;
    int listStyle = 0;
    std::vector<std::pair<CharState, QTextCharFormat>> cache;
    int pictureCount = 0;
};

// Decodes the picture, works out its size, stores the image as a resource of the document and
// inserts a character that refers to it. A bitmap that cannot be read is left out, while a
// metafile with data gets a grey box in its place, so its bytes are still there to be written
// back.
bool DocumentSink::picture(const Picture &p, const CharState &ch)
{
    const QString &kind = p.kind;
    QImage image;
    bool keep = false; // the original bytes go back out unchanged
    // Kinds without a branch here, such as \macpict, keep a null image and are left out below.
    if (kind == u"pngblip" || kind == u"jpegblip") {
        image = QImage::fromData(p.data);
        // Bytes that are not what the kind says are written back as PNG instead.
        keep = *RtfPicture::formatOf(p.data) != '\0';
    } else if (kind == u"dibitmap") {
        image = RtfPicture::fromDib(p.data);
    } else if (kind == u"wmetafile") {
        image = RtfPicture::fromWmf(p.data);
        keep = true;
    } else if (kind == u"emfblip") {
        image = RtfPicture::fromEmf(p.data);
        keep = true;
    } else if (p.kind.isEmpty()) {
        image = QImage::fromData(p.data); // no kind given: whatever the bytes are
    }
    // A picture of absurd dimensions is damage, not a picture: PNG could not even hold it.
    if (!image.isNull() && (image.width() > MaxPictureSide || image.height() > MaxPictureSide))
        image = QImage();
    const bool metafile = kind == u"wmetafile" || kind == u"emfblip";
    if (image.isNull() && !(metafile && !p.data.isEmpty()))
        return false; // unreadable data: the picture is left out

    // The size shown, in points; a bitmap without a goal size shows its pixels at 96 dpi.
    double width = 0;
    double height = 0;
    if (p.goalw > 0 && p.goalh > 0) {
        width = p.goalw / 20.0;
        height = p.goalh / 20.0;
    } else if (metafile) {
        // Metafile sizes are in hundredths of a millimetre: 2540 is one inch, 72 pt.
        width = p.picw * 72.0 / 2540.0;
        height = p.pich * 72.0 / 2540.0;
    } else if (!image.isNull()) {
        width = RtfFormat::toPoints(image.width());
        height = RtfFormat::toPoints(image.height());
    }
    width = width * p.scalex / 100.0;
    height = height * p.scaley / 100.0;
    if (image.isNull()) {
        const int w = std::clamp(int(RtfFormat::toPixels(width)), 1, MaxPlaceholder);
        const int h = std::clamp(int(RtfFormat::toPixels(height)), 1, MaxPlaceholder);
        image = QImage(w, h, QImage::Format_RGB32);
        image.fill(QColor(0xD0, 0xD0, 0xD0));
    }
    // A side can still be 0, as for a metafile without \picw; the size then comes from the image's
    // pixels.
    if (width <= 0 || height <= 0) {
        width = RtfFormat::toPoints(image.width());
        height = RtfFormat::toPoints(image.height());
    }

    QTextDocument *doc = cursor.document();
    QUrl name;
    // The count starts anew with each sink, so in a document that already holds pictures the taken
    // names are passed over. Reusing one would replace the image an older picture shows.
    do {
        name = QUrl(QStringLiteral("rtfimage:%1").arg(++pictureCount));
    } while (doc->resource(QTextDocument::ImageResource, name).isValid());
    doc->addResource(QTextDocument::ImageResource, name, image);

    QTextImageFormat f;
    // The text state is merged in, so a picture in hidden or protected text carries those marks
    // too.
    f.merge(format(ch));
    f.setObjectType(QTextFormat::ImageObject);
    f.setName(name.toString());
    RtfFormat::setPictureSize(f, {std::min(width, double(MaxTwips) / 20), std::min(height, double(MaxTwips) / 20)});
    if (keep) {
        f.setProperty(RtfFormat::PictureData, p.data);
        QString words = u'\\' + kind;
        // A kind without a number is written back without one, and a size the RTF left out is
        // filled from the image's pixels.
        if (p.kindParam >= 0)
            words += QString::number(p.kindParam);
        words += QStringLiteral("\\picw%1\\pich%2").arg(p.picw > 0 ? p.picw : image.width())
                     .arg(p.pich > 0 ? p.pich : image.height());
        f.setProperty(RtfFormat::PictureKind, words);
    }
    startBlock();
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), f);
    return true;
}

// ---- Plain text ----

class PlainSink : public Sink {
public:
    void text(const QString &text, const CharState &) override
    {
        for (QChar c : text) {
            if (c == QChar::LineSeparator)
                current.append(u'\n');
            else if (c == QChar::Nbsp)
                current.append(u' ');
            else
                current.append(c);
        }
    }
    // Adds no text, but returning true makes the parser count the paragraph as having content, so
    // a last paragraph with nothing but a picture still gives its line.
    bool picture(const Picture &p, const CharState &) override { return !p.data.isEmpty(); }
    void paragraph(const ParaState &, const CharState &) override
    {
        // The line end goes between paragraphs, so none follows the last one, and an empty
        // paragraph still makes an empty line.
        if (paragraphs > 0)
            out.append(u'\n');
        out.append(current);
        current.clear();
        ++paragraphs;
    }

    QString out;
    QString current;
    int paragraphs = 0;
};

// Plain text without the control characters RTF cannot hold (tabs and line ends stay) and
// without Qt's own structure marks, with its line ends as "\n".
QString cleanPlain(QString text)
{
    // The pair goes first, or a CR LF would become two line ends.
    text.replace(u"\r\n"_qs, u"\n"_qs);
    text.replace(u'\r', u'\n');
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFDD0 || u == 0xFDD1
            || u == QChar::ObjectReplacementCharacter;
    });
    return text;
}

// Bytes that are valid UTF-8 throughout are taken as such. A single wrong sequence, such as 0xE9
// followed by a space, makes the whole text be read again as code page 1252. hasError() has its
// answer only after decode() has run.
QString decodePlain(const QByteArray &data)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return cleanPlain(text);
    return cleanPlain(Cp1252::decode(data));
}

// Sink and parser need each other: the parser takes the sink when it is made, and the sink must
// have the parser before run(), because format() asks it for font names and colours.
void readInto(QTextCursor &cursor, QStringView text, bool rawBytes, bool joinFirst)
{
    DocumentSink sink(cursor, joinFirst);
    Parser parser(text, rawBytes, sink);
    sink.setParser(&parser);
    parser.run();
}

// Loading is not an edit: undo is off meanwhile and then goes back to its former setting. The
// modified flag is cleared last, since filling the document sets it.
void readDocument(QStringView text, bool rawBytes, QTextDocument *document)
{
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    readInto(cursor, text, rawBytes, false);
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
    document->setModified(false);
}

} // namespace

bool isRtf(QStringView text)
{
    return trimmedStart(text).startsWith(u"{\\rtf");
}

bool isRtf(const QByteArray &data)
{
    qsizetype k = 0;
    if (data.startsWith("\xEF\xBB\xBF"))
        k = 3;
    while (k < data.size() && QChar::isSpace(uchar(data[k])))
        ++k;
    return data.mid(k, 5) == "{\\rtf";
}

void read(const QString &text, QTextDocument *document)
{
    if (!isRtf(text)) {
        document->setPlainText(cleanPlain(text));
        document->setModified(false);
        return;
    }
    readDocument(text, false, document);
}

void read(const QByteArray &data, QTextDocument *document)
{
    if (!isRtf(data)) {
        document->setPlainText(decodePlain(data));
        document->setModified(false);
        return;
    }
    // Latin-1 turns each byte into the character of the same number, which is what rawBytes
    // expects; the parser applies the code page later, as the header and the fonts name it.
    readDocument(QString::fromLatin1(data), true, document);
}

void insert(QTextCursor &cursor, const QString &text)
{
    // Removing the selection and inserting the text form one edit block, so a single undo takes
    // both back.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    if (isRtf(text))
        readInto(cursor, text, false, true);
    else
        cursor.insertText(cleanPlain(text));
    cursor.endEditBlock();
}

void insert(QTextCursor &cursor, const QByteArray &data)
{
    if (!isRtf(data)) {
        insert(cursor, decodePlain(data));
        return;
    }
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    readInto(cursor, QString::fromLatin1(data), true, true);
    cursor.endEditBlock();
}

QString plainText(const QString &text)
{
    if (!isRtf(text)) {
        // These are the replacements PlainSink makes as well, so both ways give "\n" line ends and
        // ordinary spaces.
        QString out = cleanPlain(text);
        out.replace(QChar::Nbsp, u' ');
        out.replace(QChar::ParagraphSeparator, u'\n');
        out.replace(QChar::LineSeparator, u'\n');
        return out;
    }
    PlainSink sink;
    Parser parser(text, false, sink);
    parser.run();
    if (!sink.current.isEmpty())
        sink.paragraph({}, {});
    return sink.out;
}

QStringList plainLines(const QString &text)
{
    const QString plain = plainText(text);
    // Splitting an empty string would give a list with one empty line.
    if (plain.isEmpty())
        return {};
    return plain.split(u'\n');
}

QString plainText(const QTextDocument *document)
{
    // Qt has already turned block ends, line separators and no-break spaces into plain characters;
    // the marks of the pictures are still in the text.
    QString out = document->toPlainText();
    out.remove(QChar::ObjectReplacementCharacter);
    return out;
}

bool isBlank(const QTextDocument *document)
{
    // The raw text keeps a picture's object mark, which lies above 0x20, so a document with
    // nothing but a picture is not blank. A no-break space counts as content too.
    const QString raw = document->toRawText();
    return std::all_of(raw.begin(), raw.end(), [](QChar c) {
        return c.unicode() <= 0x20 || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
    });
}

bool isBlank(const QString &text)
{
    if (!isRtf(text))
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0x20; });
    // The RTF is read into a scratch document so that pictures count here as well, while
    // formatting words alone leave the text blank.
    QTextDocument document;
    read(text, &document);
    return isBlank(&document);
}

} // namespace Rtf
