// A periodic refresh of a dataset (as the agenda's) while a handler waits for the web.
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "HttpDouble.h"
#include "TestClock.h"
#include "platform/BlockingHttp.h"
#include "platform/DeferredTimer.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class DeferredRefreshDb : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        TestDatabase::execAsRoot(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS vestrel35_clientes.tst_agenda ("
            " id BIGINT NOT NULL PRIMARY KEY, nome VARCHAR(20) NOT NULL)"
            " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci"));
    }
    void SetUp() override
    {
        TestDatabase::reset({"tst_agenda"});
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_clientes.tst_agenda VALUES (1, 'Ana'), (2, 'Bruno'), (3, 'Carla')"));
        connection = makeTestConnection();
    }
    std::unique_ptr<DbConnection> connection;
};

TEST_F(DeferredRefreshDb, RefreshTimerWaitsWhileAHandlerWaitsForTheWeb)
{
    HttpDouble peer;
    peer.route("/cep", {200, R"({"cep":"01310-100"})", "application/json", true}); // held until released

    Dataset agenda(connection.get());
    DatasetSql::setSql(agenda, "select * from tst_agenda order by id");
    agenda.open();

    // the agenda's refresh: reopens the shared dataset every few milliseconds here
    TestClock clock;
    DeferredTimer refresh;
    int refreshes = 0;
    QObject::connect(&refresh, &DeferredTimer::timeout, [&] {
        ++refreshes;
        agenda.close();
        agenda.open();
    });
    refresh.start(10);

    // a handler half-way through the dataset asks the web for an address
    agenda.last();
    agenda.edit();
    agenda.field("nome").setValue("Carla Souza");
    bool timePassedInsideTheWait = false;
    QObject scope; // a timer still pending when the test ends dies with the locals it reads
    QTimer::singleShot(0, &scope, [&] { // the first thing the wait's event loop runs: a dozen ticks fall due
        timePassedInsideTheWait = NestedWait::active();
        clock.advance(120);
        peer.release("/cep"); // then the answer comes
    });
    const BlockingHttp::Response answer = BlockingHttp::get(peer.url("/cep"), 3000, 3000);
    ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
    ASSERT_TRUE(timePassedInsideTheWait);
    EXPECT_EQ(refreshes, 0) << "no refresh ran inside the wait";
    ASSERT_EQ(agenda.state(), Dataset::State::Edit) << "the handler's edit is still there";
    EXPECT_EQ(agenda.field("id").toInt(), 3);
    agenda.post();

    refresh.setInterval(3600 * 1000); // only the held-back refresh is left
    QCoreApplication::processEvents(); // the event loop the wait returned to
    clock.advance(3600 * 1000 - 1);
    EXPECT_EQ(refreshes, 1) << "the refresh held back by the wait runs once, afterwards";
    ASSERT_TRUE(agenda.locate("id", 3));
    EXPECT_EQ(agenda.field("nome").toString(), "Carla Souza") << "the handler's change was written";
}

} // namespace
