/*
 * Filters the key events of a window and replaces a plain Enter with Space while a button has the
 * focus. Press and release are translated separately, each as it arrives, and other events pass
 * through untouched.
 */
#include "utils/enter_presses_buttons.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
class EnterPressesButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad's Enter carries KeypadModifier, so that one is allowed; Enter with Ctrl,
        // Shift or Alt is left alone.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *window = qobject_cast<QQuickWindow *>(watched);
        QQuickItem *focused = window ? window->activeFocusItem() : nullptr;
        if (!focused || !focused->inherits("QQuickAbstractButton") || !focused->isEnabled())
            return false;
        QKeyEvent space(key->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat(),
                        key->count());
        // The Space passes through this same filter again, but its key is not Enter, so there is
        // no loop.
        QCoreApplication::sendEvent(window, &space);
        return true;
    }
};
} // namespace

void makeEnterPressButtons(QQuickWindow *window) {
    if (window)
        window->installEventFilter(new EnterPressesButtons(window));
}
