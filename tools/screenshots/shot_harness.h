#pragma once

#include "app_fixture.h"

#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QQuickWindow;

// Helpers for the screenshot programs: each program starts the application in a real window (run
// it under Xvfb) on the tests' fixture, drives it to a state and saves the window as a PNG in the
// output folder given as the first argument. The second argument is the interface language, "en"
// or "ru".
namespace Shots {

struct Options {
    QString outDir;
    QString language; // "en" or "ru"
};

// Reads the arguments; prints the usage and exits when they are missing.
Options parse(int argc, char **argv);

// The application's fixture in the language of the options, with silent speech over a fixed list
// of English and Russian voices (so every machine draws the same screens) and this build's content
// read from its own folder; the content index comes from the server scripts/screenshots runs.
// With `memory`, the learning memory is open on a file of the fixture's own.
std::unique_ptr<AppFixture>
fixture(const Options &options, ServicesFixture::Services services = ServicesFixture::Services::Registered,
        bool memory = false);

// The fixture with the learning memory open, past the first-run question and with no content
// update to offer, so that home comes up with nothing over it.
std::unique_ptr<AppFixture> fixtureWithMemory(const Options &options);

// The controller of the screen in front, when it is a T.
template <class T> T *current() {
    return qobject_cast<T *>(Navigator::instance()->currentController());
}

// Runs the event loop until `ready` holds or `timeoutMs` passes; true when it held.
bool waitUntil(const std::function<bool()> &ready, int timeoutMs = 10000);

// Lets animations settle for `ms` milliseconds while the event loop runs.
void settle(int ms = 800);

// A window shape a screen is pictured in, named in the file name.
struct Shape {
    const char *name;
    QSize size;
};
// Portrait and landscape, the smallest window the application allows and a wide desktop one: the
// shapes every screen is pictured in.
inline const QList<Shape> &shapes() {
    static const QList<Shape> all = {{"portrait", QSize(480, 860)},
                                     {"landscape", QSize(1000, 620)},
                                     {"smallest", QSize(360, 560)},
                                     {"wide", QSize(1600, 900)}};
    return all;
}

// Saves the window as <outDir>/<name>-<language>.png and prints the path.
bool save(QQuickWindow *window, const Options &options, const QString &name);

} // namespace Shots
