// The editor of a learner's own list, as the learner uses it: words typed, pasted or imported,
// filled in offline, changed, saved and kept however the screen is left.

#include "app_fixture.h"
#include "core/navigation/route_names.h"
#include "core/own_words/emoji_picture.h"
#include "data/providers/own_lists.h"
#include "modules/my_words/word_list_controller.h"

#include <QFile>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTest>
#include <QTimer>

namespace {
// A controller without behaviour of its own: init() opens it first, so that back() in a test has a
// screen beneath the editor to return to.
struct Stub : ScreenController {};

// Flattens a list to "name|translation" strings, taking only the first translation, so that a
// whole list can be compared at once. A word without a translation keeps its bar, as in "cat|". A
// missing list and a list without items both come out empty, so tests that must tell them apart
// check the optional first.
QStringList stored(const std::optional<Dictbase> &list) {
    QStringList out;
    for (const DictItem &item : list ? list->items.value_or(QList<DictItem>()) : QList<DictItem>()) {
        QString translation;
        if (item.translates && !item.translates->isEmpty())
            translation = item.translates->first().name;
        out << item.name + QLatin1Char('|') + translation;
    }
    return out;
}

// The units are copied in the machine's own byte order, which agrees with the FF FE mark on a
// little-endian machine. The length is doubled because size() counts 16-bit units, not bytes.
QByteArray utf16WithBom(const QString &text) {
    QByteArray out("\xFF\xFE", 2);
    out.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return out;
}
} // namespace

class TestWordListEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<ServicesFixture> env;
    // Set by create() in init(); open(), the reads from the store and the damaged document's path
    // all go by it.
    QString id;

    // Each call makes a new Store over the fixture's content directory, so a test reads the list
    // back from there and not from the editor.
    [[nodiscard]] OwnLists::Store store() const { return OwnLists::Store(env->contentDir()); }

    // Opens the list named by id and waits up to ten seconds for loading to end. Null means either
    // that another controller is current or that loading took too long, so callers check the
    // pointer before using it. A list that failed to load still gives an editor, which the damaged
    // list test depends on. The tests do not touch the pointer after nav->back().
    WordListController *open() {
        env->openController(RouteName::MyWordList, &WordListBinding::dependencies, id);
        auto *editor = qobject_cast<WordListController *>(env->nav->currentController());
        if (!editor || !QTest::qWaitFor([editor] { return !editor->isLoading(); }, 10'000))
            return nullptr;
        return editor;
    }
    // True at once when the editor is not busy, so it proves something only after a call that has
    // already made the editor busy, or together with another check. The two minutes leave room for
    // the ten thousand lines.
    static bool idle(WordListController *editor) {
        return QTest::qWaitFor([editor] { return !editor->isBusy(); }, 120'000);
    }
    // Becoming idle is not enough: a save that ends with changes still pending counts as failed.
    static bool saved(WordListController *editor) {
        editor->Save();
        return idle(editor) && !editor->hasChanges();
    }

private slots:
    // Runs before each test and each data row, so every one starts from a new fixture and a new,
    // empty list. The fixture has no server, so the words must be filled in offline. An empty
    // string from create() means success.
    void init() {
        ServicesFixture::Options options;
        options.server = ServicesFixture::Server::None;
        env = std::make_unique<ServicesFixture>(options);
        env->openController("/bottom", [] { return std::make_unique<Stub>(); });
        QVERIFY(store().create(QStringLiteral("Friday"), &id).isEmpty());
    }
    void cleanup() { env.reset(); }

    // What is typed, pasted or imported becomes the stored list; lines that cannot be added stay
    // in the box to be mended, each with its reason.
    void inputsBecomeTheStoredList_data() {
        QTest::addColumn<QString>("fileName"); // empty: pasted into the box
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("leftInBox");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<bool>("isError");

        // The newline after apple does not open a fifth line, so only the blank third one is
        // reported as skipped. The editor supplies translations for dog and apple, while cat is
        // stored without one.
        QTest::newRow("typed, one a line")
            << QString() << QByteArray("cat\ndog\n\n  apple  \n")
            << QStringList{"cat|", "dog|собака", "apple|яблоко"} << QString()
            << QStringList{"Words added: 3.", "Empty lines skipped: 1."} << false;
        // A translation that came with the word is kept, while bank, which came without one, has
        // its own filled in.
        QTest::newRow("pasted from a table, with translations")
            << QString() << QString::fromUtf8("cat\tкошка\r\nbank\r\n").toUtf8()
            << QStringList{"cat|кошка", "bank|банк"} << QString() << QStringList{"Words added: 2."} << false;
        QTest::newRow("a duplicate in another case")
            << QString() << QByteArray("cat\nCat \ndog") << QStringList{"cat|", "dog|собака"}
            << QStringLiteral("Cat ")
            << QStringList{"Lines not added: 1.", "line 2: “Cat” is already in the list"} << true;
        QTest::newRow("a word of 200 characters")
            << QString() << (QByteArray(200, 'x') + "\ndog") << QStringList{"dog|собака"}
            << QString(200, QLatin1Char('x')) << QStringList{"line 1: longer than 100 characters"} << true;
        // A \x escape takes in every hex digit that follows, and t is not one, so the word is c,
        // a, the control character, t.
        QTest::newRow("control characters")
            << QString() << QByteArray("ca\x07t\ndog") << QStringList{"dog|собака"}
            << QStringLiteral("ca\x07t") << QStringList{"line 1: it holds control characters"} << true;
        QTest::newRow("a UTF-16 file")
            << QStringLiteral("words.txt") << utf16WithBom(QString::fromUtf8("house\tдом\nbook\n"))
            << QStringList{"house|дом", "book|книга"} << QString() << QStringList{"Words added: 2."} << false;
        // The header row is not counted as a word, so three rows give two. The comma inside quotes
        // stays in the translation, and each doubled quote becomes a single one.
        QTest::newRow("a CSV with quotes and commas")
            << QStringLiteral("words.csv")
            << QString::fromUtf8("english,russian\n\"look after\",\"присматривать, заботиться\"\n\"say "
                                 "\"\"hi\"\"\",привет\n")
                   .toUtf8()
            << QStringList{"look after|присматривать, заботиться", "say \"hi\"|привет"} << QString()
            << QStringList{"Words added: 2."} << false;
        // In UTF-8 the byte F1 must be followed by a continuation byte, and EE is not one. The
        // readable "dog" before it is not kept either: nothing is stored and nothing goes into the
        // box.
        QTest::newRow("a Windows-1251 file is refused whole")
            << QStringLiteral("words.csv") << QByteArray("dog,\xF1\xEE\xE1\xE0\xEA\xE0\n") << QStringList{}
            << QString() << QStringList{"The file is not UTF-8 or UTF-16 text (line 1)."} << true;
    }
    void inputsBecomeTheStoredList() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, input);
        QFETCH(QStringList, expected);
        QFETCH(QString, leftInBox);
        QFETCH(QStringList, said);
        QFETCH(bool, isError);
        WordListController *editor = open();
        QVERIFY(editor);
        if (fileName.isEmpty()) {
            editor->SetPasteText(QString::fromUtf8(input));
            QVERIFY(editor->canAdd());
            editor->AddPasted();
        } else {
            const QString path = env->root() + QLatin1Char('/') + fileName;
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(input);
            // Closing writes out what QFile still buffers; without it the import could read a
            // short or empty file.
            file.close();
            editor->ImportFile(QUrl::fromLocalFile(path));
        }
        // The message is awaited before idle(), because idle() would also pass if the work had not
        // begun yet.
        QVERIFY(QTest::qWaitFor([editor] { return editor->messageSerial() > 0; }, 60'000));
        QVERIFY(idle(editor));
        // One message can hold several of these sentences, so each is looked for on its own.
        for (const QString &text : said)
            QVERIFY2(editor->message().contains(text), qPrintable(editor->message()));
        QCOMPARE(editor->messageIsError(), isError);
        QCOMPARE(editor->pasteText(), leftInBox);
        QVERIFY(saved(editor));
        QCOMPARE(stored(store().read(id)), expected);
    }

    // Each word comes filled in: its transcription, its translations on offer and a picture,
    // which is drawn beside the list when it is saved.
    void wordsAreFilledInAndTheirPicturesDrawn() {
        WordListController *editor = open();
        QVERIFY(editor);
        editor->SetPasteText(QString::fromUtf8("cat\nbank"));
        editor->AddPasted();
        // Two rows alone would not do, since they may be there before their details are; the
        // editor must have finished its work too.
        QVERIFY(QTest::qWaitFor([editor] { return editor->words()->rowCount() == 2 && !editor->isBusy(); },
                                60'000));
        const OwnWord cat = *editor->words()->at(0);
        QCOMPARE(cat.transcription, QStringLiteral("kæt"));
        QCOMPARE(cat.emoji, QString::fromUtf8("🐈"));
        const OwnWord bank = *editor->words()->at(1);
        // Only the order of the first two offers is checked, so more may follow. The first offer
        // is also the one chosen as the translation.
        QCOMPARE(bank.translationOffers.mid(0, 2), QStringList({"банк", "банка"}));
        QCOMPARE(bank.translation, QStringLiteral("банк"));
        QVERIFY(saved(editor));
        const std::optional<Dictbase> list = store().read(id);
        QVERIFY(list);
        QCOMPARE(list->items->at(0).transcription, QStringLiteral("kæt"));
        const QString picture = list->items->at(0).image.value_or(QString());
        QCOMPARE(EmojiPicture::emojiOf(picture), QString::fromUtf8("🐈"));
        // The stored path is joined directly to the content directory. A missing or undecodable
        // file would give a null image of size 0 by 0, so the size also shows that the picture was
        // written.
        QImage drawn(env->contentDir() + picture);
        QCOMPARE(drawn.size(), QSize(EmojiPicture::Size, EmojiPicture::Size));
    }

    // Changes made before saving are what is stored; leaving with changes unsaved stores them too.
    void editsAreStoredAndLeavingKeepsThem() {
        WordListController *editor = open();
        QVERIFY(editor);
        editor->SetPasteText(QStringLiteral("cat\ndog\napple"));
        editor->AddPasted();
        QVERIFY(QTest::qWaitFor([editor] { return editor->words()->rowCount() == 3 && !editor->isBusy(); },
                                60'000));
        // The outer spaces must be gone by the time the list is stored, as "cat|кошка" below
        // expects.
        editor->SetTranslation(0, QString::fromUtf8("  кошка  "));
        editor->SetTranscription(1, QStringLiteral("dɔɡ"));
        // The index of the last picture choice, which stands for no picture: with five choices it
        // would be 4. The stored image then begins with "/fake" instead of naming a drawn one.
        const int none = int(editor->words()
                                 ->data(editor->words()->index(1), WordListModel::PictureChoicesRole)
                                 .toStringList()
                                 .size()) -
                         1;
        editor->SetPicture(1, none);
        editor->RemoveWord(2);
        editor->RemoveWord(7); // no such row: nothing happens
        QVERIFY(editor->hasChanges());
        // Save() is not called here. The list is read directly afterwards, so the changes must be
        // stored by the time back() returns.
        env->nav->back();

        const std::optional<Dictbase> list = store().read(id);
        QCOMPARE(stored(list), QStringList({"cat|кошка", "dog|собака"}));
        QCOMPARE(list->items->at(1).transcription, QStringLiteral("dɔɡ"));
        QVERIFY(list->items->at(1).image->startsWith(QStringLiteral("/fake")));
    }

    // Ten thousand lines are filled in batch after batch: the progress moves, the window keeps
    // answering, and every word is there at the end.
    void tenThousandLinesShowProgressAndStayResponsive() {
        WordListController *editor = open();
        QVERIFY(editor);
        QStringList lines;
        for (int i = 0; i < 10'000; ++i)
            lines << QStringLiteral("item %1").arg(i);
        editor->SetPasteText(lines.join(QLatin1Char('\n')));
        QList<double> progress;
        // Connected before the words are added, so that the first batch is recorded too.
        connect(editor, &WordListController::settled, this,
                [&progress, editor] { progress << editor->progress(); });
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        // The timer can fire only when the event loop gets control, so its ticks measure how often
        // the window could have answered.
        ticker.start(10);
        editor->AddPasted();
        // Checked before any event is handled: the editor must be busy as soon as AddPasted()
        // returns, or the idle() below would pass at once.
        QVERIFY(editor->isBusy());
        QVERIFY(!editor->canEdit());
        QVERIFY(idle(editor));
        ticker.stop();
        QCOMPARE(editor->words()->rowCount(), 10'000);
        // At least one signal for each full batch: a Batch of 200, say, would need 50. The values
        // may repeat but must not fall, and the last must be exactly 1.
        QVERIFY(progress.size() >= 10'000 / WordListController::Batch);
        QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));
        QCOMPARE(progress.last(), 1.0);
        // The event loop ran between batches, many times over.
        QVERIFY2(ticks >= 10'000 / WordListController::Batch / 2, qPrintable(QString::number(ticks)));
        QVERIFY(saved(editor));
        QCOMPARE(store().read(id)->items->size(), 10'000);
        QCOMPARE(store().read(id)->items->last().name, QStringLiteral("item 9999"));
    }

    // Leaving while the words are being filled in keeps every word: those not filled in yet are
    // stored as they were given.
    void leavingWhileFillingKeepsEveryWord() {
        WordListController *editor = open();
        QVERIFY(editor);
        QStringList lines;
        for (int i = 0; i < 3000; ++i)
            lines << QStringLiteral("thing %1\tвещь").arg(i);
        editor->SetPasteText(lines.join(QLatin1Char('\n')));
        QSignalSpy batches(editor, &WordListController::settled);
        editor->AddPasted();
        // Returns at the first signal, while later batches are still to come. The busy check after
        // it would fail if all 3000 lines fitted into one batch.
        QVERIFY(batches.wait(30'000));
        QVERIFY(editor->isBusy());
        env->nav->back();
        const std::optional<Dictbase> list = store().read(id);
        QVERIFY(list);
        QCOMPARE(list->items->size(), 3000);
        QCOMPARE(stored(list).last(), QString::fromUtf8("thing 2999|вещь"));
    }

    // A list that cannot be read says why, offers no editing and is never written over.
    void aDamagedListIsShownAndLeftAlone() {
        const QString path = OwnLists::documentPath(env->contentDir(), id);
        QFile file(path);
        // Replaces the good document made in init() with JSON that breaks off inside its array.
        // This must happen before open(), which loads it.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{\"name\": \"Friday\", \"items\": [");
        file.close();
        WordListController *editor = open();
        QVERIFY(editor);
        QVERIFY(editor->loadError().startsWith(QStringLiteral("The list cannot be read")));
        QVERIFY(!editor->canEdit());
        // Adding, saving and leaving are each tried, as any of them could write the document; the
        // bytes must be the same afterwards.
        editor->SetPasteText(QStringLiteral("cat"));
        editor->AddPasted();
        editor->Save();
        env->nav->back();
        QFile again(path);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("{\"name\": \"Friday\", \"items\": ["));
    }
};

QTEST_MAIN(TestWordListEditor)
#include "tst_word_list_editor.moc"
