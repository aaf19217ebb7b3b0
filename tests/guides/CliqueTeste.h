#pragma once
// The click of a guide view's item as the editors take it: a left-button release on the named
// component (a memo takes its clicks on its viewport).
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace CliqueTeste {

inline void clica(QWidget *raiz, const QString &nome)
{
    auto *w = raiz->findChild<QWidget *>(nome);
    ASSERT_NE(w, nullptr) << nome.toStdString();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        w = memo->viewport();
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &solta);
}

} // namespace CliqueTeste
