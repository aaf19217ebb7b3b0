#pragma once
// What the program still owes the clerk once the server answers: checks that the areas register
// (the lot exports whose outcome was not known), run by themselves right after a login and
// whenever the clinic connection opens again after the server was lost, so the clerk is told
// without opening the screen the check belongs to.
//
//   ConferenciasPendentes::registra(QStringLiteral("Lotes"), [] {
//       return textos; // one per matter settled now; empty when there is nothing to tell
//   });
//
// A run is queued to the event loop (a DeferredTimer): never inside the statement, the
// transaction or the wait that met the server again. One at a time, never one inside another: a
// request while a run or its box is on is kept, and one more run is queued when that run ends
// (one, however many requests came meanwhile). Nobody logged in, nothing runs. Each check's
// texts show in one box (its caption, the information icon, the texts apart by a blank line); a
// check with nothing to tell shows nothing, and one that fails (the server gone again) shows
// nothing either: the reason goes to the log and the check runs again when the server answers
// again.
//
// The runner's state (the checks, the timer, whether a run is on and a request waits, the watch
// on the clinic connection) is one object's, in the source; the functions below are its face.
#include <QString>
#include <QStringList>

#include <functional>

namespace ConferenciasPendentes {

// The texts to tell now; may throw (the failure is logged, nothing shown).
using Conferencia = std::function<QStringList()>;

// Registers `conferencia` under its box's caption; the same caption replaces the earlier one.
void registra(const QString &titulo, Conferencia conferencia);
void remove(const QString &titulo);

// The login was granted (the session's clinic is known): a run is queued, and from now on a
// return of the server on the data module's clinic connection queues one too.
void aposLogin();
// Queues a run (harmless while one is queued); while one runs or shows its box, one more run
// follows it.
void agenda();

} // namespace ConferenciasPendentes
