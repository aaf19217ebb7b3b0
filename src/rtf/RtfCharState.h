#pragma once
#include <QStringView>
#include <array>

// What the reader and the writer of the codec both keep of the text's character formatting,
// and the control words of the underline kinds they share. Not part of the codec's interface.
namespace Rtf::detail {

struct CharState {
    int font = -1; // an index of the font table; -1: the default font (\deff)
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    bool protect = false;
    int underline = 0; // an RtfFormat::Underline
    int vpos = 0; // 1 superscript, 2 subscript
    int color = 0; // an index of the colour table; 0: automatic
    int highlight = 0;
    bool operator==(const CharState &) const = default;
};

// The control word of each underline kind, by RtfFormat::Underline code.
inline constexpr std::array<const char16_t *, 10> UnderlineWords = {
    u"ulnone", u"ul", u"ulw", u"uldb", u"uld", u"uldash", u"uldashd", u"uldashdd", u"ulwave", u"ulth"};

// The underline kind a control word sets: its own, or, for RTF's kinds the rich edit does not
// have, the nearest one; -1 for any other word.
inline int underlineKind(QStringView word)
{
    for (int k = 0; k < int(UnderlineWords.size()); ++k)
        if (word == QStringView(UnderlineWords[k]))
            return k;
    static constexpr struct {
        const char16_t *word;
        int kind;
    } nearest[] = {{u"ulthd", 4},     {u"ulldash", 5},    {u"ulthdash", 5},    {u"ulthldash", 5},
                   {u"ulthdashd", 6}, {u"ulthdashdd", 7}, {u"ulhwave", 8},     {u"ululdbwave", 8}};
    for (const auto &n : nearest)
        if (word == QStringView(n.word))
            return n.kind;
    return -1;
}

} // namespace Rtf::detail
