#pragma once
// Work that can wait until the user sees the window: run once, from the event loop, right after
// a widget's first paint (the paint has then reached the screen).
//
//   Forms::depoisDaPrimeiraPintura(PanLogin, this, [this] { criaNovidades(); });
#include <functional>

class QObject;
class QWidget;

namespace Forms {

// Runs `action` once, guarded, in the event loop's turn after `widget` is first painted; nothing
// when `context` (or the widget) is destroyed first. Actions on one widget run in the order they
// were asked for (asked after the first paint, an action waits for the next one). A widget that
// is never painted never runs them.
void depoisDaPrimeiraPintura(QWidget *widget, QObject *context, std::function<void()> action);

} // namespace Forms
