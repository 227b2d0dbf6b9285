// The yardstick for start-up: a minimal Qt Quick application with the Material style and a few
// buttons, in a window of Wordlane's size, printing the same start-up marks.
#include "utils/startup_marks.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/BareQuick/bare_quick/Main.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    StartupMarks::watch(window);
    StartupMarks::contentReady();
    return app.exec();
}
