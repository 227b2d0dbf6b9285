// The review session on our own content, end to end: the words the memory says are due, asked by
// the quizzes in rounds, the count on home going down; and "weak words first" on and off.

#include "../activities/quiz_fixture.h"
#include "core/memory/memory_database.h"
#include "core/memory/word_key.h"
#include "core/services/loc_service.h"
#include "data/providers/own_lists.h"
#include "modules/activities/dict_sel_single/dict_sel_single_controller.h"
#include "modules/activities/dict_sel_tf/dict_sel_tf_controller.h"
#include "modules/activities/dict_write/dict_write_controller.h"
#include "modules/home/home_controller.h"
#include "modules/review/review_controller.h"

#include <QCoro/QCoroTask>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {
constexpr qint64 MinuteMs = 60'000;
// A fixed instant, so the due times in these tests do not depend on the day or hour of the run.
const qint64 Start = QDateTime(QDate(2026, 4, 6), QTime(7, 30), Qt::UTC).toMSecsSinceEpoch();
const QString BuiltContent = QStringLiteral(WORDLANE_BINARY_DIR "/content/server");

// Null while the controller on screen is of another type, so callers poll with QTRY_VERIFY and
// test the pointer before they use it.
template <class T> T *current() {
    return qobject_cast<T *>(Navigator::instance()->currentController());
}

// Answers the question on screen right, as a quick learner does.
void answerRight(DictBaseController *quiz) {
    // The cast finds out which quiz is open, since each takes its answer through a different
    // method. If review rounds gain another quiz, it needs a branch here or the last one fails the
    // test.
    if (auto *single = qobject_cast<DictSelSingleController *>(quiz)) {
        single->CheckAnswer(single->currentIndex());
    } else if (auto *tf = qobject_cast<DictSelTfController *>(quiz)) {
        tf->answer(tf->isTrue());
    } else if (auto *write = qobject_cast<DictWriteController *>(quiz)) {
        const DictItem *item = write->currentItem();
        // The spelling to type is nameAnswer, or name where that is not set. A tile may hold
        // several characters, and they are typed one at a time.
        for (const QString &tile : AnswerLetter::splitSpelling(item->nameAnswer.value_or(item->name)))
            for (const QChar c : tile)
                write->typeCharacter(QString(c));
    } else {
        QFAIL("a review round in a quiz this test does not answer");
    }
}
} // namespace

// The tests share one hand-moved clock, m_now. Time stands still unless a test changes it, so a
// word becomes due or stops being due only through a step written in the test.
class TestReview : public QObject {
    Q_OBJECT

    qint64 m_now = Start;

private slots:
    void init() {
        m_now = Start;
        // The function reads m_now at every call, so a later change to m_now takes effect without
        // setting the clock again.
        LearningMemory::setClock([this] { return m_now; });
        BaseController::setMarkMs(Quiz::MarkMs);
    }
    void cleanup() {
        // The clock function points at this object and is set statically, so it is taken away
        // after each test. The random source is cleared too, even when a test stopped halfway.
        LearningMemory::setClock({});
        RandomDraw::setSource({});
    }

    void reviewsTheDueWordsMostOverdueFirst() {
        ServicesFixture::Options options;
        options.server = ServicesFixture::Server::None;
        options.contentDir = BuiltContent;
        options.memory = true;
        AppFixture env(options);
        QVERIFY(env.isValid());
        env.config->setIsFirstRun(false);

        // Twelve words of the lessons answered a minute apart: the first is the most overdue.
        // A phrase and a word only seen on a card are remembered but never due.
        std::optional<Dictbase> all = QCoro::waitFor(env.repo->getDict(QStringLiteral("all_dict")));
        QVERIFY(all && all->items);
        QStringList words;
        // Takes the first twelve names of three or more characters made of letters alone; a name
        // with a space or hyphen is passed over.
        for (const DictItem &item : std::as_const(*all->items)) {
            if (item.name.size() >= 3 &&
                std::all_of(item.name.cbegin(), item.name.cend(), [](QChar c) { return c.isLetter(); }))
                words << item.name;
            if (words.size() == 12)
                break;
        }
        QCOMPARE(words.size(), 12);
        QSignalSpy recorded(env.memory, &LearningMemory::recorded);
        for (const QString &word : std::as_const(words)) {
            env.memory->recordAnswer(word, Memory::Kind::Word, Memory::Exercise::Matching, true,
                                     Fsrs::Rating::Good, 800);
            // The answers fall at Start, Start + 1 min, up to Start + 11 min. With the same rating
            // for each, the order of answering is also the order of falling due.
            m_now += MinuteMs;
        }
        env.memory->recordAnswer(QStringLiteral("I am here."), Memory::Kind::Phrase,
                                 Memory::Exercise::PhraseGaps, true, Fsrs::Rating::Good, 800);
        env.memory->recordSeen(QStringLiteral("zebra"), Memory::Kind::Word, Memory::Exercise::FlashCards);
        // 12 words, the phrase and the word only seen make 14. The count is polled, so the test
        // goes on only when all of them have been recorded.
        QTRY_COMPARE(env.memory->wordCount(), 14);
        // The first word's answer is now 30 minutes old and the twelfth's 19, which is long enough
        // for all twelve to be due.
        m_now = Start + 30 * MinuteMs;

        QVERIFY(env.start());
        QTRY_VERIFY(current<HomeController>() && current<HomeController>()->isReady());
        auto *home = current<HomeController>();
        QTRY_COMPARE(home->dueCount(), 12);
        QCOMPARE(home->reviewText(), QStringLiteral("Review: 12"));
        QTRY_VERIFY(AppFixture::screenItem(QStringLiteral("homeReview")));
        QVERIFY(AppFixture::screenItem(QStringLiteral("homeReview"))->isVisible());
        home->OpenReview();

        QTRY_VERIFY(current<ReviewController>() && !current<ReviewController>()->isLoading());
        // A QPointer turns null if the controller is destroyed; the check after the last round
        // uses this to show that the review screen lived on beneath the quizzes.
        QPointer<ReviewController> review = current<ReviewController>();
        QCOMPARE(review->statusText(), QStringLiteral("Words to review: 12"));
        review->Start();

        QStringList asked;
        QStringList rounds;
        int left = 12;
        while (asked.size() < 12) {
            QTRY_VERIFY(current<DictBaseController>() && !current<DictBaseController>()->isLoading());
            QPointer<DictBaseController> quiz = current<DictBaseController>();
            QVERIFY(quiz->isReviewRound());
            // A round is told by its route plus the address of its controller, so the questions of
            // one quiz add a single entry: 12 words in fives give 5, 5 and 2, three entries.
            if (rounds.isEmpty() ||
                rounds.last() != env.nav->currentRoute() + QString::number(quintptr(quiz.data())))
                rounds << env.nav->currentRoute() + QString::number(quintptr(quiz.data()));
            // Copied before answering, because the answer may move the quiz on or end it, and the
            // name is compared again below.
            const QString word = quiz->currentItem()->name;
            asked << word;
            answerRight(quiz);
            --left;
            // Each answer leaves the due words at once, and the next question or round follows.
            QTRY_COMPARE(env.memory->dueCount(m_now), left);
            // The answer that ends a round can destroy the quiz, so the null test must come first.
            // Otherwise the quiz stays and has to show a different word.
            QTRY_VERIFY2(!quiz || quiz->currentItem()->name != word,
                         qPrintable(asked.join(",") + " " + env.nav->currentRoute()));
        }
        QCOMPARE(asked, words);
        // Rounds of five words, each in another quiz.
        QCOMPARE(rounds.size(), 3);
        // Only the start is compared, as the controller's address follows the route in each entry.
        QVERIFY(rounds[0].startsWith(RouteName::DictSelSingle));
        QVERIFY(rounds[1].startsWith(RouteName::DictSelTf));
        QVERIFY(rounds[2].startsWith(RouteName::DictWrite));

        QTRY_COMPARE(env.nav->currentRoute(), RouteName::Review);
        QVERIFY(review);
        QVERIFY(!review->canStart());
        QVERIFY2(review->statusText().startsWith(LocService::I()->Review_Done() + QLatin1Char(' ') +
                                                 QStringLiteral("The next word to review is due ")),
                 qPrintable(review->statusText()));
        env.nav->back();
        QTRY_COMPARE(home->dueCount(), 0);
        QVERIFY(!home->hasReview());
    }

    // The learner's own words are remembered like ours and come up for review with them.
    void reviewsTheLearnersOwnWords() {
        ServicesFixture::Options options;
        options.server = ServicesFixture::Server::None;
        options.memory = true;
        AppFixture env(options);
        QVERIFY(env.isValid());
        // The list is in place before the application starts. Of its three words "harbour" is
        // never answered, so it must not be counted as due.
        env.writeDocument(OwnLists::Folder, QStringLiteral("00000000000000e1"),
                          ServicesFixture::dictionary(QStringLiteral("Friday"),
                                                      {"anchor|якорь", "harbour|гавань", "sail|парус"}));
        QSignalSpy recorded(env.memory, &LearningMemory::recorded);
        // "Sail" is answered with a capital while the list has "sail"; the count of 2 below holds
        // only if the two are matched.
        for (const char *word : {"anchor", "Sail", "lighthouse"})
            env.memory->recordAnswer(QString::fromLatin1(word), Memory::Kind::Word,
                                     Memory::Exercise::Matching, true, Fsrs::Rating::Good, 800);
        QTRY_COMPARE(env.memory->wordCount(), 3);
        m_now = Start + 30 * MinuteMs;

        QVERIFY(env.start(RouteName::NotFound));
        env.nav->toNamed(RouteName::Review);
        QTRY_VERIFY(current<ReviewController>() && !current<ReviewController>()->isLoading());
        // "lighthouse" is in no list this learner has: it cannot be asked.
        QCOMPARE(current<ReviewController>()->dueCount(), 2);
        current<ReviewController>()->Start();
        QTRY_VERIFY(current<DictBaseController>() && !current<DictBaseController>()->isLoading());
        // The clock did not move between the answers, so both words are equally overdue and either
        // may be asked first.
        QVERIFY(QStringList({"anchor", "sail"}).contains(current<DictBaseController>()->currentItem()->name));
    }

    // What the memory cannot do reaches the learner as a message, in the interface's language.
    void tellsTheLearnerWhatTheMemoryCannotDo_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("an unreadable file")
            << QByteArray("not a memory at all\n").repeated(100)
            << "Your answer history could not be read. It was kept as memory.unreadable-";
        // "newer" is not the file's content but a mark: the test body sees it and builds a real
        // database with a raised version number.
        QTest::newRow("a newer build's file")
            << QByteArray("newer") << "Your answer history was written by a newer Wordlane";
    }
    void tellsTheLearnerWhatTheMemoryCannotDo() {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        ServicesFixture::Options options;
        options.server = ServicesFixture::Server::None;
        AppFixture env(options);
        env.config->setIsFirstRun(false);
        const QString path = env.memory->filePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (file == "newer") {
            {
                // The inner block ends this object before the same file is opened through a second
                // connection.
                MemoryDatabase database(path);
                QCOMPARE(database.open(Start), MemoryDatabase::Opened::Fresh);
            }
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            // The 7 must stay above the version this build writes; once the build reaches it, the
            // file no longer counts as newer and this row fails.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 7"));
            db.close();
            // Qt wants no handle left on a connection when it is removed, so db is emptied first.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("newer"));
        } else {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        QVERIFY(env.start(RouteName::NotFound));
        // The spy has to listen before the memory starts, since opening the file is what brings up
        // the message.
        QSignalSpy shown(env.nav, &Navigator::snackbarShown);
        env.memory->start();
        QTRY_COMPARE(shown.size(), 1);
        QVERIFY2(shown.at(0).at(1).toString().startsWith(message), qPrintable(shown.at(0).at(1).toString()));
    }

    // With "weak words first" a quiz asks the word least likely to be recalled (never the same
    // twice in a row); off, its draws are exactly those it makes without a memory.
    void weakWordsFirst() {
        auto env = Quiz::makeFixture(true);
        auto *memory = env->memory;
        for (const char *word : {"w0", "w1", "w2", "w3", "w4"})
            memory->recordAnswer(QString::fromLatin1(word), Memory::Kind::Word,
                                 Memory::Exercise::SingleChoice, true, Fsrs::Rating::Good, 500);
        memory->recordAnswer(QStringLiteral("w1"), Memory::Kind::Word, Memory::Exercise::SingleChoice, false,
                             Fsrs::Rating::Again, 500);
        // Waits until both answers to w1 are stored; until a state exists, the default one stands
        // in.
        QTRY_COMPARE(memory->state(QStringLiteral("w1")).value_or(Memory::WordState()).card.reps, 2);
        m_now += 30 * MinuteMs;

        // Never answered (w5) comes first, then the word missed (w1), then w5 again.
        env->config->setIsWeakFirst(true);
        auto *weak =
            Quiz::open<DictSelSingleController>(*env, RouteName::DictSelSingle, QStringLiteral("w6"));
        QVERIFY(weak);
        QStringList weakFirst;
        // The questions are skipped, not answered, so the ranking stays as it was: w5 is weakest,
        // may not follow itself, gives way to w1, and then leads again.
        for (int i = 0; i < 4; ++i) {
            weakFirst << weak->currentItem()->name;
            weak->MoveNext();
        }
        QCOMPARE(weakFirst, QStringList({"w5", "w1", "w5", "w1"}));
        env->nav->back();

        // Off: the same draws with the memory as without it.
        env->config->setIsWeakFirst(false);
        auto draws = [&env] {
            int n = 0;
            // A counted sequence replaces chance: for k = 6 it gives 3, 4, 5, 0. It restarts with
            // each call of draws, so one draw more or less in either run would shift the words
            // after it.
            RandomDraw::setSource([&n](int k) { return (n++ * 7 + 3) % k; });
            auto *c =
                Quiz::open<DictSelSingleController>(*env, RouteName::DictSelSingle, QStringLiteral("w6"));
            QStringList drawn;
            // If the quiz did not open, the list stays empty, and the size check below keeps two
            // empty lists from passing as equal.
            for (int i = 0; c && i < 12; ++i) {
                drawn << c->currentItem()->name + QString::number(c->answerIndexes().size());
                c->MoveNext();
            }
            env->nav->back();
            // The source refers to the local n, so it must be gone before this function returns.
            RandomDraw::setSource({});
            return drawn;
        };
        const QStringList with = draws();
        // A memory that never opened is no memory.
        ServiceRegistry::global().put(
            std::make_unique<LearningMemory>(env->root() + QStringLiteral("/none")));
        QCOMPARE(with.size(), 12);
        QCOMPARE(with, draws());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestReview)
#include "tst_review.moc"
