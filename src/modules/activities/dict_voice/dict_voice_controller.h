#pragma once

#include "core/base/dictbase_controller.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QVariant>

class AudioInput;
class AudioPlayer;
class SpeechRecogniser;

// Pronunciation practice: the learner says the word shown, hears the recording back, and learns
// whether the recogniser understood it, heard another word (one said almost like it included), or
// could not take the speech for the word. The words the recogniser can name form a closed list;
// a word it cannot name is offered to listen to and repeat, without a verdict. Without a speech
// model or a microphone, or when recording fails, the screen says the feature is not supported.
class DictVoiceController : public DictBaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    // False shows the notice that the feature is not supported here.
    Q_PROPERTY(bool canPractise READ canPractise NOTIFY updated)
    Q_PROPERTY(Phase phase READ phase NOTIFY updated)
    Q_PROPERTY(Verdict verdict READ verdict NOTIFY updated)
    // What the recogniser heard when it was another word.
    Q_PROPERTY(QString heard READ heard NOTIFY updated)
    // Whether the current word gets a verdict (the recogniser can name it).
    Q_PROPERTY(bool isChecked READ isChecked NOTIFY updated)
    Q_PROPERTY(bool hasRecording READ hasRecording NOTIFY updated)
    Q_PROPERTY(bool isMarkShown READ isMarkShown NOTIFY updated)
    Q_PROPERTY(QString transcription READ transcription NOTIFY updated)
    Q_PROPERTY(QVariant picture READ picture NOTIFY updated)
    // The loudness of the last block recorded, 0 to 1.
    Q_PROPERTY(double level READ level NOTIFY levelChanged)

public:
    enum class Phase { Preparing, Ready, Recording, Recognising, Verdict };
    Q_ENUM(Phase)
    enum class Verdict { None, Understood, HeardOther, NotQuite, NothingHeard, ListenOnly };
    Q_ENUM(Verdict)

    // Recording with the end found by silence stops after this much quiet following speech: long
    // enough for the closure of a stop consonant or the gap between two words, short enough for
    // the verdict to follow the end of speech within 300 ms (the recogniser takes about 50).
    static constexpr int EndSilenceMs = 220;
    // … and gives up when nobody speaks for this long.
    static constexpr int NoSpeechMs = 4000;
    // No recording runs longer.
    static constexpr int MaxRecordMs = 6000;
    // Blocks at least this loud count as speech.
    static constexpr double SpeechLevel = 0.35;

    explicit DictVoiceController(QObject *parent = nullptr);
    ~DictVoiceController() override;

    void onInit() override;
    void onClose() override;
    QCoro::Task<> onFinishLoad() override;

    // Draws another word (never the one just practised) and says it.
    void MoveNext() override;
    [[nodiscard]] QString task() const override;

    // Starts recording. With untilSilence the recording ends by itself after the learner has
    // spoken; otherwise (a key or button held) it ends with stopRecording().
    Q_INVOKABLE void startRecording(bool untilSilence);
    // Ends the recording and asks for the verdict.
    Q_INVOKABLE void stopRecording();
    // The record key or button: pressed while recording, it ends the recording; otherwise it
    // starts one. Released after a hold of HoldMs or more, it ends the recording; released
    // sooner, the recording goes on until the learner has spoken and fallen silent.
    Q_INVOKABLE void pressRecord();
    Q_INVOKABLE void releaseRecord();
    static constexpr int HoldMs = 400;
    Q_INVOKABLE void playRecording();
    Q_INVOKABLE void next() { MoveNext(); }

    [[nodiscard]] bool canPractise() const { return m_canPractise; }
    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] Verdict verdict() const { return m_verdict; }
    [[nodiscard]] QString heard() const { return m_heard; }
    [[nodiscard]] bool isChecked() const;
    [[nodiscard]] bool hasRecording() const { return !m_recording.isEmpty(); }
    [[nodiscard]] bool isMarkShown() const { return m_isMarkShown; }
    [[nodiscard]] QString transcription() const;
    [[nodiscard]] QVariant picture() const { return m_picture; }
    [[nodiscard]] double level() const { return m_level; }
    // The words the recogniser listens for, in their spoken form.
    [[nodiscard]] QStringList grammar() const { return m_grammar; }
    // From the last sample to the verdict, for the last recording checked.
    [[nodiscard]] double lastVerdictMs() const { return m_lastVerdictMs; }

signals:
    void levelChanged();

private:
    void redraw() override;
    void takeSamples(const QByteArray &pcm);
    // Stops a recording that runs and stops listening to the microphone; nothing otherwise.
    void letGoOfMicrophone();
    // Forgets the last take: its samples, its verdict and the level.
    void clearTake();
    QCoro::Task<> judge(QByteArray pcm);
    QCoro::Task<> showMark();
    void notSupported();

    QPointer<AudioInput> m_input;
    QPointer<SpeechRecogniser> m_recogniser;
    AudioPlayer *m_player = nullptr;
    bool m_canPractise = true;
    Phase m_phase = Phase::Preparing;
    Verdict m_verdict = Verdict::None;
    QString m_heard;
    QStringList m_grammar;
    QByteArray m_recording;
    bool m_untilSilence = false;
    bool m_pressStops = false;
    QElapsedTimer m_pressClock;
    bool m_spoke = false;
    int m_quietMs = 0;
    double m_level = 0.0;
    bool m_isMarkShown = false;
    int m_lastIndex = -1;
    double m_lastVerdictMs = 0.0;
    QVariant m_picture;
};

using DictVoiceBinding = ControllerBinding<DictVoiceController>;
