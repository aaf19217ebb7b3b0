// What happens around a dataset's life: a refresh that meets a row being edited, forms that
// go before a shared dataset and datasets that go before their forms or their connection,
// and worker threads whose work fails in any way.
#include "DataBindings.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DatasetTableModel.h"
#include "RegistryKit.h"
#include "TestDatabase.h"
#include "platform/AppError.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QVariant serverValue(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("lifetime-check")));
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<no row>");
    return q.value(0);
}

class DatasetLifetime : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        TestDatabase::execAsRoot(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS vestrel35_clientes.tst_vida ("
            " id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY, nome VARCHAR(30) NOT NULL)"
            " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;"));
    }

    void SetUp() override
    {
        TestDatabase::reset({"tst_vida"});
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_clientes.tst_vida (id, nome) VALUES (1, 'Ana'), (2, 'Bia'), (3, 'Caio');"));
        connection = makeTestConnection();
        ds = std::make_unique<Dataset>(connection.get());
        DatasetSql::setSql(*ds, QStringLiteral("SELECT id, nome FROM vestrel35_clientes.tst_vida ORDER BY id"));
        ds->open();
    }

    std::unique_ptr<DbConnection> connection;
    std::unique_ptr<Dataset> ds;
};

// A refresh (the agenda's timer, a form's "update" button) that finds a row being inserted
// or edited treats it as a move does: a changed row is saved first, an untouched one dropped.
TEST_F(DatasetLifetime, RefreshSavesAChangedRowAndDropsAnUntouchedOne)
{
    const struct {
        const char *name;
        std::function<void(Dataset &)> start;
        int rowsAfter;
        QString serverCheck;
        QVariant serverValue;
    } cases[] = {
        {"edited row", [](Dataset &d) { d.locate("id", 2); d.edit(); d.setValue("nome", "Beatriz"); }, 3,
         "SELECT nome FROM vestrel35_clientes.tst_vida WHERE id=2", QStringLiteral("Beatriz")},
        {"typed new row", [](Dataset &d) { d.append(); d.setValue("nome", "Davi"); }, 4,
         "SELECT COUNT(*) FROM vestrel35_clientes.tst_vida WHERE nome='Davi'", 1},
        {"untouched new row", [](Dataset &d) { d.append(); }, 3,
         "SELECT COUNT(*) FROM vestrel35_clientes.tst_vida", 3},
        {"untouched edit", [](Dataset &d) { d.locate("id", 3); d.edit(); }, 3,
         "SELECT nome FROM vestrel35_clientes.tst_vida WHERE id=3", QStringLiteral("Caio")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.start(*ds);
        ASSERT_NO_THROW(ds->refresh());
        EXPECT_EQ(ds->state(), Dataset::State::Browse);
        EXPECT_EQ(ds->recordCount(), c.rowsAfter);
        EXPECT_EQ(serverValue(c.serverCheck).toString(), c.serverValue.toString());
    }
}

// A refresh of a cached dataset never throws away changes waiting in its cache: it refuses
// until they are applied (or cancelled), and the changes stay.
TEST_F(DatasetLifetime, RefreshKeepsChangesWaitingInTheCache)
{
    ds->close();
    ds->setCachedUpdates(true);
    ds->open();
    ds->locate("id", 2);
    ds->edit();
    ds->setValue("nome", "Beatriz"); // left being edited: the refresh posts it into the cache
    try {
        ds->refresh();
        ADD_FAILURE() << "refreshed over pending changes";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("alterações pendentes"))) << e.message().toStdString();
    }
    EXPECT_TRUE(ds->updatesPending());
    EXPECT_EQ(ds->value("nome").toString(), "Beatriz");
    ds->applyUpdates();
    ASSERT_NO_THROW(ds->refresh());
    EXPECT_EQ(ds->value("nome").toString(), "Beatriz");
    EXPECT_EQ(serverValue("SELECT nome FROM vestrel35_clientes.tst_vida WHERE id=2").toString(), "Beatriz");
}

// A form's handler on a dataset that outlives the form (the data module's) goes with the form.
TEST_F(DatasetLifetime, HandlersOfAFormThatWentAreNotCalled)
{
    QStringList calls;
    ds->on(Dataset::Event::AfterScroll, [&](Dataset &) { calls << "module"; });
    {
        QObject form;
        ds->on(Dataset::Event::AfterScroll, &form, [&](Dataset &) { calls << "form"; });
        ds->next();
        EXPECT_EQ(calls, QStringList({"module", "form"}));
    }
    calls.clear();
    ds->next();
    EXPECT_EQ(calls, QStringList({"module"}));
}

// The data module (and its connection) may go before a form that still holds a dataset on
// it: using that dataset then fails with a message instead of reaching a freed connection.
TEST_F(DatasetLifetime, DatasetThatOutlivesItsConnectionRefusesToRun)
{
    ds->close();
    connection.reset();
    EXPECT_EQ(ds->connection(), nullptr);
    for (auto run : {+[](Dataset &d) { d.open(); }, +[](Dataset &d) { d.execute(); },
                     +[](Dataset &d) { DatasetSql::expandedSql(d); }}) {
        try {
            run(*ds);
            ADD_FAILURE() << "ran without a connection";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Sem conexão"))) << e.message().toStdString();
        }
    }
}

// A form's own dataset may be destroyed before its grid, bound controls and buttons (children
// go in the order they were made): they show no row instead of rows that are gone.
TEST_F(DatasetLifetime, GridAndControlsEmptyWhenTheDatasetGoesFirst)
{
    QTableView view;
    auto *grid = new DatasetGrid(&view, ds.get(), &view);
    grid->setColumns({GridColumn("id"), GridColumn("nome")});
    QLineEdit editNome;
    DataLink link(ds.get());
    link.bind(&editNome, "nome");
    QPushButton btnAlterar;
    ButtonStates buttons(&link);
    buttons.enableIn(&btnAlterar, RowState::Browsing);
    view.show();
    ASSERT_EQ(grid->model()->rowCount(), 3);
    ASSERT_EQ(editNome.text(), "Ana");
    ASSERT_TRUE(btnAlterar.isEnabled());

    QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);
    ds.reset();
    EXPECT_EQ(resets.count(), 1) << "the views are told the rows went";
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(view.model()->rowCount(), 0);
    EXPECT_EQ(editNome.text(), "");
    EXPECT_FALSE(btnAlterar.isEnabled());
    QCoreApplication::processEvents(); // a repaint of the empty grid
}

// A worker thread that reaches for the user-interface thread's connection (instead of one of
// its own) is refused at once, and the connection is left as it was.
TEST_F(DatasetLifetime, ConnectionRefusesAnotherThread)
{
    ds->close();
    connection->disconnectFromServer();
    QStringList errors;
    QThread *worker = QThread::create([&] {
        const std::function<void()> uses[] = {
            [&] { ds->open(); },
            [&] { connection->connectToServer(); },
            [&] { connection->startTransaction(); },
            [&] { connection->execute(QStringLiteral("SELECT 1")); },
            [&] { connection->disconnectFromServer(); },
        };
        for (const auto &use : uses) {
            try {
                use();
                errors << QStringLiteral("ran");
            } catch (const EDatabaseError &e) {
                errors << e.message();
            }
        }
    });
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    delete worker;
    ASSERT_EQ(errors.size(), 5);
    for (const QString &e : errors)
        EXPECT_TRUE(e.contains(QStringLiteral("outra linha de execução"))) << e.toStdString();
    EXPECT_FALSE(connection->isConnected());
    EXPECT_FALSE(connection->inTransaction());
    EXPECT_FALSE(ds->isOpen());
    ASSERT_NO_THROW(ds->open()) << "the owning thread still uses it";
}

// Whatever a worker's task throws reaches the failure handler on the user-interface thread.
TEST(WorkerThread, AnyFailureOfTheTaskIsReported)
{
    TestDatabase::server();
    auto connection = makeTestConnection();
    const std::function<QVariant(DbConnection &)> tasks[] = {
        [](DbConnection &) -> QVariant { throw EDatabaseError(QStringLiteral("falha do servidor")); },
        [](DbConnection &) -> QVariant { throw std::runtime_error("falha da biblioteca"); },
        [](DbConnection &) -> QVariant { throw 42; },
    };
    const char *expected[] = {"falha do servidor", "falha da biblioteca", "Erro desconhecido"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i]);
        QObject context;
        QString error;
        bool finished = false;
        runWithOwnConnection(
            *connection, &context, tasks[i], [&](const QVariant &) { finished = true; },
            [&](const QString &e) {
                error = e;
                finished = true;
            });
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 10000));
        EXPECT_TRUE(error.contains(QString::fromUtf8(expected[i]))) << error.toStdString();
    }
}

} // namespace
