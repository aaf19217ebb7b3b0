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
namespace DatasetDetail {

QString lower(const QString &s);
bool isIdentStart(QChar c);
bool isIdentChar(QChar c);
bool isTemporal(QMetaType t);
bool isNumericType(int id);
bool isIntegerType(int id);

// The zero date of the original program: stored as NULL, read back as null.
inline const QDate kZeroDate{1899, 12, 30};

// A date/time held as zero or not converted, or the zero date, reads as null.
QVariant normaliseRead(const QVariant &v);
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
