#include "Guarded.h"

#include "VestrelApplication.h"

namespace Forms {

bool guarded(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (...) {
        try {
            VestrelApplication::showCurrentException();
        } catch (...) {
            // The error box itself failed: nothing better is left, and nothing may leave here.
            qCritical("Vestrel: an error occurred while showing an error");
        }
        return false;
    }
}

bool guardedCleanup(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (...) {
        // The error being handled is the one the user reads.
        qWarning("Vestrel: a clean-up after an error failed too: %s",
                 qPrintable(VestrelApplication::currentExceptionText()));
        return false;
    }
}

} // namespace Forms
