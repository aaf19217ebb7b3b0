// The grid model over a dataset: cursor kept in step with the view, row colours, check and
// icon columns, and the limit of the 20-row lists.
#include "DataTestConnection.h"
#include "DatasetTableModel.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "FormDriver.h"
#include "ImageList.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "platform/AppError.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixture for a grid shown over a live test table. The table is filled once for the suite, while
// connection, dataset, view and grid are built anew for every test. The dataset is left closed, so
// a test can set parameters, limits or handlers before it opens it.
class Grid : public ::testing::Test
{
protected:
    // Runs once, before the first test, so the tests share these rows. A test that writes to the
    // table has to put it back, or the counts and names other tests expect no longer hold.
    static void SetUpTestSuite()
    {
        QString sql = "DROP TABLE IF EXISTS vestrel35_clientes.tst_lista;"
                      "CREATE TABLE vestrel35_clientes.tst_lista (id BIGINT NOT NULL PRIMARY KEY,"
                      " nome VARCHAR(40) NOT NULL, status CHAR(1) NULL, flag CHAR(1) NULL)"
                      " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;"
                      "INSERT INTO vestrel35_clientes.tst_lista VALUES ";
        // 25 rows; every fifth removed ("E"), every third inactive ("I"), odd ones flagged.
        QStringList rows;
        // The fifth-row check comes before the third-row one, so 15, divisible by both, gets "E".
        // The flag goes in without quotes of its own, so even rows hold a real NULL. Numbers are
        // padded to two digits, so name order equals id order: with LIMIT 20 the list holds ids 1
        // to 20, and id n sits at dataset row n - 1.
        for (int i = 1; i <= 25; ++i)
            rows << QStringLiteral("(%1, 'Paciente %2', '%3', %4)")
                        .arg(i)
                        .arg(i, 2, 10, QLatin1Char('0'))
                        .arg(i % 5 == 0 ? "E" : i % 3 == 0 ? "I" : "A")
                        .arg(i % 2 ? "'X'" : "NULL");
        TestDatabase::execAsRoot(sql + rows.join(","));
    }

    void SetUp() override
    {
        conn = makeTestConnection();
        ds = std::make_unique<Dataset>(conn.get());
        DatasetSql::setSql(*ds,
                           "SELECT * FROM vestrel35_clientes.tst_lista WHERE nome LIKE :pNome ORDER BY nome LIMIT 20");
        // The query has a named parameter, so it needs a value before the first open. This pattern
        // matches all 25 rows, and the LIMIT cuts them to 20.
        ds->setParam("pNome", "Paciente%");
        view = std::make_unique<QTableView>();
        grid = new DatasetGrid(view.get(), ds.get(), view.get());
        // The tests address columns by these positions: 0 id, 1 nome, 2 flag, 3 status. The icon
        // function gives image 4 for a removed row and -1, meaning no icon, for the others.
        grid->setColumns({GridColumn("id", "Código", 60), GridColumn("nome", "Nome", 200),
                          GridColumn::check("flag", "Marcado", "X"),
                          GridColumn::iconColumn("status", "", [](const GridRow &r) {
                              return r.text("status") == "E" ? 4 : -1;
                          })});
        // The view needs a real size and must be shown: the tests click at cell positions and read
        // pixels, so the rows they use have to lie inside the viewport.
        view->resize(500, 400);
        view->show();
    }

    // Users go before what they use: the view shows the dataset, and the dataset was built on the
    // raw connection pointer.
    void TearDown() override
    {
        view.reset();
        ds.reset();
        conn.reset();
    }

    // Current row in the view's own numbering, or -1 when there is no current index. Once the view
    // is sorted it differs from the dataset's recNo, and grid->viewRow() translates between the
    // two.
    int viewRow() const { return view->selectionModel()->currentIndex().row(); }

    std::unique_ptr<DbConnection> conn;
    std::unique_ptr<Dataset> ds;
    std::unique_ptr<QTableView> view;
    DatasetGrid *grid = nullptr;
};

TEST_F(Grid, CursorFollowsAClickAndTheViewFollowsTheDataset)
{
    ds->open();
    ASSERT_EQ(grid->model()->rowCount(), 20);
    EXPECT_EQ(viewRow(), 0);

    // A click on the fourth row moves the dataset.
    const QRect cell = view->visualRect(view->model()->index(3, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    // recNo counts from zero, so the fourth row is 3 and holds id 4.
    EXPECT_EQ(ds->recNo(), 3);
    EXPECT_EQ(ds->value("nome").toString(), "Paciente 04");

    // A locate moves the view.
    ASSERT_TRUE(ds->locate("id", 17));
    EXPECT_EQ(viewRow(), ds->recNo());
    EXPECT_EQ(view->model()->index(viewRow(), 1).data().toString(), "Paciente 17");

    // Re-reading keeps them together.
    ds->refresh();
    EXPECT_EQ(viewRow(), ds->recNo());
}

// A click on another row leaves the row being inserted or edited as a move does: saved when
// the user changed it, dropped when it is a new row nobody typed into.
TEST_F(Grid, LeavingARowByAClickSavesItOnlyWhenChanged)
{
    // Each case puts the dataset into a state, then view row 5 is clicked. An appended row lies
    // below the click, so row 5 is still "Paciente 06". A row inserted at the top pushes the
    // others down by one, so row 5 shows "Paciente 05", and that record must stay current after
    // the empty row is dropped and the numbers shift back.
    const struct {
        const char *name;
        std::function<void(Dataset &)> start;
        int serverRows;
        QString serverName; // of id 100, or of id 2
        QString clicked;    // the row shown under the click
    } cases[] = {
        {"untouched new row", [](Dataset &d) { d.append(); }, 25, {}, "Paciente 06"},
        {"untouched new row above the click", [](Dataset &d) { d.first(); d.insert(); }, 25, {}, "Paciente 05"},
        {"typed new row", [](Dataset &d) { d.append(); d.setValue("id", 100); d.setValue("nome", "Paciente Novo"); },
         26, "Paciente Novo", "Paciente 06"},
        {"edited row", [](Dataset &d) { d.locate("id", 2); d.edit(); d.setValue("nome", "Paciente Dois"); }, 25,
         "Paciente Dois", "Paciente 06"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cases three and four really write to the server, so the table is reset before each case,
        // and the dataset is reopened to read the reset rows.
        TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.tst_lista WHERE id = 100;"
                                 "UPDATE vestrel35_clientes.tst_lista SET nome = 'Paciente 02' WHERE id = 2");
        ds->close();
        ds->open();
        c.start(*ds);
        // Measured after the case has started, because an inserted row has already moved the rows
        // below it.
        const QRect cell = view->visualRect(view->model()->index(5, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(ds->state(), Dataset::State::Browse);
        EXPECT_EQ(ds->value("nome").toString(), c.clicked) << "the row clicked is current";
        // The check reads the table through a connection of its own, so it sees what was stored
        // and not what the dataset holds in memory.
        QSqlQuery q(TestDatabase::connection(QStringLiteral("grid-check")));
        // The CASE yields a name just for id 100 or a renamed id 2. With neither, MAX is NULL and
        // reads back as an empty string, which equals the {} of the untouched cases.
        ASSERT_TRUE(q.exec("SELECT COUNT(*), MAX(CASE WHEN id IN (2, 100) AND nome <> 'Paciente 02' THEN nome END)"
                           " FROM vestrel35_clientes.tst_lista"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), c.serverRows);
        EXPECT_EQ(q.value(1).toString(), c.serverName);
    }
    // Undoes the last case, since the table outlives this test.
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.tst_lista WHERE id = 100;"
                             "UPDATE vestrel35_clientes.tst_lista SET nome = 'Paciente 02' WHERE id = 2");
}

// A click whose move fails (the row left cannot be saved, or a handler of the move fails):
// the error box shows it, and the view's current and selected row stay those of the dataset.
TEST_F(Grid, FailedMoveByAClickLeavesViewAndDatasetTogether)
{
    // The event decides where the cursor ends up. A throw in BeforePost stops the save, so the
    // edited row stays current. AfterScroll comes once the move is done, so the dataset already
    // stands on the clicked row, "Paciente 06".
    const struct {
        const char *name;
        Dataset::Event event;
        std::function<void()> fail;
        QString shown;
        QString currentName; // the dataset's row after the click
    } cases[] = {
        {"edited row cannot be saved", Dataset::Event::BeforePost,
         [] { throw EDatabaseError(QStringLiteral("Column 'nome' cannot be null"), 1048); },
         QStringLiteral("Column 'nome' cannot be null"), "Paciente Dois"},
        {"check of the edited row fails", Dataset::Event::BeforePost,
         [] { throw std::runtime_error("valor inválido"); }, QStringLiteral("valor inválido"), "Paciente Dois"},
        {"handler of the new row fails", Dataset::Event::AfterScroll,
         [] { throw std::runtime_error("sem acesso"); }, QStringLiteral("sem acesso"), "Paciente 06"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ds->close();
        ds->open();
        if (c.event == Dataset::Event::BeforePost) {
            ASSERT_TRUE(ds->locate("id", 2));
            ds->edit();
            ds->setValue("nome", "Paciente Dois");
        }
        // Attached after opening, locating and editing, so that the click is what sets off the
        // failure and not the preparation.
        ds->on(c.event, [&c](Dataset &) { c.fail(); });
        ScriptedDialogs dialogs;
        // The answer is scripted before the click, because the error box appears while the click
        // is still being handled.
        dialogs.acceptError(c.shown);

        FormDriver::pickRow(view.get(), 5, 1);

        // Removed before the next click, which would otherwise fail in the same way.
        ds->clearHandlers(c.event);
        EXPECT_EQ(ds->value("nome").toString(), c.currentName);
        EXPECT_EQ(viewRow(), grid->viewRow(ds->recNo())) << "the view shows the dataset's row";
        const QModelIndexList selected = view->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.first().row(), viewRow()) << "the current row is the selected one";
        // A failed save leaves the row in edit. Cancelling drops "Paciente Dois"; otherwise the
        // next click would save it into the shared table.
        if (ds->state() != Dataset::State::Browse)
            ds->cancel();

        // The grid goes on following clicks.
        FormDriver::pickRow(view.get(), 7, 1);
        EXPECT_EQ(ds->value("nome").toString(), "Paciente 08");
    }
}

TEST_F(Grid, SortedViewStillMovesTheRightRow)
{
    ds->open();
    grid->setSortingEnabled(true);
    view->sortByColumn(0, Qt::DescendingOrder);
    // Ids sort as numbers: sorted as text, 9 would come first in descending order. View row 0 is
    // now dataset row 19, so a click passed on without translation would land on id 1.
    EXPECT_EQ(view->model()->index(0, 1).data().toString(), "Paciente 20");
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(ds->value("id").toInt(), 20);
    ASSERT_TRUE(ds->locate("id", 2));
    EXPECT_EQ(view->model()->index(viewRow(), 0).data().toString(), "2");
}

TEST_F(Grid, RowColoursComeFromTheStatusLetter)
{
    ds->open();
    const QColor red(255, 0, 0), inactive(66, 218, 219);
    grid->model()->setRowColors(rowColorsByLetter(
        "status", {{"E", {red, Qt::black}}, {"I", {inactive, Qt::black}}}));
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const QString status = ds->valueAt(row, ds->fieldIndex("status")).toString();
        const QVariant bg = grid->model()->index(row, 1).data(Qt::BackgroundRole);
        SCOPED_TRACE(status.toStdString());
        if (status == "E") {
            EXPECT_EQ(bg.value<QColor>(), red);
        } else if (status == "I") {
            EXPECT_EQ(bg.value<QColor>(), inactive);
        } else {
            // "A" has no entry in the colour map, so the model must give no background at all,
            // which leaves the view's own colour in place.
            EXPECT_FALSE(bg.isValid());
        }
    }
}

// A list in the agenda's status colours shows each row in its letter's colour; a letter the
// agenda does not know keeps the grid's own.
TEST_F(Grid, AppointmentColoursShowOnScreen)
{
    ds->open();
    grid->model()->setRowColors(rowColorsByLetter("status", appointmentStatusColors()));
    const QColor plain = view->palette().color(QPalette::Base);
    // Ids picked for their letters under the fill rule: 2 is neither a third nor a fifth row, 5 is
    // removed, 3 is inactive. Id 1 is avoided because opening makes its row current, and the
    // selection would cover its colour.
    const struct {
        int id;
        const char *status;
        QColor shown;
    } rows[] = {
        {2, "A", QColor(0xE3, 0xF4, 0xFD)}, // scheduled
        {5, "E", QColor(0xC0, 0xC0, 0xC0)}, // removed
        {3, "I", plain},                    // not an agenda letter
    };
    const QImage shot = view->viewport()->grab().toImage();
    for (const auto &r : rows) {
        SCOPED_TRACE(r.status);
        const int row = grid->viewRow(r.id - 1);
        ASSERT_EQ(ds->valueAt(r.id - 1, ds->fieldIndex("status")).toString(), r.status);
        ASSERT_NE(row, viewRow()) << "the selected row shows the selection's colour";
        // The right end of the name cell: background only.
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        EXPECT_EQ(shot.pixelColor(cell.right() - 4, cell.center().y()), r.shown);
    }
}

TEST_F(Grid, CheckAndIconColumns)
{
    ImageList images = ImageList::standard();
    grid->model()->setImageList(&images);
    ds->open();
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const int id = ds->valueAt(row, ds->fieldIndex("id")).toInt();
        SCOPED_TRACE(id);
        // Odd ids carry the "X" that the check column was given as its checked value; the NULL of
        // even ids counts as unchecked.
        EXPECT_EQ(grid->model()->index(row, 2).data(Qt::CheckStateRole).toInt(),
                  id % 2 ? Qt::Checked : Qt::Unchecked);
        // No display text, or the letter "X" would be drawn beside the box.
        EXPECT_FALSE(grid->model()->index(row, 2).data(Qt::DisplayRole).isValid());
        EXPECT_EQ(grid->model()->index(row, 3).data(Qt::DecorationRole).isValid(), id % 5 == 0);
    }
}

TEST_F(Grid, CellPainterDrawsTheCellsItClaims)
{
    ds->open();
    QSet<int> paintedRows;
    int claimed = 0;
    // Returning true claims the cell, and false leaves the drawing to the grid. The row is noted
    // before the column test, so paintedRows also covers cells the painter declines.
    grid->model()->setCellPainter([&](QPainter *p, const QStyleOptionViewItem &opt, const GridRow &row,
                                      const GridColumn &col) {
        paintedRows << row.row();
        if (col.field != "status")
            return false;
        p->fillRect(opt.rect, Qt::yellow);
        ++claimed;
        return true;
    });
    // Grabbing renders the view at once, which runs the painter; the sets and counts are therefore
    // checked after it.
    const QImage shot = view->grab().toImage();
    EXPECT_TRUE(paintedRows.contains(0));
    EXPECT_GT(claimed, 0);
    // The claimed column of the first row is the painter's colour.
    const QRect cell = view->visualRect(view->model()->index(0, 3));
    // The picture covers the whole view with its headers, while visualRect gives viewport
    // coordinates, so the point has to be mapped.
    const QPoint at = view->viewport()->mapTo(view.get(), cell.center());
    EXPECT_EQ(shot.pixelColor(at), QColor(Qt::yellow));
}

TEST_F(Grid, ColumnLayoutSurvivesAReopening)
{
    ds->open();
    QTemporaryDir dir;
    const QString file = dir.filePath("AnaAGTCF2024.INI");
    EXPECT_FALSE(grid->loadLayout(file)); // no file yet: the grid keeps its columns

    // The user drags "Nome" to the front, widens it and hides "Marcado".
    QHeaderView *header = view->horizontalHeader();
    // Moving a section changes its place on screen but not its logical index, so the next two
    // calls still reach "Nome" as 1 and "Marcado" as 2.
    header->moveSection(header->visualIndex(1), 0);
    view->setColumnWidth(1, 321);
    view->setColumnHidden(2, true);
    ASSERT_TRUE(grid->saveLayout(file));

    // A new grid over the same dataset, as the next time the form opens.
    QTableView other;
    DatasetGrid again(&other, ds.get());
    again.setColumns({GridColumn("id", "Código", 60), GridColumn("nome", "Nome", 200), // the form's own
                      GridColumn::check("flag", "Marcado", "X"), GridColumn("status", "")});
    ASSERT_TRUE(again.loadLayout(file));
    // Loading reorders the column list itself: "nome" is now column 0 in the model too, so the
    // saved width of 321 is looked up at 0, not at 1.
    const QList<GridColumn> &cols = again.model()->columns();
    ASSERT_EQ(cols.size(), 4);
    EXPECT_EQ(cols.at(0).field, "nome");
    EXPECT_EQ(other.columnWidth(0), 321);
    EXPECT_EQ(cols.at(1).field, "id");
    EXPECT_EQ(cols.at(2).field, "flag");
    EXPECT_TRUE(other.isColumnHidden(2));
    EXPECT_EQ(cols.at(2).kind, GridColumn::Kind::Check); // the definition's kind is kept
    EXPECT_EQ(other.model()->index(0, 0).data().toString(), "Paciente 01");

    // An unreadable file changes nothing.
    QFile junk(dir.filePath("junk.ini"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("\x01\x02 not a layout");
    junk.close();
    EXPECT_FALSE(again.loadLayout(junk.fileName()));
    EXPECT_EQ(again.model()->columns().at(0).field, "nome");
}

TEST_F(Grid, LimitReachedOnlyWhenTheListFillsUp)
{
    grid->model()->setRowLimit(20);
    QSignalSpy spy(grid->model(), &DatasetTableModel::limitReached);
    struct Case
    {
        const char *pattern;
        int rows;
        bool reached;
    };
    // "Paciente 1%" matches 10 to 19, thus ten rows. The first pattern matches 25 but the LIMIT
    // stops at 20, which is exactly the row limit and counts as reached.
    const Case cases[] = {{"Paciente%", 20, true}, {"Paciente 1%", 10, false}, {"Ninguém%", 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        spy.clear();
        ds->close();
        // The parameter changes while the dataset is closed, and the open that follows runs the
        // query with it.
        ds->setParam("pNome", QString::fromUtf8(c.pattern));
        ds->open();
        EXPECT_EQ(grid->model()->rowCount(), c.rows);
        EXPECT_EQ(grid->model()->isAtLimit(), c.reached);
        // Tests that the signal came, not how often; its argument is the limit.
        EXPECT_EQ(spy.count() > 0, c.reached);
        if (c.reached) {
            EXPECT_EQ(spy.first().first().toInt(), 20);
        }
    }
}

} // namespace
