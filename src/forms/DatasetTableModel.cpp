/*
 * Shows a dataset's rows in a QTableView and keeps the two current rows in step. The model stores
 * no row data: data() reads the dataset on request, and the dataset's signals become model resets
 * or dataChanged. After a reset the grid selects the dataset's row again; a click goes the other
 * way, through the sort proxy if there is one, to moveTo(). Both directions share m_syncing, so
 * that one does not set off the other. Widths and visibility reach the view through
 * applyColumns(), which has to follow a change of columns or of the view's model.
 */
#include "DatasetTableModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QFile>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QTableView>

#include "DataBindings.h"
#include "ColumnTitles.h"
#include "Guarded.h"
#include "ImageList.h"

// --- GridRow ----------------------------------------------------------------------------------

QVariant GridRow::value(const QString &field) const
{
    // The row holds a plain pointer and an index, so it must not outlive the dataset. The index is
    // checked at each read because rows may have gone since it was made; an index out of range
    // gives a null value.
    if (!m_dataset || !m_dataset->isOpen())
        return {};
    const int col = m_dataset->fieldIndex(field);
    if (col < 0 || m_row < 0 || m_row >= m_dataset->recordCount())
        return {};
    return m_dataset->valueAt(m_row, col);
}

QString GridRow::text(const QString &field) const
{
    return value(field).toString().trimmed();
}

bool GridRow::isCurrent() const
{
    return m_dataset && m_dataset->recNo() == m_row;
}

GridColumn GridColumn::check(const QString &field, const QString &caption, const QString &checkedValue, int width)
{
    GridColumn c(field, caption, width);
    c.kind = Kind::Check;
    // This one value serves both ways: data() compares the field with it to draw the tick, and
    // setData() writes it when the box is ticked.
    c.checkedValue = checkedValue;
    c.alignment = Qt::AlignCenter;
    return c;
}

GridColumn GridColumn::iconColumn(const QString &field, const QString &caption,
                                  std::function<int(const GridRow &)> icon, int width)
{
    GridColumn c(field, caption, width);
    c.kind = Kind::Icon;
    c.icon = std::move(icon);
    return c;
}

std::function<RowColors(const GridRow &)> rowColorsByLetter(const QString &field,
                                                           const QHash<QString, RowColors> &colors)
{
    // The field and the map are captured by copy, so the function stays valid after the caller's
    // arguments are gone. A letter missing from the map gives a default RowColors, whose invalid
    // colours data() ignores.
    return [field, colors](const GridRow &row) {
        return colors.value(row.text(field));
    };
}

const QHash<QString, RowColors> &appointmentStatusColors()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    static const QHash<QString, RowColors> colors = [] {
        QHash<QString, RowColors> c;
        const std::pair<const char *, const char *> table[] = {
            {"H", "#FFFBF0"}, {"A", "#E3F4FD"}, {"J", "#C4ECBD"}, {"E", "#C0C0C0"}, {"P", "#9CAEF5"},
            {"R", "#FFFFBB"}, {"F", "#FFB9B9"}, {"C", "#FFD5FF"}, {"T", "#FFA275"},
        };
        for (const auto &[letter, hex] : table)
            c.insert(QString::fromLatin1(letter), RowColors{QColor(QString::fromLatin1(hex)), QColor(Qt::black)});
        return c;
    }();
    return colors;
}

// --- DatasetTableModel ------------------------------------------------------------------------

namespace {
// The row a click aimed at, once the move has dropped an untouched new row above it.
int rowAfterLeaving(const Dataset &dataset, int target)
{
    // Works out the target before the move, while the state can still be read. With an untouched
    // new row at 2, a click on row 5 becomes 4, because the rows below 2 shift up; a click on row
    // 1 stays 1. A modified new row is kept, so nothing shifts.
    const bool dropsNewRow = dataset.state() == Dataset::State::Insert && !dataset.isModified();
    return dropsNewRow && dataset.recNo() < target ? target - 1 : target;
}
} // namespace

DatasetTableModel::DatasetTableModel(Dataset *dataset, QObject *parent)
    : QAbstractTableModel(parent), m_dataset(dataset)
{
    if (!dataset)
        return;
    // This also serves the destroyed signal: Qt clears QPointers before emitting it, so m_dataset
    // is already null and rowCount() answers 0 during the reset.
    auto reset = [this] { onReset(); };
    Forms::connectHandler(dataset, &Dataset::rowsReset, this, reset);
    // A dataset that goes before the grid leaves it empty (views drop the rows they showed).
    Forms::connectHandler(dataset, &QObject::destroyed, this, reset);
    // Unlike onReset(), this leaves out the limit check, so a row added or removed in a full list
    // does not emit limitReached() again.
    auto rowsMoved = [this] {
        beginResetModel();
        endResetModel();
    };
    Forms::connectHandler(dataset, &Dataset::rowInserted, this, rowsMoved);
    Forms::connectHandler(dataset, &Dataset::rowRemoved, this, rowsMoved);
    Forms::connectHandler(dataset, &Dataset::rowChanged, this, [this](int row) { rowValuesChanged(row); });
    // The whole row is refreshed, not just the changed cell, since row colours, icons and the cell
    // painter may depend on any field. The -1 for a missing dataset is discarded by
    // rowValuesChanged().
    Forms::connectHandler(dataset, &Dataset::fieldChanged, this, [this] { rowValuesChanged(m_dataset ? m_dataset->recNo() : -1); });
}

void DatasetTableModel::rowValuesChanged(int row)
{
    // An index built from a row or column out of range would be invalid, so a row of -1, or a
    // model without columns, emits nothing.
    if (row >= 0 && row < rowCount() && columnCount() > 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DatasetTableModel::onReset()
{
    beginResetModel();
    endResetModel();
    // Checked after the reset has ended, so that listeners already see the new rows. With a limit
    // of 20, 20 rows emit limitReached(20) and 19 emit nothing; a limit of 0 turns the check off.
    if (isAtLimit())
        Q_EMIT limitReached(rowCount());
}

bool DatasetTableModel::isAtLimit() const
{
    return m_limit > 0 && rowCount() >= m_limit;
}

void DatasetTableModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    // The format is stored in the dataset, not in the model, because data() takes its text from
    // displayTextAt(). A column with an empty format leaves the field's present one alone.
    if (m_dataset)
        for (const GridColumn &c : m_columns)
            if (!c.displayFormat.isEmpty())
                m_dataset->setDisplayFormat(c.field, c.displayFormat);
    endResetModel();
}

int DatasetTableModel::columnOf(const QString &field) const
{
    // When two columns show the same field, the first one is returned.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void DatasetTableModel::setRowColors(std::function<RowColors(const GridRow &)> provider)
{
    m_rowColors = std::move(provider);
    // A dataChanged over the whole table repaints the rows without a reset, which would make the
    // view lose its selection.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int DatasetTableModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children in a table, so a valid parent has to answer 0.
    if (parent.isValid() || !m_dataset || !m_dataset->isOpen())
        return 0;
    return m_dataset->recordCount();
}

int DatasetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetTableModel::data(const QModelIndex &index, int role) const
{
    // A view or proxy can still ask with an index taken before the rows or columns shrank, hence
    // the range checks here.
    if (!index.isValid() || !m_dataset || index.row() >= rowCount() || index.column() >= m_columns.size())
        return {};
    const GridColumn &c = m_columns.at(index.column());
    const int fieldCol = m_dataset->fieldIndex(c.field);
    const GridRow row(m_dataset, index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Check and icon columns give no text, so the field's letter does not appear beside the
        // box or the picture.
        if (c.kind != GridColumn::Kind::Text || fieldCol < 0)
            return {};
        return m_dataset->displayTextAt(index.row(), fieldCol);
    case Qt::CheckStateRole:
        if (c.kind != GridColumn::Kind::Check)
            return {};
        // Both sides are trimmed and case is ignored, so a stored "x " counts as checked when
        // checkedValue is "X".
        return row.text(c.field).compare(c.checkedValue.trimmed(), Qt::CaseInsensitive) == 0 ? Qt::Checked
                                                                                           : Qt::Unchecked;
    case Qt::DecorationRole:
        if (c.kind != GridColumn::Kind::Icon || !c.icon || !m_images)
            return {};
        if (const int i = c.icon(row); i >= 0)
            return m_images->icon(i);
        return {};
    case Qt::TextAlignmentRole:
        return int(c.alignment);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        if (m_rowColors) {
            // The provider runs once for the background and again for the foreground of each cell
            // painted, so it should stay cheap.
            const RowColors colors = m_rowColors(row);
            const QColor &color = role == Qt::BackgroundRole ? colors.background : colors.foreground;
            if (color.isValid())
                return color;
        }
        return {};
    case SortRole:
        // The stored value rather than the display text, so a formatted number is not ordered by
        // its characters. It is given for check and icon columns too, which lets them be sorted.
        return fieldCol >= 0 ? m_dataset->valueAt(index.row(), fieldCol) : QVariant();
    default:
        return {};
    }
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) { // the whole title, also on a narrow column
        const GridColumn &c = m_columns.at(section);
        return c.caption.isEmpty() ? c.field : c.caption;
    }
    return {};
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_checksEditable && m_columns.at(index.column()).kind == GridColumn::Kind::Check)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool DatasetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !m_checksEditable || !m_dataset)
        return false;
    const GridColumn &c = m_columns.at(index.column());
    if (c.kind != GridColumn::Kind::Check)
        return false;
    try {
        // The move comes first because it may save or drop the row being edited. It can also reset
        // the model, so index must not be used after it; the column reference c stays good, since
        // a reset leaves m_columns as it is.
        m_dataset->moveTo(rowAfterLeaving(*m_dataset, index.row())); // leaves a row being edited as any move does
        m_dataset->edit();
        const bool on = value.toInt() == Qt::Checked;
        // Unticking stores an empty string, whatever the field held before.
        m_dataset->setValue(c.field, on ? c.checkedValue : QString());
        m_dataset->post();
    } catch (...) {
        // A failure after edit() would leave the row in edit state, so the change is cancelled
        // before the error is shown. The report takes no argument and has to stay inside the catch
        // block, where the exception is still current.
        Forms::guardedCleanup([this] {
            if (m_dataset && m_dataset->state() != Dataset::State::Browse)
                m_dataset->cancel();
        });
        BindingErrors::reportCurrent();
        return false;
    }
    return true;
}

// --- DatasetGridDelegate ----------------------------------------------------------------------

void DatasetGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QModelIndex source = index;
    const QAbstractItemModel *m = index.model();
    // With sorting on, the view's index belongs to the proxy. It is mapped down one proxy at a
    // time until the dataset model is reached, as rowAt() and columns() need source positions.
    while (auto *proxy = qobject_cast<const QSortFilterProxyModel *>(m)) {
        source = proxy->mapToSource(source);
        m = proxy->sourceModel();
    }
    if (auto *model = qobject_cast<const DatasetTableModel *>(m); model && model->cellPainter()) {
        QStyleOptionViewItem opt = option;
        // Fills the copied option with the cell's text, font and colours, so the painter gets what
        // the default drawing would use. It takes the view's own index, not the mapped one.
        initStyleOption(&opt, index);
        if (model->cellPainter()(painter, opt, model->rowAt(source.row()), model->columns().at(source.column())))
            return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

// --- DatasetGrid ------------------------------------------------------------------------------

DatasetGrid::DatasetGrid(QTableView *view, Dataset *dataset, QObject *parent)
    : QObject(parent ? parent : view), m_view(view), m_dataset(dataset), m_model(new DatasetTableModel(dataset, this))
{
    // The model has to be set before the connections below, because setModel() is what gives the
    // view its selection model.
    view->setModel(m_model);
    view->setItemDelegate(new DatasetGridDelegate(view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(22);
    Forms::connectHandler(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { onViewCurrentChanged(current); });
    Forms::connectHandler(m_model, &QAbstractItemModel::modelReset, this, [this] { selectCurrent(); });
    if (dataset)
        Forms::connectHandler(dataset, &Dataset::currentRowChanged, this, [this] { selectCurrent(); });
    selectCurrent();
}

void DatasetGrid::setColumns(const QList<GridColumn> &columns)
{
    m_model->setColumns(columns);
    applyColumns();
    // The reset in setColumns() has already selected the row, but before the new columns were
    // hidden or shown. Selecting again places the current cell in a visible column.
    selectCurrent();
}

void DatasetGrid::applyColumns()
{
    if (!m_view)
        return;
    // A column's width is at least what its title needs (the widths given are minimums): the
    // grid scrolls sideways rather than cut a title.
    const QList<GridColumn> &cols = m_model->columns();
    for (int i = 0; i < cols.size(); ++i) {
        if (cols.at(i).width > 0)
            m_view->setColumnWidth(i, cols.at(i).width);
        m_view->setColumnHidden(i, !cols.at(i).visible);
    }
    Forms::fitColumnTitles(m_view);
}

void DatasetGrid::setSortingEnabled(bool on)
{
    // The proxy exists exactly while sorting is on, so a repeated call with the same value does
    // nothing.
    if (!m_view || on == (m_proxy != nullptr))
        return;
    if (on) {
        m_proxy = new QSortFilterProxyModel(this);
        m_proxy->setSourceModel(m_model);
        m_proxy->setSortRole(DatasetTableModel::SortRole);
        m_view->setModel(m_proxy);
    } else {
        // The view goes back to the plain model before the proxy is deleted, so that it does not
        // lose its model while in use.
        m_view->setModel(m_model);
        delete m_proxy;
        m_proxy = nullptr;
    }
    m_view->setSortingEnabled(on);
    // Each setModel() gives the view a new selection model, so the handler connected in the
    // constructor no longer hears the clicks and has to be connected again.
    Forms::connectHandler(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { onViewCurrentChanged(current); });
    // A sort moves rows without changing the dataset's row, so the selection is looked up again at
    // its new place.
    if (m_proxy)
        Forms::connectHandler(m_proxy, &QAbstractItemModel::layoutChanged, this, [this] { selectCurrent(); });
    applyColumns();
    selectCurrent();
}

bool DatasetGrid::saveLayout(const QString &path) const
{
    if (!m_view)
        return false;
    // Starting from no file keeps entries of an earlier layout from mixing with the new ones.
    QFile::remove(path);
    QSettings ini(path, QSettings::IniFormat);
    const QList<GridColumn> &cols = m_model->columns();
    QHeaderView *header = m_view->horizontalHeader();
    ini.beginWriteArray(QStringLiteral("Columns"), int(cols.size()));
    for (int visual = 0; visual < cols.size(); ++visual) {
        // Entries are written in the order seen on screen: if the third column was dragged to the
        // front, entry 0 holds logical column 2.
        const int logical = header->logicalIndex(visual);
        ini.setArrayIndex(visual);
        ini.setValue(QStringLiteral("Field"), cols.at(logical).field);
        ini.setValue(QStringLiteral("Title"), cols.at(logical).caption);
        ini.setValue(QStringLiteral("Width"), m_view->columnWidth(logical));
        ini.setValue(QStringLiteral("Visible"), !m_view->isColumnHidden(logical));
    }
    ini.endArray();
    // Forces the write now, so that status() reflects whether the file could be saved.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

bool DatasetGrid::loadLayout(const QString &path)
{
    if (!m_view || !QFile::exists(path))
        return false;
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return false;
    QList<GridColumn> remaining = m_model->columns();
    QList<GridColumn> ordered;
    const int n = ini.beginReadArray(QStringLiteral("Columns"));
    for (int i = 0; i < n; ++i) {
        ini.setArrayIndex(i);
        const QString field = ini.value(QStringLiteral("Field")).toString();
        for (int k = 0; k < remaining.size(); ++k) {
            if (remaining.at(k).field.compare(field, Qt::CaseInsensitive) != 0)
                continue;
            // Taking the column out means it cannot be placed twice. With columns A, B, C and a
            // file naming C, A, ordered becomes C, A and B is left to be appended. Keys missing
            // from the file keep the column's own values.
            GridColumn c = remaining.takeAt(k);
            c.caption = ini.value(QStringLiteral("Title"), c.caption).toString();
            c.width = ini.value(QStringLiteral("Width"), c.width).toInt();
            c.visible = ini.value(QStringLiteral("Visible"), c.visible).toBool();
            ordered << c;
            break;
        }
    }
    ini.endArray();
    // Nothing has been changed up to here, so a file that names none of the columns leaves the
    // layout as it was.
    if (ordered.isEmpty())
        return false;
    // A fresh header order: the model's columns now follow the file.
    QHeaderView *header = m_view->horizontalHeader();
    // Puts each section back at its logical position; otherwise an earlier drag would be applied
    // on top of the new order. A header showing 2, 0, 1 becomes 0, 2, 1 and then 0, 1, 2.
    for (int logical = 0; logical < header->count(); ++logical)
        header->moveSection(header->visualIndex(logical), logical);
    setColumns(ordered + remaining);
    return true;
}

int DatasetGrid::viewRow(int datasetRow) const
{
    // A negative row means no row and passes through unmapped. With three rows in reverse order,
    // dataset row 0 is view row 2.
    if (!m_proxy || datasetRow < 0)
        return datasetRow;
    return m_proxy->mapFromSource(m_model->index(datasetRow, 0)).row();
}

int DatasetGrid::datasetRow(int viewRow) const
{
    if (!m_proxy || viewRow < 0)
        return viewRow;
    return m_proxy->mapToSource(m_proxy->index(viewRow, 0)).row();
}

void DatasetGrid::selectCurrent()
{
    if (!m_view || !m_dataset || m_syncing)
        return;
    // Setting the current index below fires onViewCurrentChanged(); the flag makes it return at
    // once instead of moving the dataset.
    m_syncing = true;
    const int row = m_dataset->isOpen() ? viewRow(m_dataset->recNo()) : -1;
    QAbstractItemModel *model = m_view->model();
    if (row >= 0 && row < model->rowCount()) {
        int col = 0;
        // Picks the first visible column, since the view cannot scroll to a hidden cell. With
        // columns 0 and 1 hidden it takes 2; if all are hidden it stops at the last.
        while (col < model->columnCount() - 1 && m_view->isColumnHidden(col))
            ++col;
        const QModelIndex idx = model->index(row, col);
        m_view->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_view->scrollTo(idx);
    } else {
        m_view->selectionModel()->clearSelection();
        // Clearing the selection leaves the current index in place, so it is reset as well; a
        // later click on that same row then counts as a change.
        m_view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    m_syncing = false;
}

void DatasetGrid::onViewCurrentChanged(const QModelIndex &current)
{
    if (m_syncing || !m_dataset || !m_dataset->isOpen() || !current.isValid())
        return;
    const int target = datasetRow(current.row());
    if (target == m_dataset->recNo())
        return;
    // The move makes the dataset signal its new row, and the flag keeps selectCurrent() from
    // changing the selection while the view is still handling the click.
    m_syncing = true;
    try {
        // Leaving a row being inserted or edited saves it when changed and drops an untouched
        // new one (the move does it).
        m_dataset->moveTo(rowAfterLeaving(*m_dataset, target));
    } catch (...) {
        // Released before the queued call is made, because selectCurrent() does nothing while the
        // flag is set.
        m_syncing = false;
        // The view is half-way through the click or key that moved it and goes on to select
        // the row it chose: put it back on the dataset's row once that is over, then report.
        const std::exception_ptr error = std::current_exception();
        // The captured exception_ptr keeps the error alive after this catch block ends, and
        // rethrowing it makes it current again for the report. With this as the context object, Qt
        // drops the call if the grid is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, error] {
                selectCurrent();
                try {
                    std::rethrow_exception(error);
                } catch (...) {
                    BindingErrors::reportCurrent();
                }
            },
            Qt::QueuedConnection);
        return;
    }
    m_syncing = false;
}
