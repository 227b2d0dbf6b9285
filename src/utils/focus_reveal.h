#pragma once

class QQuickItem;

// Scrolls every scrolling area around `item` just enough that the item is in sight: a control
// focused from the keyboard never sits below the fold or under a clipped edge.
void revealInScrollArea(QQuickItem *item);
