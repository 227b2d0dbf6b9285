#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The state of a counter from 0 to 5 with a minus and a plus button. A press marks it busy until
// the owner has stored the new value (`store`), so quick presses cannot race the store. A value
// above 5 (a longer pause set elsewhere) is shown as it is; only the minus button works then.
class QuantityCounter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY changed)
    Q_PROPERTY(bool canIncrease READ canIncrease NOTIFY changed)

public:
    using QObject::QObject;
    static constexpr int Lowest = 0;
    static constexpr int Highest = 5;

    [[nodiscard]] int value() const { return m_value; }
    void setValue(int value);
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool canDecrease() const { return !m_busy && m_value > Lowest; }
    [[nodiscard]] bool canIncrease() const { return !m_busy && m_value < Highest; }

    Q_INVOKABLE void decrease();
    Q_INVOKABLE void increase();
    // The owner's answer to changeRequested: the value it stored (or the asked value).
    Q_INVOKABLE void store(int stored);

signals:
    void changed();
    // Asks the owner to store `requested`; the owner answers with store().
    void changeRequested(int requested);

private:
    void changeQuantity(int requested);
    int m_value = 0;
    bool m_busy = false;
};
