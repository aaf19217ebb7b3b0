#pragma once
// A table model over a dataset for QTableView, and the helper that wires a view to it:
//
//   auto *grid = new DatasetGrid(GrListaMedico, DmClinica->dsMedicos2, this);
//   grid->setColumns({{"Med_CRM", "Código"}, {"Med_Nome", "Nome", 250}, ...});
//   grid->model()->setRowColors(rowColorsByLetter("Med_Status", {{"E", {Qt::red, Qt::black}}}));
//   grid->model()->setRowLimit(20);   // limitReached(20) when a search fills the list
//
// The view's current row and the dataset's current row follow each other both ways: a click
// moves the dataset, a locate or a move of the dataset selects the row in the view.
#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

#include "Dataset.h"

class ImageList;
class QSortFilterProxyModel;
#include <QTableView>

// One row of the dataset as a grid shows it (by visible index, without moving the dataset).
class GridRow
{
public:
    GridRow(const Dataset *dataset, int row) : m_dataset(dataset), m_row(row) {}
    int row() const { return m_row; }
    const Dataset *dataset() const { return m_dataset; }
    QVariant value(const QString &field) const;     // null when the field is absent
    QString text(const QString &field) const;       // value as text, trimmed
    bool isCurrent() const;

private:
    const Dataset *m_dataset;
    int m_row;
};

struct GridColumn
{
    enum class Kind { Text, Check, Icon };

    QString field;
    QString caption;
    int width = -1;                                   // pixels; -1 leaves the view's default
    QString displayFormat;                            // set on the dataset's field ("R$ #,##0.00")
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Kind kind = Kind::Text;
    QString checkedValue = QStringLiteral("X");      // Check: the flag letter that means yes
    std::function<int(const GridRow &)> icon;         // Icon: index into the image list, -1 none
    bool visible = true;

    GridColumn() = default;
    GridColumn(const QString &f, const QString &c = {}, int w = -1) : field(f), caption(c), width(w) {}
    static GridColumn check(const QString &field, const QString &caption, const QString &checkedValue,
                            int width = -1);
    static GridColumn iconColumn(const QString &field, const QString &caption,
                                 std::function<int(const GridRow &)> icon, int width = -1);
};

struct RowColors
{
    QColor background; // invalid: the grid's own
    QColor foreground;
};

// Row colours chosen by the letter of one field (trimmed, case-sensitive); other letters
// keep the grid's colours.
std::function<RowColors(const GridRow &)> rowColorsByLetter(const QString &field,
                                                           const QHash<QString, RowColors> &colors);

// The colours of an appointment's status letter (Con_Status) in every grid and legend that
// lists appointments, with black text: "H" #FFFBF0, "A" #E3F4FD, "J" #C4ECBD, "E" #C0C0C0,
// "P" #9CAEF5, "R" #FFFFBB, "F" #FFB9B9, "C" #FFD5FF, "T" #FFA275.
const QHash<QString, RowColors> &appointmentStatusColors();

class DatasetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Draws one cell itself; returns false to leave it to the grid.
    using CellPainter = std::function<bool(QPainter *, const QStyleOptionViewItem &, const GridRow &,
                                           const GridColumn &)>;

    explicit DatasetTableModel(Dataset *dataset, QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    int columnOf(const QString &field) const;

    void setRowColors(std::function<RowColors(const GridRow &)> provider);
    void setCellPainter(CellPainter painter) { m_painter = std::move(painter); }
    const CellPainter &cellPainter() const { return m_painter; }
    void setImageList(const ImageList *images) { m_images = images; }
    // Check columns may be toggled by a click: the row is edited, the flag written and posted.
    void setChecksEditable(bool on) { m_checksEditable = on; }

    // The list's row limit (the 20-row lists): limitReached() is emitted whenever the rows are
    // (re)read and reach it.
    void setRowLimit(int limit) { m_limit = limit; }
    int rowLimit() const { return m_limit; }
    bool isAtLimit() const;

    GridRow rowAt(int row) const { return GridRow(m_dataset, row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Sort key of a cell (the raw value).
    static constexpr int SortRole = Qt::UserRole + 1;

Q_SIGNALS:
    void limitReached(int rows);

private:
    void onReset();
    void rowValuesChanged(int row);
    QPointer<Dataset> m_dataset;
    QList<GridColumn> m_columns;
    std::function<RowColors(const GridRow &)> m_rowColors;
    CellPainter m_painter;
    const ImageList *m_images = nullptr;
    bool m_checksEditable = false;
    int m_limit = 0;
};

// Paints through the model's cell painter when it has one.
class DatasetGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// Wires a QTableView to a dataset: model, delegate, row selection, column widths and the
// current row kept in step both ways.
class DatasetGrid : public QObject
{
    Q_OBJECT

public:
    DatasetGrid(QTableView *view, Dataset *dataset, QObject *parent = nullptr);

    DatasetTableModel *model() const { return m_model; }
    QTableView *view() const { return m_view; }
    void setColumns(const QList<GridColumn> &columns);
    // Sorting by a click on a column title (on the rows held; the dataset's order is kept).
    void setSortingEnabled(bool on);
    // The column layout the user left (order, titles, widths, visibility) in a small INI
    // file. loadLayout() keeps the grid's own columns that the file names, in the file's order
    // and with its titles, widths and visibility, followed by the columns the file does not
    // know; false (and the layout unchanged) when the file is missing or unreadable.
    bool saveLayout(const QString &path) const;
    bool loadLayout(const QString &path);
    // The view row of a dataset row and back (they differ only while sorted).
    int viewRow(int datasetRow) const;
    int datasetRow(int viewRow) const;

private:
    void applyColumns();
    void selectCurrent();
    void onViewCurrentChanged(const QModelIndex &current);
    QPointer<QTableView> m_view;
    QPointer<Dataset> m_dataset;
    DatasetTableModel *m_model;
    QSortFilterProxyModel *m_proxy = nullptr;
    bool m_syncing = false;
};
