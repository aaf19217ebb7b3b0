/*
 * Converts names, dates, MIME types and JSON between the client's forms and those of the service,
 * and masks credentials in traffic text. The functions keep no state between calls apart from
 * constant tables and patterns. Dates are read in layers: digits takes numbers at fixed positions,
 * readDate and readTime build on it, and GDDateToDateTime combines them. The JSON functions move a
 * Scanner over the raw bytes, because QJsonObject would lose the order of the members.
 * objectMembersInOrder checks its text first, while the array functions need text already known to
 * be valid.
 */
#include "DriveRotinas.h"

#include <algorithm>
#include <cctype>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace GoogleDrive {

QString ClearString(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 32)
            out.append(c);
    return out;
}

QByteArray urlEncodePlus(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    // Room for the worst case, in which each byte becomes three characters.
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        // Plain char may be signed, and a byte above 127 would then give a negative index into
        // hex. For "é" the bytes C3 and A9 become "%C3%A9": C3 shifted right by 4 is 12, the digit
        // C, and its low half is 3.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-'
            || c == '_' || c == '~') {
            out.append(char(c));
        } else if (c == ' ') {
            out.append('+');
        } else {
            out.append('%');
            out.append(hex[c >> 4]);
            out.append(hex[c & 0x0F]);
        }
    }
    return out;
}

QDateTime LocalDateTimeToUTC(const QDateTime &local)
{
    if (!local.isValid())
        return {};
    // The offset of the local zone at that moment, in whole seconds.
    const QDateTime asLocal(local.date(), local.time(), Qt::LocalTime);
    const int offset = asLocal.offsetFromUtc();
    // Takes the same clock fields as if they were UTC, then removes the offset. At UTC-3 the
    // offset is -10800, so 12:00 gains 10800 seconds and becomes 15:00.
    QDateTime utc(local.date(), local.time(), Qt::UTC);
    return utc.addSecs(-offset);
}

QDateTime UTCDateTimeToLocal(const QDateTime &utc)
{
    if (!utc.isValid())
        return {};
    // The fields are taken as UTC whatever time specification the argument carries.
    return QDateTime(utc.date(), utc.time(), Qt::UTC).toLocalTime();
}

QString DateTimeToGDDate(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    QString text = value.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QTime t = value.time();
    // Leaving out midnight loses nothing on the way back, since GDDateToDateTime reads a date
    // alone as 00:00.
    if (t != QTime(0, 0))
        text += QLatin1Char('T') + t.toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char('Z');
    return text;
}

namespace {

// The digits at the given 1-based positions as a number; false when one is not a digit or
// lies past the end.
bool digits(QStringView text, int from, int count, int &value)
{
    value = 0;
    for (int i = from - 1; i < from - 1 + count; ++i) {
        // isDigit also accepts digits of other scripts, which the comparison with '9' keeps out.
        // For "2024-03-05" with from 6 and count 2, the loop reads indexes 5 and 6, and value goes
        // from 0 to 3.
        if (i >= text.size() || !text.at(i).isDigit() || text.at(i).unicode() > '9')
            return false;
        value = value * 10 + (text.at(i).unicode() - '0');
    }
    return true;
}

// Vazio means too short to hold a value, and Erro means long enough but not readable.
// GDDateToDateTime needs the difference after the "T".
enum class Parte { Lido, Vazio, Erro };

Parte readDate(QStringView text, QDate &date)
{
    if (text.size() < 8)
        return Parte::Vazio;
    int y = 0, m = 0, d = 0;
    // A dash at index 4 selects the dashed layout, whose month and day start at positions 6 and 9
    // and not 5 and 7. One-digit parts fail: in "2024-3-5" position 7 is a dash, so the result is
    // Erro.
    const bool dashed = text.indexOf(QLatin1Char('-')) == 4;
    const bool ok = dashed ? digits(text, 1, 4, y) && digits(text, 6, 2, m) && digits(text, 9, 2, d)
                           : digits(text, 1, 4, y) && digits(text, 5, 2, m) && digits(text, 7, 2, d);
    if (!ok)
        return Parte::Erro;
    // QDate checks the calendar, so 2024-02-30 is refused although all its digits are readable.
    date = QDate(y, m, d);
    return date.isValid() ? Parte::Lido : Parte::Erro;
}

Parte readTime(QStringView text, QTime &time)
{
    if (text.size() < 6)
        return Parte::Vazio;
    int h = 0, n = 0, s = 0;
    const bool colons = text.indexOf(QLatin1Char(':')) == 2;
    // Only the six digits are looked at; whatever follows is ignored. From "12:34:56.789Z" this
    // gives 12, 34 and 56.
    const bool ok = colons ? digits(text, 1, 2, h) && digits(text, 4, 2, n) && digits(text, 7, 2, s)
                           : digits(text, 1, 2, h) && digits(text, 3, 2, n) && digits(text, 5, 2, s);
    if (!ok)
        return Parte::Erro;
    time = QTime(h, n, s);
    return time.isValid() ? Parte::Lido : Parte::Erro;
}

const QDate kDiaZero(1899, 12, 30); // the day of a time without a date

} // namespace

QDateTime GDDateToDateTime(const QString &text)
{
    QDate date;
    QTime time(0, 0);
    const qsizetype t = text.indexOf(QLatin1Char('T'));
    if (t >= 0) {
        if (readDate(QStringView(text).left(t), date) != Parte::Lido)
            return {};
        // Only Erro is refused here. After "2024-03-05T" there is no time to read, so readTime
        // answers Vazio and the preset midnight stands.
        if (readTime(QStringView(text).mid(t + 1), time) == Parte::Erro)
            return {};
        return QDateTime(date, time, Qt::UTC);
    }
    if (text.size() == 8 || text.size() == 10) {
        if (readDate(text, date) != Parte::Lido)
            return {};
        return QDateTime(date, QTime(0, 0), Qt::UTC);
    }
    if (readTime(text, time) != Parte::Lido)
        return {};
    return QDateTime(kDiaZero, time, Qt::UTC);
}

QString GExtToMIME(const QString &fileName)
{
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // The dot counts only after the last separator, so a dot in a folder name is no extension. In
    // "a.b/Report.CSV" the slash is at 3 and the dot at 10, which gives ".csv"; "a.b/Report" gives
    // none.
    const QString ext = dot > slash ? fileName.mid(dot).toLower() : QString();
    static const QList<QPair<QStringList, QString>> map = {
        {{".csv"}, "text/csv"},
        {{".tsv", ".tab"}, "text/tab-separated-values"},
        {{".htm", ".html"}, "text/html"},
        {{".doc"}, "application/msword"},
        {{".docx"}, "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {{".ods"}, "application/x-vnd.oasis.opendocument.spreadsheet"},
        {{".odt"}, "application/vnd.oasis.opendocument.text"},
        {{".rtf"}, "application/rtf"},
        {{".sxw"}, "application/vnd.sun.xml.writer"},
        {{".txt"}, "text/plain"},
        {{".xls"}, "application/vnd.ms-excel"},
        {{".xlsx"}, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {{".pdf"}, "application/pdf"},
        {{".ppt", ".pps"}, "application/vnd.ms-powerpoint"},
    };
    for (const auto &entry : map)
        if (entry.first.contains(ext))
            return entry.second;
    return QStringLiteral("application/octet-stream");
}

// Without a "?" the whole text is searched as a query. The name must match exactly, an empty value
// is passed over, and the value is returned undecoded: "x?id=7&exportFormat=pdf" gives ".pdf".
QString exportExtensionOfUrl(const QString &url)
{
    const qsizetype q = url.indexOf(QLatin1Char('?'));
    const QString query = q >= 0 ? url.mid(q + 1) : url;
    for (const QString &pair : query.split(QLatin1Char('&'))) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq >= 0 && pair.left(eq) == QLatin1String("exportFormat") && eq + 1 < pair.size())
            return QLatin1Char('.') + pair.mid(eq + 1);
    }
    return {};
}

namespace {

// A small scanner over a JSON text already known to be valid.
struct Scanner
{
    // Held by reference, so the byte array must outlive the scanner.
    const QByteArray &s;
    // The cursor shared by all the methods: each starts reading at i and leaves it after what it
    // consumed. Nested scans work because they move this same cursor.
    qsizetype i = 0;

    void ws()
    {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
            ++i;
    }
    QByteArray string()
    {
        const qsizetype start = i;
        skipString();
        return s.mid(start, i - start);
    }
    void skipString()
    {
        ++i;
        // A backslash takes the next byte with it, so an escaped quote does not end the string. On
        // text cut short, i may pass the end of s.
        while (i < s.size() && s[i] != '"')
            i += s[i] == '\\' ? 2 : 1;
        ++i;
    }
    // Moves past the value at i: where its text starts and ends, spaces around it left out.
    QPair<qsizetype, qsizetype> span()
    {
        ws();
        const qsizetype start = i;
        if (i < s.size() && s[i] == '"') {
            skipString();
            return {start, i};
        }
        // Counts open brackets, so commas inside a nested value do not end it. In {"a":[1,2]},3
        // the depth rises to 2, returns to 0 at the brace, and the scan stops right after it. A
        // comma or closing bracket met at depth 0 belongs to the container and is left unread.
        int depth = 0;
        while (i < s.size()) {
            const char c = s[i];
            if (c == '"') {
                skipString();
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if (c == '}' || c == ']') {
                if (depth == 0)
                    break;
                --depth;
            } else if (c == ',' && depth == 0)
                break;
            ++i;
            if (depth == 0 && (c == '}' || c == ']'))
                break;
        }
        // skipString can step beyond the end, so the position is limited first. The trimming then
        // serves numbers and words, as in "12 ,", where the scan stops only at the comma.
        qsizetype end = std::min(i, s.size());
        while (end > start && std::isspace(static_cast<unsigned char>(s[end - 1])))
            --end;
        return {start, end};
    }
    QByteArray value()
    {
        const auto [start, end] = span();
        return s.mid(start, end - start);
    }
    static QString text(const QByteArray &token)
    {
        if (token.size() >= 2 && token.front() == '"' && !token.contains('\\'))
            return QString::fromUtf8(token.mid(1, token.size() - 2));
        // With escapes, Qt does the decoding; the brackets make the token the single element of an
        // array it can parse. Anything but a string keeps its written form, so true gives "true".
        const QJsonValue v = QJsonDocument::fromJson("[" + token + "]").array().at(0);
        return v.isString() ? v.toString() : QString::fromUtf8(token);
    }
    // Calls f(name token, value token) for each member of the object at i.
    template <typename F> void members(F f)
    {
        ws();
        ++i; // '{'
        // Stops on the closing brace without passing it, so a caller that scans a nested object
        // must step over it.
        while (true) {
            ws();
            if (i >= s.size() || s[i] == '}')
                return;
            const QByteArray key = string();
            ws();
            ++i; // ':'
            ws();
            // f receives this index and not the value's text. It may leave the cursor alone, and
            // span then skips the value, or consume the value itself, in which case it must end
            // just past it.
            const qsizetype valueStart = i;
            f(key, valueStart);
            if (i == valueStart)
                span();
            ws();
            if (i < s.size() && s[i] == ',')
                ++i;
        }
    }
};

} // namespace

QList<QPair<QString, QString>> objectMembersInOrder(const QByteArray &json, const QString &member)
{
    QList<QPair<QString, QString>> out;
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isObject() || !doc.object().value(member).isObject())
        return out;
    Scanner sc{json};
    sc.ws();
    sc.members([&](const QByteArray &key, qsizetype) {
        if (Scanner::text(key) != member || !out.isEmpty())
            return;
        sc.members([&](const QByteArray &name, qsizetype) {
            out.append({Scanner::text(name), Scanner::text(sc.value())});
        });
        // Steps over the brace where the inner scan stopped, so the outer one goes on with the
        // next member. For {"m":{"b":1,"a":true}} and member "m", the result is ("b","1"),
        // ("a","true").
        ++sc.i; // '}'
    });
    return out;
}

QList<QPair<qsizetype, qsizetype>> arrayElementSpans(const QByteArray &json, const QString &member)
{
    QList<QPair<qsizetype, qsizetype>> out;
    Scanner sc{json};
    sc.ws();
    bool done = false;
    sc.members([&](const QByteArray &key, qsizetype) {
        if (done || Scanner::text(key) != member)
            return;
        // Set before the type check, so only the first member of that name counts, and one that is
        // not an array gives an empty list.
        done = true;
        if (sc.i >= json.size() || json[sc.i] != '[')
            return;
        ++sc.i; // '['
        while (true) {
            sc.ws();
            if (sc.i >= json.size() || json[sc.i] == ']')
                break;
            const auto [start, end] = sc.span();
            // For {"files":[{"id":1}, 2]} the pairs are (10, 8) and (20, 1): spaces and commas
            // between elements belong to neither.
            out.append({start, end - start});
            sc.ws();
            if (sc.i < json.size() && json[sc.i] == ',')
                ++sc.i;
        }
        ++sc.i; // ']'
    });
    return out;
}

QList<QByteArray> arrayElementsRaw(const QByteArray &json, const QString &member)
{
    QList<QByteArray> out;
    for (const auto &[start, length] : arrayElementSpans(json, member))
        out.append(json.mid(start, length));
    return out;
}

QByteArray hideSecrets(const QByteArray &text)
{
    // The group keeps the name, the colon and the opening quote. The value part accepts escaped
    // characters, so a quote inside the value does not end the match early.
    static const QRegularExpression json(
        QStringLiteral(R"re(("(?:access_token|refresh_token|client_secret|code|code_verifier)"\s*:\s*")(?:[^"\\]|\\.)*")re"));
    // The name must follow the start, "?", "&" or white space, so "xcode=1" is left alone.
    // "a=1&code=xyz&b=2" becomes "a=1&code=***&b=2".
    static const QRegularExpression form(
        QStringLiteral(R"re((^|[?&\s])(access_token|refresh_token|client_secret|code|code_verifier)=[^&\s]*)re"));
    QString s = QString::fromUtf8(text);
    s.replace(json, QStringLiteral("\\1***\""));
    s.replace(form, QStringLiteral("\\1\\2=***"));
    return s.toUtf8();
}

} // namespace GoogleDrive
