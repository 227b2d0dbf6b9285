// Screenshots of pronunciation practice in portrait and landscape windows: ready, recording
// with the level meter up, a word understood with its mark, another word heard, speech the
// recogniser could not take for the word, and the notice
// shown where there is no speech model. The microphone and the recogniser are the tests' fakes,
// so every machine draws the same screens.

#include "core/navigation/navigator.h"
#include "core/registry/service_registry.h"
#include "fake_speech_input.h"
#include "modules/activities/dict_voice/dict_voice_controller.h"
#include "shot_harness.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(WordlanePlugin)

namespace {
DictVoiceController *open(Navigator *nav, bool *ok) {
    nav->toNamed(RouteName::DictVoice, QStringLiteral("animals"));
    auto *c = qobject_cast<DictVoiceController *>(nav->currentController());
    *ok &= Shots::waitUntil([c] { return c && !c->isLoading() && c->phase() != DictVoiceController::Phase::Preparing; });
    return c;
}
} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const Shots::Options options = Shots::parse(argc, argv);
    auto env = Shots::fixture(options);
    // The mark stays up while the picture is taken.
    BaseController::setMarkMs(60000);
    if (!env->start(RouteName::NotFound))
        return 1;
    auto *mic = qobject_cast<FakeAudioInput *>(ServiceRegistry::global().find<AudioInput>());
    auto *recogniser = qobject_cast<FakeRecogniser *>(ServiceRegistry::global().find<SpeechRecogniser>());
    if (!mic || !recogniser)
        return 1;
    QQuickWindow *window = env->window();
    Navigator *nav = Navigator::instance();
    bool ok = true;

    for (const Shots::Shape &shape : Shots::shapes()) {
        window->resize(shape.size);
        auto *c = open(nav, &ok);
        if (!c)
            return 1;
        Shots::settle(1200);
        ok &= Shots::save(window, options, QStringLiteral("voice-ready-%1").arg(shape.name));

        c->startRecording(false);
        mic->feed(300, 9000);
        Shots::settle(300);
        ok &= Shots::save(window, options, QStringLiteral("voice-recording-%1").arg(shape.name));

        recogniser->results = {FakeRecogniser::heard(c->upperWord().toLower())};
        c->stopRecording();
        Shots::waitUntil([c] { return c->phase() == DictVoiceController::Phase::Verdict; });
        Shots::settle(600);
        ok &= Shots::save(window, options, QStringLiteral("voice-understood-%1").arg(shape.name));

        c->next();
        const QString other = c->upperWord().toLower() == QStringLiteral("dog") ? QStringLiteral("duck")
                                                                                 : QStringLiteral("dog");
        c->startRecording(false);
        mic->feed(600, 9000);
        recogniser->results = {FakeRecogniser::heard(other)};
        c->stopRecording();
        Shots::waitUntil([c] { return c->phase() == DictVoiceController::Phase::Verdict; });
        Shots::settle(600);
        ok &= Shots::save(window, options, QStringLiteral("voice-heard-other-%1").arg(shape.name));

        c->startRecording(false);
        mic->feed(600, 9000);
        recogniser->results = {{Recognition::Outcome::NotSure, other, 1.0}};
        c->stopRecording();
        Shots::waitUntil([c] { return c->phase() == DictVoiceController::Phase::Verdict; });
        Shots::settle(600);
        ok &= Shots::save(window, options, QStringLiteral("voice-not-quite-%1").arg(shape.name));
        nav->back();
        Shots::settle(400);
    }

    // Without the speech model: the notice.
    recogniser->available = false;
    window->resize(Shots::shapes().first().size);
    open(nav, &ok);
    Shots::settle(800);
    ok &= Shots::save(window, options, QStringLiteral("voice-notice-portrait"));
    return ok ? 0 : 1;
}
