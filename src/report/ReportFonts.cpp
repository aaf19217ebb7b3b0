/*
 * Maps the font families named in layouts to replacements and builds ready-to-use fonts from them.
 * Both the lookup and the font builder search one constant table by name, and a family it does not
 * hold passes through unchanged. Installing the table hands the same pairs to Qt once per run.
 */
#include "ReportFonts.h"

#include <QHash>

namespace {

struct Substitution
{
    const char *family;
    const char *replacement;
    QFont::Weight weight; // the weight the family itself carries (Arial Black is black)
};

// Liberation Sans/Serif/Mono are metric-compatible with Arial, Times New Roman and Courier New.
const Substitution kTable[] = {
    {"Arial", "Liberation Sans", QFont::Normal},
    {"Arial Black", "Liberation Sans", QFont::Black},
    {"Arial Narrow", "Liberation Sans Narrow", QFont::Normal},
    {"Helvetica", "Liberation Sans", QFont::Normal},
    {"MS Sans Serif", "Liberation Sans", QFont::Normal},
    {"Microsoft Sans Serif", "Liberation Sans", QFont::Normal},
    {"Segoe UI", "Liberation Sans", QFont::Normal},
    {"Calibri", "Liberation Sans", QFont::Normal},
    {"Tahoma", "DejaVu Sans", QFont::Normal},
    {"Verdana", "DejaVu Sans", QFont::Normal},
    {"Times New Roman", "Liberation Serif", QFont::Normal},
    {"Courier New", "Liberation Mono", QFont::Normal},
};

// Whole names are compared, so "Arial Black" never stops at the "Arial" entry.
const Substitution *find(const QString &family)
{
    for (const Substitution &s : kTable)
        if (family.compare(QLatin1String(s.family), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

} // namespace

namespace ReportFonts {

QString substitute(const QString &family)
{
    const Substitution *s = find(family);
    return s ? QString::fromLatin1(s->replacement) : family;
}

QFont font(const QString &family, double points, bool bold, bool italic)
{
    QFont f(substitute(family));
    f.setPointSizeF(points);
    // The weight is looked up by the layout's own family: the replacement's name has lost it,
    // since Arial and Arial Black both become Liberation Sans.
    const Substitution *s = find(family);
    QFont::Weight weight = s ? s->weight : QFont::Normal;
    // Bold only raises the weight: Arial goes from Normal to Bold, while Arial Black stays Black.
    if (bold && weight < QFont::Bold)
        weight = QFont::Bold;
    f.setWeight(weight);
    f.setItalic(italic);
    f.setKerning(false); // the layouts were measured without kerning
    return f;
}

void install()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (const Substitution &s : kTable)
        QFont::insertSubstitution(QString::fromLatin1(s.family), QString::fromLatin1(s.replacement));
}

} // namespace ReportFonts
