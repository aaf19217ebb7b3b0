// Dataset: the row store, navigation, locate, the client-side filter and the row states.
#include "Dataset.h"

#include "DatasetFilter.h"
#include "DatasetInternal.h"
#include "AppError.h"

#include <algorithm>

using namespace DatasetDetail;

// ---------------------------------------------------------------------------------------------
// Rows, navigation and filter
// ---------------------------------------------------------------------------------------------

bool Dataset::passesFilter(int storageIndex) const
{
    if (!m_filtered)
        return true;
    const DatasetRow row(this, storageIndex);
    // Expression and predicate are both optional, and a row must pass each one that is set. With
    // neither, every row is shown.
    if (m_filterExpr
        && !m_filterExpr->matches([&row](const QString &field) { return row.value(field); }, m_filterCaseInsensitive))
        return false;
    if (m_filterPredicate && !m_filterPredicate(row))
        return false;
    return true;
}

void Dataset::rebuildVisible()
{
    // Parses a filter text that was set but not yet parsed; the result is kept for later rebuilds.
    if (m_filtered && !m_filterExpr && !m_filterText.trimmed().isEmpty())
        m_filterExpr = DatasetFilter::parse(m_filterText);
    m_visible.clear();
    m_visible.reserve(m_rows.size());
    // Walking the store in order leaves m_visible ascending, so rows are shown in storage order.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (passesFilter(int(i)))
            m_visible.push_back(int(i));
}

// Translates the shown position into an index of m_rows. It gives -1 when no row is current,
// including the -2 that applyFilterChange sets for a moment.
int Dataset::storageIndexOfCurrent() const
{
    if (m_current < 0 || m_current >= int(m_visible.size()))
        return -1;
    return m_visible[size_t(m_current)];
}

void Dataset::setCurrent(int visibleIndex, bool notify)
{
    // No signal and no AfterScroll when the position stays the same. Callers that have put another
    // row at the same position must get round this check.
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
    // Posting or cancelling can change the number of shown rows, so this comes before m_visible is
    // read.
    leaveEditState();
    setCurrent(m_visible.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_visible.empty();
}

void Dataset::next()
{
    checkOpen();
    leaveEditState();
    // The end is flagged only by a step past the last row. With 3 rows and row 2 current, 3 < 3
    // fails, so m_eof becomes true and row 2 stays current. A loop that runs until eof therefore
    // still handles the last row.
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
    // Mirrors next: going back from row 0 keeps it current and sets m_bof.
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

// A closed dataset reports both ends, so a loop over it stops at once.
bool Dataset::eof() const { return m_state == State::Inactive || m_eof; }
bool Dataset::bof() const { return m_state == State::Inactive || m_bof; }
int Dataset::recNo() const { return m_current; }

void Dataset::moveTo(int index)
{
    checkOpen();
    leaveEditState();
    // Kept apart because std::clamp needs an upper bound not below the lower one, and with no rows
    // it would be -1. With 5 rows, index 9 gives 4 and -3 gives 0.
    if (m_visible.empty()) {
        setCurrent(-1);
    } else {
        setCurrent(std::clamp(index, 0, int(m_visible.size()) - 1));
    }
    m_eof = m_bof = m_visible.empty();
}

// Searches the shown rows from the first one, wherever the current row is, and stops at the first
// where all fields match. If none does, the position stays, though an open edit has already been
// posted or cancelled.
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
    // Done after the field names are checked, so a wrong name doesn't end an edit, and before the
    // search, since it can add or remove shown rows.
    leaveEditState();
    const bool ci = options & CaseInsensitive;
    const bool partial = options & PartialKey;
    for (size_t v = 0; v < m_visible.size(); ++v) {
        const auto &row = *m_rows[size_t(m_visible[v])];
        bool all = true;
        for (size_t i = 0; i < cols.size() && all; ++i) {
            const QVariant &a = row.values[size_t(cols[i])];
            const QVariant &b = values[int(i)];
            // Null matches only null; it isn't treated as an empty text or zero.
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
    // Position 0 may now be a different row. The impossible value -2 makes setCurrent see a change
    // and notify, even when the position was 0 or -1 before.
    m_current = -2;
    setCurrent(m_visible.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_visible.empty();
}

void Dataset::setFilter(const QString &filter)
{
    m_filterText = filter;
    // The old expression is dropped at once. While filtering is off the new text is just stored,
    // and setFiltered or rebuildVisible parses it later.
    m_filterExpr.reset();
    if (m_filtered) {
        if (!filter.trimmed().isEmpty())
            m_filterExpr = DatasetFilter::parse(filter);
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
    // Parsed before the flag changes, so if the parser throws, filtering stays as it was.
    if (on && !m_filterExpr && !m_filterText.trimmed().isEmpty())
        m_filterExpr = DatasetFilter::parse(m_filterText);
    if (on == m_filtered)
        return;
    m_filtered = on;
    applyFilterChange();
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
    m_editBuffer.assign(row->values.begin(), row->values.end());
    m_editTouched.assign(m_columns.size(), false);
    m_current = visiblePosition;
    m_eof = m_bof = false;
    setState(State::Insert);
    Q_EMIT rowInserted(visiblePosition);
    Q_EMIT currentRowChanged(m_current);
    // If the handler throws, the half-made row is taken out again before the error goes on.
    try {
        fire(Event::OnNewRecord);
    } catch (...) {
        cancel();
        throw;
    }
    // Defaults filled in by OnNewRecord don't count as the user's change, so moving away from an
    // otherwise untouched new row drops it.
    m_modified = false;
}

void Dataset::insert()
{
    checkOpen();
    leaveEditState();
    // The new row goes before the current one. The position is read after leaveEditState, which
    // may have moved it.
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
    // Editing works on a copy; the row keeps its values until post, so cancel only has to throw
    // the buffer away.
    m_editBuffer.assign(m_editRow->values.begin(), m_editRow->values.end());
    m_editTouched.assign(m_columns.size(), false);
    m_modified = false;
    setState(State::Edit);
}

// Ends an insert or edit without storing it. The edit fields are cleared first, so handlers of the
// signals don't see a stale buffer. An inserted row is removed, while an edited one only needs to
// be shown again with its unchanged values.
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
        // Drops the row only if the current position still holds the one being inserted, so no
        // other row can go in its place.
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
    // Closes the gap in the storage indexes. Dropping storage 2 from 0, 2, 3 leaves 0, 3, which
    // becomes 0, 2.
    for (int &v : m_visible)
        if (v > storage)
            --v;
    Q_EMIT rowRemoved(visible);
}

// After a row went: the one that took its place (or the new last one) is current.
void Dataset::settleAfterDrop(int visible)
{
    // Dropping the last of 4 rows, position 3, leaves 3 rows and min(3, 2) makes 2 current. With
    // no rows left it is -1 and both end flags are set.
    m_current = m_visible.empty() ? -1 : std::min(visible, int(m_visible.size()) - 1);
    m_eof = m_bof = m_visible.empty();
}
