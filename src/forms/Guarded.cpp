#include "Guarded.h"

#include "VestrelApplication.h"

#include <exception>

namespace Forms {

bool guarded(const std::function<void()> &fn)
{
    // Called inside a catch block: a clean-up on the way of an error its handler will show (a
    // list read again, an edit cancelled). Its own failure, most often the same lost server,
    // goes to the log: one failure, one box.
    const bool cleanUp = std::current_exception() != nullptr;
    try {
        fn();
        return true;
    } catch (...) {
        if (cleanUp) {
            qWarning("Vestrel: a clean-up after an error failed too: %s",
                     qPrintable(VestrelApplication::currentExceptionText()));
            return false;
        }
        try {
            VestrelApplication::showCurrentException();
        } catch (...) {
            // The error box itself failed: nothing better is left, and nothing may leave here.
            qCritical("Vestrel: an error occurred while showing an error");
        }
        return false;
    }
}

} // namespace Forms
