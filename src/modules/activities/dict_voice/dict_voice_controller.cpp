/*
 * Runs the exercise as a state machine over m_phase: a word is drawn, blocks from the microphone
 * gather in m_recording, and judge() turns the finished take into a verdict. The phase decides
 * which calls act, so it must change in step with the microphone. Loading comes first, because it
 * fills m_grammar, the list that settles whether a word gets a verdict. The coroutines hold a
 * QPointer to the controller, as it can be closed or destroyed during a wait.
 */
#include "modules/activities/dict_voice/dict_voice_controller.h"

#include "core/ext/logging.h"

#include "core/ext/random_draw.h"
#include "core/registry/service_registry.h"
#include "core/speech_input/audio_input.h"
#include "core/speech_input/speech_recogniser.h"
#include "shared/quiz/quiz_option.h"

DictVoiceController::DictVoiceController(QObject *parent)
    : DictBaseController(parent), m_player(new AudioPlayer(this)), m_picture(QVariant::fromValue(QuizOption())) {
    // Practising a word means seeing it.
    m_isTextBlurred = false;
    connect(m_player, &AudioPlayer::playingChanged, this, &DictVoiceController::update);
}

DictVoiceController::~DictVoiceController() {
    // The input comes from the registry and is not owned here, so it can outlive this object; a
    // take still running has to be stopped before the members go.
    letGoOfMicrophone();
}

void DictVoiceController::onInit() {
    auto &registry = ServiceRegistry::global();
    m_input = registry.findIfRegistered<AudioInput>();
    m_recogniser = registry.findIfRegistered<SpeechRecogniser>();
    DictBaseController::onInit();
}

void DictVoiceController::onClose() {
    // The microphone is the desktop's: it is let go as soon as the learner leaves.
    letGoOfMicrophone();
    // Set only after the microphone is let go: letGoOfMicrophone() does nothing unless the phase
    // is still Recording.
    m_phase = Phase::Ready;
    m_player->stop();
    DictBaseController::onClose();
}

QCoro::Task<> DictVoiceController::onFinishLoad() {
    QPointer<DictVoiceController> self(this);
    if (!m_input || !m_recogniser || !m_input->isAvailable() || !m_recogniser->isAvailable()) {
        notSupported();
        co_return;
    }
    QStringList entries;
    for (int i = 0; i < itemCount(); ++i)
        entries << m_dictbase->items->at(i).name;
    QPointer<SpeechRecogniser> recogniser = m_recogniser;
    auto preparing = recogniser->prepare(entries);
    QStringList known = co_await std::move(preparing);
    // The learner may have left during the wait. The pointer is tested first, because isClosed()
    // may not be called on a destroyed object.
    if (!self || isClosed())
        co_return;
    if (!recogniser) {
        notSupported();
        co_return;
    }
    // A dictionary the recogniser knows none of is still practised, by listening and repeating;
    // only a model that does not load at all means the feature is not here.
    if (known.isEmpty() && !entries.isEmpty()) {
        auto probing = recogniser->prepare({QStringLiteral("hello")});
        const QStringList probe = co_await std::move(probing);
        if (!self || isClosed())
            co_return;
        if (probe.isEmpty()) {
            notSupported();
            co_return;
        }
    }
    // May be empty here, when only the probe was recognised: isChecked() is then false for each
    // word and a take ends as ListenOnly. It is set before MoveNext(), whose update lets the view
    // read isChecked.
    m_grammar = known;
    MoveNext();
}

void DictVoiceController::letGoOfMicrophone() {
    // Callers rely on this test to call it at any time, but they must do so before they move the
    // phase on from Recording.
    if (!m_input || m_phase != Phase::Recording)
        return;
    // Disconnected before stop(), so that a last block or an end signal sent by stop() cannot
    // re-enter stopRecording(), whose phase test would still pass.
    m_input->disconnect(this);
    m_input->stop();
}

void DictVoiceController::clearTake() {
    m_recording.clear();
    m_verdict = Verdict::None;
    m_heard.clear();
    m_level = 0.0;
}

// Final for this controller: nothing sets m_canPractise back to true, so later calls of MoveNext()
// draw no word and startRecording() returns at once.
void DictVoiceController::notSupported() {
    letGoOfMicrophone();
    m_canPractise = false;
    m_phase = Phase::Ready;
    update();
}

bool DictVoiceController::isChecked() const {
    const DictItem *item = currentItem();
    // The grammar holds spoken forms, so the dictionary's spelling is converted before it is
    // looked up.
    return item && m_grammar.contains(SpeechRecogniser::spokenForm(item->name));
}

QString DictVoiceController::transcription() const {
    const DictItem *item = currentItem();
    return item ? item->transcription : QString();
}

void DictVoiceController::MoveNext() {
    letGoOfMicrophone();
    m_player->stop();
    clearTake();
    m_isMarkShown = false;
    // This also deals with a verdict still awaited: judge() drops a result that finds a phase
    // other than Recognising.
    m_phase = Phase::Ready;
    if (!m_canPractise || !hasData()) {
        update();
        return;
    }
    const std::optional<int> drawn = drawQuestion(m_lastIndex);
    if (!drawn)
        return;
    m_currentIndex = *drawn;
    m_lastIndex = m_currentIndex;
    redraw();
    emit levelChanged();
    PlayEn();
}

void DictVoiceController::startRecording(bool untilSilence) {
    // Verdict is accepted as well as Ready, so the same word can be tried again; while a take is
    // being recognised a new one is refused.
    if (!m_canPractise || !m_input || !hasData() || (m_phase != Phase::Ready && m_phase != Phase::Verdict))
        return;
    // The model voice and the learner's last take would be recorded too.
    if (m_tts)
        m_tts->stop();
    m_player->stop();
    clearTake();
    m_untilSilence = untilSilence;
    m_spoke = false;
    m_quietMs = 0;
    // Connected anew for each take and undone by letGoOfMicrophone(). Connections left over from
    // an earlier take would deliver each block twice.
    connect(m_input, &AudioInput::samples, this, &DictVoiceController::takeSamples);
    connect(m_input, &AudioInput::ended, this, &DictVoiceController::stopRecording);
    connect(m_input, &AudioInput::failed, this, [this](const QString &reason) {
        qCWarning(lcSpeech) << "Wordlane: recording failed:" << reason;
        notSupported();
    });
    // Set before start(), so that a block or a failure arriving from within that call is already
    // handled as part of a recording.
    m_phase = Phase::Recording;
    update();
    if (!m_input->start())
        notSupported(); // the failure has been reported
}

void DictVoiceController::pressRecord() {
    // Remembered until the release, so that letting go after a press that ended a take is not read
    // as the end of a hold.
    m_pressStops = m_phase == Phase::Recording;
    if (m_pressStops) {
        stopRecording();
        return;
    }
    m_pressClock.start();
    startRecording(false);
}

void DictVoiceController::releaseRecord() {
    if (std::exchange(m_pressStops, false) || m_phase != Phase::Recording)
        return;
    // A tap of 150 ms only sets m_untilSilence; takeSamples() applies it from the next block on,
    // with the speech and quiet counted since the start.
    if (m_pressClock.isValid() && m_pressClock.elapsed() >= HoldMs)
        stopRecording();
    else
        m_untilSilence = true;
}

void DictVoiceController::takeSamples(const QByteArray &pcm) {
    if (m_phase != Phase::Recording)
        return;
    m_recording += pcm;
    m_level = AudioInput::levelOf(pcm);
    emit levelChanged();
    if (m_level >= SpeechLevel) {
        m_spoke = true;
        m_quietMs = 0;
    } else {
        m_quietMs += AudioInput::msOf(pcm.size());
    }
    const int total = AudioInput::msOf(m_recording.size());
    // With blocks of 50 ms, for example, the fifth quiet block in a row after speech brings
    // m_quietMs to 250, past the 220 needed; a loud block in between starts the count again.
    // Before any speech the whole length counts instead, up to 4000 ms. A held recording ends here
    // only at MaxRecordMs.
    const bool ended = m_untilSilence && (m_spoke ? m_quietMs >= EndSilenceMs : total >= NoSpeechMs);
    if (ended || total >= MaxRecordMs)
        stopRecording();
}

void DictVoiceController::stopRecording() {
    if (m_phase != Phase::Recording)
        return;
    letGoOfMicrophone();
    m_level = 0.0;
    emit levelChanged();
    judge(m_recording);
}

// The samples are taken by value because clearTake() can empty m_recording during the wait. The
// member keeps its own copy for playRecording().
QCoro::Task<> DictVoiceController::judge(QByteArray pcm) {
    QPointer<DictVoiceController> self(this);
    const DictItem *item = currentItem();
    if (!item)
        co_return;
    const QString target = SpeechRecogniser::spokenForm(item->name);
    // The word judged: the question cannot change while it is heard, but the item is not held
    // across the wait.
    const QString item_name = item->name;
    // Neither this branch nor the next records an answer or resets m_rightCount, so a take that is
    // not judged does not end a run of right ones.
    if (!isChecked()) {
        m_phase = Phase::Verdict;
        m_verdict = Verdict::ListenOnly;
        update();
        co_return;
    }
    // Nothing loud enough to be a voice is not worth a verdict.
    if (!m_spoke) {
        m_phase = Phase::Verdict;
        m_verdict = Verdict::NothingHeard;
        update();
        co_return;
    }
    m_phase = Phase::Recognising;
    update();
    QElapsedTimer clock;
    clock.start();
    QPointer<SpeechRecogniser> recogniser = m_recogniser;
    if (!recogniser) {
        notSupported();
        co_return;
    }
    auto recognising = recogniser->recognise(pcm, m_grammar, target);
    const Recognition result = co_await std::move(recognising);
    if (!self || isClosed() || m_phase != Phase::Recognising)
        co_return;
    // Nanoseconds to milliseconds: 48500000 becomes 48.5.
    m_lastVerdictMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    m_phase = Phase::Verdict;
    switch (result.outcome) {
    case Recognition::Outcome::Failed:
        notSupported();
        co_return;
    case Recognition::Outcome::NothingHeard:
        m_verdict = Verdict::NothingHeard;
        update();
        co_return;
    case Recognition::Outcome::NotSure:
    case Recognition::Outcome::Heard:
        break;
    }
    // For the target "ship", only Heard with "ship" is right. NotSure is wrong even if its words
    // equal the target, and leads to NotQuite.
    const bool right = result.outcome == Recognition::Outcome::Heard && result.words == target;
    recordAnswer(item_name, right, Memory::Exercise::Pronunciation);
    if (right) {
        m_verdict = Verdict::Understood;
        ++m_rightCount;
        // The verdict and the count are set before this call, since the update() in showMark() is
        // what publishes them.
        auto marking = showMark();
        co_await std::move(marking);
        co_return;
    }
    // Another word, named when the recogniser knows which ("sheep" said for "ship"), or speech it
    // cannot take for the word: no point, and the run of words understood ends, as a wrong answer
    // does.
    if (result.outcome == Recognition::Outcome::Heard) {
        m_verdict = Verdict::HeardOther;
        m_heard = result.words;
    } else {
        m_verdict = Verdict::NotQuite;
    }
    m_rightCount = 0;
    update();
}

QCoro::Task<> DictVoiceController::showMark() {
    QPointer<DictVoiceController> self(this);
    m_isMarkShown = true;
    update();
    auto waiting = waitMark();
    co_await std::move(waiting);
    if (!self || isClosed())
        co_return;
    m_isMarkShown = false;
    update();
}

void DictVoiceController::playRecording() {
    // Playback while recording would end up in the new take. After MoveNext() the take is empty,
    // so there is nothing to play until the learner records again.
    if (m_phase == Phase::Recording || m_recording.isEmpty())
        return;
    if (m_tts)
        m_tts->stop();
    m_player->play(m_recording);
}

void DictVoiceController::redraw() {
    // Reset first, so that without a current word the previous picture does not stay.
    m_picture = QVariant::fromValue(QuizOption());
    if (const DictItem *item = currentItem())
        m_picture = QVariant::fromValue(QuizOption::panel(*item, *this, 220, 20));
    update();
}

QString DictVoiceController::task() const {
    return hasData() ? LocService::I()->Acc_TaskSayF(upperWord()) : QString();
}
