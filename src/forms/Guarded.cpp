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

} // namespace Forms
