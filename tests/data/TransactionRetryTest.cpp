// A user action whose transaction meets another desk's in a deadlock runs again whole; inside an
// outer transaction it is not run again (the outer action is); the user never reads the server's
// own text, the log keeps it with its code.
#include "DataTestConnection.h"
#include "TransactionGuard.h"
#include "platform/AppError.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

const QString kTabelaRetentativa = QStringLiteral("vestrel35_clientes.tst_conflito");

QMutex g_logMutex;
QStringList g_log;

void guardaLog(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    QMutexLocker l(&g_logMutex);
    g_log << msg;
}

int valor(DbConnection &c, int id)
{
    QSqlQuery q = c.exec(QStringLiteral("SELECT v FROM %1 WHERE id=%2").arg(kTabelaRetentativa).arg(id));
    return q.next() ? q.value(0).toInt() : -1;
}

class TransactionRetryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        TestDatabase::execAsRoot(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INT NOT NULL PRIMARY KEY, "
                                                "v INT NOT NULL) ENGINE=InnoDB")
                                     .arg(kTabelaRetentativa));
    }
    void SetUp() override
    {
        prepara();
        anterior = qInstallMessageHandler(guardaLog);
    }
    void TearDown() override { qInstallMessageHandler(anterior); }
    // 200 rows at 0, an empty log
    static void prepara()
    {
        TestDatabase::execAsRoot(QStringLiteral("DELETE FROM %1; INSERT INTO %1 (id, v) SELECT seq, 0 FROM "
                                                "vestrel35_clientes.seq_1_to_200")
                                     .arg(kTabelaRetentativa));
        QMutexLocker l(&g_logMutex);
        g_log.clear();
    }

    QtMessageHandler anterior = nullptr;
};

} // namespace

// Desk A's action locks row 1, then row 2; desk B (many rows changed, so the server undoes A, the
// lighter one) holds row 2 and then asks for row 1: a deadlock whose victim is A's action.
TEST_F(TransactionRetryTest, ADeadlockVictimRunsAgainWholeUnlessAnOuterTransactionOwnsIt)
{
    struct Caso
    {
        bool dentroDeOutra; // A's action runs inside an outer transaction of A's
        int execucoes;      // how many times A's action ran
        bool gravou;        // A's work reached the table
    };
    for (const Caso caso : {Caso{false, 2, true}, Caso{true, 1, false}}) {
        SCOPED_TRACE(caso.dentroDeOutra ? "inside an outer transaction" : "outermost");
        prepara();
        auto b = makeTestConnection();
        std::atomic<int> execucoes = 0;
        QString erroA;
        int codigoA = 0;
        bool externaEncerrada = false;
        std::atomic<qint64> conexaoA = 0;
        QThread *mesaA = QThread::create([&] {
            auto a = makeTestConnection();
            {
                QSqlQuery q = a->exec(QStringLiteral("SELECT CONNECTION_ID()"));
                q.next();
                conexaoA = q.value(0).toLongLong();
            }
            auto acao = [&] {
                TransactionGuard::retrying(*a, [&] {
                    ++execucoes;
                    TransactionGuard tx(*a);
                    a->execute(QStringLiteral("UPDATE %1 SET v=v+1 WHERE id=1").arg(kTabelaRetentativa));
                    a->execute(QStringLiteral("UPDATE %1 SET v=v+10 WHERE id=2").arg(kTabelaRetentativa));
                    tx.commit();
                });
            };
            try {
                if (caso.dentroDeOutra) {
                    TransactionGuard externa(*a);
                    try {
                        acao();
                    } catch (const EDatabaseError &) {
                        // the outer action ends here: its transaction is over and says so
                        externaEncerrada = !a->inTransaction() && !externa.isActive();
                        throw;
                    }
                    externa.commit();
                } else {
                    acao();
                }
            } catch (const EDatabaseError &e) {
                erroA = e.message();
                codigoA = e.nativeCode();
            }
        });
        try {
            TransactionGuard tx(*b);
            b->execute(QStringLiteral("UPDATE %1 SET v=v+100 WHERE id>=2").arg(kTabelaRetentativa)); // holds row 2
            mesaA->start();
            while (conexaoA.load() == 0)
                QThread::yieldCurrentThread();
            // A holds row 1 and waits for row 2. Desk A's thread reads this test's locals, so the
            // test never leaves before it ends: a failure here is recorded and B lets A finish.
            const bool travou = TestDatabase::waitForLockWait(conexaoA.load());
            EXPECT_TRUE(travou);
            if (travou) {
                b->execute(QStringLiteral("UPDATE %1 SET v=v+1000 WHERE id=1").arg(kTabelaRetentativa));
                tx.commit();
            }
        } catch (const AppError &e) {
            ADD_FAILURE() << "desk B: " << e.message().toStdString();
        }
        mesaA->wait();
        delete mesaA;
        if (HasFailure())
            return;

        EXPECT_EQ(execucoes.load(), caso.execucoes);
        EXPECT_EQ(valor(*b, 1), 1000 + (caso.gravou ? 1 : 0));
        EXPECT_EQ(valor(*b, 2), 100 + (caso.gravou ? 10 : 0));
        EXPECT_EQ(valor(*b, 3), 100);
        if (caso.gravou) {
            EXPECT_TRUE(erroA.isEmpty()) << erroA.toStdString();
        } else {
            EXPECT_EQ(codigoA, 1213);
            EXPECT_EQ(erroA, DbConnection::conflictMessage());
            EXPECT_TRUE(externaEncerrada);
        }
        // the server's own text went to the log with its code, never to the message
        QMutexLocker l(&g_logMutex);
        EXPECT_TRUE(g_log.filter(QStringLiteral("1213")).filter(QStringLiteral("Deadlock")).size() >= 1)
            << g_log.join(QStringLiteral("\n")).toStdString();
    }
}

TEST_F(TransactionRetryTest, ConflictsRunTheActionAFewTimesThenGiveThePlainMessage)
{
    auto c = makeTestConnection();
    // a conflict every time: the action runs kAttempts times, then the conflict goes on
    for (const int codigo : {1213, 1205}) {
        int execucoes = 0;
        try {
            TransactionGuard::retrying(*c, [&] {
                ++execucoes;
                throw EDatabaseError(DbConnection::conflictMessage(), codigo, QStringLiteral("40001"));
            });
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.nativeCode(), codigo);
        }
        EXPECT_EQ(execucoes, TransactionGuard::kAttempts) << codigo;
    }
    // any other error is not run again; a result comes back as it is
    int execucoes = 0;
    EXPECT_THROW(TransactionGuard::retrying(*c,
                                            [&] {
                                                ++execucoes;
                                                c->execute(QStringLiteral("SELECT * FROM tabela_que_nao_existe"));
                                            }),
                 EDatabaseError);
    EXPECT_EQ(execucoes, 1);
    EXPECT_EQ(TransactionGuard::retrying(*c, [] { return 7; }), 7);

    // what the user reads for each server error
    EXPECT_EQ(DbConnection::userMessage(1213, "Deadlock found when trying to get lock; try restarting transaction"),
              DbConnection::conflictMessage());
    EXPECT_EQ(DbConnection::userMessage(1205, "Lock wait timeout exceeded; try restarting transaction"),
              DbConnection::conflictMessage());
    DbConnection::setDuplicateKeyMessage(QStringLiteral("ux_tst_conflito"), QStringLiteral("Já existe."));
    EXPECT_EQ(DbConnection::userMessage(1062, "Duplicate entry '1-7' for key 'ux_tst_conflito'"), "Já existe.");
    EXPECT_EQ(DbConnection::userMessage(1062, "Duplicate entry '1-7' for key 'tst.ux_tst_conflito'"), "Já existe.");
    // a key no area registered, and any other error, get the plain messages of ServerErrorsTest
    EXPECT_EQ(DbConnection::userMessage(1062, "Duplicate entry '7' for key 'PRIMARY'"),
              "Já existe um registro com estes dados. Nada foi gravado.");
    EXPECT_EQ(DbConnection::userMessage(1146, "Table 'x' doesn't exist"),
              "Não foi possível gravar. Detalhes no registro do programa.");
}
