// Dataset: writing rows back to their base table (post, remove) and cached updates.
#include "Dataset.h"

#include "DatasetInternal.h"
#include "DbConnection.h"
#include "ServerErrors.h"
#include "AppError.h"

#include <algorithm>

using namespace DatasetDetail;

namespace {
// Turns new, edited and deleted rows into INSERT, UPDATE and DELETE statements, either at once or
// later from a log of cached changes. In direct mode post and remove call writeChange and alter
// the held rows once it has returned. In cached mode they record the change in the row and in
// m_changeLog, which applyUpdates sends through the same writeChange inside a transaction or
// savepoint. finishApply then settles that log or makes it pending again, and cancelUpdates
// restores the old values. Target table and keys come from setUpdateTable or, failing that, from
// the SELECT text and the server's primary key.
QString quoteIdent(const QString &name)
{
    QString n = name;
    // A backtick inside the name is doubled, otherwise it would end the quoted name early.
    n.replace(u'`', QStringLiteral("``"));
    return u'`' + n + u'`';
}

// Quotes each dotted part on its own, so loja.cliente becomes two quoted names joined by a dot.
// Quoted as a whole it would be read as one table name containing a dot.
QString quoteTable(const QString &table)
{
    QStringList parts = table.split(u'.');
    for (QString &p : parts)
        p = quoteIdent(p.trimmed());
    return parts.join(u'.');
}
} // namespace

// Builds the condition that finds one row, joining a term per key field with AND. The values must
// be in column order with an entry for every column, since the index from fieldIndex is used on
// them directly. Without keys it fails rather than return an empty condition, which would leave
// the UPDATE or DELETE with nothing to limit it.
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
        // In SQL a comparison with NULL by = is never true, so a null key needs IS NULL to find
        // its row.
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
    const DbConnection::Proposito gravando(*m_connection, ServerErrors::Acesso::Gravacao);
    ensureBaseColumns();
    if (m_table.isEmpty())
        fail(QStringLiteral("Não há tabela definida para gravar as alterações."));
    const QString table = quoteTable(m_table);
    DbConnection::Lease lease(*m_connection);
    // the server's refusals name the columns by the captions the form gave its fields (or, for
    // a field without one, by the label of the control that shows it)
    const ServerErrors::ColumnCaptions captions(*m_connection, m_table,
                                                [this](const QString &column) { return givenCaption(column); });
    // An INSERT returns from this branch, so the row count check and the transaction further down
    // concern UPDATE and DELETE.
    if (kind == Row::Inserted) {
        QStringList cols, vals;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (!m_columns[i].base)
                continue;
            // A null that nobody assigned is left out, so the server applies its default or
            // auto-number. A null that was assigned is sent. With id null and untouched, name
            // filled and note set to null, the statement names name and note but not id.
            if (!(i < touched.size() && touched[i]) && values[i].isNull())
                continue;
            cols << quoteIdent(m_columns[i].name);
            vals << m_connection->formatValue(values[i]);
        }
        const QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(u',')
            + QStringLiteral(") VALUES (") + vals.join(u',') + u')';
        QSqlQuery q = m_connection->exec(sql);
        // The id is read before finish releases the query's result.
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
        // Sorts the assigned base columns into those that differ from the original and those that
        // don't. Columns nobody assigned stay out of the SET list, so this statement doesn't
        // overwrite what another user put in them.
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
        // No base column was assigned, so there is no valid SET list and nothing is sent.
        if (sets.isEmpty())
            return QVariant();
        // The condition uses the original values, because the key itself may have been edited.
        // Changing id from 5 to 7 sets id to 7 where id is still 5; with the new values it would
        // look for row 7.
        sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
            + QStringLiteral(" WHERE ") + keyWhere(original);
    } else {
        sql = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + keyWhere(original);
    }
    // The strict check knows the row count only after the statement has run, so it needs a
    // transaction to take the write back. When the caller already has one open, that one is used
    // and its end is left to the caller.
    const bool own = strict && !m_connection->inTransaction();
    if (own)
        m_connection->startTransaction();
    try {
        const int n = m_connection->execute(sql);
        // Strict mode demands exactly one row. Zero means the old key no longer matches, and more
        // than one means the key fields don't identify a single row; both throw into the handler
        // below.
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

// Ends an insert or edit by storing the buffer, either on the server or in the change log. If an
// event handler or the write throws, the lines that clear the buffer and change the state aren't
// reached, so the row is still being edited and the user can correct it.
void Dataset::post()
{
    if (m_state != State::Insert && m_state != State::Edit)
        return;
    Q_EMIT aboutToPost();
    // Fired before the buffer is read, so that what the controls still hold gets into it.
    fire(Event::UpdateRecord);
    fire(Event::BeforePost);
    const bool inserting = m_state == State::Insert;
    auto row = m_editRow;
    if (m_cachedUpdates) {
        Row::Change &change = row->changes();
        // The original is saved at the first edit only and before the new values overwrite the
        // row. Editing 10 to 12 and later to 15 keeps 10, the value the server still has.
        if (change.original.empty() && !inserting)
            change.original = row->values;
        if (change.touched.empty())
            change.touched.assign(m_columns.size(), false);
        row->values.assign(m_editBuffer.begin(), m_editBuffer.end());
        // Touched marks add up over several posts of the same row, because they all end in a
        // single statement.
        for (size_t i = 0; i < m_editTouched.size(); ++i)
            if (m_editTouched[i])
                change.touched[i] = true;
        // A row still waiting for its INSERT stays Inserted when edited again, so it goes out as
        // one INSERT with its latest values and no UPDATE.
        if (!inserting && row->status == Row::Unchanged)
            row->status = Row::Modified;
        // A row enters the log once, at its first change, which also fixes its place in the order
        // of the writes.
        if (!row->logged) {
            row->logged = true;
            m_changeLog.push_back(row);
        }
    } else {
        if (inserting) {
            std::vector<bool> touched = m_editTouched;
            const QVariant id = writeChange(Row::Inserted, m_editBuffer, Row::plain(row->old()), touched);
            const QString autoCol = m_connection->autoIncrementColumn(m_table);
            const int c = autoCol.isEmpty() ? -1 : fieldIndex(autoCol);
            // The server's number is taken over only when the user left the key empty; a key typed
            // in stays. It goes into the buffer here because the buffer is copied to the row just
            // below.
            if (c >= 0 && m_editBuffer[size_t(c)].isNull() && id.isValid() && !id.isNull())
                m_editBuffer[size_t(c)] = convertForColumn(id, m_columns[size_t(c)].type, m_columns[size_t(c)].name);
        } else {
            writeChange(Row::Modified, m_editBuffer, Row::plain(row->old()), m_editTouched);
        }
        row->values.assign(m_editBuffer.begin(), m_editBuffer.end());
        row->markSynced();
    }
    m_editRow.reset();
    m_editBuffer.clear();
    m_editTouched.clear();
    m_modified = false;
    // The edit data is already cleared when the state change and the signals go out, so code
    // reacting to them finds the dataset out of edit mode.
    setState(State::Browse);
    Q_EMIT rowChanged(m_current);
    fire(Event::AfterPost);
}

// Deletes the current row. For a row still being inserted, cancelling is the whole deletion, since
// it was never posted. An open edit is dropped first, so the row goes by its stored values.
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
        // The server has never seen this row, so forgetting its log entry is enough; a DELETE
        // would find nothing.
        if (row->status == Row::Inserted) {
            m_changeLog.erase(std::remove(m_changeLog.begin(), m_changeLog.end(), row), m_changeLog.end());
        } else {
            row->status = Row::Deleted;
            if (!row->logged) {
                row->logged = true;
                m_changeLog.push_back(row);
            }
            // The row is about to leave m_rows, so the log and this list keep it alive for
            // applyUpdates to delete or cancelUpdates to bring back.
            m_deleted.push_back(row);
        }
    } else {
        // Runs before the row is dropped, so a refused DELETE leaves it in place and on display.
        writeChange(Row::Deleted, Row::plain(row->values), Row::plain(row->old()), row->touched());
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
            // Skips to the closing quote. A backslash takes the next character with it, so an
            // escaped quote doesn't end the text.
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
            // The first word outside quotes and comments decides: anything but SELECT gives an
            // empty name, so no target is inferred for an UPDATE or a CALL.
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
                // Reads a name such as db.t1 part by part, dropping the backticks because
                // quoteTable adds them again. It goes on only after a dot, so an alias isn't taken
                // in. In SELECT a, (SELECT MAX(x) FROM t2) FROM db.t1 the inner FROM is at depth 1
                // and is passed over, and the result is db.t1.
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
                // Empty when FROM is followed by a parenthesis, as with a derived table, which
                // can't be written to.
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

// Works out m_table and m_keys once and keeps them until setSql or setUpdateTable clears the flag.
// Key fields given by the caller win over the server's primary key, which is then not asked for.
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
            // A table named by the caller must exist, so the error goes on. A name guessed from
            // the SQL may be wrong, and then the dataset merely has no table to post to.
            if (!inferred)
                throw;
            m_table.clear(); // not a table the server knows: nothing to post to
        }
    }
    // Set last, so that after an error the next call tries again.
    m_targetResolved = true;
}

// Names the columns that can be written: those of the base table that aren't read-only. The list
// is empty for a read-only dataset, one without columns or one without a target table.
QStringList Dataset::postedFields()
{
    if (m_readOnly || m_columns.empty())
        return {};
    ensureBaseColumns();
    if (m_table.isEmpty())
        return {};
    QStringList fields;
    for (const Column &c : m_columns)
        if (c.base && !c.readOnly)
            fields << c.name;
    return fields;
}

// Clears both flags so that table, keys and base columns are worked out again at the next need. An
// empty table name goes back to taking it from the SELECT.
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
    // Leaving cached mode with entries in the log would strand them, since later posts go straight
    // to the server.
    if (!on && updatesPending())
        fail(QStringLiteral("Há alterações pendentes; aplique-as ou cancele-as antes."));
    m_cachedUpdates = on;
}

// Changes already sent inside the caller's open transaction don't count as pending; they do again
// if it is rolled back.
bool Dataset::updatesPending() const { return !m_changeLog.empty() && !m_appliedInTransaction; }

// Sends the log in order, all or nothing. A row being edited is posted first so that it joins the
// log. Log, row states and original values stay untouched until the outcome is final, so a failed
// apply can be repeated.
void Dataset::applyUpdates()
{
    if (m_state == State::Insert || m_state == State::Edit)
        post();
    if (m_changeLog.empty() || m_appliedInTransaction)
        return;
    if (!m_connection)
        fail(QStringLiteral("Sem conexão."));
    const DbConnection::Proposito gravando(*m_connection, ServerErrors::Acesso::Gravacao);
    const bool own = !m_connection->inTransaction();
    DbConnection::Lease lease(*m_connection);
    std::vector<std::pair<std::shared_ptr<Row>, QVariant>> newKeys;
    resolveTarget();
    const QString autoCol = m_table.isEmpty() ? QString() : m_connection->autoIncrementColumn(m_table);
    const int autoIdx = autoCol.isEmpty() ? -1 : fieldIndex(autoCol);
    // A failure undoes only what this apply wrote: its own transaction, or, inside the
    // caller's, the writes since its savepoint; the caller's transaction stays open for the
    // caller to end (its guard rolls it back when the error leaves it).
    QString savepoint;
    if (own)
        m_connection->startTransaction();
    else
        savepoint = m_connection->setSavepoint();
    try {
        for (const auto &row : m_changeLog) {
            if (row->status == Row::Unchanged)
                continue;
            const QVariant id = writeChange(row->status, Row::plain(row->values), Row::plain(row->old()), row->touched());
            // New keys are only collected here. Written into the rows at once, they would remain
            // there if a later row failed and the INSERT was undone.
            if (row->status == Row::Inserted && autoIdx >= 0 && row->values[size_t(autoIdx)].isNull()
                && id.isValid() && !id.isNull())
                newKeys.emplace_back(row, id);
        }
        if (own)
            m_connection->commit();
        else
            m_connection->releaseSavepoint(savepoint);
    } catch (...) {
        if (own) {
            m_connection->rollback();
        } else {
            try {
                m_connection->rollbackToSavepoint(savepoint);
            } catch (const EDatabaseError &) {
                // the error that stopped the apply is the one the caller hears; its guard
                // rolls the whole transaction back
            }
        }
        throw;
    }
    // Reached only when every write succeeded. The rows given keys are remembered so that
    // finishApply can blank them if the caller's transaction is rolled back.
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

// Closes an apply, called directly after its own commit or by the signal that the caller's
// transaction ended. The watch is removed first, so a later transaction on the same connection
// doesn't trigger it again.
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
        // The keys are blanked because the numbers belong to undone INSERTs. The rows are still in
        // the log as Inserted, and the next apply asks the server for new ones.
        if (autoIdx >= 0)
            for (const auto &row : m_newKeyRows)
                row->values[size_t(autoIdx)] = QVariant();
        m_newKeyRows.clear();
        Q_EMIT rowsReset();
        Q_EMIT currentRowChanged(m_current);
        return;
    }
    m_newKeyRows.clear();
    // Now the server holds these values, so each row becomes its own new reference state before
    // the log lets go of it.
    for (const auto &row : m_changeLog)
        row->markSynced();
    m_changeLog.clear();
    m_deleted.clear();
    Q_EMIT rowsReset();
    Q_EMIT currentRowChanged(m_current);
}

// Undoes the cached changes in memory without contacting the server: new rows go, changed rows get
// their old values, and deleted rows return at the end of the store.
void Dataset::cancelUpdates()
{
    if (m_state == State::Insert || m_state == State::Edit)
        cancel();
    if (m_changeLog.empty())
        return;
    const int cur = storageIndexOfCurrent();
    // The current row is remembered by pointer, because removing and adding rows shifts the
    // storage indexes.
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
        // Comes after old() has been read, as it ends the row's changed state.
        row->markSynced();
    }
    m_changeLog.clear();
    m_deleted.clear();
    // m_visible holds indexes into m_rows, which no longer fit after the loop.
    rebuildVisible();
    Q_EMIT rowsReset();
    restoreCurrent([&](const Row &row) { return &row == current.get(); }, m_current);
    m_eof = m_bof = m_visible.empty();
}
