/*
 * Keeps a counter's value behind a busy flag: a press leaves the value as it is, asks for a new
 * one and blocks both buttons until store() supplies the result.
 */
#include "modules/activities/dict_auto/quantity_counter.h"

void QuantityCounter::setValue(int value) {
    if (m_value == value)
        return;
    m_value = value;
    emit changed();
}

void QuantityCounter::decrease() {
    if (canDecrease())
        changeQuantity(m_value - 1);
}

void QuantityCounter::increase() {
    if (canIncrease())
        changeQuantity(m_value + 1);
}

void QuantityCounter::changeQuantity(int requested) {
    m_busy = true;
    // Busy is announced before the request, so an owner that calls store() straight from its slot
    // has the last word.
    emit changed();
    emit changeRequested(requested);
}

void QuantityCounter::store(int stored) {
    m_value = stored;
    m_busy = false;
    emit changed();
}
