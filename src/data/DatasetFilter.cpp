// The client-side filter expression of a dataset: read once, evaluated per row.
#include "DatasetFilter.h"

#include "DatasetInternal.h"
#include "AppError.h"

#include <memory>
#include <vector>

using namespace DatasetDetail;

// One node of the expression tree; kind decides which of the other members mean something. And and
// Or use both a and b, Not uses only a, and the rest are leaves. A default node is True, which is
// what an empty filter becomes.
struct DatasetFilter::Node {
    enum Kind { And, Or, Not, Compare, IsNull, IsNotNull, Like, NotLike, In, True } kind = True;
    QString op;                          // comparison operator
    QString field;                       // left field
    QVariant literal;                    // right literal
    QString rightField;                  // right field instead of a literal
    bool rightIsField = false;
    // Set when the right side is the bare word NULL, so that "X = NULL" can be evaluated as a null
    // test instead of a comparison.
    bool rightIsNull = false;
    QVariantList list;                   // IN list
    std::unique_ptr<Node> a, b;
};

namespace {

using Node = DatasetFilter::Node;

// Recursive descent over a token list made in the constructor. Each level calls the next tighter
// one: parseOr, parseAnd, parseNot, parsePrimary. The position only moves forward, so one Parser
// serves one parse.
class Parser
{
public:
    explicit Parser(const QString &text) : m_tokens(tokenize(text)) {}

    // The text is used here only for the error message; the tokens already come from the
    // constructor.
    std::unique_ptr<Node> parse(const QString &text)
    {
        if (m_tokens.empty())
            return std::make_unique<Node>();
        auto root = parseOr();
        // Tokens left over mean that the text goes on after a complete expression: "A = 1 B" stops
        // before B and is refused.
        if (m_pos != m_tokens.size())
            throw EDatabaseError(QStringLiteral("Filtro inválido: ") + text);
        return root;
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
                // A doubled quote stands for one quote inside the text, so 'it''s' yields it's.
                // Reaching the end without a closing quote throws.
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
                // Delimited names may hold characters that a plain identifier could not, such as
                // the space in [Unit Price]. There is no escape for the closing character.
                const QChar close = c == u'[' ? u']' : u'"';
                const int j = int(s.indexOf(close, i + 1));
                if (j < 0)
                    throw EDatabaseError(QStringLiteral("Filtro inválido: ") + s);
                t.push_back({Token::Ident, s.mid(i + 1, j - i - 1)});
                i = j + 1;
            } else if (c.isDigit() || ((c == u'-' || c == u'.') && i + 1 < n && s[i + 1].isDigit()
                                       && (t.empty() || t.back().kind == Token::Op
                                           || t.back().kind == Token::LParen || t.back().kind == Token::Comma))) {
                // A minus sign or dot gets here only before a digit and where an operand can
                // start: at the beginning, or after an operator, an opening parenthesis or a
                // comma. In "A = -5" the token is therefore "-5", sign included.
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
                // Both spellings of inequality are stored as <>, so eval has to know only one.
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

    // Looks at the next token without consuming it; callers advance m_pos themselves. Keywords are
    // ordinary identifier tokens compared without regard to case.
    bool atKeyword(const char *kw) const
    {
        return m_pos < m_tokens.size() && m_tokens[m_pos].kind == Token::Ident
            && m_tokens[m_pos].text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    [[noreturn]] void error() const { throw EDatabaseError(QStringLiteral("Filtro inválido")); }
    // Throws at the end of the tokens, so a cut-off filter such as "A =" is an error and not an
    // access past the end. The returned reference stays valid because the token list does not
    // change during parsing.
    const Token &take()
    {
        if (m_pos >= m_tokens.size())
            error();
        return m_tokens[m_pos++];
    }

    // left KEYWORD right KEYWORD ..., the operands read by `operand`
    std::unique_ptr<Node> parseChain(const char *keyword, Node::Kind kind,
                                     std::unique_ptr<Node> (Parser::*operand)())
    {
        // Groups from the left: "A OR B OR C" becomes (A OR B) OR C, each finished node turning
        // into the left operand of the next.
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
    // AND binds tighter than OR because its operands are read one level down: "A = 1 OR B = 2 AND
    // C = 3" means A = 1 OR (B = 2 AND C = 3).
    std::unique_ptr<Node> parseOr() { return parseChain("OR", Node::Or, &Parser::parseAnd); }
    std::unique_ptr<Node> parseAnd() { return parseChain("AND", Node::And, &Parser::parseNot); }
    std::unique_ptr<Node> parseNot()
    {
        if (atKeyword("NOT")) {
            ++m_pos;
            auto n = std::make_unique<Node>();
            n->kind = Node::Not;
            // Recursing here allows repeated NOT. The operand ends before any AND, so "NOT A = 1
            // AND B = 2" negates only A = 1.
            n->a = parseNot();
            return n;
        }
        return parsePrimary();
    }
    // Accepts only text and numbers, so LIKE patterns and IN lists cannot name a field. A number
    // with a dot becomes a double, one without it a 64-bit integer.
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
            // Parentheses start again at the loosest level, so a whole OR expression can stand
            // inside them.
            auto n = parseOr();
            if (take().kind != Token::RParen)
                error();
            return n;
        }
        // The left side of a condition must be a field name; "5 = A" is refused.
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
        // A NOT after the field is valid only before LIKE or IN; with anything else the check
        // further down throws.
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
            // The list needs at least one value: in "IN ()" the closing parenthesis reaches
            // literal(), which throws.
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
                // NOT IN has no kind of its own; it is an In node wrapped in a Not.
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
        // An identifier on the right is another field of the same row, unless it is the word NULL.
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

    std::vector<Token> m_tokens;
    size_t m_pos = 0;
};

// Gathers field names in the order they appear in the text and keeps duplicates: "A > 1 AND A < B"
// gives A, A, B.
void collect(const Node &n, QStringList &out)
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

// Walks the tree for one row, fetching values through the callback only for the nodes it reaches.
// The logic has two values, not SQL's three: a null operand makes Like, NotLike, In and field
// comparisons false, and an enclosing Not turns that into true.
bool eval(const Node &n, const DatasetFilter::ValueOf &row, bool ci)
{
    switch (n.kind) {
    case Node::True: return true;
    // The right side is skipped when the left one already decides the result.
    case Node::And: return eval(*n.a, row, ci) && eval(*n.b, row, ci);
    case Node::Or: return eval(*n.a, row, ci) || eval(*n.b, row, ci);
    case Node::Not: return !eval(*n.a, row, ci);
    case Node::IsNull: return row(n.field).isNull();
    case Node::IsNotNull: return !row(n.field).isNull();
    case Node::Like:
    case Node::NotLike: {
        const QVariant v = row(n.field);
        // Null fails both LIKE and NOT LIKE, so NotLike is not simply the inverse of Like.
        if (v.isNull())
            return false;
        const bool m = likeMatch(v.toString(), n.literal.toString(), ci);
        return n.kind == Node::Like ? m : !m;
    }
    case Node::In: {
        const QVariant v = row(n.field);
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
        const QVariant v = row(n.field);
        // Against NULL only = and <> have a meaning, the same as IS NULL and IS NOT NULL; an
        // ordering operator matches no row.
        if (n.rightIsNull) {
            if (n.op == QStringLiteral("="))
                return v.isNull();
            if (n.op == QStringLiteral("<>"))
                return !v.isNull();
            return false;
        }
        const QVariant r = n.rightIsField ? row(n.rightField) : n.literal;
        // A null on either side fails whatever the operator, so "A <> 5" leaves out rows where A
        // is null.
        if (v.isNull() || r.isNull())
            return false;
        // 'abc*' compares the beginning of the text
        if (!n.rightIsField && (n.op == QStringLiteral("=") || n.op == QStringLiteral("<>"))
            && r.metaType().id() == QMetaType::QString && r.toString().endsWith(u'*')) {
            // With 'abc*' the prefix is "abc", so = accepts "abcdef" and <> rejects it. A lone '*'
            // leaves an empty prefix, which every text starts with. A star in a value taken from
            // another field has no such effect.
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
    // Each kind returns inside the switch; this line only gives the function a result on every
    // path.
    return false;
}

} // namespace

// Bad text throws before anything is returned, so a caller that gets a filter has one with a
// complete tree. The text is read once and the result can then be matched against any number of
// rows.
std::shared_ptr<const DatasetFilter> DatasetFilter::parse(const QString &text)
{
    auto f = std::make_shared<DatasetFilter>();
    f->m_root = Parser(text).parse(text);
    return f;
}

// The callback supplies the value of a named field for the row being tested, so the filter itself
// holds no row data.
bool DatasetFilter::matches(const ValueOf &valueOf, bool caseInsensitive) const
{
    return eval(*m_root, valueOf, caseInsensitive);
}

QStringList DatasetFilter::fields() const
{
    QStringList out;
    collect(*m_root, out);
    return out;
}
