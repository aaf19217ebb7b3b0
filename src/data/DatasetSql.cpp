// Dataset: the SQL text, its named parameters and the statement as it is sent.
#include "Dataset.h"

#include "DatasetInternal.h"
#include "DbConnection.h"
#include "AppError.h"

using namespace DatasetDetail;

// Parser of the statement text. Parameters are ":name" outside quotes and comments, not part
// of "::" or ":=", not directly after an identifier character.
namespace {

bool mayStartSpecial(QChar c)
{
    switch (c.unicode()) {
    case u'\'':
    case u'"':
    case u'`':
    case u'-':
    case u'#':
    case u'/':
    case u':':
    case u'@':
        return true;
    default:
        return false;
    }
}

} // namespace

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
            // a run of plain text up to the next character that may start one of the cases above
            int j = i + 1;
            while (j < n && !mayStartSpecial(sql[j]))
                ++j;
            text += QStringView(sql).mid(i, j - i);
            i = j;
        }
    }
    if (!text.isEmpty())
        p->pieces.push_back({text, -1});
    return p;
}

void Dataset::setSql(const QString &sql)
{
    if (isOpen())
        close();
    m_targetResolved = false;
    m_baseResolved = false;
    m_rotinaSoLe = false;
    if (sql == m_sql)
        return; // the same text (a catalogue dataset put back on its own): the same parameters
    // A text replaced before it was read is read now, so that values of parameters it does not
    // have go, as they would have gone when it was set. An empty text (a dataset's first text)
    // has none: nothing to read.
    if (m_sql.isEmpty())
        m_params.clear();
    else
        parsed();
    m_sql = sql;
    m_parsed.reset(); // read when first needed: the data module makes dozens of datasets at start
}

// The statement's pieces and parameters, read from the text on first need. Values given to
// parameters of the same name before the text changed are kept.
const Dataset::Parsed &Dataset::parsed() const
{
    if (!m_parsed) {
        m_parsed = parseSql(m_sql);
        QHash<QString, QVariant> kept;
        for (const QString &n : m_parsed->names) {
            const QString k = lower(n);
            kept.insert(k, m_params.value(k));
        }
        m_params = kept;
    }
    return *m_parsed;
}

QStringList Dataset::paramNames() const { return parsed().names; }

bool Dataset::hasParam(const QString &name) const
{
    parsed();
    return m_params.contains(lower(name));
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    parsed();
    const QString k = lower(name);
    if (!m_params.contains(k))
        fail(QStringLiteral("Parâmetro '%1' não encontrado.").arg(name));
    m_params[k] = value;
}

QVariant Dataset::param(const QString &name) const
{
    parsed();
    return m_params.value(lower(name));
}

void Dataset::clearParams()
{
    parsed();
    for (auto it = m_params.begin(); it != m_params.end(); ++it)
        it.value() = QVariant();
}

QString Dataset::expandedSql() const
{
    if (!m_connection)
        fail(QStringLiteral("Sem conexão."));
    const Parsed &statement = parsed();
    QString out;
    for (const auto &piece : statement.pieces) {
        if (piece.param < 0)
            out += piece.text;
        else
            out += m_connection->formatValue(m_params.value(lower(statement.names[piece.param])));
    }
    return out;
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
