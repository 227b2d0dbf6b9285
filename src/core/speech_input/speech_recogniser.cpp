#include "core/speech_input/speech_recogniser.h"

#include "core/ext/logging.h"

#include "build_config.h"
#include "core/speech_input/pronouncing_dictionary.h"

#include <QCoroFuture>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <ckd_alloc.h>
#include <fsg_model.h>
#include <jsgf.h>
#include <ngram_model.h>
#include <pocketsphinx.h>

#include <algorithm>
#include <mutex>
#include <optional>

namespace {
// A token the grammar may hold: only what the pronouncing dictionary spells, so that no text
// from a content document can change the grammar's syntax.
const QRegularExpression &tokenPattern() {
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9][a-z0-9'.\\-]*$"));
    return pattern;
}

bool isModel(const QString &dir) {
    return !dir.isEmpty() && QFileInfo::exists(dir + QStringLiteral("/en-us/mdef")) &&
           QFileInfo::exists(dir + QStringLiteral("/cmudict-en-us.dict"));
}

// A word counts as one a learner may say by mistake when the language model gives it at least
// this likelihood (log10 of its share of running English): "cut", "sheep" and "cheer" are in,
// "kut" and "epple" out.
constexpr double CommonWordLog10 = -6.0;
} // namespace

QString SpeechRecogniser::spokenForm(const QString &entry) {
    static const QRegularExpression outside(QStringLiteral("[^\\w'\\-]+"));
    QStringList words = entry.toLower().split(outside, Qt::SkipEmptyParts);
    for (QString &word : words) {
        while (word.startsWith(QLatin1Char('\'')) || word.startsWith(QLatin1Char('-')))
            word.remove(0, 1);
        while (word.endsWith(QLatin1Char('\'')) || word.endsWith(QLatin1Char('-')))
            word.chop(1);
    }
    words.removeAll(QString());
    return words.join(QLatin1Char(' '));
}

// The decoder and what it was last set to; used on worker threads one at a time.
struct PocketsphinxRecogniser::Engine {
    std::mutex mutex;
    QString model;
    cmd_ln_t *config = nullptr;
    ps_decoder_t *decoder = nullptr;
    bool failed = false;
    // Whether the free run of sounds that a word's fit is measured against could be set up.
    bool hasPhoneLoop = false;
    PronouncingDictionary dictionary;
    // The words the decoder's search was last built from; the same list asks for no rebuild.
    QStringList grammarWords;
    // The last word practised and its neighbours.
    QString practised;
    QStringList neighbours;

    ~Engine() {
        if (decoder)
            ps_free(decoder);
        if (config)
            cmd_ln_free_r(config);
    }

    // Loads the model on first use; false when it cannot.
    bool ready() {
        if (decoder)
            return true;
        if (failed)
            return false;
        const QByteArray hmm = QFile::encodeName(model + QStringLiteral("/en-us"));
        const QByteArray dict = QFile::encodeName(model + QStringLiteral("/cmudict-en-us.dict"));
        config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-dict", dict.constData(),
                             "-cmn", "batch", "-logfn", "/dev/null", nullptr);
        decoder = config ? ps_init(config) : nullptr;
        failed = decoder == nullptr;
        if (failed) {
            qCWarning(lcSpeech) << "Wordlane: the speech model in" << model << "cannot be loaded";
            return false;
        }
        if (dictionary.load(model + QStringLiteral("/cmudict-en-us.dict")))
            markCommonWords();
        else
            qCWarning(lcSpeech) << "Wordlane: the pronouncing dictionary in" << model << "cannot be read";
        hasPhoneLoop = setPhoneLoop();
        return true;
    }

    // Only words the model's language model finds common enough count as a learner's near miss:
    // the pronouncing dictionary also spells thousands of names and rare forms.
    void markCommonWords() {
        const QString path = model + QStringLiteral("/en-us.lm.bin");
        logmath_t *logmath = ps_get_logmath(decoder);
        ngram_model_t *words = QFileInfo::exists(path)
                                   ? ngram_model_read(nullptr, QFile::encodeName(path).constData(), NGRAM_AUTO, logmath)
                                   : nullptr;
        if (!words)
            return;
        const int32 limit = logmath_log10_to_log(logmath, CommonWordLog10);
        dictionary.markCommon([words, limit](const char *word) { return ngram_score(words, word, nullptr) >= limit; });
        ngram_model_free(words);
    }

    // A search that takes any run of sounds, each sound one "word" written as the sound's name
    // (upper case, which no word of the dictionary is), at even odds: the yardstick for how well
    // the best word fits. It runs through the same search as the words, so that the two scores
    // compare, and at the same speed.
    bool setPhoneLoop() {
        const QStringList phones = dictionary.phones();
        if (phones.isEmpty())
            return false;
        logmath_t *logmath = ps_get_logmath(decoder);
        const float lw = cmd_ln_float32_r(config, "-lw");
        fsg_model_t *fsg = fsg_model_init("phones", logmath, lw, 2);
        fsg->start_state = 0;
        fsg->final_state = 1;
        const auto odds = static_cast<int32>(logmath_log(logmath, 1.0 / static_cast<double>(phones.size())) * lw);
        for (const QString &phone : phones) {
            const QByteArray name = phone.toUtf8();
            if (ps_add_word(decoder, name.constData(), name.constData(), FALSE) < 0) {
                fsg_model_free(fsg);
                return false;
            }
            const int32 word = fsg_model_word_add(fsg, name.constData());
            fsg_model_trans_add(fsg, 0, 1, odds, word);
            fsg_model_trans_add(fsg, 1, 1, odds, word);
        }
        const bool set = ps_set_fsg(decoder, "phones", fsg) == 0;
        fsg_model_free(fsg);
        return set;
    }

    // What one pass of a search made of the recording: its words, the acoustic score of its path
    // and how many frames of it are speech rather than silence or noise.
    struct Pass {
        QString words;
        qint64 acoustic = 0; // in the decoder's units
        int speechFrames = 0;
        bool ran = false;
    };
    Pass decode(const char *search, const QByteArray &pcm) {
        Pass pass;
        if (ps_set_search(decoder, search) != 0 || ps_start_utt(decoder) != 0)
            return pass;
        const auto *samples = reinterpret_cast<const int16 *>(pcm.constData());
        ps_process_raw(decoder, samples, static_cast<size_t>(pcm.size() / 2), FALSE, TRUE);
        ps_end_utt(decoder);
        pass.ran = true;
        int32 score = 0;
        const char *hypothesis = ps_get_hyp(decoder, &score);
        pass.words = hypothesis ? QString::fromUtf8(hypothesis).simplified() : QString();
        for (ps_seg_t *seg = ps_seg_iter(decoder); seg; seg = ps_seg_next(seg)) {
            int32 acoustic = 0, language = 0, back = 0;
            ps_seg_prob(seg, &acoustic, &language, &back);
            pass.acoustic += acoustic;
            const char *word = ps_seg_word(seg);
            // Silence, fillers and the sentence marks are written <sil>, [NOISE], <s>, </s>.
            if (word && word[0] != '<' && word[0] != '[') {
                int start = 0, end = 0;
                ps_seg_frames(seg, &start, &end);
                pass.speechFrames += end - start + 1;
            }
        }
        return pass;
    }

    // The grammar and, for the word practised, the words a learner says by mistake for it.
    QStringList withNeighbours(const QStringList &grammar, const QString &word) {
        if (word.isEmpty() || !grammar.contains(word))
            return grammar;
        if (word != practised) {
            practised = word;
            neighbours.clear();
            for (const QString &other : dictionary.neighbours(word)) {
                if (knows(other))
                    neighbours << other;
            }
        }
        QStringList all = grammar;
        for (const QString &other : neighbours) {
            if (!all.contains(other))
                all << other;
        }
        return all;
    }

    bool knows(const QString &spoken) {
        const QStringList tokens = spoken.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (tokens.isEmpty())
            return false;
        for (const QString &token : tokens) {
            if (!tokenPattern().match(token).hasMatch())
                return false;
            // The pronunciation comes back as a new string, the caller's to free.
            char *phones = ps_lookup_word(decoder, token.toUtf8().constData());
            if (!phones)
                return false;
            ckd_free(phones);
        }
        return true;
    }

    bool useGrammar(const QStringList &words) {
        if (!grammarWords.isEmpty() && words == grammarWords)
            return true;
        QStringList alternatives;
        for (const QString &word : words) {
            if (knows(word) && !alternatives.contains(word))
                alternatives << word;
        }
        if (alternatives.isEmpty())
            return false;
        const QString text = QStringLiteral("#JSGF V1.0;\ngrammar words;\npublic <word> = %1;\n")
                                 .arg(alternatives.join(QStringLiteral(" | ")));
        // The grammar becomes a finite-state search, as ps_set_jsgf_string would make it, but the
        // parsed grammar is freed here: the library's shortcut keeps it for good.
        jsgf_t *jsgf = jsgf_parse_string(text.toUtf8().constData(), nullptr);
        jsgf_rule_t *rule = jsgf ? jsgf_get_public_rule(jsgf) : nullptr;
        fsg_model_t *fsg =
            rule ? jsgf_build_fsg(jsgf, rule, ps_get_logmath(decoder), cmd_ln_float32_r(config, "-lw")) : nullptr;
        const bool set = fsg && ps_set_fsg(decoder, "words", fsg) == 0;
        if (fsg)
            fsg_model_free(fsg); // the decoder holds its own reference
        if (jsgf)
            jsgf_grammar_free(jsgf);
        if (!set) {
            grammarWords.clear();
            return false;
        }
        grammarWords = words;
        return true;
    }

    // How far, in path score, the best reading of the last pass that names `word` is behind the
    // best reading of all; none when no reading among the best few names it.
    std::optional<qint64> scoreBehind(const QString &word) {
        std::optional<int32> best;
        std::optional<qint64> behind;
        const QByteArray wanted = word.toUtf8();
        int read = 0;
        for (ps_nbest_t *nbest = ps_nbest(decoder); nbest; nbest = ps_nbest_next(nbest)) {
            int32 score = 0;
            const char *hypothesis = ps_nbest_hyp(nbest, &score);
            if (!best)
                best = score;
            if (hypothesis && QByteArray(hypothesis).simplified() == wanted) {
                behind = static_cast<qint64>(*best) - score;
                ps_nbest_free(nbest);
                break;
            }
            if (++read == 50) {
                ps_nbest_free(nbest);
                break;
            }
        }
        return behind;
    }
};

PocketsphinxRecogniser::PocketsphinxRecogniser(QObject *parent)
    : SpeechRecogniser(parent), m_model(findModel()), m_engine(std::make_shared<Engine>()) {
    m_engine->model = m_model;
}

PocketsphinxRecogniser::~PocketsphinxRecogniser() = default;

QString PocketsphinxRecogniser::findModel() {
    const QString chosen = qEnvironmentVariable("WORDLANE_SPEECH_MODEL");
    if (!chosen.isEmpty())
        return isModel(chosen) ? QDir(chosen).absolutePath() : QString();
    const QStringList candidates = {
        QString::fromUtf8(BuildConfig::SpeechModelDir),
        QStringLiteral("/usr/share/pocketsphinx/model/en-us"),
        QStringLiteral("/usr/local/share/pocketsphinx/model/en-us"),
    };
    for (const QString &dir : candidates) {
        if (isModel(dir))
            return dir;
    }
    return {};
}

QCoro::Task<QStringList> PocketsphinxRecogniser::prepare(QStringList entries) {
    if (m_model.isEmpty())
        co_return QStringList();
    std::shared_ptr<Engine> engine = m_engine;
    QFuture<QStringList> loading = QtConcurrent::run([engine, entries] {
        std::lock_guard lock(engine->mutex);
        QStringList known;
        if (!engine->ready())
            return known;
        for (const QString &entry : entries) {
            const QString spoken = spokenForm(entry);
            if (engine->knows(spoken) && !known.contains(spoken))
                known << spoken;
        }
        return known;
    });
    QStringList known = co_await loading;
    co_return known;
}

QCoro::Task<Recognition> PocketsphinxRecogniser::recognise(QByteArray pcm, QStringList grammar, QString practised) {
    if (m_model.isEmpty())
        co_return Recognition{Recognition::Outcome::Failed, {}, 0.0};
    std::shared_ptr<Engine> engine = m_engine;
    QFuture<Recognition> decoding = QtConcurrent::run([engine, pcm, grammar, practised] {
        QElapsedTimer clock;
        clock.start();
        std::lock_guard lock(engine->mutex);
        Recognition result{Recognition::Outcome::Failed, {}, 0.0};
        if (engine->ready() && engine->useGrammar(engine->withNeighbours(grammar, practised))) {
            const Engine::Pass words = engine->decode("words", pcm);
            if (words.ran) {
                result.outcome = Recognition::Outcome::NothingHeard;
                result.words = words.words;
                // A word said exactly as the practised one ("sea" for "see") is the practised one.
                if (!practised.isEmpty() && result.words != practised &&
                    engine->dictionary.soundAlike(result.words, practised))
                    result.words = practised;
                // A neighbour is named only when it fits clearly better than the practised word.
                if (engine->neighbours.contains(result.words) && !grammar.contains(result.words) &&
                    words.speechFrames > 0) {
                    const std::optional<qint64> behind = engine->scoreBehind(practised);
                    result.neighbourLead = behind ? static_cast<double>(*behind) / words.speechFrames : 1e9;
                    if (result.neighbourLead < NeighbourLead)
                        result.words = practised;
                }
            }
            if (!result.words.isEmpty()) {
                result.outcome = Recognition::Outcome::Heard;
                // The word named is only the best of those listened for: a free run of sounds
                // shows how well it fits. Speech far from it was something else.
                const Engine::Pass phones = engine->hasPhoneLoop ? engine->decode("phones", pcm) : Engine::Pass();
                if (phones.ran && words.speechFrames > 0) {
                    result.mismatch = static_cast<double>(std::max<qint64>(0, phones.acoustic - words.acoustic)) /
                                      words.speechFrames;
                    if (result.mismatch > MismatchLimit)
                        result.outcome = Recognition::Outcome::NotSure;
                }
            }
        }
        result.decodeMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        return result;
    });
    Recognition result = co_await decoding;
    co_return result;
}
