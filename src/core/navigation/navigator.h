#pragma once

#include "core/navigation/route.h"
#include "core/navigation/route_names.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

class QQmlEngine;
class QJSEngine;
class QQmlComponent;
#include <QQuickItem>
class QQuickWindow;

// Owns the stack of open routes. Pushing a route runs its binding, initialises the new controller
// and builds its view; popping closes the controller and destroys both. The QML root only animates
// what this object tells it (pushItem / popItem) and shows its popups and snack bars.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int depth READ depth NOTIFY currentChanged)
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY currentChanged)
    // While a popup is open it owns the keys: Escape closes it rather than leaving the screen.
    Q_PROPERTY(int openPopupCount READ openPopupCount NOTIFY popupsChanged)

public:
    enum class PopupKind { Dialog, BottomSheet };
    Q_ENUM(PopupKind)
    // How a pushed screen appears: sliding in over the previous one, or fading in where it stands.
    enum class Transition { Push, Fade };
    Q_ENUM(Transition)

    static Navigator *instance();
    static Navigator *create(QQmlEngine *, QJSEngine *);

    // The engine that builds views and the window whose first frames mark a screen as ready.
    void attach(QQmlEngine *engine, QQuickWindow *window);
    [[nodiscard]] QQmlEngine *engine() const;

    // The screens the application knows, handed over once at start-up.
    void setRoutes(RouteTable routes);
    [[nodiscard]] const RouteTable &routes() const { return m_routes; }
    [[nodiscard]] const Route *findRoute(const QString &name) const;

    // Runs `then` once the window has shown its next frame (at once through the event loop when
    // no window is shown), unless `context` is gone by then.
    void afterNextFrame(QObject *context, std::function<void()> then);

    // Opens a named route with its argument; an unknown name opens the not-found page.
    Q_INVOKABLE void toNamed(const QString &route, const QVariant &argument = {},
                             Navigator::Transition transition = Transition::Push);
    // Opens a route that need not be in the table (tests open screens without a view this way).
    void push(const Route &route, const QVariant &argument = {}, Transition transition = Transition::Push);
    // Goes back one screen; the bottom screen stays.
    Q_INVOKABLE void back();
    // Drops every route and its controller (used at shutdown and between tests).
    void reset();

    // Shows a dialog or a bottom sheet built from a QML file whose root is a Popup; the task
    // completes with the popup's `result` property when it closes.
    QCoro::Task<QVariant> showPopup(QUrl view, QVariantMap properties, PopupKind kind = PopupKind::Dialog);
    // Closes every open popup (for example when the screen that opened it goes away).
    Q_INVOKABLE void closePopups();
    [[nodiscard]] int openPopupCount() const { return static_cast<int>(m_popups.size()); }

    void showSnackbar(const QString &title, const QString &message, int durationMs = 3000,
                      const QColor &background = QColor(0xFF323232), const QColor &foreground = Qt::white);
    // Redraws every screen at once.
    Q_INVOKABLE void forceAppUpdate();

    [[nodiscard]] int depth() const { return static_cast<int>(m_stack.size()); }
    [[nodiscard]] QString currentRoute() const;
    [[nodiscard]] ScreenController *currentController() const;
    [[nodiscard]] QQuickItem *currentItem() const;
    [[nodiscard]] QString lastError() const { return m_lastError; }

    // Called by the QML root when its page transitions have settled.
    Q_INVOKABLE void transitionsFinished();

signals:
    void pushItem(QQuickItem *item, bool fade);
    void popItem();
    void openPopup(QObject *popup, Navigator::PopupKind kind);
    void snackbarShown(const QString &title, const QString &message, int durationMs, const QColor &background,
                       const QColor &foreground);
    void appUpdate();
    void currentChanged();
    void popupsChanged();

private:
    // Deletes every open popup at once; their waits end with no result.
    void dropPopups();
    explicit Navigator(QObject *parent = nullptr);
    QQuickItem *buildView(const QUrl &view, ScreenController *controller);
    QQuickItem *buildErrorView(const QString &message);
    void scheduleReady(ScreenController *controller);

    struct Entry {
        QString route;
        std::unique_ptr<ScreenController> controller;
        QPointer<QQuickItem> item;
    };
    RouteTable m_routes;
    std::vector<Entry> m_stack;
    std::vector<Entry> m_leaving;
    std::vector<QPointer<QObject>> m_popups;
    QPointer<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    QHash<QUrl, QQmlComponent *> m_components;
    QString m_lastError;
};
