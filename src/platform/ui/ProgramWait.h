#pragma once
// Running an outside program (the PDF reader) and waiting until it ends, without freezing the
// program: the wait runs a local event loop that excludes user input under the wait message,
// so the windows repaint, timer-driven work waits (a NestedWait) and the keys and clicks given
// meanwhile are dropped. There is no time limit: the user closes the program when done.
//
//   const ProgramWait::Outcome r = ProgramWait::runAndWait(reader, {pdfPath},
//                                                          "Aguardando o fechamento do Adobe Reader...");
//   if (!r.started) ... // r.error: the system's reason; nothing was waited for
//
// The arguments are passed as they are (a path with blanks or accents is one argument).
// Replaceable, so tests can script the program instead of running one.
#include <QString>
#include <QStringList>

namespace ProgramWait {

struct Outcome
{
    bool started = false;
    int exitCode = -1;
    QString error; // why it could not be started
};

class Service
{
public:
    virtual ~Service() = default;
    virtual Outcome runAndWait(const QString &program, const QStringList &arguments, const QString &waitText) = 0;
};

Outcome runAndWait(const QString &program, const QStringList &arguments, const QString &waitText);

Service &service();
void setService(Service *service); // nullptr restores the real one

} // namespace ProgramWait
