#pragma once
// Temporary: the guarded handlers of the form layer until it reaches this branch.
#include "VestrelApplication.h"

#include <QObject>
#include <functional>
#include <type_traits>

namespace Forms {

inline void guarded(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (...) {
        VestrelApplication::showCurrentException();
    }
}

template <class Sender, class Signal, class F>
QMetaObject::Connection connectHandler(Sender *sender, Signal signal, const QObject *context, F f)
{
    return QObject::connect(sender, signal, context, [f = std::move(f)](auto &&...args) {
        guarded([&] {
            if constexpr (std::is_invocable_v<F, decltype(args)...>)
                f(args...);
            else
                f();
        });
    });
}

} // namespace Forms
