/*
 * Sends on a worker thread while a local event loop keeps the caller's windows repainting.
 */
#include "SmtpMailWaiting.h"

#include "DialogMessage.h"

#include <QEventLoop>
#include <QThread>

#include <memory>

namespace SmtpMail {

Result sendWaiting(const Account &account, const Message &message, const QString &waitText)
{
    initOnce();
    Result result;
    std::unique_ptr<QThread> worker(QThread::create([&] { result = send(account, message); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    ShowWaitMessage(waitText, [&] {
        worker->start();
        if (!worker->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    });
    // The worker writes result by reference, so it must have ended before result is read and the
    // locals go away.
    worker->wait();
    return result;
}

} // namespace SmtpMail
