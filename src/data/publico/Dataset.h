#pragma once
// Dataset: a query whose rows are held on the client, with a current row, field access by
// name, a client-side filter, row states (browse, insert, edit) and posting back to one base
// table. Every form and the data module reach the database through it.
//
// Typical use, as the forms read:
//   ds.close();
//   DatasetSql::setSql(ds, "select * from vestrel35_clientes.chat Where Cli_Id=:pCliId ...");
//   ds.setParam("pCliId", cliId);
//   ds.open();
//   for (ds.first(); !ds.eof(); ds.next()) list << ds.field("chat_mensagem").toString();
//   ds.edit(); ds.field("chat_Lida").setValue("S"); ds.post();
//
// Who sees the SQL text
// - The statement text is the data layer's and its areas' libraries' alone: it is set and read
//   through DatasetSql (sql/DatasetSql.h), a header only those libraries have on their include
//   path. A form opens a dataset by name (CatalogDataset) or receives one its area's library
//   opened; it sets parameters, reads, binds and posts, and never sees the text.
//
// SQL and parameters
// - Named parameters ":pName" are found outside string literals, quoted names and comments;
//   ":=", "::" and "@var" are left alone. Names match without regard to case; one name may
//   occur several times. Parameters have no declared type: the value's type decides.
// - Every statement runs as text with every value driver-escaped (never prepared), so a CALL
//   of a stored procedure returns its rows; every result set is drained. A procedure's OUT
//   argument is read through a server variable: "CALL sp(:pA, @out); SELECT @out" -- the rows
//   of the last result that has columns are the dataset's rows.
//
// Values
// - A null column reads as a null QVariant. A date, time or date-time that the server holds
//   as zero (or that does not convert) reads as null, and so does a stored zero date
//   (30/12/1899, at midnight); writing an invalid date or the zero date writes NULL.
// - Field names match without regard to case.
// - A value a field cannot hold is refused when it is assigned (EFieldValueError, naming the
//   field's caption, or its column's readable name when it has none): text that does not read as the column's
//   type, a number beyond the range of the column's type (an INT takes 32 bits, a BIGINT 64),
//   a fraction for an integer, not-a-number or infinity, a date or time that does not exist
//   ("31/02/2025"), a date before 1000 or after 9999, a number as text not written the pt_BR
//   way ("1.500"). Nothing is written into the row; nothing of it reaches a post either.
//
// Posting
// - setUpdateTable() names the one base table and its key; post() then writes INSERT, UPDATE
//   or DELETE of that table only (also when the rows come from a CALL or a join: only columns
//   of the base table are written; the others are read-only). An UPDATE sets only the changed
//   columns, where key = the row's old key, and checks that exactly one row matched unless
//   strict checking is off; a lost row raises EDatabaseError and leaves the row being edited.
//   The new auto-number key is read back into the row after an INSERT.
//   Without setUpdateTable(), a plain SELECT posts to the first table after its FROM, keyed by
//   that table's primary key; a CALL posts nowhere unless a table is set.
// - With cached updates, post() keeps the change on the client until applyUpdates(), which
//   writes all changes in one transaction and rolls back on failure, leaving the changes
//   pending. Inside the caller's open transaction (a TransactionGuard) the changes are
//   written at once (new keys readable) but become final only when the caller commits; a
//   rollback leaves them pending again. A failing apply inside the caller's transaction undoes
//   only its own writes (to a savepoint), stays pending and throws; the caller's transaction
//   stays open for the caller to end. Reopening drops pending changes; a refresh refuses
//   while there are any.
// - A failing post leaves the dataset in its insert or edit state with the row as typed.
// - Moving to another row while inserting or editing posts a changed row and drops an
//   untouched new one; writing a field in browse state starts editing the current row.
//
// Errors: every failing operation throws EDatabaseError (src/platform/AppError.h), also one
// on a dataset whose connection has been destroyed.
// Thread: a dataset belongs to the thread of its connection.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "AppError.h"

class DbConnection;
class Dataset;
class DatasetFilter;

// A value that a field cannot hold: "<caption>: <problem>", the problem being, e.g.,
// "'31/02/2025' não é uma data válida." or "'1e+20' está fora dos limites deste campo.".
class EFieldValueError : public EDatabaseError
{
public:
    EFieldValueError(const QString &caption, const QString &problem);
    const QString &caption() const noexcept { return m_caption; }
    const QString &problem() const noexcept { return m_problem; }

private:
    QString m_caption;
    QString m_problem;
};

// Whether an integer column of the driver's type `type` holds v (its width and signedness).
bool integerFits(QMetaType type, qint64 v);

// A handle on one column of a dataset, read and written at the dataset's current row (the
// edit buffer while inserting or editing). Cheap to copy. When the dataset is reopened with
// other columns (another SQL text) the handle finds its column again by name, and throws
// EDatabaseError when the new columns no longer have it.
class Field
{
public:
    Field() = default;
    Field(Dataset *dataset, int index);

    bool isValid() const { return m_dataset && m_index >= 0; }
    Dataset *dataset() const { return m_dataset; }
    int index() const { return column(); }
    QString fieldName() const;
    // The name messages give the field: its caption (setFieldCaption), or else its column's
    // readable name (LegendaColuna::deColuna: "Pac_Endereco" is "Endereço").
    QString caption() const;
    QMetaType type() const;      // the column's type as the driver reports it
    int size() const;            // characters of a text column (0 when unknown)
    bool isReadOnly() const;

    QVariant value() const;      // null QVariant for null
    bool isNull() const;
    QString toString() const;    // "" for null; dates "dd/MM/yyyy", decimals "12,5" (pt_BR, no format)
    qint64 toLongLong() const;   // 0 for null
    int toInt() const;
    double toDouble() const;
    bool toBool() const;
    QDate toDate() const;        // invalid for null
    QDateTime toDateTime() const;
    QTime toTime() const;
    QByteArray toByteArray() const;
    // The value as the user sees it, in pt_BR: "dd/MM/yyyy", "dd/MM/yyyy hh:mm:ss" (date only
    // when the time is midnight), "hh:mm:ss", "1234,5" (or the display format set on the
    // field, e.g. "R$ #,##0.00"), "" for null.
    QString displayText() const;
    // Whether the field's display format groups thousands ("#,##0.00": a thousand shows as
    // "1.000,00"), whatever value it holds now: a box that shows the field takes such points back.
    bool showsThousands() const;

    // Writes the current row's value; the dataset must be in insert or edit state (a value
    // written in browse state puts it into edit state first). Throws for a read-only field.
    void setValue(const QVariant &value) const;
    void setNull() const;
    Field &operator=(const QVariant &) = delete; // write through setValue()

private:
    int column() const; // the column's index in the dataset's current columns
    const QVariant &current() const; // value() without a copy, for the conversions
    Dataset *m_dataset = nullptr;
    mutable int m_index = -1;
    mutable quint64 m_layout = 0;
    QString m_name;
};

// Read access to one row of a dataset, for filter predicates and for grids.
class DatasetRow
{
public:
    DatasetRow(const Dataset *dataset, int storageIndex) : m_dataset(dataset), m_row(storageIndex) {}
    QVariant value(const QString &field) const;
    QVariant value(int column) const;

private:
    const Dataset *m_dataset;
    int m_row;
};

class Dataset : public QObject
{
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Insert, Edit };
    enum LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
    // Moments at which a form's own handler runs (a handler may throw to stop the action).
    // UpdateRecord: the bound controls write the input they still hold into the row being
    // inserted or edited; it runs first thing in post() (before BeforePost) and before a move
    // or a refresh decides whether that row was changed.
    enum class Event {
        AfterOpen, BeforeClose, AfterScroll, OnNewRecord, BeforeEdit, BeforePost, AfterPost,
        AfterCancel, BeforeDelete, AfterDelete, UpdateRecord
    };
    using Handler = std::function<void(Dataset &)>;
    using RowPredicate = std::function<bool(const DatasetRow &)>;

    explicit Dataset(DbConnection *connection = nullptr, QObject *parent = nullptr);
    Dataset(const QString &name, DbConnection *connection, QObject *parent = nullptr);
    ~Dataset() override;

    // The connection; null once it has been destroyed (every operation then throws).
    DbConnection *connection() const;
    void setConnection(DbConnection *connection);

    // --- parameters (the statement text is set and read through DatasetSql) ---
    QStringList paramNames() const;           // distinct, in order of first appearance
    bool hasParam(const QString &name) const;
    // Assigns a parameter (case-insensitive name). Throws EDatabaseError for an unknown name.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    void clearParams(); // every parameter back to null

    // --- opening ---
    virtual void open();                       // no-op when already open
    void close();                              // cancels a pending insert or edit
    bool isOpen() const { return m_state != State::Inactive; }
    // Re-runs the statement with the current parameters, keeping the current row (by key, or
    // by all values when no key is set) where it still exists. A row being inserted or edited
    // is first posted when changed, dropped when untouched (as a move does). Throws when the
    // dataset is closed, and while cached changes are pending (they would be lost).
    void refresh();
    virtual void refreshOrOpen();              // refresh() when open, otherwise open()
    // Runs the statement without requiring rows (INSERT, UPDATE, DELETE, CALL, SELECT) and
    // returns the rows affected; when it returns rows they are readable as after open().
    virtual int execute();

    // --- rows and navigation (over the rows the filter lets through) ---
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;
    void first();
    void next();                               // at the last row sets eof()
    void prior();                              // at the first row sets bof()
    void last();
    bool eof() const;
    bool bof() const;
    int recNo() const;                         // index of the current row, -1 when none
    void moveTo(int index);                    // clamps to the rows present
    // Moves to the first row whose fields (";"-separated names) equal the values; false and
    // no move when none does.
    bool locate(const QString &fields, const QVariantList &values, int options = 0);
    bool locate(const QString &field, const QVariant &value, int options = 0);

    // --- client-side filter ---
    // Text filter over the columns: comparisons (=, <>, <, <=, >, >=) of a field with a
    // quoted text, a number, another field or NULL; "IS [NOT] NULL"; "LIKE" with "%" and "_";
    // AND, OR, NOT and parentheses. Text compares case-sensitively unless
    // setFilterCaseInsensitive(true). Example: "Pro_Codigo = '10101012' AND Pro_Nome LIKE 'CON%'".
    // A text that cannot be read throws EDatabaseError when the filter is switched on.
    void setFilter(const QString &filter);
    QString filter() const { return m_filterText; }
    void setFilterPredicate(RowPredicate predicate);
    void setFilterCaseInsensitive(bool on);
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }

    // --- fields ---
    int fieldCount() const;
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const; // -1 when absent
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    // Throws EDatabaseError when the dataset has no such field.
    Field field(const QString &name);
    Field field(int index);
    QVariant value(const QString &name) const;
    void setValue(const QString &name, const QVariant &value);
    // Display format of a numeric or date field ("#,##0.00", "R$ #,##0.00", "dd/mm/yyyy",
    // "hh:nn"); kept across reopenings.
    void setDisplayFormat(const QString &field, const QString &format);
    // The caption of a field, named by the messages about its values; kept across reopenings.
    void setFieldCaption(const QString &field, const QString &caption);
    QString fieldCaption(const QString &field) const; // the caption, or else the field's readable name
    bool hasFieldCaption(const QString &field) const; // a form or setFieldCaption gives it one
    // The name a form that shows the field gives it (the label of the control bound to it),
    // ahead of the caption above: `source` answers a field's caption, or empty. It goes with
    // `owner`; of several forms showing the field, the last one to come speaks.
    void addCaptionSource(QObject *owner, std::function<QString(const QString &field)> source);
    // Marks a column writable or not on the client (writable columns outside the base table
    // are kept on the client only and never written to the server).
    void setFieldReadOnly(const QString &field, bool readOnly);

    // Row access by index without moving the current row (grids, reports).
    QVariant valueAt(int index, int column) const;
    QString displayTextAt(int index, int column) const;

    // --- row states and changes ---
    State state() const { return m_state; }
    void insert();                             // new row before the current one
    void append();                             // new row at the end
    void edit();                               // no-op while inserting or editing
    void post();                               // no-op in browse state
    void cancel();
    void remove();                             // deletes the current row
    bool isModified() const;                   // the edit buffer differs from the row

    QString updateTable() const { return m_updateTable; }
    // The fields a post writes: the open dataset's columns of the table it posts to, but those
    // marked read-only; empty when it posts nowhere (a CALL without a table, a read-only set).
    QStringList postedFields();
    QStringList keyFields() const { return m_keyFields; }
    // Strict checking (on by default): an UPDATE or DELETE must match exactly one row.
    void setStrictUpdate(bool on) { m_strictUpdate = on; }
    bool strictUpdate() const { return m_strictUpdate; }
    void setReadOnly(bool on) { m_readOnly = on; }
    bool isReadOnly() const { return m_readOnly; }

    // --- cached updates ---
    void setCachedUpdates(bool on);
    bool cachedUpdates() const { return m_cachedUpdates; }
    bool updatesPending() const;
    void applyUpdates();
    void cancelUpdates();                      // drops pending changes, restoring the rows

    // --- handlers ---
    void on(Event event, Handler handler);     // appends; handlers run in order
    // As on(), for a handler that belongs to `owner` (a form over a shared dataset): it is
    // dropped when the owner is destroyed, so a dataset that outlives the form never calls it.
    void on(Event event, QObject *owner, Handler handler);
    void clearHandlers(Event event);

    // LIKE pattern from typed text: "%", "_" and "\" escaped, so they match themselves.
    static QString escapeLike(const QString &text);

Q_SIGNALS:
    void stateChanged(Dataset::State state);
    void currentRowChanged(int index);         // the current row moved (or the rows were reset)
    void rowsReset();                          // opened, closed, refreshed, filtered, reverted
    void rowInserted(int index);
    void rowRemoved(int index);
    void rowChanged(int index);                // values of a row changed (post, edit buffer)
    void fieldChanged(const QString &field);   // a field of the current row was written
    // Emitted first thing in post(): bound editors write their pending text into the row.
    void aboutToPost();

private:
    friend class Field;
    friend class DatasetRow;
    friend struct DatasetSql;

    // Replacing the text closes the dataset; parameters of the new text keep the values of
    // same-named parameters of the old one. A CALL of the text is taken for a write, unless
    // DatasetSql::setReadingSql says the routine only reads.
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }
    // The statement as it is sent, every parameter replaced by its driver-escaped value.
    QString expandedSql() const;
    // Base table and key of the rows ("schema.table" or a table of the default schema), set
    // with the text through DatasetSql. Without one, a plain SELECT posts to the first table
    // after its FROM, keyed by that table's primary key (as the forms' own queries expect); a
    // CALL has none.
    void setUpdateTable(const QString &table, const QStringList &keyFields);

    struct Column;
    struct Row;
    struct Parsed;

    static std::shared_ptr<const Parsed> parseSql(const QString &sql);
    const Parsed &parsed() const;
    const Column &column(int index) const;
    // The current row's value (the edit buffer's while inserting or editing; null without a row),
    // valid until the dataset changes.
    const QVariant &currentValue(int column) const;
    void writeValue(int column, const QVariant &value);
    QString displayTextOf(int column, const QVariant &value) const;
    bool runStatement(bool requireRows, int *rowsAffected);
    void rebuildVisible();
    void setCurrent(int visibleIndex, bool notify = true);
    void setState(State state);
    void fire(Event event);
    void checkOpen() const;
    void ensureBaseColumns();
    bool passesFilter(int storageIndex) const;
    void leaveEditState();
    void applyFilterChange();
    QString keyWhere(const std::vector<QVariant> &values) const;
    QVariant writeChange(int kind, const std::vector<QVariant> &values,
                         const std::vector<QVariant> &original, const std::vector<bool> &touched);
    int storageIndexOfCurrent() const;
    void beginNewRow(int visiblePosition);
    void showNewRows();
    void dropRow(int visible, int storage);
    void settleAfterDrop(int visible);
    void restoreCurrent(const std::function<bool(const Row &)> &wasCurrent, int oldIndex);
    [[noreturn]] void fail(const QString &message) const;

    QPointer<DbConnection> m_connection;
    QString m_sql;
    bool m_rotinaSoLe = false;                      // the routine m_sql calls only reads
    mutable std::shared_ptr<const Parsed> m_parsed; // null until parsed() reads m_sql
    mutable QHash<QString, QVariant> m_params;      // by lower-case name
    std::vector<Column> m_columns;
    QHash<QString, int> m_columnIndex;         // lower-case name -> index
    std::vector<std::shared_ptr<Row>> m_rows;  // every row held
    std::vector<int> m_visible;                // storage indexes that pass the filter
    std::vector<std::shared_ptr<Row>> m_deleted; // deleted rows awaiting applyUpdates
    std::vector<std::shared_ptr<Row>> m_changeLog;
    int m_current = -1;                        // visible index
    bool m_eof = true, m_bof = true;
    State m_state = State::Inactive;
    std::shared_ptr<Row> m_editRow;            // the row being inserted or edited
    std::vector<QVariant> m_editBuffer;
    std::vector<bool> m_editTouched;
    QString m_filterText;
    std::shared_ptr<const DatasetFilter> m_filterExpr;
    RowPredicate m_filterPredicate;
    bool m_filterCaseInsensitive = false;
    bool m_filtered = false;
    QString m_updateTable;
    QStringList m_keyFields;
    bool m_strictUpdate = true;
    bool m_readOnly = false;
    bool m_cachedUpdates = false;
    QHash<QString, QString> m_displayFormats;  // lower-case field -> format
    QHash<QString, QString> m_captions;        // lower-case field -> caption
    struct CaptionSource
    {
        QPointer<QObject> owner;
        std::function<QString(const QString &)> caption;
    };
    std::vector<CaptionSource> m_captionSources;
    QString givenCaption(const QString &field) const; // a source's, or setFieldCaption's; empty when none
    QHash<QString, bool> m_readOnlyOverrides;  // lower-case field -> read-only
    struct HandlerEntry
    {
        Handler handler;
        bool owned = false;          // belongs to `owner`, and goes with it
        QPointer<QObject> owner;
    };
    QHash<int, std::vector<HandlerEntry>> m_handlers;
    bool m_baseResolved = false;               // column flags follow the update table
    bool m_modified = false;                   // a field was written since edit/insert
    quint64 m_layout = 1;                      // changes whenever the columns change
    // Changes applied inside the caller's open transaction: final when it commits, pending
    // again when it rolls back (new auto-number keys are then cleared).
    bool m_appliedInTransaction = false;
    std::vector<std::shared_ptr<Row>> m_newKeyRows;
    QMetaObject::Connection m_transactionWatch;
    void finishApply(bool committed);
    // The table and key posts go to: the configured ones, or those read from a plain SELECT.
    void resolveTarget();
    QString m_table;
    QStringList m_keys;
    bool m_targetResolved = false;
};
