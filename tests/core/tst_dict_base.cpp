/*
 * Drives DictBaseController through a minimal subclass, using dictionary documents written by the
 * fixture and no content server. init() builds a fresh AppFixture, writes two dictionaries and
 * opens /bottom, so a screen that fails to load has somewhere to return to. Most tests then open
 * /probe with a dictionary name, wait for isLoading() to turn false and check titles, star steps,
 * captions or speech. Speech is observed through the calls recorded by the fixture's engine, and
 * some tests remove a service from the global registry to see how the controller manages without
 * it.
 */
#include "app_fixture.h"
#include "core/base/dictbase_controller.h"
#include "core/registry/service_registry.h"
#include "core/services/tts_service.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace std::chrono_literals;

namespace {
// The least a quiz over a dictionary adds: it counts how often its first question was prepared.
class ProbeDict : public DictBaseController {
public:
    // Must be exactly 1 after a load: 0 would mean the hook was missed, 2 that the question was
    // prepared twice.
    int prepared = 0;
    QCoro::Task<> onFinishLoad() override {
        ++prepared;
        co_return;
    }
};

class Bottom : public ScreenController {};

// Gives a factory rather than an object, so each opening of the route can make its own controller.
BindingFactory probeBinding() {
    return [] { return std::make_unique<ProbeDict>(); };
}

// A dictionary document; minQuiz is written only when given.
QByteArray dictWithMinQuiz(const QString &title, const QStringList &words, const QJsonValue &minQuiz) {
    QJsonObject doc = QJsonDocument::fromJson(ServicesFixture::dictionary(title, words)).object();
    // Undefined stands for "leave the key out". A JSON null would not do, because it is a value
    // and would be written.
    if (!minQuiz.isUndefined())
        doc.insert("minQuiz", minQuiz);
    return QJsonDocument(doc).toJson();
}

// Lets a test watch a task without blocking on it. The task is taken by value so that it lives in
// this coroutine's frame, while the flag belongs to the caller and must outlive the run.
QCoro::Task<> runAndMark(QCoro::Task<> task, bool *done) {
    co_await std::move(task);
    *done = true;
}

QStringList rates(const QStringList &calls) {
    return calls.filter(QRegularExpression("^rate:"));
}
} // namespace

class TestDictBase : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> env;

    // The cast is unchecked and holds only because probeBinding() makes nothing but ProbeDict.
    ProbeDict *open(const QVariant &argument) {
        return static_cast<ProbeDict *>(env->openController("/probe", probeBinding(), argument));
    }

private slots:
    void init() {
        AppFixture::Options options;
        options.server = ServicesFixture::Server::None;
        env = std::make_unique<AppFixture>(options);
        QVERIFY(env->isValid());
        env->writeDocument("dict", "all_dict", dictWithMinQuiz("All", {"sun|солнце"}, QJsonValue::Undefined));
        env->writeDocument("dict", "animals", dictWithMinQuiz("Animals", {"cat|кошка", "dog|собака"}, 20));
        // Opened first so that it lies beneath the probe screen; the missing dictionary test
        // expects to land here.
        env->openController("/bottom", [] { return std::make_unique<Bottom>(); });
    }
    // Without this, init() would construct the next fixture before the assignment destroyed the
    // old one, and two would exist at once.
    void cleanup() { env.reset(); }

    void loadsTheNamedDictionary_data() {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QJsonValue>("minQuiz"); // written into "animals" unless undefined
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("starStep");

        // The 20 is written into "animals", where it would give a step of 4. Expecting 2 shows
        // that all_dict was read instead, which has no minQuiz and counts as 10.
        QTest::newRow("no argument opens all_dict") << QVariant() << QJsonValue(20) << "All" << 2;
        // The expected step is a fifth of minQuiz, rounded to the nearest whole number: 20 gives
        // 4, 12 gives 2.4 and so 2, 13 gives 2.6 and so 3, and 2 gives 0.4 and so 0.
        QTest::newRow("minQuiz 20") << QVariant("animals") << QJsonValue(20) << "Animals" << 4;
        QTest::newRow("minQuiz absent counts as 10") << QVariant("animals") << QJsonValue(QJsonValue::Undefined)
                                                     << "Animals" << 2;
        QTest::newRow("minQuiz 12 rounds down") << QVariant("animals") << QJsonValue(12) << "Animals" << 2;
        QTest::newRow("minQuiz 13 rounds up") << QVariant("animals") << QJsonValue(13) << "Animals" << 3;
        QTest::newRow("minQuiz not a number counts as 10")
            << QVariant("animals") << QJsonValue("many") << "Animals" << 2;
        QTest::newRow("minQuiz 2 gives no stars") << QVariant("animals") << QJsonValue(2) << "Animals" << 0;
    }
    void loadsTheNamedDictionary() {
        QFETCH(QVariant, argument);
        QFETCH(QJsonValue, minQuiz);
        QFETCH(QString, title);
        QFETCH(int, starStep);
        // Replaces the document that init() wrote, and must come before open(), which starts the
        // load.
        env->writeDocument("dict", "animals", dictWithMinQuiz("Animals", {"cat|кошка", "dog|собака"}, minQuiz));

        ProbeDict *c = open(argument);
        // Loading is asynchronous, so the event loop has to turn before the title and the step can
        // be read.
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(c->title(), title);
        QCOMPARE(c->upperTitle(), title.toUpper());
        QCOMPARE(c->starStep(), starStep);
        QCOMPARE(c->prepared, 1);
        QVERIFY(c->dictbase());
        QVERIFY(c->currentItem());
        // However many right answers, a step of 0 fills nothing rather than dividing by zero.
        QVERIFY(qIsFinite(c->rating()));
        if (starStep == 0)
            QCOMPARE(c->rating(), 0.0);
    }

    void screenWithoutStarsStillDraws() {
        // With minQuiz 2 the star step is 0, the case in which a rating worked out by plain
        // division would not be a number the view could draw.
        env->writeDocument("dict", "animals", dictWithMinQuiz("Animals", {"cat"}, 2));
        QVERIFY(env->start(RouteName::NotFound));
        env->nav->push(Route{"/probe", probeBinding(), QUrl::fromLocalFile(TEST_SOURCE_DIR "/fixtures/ProbeDictView.qml")},
                       QStringLiteral("animals"));
        auto *c = static_cast<ProbeDict *>(env->nav->currentController());
        QTRY_VERIFY(!c->isLoading());
        // The object name shows that the QML view itself was created, not just the controller
        // behind it.
        QCOMPARE(env->nav->currentItem()->objectName(), QStringLiteral("probeDictView"));
        QQuickItem *rating = AppFixture::screenItem("rating");
        QVERIFY(rating);
        QCOMPARE(rating->property("value").toDouble(), 0.0);
        QCOMPARE(env->nav->lastError(), QString());
    }

    void missingDictionaryLeavesWithTheError() {
        // The spy has to exist before the screen opens, or an early message would be lost.
        QSignalSpy snack(env->nav, &Navigator::snackbarShown);
        open(QStringLiteral("no_such_dict"));
        // The controller leaves by itself once the load fails, which is why the pointer from
        // open() is not kept.
        QTRY_COMPARE(env->nav->currentRoute(), QStringLiteral("/bottom"));
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("Error"));
        QVERIFY(snack[0][1].toString().startsWith(QStringLiteral("Can not load required resource")));
    }

    void pictureAndCaption_data() {
        QTest::addColumn<QByteArray>("item"); // JSON with ' for " (raw strings trip moc)
        QTest::addColumn<bool>("withSpeech");
        QTest::addColumn<bool>("noImage");
        QTest::addColumn<QString>("caption");

        // A background colour is enough to count as a picture, so no caption is needed.
        QTest::newRow("bg and no image") << QByteArray("{'name':'red','bg':'#F44336'}") << true << false << "";
        QTest::newRow("bg wins over a fake image")
            << QByteArray("{'name':'red','bg':'#F44336','image':'/fake/red'}") << true << false << "";
        QTest::newRow("a real picture") << QByteArray("{'name':'cat','image':'/img/cat.png'}") << true << false
                                        << "";
        // A path under /fake counts as having no image, so the caption takes its place.
        QTest::newRow("fake image with nameAnswer")
            << QByteArray("{'name':'seven','image':'/fake/7','nameAnswer':'7'}") << true << true << "7";
        // The Russian entry is found although it comes second and its code is written in another
        // letter case.
        QTest::newRow("no image, Russian translation")
            << QByteArray("{'name':'dog','translates':[{'lang':'de-DE','name':'Hund'},{'lang':'RU-ru','name':'собака'}]}")
            << true << true << "собака";
        QTest::newRow("empty nameAnswer falls through to the translation")
            << QByteArray("{'name':'dog','nameAnswer':'','translates':[{'lang':'ru-RU','name':'собака'}]}")
            << true << true << "собака";
        QTest::newRow("no image, no translations") << QByteArray("{'name':'dog'}") << true << true << "dog";
        // The caption is a single space here, unlike the row above, where a word with no
        // translations at all shows its own name.
        QTest::newRow("no image, only other languages")
            << QByteArray("{'name':'dog','translates':[{'lang':'de-DE','name':'Hund'}]}") << true << true << " ";
        QTest::newRow("no speech service shows the word")
            << QByteArray("{'name':'dog','translates':[{'lang':'ru-RU','name':'собака'}]}") << false << true
            << "dog";
    }
    void pictureAndCaption() {
        QFETCH(QByteArray, item);
        QFETCH(bool, withSpeech);
        QFETCH(bool, noImage);
        QFETCH(QString, caption);
        // Removed before the controller is created, so the calls below all run without speech.
        if (!withSpeech)
            ServiceRegistry::global().remove<TtsService>();
        // Every single quote is replaced, so the rows can't use an apostrophe inside a word.
        const std::optional<DictItem> word =
            DictItem::fromJson(nlohmann::ordered_json::parse(item.replace('\'', '"').toStdString()));
        QVERIFY(word);
        // There is no wait for loading, because the calls below take the word as an argument and
        // don't use the loaded dictionary.
        ProbeDict *c = open(QStringLiteral("animals"));
        QCOMPARE(DictBaseController::IsNoimage(*word), noImage);
        QCOMPARE(c->NoimageTxt(*word), caption);
        // A translation is expected in every row with speech, even when the word lists none, and
        // is absent only when the service is gone.
        QCOMPARE(c->GetTranslation(*word).has_value(), withSpeech);
    }

    void speaking() {
        ProbeDict *c = open(QStringLiteral("animals"));
        QTRY_VERIFY(!c->isLoading());
        // Empties the record, so that calls made while the screen was loading don't mix with those
        // checked below.
        env->engine->takeCalls();
        QCoro::waitFor(c->PlayEn());
        QCoro::waitFor(c->PlayEn());
        QCoro::waitFor(c->PlayNat());
        // The record also holds the rate set for each utterance. The first "cat" is said at 0.5
        // and the repeat at a third of that, 1/6; only these two rates are compared, so the rate
        // for the translation is left open.
        const QStringList calls = env->engine->takeCalls();
        QCOMPARE(calls.filter(QRegularExpression("^speak:")),
                 (QStringList{"speak:cat", "speak:cat", "speak:кошка"}));
        // The same word twice in a row is said slowly the second time.
        QCOMPARE(rates(calls).mid(0, 2), (QStringList{"rate:0.5", "rate:" + QString::number(1.0 / 6)}));

        DictItem other;
        other.name = QStringLiteral("owl");
        // The word passed in is spoken, not the current item, which is still "cat".
        QCoro::waitFor(c->PlayEnItem(other));
        QCOMPARE(env->engine->takeCalls().filter(QRegularExpression("^speak:")), QStringList{"speak:owl"});

        // A screen whose dictionary never comes (there is no repository) stays loading and says
        // nothing.
        ServiceRegistry::global().remove<WordlaneLevelsRepo>();
        // Both calls have to finish although nothing has loaded; if they waited for the
        // dictionary, waitFor() would never return.
        ProbeDict *waiting = open(QStringLiteral("animals"));
        QCoro::waitFor(waiting->PlayEn());
        QCoro::waitFor(waiting->PlayNat());
        QVERIFY(waiting->isLoading());
        QVERIFY(env->engine->calls.filter(QRegularExpression("^speak:")).isEmpty());
    }

    void speechServiceRemovedMidUtterance() {
        ProbeDict *c = open(QStringLiteral("animals"));
        QTRY_VERIFY(!c->isLoading());
        env->tts->setUtteranceBound(50ms, 0ms);
        env->engine->slowSetup = true;
        bool done = false;
        // A QCoro task starts running when it is called, so speech is already under way before the
        // service is removed. Swapping the two steps would test only the case without a service.
        auto speaking = c->PlayEn();
        runAndMark(std::move(speaking), &done);
        // The service goes (the application closing) while the engine is still being set up.
        ServiceRegistry::global().remove<TtsService>();
        QTRY_VERIFY(done);
        // The controller gives null once the service is removed, so code that resumes after a wait
        // has to check tts() again.
        QVERIFY(!c->tts());
        QCoro::waitFor(c->PlayEn()); // without a service, speaking does nothing
    }
};

// Needs a full GUI application, unlike a guiless test, because one test loads a Qt Quick view.
QTEST_MAIN(TestDictBase)
#include "tst_dict_base.moc"
