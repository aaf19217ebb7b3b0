#pragma once
// Handlers that catch their own errors. Qt does not let an exception pass through its signal
// dispatch (Debian's Qt Widgets is built without clean-up code for it): a throw from a slot
// skips Qt's own bookkeeping, so a view may be left with a current row and no selection. Every
// handler of a form that can throw therefore runs guarded: the error is shown in the default
// error box inside the slot, the action ends there and Qt's code finishes normally.
//
//   Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, [this] { salvar(); });
//   Forms::connectHandler(ds, &Dataset::currentRowChanged, this, &TForm::mostraLinha);
//   Forms::guarded([&] { ds->refresh(); });   // code run from somewhere Qt calls in
//
// A handler may take fewer arguments than the signal gives (as with QObject::connect); a
// member function is called on the context object. VestrelApplication::notify stays as the
// last resort for whatever an event handler lets out.
#include <QObject>
#include <QPointer>

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Forms {

// Runs fn; any exception it lets out is shown in the default error box (Dialogs::showError,
// so tests answer it with ScriptedDialogs). True when fn ran to its end. Wherever it runs (a
// handler run by the nested loop of a box that a catch block opened included), a failure is
// shown.
bool guarded(const std::function<void()> &fn);

// A clean-up on the way of an error being handled, which its catch block shows or rethrows (a
// list read again, an edit cancelled): fn's own failure, most often the same lost server, goes
// to the log, so one failure shows one box. True when fn ran to its end.
//   } catch (...) {
//       Forms::guardedCleanup([this] { releListas(); });   // fails quietly: the error below is shown
//       throw;
//   }
bool guardedCleanup(const std::function<void()> &fn);

namespace GuardedDetail {

template <class Fn, class Tuple, std::size_t N>
constexpr bool invocableWithFirst()
{
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::is_invocable_v<Fn &, std::tuple_element_t<I, Tuple>...>;
    }(std::make_index_sequence<N>{});
}

// How many of the signal's leading arguments the handler takes (the most it can).
template <class Fn, class Tuple, std::size_t N = std::tuple_size_v<Tuple>>
constexpr std::size_t leadingArguments()
{
    if constexpr (invocableWithFirst<Fn, Tuple, N>())
        return N;
    else if constexpr (N == 0)
        return std::size_t(-1);
    else
        return leadingArguments<Fn, Tuple, N - 1>();
}

template <class Fn, class Tuple, std::size_t... I>
void callWith(Fn &fn, Tuple &args, std::index_sequence<I...>)
{
    std::invoke(fn, std::get<I>(args)...);
}

template <class Fn, class... Args>
void call(Fn &fn, Args &&...args)
{
    using Tuple = std::tuple<Args &&...>;
    constexpr std::size_t n = leadingArguments<Fn, Tuple>();
    static_assert(n != std::size_t(-1), "the handler cannot take the signal's arguments");
    Tuple all(std::forward<Args>(args)...);
    callWith(fn, all, std::make_index_sequence<n>{});
}

template <class M>
struct MemberOf;
template <class R, class C, class... A>
struct MemberOf<R (C::*)(A...)> { using type = C; };
template <class R, class C, class... A>
struct MemberOf<R (C::*)(A...) const> { using type = const C; };

} // namespace GuardedDetail

// QObject::connect whose slot runs guarded. The connection goes with the context object, as
// Qt's own does. fn is a callable or a member function of the context's class.
template <class Sender, class SignalClass, class... Args, class Fn>
QMetaObject::Connection connectHandler(const Sender *sender, void (SignalClass::*signal)(Args...),
                                       const QObject *context, Fn fn,
                                       Qt::ConnectionType type = Qt::AutoConnection)
{
    static_assert(std::is_base_of_v<SignalClass, Sender>, "the signal is not one of the sender's");
    if constexpr (std::is_member_function_pointer_v<Fn>) {
        using Receiver = typename GuardedDetail::MemberOf<Fn>::type;
        auto *receiver = static_cast<Receiver *>(const_cast<QObject *>(context));
        return QObject::connect(
            sender, signal, context,
            [receiver, fn](Args... args) {
                guarded([&] {
                    auto bound = [&](auto &&...a) -> decltype(std::invoke(fn, receiver, std::forward<decltype(a)>(a)...)) {
                        return std::invoke(fn, receiver, std::forward<decltype(a)>(a)...);
                    };
                    GuardedDetail::call(bound, std::forward<Args>(args)...);
                });
            },
            type);
    } else {
        return QObject::connect(
            sender, signal, context,
            [fn = std::move(fn)](Args... args) mutable {
                guarded([&] { GuardedDetail::call(fn, std::forward<Args>(args)...); });
            },
            type);
    }
}

// The same for a sender held in a QPointer.
template <class Sender, class Signal, class Fn>
QMetaObject::Connection connectHandler(const QPointer<Sender> &sender, Signal signal, const QObject *context, Fn fn,
                                       Qt::ConnectionType type = Qt::AutoConnection)
{
    return connectHandler(sender.data(), signal, context, std::move(fn), type);
}

} // namespace Forms
