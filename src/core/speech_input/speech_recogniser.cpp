#include "speech_recogniser.h"

#include "build_config.h"

#include <QCoroFuture>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <ckd_alloc.h>
#include <fsg_model.h>
#include <jsgf.h>
#include <pocketsphinx.h>

#include <mutex>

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
    // The words the decoder's search was last built from; the same list asks for no rebuild.
    QStringList grammarWords;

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
        if (failed)
            qWarning() << "Wordlane: the speech model in" << model << "cannot be loaded";
        return decoder != nullptr;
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
        const bool set = fsg && ps_set_fsg(decoder, "words", fsg) == 0 && ps_set_search(decoder, "words") == 0;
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

QCoro::Task<Recognition> PocketsphinxRecogniser::recognise(QByteArray pcm, QStringList grammar) {
    if (m_model.isEmpty())
        co_return Recognition{Recognition::Outcome::Failed, {}, 0.0};
    std::shared_ptr<Engine> engine = m_engine;
    QFuture<Recognition> decoding = QtConcurrent::run([engine, pcm, grammar] {
        QElapsedTimer clock;
        clock.start();
        std::lock_guard lock(engine->mutex);
        Recognition result{Recognition::Outcome::Failed, {}, 0.0};
        if (engine->ready() && engine->useGrammar(grammar) && ps_start_utt(engine->decoder) == 0) {
            const auto *samples = reinterpret_cast<const int16 *>(pcm.constData());
            ps_process_raw(engine->decoder, samples, static_cast<size_t>(pcm.size() / 2), FALSE, TRUE);
            ps_end_utt(engine->decoder);
            int32 score = 0;
            const char *hypothesis = ps_get_hyp(engine->decoder, &score);
            const QString heard = hypothesis ? QString::fromUtf8(hypothesis).simplified() : QString();
            result.outcome = heard.isEmpty() ? Recognition::Outcome::NothingHeard : Recognition::Outcome::Heard;
            result.words = heard;
        }
        result.decodeMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        return result;
    });
    Recognition result = co_await decoding;
    co_return result;
}
