#pragma once

#include "core/memory/learning_memory.h"
#include "core/navigation/route_names.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QQmlApplicationEngine;
class QQmlEngine;
class QQuickWindow;

// Start-up and shutdown of the whole application: the content repository, the error screen, the
// window and its first route. The services join at the home screen's start-up.
class App : public QObject {
    Q_OBJECT
public:
    explicit App(QObject *parent = nullptr);
    ~App() override;

    // Builds the window and opens the initial route (or `route` when given); false when the
    // window cannot be built.
    bool start(const QString &route = {});
    [[nodiscard]] QQuickWindow *window() const;
    [[nodiscard]] QQmlApplicationEngine *engine() const { return m_engine.get(); }

    // Makes the Wordlane module's own QML types reachable from any engine (tests build their own).
    static void prepareEngine(QQmlEngine *engine);

    static inline const QString WindowTitle = QStringLiteral("Wordlane - English for everyone");
    static inline const QString &InitialRoute = RouteName::Home;

    // Tells the learner, in a snack bar, that the learning memory could not do its work.
    static void tellMemoryProblem(LearningMemory::Problem problem, const QString &detail);

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};
