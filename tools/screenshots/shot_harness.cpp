#include "shot_harness.h"

#include "config_service.h"
#include "service_registry.h"
#include "speech_engine.h"
#include "tts_service.h"
#include "wordlane_levels_repo.h"

#include <QCoro/QCoroTask>
#include <QQuickItem>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace Shots {

Options parse(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR en|ru\n", argv[0]);
        std::exit(2);
    }
    Options options{QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])};
    QDir().mkpath(options.outDir);
    return options;
}

bool waitUntil(const std::function<bool()> &ready, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

void settle(int ms) {
    waitUntil([] { return false; }, ms);
}

bool save(QQuickWindow *window, const Options &options, const QString &name) {
    const QString path = QDir(options.outDir).filePath(name + QLatin1Char('-') + options.language + ".png");
    const QImage image = window->grabWindow();
    const bool ok = !image.isNull() && image.save(path);
    QTextStream(stdout) << (ok ? "saved " : "FAILED ") << path << Qt::endl;
    return ok;
}

namespace {
class SilentSpeechEngine : public SpeechEngine {
public:
    QCoro::Task<> awaitSpeakCompletion(bool) override { co_return; }
    QCoro::Task<QList<QVariantMap>> getVoices() override {
        co_return QList<QVariantMap>{
            {{"name", "English (America)"}, {"locale", "en-US"}},
            {{"name", "English (Great Britain)"}, {"locale", "en-GB"}},
            {{"name", "English (Scotland)"}, {"locale", "en-GB-scotland"}},
            {{"name", "Russian"}, {"locale", "ru-RU"}},
        };
    }
    QCoro::Task<QStringList> getLanguages() override { co_return QStringList{"en-US", "ru-RU"}; }
    QCoro::Task<> setSpeechRate(double) override { co_return; }
    QCoro::Task<> setLanguage(QString) override { co_return; }
    QCoro::Task<> setVoice(QVariantMap) override { co_return; }
    QCoro::Task<> stop() override { co_return; }
    QCoro::Task<> speak(QString) override { co_return; }
};
} // namespace

std::unique_ptr<SpeechEngine> silentEngine() {
    return std::make_unique<SilentSpeechEngine>();
}

void setUpServices(const Options &options) {
    auto &registry = ServiceRegistry::global();
    auto config = std::make_unique<ConfigService>();
    QCoro::waitFor(config->init());
    config->setLangUi(options.language == QLatin1String("ru") ? QStringLiteral("ru_RU")
                                                              : QStringLiteral("en_US"));
    config->setIsFirstRun(false);
    registry.put(std::move(config));

    auto tts = std::make_unique<TtsService>(silentEngine());
    QCoro::waitFor(tts->init());
    registry.put(std::move(tts));

    auto repo = WordlaneLevelsRepo::createDefault();
    QCoro::waitFor(repo->getAppInfo());
    registry.put(std::move(repo));
}

QQuickItem *findItem(QQuickItem *root, const QString &name) {
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace Shots
