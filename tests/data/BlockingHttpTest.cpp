// The blocking HTTP helper: what it sends and returns, and its time-outs.
#include "HttpDouble.h"
#include "platform/BlockingHttp.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(BlockingHttp, SendsTheRequestAndReturnsStatusBodyAndHeaders)
{
    HttpDouble peer;
    peer.route("/ws/01310100/json", {200, R"({"cep":"01310-100"})", "application/json", 0, {{"X-Origem", "teste"}}});
    peer.route("/erro", {500, "falhou"});

    BlockingHttp::Request post;
    post.url = peer.url("/ws/01310100/json");
    post.method = "POST";
    // The body is already form-encoded and must arrive byte for byte; the helper may not encode it
    // again.
    post.body = "a=1&b=%C3%A1";
    post.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"X-Auth-Token", "abc"}};
    const BlockingHttp::Response r = BlockingHttp::send(post);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"cep":"01310-100"})");
    // The peer sends X-Origem, so finding it in lower case shows that header names are matched
    // without regard to case.
    EXPECT_EQ(r.header("x-origem"), "teste");
    ASSERT_EQ(peer.requests().size(), 1);
    EXPECT_EQ(peer.requests()[0].method, "POST");
    EXPECT_EQ(peer.requests()[0].body, "a=1&b=%C3%A1");
    EXPECT_EQ(peer.requests()[0].header("X-Auth-Token"), "abc");

    const BlockingHttp::Response e = BlockingHttp::get(peer.url("/erro"));
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(e.status, 500) << "another status is an answer, not a failure";
    EXPECT_TRUE(e.error.isEmpty());
    EXPECT_EQ(e.body, "falhou");

    // Relies on nothing listening on port 1. Status 0 with an error text means that no answer
    // came, unlike the 500 above.
    const BlockingHttp::Response none = BlockingHttp::get(QUrl("http://127.0.0.1:1/nada"), 1000, 1000);
    EXPECT_EQ(none.status, 0);
    EXPECT_FALSE(none.error.isEmpty());
}

TEST(BlockingHttp, ASlowAnswerTimesOut)
{
    HttpDouble peer;
    peer.route("/lento", {200, "{}", "application/json", 60000});
    QElapsedTimer clock;
    clock.start();
    // The answer is delayed by 60000 and the limits are 3000 and 300, so the bound of 30000 below
    // tolerates a slow machine but not a call that waits for the answer.
    const BlockingHttp::Response r = BlockingHttp::get(peer.url("/lento"), 3000, 300);
    // Status is 0 for a refused connection too; timedOut tells the two apart.
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_LT(clock.elapsed(), 30000) << "it gave up long before the answer came";
}

TEST(BlockingHttp, TimersKeepRunningDuringTheWait)
{
    HttpDouble peer;
    QSemaphore timerRan;
    // the answer waits for the caller's timer, which only a running event loop fires
    peer.routeHandler("/espera", [&timerRan](const HttpDouble::Request &) {
        // This wait is shorter than the 30000 given to the call, so a blocked event loop shows up
        // as the text "the timer never ran" and not as a time-out.
        const bool ran = timerRan.tryAcquire(1, 20000);
        return HttpDouble::Response{200, ran ? "ok" : "the timer never ran", "text/plain"};
    });
    QObject scope; // a timer still pending when the test ends dies with the locals it reads
    // Queued before the call, the timer can fire only once get runs an event loop while it waits.
    QTimer::singleShot(0, &scope, [&] { timerRan.release(); });
    const BlockingHttp::Response r = BlockingHttp::get(peer.url("/espera"), 30000, 30000);
    EXPECT_EQ(r.body, "ok");
}

} // namespace
