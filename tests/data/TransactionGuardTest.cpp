// Transactions as forms use them: the guard, nested guards, and cached applies that fail
// inside the caller's transaction.
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "TransactionGuard.h"
#include "platform/AppError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// What really reached the server, read through a connection of its own.
QString serverNome(int id)
{
    // The separate session sees only committed rows, so a test can call this while a guard is
    // still open and tell a pending write from a saved one.
    QSqlDatabase db = TestDatabase::connection(QStringLiteral("verify"));
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select nome from vestrel35_clientes.tst_guarda where id = %1").arg(id)))
        throw std::runtime_error(q.lastError().text().toStdString());
    return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// Both datasets share one connection, so their applies fall into the same transaction. With the
// rows of SetUp, a holds row 1 and b holds rows 2 and 3, in that order.
class TransactionGuardDb : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Rollback needs a transactional engine, hence InnoDB. The ten characters of nome are what
        // make the server refuse a name: "a1-novo" has 7 and fits, "nome longo demais" has 17 and
        // does not.
        TestDatabase::execAsRoot(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS vestrel35_clientes.tst_guarda ("
            " id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,"
            " grupo INT NOT NULL,"
            " nome VARCHAR(10) NOT NULL) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci"));
    }

    void SetUp() override
    {
        // The table must be emptied before the insert, because the rows have fixed ids and a
        // second insert of id 1 would break the primary key.
        TestDatabase::reset({"tst_guarda"});
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_clientes.tst_guarda (id, grupo, nome) VALUES"
            " (1, 1, 'a1'), (2, 2, 'b1'), (3, 2, 'b2')"));
        connection = makeTestConnection();
        a = open(1);
        b = open(2);
    }

    // A cached dataset over one group of rows.
    std::unique_ptr<Dataset> open(int grupo)
    {
        // The dataset gets a bare pointer to the connection, so SetUp must create the connection
        // before it calls this.
        auto ds = std::make_unique<Dataset>(connection.get());
        DatasetSql::setSql(*ds, QStringLiteral("select * from tst_guarda where grupo = :pGrupo order by id"));
        ds->setParam("pGrupo", grupo);
        DatasetSql::setUpdateTable(*ds, "tst_guarda", {"id"});
        // With cached updates, post() keeps the change in the dataset and only applyUpdates()
        // sends it, which lets a test choose the guard that covers the write.
        ds->setCachedUpdates(true);
        ds->open();
        return ds;
    }

    // Changes the row the dataset stands on; the caller moves to the right row first.
    static void change(Dataset &ds, const QString &nome)
    {
        ds.edit();
        ds.field("nome").setValue(nome);
        ds.post();
    }

    // a: one valid change; b: a valid change of its first row, then a name the column
    // cannot hold (the server refuses it) on its second
    void prepareSecondApplyToFail()
    {
        change(*a, "a1-novo");
        b->first();
        change(*b, "b1-novo");
        b->next();
        change(*b, "nome longo demais");
    }

    void execute(const QString &sql) { connection->execute(sql); }

    // Declared before the datasets on purpose: members are destroyed in reverse order, so a and b
    // go before the connection they point to.
    std::unique_ptr<DbConnection> connection;
    std::unique_ptr<Dataset> a, b;
};

TEST_F(TransactionGuardDb, FailedApplyInsideAGuardWritesNothingAndKeepsBothPending)
{
    prepareSecondApplyToFail();
    QString seen;
    bool stillOpenAfterTheFailure = false;
    try {
        // The guard lives inside the outer try, so unwinding destroys it before the outer handler
        // runs; the checks after that handler therefore see the state it left behind.
        TransactionGuard tx(*connection);
        a->applyUpdates();
        // This inner try looks at the transaction between the failure and the end of the guard,
        // then rethrows so that the guard is left by the error and not by a commit.
        try {
            b->applyUpdates();
        } catch (const EDatabaseError &) {
            stillOpenAfterTheFailure = connection->inTransaction() && tx.isActive();
            throw;
        }
        tx.commit();
        ADD_FAILURE() << "the second apply should have failed";
    } catch (const EDatabaseError &e) {
        seen = e.message();
    }
    EXPECT_FALSE(seen.isEmpty()) << "the caller's code sees the error";
    EXPECT_TRUE(stillOpenAfterTheFailure) << "the dataset must not end the caller's transaction";
    EXPECT_FALSE(connection->inTransaction()) << "the guard rolled back when the error left it";
    EXPECT_EQ(serverNome(1), "a1");
    EXPECT_EQ(serverNome(2), "b1");
    EXPECT_EQ(serverNome(3), "b2");
    // The apply of a had succeeded, but the rollback took its row back, so its change has to count
    // as pending again or it would be lost.
    EXPECT_TRUE(a->updatesPending());
    EXPECT_TRUE(b->updatesPending());

    // mended and written again, the two are saved together
    change(*b, "b2-novo");
    {
        // This guard sends a's change a second time, since the first write was rolled back.
        TransactionGuard tx(*connection);
        a->applyUpdates();
        b->applyUpdates();
        tx.commit();
    }
    EXPECT_EQ(serverNome(1), "a1-novo");
    EXPECT_EQ(serverNome(2), "b1-novo");
    EXPECT_EQ(serverNome(3), "b2-novo");
    EXPECT_FALSE(a->updatesPending());
    EXPECT_FALSE(b->updatesPending());
}

TEST_F(TransactionGuardDb, FailedApplyUndoesOnlyItsOwnWritesAndTheCallerDecides)
{
    prepareSecondApplyToFail();
    TransactionGuard tx(*connection);
    a->applyUpdates();
    EXPECT_THROW(b->applyUpdates(), EDatabaseError);
    // Fatal, because the commit below means nothing once the transaction is gone.
    ASSERT_TRUE(connection->inTransaction()) << "the caller's transaction is the caller's to end";
    EXPECT_TRUE(b->updatesPending());
    tx.commit(); // the caller handled the error and keeps the rest
    EXPECT_EQ(serverNome(1), "a1-novo") << "the commit wrote what it says it wrote";
    EXPECT_EQ(serverNome(2), "b1") << "the failed apply's own first write was undone";
    // The two datasets part here: a's write was committed, so nothing is left to send, while b's
    // failed apply keeps its changes for another try.
    EXPECT_FALSE(a->updatesPending());
    EXPECT_TRUE(b->updatesPending());
}

TEST_F(TransactionGuardDb, LeavingTheScopeUncommittedRollsBack)
{
    {
        TransactionGuard tx(*connection);
        execute("update tst_guarda set nome = 'x' where id = 1");
        EXPECT_FALSE(tx.isNested());
    } // an early return: no commit
    EXPECT_FALSE(connection->inTransaction());
    EXPECT_EQ(serverNome(1), "a1");

    {
        TransactionGuard tx(*connection);
        execute("update tst_guarda set nome = 'y' where id = 1");
        tx.rollback();
        EXPECT_FALSE(tx.isActive());
        EXPECT_THROW(tx.commit(), EDatabaseError) << "a finished guard commits nothing";
    }
    EXPECT_EQ(serverNome(1), "a1");
}

TEST_F(TransactionGuardDb, CommitAfterTheTransactionEndedIsAnError)
{
    EXPECT_THROW(connection->commit(), EDatabaseError) << "no transaction open";
    EXPECT_NO_THROW(connection->rollback()) << "a rollback without one stays harmless";

    struct Case
    {
        const char *what;
        std::function<void(DbConnection &)> end;
    };
    // The case that kills the session stands last, so no later case has to run on a lost
    // connection.
    const Case cases[] = {
        {"rolled back by someone else", [](DbConnection &c) { c.rollback(); }},
        {"the server was lost", [](DbConnection &c) {
             // The id is read through the same connection, so KILL hits the session that holds the
             // open transaction. The failing update that follows makes the client meet the loss
             // before the guard is asked.
             Dataset id(&c);
             DatasetSql::setSql(id, "select connection_id() as id");
             id.open();
             TestDatabase::execAsRoot(QStringLiteral("KILL %1").arg(id.field("id").toLongLong()));
             EXPECT_THROW(c.execute("update tst_guarda set nome = 'z' where id = 3"), EDatabaseError);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TransactionGuard tx(*connection);
        execute("update tst_guarda set nome = 'perdido' where id = 2");
        c.end(*connection);
        EXPECT_FALSE(tx.isActive());
        EXPECT_THROW(tx.commit(), EDatabaseError) << "never reported as written";
        // Still readable after the kill, since serverNome uses another session.
        EXPECT_EQ(serverNome(2), "b1");
    }
}

TEST_F(TransactionGuardDb, NestedGuardNeverEndsTheOuterTransaction)
{
    {
        TransactionGuard outer(*connection);
        execute("update tst_guarda set nome = 'fora' where id = 1");
        {
            TransactionGuard inner(*connection);
            EXPECT_TRUE(inner.isNested());
            execute("update tst_guarda set nome = 'desfeito' where id = 2");
        } // uncommitted: only its own write is undone
        EXPECT_TRUE(connection->inTransaction());
        {
            TransactionGuard inner(*connection);
            execute("update tst_guarda set nome = 'dentro' where id = 3");
            inner.commit();
        }
        EXPECT_TRUE(connection->inTransaction()) << "the inner commit leaves the decision to the outer guard";
        EXPECT_EQ(serverNome(3), "b2") << "nothing is visible before the outer commit";
        outer.commit();
    }
    EXPECT_EQ(serverNome(1), "fora");
    EXPECT_EQ(serverNome(2), "b1");
    EXPECT_EQ(serverNome(3), "dentro");

    {
        // Locals are destroyed in reverse order, so the inner guard ends first and the outer one
        // then rolls back. Row 1 keeps "fora" from the block above, which was committed.
        TransactionGuard outer(*connection);
        TransactionGuard inner(*connection);
        execute("update tst_guarda set nome = 'perdido' where id = 1");
        inner.commit();
    } // the outer guard was not committed: the inner one's work goes with it
    EXPECT_EQ(serverNome(1), "fora");
}

} // namespace
