/*
 * Walks up the parents of an item and adjusts contentY of each flickable on the way. Scrolling is
 * vertical only, and an area that already shows the item stays where it is.
 */
#include "utils/focus_reveal.h"

#include <QQuickItem>

#include <algorithm>

namespace {
constexpr qreal Margin = 12;
}

void revealInScrollArea(QQuickItem *item) {
    QQuickItem *shown = item;
    for (QQuickItem *area = item ? item->parentItem() : nullptr; area; area = area->parentItem()) {
        if (!area->inherits("QQuickFlickable"))
            continue;
        auto *content = area->property("contentItem").value<QQuickItem *>();
        if (!content)
            return;
        const QRectF rect = shown->mapRectToItem(content, QRectF(0, 0, shown->width(), shown->height()));
        const qreal top = area->property("contentY").toReal();
        const qreal height = area->height();
        qreal wanted = top;
        // With a view 300 high at 0, an item from 500 to 540 gives min(488, 252) = 252, which puts
        // its bottom 12 above the edge. One from 500 to 900 gives min(488, 612) = 488: too tall to
        // fit, it shows its top.
        if (rect.top() < top)
            wanted = rect.top() - Margin;
        else if (rect.bottom() > top + height)
            wanted = std::min(rect.top() - Margin, rect.bottom() - height + Margin);
        const qreal origin = area->property("originY").toReal();
        const qreal last = origin + std::max<qreal>(0, area->property("contentHeight").toReal() - height);
        wanted = std::clamp(wanted, origin, last);
        // qFuzzyCompare is unreliable near zero, hence the 1 added to both sides.
        if (!qFuzzyCompare(wanted + 1, top + 1))
            area->setProperty("contentY", wanted);
        // A scrolling area inside another one is brought into sight in its turn.
        shown = area;
    }
}
