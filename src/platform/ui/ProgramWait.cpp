/*
 * Starts a program and keeps the calling thread in a local event loop, under the wait message,
 * until the process ends. Failure to start is reported in the Outcome, before any message shows.
 */
#include "ProgramWait.h"

#include "DialogMessage.h"

#include <QEventLoop>
#include <QProcess>

namespace ProgramWait {

namespace {

class RealService : public Service
{
public:
    Outcome runAndWait(const QString &program, const QStringList &arguments, const QString &waitText) override
    {
        Outcome outcome;
        if (program.isEmpty()) {
            outcome.error = QStringLiteral("Nenhum programa informado.");
            return outcome;
        }
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        // The child's output goes straight to this program's own output channels instead of being
        // collected here.
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                loop.quit();
        });
        process.start();
        // On this path started stays false and exitCode stays -1.
        if (!process.waitForStarted(-1)) {
            outcome.error = process.errorString();
            return outcome;
        }
        outcome.started = true;
        ShowWaitMessage(waitText, [&] {
            // A process that has already ended has sent its finished signal, and quitting a loop
            // that is not running has no effect; entering it then would wait forever.
            if (process.state() != QProcess::NotRunning)
                loop.exec(QEventLoop::ExcludeUserInputEvents);
        });
        // Covers a loop left early: destroying a running QProcess kills the program, and the exit
        // code needs a finished one.
        if (process.state() != QProcess::NotRunning)
            process.waitForFinished(-1);
        outcome.exitCode = process.exitCode();
        return outcome;
    }
};

RealService g_real;
Service *g_service = nullptr;

} // namespace

Service &service()
{
    return g_service ? *g_service : g_real;
}

void setService(Service *s)
{
    g_service = s;
}

Outcome runAndWait(const QString &program, const QStringList &arguments, const QString &waitText)
{
    return service().runAndWait(program, arguments, waitText);
}

} // namespace ProgramWait
