#pragma once

#include "core/base/screen_controller.h"
#include "data/models/dictbase_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <QPointer>
#include <QStringList>

#include <memory>

class LearningMemory;
class WordlaneLevelsRepo;

// The review session: the words the learning memory says are due, most overdue first, asked in
// rounds of a few words by the quizzes themselves (single choice, true or false, letter writing,
// and pronunciation where the recogniser is there), each round over a generated dictionary of
// the round's words and others offered beside them. When a round is done the next one opens by
// itself; when nothing is due the screen says when the next word will be.
class ReviewController : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    Q_PROPERTY(bool isLoading READ isLoading NOTIFY updated)
    Q_PROPERTY(int dueCount READ dueCount NOTIFY updated)
    Q_PROPERTY(bool canStart READ canStart NOTIFY updated)
    Q_PROPERTY(QString statusText READ statusText NOTIFY updated)

public:
    // The quizzes a round can be; pronunciation only with a recogniser that has its model.
    enum class RoundKind { SingleChoice, TrueFalse, LetterWriting, Pronunciation };
    Q_ENUM(RoundKind)
    static constexpr int WordsPerRound = 5;
    // A round's dictionary holds at least this many words, so that every option of a single
    // choice and the other picture of true or false have words to come from.
    static constexpr int DictionarySize = 8;

    explicit ReviewController(QObject *parent = nullptr);

    void onInit() override;

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] int dueCount() const { return static_cast<int>(m_due.size()); }
    [[nodiscard]] bool canStart() const { return !m_isLoading && !m_due.isEmpty(); }
    [[nodiscard]] QString statusText() const;

    // Opens the next round over the most overdue words.
    Q_INVOKABLE void Start();

    // Whether a word can be spelt from letter tiles in a round: letters, spaces, hyphens and
    // apostrophes only, and not too long for the tiles of a small window.
    [[nodiscard]] static bool canBeSpelt(const QString &word);

private:
    QCoro::Task<> loadWords();
    // Reads the due words again; opens the next round when the one before was finished.
    void refresh();
    void cameBack();
    [[nodiscard]] QList<RoundKind> availableKinds() const;

    QPointer<LearningMemory> m_memory;
    QPointer<WordlaneLevelsRepo> m_repo;
    bool m_isLoading = true;
    // Every word of the downloaded lessons by its memory key.
    QHash<QString, DictItem> m_words;
    Dictbase m_source;
    QStringList m_due;
    int m_rounds = 0;
    std::shared_ptr<bool> m_roundFinished;
    QStringList m_roundKeys;
    // Words of rounds answered to the end: the memory may not have written their last answer
    // yet when the next round is chosen, and they are not asked twice in one session.
    QSet<QString> m_askedInFinishedRounds;
};

using ReviewBinding = ControllerBinding<ReviewController>;
