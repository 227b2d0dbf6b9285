#pragma once

// What the quiz and phrase tests share: dictionaries of any size or shape and sets of phrases
// written into a fixture's local content, a short mark, and opening a controller without a view.

#include "app_fixture.h"
#include "core/base/base_controller.h"
#include "core/ext/random_draw.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace Quiz {

// A dictionary whose items are JSON objects written with ' for " (raw strings trip moc).
inline QByteArray dictOf(const QString &title, const QList<QByteArray> &items,
                         const QJsonValue &minQuiz = {}) {
    QJsonArray list;
    for (QByteArray item : items)
        list.append(QJsonDocument::fromJson(item.replace('\'', '"')).object());
    QJsonObject doc{{"name", title}, {"items", list}};
    if (!minQuiz.isUndefined() && !minQuiz.isNull())
        doc.insert("minQuiz", minQuiz);
    return QJsonDocument(doc).toJson();
}

// n words "w0" … with Russian translations "с0" …
inline QByteArray words(int n, const QJsonValue &minQuiz = {}) {
    QList<QByteArray> items;
    for (int i = 0; i < n; ++i)
        items
            << QStringLiteral("{'name':'w%1','translates':[{'lang':'ru-RU','name':'с%1'}]}").arg(i).toUtf8();
    return dictOf(QStringLiteral("Words"), items, minQuiz);
}

// Dictionaries for every size a quiz must cope with: "w0" … "w6" hold that many words, "noitems"
// has no list at all.
inline void writeSizes(const ServicesFixture &env) {
    for (int n : {0, 1, 2, 3, 4, 6})
        env.writeDocument("dict", QStringLiteral("w%1").arg(n), words(n));
    env.writeDocument("dict", "noitems", QByteArray("{\"name\": \"No items\"}"));
}

// An inline set; each item is "name|taskMask|answers" with answers as "name" or "name:type",
// separated by ",".
inline QByteArray phrases(const QStringList &items, bool isRandom = false, const QJsonValue &minQuiz = {}) {
    QJsonArray list;
    for (const QString &spec : items) {
        const QStringList parts = spec.split(QLatin1Char('|'));
        QJsonObject item{{"name", parts.value(0)}, {"taskMask", parts.value(1)}};
        if (parts.size() > 2) {
            QJsonArray answers;
            for (const QString &answer : parts[2].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QStringList a = answer.split(QLatin1Char(':'));
                QJsonObject o{{"name", a[0]}};
                if (a.size() > 1)
                    o["answerType"] = a[1].toInt();
                answers.append(o);
            }
            item["answers"] = answers;
        }
        list.append(item);
    }
    QJsonObject doc{{"name", "Phrases"}, {"isRandom", isRandom}, {"items", list}};
    if (!minQuiz.isUndefined())
        doc["minQuiz"] = minQuiz;
    return QJsonDocument(doc).toJson();
}

inline QStringList spoken(const FakeSpeechEngine *engine) {
    return engine->calls.filter(QRegularExpression("^speak:"));
}

// A short mark, so that a test sees the whole second pass in a fraction of it.
constexpr int MarkMs = 150;

// Opens the quiz over a screen that stays below it and waits until its dictionary has loaded.
template <class Controller>
Controller *open(ServicesFixture &env, const QString &route, const QString &dict) {
    env.openController(route, &ControllerBinding<Controller>::dependencies, dict);
    auto *controller = qobject_cast<Controller *>(env.nav->currentController());
    if (controller && !QTest::qWaitFor([controller] { return !controller->isLoading(); }, 5000))
        return nullptr;
    return controller;
}

class Bottom : public ScreenController {};

// A fixture without a server, with the quiz dictionaries and a screen to return to; with
// `memory`, the learning memory open on a file of its own.
inline std::unique_ptr<ServicesFixture> makeFixture(bool memory = false) {
    ServicesFixture::Options options;
    options.server = ServicesFixture::Server::None;
    options.memory = memory;
    auto env = std::make_unique<ServicesFixture>(options);
    writeSizes(*env);
    env->openController("/bottom", [] { return std::make_unique<Bottom>(); });
    BaseController::setMarkMs(MarkMs);
    RandomDraw::setSource({});
    return env;
}

// Rows of speech a quick learner must not wait for: a voice that takes 2 s a word, and one that
// never finishes (no audio device).
inline void slowSpeechRows() {
    QTest::addColumn<int>("utteranceMs");
    QTest::addColumn<bool>("neverEnds");
    QTest::newRow("speech takes 2 s") << 2000 << false;
    QTest::newRow("speech never ends") << 0 << true;
}
// Makes the engine speak as the current row of slowSpeechRows says.
inline void speakSlowly(FakeSpeechEngine *engine) {
    QFETCH(int, utteranceMs);
    QFETCH(bool, neverEnds);
    engine->utteranceMs = utteranceMs;
    engine->hangUtterances = neverEnds;
    engine->ignoreStop = neverEnds;
}

} // namespace Quiz
