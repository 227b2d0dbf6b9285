#pragma once

#include <QString>

#include <functional>
#include <memory>

class QQuickItem;
class QQuickWindow;
class SpeechEngine;

// Helpers for the screenshot programs: each program builds the application in a real window (run
// it under Xvfb), drives it to a state and saves the window as a PNG in the output folder given as
// the first argument. The second argument is the interface language, "en" or "ru".
namespace Shots {

struct Options {
    QString outDir;
    QString language; // "en" or "ru"
};

// Reads the arguments; prints the usage and exits when they are missing.
Options parse(int argc, char **argv);

// Runs the event loop until `ready` holds or `timeoutMs` passes; true when it held.
bool waitUntil(const std::function<bool()> &ready, int timeoutMs = 10000);

// Lets animations settle for `ms` milliseconds while the event loop runs.
void settle(int ms = 800);

// Saves the window as <outDir>/<name>-<language>.png and prints the path.
bool save(QQuickWindow *window, const Options &options, const QString &name);

// A silent speech engine with a fixed list of English and Russian voices, so every machine
// draws the same screens.
std::unique_ptr<SpeechEngine> silentEngine();

// Registers settings in the language of the options (no first-run dialog), silent speech and the
// repository of this build, each initialised, as the home screen would.
void setUpServices(const Options &options);

// The item called `name` in the tree under root, or null.
QQuickItem *findItem(QQuickItem *root, const QString &name);

} // namespace Shots
