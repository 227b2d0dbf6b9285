/*
 * Speaks text by driving a speech engine through coroutines that run one after another: rate, then
 * language or voice, then stop, then the utterance itself. The engine exists only once init() has
 * run, and the play calls meet in speakWith(), which waits on a latch that either the end of
 * speech or a timer can fire. Each coroutine takes its own shared hold on the engine before it
 * suspends. Those that touch the service afterwards first check through a QPointer that it is
 * still there.
 */
#include "core/services/tts_service.h"

#include "core/ext/logging.h"

#include "core/ext/one_shot.h"

#include "core/services/config_service.h"
#include "core/services/services_bridge.h"
#include "core/services/speech_engine.h"
#include "core/services/speechd_engine.h"
#include "data/models/dictbase_model.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QTimer>


namespace {
// The QPointer clears itself when the registered service is destroyed, so I() then falls back
// instead of returning a dangling pointer.
QPointer<TtsService> &currentTts() {
    static QPointer<TtsService> instance;
    return instance;
}

QCoro::Task<> speakThenFire(std::weak_ptr<SpeechEngine> weak, QString text, QPointer<OneShot> latch) {
    // The wait holds no share of the engine: an utterance that never ends then ends with the
    // engine, when the service lets it go, and this frame with it.
    auto engine = weak.lock();
    // With the engine already gone, the latch is fired here so that the waiter does not sit out
    // the whole time bound.
    if (!engine) {
        if (latch)
            latch->fire();
        co_return;
    }
    // The call is made while the engine is still held, and the hold is dropped before suspending.
    // Kept across the co_await, it would make this frame an owner of the engine.
    auto speaking = engine->speak(std::move(text));
    engine.reset();
    co_await std::move(speaking);
    if (latch)
        latch->fire();
}
} // namespace

TtsService::TtsService(EngineFactory factory, QObject *parent)
    : QObject(parent), m_factory(std::move(factory)) {}

TtsService::TtsService(std::unique_ptr<SpeechEngine> engine, QObject *parent)
    : QObject(parent), m_pendingEngine(std::move(engine)) {}

// Defined here because destroying the unique_ptr members needs the complete SpeechEngine type,
// which the header only forward-declares.
TtsService::~TtsService() = default;

// Without a registered service this makes one fallback, owned by the application object. It has no
// engine until init() is run on it, so its play calls return without speaking.
TtsService *TtsService::I() {
    if (currentTts())
        return currentTts();
    static QPointer<TtsService> fallback;
    if (!fallback)
        fallback = new TtsService(EngineFactory{}, QCoreApplication::instance());
    return fallback;
}

// Passing null sends I() back to its fallback. Setting the same instance again sends no
// notification.
void TtsService::setI(TtsService *instance) {
    if (currentTts() == instance)
        return;
    currentTts() = instance;
    ServicesBridge::global()->notifyTtsChanged();
}

// A second call keeps the existing engine and only repeats the set-up. On the first, a ready
// engine wins over the factory. The service registers itself last, after the languages are
// settled.
QCoro::Task<> TtsService::init() {
    QPointer<TtsService> self(this);
    if (!m_engine) {
        if (m_pendingEngine)
            m_engine = std::move(m_pendingEngine);
        else
            m_engine = m_factory ? m_factory() : createPlatformSpeechEngine();
    }
    auto engine = m_engine;
    auto pending2 = engine->awaitSpeakCompletion(true);
    co_await std::move(pending2);
    if (!self)
        co_return;
    auto settling = InitWindows();
    co_await std::move(settling);
    if (!self)
        co_return;
    setI(this);
}

QCoro::Task<> TtsService::InitWindows() {
    auto engine = m_engine;
    if (!engine)
        co_return;
    QPointer<TtsService> self(this);
    auto listing = engine->getVoices(); // asked for as the engine expects; the answer is not needed here
    co_await std::move(listing);
    auto asking = engine->getLanguages();
    const QStringList languages = co_await std::move(asking);
    if (!self)
        co_return;

    // Two passes, so that an exact match in either spelling beats an earlier prefix match: from
    // "en-GB", "en_US" the result is "en_US", in the engine's own spelling. With "en-GB" alone it
    // is "en-GB", and with no English entry it is the fallback.
    const auto settle = [&languages](QLatin1String dash, QLatin1String underscore, QLatin1String prefix,
                                     const QString &fallback) {
        for (const QString &language : languages) {
            if (language.compare(dash, Qt::CaseInsensitive) == 0 ||
                language.compare(underscore, Qt::CaseInsensitive) == 0)
                return language;
        }
        for (const QString &language : languages) {
            if (language.startsWith(prefix, Qt::CaseInsensitive))
                return language;
        }
        return fallback;
    };
    m_langEn =
        settle(QLatin1String("en-us"), QLatin1String("en_us"), QLatin1String("en"), QStringLiteral("en-US"));
    m_langNat =
        settle(QLatin1String("ru-ru"), QLatin1String("ru_ru"), QLatin1String("ru"), QStringLiteral("ru-RU"));
    emit languagesChanged();
}

// With the default bounds, 20 characters at normal rate get 5000 + 250 * 20 = 10000 ms. The slow
// rate stretches this by 0.5 / (1/6) = 3, to 30000 ms. A rate above normal does not shorten it.
// The language argument is used only when no voice is given.
QCoro::Task<> TtsService::speakWith(std::optional<TtsVoice> voice, QString language, double rate,
                                    QString text) {
    auto engine = m_engine;
    if (!engine) {
        qCDebug(lcSpeech) << "TtsService: no speech engine yet, not speaking" << text;
        co_return;
    }
    // An engine that cannot finish (no audio device, a dead daemon) must not hold the caller for
    // ever: the utterance counts as done after a bound that grows with its length and slowness.
    const auto bound = std::chrono::milliseconds(qint64(
        (m_boundBase.count() + m_boundPerChar.count() * text.size()) * std::max(1.0, NormalRate / rate)));
    // The service may go (the application closing) while the engine is being set up; the engine
    // itself is shared with this frame, so only the service is checked.
    QPointer<TtsService> self(this);
    auto pending3 = engine->setSpeechRate(rate);
    co_await std::move(pending3);
    if (!self)
        co_return;
    if (voice) {
        auto pending4 = engine->setLanguage(voice->locale);
        co_await std::move(pending4);
        auto pending5 = engine->setVoice(voice->toMap());
        co_await std::move(pending5);
    } else {
        auto pending6 = engine->setLanguage(language);
        co_await std::move(pending6);
    }
    if (!self)
        co_return;
    // Ends whatever is still being spoken before the new text is handed over.
    auto stopping = engine->stop();
    co_await std::move(stopping);
    if (!self)
        co_return;

    // The latch belongs to the service: a service that goes while an utterance is under way ends
    // this wait at once.
    auto *latch = new OneShot(this);
    QPointer<OneShot> guard(latch);
    // The latch is the timer's context object, so the callback is dropped if the latch is
    // destroyed first.
    QTimer::singleShot(bound, latch, [latch, text, bound] {
        if (!latch->fired())
            qCDebug(lcSpeech) << "TtsService: the engine did not finish" << text << "within" << bound.count()
                     << "ms, going on";
        latch->fire();
    });
    // Deliberately not awaited: the coroutine runs on by itself, and the wait below is on the
    // latch, which the timer can also release.
    speakThenFire(std::weak_ptr<SpeechEngine>(engine), text, guard);
    auto waiting = awaitAndRelease(guard);
    co_await std::move(waiting);
}

QCoro::Task<> TtsService::playEn(QString text) {
    if (text.isEmpty())
        co_return;
    QPointer<TtsService> self(this);
    // The last text is recorded only after speaking ends. Asking for "cat" three times in turn
    // gives normal, slow, slow, while a repeat made during the first utterance still gets the
    // normal rate.
    const double rate = text == m_lastEnText ? SlowRate : NormalRate;
    const TtsVoice chosen = ConfigService::I()->VoiceEn();
    std::optional<TtsVoice> voice;
    if (!chosen.name.isEmpty())
        voice = chosen;
    auto pending7 = speakWith(voice, m_langEn, rate, text);
    co_await std::move(pending7);
    if (self)
        m_lastEnText = text;
}

QCoro::Task<> TtsService::playNat(QString text) {
    if (text.isEmpty())
        co_return;
    // An empty name means no voice was chosen, and the settled Russian language is used instead.
    const TtsVoice chosen = ConfigService::I()->VoiceNat();
    std::optional<TtsVoice> voice;
    if (!chosen.name.isEmpty())
        voice = chosen;
    auto pending8 = speakWith(voice, m_langNat, NormalRate, text);
    co_await std::move(pending8);
}

namespace {
// The result points into the caller's list and is valid only as long as that list. Case is
// ignored, so "ru-RU" matches, but "ru" and "ru_RU" do not.
const Translations *russianOf(const std::optional<QList<Translations>> &translations) {
    if (!translations)
        return nullptr;
    for (const Translations &t : *translations) {
        if (t.lang.toLower() == QLatin1String("ru-ru"))
            return &t;
    }
    return nullptr;
}
} // namespace

QCoro::Task<> TtsService::playTranslate(std::optional<QList<Translations>> translations) {
    const Translations *russian = russianOf(translations);
    if (!russian)
        co_return;
    auto pending9 = playNat(russian->name);
    co_await std::move(pending9);
}

// A missing or empty list gives an empty string, whereas a list without a Russian entry gives a
// single space, so isEmpty() tells the two apart.
QString TtsService::findTranslate(const std::optional<QList<Translations>> &translations) {
    if (!translations || translations->isEmpty())
        return {};
    const Translations *russian = russianOf(translations);
    return russian ? russian->name : QStringLiteral(" ");
}

// Asks the engine anew on each call and keeps its order. Nothing of the service is used after the
// wait, so no check on its life is needed.
QCoro::Task<QList<TtsVoice>> TtsService::voicesWithPrefix(QString prefix) {
    auto engine = m_engine;
    if (!engine)
        co_return {};
    auto listing = engine->getVoices();
    const QList<QVariantMap> voices = co_await std::move(listing);
    QList<TtsVoice> kept;
    for (const QVariantMap &map : voices) {
        TtsVoice voice = TtsVoice::fromMap(map);
        if (voice.locale.startsWith(prefix)) // case-sensitive on purpose
            kept.append(std::move(voice));
    }
    co_return kept;
}

QCoro::Task<QList<TtsVoice>> TtsService::GetVoicesEn() {
    return voicesWithPrefix(QStringLiteral("en"));
}
QCoro::Task<QList<TtsVoice>> TtsService::GetVoicesNat() {
    return voicesWithPrefix(QStringLiteral("ru"));
}

QCoro::Task<> TtsService::playEnCustom(TtsVoice voice) {
    QPointer<TtsService> self(this);
    const QString sample = QString::fromLatin1(SampleEn);
    // The sample is remembered afterwards, so playEn() with the same sentence next would speak it
    // slowly.
    auto pending10 = speakWith(voice, voice.locale, NormalRate, sample);
    co_await std::move(pending10);
    if (self)
        m_lastEnText = sample;
}

QCoro::Task<> TtsService::playNatCustom(TtsVoice voice) {
    QPointer<TtsService> self(this);
    const QString sample = QString::fromUtf16(SampleNat);
    auto pending11 = speakWith(voice, voice.locale, NormalRate, sample);
    co_await std::move(pending11);
    if (self)
        m_lastEnText = sample;
}

QCoro::Task<> TtsService::stop() {
    // The local hold lasts until the wait is over, even if the service goes meanwhile.
    if (auto engine = m_engine)
        co_await engine->stop();
}

// The task is dropped and runs on by itself. The voice is copied into the coroutine, so the
// caller's reference need not outlive this call.
void TtsService::previewEn(const TtsVoice &voice) {
    playEnCustom(voice);
}
void TtsService::previewNat(const TtsVoice &voice) {
    playNatCustom(voice);
}

// Takes effect from the next utterance, since speakWith() works out its bound once at the start.
void TtsService::setUtteranceBound(std::chrono::milliseconds base, std::chrono::milliseconds perCharacter) {
    m_boundBase = base;
    m_boundPerChar = perCharacter;
}
