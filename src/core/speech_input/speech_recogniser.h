#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// What the recogniser made of one recording.
struct Recognition {
    enum class Outcome {
        Heard,        // the word in `words`: one of the grammar's, or one said almost like the practised one
        NotSure,      // speech that fits no word it listens for well enough to name; `words` is the nearest
        NothingHeard, // silence, noise, or speech it could not fit to any word
        Failed,       // the recogniser could not run
    };
    Outcome outcome = Outcome::NothingHeard;
    QString words;
    // The time spent after the last sample arrived until the verdict.
    double decodeMs = 0.0;
    // How much better, per frame of speech (a hundredth of a second), a free run of sounds fits
    // the recording than the word named does, in the decoder's units (its log likelihood, scaled
    // down): 0 when nothing fits better, more the further the speech is from that word.
    double mismatch = 0.0;
    // When a near neighbour of the practised word fitted best: how much better, per frame of
    // speech, in the decoder's path score, than the best reading as the practised word (0
    // otherwise). Below PocketsphinxRecogniser::NeighbourLead the practised word is named.
    double neighbourLead = 0.0;
};

// Names which of a closed list of words was said in a recording of 16 kHz mono 16-bit samples, or
// says that the speech was none of them.
class SpeechRecogniser : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the recogniser's model is installed; cheap, reads no model.
    [[nodiscard]] virtual bool isAvailable() const = 0;
    // Loads the model (once) and gives the entries, in their spoken form, that it can name; the
    // others are missing from its pronouncing dictionary. Empty when the model cannot load.
    virtual QCoro::Task<QStringList> prepare(QStringList entries) = 0;
    // The word of `grammar` said in `pcm`; `grammar` holds spoken forms that prepare() gave. With
    // `practised` (one of them), the words said almost like it are listened for too, so that a
    // near miss is named for what it is ("sheep" for "ship"); a word that sounds exactly like it
    // counts as it.
    virtual QCoro::Task<Recognition> recognise(QByteArray pcm, QStringList grammar, QString practised) = 0;

    // An entry as it is said and compared: lower case, words separated by one space, with the
    // punctuation that is not part of a word dropped ("T-shirt" stays "t-shirt", "Hello!" is "hello").
    [[nodiscard]] static QString spokenForm(const QString &entry);
};

// The recogniser on pocketsphinx with a US English model, found in WORDLANE_SPEECH_MODEL, in
// the folder the build was configured with, or in the usual places of the system's package.
class PocketsphinxRecogniser : public SpeechRecogniser {
    Q_OBJECT

public:
    explicit PocketsphinxRecogniser(QObject *parent = nullptr);
    ~PocketsphinxRecogniser() override;

    // The model folder (holding "en-us/mdef" and "cmudict-en-us.dict"); empty when none is found.
    [[nodiscard]] static QString findModel();

    [[nodiscard]] bool isAvailable() const override { return !m_model.isEmpty(); }
    QCoro::Task<QStringList> prepare(QStringList entries) override;
    QCoro::Task<Recognition> recognise(QByteArray pcm, QStringList grammar, QString practised) override;

    // A word whose mismatch is above this is not named: the speech was something else. Measured
    // with bench_recognition on our words said by espeak-ng.
    static constexpr double MismatchLimit = 25;
    // A neighbour of the practised word ("sheep" for "ship") is named only when it fits better than
    // the practised word by more than this, per frame of speech: a learner who says the word well
    // must not lose it to a neighbour the model hears almost as well. Measured the same way.
    static constexpr double NeighbourLead = 5.0;

    struct Engine;

private:
    QString m_model;
    // Shared with the work on the worker thread, which may outlive this object.
    std::shared_ptr<Engine> m_engine;
};
