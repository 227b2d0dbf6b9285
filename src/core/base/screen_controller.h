#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The base of every screen's controller. A view binds to the controller's properties, all of which
// are notified by the one `updated` signal, so `update()` means "redraw from the current fields".
// The navigator creates a controller when its route is pushed and destroys it when it is popped:
// onInit runs before the first draw, onReady after the first frame, onClose on pop.
class ScreenController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are created by their route's binding")

public:
    explicit ScreenController(QObject *parent = nullptr);
    ~ScreenController() override;

    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}

    // Notifies every bound view.
    void update() { emit updated(); }

    // The single argument given when the route was opened; invalid when none was given.
    [[nodiscard]] const QVariant &argument() const { return m_argument; }
    void setArgument(const QVariant &argument) { m_argument = argument; }

    [[nodiscard]] bool isClosed() const { return m_closed; }
    void markClosed() { m_closed = true; }

signals:
    void updated();

private:
    QVariant m_argument;
    bool m_closed = false;
};

// A binding registers the factory of its route's controller; the navigator calls it once per visit,
// so every visit starts from a fresh controller with its initial values.
template <typename Controller> struct ControllerBinding {
    static std::unique_ptr<ScreenController> dependencies() { return std::make_unique<Controller>(); }
};
