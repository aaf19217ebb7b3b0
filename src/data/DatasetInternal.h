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

#include <algorithm>
#include <cstddef>
#include <memory>
#include <memory_resource>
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

struct Dataset::Row
{
    enum Status { Unchanged, Inserted, Modified, Deleted };
    Row() = default;
    // A row whose values come from `memory` (the run of memory of its statement's rows).
    explicit Row(std::pmr::memory_resource *memory) : values(memory) {}
    Values values;
    Values original;                // values as the server has them; empty: the same as values
    std::vector<bool> touched;      // columns assigned since the last write; empty: none
    Status status = Unchanged;
    bool logged = false;            // in the change log of cached updates
    const Values &old() const { return original.empty() ? values : original; }
    void markSynced()
    {
        original.clear();
        touched.clear();
        status = Unchanged;
        logged = false;
    }
};

// A run of rows of one statement: their headers in one allocation, their values in one piece
// of memory, so that reading a row allocates nothing of its own beyond what its values hold
// (text). A block's values take at most about kBytes, so its pieces come from the memory the
// program already has (one large piece for every row read would be fresh memory from the
// system on every open, each page of it faulted in). Each row is shared by an aliasing pointer
// that keeps its whole block.
struct Dataset::RowBlock
{
    static constexpr size_t kBytes = 60 * 1024;
    // Rows of `columnCount` columns that fit a block, or the `wanted` rows still to read when fewer.
    static size_t capacityFor(size_t columnCount, size_t wanted)
    {
        const size_t perRow = std::max(std::max<size_t>(columnCount, 1) * sizeof(QVariant), sizeof(Row));
        const size_t fit = std::max<size_t>(kBytes / perRow, 1);
        return wanted > 0 ? std::min(fit, wanted) : fit;
    }
    RowBlock(size_t rowCount, size_t columnCount)
        : bytes(std::max<size_t>(rowCount * columnCount, 1) * sizeof(QVariant)),
          storage(new std::byte[bytes]),
          memory(storage.get(), bytes)
    {
        rows.reserve(rowCount);
    }
    bool full() const { return rows.size() == rows.capacity(); }
    const size_t bytes;
    const std::unique_ptr<std::byte[]> storage;  // the values' memory, of the exact size
    std::pmr::monotonic_buffer_resource memory;  // hands `storage` out to the rows' values
    std::vector<Row> rows; // last: goes first; never grows past its reserve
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
// The value assigned to a column in the column's type; throws EFieldValueError, naming
// `caption`, for a value the column cannot hold. `sqlTime`: a TIME column read as text.
QVariant convertForColumn(const QVariant &v, QMetaType type, const QString &caption, bool sqlTime = false);
// Compares a row value with a searched value the way locate and the filter do.
int compareValues(const QVariant &a, const QVariant &b, bool caseInsensitive, bool *comparable);
// SQL LIKE: "%" any run, "_" one character, "\" escapes the next one.
bool likeMatch(const QString &text, const QString &pattern, bool caseInsensitive);

} // namespace DatasetDetail
