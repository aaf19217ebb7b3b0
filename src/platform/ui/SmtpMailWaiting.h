#pragma once
// Sending an e-mail while the user waits: the conversation runs on a worker thread while the
// calling (user-interface) thread waits under the wait message in a local loop that excludes
// user input: the windows repaint, timer-driven work waits (a NestedWait), clicks given
// meanwhile are dropped.
//
//   const SmtpMail::Result r = SmtpMail::sendWaiting(conta, msg, "Enviando e-mail...");
//   if (!r.ok()) Dialogs::showError(r.error);
#include "SmtpMail.h"

namespace SmtpMail {

Result sendWaiting(const Account &account, const Message &message, const QString &waitText);

} // namespace SmtpMail
