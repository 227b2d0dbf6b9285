#include "core/navigation/navigator.h"

#include "core/ext/logging.h"

#include "core/ext/one_shot.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

Navigator::Navigator(QObject *parent) : QObject(parent) {}

Navigator *Navigator::instance() {
    static Navigator *nav = new Navigator();
    return nav;
}

Navigator *Navigator::create(QQmlEngine *, QJSEngine *) {
    auto *nav = instance();
    QJSEngine::setObjectOwnership(nav, QJSEngine::CppOwnership);
    return nav;
}

void Navigator::attach(QQmlEngine *engine, QQuickWindow *window) {
    if (m_engine != engine) {
        qDeleteAll(m_components);
        m_components.clear();
    }
    m_engine = engine;
    m_window = window;
}

void Navigator::setRoutes(RouteTable routes) {
    m_routes = std::move(routes);
}

const Route *Navigator::findRoute(const QString &name) const {
    for (const Route &route : m_routes) {
        if (route.name == name)
            return &route;
    }
    return nullptr;
}

void Navigator::toNamed(const QString &route, const QVariant &argument, Transition transition) {
    const Route *found = findRoute(route);
    if (!found) {
        qCDebug(lcNavigation) << "Navigator: unknown route" << route;
        found = findRoute(RouteName::NotFound);
    }
    if (!found) {
        qCDebug(lcNavigation) << "Navigator: no route table to open" << route;
        return;
    }
    // The table may change while the screen starts (tests hand over their own): push a copy.
    const Route chosen = *found;
    push(chosen, argument, transition);
}

void Navigator::push(const Route &route, const QVariant &argument, Transition transition) {
    std::unique_ptr<ScreenController> controller = route.binding();
    ScreenController *c = controller.get();
    c->setArgument(argument);
    connect(this, &Navigator::appUpdate, c, &ScreenController::update);
    m_stack.push_back(
        Entry{route.name.isEmpty() ? route.view.fileName() : route.name, std::move(controller), nullptr});

    QPointer<ScreenController> guard(c);
    c->onInit();
    // A controller may leave its screen from onInit already (an argument it cannot use).
    if (!guard || c->isClosed())
        return;

    if (m_engine && !route.view.isEmpty()) {
        QQuickItem *item = buildView(route.view, c);
        m_stack.back().item = item;
        if (item)
            emit pushItem(item, transition == Transition::Fade);
    }
    emit currentChanged();
    scheduleReady(c);
}

QQuickItem *Navigator::buildView(const QUrl &view, ScreenController *controller) {
    QQmlComponent *component = m_components.value(view);
    if (!component) {
        component = new QQmlComponent(m_engine, view, QQmlComponent::PreferSynchronous, this);
        m_components.insert(view, component);
    }
    if (component->isError()) {
        m_lastError = component->errorString();
        qCDebug(lcNavigation).noquote() << "Navigator: the view cannot be built:" << m_lastError;
        return buildErrorView(m_lastError);
    }
    QObject *object = component->createWithInitialProperties(
        {{QStringLiteral("controller"), QVariant::fromValue(controller)}});
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        m_lastError =
            object ? QStringLiteral("%1 is not a screen").arg(view.toString()) : component->errorString();
        delete object;
        qCDebug(lcNavigation).noquote() << "Navigator: the view cannot be built:" << m_lastError;
        return buildErrorView(m_lastError);
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

QQuickItem *Navigator::buildErrorView(const QString &message) {
    QQmlComponent component(m_engine, moduleFileUrl(QStringLiteral("global_widgets/ErrorView.qml")));
    QObject *object = component.isError()
                          ? nullptr
                          : component.createWithInitialProperties({{QStringLiteral("message"), message}});
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        qCDebug(lcNavigation).noquote() << "Navigator: the error view cannot be built:" << component.errorString();
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

void Navigator::scheduleReady(ScreenController *controller) {
    QPointer<ScreenController> guard(controller);
    afterNextFrame(controller, [guard] {
        if (guard && !guard->isClosed())
            guard->onReady();
    });
}

void Navigator::afterNextFrame(QObject *context, std::function<void()> then) {
    if (m_window && m_window->isVisible()) {
        connect(m_window, &QQuickWindow::frameSwapped, context, std::move(then), Qt::SingleShotConnection);
        m_window->update();
    } else {
        QTimer::singleShot(0, context, std::move(then));
    }
}

void Navigator::back() {
    if (m_stack.size() <= 1)
        return;
    // A sheet or dialog belongs to the screen it opened over: it goes at once with that screen,
    // so none of its bindings reads a controller that is gone.
    dropPopups();
    Entry entry = std::move(m_stack.back());
    m_stack.pop_back();
    entry.controller->markClosed();
    disconnect(this, nullptr, entry.controller.get(), nullptr);
    entry.controller->onClose();
    const bool shown = !entry.item.isNull();
    m_leaving.push_back(std::move(entry));
    if (shown)
        emit popItem();
    else
        transitionsFinished();
    emit currentChanged();
}

void Navigator::transitionsFinished() {
    // Views go before their controllers: a view's bindings read its controller to the end.
    auto leaving = std::move(m_leaving);
    m_leaving.clear();
    for (auto &entry : leaving)
        delete entry.item.data();
}

void Navigator::dropPopups() {
    if (m_popups.empty())
        return;
    const auto popups = std::exchange(m_popups, {});
    for (const auto &popup : popups)
        delete popup.data();
    emit popupsChanged();
}

void Navigator::reset() {
    // Popups go now rather than after their closing transitions: the engine that runs those may
    // go right after this, and an animation left running on a popup would outlive it.
    dropPopups();
    while (!m_stack.empty()) {
        Entry entry = std::move(m_stack.back());
        m_stack.pop_back();
        entry.controller->markClosed();
        disconnect(this, nullptr, entry.controller.get(), nullptr);
        entry.controller->onClose();
        delete entry.item.data();
    }
    transitionsFinished();
    emit currentChanged();
}

QQmlEngine *Navigator::engine() const {
    return m_engine.data();
}

namespace {
// Screen readers meet a popup as its frame, the item that holds its contents; the frame takes the
// popup's `accessibleName` as its title, which is what a reader announces when the popup opens.
void nameForScreenReaders(QObject *popup) {
    const QVariant name = popup->property("accessibleName");
    auto *content = popup->property("contentItem").value<QQuickItem *>();
    if (name.isValid() && content && content->parentItem())
        content->parentItem()->setProperty("title", name);
}
} // namespace

QCoro::Task<QVariant> Navigator::showPopup(QUrl view, QVariantMap properties, PopupKind kind) {
    QPointer<Navigator> self(this);
    if (!m_engine) {
        qCDebug(lcNavigation) << "Navigator: no engine to show" << view;
        co_return QVariant();
    }
    QQmlComponent component(m_engine, view);
    // A component that failed to compile must not be asked to create anything.
    QObject *popup = component.isError() ? nullptr : component.createWithInitialProperties(properties);
    if (!popup) {
        m_lastError = component.errorString();
        qCDebug(lcNavigation).noquote() << "Navigator: the popup cannot be built:" << m_lastError;
        co_return QVariant();
    }
    QQmlEngine::setObjectOwnership(popup, QQmlEngine::CppOwnership);
    popup->setParent(this);
    nameForScreenReaders(popup);
    auto *watch = new OneShot(this);
    connect(popup, SIGNAL(closed()), watch, SLOT(fire()));
    // A popup destroyed without closing (the application going down) still ends the wait.
    connect(popup, &QObject::destroyed, watch, &OneShot::fire);
    m_popups.emplace_back(popup);
    emit popupsChanged();
    QPointer<QObject> guard(popup);
    emit openPopup(popup, kind);
    // A popup that closes while it opens has fired already; waiting then would never end.
    auto waiting = awaitAndRelease(watch);
    co_await std::move(waiting);
    if (!self)
        co_return QVariant();
    QVariant result;
    if (guard) {
        result = guard->property("result");
        guard->deleteLater();
    }
    std::erase_if(m_popups, [&](const QPointer<QObject> &p) { return p.isNull() || p == guard; });
    emit popupsChanged();
    co_return result;
}

void Navigator::closePopups() {
    const auto popups = m_popups;
    for (const auto &popup : popups) {
        if (popup)
            QMetaObject::invokeMethod(popup, "close");
    }
}

void Navigator::showSnackbar(const QString &title, const QString &message, int durationMs,
                             const QColor &background, const QColor &foreground) {
    emit snackbarShown(title, message, durationMs, background, foreground);
}

void Navigator::forceAppUpdate() {
    emit appUpdate();
}

QString Navigator::currentRoute() const {
    return m_stack.empty() ? QString() : m_stack.back().route;
}

ScreenController *Navigator::currentController() const {
    return m_stack.empty() ? nullptr : m_stack.back().controller.get();
}

QQuickItem *Navigator::currentItem() const {
    return m_stack.empty() ? nullptr : m_stack.back().item.data();
}
