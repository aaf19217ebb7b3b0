#pragma once
// Internals shared by the parts of Dataset (Dataset.cpp: opening and fields; DatasetSql.cpp:
// SQL text and parameters; DatasetRows.cpp: the row store, navigation and filtering;
// DatasetPosting.cpp: writing rows back and cached updates; DatasetValues.cpp: value
// conversion and comparison). Not for use outside src/data.
#include "Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

struct Dataset::Column
{
    QString name;
    QMetaType type;
    int length = 0;
    bool temporal = false;
    bool sqlTime = false;   // a TIME column: the driver gives it as text, holding a time of day
    bool base = true;       // a column of the update table (true when no table is set)
    bool readOnly = false;  // effective read-only flag
};

// Memory for the values of the rows one statement reads: taken in turn from pieces of 64 KB
// (heap-sized pieces, so they come from the heap as one row's values would, not from fresh pages
// of the system) and given back all together when the rows go.
class RowArena
{
public:
    RowArena() = default;
    RowArena(const RowArena &) = delete;
    RowArena &operator=(const RowArena &) = delete;
    ~RowArena()
    {
        for (void *piece : m_pieces)
            ::operator delete(piece);
    }
    void *take(std::size_t bytes)
    {
        bytes = (bytes + 15) & ~std::size_t(15);
        if (bytes > kPiece / 4) { // a row this wide gets a piece of its own
            m_pieces.push_back(::operator new(bytes));
            return m_pieces.back();
        }
        if (m_left < bytes) {
            m_next = static_cast<char *>(::operator new(kPiece));
            m_pieces.push_back(m_next);
            m_left = kPiece;
        }
        void *out = m_next;
        m_next += bytes;
        m_left -= bytes;
        return out;
    }

private:
    static constexpr std::size_t kPiece = 64 * 1024;
    std::vector<void *> m_pieces;
    char *m_next = nullptr;
    std::size_t m_left = 0;
};

// Values from a row arena, or from the heap without one (rows inserted on the client, the
// original values kept for a change). Allocators of different arenas never trade memory: a
// copy or a move between them copies or moves the values.
template <typename T>
struct RowAllocator
{
    using value_type = T;
    using is_always_equal = std::false_type;
    RowArena *arena = nullptr;
    RowAllocator() = default;
    explicit RowAllocator(RowArena *a) : arena(a) {}
    template <typename U>
    RowAllocator(const RowAllocator<U> &other) : arena(other.arena)
    {
    }
    T *allocate(std::size_t n)
    {
        return static_cast<T *>(arena ? arena->take(n * sizeof(T)) : ::operator new(n * sizeof(T)));
    }
    void deallocate(T *p, std::size_t n)
    {
        if (!arena)
            ::operator delete(p, n * sizeof(T));
    }
    template <typename U>
    bool operator==(const RowAllocator<U> &other) const
    {
        return arena == other.arena;
    }
};
using RowValues = std::vector<QVariant, RowAllocator<QVariant>>;

struct Dataset::Row
{
    enum Status { Unchanged, Inserted, Modified, Deleted };
    // What a row keeps of a change not yet written (cached updates); most rows never have one.
    struct Change
    {
        RowValues original;         // values as the server has them; empty: the same as values
        std::vector<bool> touched;  // columns assigned since the last write; empty: none
    };
    Row() = default;
    explicit Row(RowArena *arena) : values(RowAllocator<QVariant>(arena)) {}
    RowValues values;
    std::unique_ptr<Change> change; // null: nothing pending
    Status status = Unchanged;
    bool logged = false;            // in the change log of cached updates
    const RowValues &old() const { return change && !change->original.empty() ? change->original : values; }
    const std::vector<bool> &touched() const
    {
        static const std::vector<bool> none;
        return change ? change->touched : none;
    }
    Change &changes()
    {
        if (!change)
            change = std::make_unique<Change>();
        return *change;
    }
    // The values as a plain list (what the writes take).
    static std::vector<QVariant> plain(const RowValues &v) { return {v.begin(), v.end()}; }
    void markSynced()
    {
        change.reset();
        status = Unchanged;
        logged = false;
    }
};

// The rows one statement reads: their headers and their values come from one arena, the headers
// in runs of a few hundred, so reading a result makes no allocation of its own per row and no
// allocation big enough to be mapped fresh from the system on every opening. The rows live as
// long as the block; `R` is the dataset's row.
template <typename R>
class RowBlock
{
public:
    RowBlock() = default;
    RowBlock(const RowBlock &) = delete;
    RowBlock &operator=(const RowBlock &) = delete;
    ~RowBlock()
    {
        for (std::size_t i = 0; i < m_count; ++i)
            m_runs[i / kRun][i % kRun].~R();
    }
    R *make()
    {
        if (m_count % kRun == 0)
            m_runs.push_back(static_cast<R *>(m_arena.take(kRun * sizeof(R))));
        R *row = new (m_runs.back() + m_count % kRun) R(&m_arena);
        ++m_count;
        return row;
    }

private:
    static constexpr std::size_t kRun = 256;
    RowArena m_arena; // first: it outlives the rows and their values
    std::vector<R *> m_runs;
    std::size_t m_count = 0;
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
namespace DatasetDetail {

QString lower(const QString &s);
bool isIdentStart(QChar c);
bool isIdentChar(QChar c);
bool isTemporal(QMetaType t);
bool isNumericType(int id);
bool isIntegerType(int id);

// The zero date of the original program: stored as NULL, read back as null.
inline const QDate kZeroDate{1899, 12, 30};

// Whether a value read reads as null: null, a date/time held as zero or not converted, or the
// zero date.
bool readsAsNull(const QVariant &v);
bool sameValue(const QVariant &a, const QVariant &b);
// "#,##0.00", "R$ ###,##0.00": "." thousands and "," decimals.
QString formatNumber(double v, const QString &fmt);
QString delphiToQtDateFormat(QString fmt);
QString defaultDisplay(const QVariant &v);
QDateTime dateTimeFromText(const QString &s, const QString &withTime);
// The value assigned to a column in the column's type; throws EFieldValueError, naming the
// field by `caption()` (worked out only for a refusal), for a value the column cannot hold.
// `sqlTime`: a TIME column read as text.
QVariant convertForColumn(const QVariant &v, QMetaType type, const std::function<QString()> &caption,
                          bool sqlTime = false);
inline QVariant convertForColumn(const QVariant &v, QMetaType type, const QString &caption, bool sqlTime = false)
{
    return convertForColumn(
        v, type, [&caption] { return caption; }, sqlTime);
}
// Compares a row value with a searched value the way locate and the filter do.
int compareValues(const QVariant &a, const QVariant &b, bool caseInsensitive, bool *comparable);
// SQL LIKE: "%" any run, "_" one character, "\" escapes the next one.
bool likeMatch(const QString &text, const QString &pattern, bool caseInsensitive);

} // namespace DatasetDetail
