#include "Dataset.h"

#include "DbConnection.h"
#include "common/myProcsNumeros.h"
#include "platform/AppError.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------------------
// Internal structures
// ---------------------------------------------------------------------------------------------

struct Dataset::Column
{
    QString name;
    QMetaType type;
    int length = 0;
    bool temporal = false;
    bool base = true;       // a column of the update table (true when no table is set)
    bool readOnly = false;  // effective read-only flag
};

struct Dataset::Row
{
    enum Status { Unchanged, Inserted, Modified, Deleted };
    std::vector<QVariant> values;
    std::vector<QVariant> original; // values as the server has them; empty: the same as values
    std::vector<bool> touched;      // columns assigned since the last write; empty: none
    Status status = Unchanged;
    bool logged = false;            // in the change log of cached updates
    const std::vector<QVariant> &old() const { return original.empty() ? values : original; }
    void markSynced()
    {
        original.clear();
        touched.clear();
        status = Unchanged;
        logged = false;
    }
};

struct Dataset::Parsed
{
    struct Piece {
        QString text;   // literal SQL, or empty for a parameter
        int param = -1; // index into names
    };
    std::vector<Piece> pieces;
    QStringList names; // distinct, original spelling of the first occurrence
};

namespace {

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

const QDate kZeroDate(1899, 12, 30);

// A date/time that the server holds as zero, or that did not convert, reads as null; so does
// the zero date of the original program (30/12/1899, at midnight for a date-time).
QVariant normaliseRead(const QVariant &v)
{
    if (v.isNull())
        return QVariant();
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().isValid() && v.toDate() != kZeroDate ? v : QVariant();
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() && v.toDateTime() != kZeroDate.startOfDay() ? v : QVariant();
    case QMetaType::QTime:
        return v.toTime().isValid() ? v : QVariant();
    default:
        return v;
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
// "R$ ###,##0.00".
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
    QLocale loc(QLocale::Portuguese, QLocale::Brazil);
    if (!thousands)
        loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return prefix + loc.toString(v, 'f', decimals) + suffix;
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

// Converts a value assigned to a column into the column's type. Throws on text that cannot
// be read as the column's type.
QVariant convertForColumn(const QVariant &v, QMetaType type, const QString &fieldName)
{
    if (v.isNull() || !v.isValid())
        return QVariant();
    const int id = type.id();
    const int vid = v.metaType().id();
    auto bad = [&]() -> QVariant {
        throw EDatabaseError(QStringLiteral("'%1' não é um valor válido para o campo '%2'.")
                                 .arg(v.toString(), fieldName));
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
                return bad();
        } else
            return bad();
        if (!dt.isValid() || dt.date() == kZeroDate)
            return QVariant();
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
                return bad();
        } else
            return bad();
        return t.isValid() ? QVariant(t) : QVariant();
    }
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: {
        if (vid == QMetaType::QString && v.toString().trimmed().isEmpty())
            return QVariant();
        if (vid == QMetaType::Double || vid == QMetaType::Float) {
            const double d = v.toDouble();
            if (d != std::floor(d))
                return bad();
            return QVariant(qint64(d));
        }
        bool ok = false;
        const qint64 n = vid == QMetaType::QString ? v.toString().trimmed().toLongLong(&ok) : v.toLongLong(&ok);
        if (!ok)
            return bad();
        return QVariant(n);
    }
    case QMetaType::Double: case QMetaType::Float: {
        if (vid == QMetaType::QString) {
            QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            bool ok = false;
            double d = s.toDouble(&ok);
            if (!ok)
                d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(s, &ok);
            if (!ok)
                return bad();
            return d;
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            return bad();
        return d;
    }
    case QMetaType::QString:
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

// Compares a row value with a searched value the way locate and the filter do.
int compareValues(const QVariant &a, const QVariant &b, bool caseInsensitive, bool *comparable)
{
    *comparable = true;
    const int ta = a.metaType().id(), tb = b.metaType().id();
    if (isNumericType(ta) || isNumericType(tb)) {
        bool oka = false, okb = false;
        const double da = ta == QMetaType::QString ? a.toString().trimmed().toDouble(&oka) : a.toDouble(&oka);
        const double db = tb == QMetaType::QString ? b.toString().trimmed().toDouble(&okb) : b.toDouble(&okb);
        if (oka && okb) {
            if (isIntegerType(ta) && isIntegerType(tb)) {
                const qint64 la = a.toLongLong(), lb = b.toLongLong();
                return la < lb ? -1 : (la > lb ? 1 : 0);
            }
            return da < db ? -1 : (da > db ? 1 : 0);
        }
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
    return QString::compare(sa, sb, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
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

} // namespace

// Parser of the statement text. Parameters are ":name" outside quotes and comments, not part
// of "::" or ":=", not directly after an identifier character.
std::shared_ptr<const Dataset::Parsed> Dataset::parseSql(const QString &sql)
{
    auto p = std::make_shared<Dataset::Parsed>();
    QHash<QString, int> index;
    QString text;
    const int n = int(sql.size());
    int i = 0;
    auto flushParam = [&](const QString &name) {
        p->pieces.push_back({text, -1});
        text.clear();
        const QString key = lower(name);
        auto it = index.find(key);
        int idx;
        if (it == index.end()) {
            idx = int(p->names.size());
            p->names << name;
            index.insert(key, idx);
        } else {
            idx = it.value();
        }
        p->pieces.push_back({QString(), idx});
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            // quoted text or name; "\" escapes inside text, doubled quotes too
            const QChar q = c;
            int j = i + 1;
            while (j < n) {
                if (sql[j] == u'\\' && q != u'`') {
                    j += 2;
                    continue;
                }
                if (sql[j] == q) {
                    if (j + 1 < n && sql[j + 1] == q) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = std::min(j + 1, n);
            text += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-'
                   && (i + 2 >= n || sql[i + 2].isSpace())) {
            int j = int(sql.indexOf(u'\n', i));
            if (j < 0)
                j = n;
            text += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u'#') {
            int j = int(sql.indexOf(u'\n', i));
            if (j < 0)
                j = n;
            text += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            int j = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            j = j < 0 ? n : j + 2;
            text += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u':') {
            const bool afterIdent = i > 0 && (isIdentChar(sql[i - 1]) || sql[i - 1] == u':');
            if (i + 1 < n && sql[i + 1] == u':') {
                text += QStringLiteral("::");
                i += 2;
            } else if (!afterIdent && i + 1 < n && isIdentStart(sql[i + 1])) {
                int j = i + 1;
                while (j < n && isIdentChar(sql[j]))
                    ++j;
                flushParam(sql.mid(i + 1, j - i - 1));
                i = j;
            } else {
                text += c;
                ++i;
            }
        } else if (c == u'@') {
            // user or system variable: copied as it is
            int j = i + 1;
            while (j < n && (isIdentChar(sql[j]) || sql[j] == u'@' || sql[j] == u'.'))
                ++j;
            text += QStringView(sql).mid(i, j - i);
            i = j;
        } else {
            text += c;
            ++i;
        }
    }
    if (!text.isEmpty())
        p->pieces.push_back({text, -1});
    return p;
}

// ---------------------------------------------------------------------------------------------
// Client-side filter expression
// ---------------------------------------------------------------------------------------------

class Dataset::FilterExpr
{
public:
    struct Node {
        enum Kind { And, Or, Not, Compare, IsNull, IsNotNull, Like, NotLike, In, True } kind = True;
        QString op;                          // comparison operator
        QString field;                       // left field
        QVariant literal;                    // right literal
        QString rightField;                  // right field instead of a literal
        bool rightIsField = false;
        bool rightIsNull = false;
        QVariantList list;                   // IN list
        std::unique_ptr<Node> a, b;
    };

    static std::shared_ptr<FilterExpr> parse(const QString &text)
    {
        auto f = std::make_shared<FilterExpr>();
        f->m_tokens = tokenize(text);
        f->m_pos = 0;
        if (f->m_tokens.empty()) {
            f->m_root = std::make_unique<Node>();
            return f;
        }
        f->m_root = f->parseOr();
        if (f->m_pos != f->m_tokens.size())
            throw EDatabaseError(QStringLiteral("Filtro inválido: ") + text);
        return f;
    }

    bool eval(const DatasetRow &row, bool ci) const { return eval(*m_root, row, ci); }
    QStringList fields() const
    {
        QStringList out;
        collect(*m_root, out);
        return out;
    }

private:
    struct Token {
        enum Kind { Ident, String, Number, Op, LParen, RParen, Comma } kind;
        QString text;
    };

    static std::vector<Token> tokenize(const QString &s)
    {
        std::vector<Token> t;
        int i = 0;
        const int n = int(s.size());
        while (i < n) {
            const QChar c = s[i];
            if (c.isSpace()) {
                ++i;
            } else if (c == u'\'') {
                QString v;
                int j = i + 1;
                for (;;) {
                    if (j >= n)
                        throw EDatabaseError(QStringLiteral("Filtro inválido: ") + s);
                    if (s[j] == u'\'') {
                        if (j + 1 < n && s[j + 1] == u'\'') {
                            v += u'\'';
                            j += 2;
                            continue;
                        }
                        break;
                    }
                    v += s[j++];
                }
                t.push_back({Token::String, v});
                i = j + 1;
            } else if (c == u'[' || c == u'"') {
                const QChar close = c == u'[' ? u']' : u'"';
                const int j = int(s.indexOf(close, i + 1));
                if (j < 0)
                    throw EDatabaseError(QStringLiteral("Filtro inválido: ") + s);
                t.push_back({Token::Ident, s.mid(i + 1, j - i - 1)});
                i = j + 1;
            } else if (c.isDigit() || ((c == u'-' || c == u'.') && i + 1 < n && s[i + 1].isDigit()
                                       && (t.empty() || t.back().kind == Token::Op
                                           || t.back().kind == Token::LParen || t.back().kind == Token::Comma))) {
                int j = i + 1;
                while (j < n && (s[j].isDigit() || s[j] == u'.'))
                    ++j;
                t.push_back({Token::Number, s.mid(i, j - i)});
                i = j;
            } else if (isIdentStart(c)) {
                int j = i + 1;
                while (j < n && isIdentChar(s[j]))
                    ++j;
                t.push_back({Token::Ident, s.mid(i, j - i)});
                i = j;
            } else if (c == u'(') {
                t.push_back({Token::LParen, QStringLiteral("(")});
                ++i;
            } else if (c == u')') {
                t.push_back({Token::RParen, QStringLiteral(")")});
                ++i;
            } else if (c == u',') {
                t.push_back({Token::Comma, QStringLiteral(",")});
                ++i;
            } else if (c == u'<' || c == u'>' || c == u'=' || c == u'!') {
                QString op(c);
                if (i + 1 < n && (s[i + 1] == u'=' || (c == u'<' && s[i + 1] == u'>')))
                    op += s[i + 1];
                if (op == QStringLiteral("!="))
                    op = QStringLiteral("<>");
                if (op == QStringLiteral("!"))
                    throw EDatabaseError(QStringLiteral("Filtro inválido: ") + s);
                t.push_back({Token::Op, op});
                i += int(op.size() == 2 ? 2 : 1);
            } else {
                throw EDatabaseError(QStringLiteral("Filtro inválido: ") + s);
            }
        }
        return t;
    }

    bool atKeyword(const char *kw) const
    {
        return m_pos < m_tokens.size() && m_tokens[m_pos].kind == Token::Ident
            && m_tokens[m_pos].text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    [[noreturn]] void error() const { throw EDatabaseError(QStringLiteral("Filtro inválido")); }
    const Token &take()
    {
        if (m_pos >= m_tokens.size())
            error();
        return m_tokens[m_pos++];
    }

    // left KEYWORD right KEYWORD ..., the operands read by `operand`
    std::unique_ptr<Node> parseChain(const char *keyword, Node::Kind kind,
                                     std::unique_ptr<Node> (FilterExpr::*operand)())
    {
        auto left = (this->*operand)();
        while (atKeyword(keyword)) {
            ++m_pos;
            auto n = std::make_unique<Node>();
            n->kind = kind;
            n->a = std::move(left);
            n->b = (this->*operand)();
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<Node> parseOr() { return parseChain("OR", Node::Or, &FilterExpr::parseAnd); }
    std::unique_ptr<Node> parseAnd() { return parseChain("AND", Node::And, &FilterExpr::parseNot); }
    std::unique_ptr<Node> parseNot()
    {
        if (atKeyword("NOT")) {
            ++m_pos;
            auto n = std::make_unique<Node>();
            n->kind = Node::Not;
            n->a = parseNot();
            return n;
        }
        return parsePrimary();
    }
    QVariant literal(const Token &t)
    {
        if (t.kind == Token::String)
            return t.text;
        if (t.kind == Token::Number) {
            if (t.text.contains(u'.'))
                return t.text.toDouble();
            return t.text.toLongLong();
        }
        error();
    }
    std::unique_ptr<Node> parsePrimary()
    {
        if (m_pos < m_tokens.size() && m_tokens[m_pos].kind == Token::LParen) {
            ++m_pos;
            auto n = parseOr();
            if (take().kind != Token::RParen)
                error();
            return n;
        }
        const Token &f = take();
        if (f.kind != Token::Ident)
            error();
        auto n = std::make_unique<Node>();
        n->field = f.text;
        if (atKeyword("IS")) {
            ++m_pos;
            bool negate = false;
            if (atKeyword("NOT")) {
                ++m_pos;
                negate = true;
            }
            if (!atKeyword("NULL"))
                error();
            ++m_pos;
            n->kind = negate ? Node::IsNotNull : Node::IsNull;
            return n;
        }
        bool negate = false;
        if (atKeyword("NOT")) {
            ++m_pos;
            negate = true;
        }
        if (atKeyword("LIKE")) {
            ++m_pos;
            n->kind = negate ? Node::NotLike : Node::Like;
            n->literal = literal(take());
            return n;
        }
        if (atKeyword("IN")) {
            ++m_pos;
            if (take().kind != Token::LParen)
                error();
            for (;;) {
                n->list << literal(take());
                const Token &sep = take();
                if (sep.kind == Token::RParen)
                    break;
                if (sep.kind != Token::Comma)
                    error();
            }
            n->kind = Node::In;
            if (negate) {
                auto w = std::make_unique<Node>();
                w->kind = Node::Not;
                w->a = std::move(n);
                return w;
            }
            return n;
        }
        if (negate)
            error();
        const Token &op = take();
        if (op.kind != Token::Op)
            error();
        n->kind = Node::Compare;
        n->op = op.text;
        const Token &r = take();
        if (r.kind == Token::Ident) {
            if (r.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                n->rightIsNull = true;
            else {
                n->rightIsField = true;
                n->rightField = r.text;
            }
        } else {
            n->literal = literal(r);
        }
        return n;
    }

    static void collect(const Node &n, QStringList &out)
    {
        if (!n.field.isEmpty())
            out << n.field;
        if (n.rightIsField)
            out << n.rightField;
        if (n.a)
            collect(*n.a, out);
        if (n.b)
            collect(*n.b, out);
    }

    static bool eval(const Node &n, const DatasetRow &row, bool ci)
    {
        switch (n.kind) {
        case Node::True: return true;
        case Node::And: return eval(*n.a, row, ci) && eval(*n.b, row, ci);
        case Node::Or: return eval(*n.a, row, ci) || eval(*n.b, row, ci);
        case Node::Not: return !eval(*n.a, row, ci);
        case Node::IsNull: return row.value(n.field).isNull();
        case Node::IsNotNull: return !row.value(n.field).isNull();
        case Node::Like:
        case Node::NotLike: {
            const QVariant v = row.value(n.field);
            if (v.isNull())
                return false;
            const bool m = likeMatch(v.toString(), n.literal.toString(), ci);
            return n.kind == Node::Like ? m : !m;
        }
        case Node::In: {
            const QVariant v = row.value(n.field);
            if (v.isNull())
                return false;
            for (const QVariant &x : n.list) {
                bool comparable;
                if (compareValues(v, x, ci, &comparable) == 0)
                    return true;
            }
            return false;
        }
        case Node::Compare: {
            const QVariant v = row.value(n.field);
            if (n.rightIsNull) {
                if (n.op == QStringLiteral("="))
                    return v.isNull();
                if (n.op == QStringLiteral("<>"))
                    return !v.isNull();
                return false;
            }
            const QVariant r = n.rightIsField ? row.value(n.rightField) : n.literal;
            if (v.isNull() || r.isNull())
                return false;
            // 'abc*' compares the beginning of the text
            if (!n.rightIsField && (n.op == QStringLiteral("=") || n.op == QStringLiteral("<>"))
                && r.metaType().id() == QMetaType::QString && r.toString().endsWith(u'*')) {
                const QString prefix = r.toString().chopped(1);
                const bool m = v.toString().startsWith(prefix, ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
                return n.op == QStringLiteral("=") ? m : !m;
            }
            bool comparable;
            const int c = compareValues(v, r, ci, &comparable);
            if (n.op == QStringLiteral("="))
                return c == 0;
            if (n.op == QStringLiteral("<>"))
                return c != 0;
            if (n.op == QStringLiteral("<"))
                return c < 0;
            if (n.op == QStringLiteral("<="))
                return c <= 0;
            if (n.op == QStringLiteral(">"))
                return c > 0;
            if (n.op == QStringLiteral(">="))
                return c >= 0;
            return false;
        }
        }
        return false;
    }

    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    std::unique_ptr<Node> m_root;
};

// ---------------------------------------------------------------------------------------------
// Field and DatasetRow
// ---------------------------------------------------------------------------------------------

Field::Field(Dataset *dataset, int index) : m_dataset(dataset), m_index(index)
{
    if (m_dataset && m_index >= 0) {
        m_name = m_dataset->column(m_index).name;
        m_layout = m_dataset->m_layout;
    }
}

int Field::column() const
{
    if (!m_dataset || m_index < 0)
        throw EDatabaseError(QStringLiteral("Campo sem conjunto de dados."));
    if (m_layout != m_dataset->m_layout) {
        const int c = m_dataset->fieldIndex(m_name);
        if (c < 0)
            m_dataset->fail(QStringLiteral("Campo '%1' não encontrado.").arg(m_name));
        m_index = c;
        m_layout = m_dataset->m_layout;
    }
    return m_index;
}

QString Field::fieldName() const { return m_dataset->column(column()).name; }
QMetaType Field::type() const { return m_dataset->column(column()).type; }
int Field::size() const
{
    const auto &c = m_dataset->column(column());
    if (c.type.id() != QMetaType::QString || c.length <= 0)
        return 0;
    return c.length % 4 == 0 ? c.length / 4 : c.length;
}
bool Field::isReadOnly() const
{
    m_dataset->ensureBaseColumns();
    return m_dataset->column(column()).readOnly;
}
QVariant Field::value() const { return m_dataset->currentValue(column()); }
bool Field::isNull() const { return value().isNull(); }
QString Field::toString() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    if (isTemporal(v.metaType()))
        return defaultDisplay(v);
    if (v.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    if (v.metaType().id() == QMetaType::Double)
        return defaultDisplay(v);
    return v.toString();
}
qint64 Field::toLongLong() const
{
    const QVariant v = value();
    if (v.metaType().id() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    return v.toLongLong();
}
int Field::toInt() const { return int(toLongLong()); }
double Field::toDouble() const { return value().toDouble(); }
bool Field::toBool() const
{
    const QVariant v = value();
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == QStringLiteral("S") || s == QStringLiteral("T") || s == QStringLiteral("TRUE")
            || s == QStringLiteral("1");
    }
    return v.toBool();
}
QDate Field::toDate() const
{
    const QVariant v = value();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.metaType().id() == QMetaType::QString)
        return QDate::fromString(v.toString().left(10), QStringLiteral("dd/MM/yyyy"));
    return v.toDate();
}
QDateTime Field::toDateTime() const
{
    const QVariant v = value();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}
QTime Field::toTime() const
{
    const QVariant v = value();
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        QTime t = QTime::fromString(s, QStringLiteral("hh:mm:ss"));
        return t.isValid() ? t : QTime::fromString(s, QStringLiteral("hh:mm"));
    }
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().time();
    return v.toTime();
}
QByteArray Field::toByteArray() const
{
    const QVariant v = value();
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}
QString Field::displayText() const { return m_dataset->displayTextOf(column(), value()); }
void Field::setValue(const QVariant &value) const { m_dataset->writeValue(column(), value); }
void Field::setNull() const { m_dataset->writeValue(column(), QVariant()); }

QVariant DatasetRow::value(const QString &field) const
{
    const int c = m_dataset->fieldIndex(field);
    if (c < 0)
        throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(field));
    return value(c);
}
QVariant DatasetRow::value(int column) const
{
    const auto &row = m_dataset->m_rows[size_t(m_row)];
    if (m_dataset->m_editRow == row)
        return m_dataset->m_editBuffer[size_t(column)];
    return row->values[size_t(column)];
}

// ---------------------------------------------------------------------------------------------
// Dataset
// ---------------------------------------------------------------------------------------------

Dataset::Dataset(DbConnection *connection, QObject *parent)
    : QObject(parent), m_connection(connection), m_parsed(parseSql(QString()))
{
}

Dataset::Dataset(const QString &name, DbConnection *connection, QObject *parent)
    : Dataset(connection, parent)
{
    setObjectName(name);
}

Dataset::~Dataset() = default;

void Dataset::fail(const QString &message) const
{
    const QString name = objectName();
    throw EDatabaseError(name.isEmpty() ? message : name + QStringLiteral(": ") + message);
}

DbConnection *Dataset::connection() const { return m_connection; }

void Dataset::setConnection(DbConnection *connection)
{
    if (isOpen())
        close();
    m_connection = connection;
}

void Dataset::setSql(const QString &sql)
{
    if (isOpen())
        close();
    m_sql = sql;
    m_parsed = parseSql(sql);
    m_targetResolved = false;
    m_baseResolved = false;
    QHash<QString, QVariant> kept;
    for (const QString &n : m_parsed->names) {
        const QString k = lower(n);
        kept.insert(k, m_params.value(k));
    }
    m_params = kept;
}

QStringList Dataset::paramNames() const { return m_parsed->names; }

bool Dataset::hasParam(const QString &name) const { return m_params.contains(lower(name)); }

void Dataset::setParam(const QString &name, const QVariant &value)
{
    const QString k = lower(name);
    if (!m_params.contains(k))
        fail(QStringLiteral("Parâmetro '%1' não encontrado.").arg(name));
    m_params[k] = value;
}

QVariant Dataset::param(const QString &name) const { return m_params.value(lower(name)); }

void Dataset::clearParams()
{
    for (auto it = m_params.begin(); it != m_params.end(); ++it)
        it.value() = QVariant();
}

QString Dataset::expandedSql() const
{
    if (!m_connection)
        fail(QStringLiteral("Sem conexão."));
    QString out;
    for (const auto &piece : m_parsed->pieces) {
        if (piece.param < 0)
            out += piece.text;
        else
            out += m_connection->formatValue(m_params.value(lower(m_parsed->names[piece.param])));
    }
    return out;
}

void Dataset::checkOpen() const
{
    if (m_state == State::Inactive)
        fail(QStringLiteral("Operação não permitida com o conjunto de dados fechado."));
}

void Dataset::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void Dataset::fire(Event event)
{
    auto it = m_handlers.find(int(event));
    if (it == m_handlers.end())
        return;
    // handlers of owners that are gone are dropped
    std::erase_if(it.value(), [](const HandlerEntry &e) { return e.owned && !e.owner; });
    const auto handlers = it.value(); // a handler may add or remove handlers
    for (const auto &h : handlers)
        if (!h.owned || h.owner)
            h.handler(*this);
}

void Dataset::on(Event event, Handler handler) { m_handlers[int(event)].push_back({std::move(handler), false, {}}); }

void Dataset::on(Event event, QObject *owner, Handler handler)
{
    auto &list = m_handlers[int(event)];
    std::erase_if(list, [](const HandlerEntry &e) { return e.owned && !e.owner; });
    list.push_back({std::move(handler), owner != nullptr, owner});
}

void Dataset::clearHandlers(Event event) { m_handlers.remove(int(event)); }

// Runs the statement and takes the rows of the last result that has columns.
bool Dataset::runStatement(bool requireRows, int *rowsAffected)
{
    if (!m_connection)
        fail(QStringLiteral("Sem conexão."));
    const QString sql = expandedSql();
    DbConnection::Lease lease(*m_connection);
    QSqlQuery q = m_connection->exec(sql);

    std::vector<Column> columns;
    std::vector<std::shared_ptr<Row>> rows;
    bool haveRows = false;
    int affected = -1;
    do {
        if (q.isSelect()) {
            const QSqlRecord rec = q.record();
            const int n = rec.count();
            std::vector<Column> cols(static_cast<size_t>(n));
            std::vector<int> temporalCols;
            for (int i = 0; i < n; ++i) {
                const QSqlField f = rec.field(i);
                cols[size_t(i)].name = f.name();
                cols[size_t(i)].type = f.metaType();
                cols[size_t(i)].length = f.length();
                cols[size_t(i)].temporal = isTemporal(f.metaType());
                if (cols[size_t(i)].temporal)
                    temporalCols.push_back(i);
            }
            std::vector<std::shared_ptr<Row>> got;
            const int size = q.size();
            // the rows of a result share one allocation of their headers
            std::shared_ptr<std::vector<Row>> block;
            if (size > 0) {
                got.reserve(size_t(size));
                block = std::make_shared<std::vector<Row>>(size_t(size));
            }
            size_t used = 0;
            while (q.next()) {
                std::shared_ptr<Row> row = block && used < block->size()
                    ? std::shared_ptr<Row>(block, &(*block)[used++])
                    : std::make_shared<Row>();
                std::vector<QVariant> &values = row->values;
                values.reserve(size_t(n));
                for (int i = 0; i < n; ++i)
                    values.push_back(q.value(i));
                for (int i : temporalCols) {
                    QVariant &v = values[size_t(i)];
                    if (!v.isNull() && !normaliseRead(v).isValid())
                        v = QVariant();
                }
                got.push_back(std::move(row));
            }
            if (q.lastError().isValid() && q.lastError().type() != QSqlError::NoError)
                DbConnection::throwError(q.lastError());
            columns = std::move(cols);
            rows = std::move(got);
            haveRows = true;
            affected = int(rows.size());
        } else {
            affected = q.numRowsAffected();
        }
    } while (q.nextResult());
    if (q.lastError().isValid() && q.lastError().type() != QSqlError::NoError)
        DbConnection::throwError(q.lastError());
    q.finish();

    if (rowsAffected)
        *rowsAffected = affected;
    if (!haveRows) {
        if (requireRows)
            fail(QStringLiteral("A instrução SQL não retorna registros."));
        return false;
    }

    // Take the new rows; column flags follow the update table.
    const bool sameColumns = [&] {
        if (columns.size() != m_columns.size())
            return false;
        for (size_t i = 0; i < columns.size(); ++i)
            if (lower(columns[i].name) != lower(m_columns[i].name))
                return false;
        return true;
    }();
    if (sameColumns) {
        for (size_t i = 0; i < columns.size(); ++i) {
            columns[i].base = m_columns[i].base;
            columns[i].readOnly = m_columns[i].readOnly;
        }
    }
    m_columns = std::move(columns);
    m_columnIndex.clear();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const QString k = lower(m_columns[i].name);
        if (!m_columnIndex.contains(k))
            m_columnIndex.insert(k, int(i));
    }
    if (!sameColumns) {
        ++m_layout;
        for (auto &c : m_columns) {
            c.base = true;
            c.readOnly = m_readOnlyOverrides.value(lower(c.name), false);
        }
        m_baseResolved = false;
    }
    m_rows = std::move(rows);
    m_deleted.clear();
    m_changeLog.clear();
    if (m_transactionWatch)
        disconnect(m_transactionWatch);
    m_transactionWatch = {};
    m_appliedInTransaction = false;
    m_newKeyRows.clear();
    m_editRow.reset();
    m_editBuffer.clear();
    m_editTouched.clear();
    return true;
}

void Dataset::open()
{
    if (isOpen())
        return;
    runStatement(true, nullptr);
    showNewRows();
    fire(Event::AfterOpen);
    fire(Event::AfterScroll);
}

void Dataset::close()
{
    if (!isOpen())
        return;
    fire(Event::BeforeClose);
    if (m_state == State::Insert || m_state == State::Edit)
        cancel();
    m_rows.clear();
    m_visible.clear();
    m_deleted.clear();
    m_changeLog.clear();
    m_current = -1;
    m_eof = m_bof = true;
    setState(State::Inactive);
    Q_EMIT rowsReset();
    Q_EMIT currentRowChanged(-1);
}

void Dataset::refresh()
{
    checkOpen();
    leaveEditState();
    // Re-reading would throw away changes held in the cache: they are applied or cancelled first.
    if (updatesPending())
        fail(QStringLiteral("Há alterações pendentes; grave-as ou cancele-as antes de atualizar os dados."));
    // remember the current row
    std::vector<QVariant> keyValues;
    std::vector<int> keyCols;
    const int cur = storageIndexOfCurrent();
    if (cur >= 0) {
        const QStringList keys = m_keyFields.isEmpty() && m_targetResolved ? m_keys : m_keyFields;
        for (const QString &k : keys) {
            const int c = fieldIndex(k);
            if (c >= 0)
                keyCols.push_back(c);
        }
        if (keyCols.empty() || keyCols.size() != size_t(keys.size())) {
            keyCols.clear();
            for (int c = 0; c < fieldCount(); ++c)
                keyCols.push_back(c);
        }
        for (int c : keyCols)
            keyValues.push_back(m_rows[size_t(cur)]->values[size_t(c)]);
    }
    const int oldIndex = m_current;
    runStatement(true, nullptr);
    rebuildVisible();
    Q_EMIT rowsReset();
    const bool byKey = !keyValues.empty() && fieldCount() > 0;
    restoreCurrent(
        [&](const Row &row) {
            if (!byKey)
                return false;
            for (size_t i = 0; i < keyCols.size(); ++i)
                if (keyCols[i] >= int(row.values.size()) || !sameValue(row.values[size_t(keyCols[i])], keyValues[i]))
                    return false;
            return true;
        },
        oldIndex);
    m_eof = m_visible.empty();
    m_bof = m_visible.empty() || m_current == 0;
}

// After the rows were read again or reverted: the row `wasCurrent` recognises is current
// again, or else the row at the old position.
void Dataset::restoreCurrent(const std::function<bool(const Row &)> &wasCurrent, int oldIndex)
{
    int found = -1;
    for (size_t v = 0; v < m_visible.size() && found < 0; ++v)
        if (wasCurrent(*m_rows[size_t(m_visible[v])]))
            found = int(v);
    if (found < 0 && !m_visible.empty())
        found = std::clamp(oldIndex, 0, int(m_visible.size()) - 1);
    m_current = -2; // force the notification
    setCurrent(found);
}

void Dataset::refreshOrOpen()
{
    if (isOpen())
        refresh();
    else
        open();
}

int Dataset::execute()
{
    if (isOpen())
        close();
    int affected = -1;
    if (runStatement(false, &affected))
        showNewRows();
    return affected;
}

// The rows just read become the dataset's, browsed from the first.
void Dataset::showNewRows()
{
    m_state = State::Browse;
    rebuildVisible();
    Q_EMIT stateChanged(m_state);
    Q_EMIT rowsReset();
    setCurrent(m_visible.empty() ? -1 : 0, false);
    m_bof = true;
    m_eof = m_visible.empty();
    Q_EMIT currentRowChanged(m_current);
}

// ---------------------------------------------------------------------------------------------
// Rows, navigation and filter
// ---------------------------------------------------------------------------------------------

bool Dataset::passesFilter(int storageIndex) const
{
    if (!m_filtered)
        return true;
    const DatasetRow row(this, storageIndex);
    if (m_filterExpr && !m_filterExpr->eval(row, m_filterCaseInsensitive))
        return false;
    if (m_filterPredicate && !m_filterPredicate(row))
        return false;
    return true;
}

void Dataset::rebuildVisible()
{
    if (m_filtered && !m_filterExpr && !m_filterText.trimmed().isEmpty())
        m_filterExpr = FilterExpr::parse(m_filterText);
    m_visible.clear();
    m_visible.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (passesFilter(int(i)))
            m_visible.push_back(int(i));
}

int Dataset::storageIndexOfCurrent() const
{
    if (m_current < 0 || m_current >= int(m_visible.size()))
        return -1;
    return m_visible[size_t(m_current)];
}

void Dataset::setCurrent(int visibleIndex, bool notify)
{
    if (visibleIndex == m_current)
        return;
    m_current = visibleIndex;
    if (notify) {
        Q_EMIT currentRowChanged(m_current);
        fire(Event::AfterScroll);
    }
}

// A move while inserting or editing posts a changed row and drops an untouched one.
void Dataset::leaveEditState()
{
    if (m_state == State::Insert || m_state == State::Edit) {
        fire(Event::UpdateRecord); // what the controls still hold counts as a change
        if (m_modified)
            post();
        else
            cancel();
    }
}

int Dataset::recordCount() const { return int(m_visible.size()); }

void Dataset::first()
{
    checkOpen();
    leaveEditState();
    setCurrent(m_visible.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_visible.empty();
}

void Dataset::next()
{
    checkOpen();
    leaveEditState();
    if (m_current + 1 < int(m_visible.size())) {
        setCurrent(m_current + 1);
        m_eof = false;
    } else {
        m_eof = true;
    }
    m_bof = m_visible.empty();
}

void Dataset::prior()
{
    checkOpen();
    leaveEditState();
    if (m_current > 0) {
        setCurrent(m_current - 1);
        m_bof = false;
    } else {
        m_bof = true;
    }
    m_eof = m_visible.empty();
}

void Dataset::last()
{
    checkOpen();
    leaveEditState();
    setCurrent(int(m_visible.size()) - 1);
    m_eof = true;
    m_bof = m_visible.empty();
}

bool Dataset::eof() const { return m_state == State::Inactive || m_eof; }
bool Dataset::bof() const { return m_state == State::Inactive || m_bof; }
int Dataset::recNo() const { return m_current; }

void Dataset::moveTo(int index)
{
    checkOpen();
    leaveEditState();
    if (m_visible.empty()) {
        setCurrent(-1);
    } else {
        setCurrent(std::clamp(index, 0, int(m_visible.size()) - 1));
    }
    m_eof = m_bof = m_visible.empty();
}

bool Dataset::locate(const QString &fields, const QVariantList &values, int options)
{
    checkOpen();
    const QStringList names = fields.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        fail(QStringLiteral("Número de campos e de valores diferente na localização."));
    std::vector<int> cols;
    for (const QString &n : names) {
        const int c = fieldIndex(n.trimmed());
        if (c < 0)
            fail(QStringLiteral("Campo '%1' não encontrado.").arg(n.trimmed()));
        cols.push_back(c);
    }
    leaveEditState();
    const bool ci = options & CaseInsensitive;
    const bool partial = options & PartialKey;
    for (size_t v = 0; v < m_visible.size(); ++v) {
        const auto &row = *m_rows[size_t(m_visible[v])];
        bool all = true;
        for (size_t i = 0; i < cols.size() && all; ++i) {
            const QVariant &a = row.values[size_t(cols[i])];
            const QVariant &b = values[int(i)];
            if (a.isNull() || b.isNull()) {
                all = a.isNull() && b.isNull();
            } else if (partial && b.metaType().id() == QMetaType::QString) {
                all = a.toString().startsWith(b.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
            } else {
                bool comparable;
                all = compareValues(a, b, ci, &comparable) == 0;
            }
        }
        if (all) {
            setCurrent(int(v));
            m_eof = m_bof = false;
            return true;
        }
    }
    return false;
}

bool Dataset::locate(const QString &field, const QVariant &value, int options)
{
    return locate(field, QVariantList{value}, options);
}

void Dataset::applyFilterChange()
{
    if (!isOpen())
        return;
    leaveEditState();
    rebuildVisible();
    Q_EMIT rowsReset();
    m_current = -2;
    setCurrent(m_visible.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_visible.empty();
}

void Dataset::setFilter(const QString &filter)
{
    m_filterText = filter;
    m_filterExpr.reset();
    if (m_filtered) {
        if (!filter.trimmed().isEmpty())
            m_filterExpr = FilterExpr::parse(filter);
        applyFilterChange();
    }
}

void Dataset::setFilterPredicate(RowPredicate predicate)
{
    m_filterPredicate = std::move(predicate);
    if (m_filtered)
        applyFilterChange();
}

void Dataset::setFilterCaseInsensitive(bool on)
{
    m_filterCaseInsensitive = on;
    if (m_filtered)
        applyFilterChange();
}

void Dataset::setFiltered(bool on)
{
    if (on && !m_filterExpr && !m_filterText.trimmed().isEmpty())
        m_filterExpr = FilterExpr::parse(m_filterText);
    if (on == m_filtered)
        return;
    m_filtered = on;
    applyFilterChange();
}

// ---------------------------------------------------------------------------------------------
// Fields
// ---------------------------------------------------------------------------------------------

const Dataset::Column &Dataset::column(int index) const
{
    if (index < 0 || index >= int(m_columns.size()))
        fail(QStringLiteral("Campo de índice %1 não existe.").arg(index));
    return m_columns[size_t(index)];
}

int Dataset::fieldCount() const { return int(m_columns.size()); }

QStringList Dataset::fieldNames() const
{
    QStringList out;
    for (const auto &c : m_columns)
        out << c.name;
    return out;
}

int Dataset::fieldIndex(const QString &name) const { return m_columnIndex.value(lower(name), -1); }

Field Dataset::field(const QString &name)
{
    const int c = fieldIndex(name);
    if (c < 0)
        fail(QStringLiteral("Campo '%1' não encontrado.").arg(name));
    return Field(this, c);
}

Field Dataset::field(int index)
{
    column(index);
    return Field(this, index);
}

QVariant Dataset::value(const QString &name) const
{
    const int c = fieldIndex(name);
    if (c < 0)
        fail(QStringLiteral("Campo '%1' não encontrado.").arg(name));
    return currentValue(c);
}

void Dataset::setValue(const QString &name, const QVariant &value) { field(name).setValue(value); }

QVariant Dataset::currentValue(int column) const
{
    const int s = storageIndexOfCurrent();
    if (s < 0)
        return QVariant();
    const auto &row = m_rows[size_t(s)];
    if (row == m_editRow)
        return m_editBuffer[size_t(column)];
    return row->values[size_t(column)];
}

QVariant Dataset::valueAt(int index, int column) const
{
    if (index < 0 || index >= int(m_visible.size()) || column < 0 || column >= int(m_columns.size()))
        return QVariant();
    return DatasetRow(this, m_visible[size_t(index)]).value(column);
}

QString Dataset::displayTextAt(int index, int column) const
{
    return displayTextOf(column, valueAt(index, column));
}

QString Dataset::displayTextOf(int column, const QVariant &value) const
{
    if (value.isNull())
        return QString();
    if (column >= 0 && column < int(m_columns.size())) {
        const QString fmt = m_displayFormats.value(lower(m_columns[size_t(column)].name));
        if (!fmt.isEmpty()) {
            const int id = value.metaType().id();
            if (isNumericType(id))
                return formatNumber(value.toDouble(), fmt);
            if (id == QMetaType::QDate)
                return value.toDate().toString(delphiToQtDateFormat(fmt));
            if (id == QMetaType::QDateTime)
                return value.toDateTime().toString(delphiToQtDateFormat(fmt));
            if (id == QMetaType::QTime)
                return value.toTime().toString(delphiToQtDateFormat(fmt));
        }
    }
    return defaultDisplay(value);
}

void Dataset::setDisplayFormat(const QString &field, const QString &format)
{
    m_displayFormats.insert(lower(field), format);
}

void Dataset::setFieldReadOnly(const QString &field, bool readOnly)
{
    m_readOnlyOverrides.insert(lower(field), readOnly);
    const int c = fieldIndex(field);
    if (c >= 0)
        m_columns[size_t(c)].readOnly = readOnly;
}

void Dataset::ensureBaseColumns()
{
    if (m_baseResolved || m_columns.empty())
        return;
    resolveTarget();
    if (m_table.isEmpty() || !m_connection) {
        for (auto &c : m_columns) {
            c.base = true;
            c.readOnly = m_readOnlyOverrides.value(lower(c.name), false);
        }
    } else {
        const QStringList cols = m_connection->tableColumns(m_table);
        for (auto &c : m_columns) {
            c.base = cols.contains(lower(c.name));
            c.readOnly = m_readOnlyOverrides.value(lower(c.name), !c.base);
        }
    }
    m_baseResolved = true;
}

void Dataset::writeValue(int column, const QVariant &value)
{
    checkOpen();
    const Column &col = this->column(column);
    if (m_state == State::Browse) {
        if (storageIndexOfCurrent() < 0)
            fail(QStringLiteral("Não há registro atual."));
        edit();
    }
    ensureBaseColumns();
    if (m_columns[size_t(column)].readOnly)
        fail(QStringLiteral("O campo '%1' não pode ser alterado.").arg(col.name));
    const QVariant converted = convertForColumn(value, col.type, col.name);
    m_editBuffer[size_t(column)] = converted;
    m_editTouched[size_t(column)] = true;
    m_modified = true;
    Q_EMIT fieldChanged(col.name);
    Q_EMIT rowChanged(m_current);
}

// ---------------------------------------------------------------------------------------------
// Row states
// ---------------------------------------------------------------------------------------------

bool Dataset::isModified() const { return (m_state == State::Insert || m_state == State::Edit) && m_modified; }

void Dataset::beginNewRow(int visiblePosition)
{
    checkOpen();
    if (m_readOnly)
        fail(QStringLiteral("O conjunto de dados é somente leitura."));
    leaveEditState();
    auto row = std::make_shared<Row>();
    row->values.assign(m_columns.size(), QVariant());
    row->status = Row::Inserted;
    // storage position: before the row shown at visiblePosition, or at the end
    int storage = visiblePosition < int(m_visible.size()) ? m_visible[size_t(visiblePosition)] : int(m_rows.size());
    m_rows.insert(m_rows.begin() + storage, row);
    for (int &v : m_visible)
        if (v >= storage)
            ++v;
    m_visible.insert(m_visible.begin() + visiblePosition, storage);
    m_editRow = row;
    m_editBuffer = row->values;
    m_editTouched.assign(m_columns.size(), false);
    m_current = visiblePosition;
    m_eof = m_bof = false;
    setState(State::Insert);
    Q_EMIT rowInserted(visiblePosition);
    Q_EMIT currentRowChanged(m_current);
    try {
        fire(Event::OnNewRecord);
    } catch (...) {
        cancel();
        throw;
    }
    m_modified = false;
}

void Dataset::insert()
{
    checkOpen();
    leaveEditState();
    beginNewRow(m_current < 0 ? 0 : m_current);
}

void Dataset::append()
{
    checkOpen();
    leaveEditState();
    beginNewRow(int(m_visible.size()));
}

void Dataset::edit()
{
    checkOpen();
    if (m_state == State::Insert || m_state == State::Edit)
        return;
    if (m_readOnly)
        fail(QStringLiteral("O conjunto de dados é somente leitura."));
    const int s = storageIndexOfCurrent();
    if (s < 0)
        fail(QStringLiteral("Não há registro para alterar."));
    fire(Event::BeforeEdit);
    m_editRow = m_rows[size_t(s)];
    m_editBuffer = m_editRow->values;
    m_editTouched.assign(m_columns.size(), false);
    m_modified = false;
    setState(State::Edit);
}

void Dataset::cancel()
{
    if (m_state != State::Insert && m_state != State::Edit)
        return;
    const bool inserting = m_state == State::Insert;
    auto row = m_editRow;
    m_editRow.reset();
    m_editBuffer.clear();
    m_editTouched.clear();
    m_modified = false;
    if (inserting) {
        const int storage = storageIndexOfCurrent();
        const int visible = m_current;
        if (storage >= 0 && m_rows[size_t(storage)] == row)
            dropRow(visible, storage);
        settleAfterDrop(visible);
        setState(State::Browse);
        Q_EMIT currentRowChanged(m_current);
    } else {
        setState(State::Browse);
        Q_EMIT rowChanged(m_current);
    }
    fire(Event::AfterCancel);
}

// Takes a row out of the rows held and the rows shown.
void Dataset::dropRow(int visible, int storage)
{
    m_rows.erase(m_rows.begin() + storage);
    m_visible.erase(m_visible.begin() + visible);
    for (int &v : m_visible)
        if (v > storage)
            --v;
    Q_EMIT rowRemoved(visible);
}

// After a row went: the one that took its place (or the new last one) is current.
void Dataset::settleAfterDrop(int visible)
{
    m_current = m_visible.empty() ? -1 : std::min(visible, int(m_visible.size()) - 1);
    m_eof = m_bof = m_visible.empty();
}

namespace {
QString quoteIdent(const QString &name)
{
    QString n = name;
    n.replace(u'`', QStringLiteral("``"));
    return u'`' + n + u'`';
}

QString quoteTable(const QString &table)
{
    QStringList parts = table.split(u'.');
    for (QString &p : parts)
        p = quoteIdent(p.trimmed());
    return parts.join(u'.');
}
} // namespace

QString Dataset::keyWhere(const std::vector<QVariant> &values) const
{
    if (m_keys.isEmpty())
        fail(QStringLiteral("Não há chave definida para a tabela %1.").arg(m_table));
    QStringList terms;
    for (const QString &k : m_keys) {
        const int c = fieldIndex(k);
        if (c < 0)
            fail(QStringLiteral("O campo chave '%1' não está no conjunto de dados.").arg(k));
        const QVariant &v = values[size_t(c)];
        if (v.isNull())
            terms << quoteIdent(m_columns[size_t(c)].name) + QStringLiteral(" IS NULL");
        else
            terms << quoteIdent(m_columns[size_t(c)].name) + QStringLiteral(" = ") + m_connection->formatValue(v);
    }
    return terms.join(QStringLiteral(" AND "));
}

// Writes one change to the base table. Returns the new auto-number value of an INSERT.
QVariant Dataset::writeChange(int kind, const std::vector<QVariant> &values,
                              const std::vector<QVariant> &original, const std::vector<bool> &touched)
{
    if (!m_connection)
        fail(QStringLiteral("Sem conexão."));
    ensureBaseColumns();
    if (m_table.isEmpty())
        fail(QStringLiteral("Não há tabela definida para gravar as alterações."));
    const QString table = quoteTable(m_table);
    DbConnection::Lease lease(*m_connection);
    if (kind == Row::Inserted) {
        QStringList cols, vals;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (!m_columns[i].base)
                continue;
            if (!(i < touched.size() && touched[i]) && values[i].isNull())
                continue;
            cols << quoteIdent(m_columns[i].name);
            vals << m_connection->formatValue(values[i]);
        }
        const QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(u',')
            + QStringLiteral(") VALUES (") + vals.join(u',') + u')';
        QSqlQuery q = m_connection->exec(sql);
        const QVariant id = q.lastInsertId();
        q.finish();
        return id;
    }
    const bool strict = m_strictUpdate;
    QString sql;
    if (kind == Row::Modified) {
        // the columns whose value changed; when every assigned value equals the old one, those
        // assigned columns (the row must still be there, and the key checks it)
        QStringList sets, same;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (!m_columns[i].base || !(i < touched.size() && touched[i]))
                continue;
            const QString set = quoteIdent(m_columns[i].name) + QStringLiteral(" = ") + m_connection->formatValue(values[i]);
            if (sameValue(values[i], original[i]))
                same << set;
            else
                sets << set;
        }
        if (sets.isEmpty())
            sets = same;
        if (sets.isEmpty())
            return QVariant();
        sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
            + QStringLiteral(" WHERE ") + keyWhere(original);
    } else {
        sql = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + keyWhere(original);
    }
    const bool own = strict && !m_connection->inTransaction();
    if (own)
        m_connection->startTransaction();
    try {
        const int n = m_connection->execute(sql);
        if (strict && n != 1) {
            if (n == 0)
                fail(kind == Row::Modified
                         ? QStringLiteral("O registro não foi encontrado para a alteração: ele foi excluído ou alterado por outro usuário.")
                         : QStringLiteral("O registro não foi encontrado para a exclusão: ele foi excluído ou alterado por outro usuário."));
            fail(QStringLiteral("A alteração atingiria %1 registros; nada foi gravado.").arg(n));
        }
        if (own)
            m_connection->commit();
    } catch (...) {
        if (own)
            m_connection->rollback();
        throw;
    }
    return QVariant();
}

void Dataset::post()
{
    if (m_state != State::Insert && m_state != State::Edit)
        return;
    Q_EMIT aboutToPost();
    fire(Event::UpdateRecord);
    fire(Event::BeforePost);
    const bool inserting = m_state == State::Insert;
    auto row = m_editRow;
    if (m_cachedUpdates) {
        if (row->original.empty() && !inserting)
            row->original = row->values;
        if (row->touched.empty())
            row->touched.assign(m_columns.size(), false);
        row->values = m_editBuffer;
        for (size_t i = 0; i < m_editTouched.size(); ++i)
            if (m_editTouched[i])
                row->touched[i] = true;
        if (!inserting && row->status == Row::Unchanged)
            row->status = Row::Modified;
        if (!row->logged) {
            row->logged = true;
            m_changeLog.push_back(row);
        }
    } else {
        if (inserting) {
            std::vector<bool> touched = m_editTouched;
            const QVariant id = writeChange(Row::Inserted, m_editBuffer, row->old(), touched);
            const QString autoCol = m_connection->autoIncrementColumn(m_table);
            const int c = autoCol.isEmpty() ? -1 : fieldIndex(autoCol);
            if (c >= 0 && m_editBuffer[size_t(c)].isNull() && id.isValid() && !id.isNull())
                m_editBuffer[size_t(c)] = convertForColumn(id, m_columns[size_t(c)].type, m_columns[size_t(c)].name);
        } else {
            writeChange(Row::Modified, m_editBuffer, row->old(), m_editTouched);
        }
        row->values = m_editBuffer;
        row->markSynced();
    }
    m_editRow.reset();
    m_editBuffer.clear();
    m_editTouched.clear();
    m_modified = false;
    setState(State::Browse);
    Q_EMIT rowChanged(m_current);
    fire(Event::AfterPost);
}

void Dataset::remove()
{
    checkOpen();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    const int storage = storageIndexOfCurrent();
    if (storage < 0)
        fail(QStringLiteral("Não há registro para excluir."));
    if (m_readOnly)
        fail(QStringLiteral("O conjunto de dados é somente leitura."));
    fire(Event::BeforeDelete);
    auto row = m_rows[size_t(storage)];
    if (m_cachedUpdates) {
        if (row->status == Row::Inserted) {
            m_changeLog.erase(std::remove(m_changeLog.begin(), m_changeLog.end(), row), m_changeLog.end());
        } else {
            row->status = Row::Deleted;
            if (!row->logged) {
                row->logged = true;
                m_changeLog.push_back(row);
            }
            m_deleted.push_back(row);
        }
    } else {
        writeChange(Row::Deleted, row->values, row->old(), row->touched);
    }
    const int visible = m_current;
    dropRow(visible, storage);
    settleAfterDrop(visible);
    Q_EMIT currentRowChanged(m_current);
    fire(Event::AfterDelete);
    fire(Event::AfterScroll);
}

namespace {
// The first table after the FROM of a plain SELECT (outside parentheses, quotes and
// comments); empty for any other statement.
QString firstSelectTable(const QString &sql)
{
    const int n = int(sql.size());
    int depth = 0;
    bool sawSelect = false;
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n && sql[j] != c) {
                if (sql[j] == u'\\')
                    ++j;
                ++j;
            }
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const int j = int(sql.indexOf(u'\n', i));
            i = j < 0 ? n : j;
        } else if (c == u'#') {
            const int j = int(sql.indexOf(u'\n', i));
            i = j < 0 ? n : j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int j = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            i = j < 0 ? n : j + 2;
        } else if (c == u'(') {
            ++depth;
            ++i;
        } else if (c == u')') {
            --depth;
            ++i;
        } else if (isIdentStart(c)) {
            int j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            const QStringView word = QStringView(sql).mid(i, j - i);
            if (!sawSelect) {
                if (word.compare(QLatin1String("select"), Qt::CaseInsensitive) != 0)
                    return QString();
                sawSelect = true;
            } else if (depth == 0 && word.compare(QLatin1String("from"), Qt::CaseInsensitive) == 0) {
                // the table name: identifiers and backtick-quoted names joined by dots
                int k = j;
                while (k < n && sql[k].isSpace())
                    ++k;
                QString name;
                while (k < n) {
                    if (sql[k] == u'`') {
                        const int e = int(sql.indexOf(u'`', k + 1));
                        if (e < 0)
                            return QString();
                        name += sql.mid(k + 1, e - k - 1);
                        k = e + 1;
                    } else if (isIdentChar(sql[k])) {
                        while (k < n && isIdentChar(sql[k]))
                            name += sql[k++];
                    } else {
                        break;
                    }
                    if (k < n && sql[k] == u'.') {
                        name += u'.';
                        ++k;
                    } else {
                        break;
                    }
                }
                return name;
            }
            i = j;
        } else {
            ++i;
        }
    }
    return QString();
}
} // namespace

void Dataset::resolveTarget()
{
    if (m_targetResolved)
        return;
    const bool inferred = m_updateTable.isEmpty();
    m_table = inferred ? firstSelectTable(m_sql) : m_updateTable;
    m_keys = m_keyFields;
    if (m_keys.isEmpty() && !m_table.isEmpty() && m_connection) {
        try {
            m_keys = m_connection->primaryKey(m_table);
        } catch (const EDatabaseError &) {
            if (!inferred)
                throw;
            m_table.clear(); // not a table the server knows: nothing to post to
        }
    }
    m_targetResolved = true;
}

void Dataset::setUpdateTable(const QString &table, const QStringList &keyFields)
{
    m_updateTable = table;
    m_keyFields = keyFields;
    m_baseResolved = false;
    m_targetResolved = false;
}

// ---------------------------------------------------------------------------------------------
// Cached updates
// ---------------------------------------------------------------------------------------------

void Dataset::setCachedUpdates(bool on)
{
    if (!on && updatesPending())
        fail(QStringLiteral("Há alterações pendentes; aplique-as ou cancele-as antes."));
    m_cachedUpdates = on;
}

bool Dataset::updatesPending() const { return !m_changeLog.empty() && !m_appliedInTransaction; }

void Dataset::applyUpdates()
{
    if (m_state == State::Insert || m_state == State::Edit)
        post();
    if (m_changeLog.empty() || m_appliedInTransaction)
        return;
    if (!m_connection)
        fail(QStringLiteral("Sem conexão."));
    const bool own = !m_connection->inTransaction();
    DbConnection::Lease lease(*m_connection);
    std::vector<std::pair<std::shared_ptr<Row>, QVariant>> newKeys;
    resolveTarget();
    const QString autoCol = m_table.isEmpty() ? QString() : m_connection->autoIncrementColumn(m_table);
    const int autoIdx = autoCol.isEmpty() ? -1 : fieldIndex(autoCol);
    if (own)
        m_connection->startTransaction();
    try {
        for (const auto &row : m_changeLog) {
            if (row->status == Row::Unchanged)
                continue;
            const QVariant id = writeChange(row->status, row->values, row->old(), row->touched);
            if (row->status == Row::Inserted && autoIdx >= 0 && row->values[size_t(autoIdx)].isNull()
                && id.isValid() && !id.isNull())
                newKeys.emplace_back(row, id);
        }
        if (own)
            m_connection->commit();
    } catch (...) {
        m_connection->rollback();
        throw;
    }
    m_newKeyRows.clear();
    for (auto &[row, id] : newKeys) {
        row->values[size_t(autoIdx)] = convertForColumn(id, m_columns[size_t(autoIdx)].type, autoCol);
        m_newKeyRows.push_back(row);
    }
    if (own) {
        finishApply(true);
        return;
    }
    // inside the caller's transaction: final only when it commits
    m_appliedInTransaction = true;
    m_transactionWatch = connect(m_connection, &DbConnection::transactionFinished, this,
                                 [this](bool committed) { finishApply(committed); });
    Q_EMIT rowsReset();
    Q_EMIT currentRowChanged(m_current);
}

void Dataset::finishApply(bool committed)
{
    if (m_transactionWatch)
        disconnect(m_transactionWatch);
    m_transactionWatch = {};
    m_appliedInTransaction = false;
    if (!committed) {
        // the server undid the changes: they are pending again, without the keys it gave
        const QString autoCol = m_table.isEmpty() || !m_connection ? QString()
                                                                  : m_connection->autoIncrementColumn(m_table);
        const int autoIdx = autoCol.isEmpty() ? -1 : fieldIndex(autoCol);
        if (autoIdx >= 0)
            for (const auto &row : m_newKeyRows)
                row->values[size_t(autoIdx)] = QVariant();
        m_newKeyRows.clear();
        Q_EMIT rowsReset();
        Q_EMIT currentRowChanged(m_current);
        return;
    }
    m_newKeyRows.clear();
    for (const auto &row : m_changeLog)
        row->markSynced();
    m_changeLog.clear();
    m_deleted.clear();
    Q_EMIT rowsReset();
    Q_EMIT currentRowChanged(m_current);
}

void Dataset::cancelUpdates()
{
    if (m_state == State::Insert || m_state == State::Edit)
        cancel();
    if (m_changeLog.empty())
        return;
    const int cur = storageIndexOfCurrent();
    const std::shared_ptr<Row> current = cur >= 0 ? m_rows[size_t(cur)] : nullptr;
    for (const auto &row : m_changeLog) {
        if (row->status == Row::Inserted) {
            m_rows.erase(std::remove(m_rows.begin(), m_rows.end(), row), m_rows.end());
        } else if (row->status == Row::Modified) {
            row->values = row->old();
        } else if (row->status == Row::Deleted) {
            row->values = row->old();
            m_rows.push_back(row);
        }
        row->markSynced();
    }
    m_changeLog.clear();
    m_deleted.clear();
    rebuildVisible();
    Q_EMIT rowsReset();
    restoreCurrent([&](const Row &row) { return &row == current.get(); }, m_current);
    m_eof = m_bof = m_visible.empty();
}

QString Dataset::escapeLike(const QString &text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}
