// Value conversion, display and comparison shared by the parts of Dataset.
#include "DatasetInternal.h"

#include "DinheiroBanco.h"
#include "myProcsNumeros.h"
#include "AppError.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <optional>

namespace DatasetDetail {

QString lower(const QString &s) { return s.toLower(); }

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

bool isTemporal(QMetaType t)
{
    const int id = t.id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime || id == QMetaType::QTime;
}

bool isNumericType(int id)
{
    switch (id) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isIntegerType(int id)
{
    return isNumericType(id) && id != QMetaType::Double && id != QMetaType::Float;
}


// A date/time that the server holds as zero, or that did not convert, reads as null; so does
// the zero date of the original program (30/12/1899, at midnight for a date-time).
bool readsAsNull(const QVariant &v)
{
    if (v.isNull())
        return true;
    switch (v.metaType().id()) {
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        return !d.isValid() || d == kZeroDate;
    }
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        return !t.isValid() || t == kZeroDate.startOfDay();
    }
    case QMetaType::QTime:
        return !v.toTime().isValid();
    default:
        return false;
    }
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.metaType() == b.metaType())
        return a == b;
    return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
}


// Number formatted with "." thousands and "," decimals by a format such as "#,##0.00" or
// "R$ ###,##0.00". The number shown is the value rounded to the format's decimals by the
// program's one rule (myProcs::TBRound: the decimal value, halves away from zero), so a money
// cell shows what Dinheiro::deReais makes of it (1.005 is "1,01", 0.285 "0,29"), cells add up to
// the totals beside them, and no "-0,00" is shown. A value beyond 64-bit whole numbers at that
// place is written by the locale as it is.
QString formatNumber(double v, const QString &fmt)
{
    int first = -1, last = -1;
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (c == u'#' || c == u'0' || ((c == u',' || c == u'.') && first >= 0)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return QString::number(v);
    const QString prefix = fmt.left(first);
    const QString suffix = fmt.mid(last + 1);
    const QString body = fmt.mid(first, last - first + 1);
    const int dot = body.indexOf(u'.');
    const int decimals = dot < 0 ? 0 : int(body.size() - dot - 1);
    const bool thousands = body.left(dot < 0 ? body.size() : dot).contains(u',');
    const std::optional<qint64> arredondado = decimals <= 18 ? myProcs::TBRoundInteiro(v, decimals) : std::nullopt;
    if (!arredondado) {
        QLocale loc(QLocale::Portuguese, QLocale::Brazil);
        if (!thousands)
            loc.setNumberOptions(QLocale::OmitGroupSeparator);
        return prefix + loc.toString(v, 'f', decimals) + suffix;
    }
    const quint64 n = *arredondado < 0 ? quint64(0) - quint64(*arredondado) : quint64(*arredondado);
    QString digitos = QString::number(n).rightJustified(decimals + 1, u'0');
    const QString fracao = digitos.right(decimals);
    const QString inteiro = digitos.left(digitos.size() - decimals);
    QString texto;
    texto.reserve(inteiro.size() + inteiro.size() / 3 + decimals + 2);
    if (*arredondado < 0)
        texto.append(u'-');
    for (qsizetype i = 0; i < inteiro.size(); ++i) {
        if (thousands && i > 0 && (inteiro.size() - i) % 3 == 0)
            texto.append(u'.');
        texto.append(inteiro.at(i));
    }
    if (decimals > 0)
        texto += u',' + fracao;
    return prefix + texto + suffix;
}

QString delphiToQtDateFormat(QString fmt)
{
    fmt.replace(QStringLiteral("mm"), QStringLiteral("MM"));
    fmt.replace(QStringLiteral("nn"), QStringLiteral("mm"));
    return fmt;
}

// The value as the user sees it without a format of its own (pt_BR dates, decimal comma).
QString defaultDisplay(const QVariant &v) { return myProcs::TextoExibicao(v); }

// Text typed or stored for a date: "dd/MM/yyyy" (or `withTime` when given), then ISO.
QDateTime dateTimeFromText(const QString &s, const QString &withTime)
{
    QDateTime dt;
    if (!withTime.isEmpty())
        dt = QDateTime::fromString(s, withTime);
    if (!dt.isValid())
        dt = QDate::fromString(s, QStringLiteral("dd/MM/yyyy")).startOfDay();
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    return dt;
}

namespace {

[[noreturn]] void refuse(const QString &caption, const QString &problem)
{
    throw EFieldValueError(caption, problem);
}

QString shown(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QTime:
        return defaultDisplay(v);
    default:
        return v.toString();
    }
}

// The first and last days a DATE or DATETIME column keeps.
const QDate kFirstDate{1000, 1, 1};
const QDate kLastDate{9999, 12, 31};

// A time of day written "hh:mm:ss", "hh:mm" (one-digit hours too) or as digits "hhmmss", "hhmm".
QTime timeOfDay(const QString &s)
{
    for (const char *format : {"hh:mm:ss", "hh:mm:ss.zzz", "hh:mm", "h:mm:ss", "h:mm", "hhmmss", "hhmm"}) {
        const QTime t = QTime::fromString(s, QLatin1String(format));
        if (t.isValid())
            return t;
    }
    return {};
}

// 2^63: the first double beyond a signed 64-bit integer.
constexpr double kTwoTo63 = 9223372036854775808.0;

// The significant digits a double keeps for any decimal text.
constexpr int kDoubleDigits = 15;

// Significant digits of a number written with digits and one decimal comma: leading zeros and
// the decimals' trailing zeros do not count ("0,0500" has one).
int significantDigits(const QString &s)
{
    const qsizetype comma = s.indexOf(u',');
    QString inteiros = comma < 0 ? s : s.left(comma);
    QString decimais = comma < 0 ? QString() : s.mid(comma + 1);
    inteiros.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    decimais.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    while (decimais.endsWith(u'0'))
        decimais.chop(1);
    QString todos = inteiros + decimais;
    qsizetype zeros = 0;
    while (zeros < todos.size() && todos.at(zeros) == u'0')
        ++zeros;
    return int(todos.size() - zeros);
}

} // namespace

// Converts a value assigned to a column into the column's type. A value the column cannot
// hold (text that does not read, a number beyond the type's range, a fraction for an integer,
// a date or time that does not exist) throws EFieldValueError naming `caption()`, asked only then.
QVariant convertForColumn(const QVariant &v, QMetaType type, const std::function<QString()> &caption, bool sqlTime)
{
    if (v.isNull() || !v.isValid())
        return QVariant();
    if (DinheiroBanco::ehDinheiro(v)) // money goes in as the number the column holds
        return convertForColumn(DinheiroBanco::valor(v.value<Dinheiro>()), type, caption, sqlTime);
    const int id = type.id();
    const int vid = v.metaType().id();
    auto bad = [&]() -> QVariant { refuse(caption(), QStringLiteral("'%1' não é um valor válido.").arg(shown(v))); };
    auto outOfRange = [&]() -> QVariant {
        refuse(caption(), QStringLiteral("'%1' está fora dos limites deste campo.").arg(shown(v)));
    };
    switch (id) {
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // A date column takes the date of a date-time, and of a text its first ten characters.
        const bool dateOnly = id == QMetaType::QDate;
        QDateTime dt;
        if (vid == QMetaType::QDateTime)
            dt = v.toDateTime();
        else if (vid == QMetaType::QDate)
            dt = v.toDate().startOfDay();
        else if (vid == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            dt = dateOnly ? dateTimeFromText(s.left(10), {}) : dateTimeFromText(s, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            if (!dt.isValid())
                refuse(caption(), QStringLiteral("'%1' não é uma data válida.").arg(s));
        } else
            return bad();
        // An empty date (a null QDate) and the zero date are stored as NULL.
        if (!dt.isValid() || dt.date() == kZeroDate)
            return QVariant();
        if (dt.date() < kFirstDate || dt.date() > kLastDate)
            return outOfRange();
        return dateOnly ? QVariant(dt.date()) : QVariant(dt);
    }
    case QMetaType::QTime: {
        QTime t;
        if (vid == QMetaType::QTime)
            t = v.toTime();
        else if (vid == QMetaType::QDateTime)
            t = v.toDateTime().time();
        else if (vid == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            t = QTime::fromString(s, QStringLiteral("hh:mm:ss"));
            if (!t.isValid())
                t = QTime::fromString(s, QStringLiteral("hh:mm"));
            if (!t.isValid())
                refuse(caption(), QStringLiteral("'%1' não é uma hora válida.").arg(s));
        } else
            return bad();
        return t.isValid() ? QVariant(t) : QVariant();
    }
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: {
        // A whole number held as a double fits a 64-bit integer only below 2^63.
        auto fromDouble = [&](double d) -> qint64 {
            if (std::isnan(d) || (std::isfinite(d) && d != std::floor(d)))
                bad();
            if (!(d >= -kTwoTo63 && d < kTwoTo63))
                outOfRange();
            return qint64(d);
        };
        qint64 n = 0;
        if (vid == QMetaType::Double || vid == QMetaType::Float) {
            n = fromDouble(v.toDouble());
        } else if (vid == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            bool ok = false;
            n = s.toLongLong(&ok);
            if (!ok) {
                // a whole number too long for 64 bits, one written with an exponent, or with a
                // decimal comma (pt_BR, as typed money is read): "2,0" is 2, "1.000" is no number
                const std::optional<double> lido = myProcs::LeValorMoeda(s);
                if (!lido) {
                    static const QRegularExpression digitos(QStringLiteral("^[+-]?[0-9]+$"));
                    if (digitos.match(s).hasMatch())
                        return outOfRange();
                    return bad();
                }
                n = fromDouble(*lido);
            }
        } else if (vid == QMetaType::ULongLong || vid == QMetaType::ULong || vid == QMetaType::UInt) {
            const quint64 u = v.toULongLong();
            if (u > quint64(std::numeric_limits<qint64>::max()))
                return outOfRange();
            n = qint64(u);
        } else {
            bool ok = false;
            n = v.toLongLong(&ok);
            if (!ok)
                return bad();
        }
        if (!integerFits(type, n))
            return outOfRange();
        return QVariant(n);
    }
    case QMetaType::Double: case QMetaType::Float: {
        double d = 0;
        bool ok = false;
        if (vid == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            // Typed text, read as typed money is (pt_BR: decimal comma, no thousands point, so
            // "1.500" is refused rather than taken for 1.5), without an exponent and within the
            // digits a double keeps.
            const std::optional<double> lido = myProcs::LeValorMoeda(s);
            if (!lido || s.contains(u'e', Qt::CaseInsensitive)) {
                if (s.contains(u'.'))
                    refuse(caption(),
                           QStringLiteral("'%1' não é um valor válido. Use a vírgula para os decimais.").arg(s));
                return bad();
            }
            if (significantDigits(s) > kDoubleDigits)
                return outOfRange();
            d = *lido;
        } else {
            d = v.toDouble(&ok);
            if (!ok)
                return bad();
        }
        if (std::isnan(d))
            return bad();
        if (std::isinf(d) || (id == QMetaType::Float && std::fabs(d) > double(std::numeric_limits<float>::max())))
            return outOfRange();
        return d;
    }
    case QMetaType::QString:
        if (sqlTime && vid != QMetaType::QTime && vid != QMetaType::QDateTime && vid != QMetaType::QDate) {
            // A time of day as text: kept as written when it is one.
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            if (!timeOfDay(s).isValid())
                refuse(caption(), QStringLiteral("'%1' não é uma hora válida.").arg(s));
            return s;
        }
        if (vid == QMetaType::QByteArray)
            return QString::fromUtf8(v.toByteArray());
        if (vid == QMetaType::QDate || vid == QMetaType::QDateTime || vid == QMetaType::QTime)
            return v; // kept typed; written as a date literal
        return v.toString();
    case QMetaType::QByteArray:
        if (vid == QMetaType::QString)
            return v.toString().toUtf8();
        return v.toByteArray();
    default:
        return v;
    }
}

namespace {
bool hasCombiningMark(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x0300 && c.category() == QChar::Mark_NonSpacing)
            return true;
    return false;
}
} // namespace

// Compares a row value with a searched value the way locate and the filter do.
int compareValues(const QVariant &a, const QVariant &b, bool caseInsensitive, bool *comparable)
{
    *comparable = true;
    const int ta = a.metaType().id(), tb = b.metaType().id();
    if (isNumericType(ta) || isNumericType(tb)) {
        // A whole key against its text (a lookup's value) compares as whole numbers: past 2^53 a
        // double would take a key for its neighbour.
        auto inteiro = [](const QVariant &v, int t, bool *ok) -> qint64 {
            if (isIntegerType(t)) {
                *ok = true;
                return v.toLongLong();
            }
            return t == QMetaType::QString ? v.toString().trimmed().toLongLong(ok) : (*ok = false, 0);
        };
        bool ia = false, ib = false;
        const qint64 xa = inteiro(a, ta, &ia), xb = inteiro(b, tb, &ib);
        if (ia && ib)
            return xa < xb ? -1 : (xa > xb ? 1 : 0);
        bool oka = false, okb = false;
        const double da = ta == QMetaType::QString ? a.toString().trimmed().toDouble(&oka) : a.toDouble(&oka);
        const double db = tb == QMetaType::QString ? b.toString().trimmed().toDouble(&okb) : b.toDouble(&okb);
        if (oka && okb)
            return da < db ? -1 : (da > db ? 1 : 0);
    }
    if (isTemporal(a.metaType()) || isTemporal(b.metaType())) {
        auto toDt = [](const QVariant &v) -> QDateTime {
            switch (v.metaType().id()) {
            case QMetaType::QDate: return v.toDate().startOfDay();
            case QMetaType::QDateTime: return v.toDateTime();
            case QMetaType::QTime: return QDateTime(QDate(2000, 1, 1), v.toTime());
            default: {
                const QString s = v.toString().trimmed();
                QDateTime dt = dateTimeFromText(s, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
                if (!dt.isValid()) {
                    const QTime t = QTime::fromString(s, QStringLiteral("hh:mm:ss"));
                    if (t.isValid())
                        dt = QDateTime(QDate(2000, 1, 1), t);
                }
                return dt;
            }
            }
        };
        const QDateTime x = toDt(a), y = toDt(b);
        if (x.isValid() && y.isValid())
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    const QString sa = a.toString(), sb = b.toString();
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const int r = QString::compare(sa, sb, cs);
    // An accent may be written as one letter ("é") or as the letter and a combining mark (what
    // some keyboards and pasted texts give): both are the same text.
    if (r != 0 && (hasCombiningMark(sa) || hasCombiningMark(sb)))
        return QString::compare(sa.normalized(QString::NormalizationForm_C), sb.normalized(QString::NormalizationForm_C), cs);
    return r;
}

// SQL LIKE: "%" any run, "_" one character, "\" escapes the next one.
bool likeMatch(const QString &text, const QString &pattern, bool caseInsensitive)
{
    QString rx;
    rx.reserve(pattern.size() * 2 + 4);
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\' && i + 1 < pattern.size()) {
            rx += QRegularExpression::escape(QString(pattern[++i]));
        } else if (c == u'%') {
            rx += QStringLiteral(".*");
        } else if (c == u'_') {
            rx += u'.';
        } else {
            rx += QRegularExpression::escape(QString(c));
        }
    }
    QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                          QRegularExpression::DotMatchesEverythingOption
                              | (caseInsensitive ? QRegularExpression::CaseInsensitiveOption
                                                 : QRegularExpression::NoPatternOption));
    return re.match(text).hasMatch();
}

} // namespace DatasetDetail

bool integerFits(QMetaType type, qint64 v)
{
    switch (type.id()) {
    case QMetaType::Char:
    case QMetaType::SChar:
        return v >= std::numeric_limits<qint8>::min() && v <= std::numeric_limits<qint8>::max();
    case QMetaType::UChar:
        return v >= 0 && v <= std::numeric_limits<quint8>::max();
    case QMetaType::Short:
        return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
    case QMetaType::UShort:
        return v >= 0 && v <= std::numeric_limits<quint16>::max();
    case QMetaType::Int:
        return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
    case QMetaType::UInt:
        return v >= 0 && v <= qint64(std::numeric_limits<quint32>::max());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return v >= 0;
    default:
        return type.sizeOf() >= 8 || (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max());
    }
}

EFieldValueError::EFieldValueError(const QString &caption, const QString &problem)
    : EDatabaseError(caption + QStringLiteral(": ") + problem), m_caption(caption), m_problem(problem)
{
}
