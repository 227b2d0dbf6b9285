#pragma once

class QQuickWindow;

// Enter (and the keypad's Enter) presses the focused button of `window` as Space does, in every
// screen, dialog and sheet: Qt Quick's buttons answer Space only. The key goes to the button as a
// Space press and release, so a button's own key handling (pressed, released, auto-repeat) holds.
void makeEnterPressButtons(QQuickWindow *window);
