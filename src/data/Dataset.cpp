/*
 * Runs an SQL statement and keeps its rows in memory as a table that can be walked and edited.
 * m_rows stores the rows, m_visible lists the storage indexes on show, and m_current is a position
 * in m_visible. While a row is being edited its values are read from m_editBuffer, not from the
 * stored row. Field objects read and write through the dataset and find their column again by name
 * when the columns change. open(), refresh() and execute() share runStatement(), which replaces
 * the old rows only after the new result was read without error.
 */
#include "Dataset.h"

#include "DatasetInternal.h"
#include "DbConnection.h"
#include "LegendaColuna.h"
#include "AppError.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <algorithm>
#include <cmath>

using namespace DatasetDetail;

namespace {
// The server's type of a TIME column (MYSQL_TYPE_TIME), which the driver hands over as text.
constexpr int kMysqlTypeTime = 11;

// The value a variant holds, read in place; `v` must hold a T.
template <typename T>
const T &held(const QVariant &v)
{
    return *static_cast<const T *>(v.constData());
}

// Whether a value just read from a date, time or date-time column reads as null (as
// readsAsNull), a date checked in place.
bool readsAsNullTemporal(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate) {
        const QDate &d = held<QDate>(v);
        return !d.isValid() || d == kZeroDate;
    }
    return readsAsNull(v);
}

// The value of a row-less dataset's fields.
const QVariant kNoValue;

} // namespace

inline const QVariant &Dataset::currentValue(int column) const
{
    // Without a current row the reference is to a shared null; otherwise it points into the row or
    // the edit buffer, so it must not be kept once either can change.
    if (m_current < 0 || size_t(m_current) >= m_visible.size())
        return kNoValue;
    const Row *row = m_rows[size_t(m_visible[size_t(m_current)])].get();
    if (row == m_editRow.get())
        return m_editBuffer[size_t(column)];
    return row->values[size_t(column)];
}

// ---------------------------------------------------------------------------------------------
// Field and DatasetRow
// ---------------------------------------------------------------------------------------------

Field::Field(Dataset *dataset, int index) : m_dataset(dataset), m_index(index)
{
    // The name is kept so that column() can find the field again after a change of columns. A
    // field without a dataset or with a negative index keeps neither, and column() throws for it.
    if (m_dataset && m_index >= 0) {
        m_name = m_dataset->column(m_index).name;
        m_layout = m_dataset->m_layout;
    }
}

int Field::column() const
{
    if (!m_dataset || m_index < 0)
        throw EDatabaseError(QStringLiteral("Campo sem conjunto de dados."));
    // m_layout goes up whenever runStatement() brings different columns, so an equal number proves
    // that the cached index still fits. Otherwise the name is looked up once and the new index
    // kept.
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
QString Field::caption() const { return m_dataset->fieldCaption(fieldName()); }
QMetaType Field::type() const { return m_dataset->column(column()).type; }
int Field::size() const
{
    const auto &c = m_dataset->column(column());
    if (c.type.id() != QMetaType::QString || c.length <= 0)
        return 0;
    // A length divisible by 4 is taken as four bytes to a character, so 80 gives 20; one such as
    // 30 is returned as it is.
    return c.length % 4 == 0 ? c.length / 4 : c.length;
}
bool Field::isReadOnly() const
{
    // Until the result has been compared with the update table, a column counts as writable unless
    // it has an override, so the flag can't be read before this call.
    m_dataset->ensureBaseColumns();
    return m_dataset->column(column()).readOnly;
}
QVariant Field::value() const { return current(); }
const QVariant &Field::current() const
{
    // the field's own index while the columns stay the same (every row of a walk)
    if (m_dataset && m_index >= 0 && m_layout == m_dataset->m_layout)
        return m_dataset->currentValue(m_index);
    return m_dataset->currentValue(column());
}
bool Field::isNull() const { return current().isNull(); }
QString Field::toString() const
{
    const QVariant &v = current();
    const int type = v.typeId();
    if (type == QMetaType::QString) // a null text is an empty one
        return held<QString>(v);
    if (v.isNull())
        return QString();
    switch (type) {
    case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QTime: case QMetaType::Double:
        return defaultDisplay(v);
    case QMetaType::QByteArray:
        return QString::fromUtf8(held<QByteArray>(v));
    default:
        return v.toString();
    }
}
qint64 Field::toLongLong() const
{
    const QVariant &v = current();
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return held<qlonglong>(v);
    case QMetaType::Double:
        // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives
        // -3.
        return qint64(std::llround(held<double>(v)));
    default:
        return v.toLongLong();
    }
}
// Goes through toLongLong(), so decimals are rounded here too; the number must fit in an int.
int Field::toInt() const { return int(toLongLong()); }
double Field::toDouble() const
{
    const QVariant &v = current();
    return v.typeId() == QMetaType::Double ? held<double>(v) : v.toDouble();
}
bool Field::toBool() const
{
    // Text is true only as S, T, TRUE or 1, in upper or lower case and with or without spaces
    // around it; "N", "2" and an empty text are false. Other types follow QVariant, where a number
    // other than 0 is true.
    const QVariant &v = current();
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == QStringLiteral("S") || s == QStringLiteral("T") || s == QStringLiteral("TRUE")
            || s == QStringLiteral("1");
    }
    return v.toBool();
}
QDate Field::toDate() const
{
    const QVariant &v = current();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return held<QDate>(v);
    case QMetaType::QDateTime:
        return held<QDateTime>(v).date();
    case QMetaType::QString:
        // Only the first 10 characters are read, so "25/12/2024 10:30:00" gives 25 December 2024.
        // Text in another order, such as "2024-12-25", gives an invalid date.
        return QDate::fromString(held<QString>(v).left(10), QStringLiteral("dd/MM/yyyy"));
    default:
        return v.toDate();
    }
}
QDateTime Field::toDateTime() const
{
    const QVariant &v = current();
    // A plain date becomes the first moment of its day, which isn't 00:00 where a clock change
    // skips midnight.
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}
QTime Field::toTime() const
{
    const QVariant &v = current();
    // TIME columns arrive as text: "14:30:00" is tried first, then "14:30"; anything else gives an
    // invalid QTime.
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
    const QVariant &v = current();
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}
QString Field::displayText() const { return m_dataset->displayTextOf(column(), value()); }

bool Field::showsThousands() const
{
    // Formats 1000 as a sample and looks for a point in the result: "1.000,00" means yes,
    // "1000,00" no.
    return isValid() && m_dataset->displayTextOf(column(), QVariant(1000.0)).contains(u'.');
}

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
    // m_row is an index into m_rows, not a visible position. The row being edited answers from the
    // buffer, as in currentValue().
    const auto &row = m_dataset->m_rows[size_t(m_row)];
    if (m_dataset->m_editRow == row)
        return m_dataset->m_editBuffer[size_t(column)];
    return row->values[size_t(column)];
}

// ---------------------------------------------------------------------------------------------
// Dataset
// ---------------------------------------------------------------------------------------------

Dataset::Dataset(DbConnection *connection, QObject *parent)
    : QObject(parent), m_connection(connection)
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
    // Always throws, so the callers go on after it without a test of their own; the object's name,
    // if it has one, tells which dataset failed.
    const QString name = objectName();
    throw EDatabaseError(name.isEmpty() ? message : name + QStringLiteral(": ") + message);
}

DbConnection *Dataset::connection() const { return m_connection; }

void Dataset::setConnection(DbConnection *connection)
{
    // The rows were read through the old connection, so an open dataset is closed first and is not
    // opened again here.
    if (isOpen())
        close();
    m_connection = connection;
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
    if (m_handlers.isEmpty()) // most datasets have none: every move comes here
        return;
    auto it = m_handlers.find(int(event));
    if (it == m_handlers.end())
        return;
    // handlers of owners that are gone are dropped
    std::erase_if(it.value(), [](const HandlerEntry &e) { return e.owned && !e.owner; });
    const auto handlers = it.value(); // a handler may add or remove handlers
    // The owner is tested once more because an earlier handler in this same loop may have
    // destroyed it.
    for (const auto &h : handlers)
        if (!h.owned || h.owner)
            h.handler(*this);
}

void Dataset::on(Event event, Handler handler) { m_handlers[int(event)].push_back({std::move(handler), false, {}}); }

void Dataset::on(Event event, QObject *owner, Handler handler)
{
    auto &list = m_handlers[int(event)];
    std::erase_if(list, [](const HandlerEntry &e) { return e.owned && !e.owner; });
    // A null owner makes the entry an unowned one, which stays until clearHandlers() removes it.
    list.push_back({std::move(handler), owner != nullptr, owner});
}

void Dataset::clearHandlers(Event event) { m_handlers.remove(int(event)); }

// Runs the statement and takes the rows of the last result that has columns.
bool Dataset::runStatement(bool requireRows, int *rowsAffected)
{
    if (!m_connection)
        fail(QStringLiteral("Sem conexão."));
    const QString sql = expandedSql();
    // What the statement does, known before it connects: it tells by itself, a routine reading
    // only where its library said so; one that tells nothing reads when it is opened for rows.
    ServerErrors::Acesso acesso = DbConnection::acessoDoComando(sql, m_rotinaSoLe);
    if (acesso == ServerErrors::Acesso::Indefinido && requireRows)
        acesso = ServerErrors::Acesso::Leitura;
    // Both objects live until the method returns, so they cover the reading of all rows and
    // results, not just exec().
    const DbConnection::Proposito proposito(*m_connection, acesso);
    DbConnection::Lease lease(*m_connection);
    QSqlQuery q = m_connection->exec(sql);

    std::vector<Column> columns;
    std::vector<std::shared_ptr<Row>> rows;
    bool haveRows = false;
    // Each result overwrites this number: the count of its rows if it has columns, else the
    // driver's count of affected rows. The caller gets the last result's number, even when the
    // rows that are kept came from an earlier one.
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
                // The variant's type says only that the value is text, so the server's type is
                // noted here; writeValue() passes it on to the conversion.
                cols[size_t(i)].sqlTime = f.typeID() == kMysqlTypeTime;
                if (cols[size_t(i)].temporal)
                    temporalCols.push_back(i);
            }
            std::vector<std::shared_ptr<Row>> got;
            if (const int size = q.size(); size > 0)
                got.reserve(size_t(size));
            // One block serves all rows of a result and is made with the first of them, so an
            // empty result allocates none.
            std::shared_ptr<RowBlock<Row>> block;
            while (q.next()) {
                if (!block)
                    block = std::make_shared<RowBlock<Row>>();
                std::shared_ptr<Row> row(block, block->make()); // the rows keep their block
                RowValues &values = row->values;
                values.reserve(size_t(n));
                for (int i = 0; i < n; ++i)
                    values.push_back(q.value(i));
                for (int i : temporalCols) {
                    QVariant &v = values[size_t(i)];
                    // Invalid and zero dates become plain nulls once, here, so that code reading
                    // the rows needs only isNull().
                    if (!v.isNull() && readsAsNullTemporal(v))
                        v = QVariant();
                }
                got.push_back(std::move(row));
            }
            // next() returns false after a failed read as well as after the last row; without this
            // test a result cut short would pass for a complete one.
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
    // nextResult() also ends the loop on failure. Throwing at this point leaves the dataset's
    // earlier rows and columns untouched, since they are replaced only further down.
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
        // The same names in the same order, whatever their case, let the flags already worked out
        // and the index of each Field stay valid. Types and lengths don't count in the comparison:
        // they are taken from the new result.
        if (columns.size() != m_columns.size())
            return false;
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name != m_columns[i].name && lower(columns[i].name) != lower(m_columns[i].name))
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
    if (!sameColumns) { // the same columns keep their index and flags
        m_columnIndex.clear();
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const QString k = lower(m_columns[i].name);
            // Of columns with the same name the first is the one found by name: for "SELECT A.ID,
            // B.ID" the name ID leads to column 0, and column 1 can be reached only by its index.
            if (!m_columnIndex.contains(k))
                m_columnIndex.insert(k, int(i));
        }
        ++m_layout;
        for (auto &c : m_columns) {
            c.base = true;
            c.readOnly = m_readOnlyOverrides.value(lower(c.name), false);
        }
        // The flags just set are provisional; this makes ensureBaseColumns() compare the new
        // columns with the update table when they are next needed.
        m_baseResolved = false;
    }
    m_rows = std::move(rows);
    // Deleted rows, logged changes and the edit buffer all refer to the rows just replaced, so
    // none of them may outlive those rows.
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
    // An open dataset is left as it is, without running the statement again; refresh() or
    // refreshOrOpen() reads new data.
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
    // Handlers run while the rows are still there, and an open edit is cancelled before the rows
    // go. Changes still held in the cache are dropped without an error, unlike in refresh().
    fire(Event::BeforeClose);
    if (m_state == State::Insert || m_state == State::Edit)
        cancel();
    // m_columns is kept, so opening again with the same columns preserves their flags and the
    // index of each Field.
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
        // The dataset's own key fields come first, then the keys of the update table if that is
        // already known.
        const QStringList keys = m_keyFields.isEmpty() && m_targetResolved ? m_keys : m_keyFields;
        for (const QString &k : keys) {
            const int c = fieldIndex(k);
            if (c >= 0)
                keyCols.push_back(c);
        }
        // With no key, or with a key column absent from the result, the whole row is compared: for
        // two keys of which only one was selected, 1 differs from 2 and every column is used.
        if (keyCols.empty() || keyCols.size() != size_t(keys.size())) {
            keyCols.clear();
            for (int c = 0; c < fieldCount(); ++c)
                keyCols.push_back(c);
        }
        // The values are copied because runStatement() replaces the rows they come from.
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
            // The statement may now return fewer columns than before, so the column's place is
            // tested before it is read.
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
    // If the row is gone, the old position is brought into range: position 9 with 5 rows left
    // gives 4, and -1 gives 0. An empty list leaves -1.
    if (found < 0 && !m_visible.empty())
        found = std::clamp(oldIndex, 0, int(m_visible.size()) - 1);
    // -1 wouldn't do, because it is the very value set below when no row is left, and setCurrent()
    // would see no change.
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
    // Closing first drops the old rows and any edit. A statement that returns rows leaves the
    // dataset open on them, but without the AfterOpen event that open() fires.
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
    // Set directly, not through setState(), so that stateChanged goes out only once the visible
    // list is built and its listeners find the new rows.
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

// The index is keyed in lower case, so the case of the name doesn't matter. -1 means no such
// column; field() and value() turn it into an exception.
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


QVariant Dataset::valueAt(int index, int column) const
{
    // The index is a visible position. One out of range, or a column out of range, reads as null,
    // where value() would throw.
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
        // A format works only on numbers, dates and times; a text column that has one still gets
        // the default display.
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

void Dataset::setFieldCaption(const QString &field, const QString &caption)
{
    m_captions.insert(lower(field), caption);
}

void Dataset::addCaptionSource(QObject *owner, std::function<QString(const QString &)> source)
{
    // A source lives as long as its owner. One added with a null owner is never asked and is
    // removed at the next call.
    std::erase_if(m_captionSources, [](const CaptionSource &s) { return s.owner.isNull(); });
    m_captionSources.push_back({owner, std::move(source)});
}

// As the form that shows the field labels it, else the caption it was given.
QString Dataset::givenCaption(const QString &field) const
{
    // The source added last is asked first, and an empty answer passes the question on to the
    // older ones.
    for (auto it = m_captionSources.rbegin(); it != m_captionSources.rend(); ++it) {
        if (it->owner.isNull() || !it->caption)
            continue;
        const QString given = it->caption(field);
        if (!given.isEmpty())
            return given;
    }
    return m_captions.value(lower(field));
}

bool Dataset::hasFieldCaption(const QString &field) const
{
    return !givenCaption(field).isEmpty();
}

QString Dataset::fieldCaption(const QString &field) const
{
    const QString caption = givenCaption(field);
    if (!caption.isEmpty())
        return caption;
    const int c = fieldIndex(field);
    // A column that exists is labelled from the result's own spelling of its name, so the caller's
    // use of upper or lower case doesn't change the label.
    return LegendaColuna::deColuna(c >= 0 ? m_columns[size_t(c)].name : field);
}

void Dataset::setFieldReadOnly(const QString &field, bool readOnly)
{
    // The override is stored even when the column isn't known yet, so it can be set before opening
    // and is applied again whenever the columns change.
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
            // Columns are matched by name in lower case. Those the update table lacks, such as a
            // computed total, become read-only unless an override says otherwise; with no update
            // table or no connection, all are writable except by override.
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
    // Writing to a row that is only being browsed starts its edit, so callers need not call edit()
    // first; without a current row there is nothing to edit.
    if (m_state == State::Browse) {
        if (storageIndexOfCurrent() < 0)
            fail(QStringLiteral("Não há registro atual."));
        edit();
    }
    ensureBaseColumns();
    if (m_columns[size_t(column)].readOnly)
        fail(QStringLiteral("O campo '%1' não pode ser alterado.").arg(col.name));
    // The conversion comes before the buffer and the flags change, so a value it rejects by
    // throwing leaves them as they were. The caption is passed as a function and is looked up only
    // if the conversion asks for it.
    const QVariant converted = convertForColumn(
        value, col.type, [this, &col] { return fieldCaption(col.name); }, col.sqlTime);
    m_editBuffer[size_t(column)] = converted;
    m_editTouched[size_t(column)] = true;
    m_modified = true;
    Q_EMIT fieldChanged(col.name);
    Q_EMIT rowChanged(m_current);
}
