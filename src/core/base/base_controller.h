#pragma once

#include "core/base/screen_controller.h"
#include "core/memory/answer_record.h"
#include "core/services/tts_service.h"
#include "data/models/dictbase_model.h"
#include "data/providers/wordlane_levels_repo.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>

#include <chrono>
#include <optional>

class LearningMemory;

// The state shared by activities that load one content document and quiz the learner on it.
class BaseController : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are created by their route's binding")

    Q_PROPERTY(int starStep READ starStep NOTIFY updated)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY updated)
    Q_PROPERTY(QString contentName READ contentName NOTIFY updated)
    Q_PROPERTY(int rightCount READ rightCount NOTIFY updated)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY updated)
    Q_PROPERTY(bool isAnswered READ isAnswered NOTIFY updated)
    Q_PROPERTY(bool isWrong READ isWrong NOTIFY updated)
    Q_PROPERTY(QString title READ title NOTIFY updated)
    Q_PROPERTY(QString upperTitle READ upperTitle NOTIFY updated)
    Q_PROPERTY(double rating READ rating NOTIFY updated)
    // What the current question asks, as a screen reader says it ("Choose the picture for: CAT");
    // empty where the screen asks nothing. `questionCount` grows with every new question, so a
    // question that asks what the last one asked is announced again.
    Q_PROPERTY(QString task READ task NOTIFY updated)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY updated)
    // News for screen readers that no control on the screen says ("CAT, matched"); the count
    // grows with every piece, so the same news twice is said twice.
    Q_PROPERTY(QString announcement READ announcement NOTIFY announced)
    Q_PROPERTY(int announcementCount READ announcementCount NOTIFY announced)

public:
    explicit BaseController(QObject *parent = nullptr);

    // The content name of an activity route opened without an argument.
    static inline const QString DefaultContentName = QStringLiteral("all_dict");

    [[nodiscard]] int starStep() const { return m_starStep; }
    [[nodiscard]] WordlaneLevelsRepo *repo() const { return m_repo.data(); }
    [[nodiscard]] TtsService *tts() const { return m_tts.data(); }
    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    [[nodiscard]] QString contentName() const { return m_contentName; }
    [[nodiscard]] int rightCount() const { return m_rightCount; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool isAnswered() const { return m_isAnswered; }
    [[nodiscard]] bool isWrong() const { return m_isWrong; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString upperTitle() const { return m_title.toUpper(); }
    // Right answers in a row over the answers that make one star; a step of 0 gives no stars.
    [[nodiscard]] double rating() const;
    [[nodiscard]] virtual QString task() const { return {}; }
    [[nodiscard]] int questionCount() const { return m_questionCount; }
    [[nodiscard]] QString announcement() const { return m_announcement; }
    [[nodiscard]] int announcementCount() const { return m_announcementCount; }

    // Prepares the first question once the content is loaded; does nothing by default.
    virtual QCoro::Task<> onFinishLoad();

    // One star for every minQuiz / 5 right answers in a row, rounded half away from zero;
    // 10 stands in for a missing minQuiz.
    [[nodiscard]] static int starStepFor(std::optional<double> minQuiz);

    // The content name an activity route's argument gives: the text itself, the default when there
    // is no argument, and empty (which no reader accepts) for anything else.
    [[nodiscard]] static QString contentNameFrom(const QVariant &argument);

    // Leaves the current screen and tells the learner its content could not be loaded; the
    // content's name, when given, ends the message.
    static void leaveWithLoadError(const std::optional<QString> &contentName = std::nullopt);

    // Prepares the next question, round, pair or phrase; nothing by default.
    virtual void MoveNext() {}

    // How long a right or wrong mark shows: one second; tests shorten it.
    static void setMarkMs(int ms);
    [[nodiscard]] static std::chrono::milliseconds markSpan();

signals:
    void announced();

protected:
    // Waits while a mark shows; ends early when the screen goes, so callers check their guard.
    QCoro::Task<> waitMark();
    // When a quiz's rating changes with its mark: together with the mark, or once it has gone.
    enum class Scoring { AtOnce, AfterMark };
    // A right answer: the green mark for a second with one more right answer, then the next
    // question. Ends early, preparing nothing, when the screen closes meanwhile.
    QCoro::Task<> showRight(Scoring scoring);
    // A wrong answer: the red mark for a second, and the run of right answers ends. Each wrong
    // answer has its own second; the first to end takes the mark away.
    QCoro::Task<> showWrong(Scoring scoring);
    // Describes what the view draws anew and notifies it.
    virtual void redraw() { update(); }

    // The learning memory hears of every answer. A question starts its clock here and forgets
    // the words missed on the question before; screen readers hear of it with the next update.
    void beginQuestion();
    // Tells screen readers `text` (through the view's announcer).
    void announce(const QString &text);
    // An answer about `text` on the current question. Wrong counts once per word and question,
    // so tapping through the options is one miss; right is Good, or Hard after a miss on the same
    // word of this question. Nothing is recorded without a memory.
    void recordAnswer(const QString &text, bool right, Memory::Exercise exercise,
                      Memory::Kind kind = Memory::Kind::Word);
    // A word shown or spoken without a question (cards, auto-play, explore points).
    void recordSeen(const QString &text, Memory::Exercise exercise);

    // Content bases: look up the services and take the content name from the route argument
    // (a text; no argument means the default). Any other argument leaves the name empty, which
    // no reader accepts, so the screen goes back with the loading error.
    void initContent();
    // Reads the dictionary called `name`; once it is there its name becomes the title, its
    // "minQuiz" the star step, and the screen leaves its loading state. When it cannot be read,
    // the screen goes back with the loading error and the task gives none; it gives none too when
    // the screen closed meanwhile.
    QCoro::Task<std::optional<Dictbase>> loadDictionary(QString name);

    // Reads the content document called `name` with one of the repository's readers. When it
    // cannot be read, the screen goes back with the loading error and the task gives none; it
    // gives none too when the screen closed meanwhile.
    template <class T>
    using DocumentReader = QCoro::Task<std::optional<T>> (WordlaneLevelsRepo::*)(const QString &);
    template <class T> QCoro::Task<std::optional<T>> loadDocument(QString name, DocumentReader<T> read) {
        QPointer<BaseController> self(this);
        QPointer<WordlaneLevelsRepo> repo = m_repo;
        if (!repo)
            co_return std::nullopt;
        auto reading = (repo.data()->*read)(name);
        std::optional<T> document = co_await std::move(reading);
        if (!self || isClosed())
            co_return std::nullopt;
        if (!document)
            leaveWithLoadError(name);
        co_return document;
    }

    int m_starStep = 1;
    // Services live in the registry; a test or the application's end may remove them while an
    // await is pending, so they are held as guarded pointers and checked after every await.
    QPointer<WordlaneLevelsRepo> m_repo;
    QPointer<TtsService> m_tts;
    QPointer<LearningMemory> m_memory;
    int m_currentIndex = 0;
    QString m_contentName;
    int m_rightCount = 0;
    bool m_isLoading = true;
    bool m_isAnswered = false;
    bool m_isWrong = false;
    QString m_title;

private:
    QElapsedTimer m_questionClock;
    int m_questionCount = 0;
    QString m_announcement;
    int m_announcementCount = 0;
    QSet<QString> m_missed;
};
