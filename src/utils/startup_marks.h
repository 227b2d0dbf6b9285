#pragma once

class QQuickWindow;

// The moments of start-up that bench/startup_probe.py measures, printed to the standard error
// when WORDLANE_STARTUP_MARKS is set, as "startup-mark NAME MILLISECONDS" on the monotonic clock
// (the probe subtracts the moment it started the process):
//   mapped   the window was first exposed
//   drawn    the first frame swapped after the home screen's content was in place
//   settled  the last frame of the start, once no frame has followed it for half a second
// Without the variable nothing is watched and nothing printed.
namespace StartupMarks {

[[nodiscard]] bool enabled();
void watch(QQuickWindow *window);
// The home screen's buttons are in place; the next frame shows them.
void contentReady();

} // namespace StartupMarks
