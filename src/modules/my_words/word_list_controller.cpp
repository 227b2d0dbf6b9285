/*
 * Edits one word list in memory and writes it back as a dictionary document. load reads the list
 * into m_stored and the model m_words; pasted or imported text is parsed, queued in m_pending,
 * filled in on a worker thread batch by batch and appended to the model. document joins m_stored
 * with the model's words, and write stores the result, called from save on a worker thread or from
 * onClose directly. m_isBusy shuts out editing while a step runs, and m_hasChanges together with
 * m_pending decides whether leaving has to write.
 */
#include "modules/my_words/word_list_controller.h"

#include "core/ext/logging.h"

#include "core/own_words/emoji_picture.h"
#include "core/registry/service_registry.h"
#include "core/services/loc_service.h"
#include "core/services/tts_service.h"
#include "data/providers/own_lists.h"
#include "data/providers/wordlane_levels_repo.h"

#include <QCoroFuture>
#include <QFile>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

// Named, not anonymous: the coroutines' frames hold these types.
namespace WordListWork {
// The Russian translation a saved word holds; empty when it has none (the speech service's reading
// gives a space for a word translated only into other languages).
QString translationOf(const DictItem &item) {
    const QString russian = TtsService::findTranslate(item.translates);
    return russian == QLatin1String(" ") ? QString() : russian;
}

// Gives one word for each entry, in the same order, so add can strike the whole batch off
// m_pending afterwards.
QList<OwnWord> fillBatch(QList<WordListInput::Entry> entries) {
    QList<OwnWord> out;
    out.reserve(entries.size());
    for (const WordListInput::Entry &entry : entries)
        out << WordFiller::fill(entry.english, entry.russian);
    return out;
}

QList<OwnWord> readBack(Dictbase list) {
    QList<OwnWord> out;
    for (const DictItem &item : list.items.value_or(QList<DictItem>())) {
        OwnWord word;
        word.english = item.name;
        word.transcription = item.transcription;
        word.translation = translationOf(item);
        // Undoes what document does with contentPath: a picture is stored as a path and edited as
        // an emoji.
        word.emoji = EmojiPicture::emojiOf(item.image.value_or(QString()));
        // The offers are not part of the saved document, so they are made anew at each load.
        WordFiller::addOffers(word);
        out << word;
    }
    return out;
}

// What the worker hands back to load: no list means the reading failed, and error then says why.
struct Loaded {
    std::optional<Dictbase> list;
    QString error;
    QList<OwnWord> words;
};

Loaded loadList(QString supportDir, QString id) {
    Loaded out;
    out.list = OwnLists::Store(supportDir).read(id, &out.error);
    if (out.list)
        out.words = readBack(*out.list);
    return out;
}

// Keeps a file that could not be opened (readError) apart from one that was read but has faults in
// its text (input).
struct Imported {
    WordListInput::Result input;
    QString readError;
};

Imported readFile(QString path, QStringList inList) {
    Imported out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.readError = file.errorString();
        return out;
    }
    // One byte past the limit is enough for the reader to refuse a file that is too large.
    out.input = WordListInput::parseFile(file.read(WordListInput::MaxInputSize + 1), path, inList);
    return out;
}
} // namespace WordListWork

using namespace WordListWork;

WordListController::WordListController(QObject *parent) : ScreenController(parent) {}

void WordListController::onInit() {
    m_repo = ServiceRegistry::global().findIfRegistered<WordlaneLevelsRepo>();
    m_supportDir = m_repo ? m_repo->localDir() : QString();
    // The id is needed before load starts, since load passes it to the worker.
    m_id = argument().toString();
    load();
}

void WordListController::onClose() {
    // Nothing is written for an untouched list. A list that failed to load also ends here, because
    // canEdit then bars every way of changing it.
    if (m_pending.isEmpty() && !m_hasChanges)
        return;
    // Words still waiting to be filled in are kept as they were given.
    QList<OwnWord> rest;
    // A batch being filled at this moment is still in m_pending, as add strikes it off only after
    // its await. These words get no transcription and no picture, only the translation they came
    // with.
    for (const WordListInput::Entry &entry : std::as_const(m_pending))
        rest << OwnWord{entry.english, QString(), entry.russian, {}, QString(), {}};
    m_pending.clear();
    // Must come before document, which reads the model and knows nothing of m_pending.
    m_words.append(rest);
    // Runs on the calling thread, so the list is written before onClose returns.
    const QString error = write(m_supportDir, m_id, document());
    if (!error.isEmpty())
        qCWarning(lcOwnWords).noquote()
            << "WordListController: the list could not be saved on leaving:" << error;
}

QCoro::Task<> WordListController::load() {
    QPointer<WordListController> self(this);
    // Without a folder there is nothing to read. The error text keeps canEdit false for the life
    // of the screen.
    if (m_supportDir.isEmpty()) {
        m_loadError = LocService::I()->MyWords_DamagedF(QStringLiteral("no data folder"));
        m_isLoading = false;
        update();
        co_return;
    }
    QFuture<Loaded> loading = QtConcurrent::run(loadList, m_supportDir, m_id);
    co_await loading;
    if (!self || isClosed())
        co_return;
    Loaded loaded = loading.result();
    m_isLoading = false;
    if (!loaded.list) {
        m_loadError = LocService::I()->MyWords_DamagedF(loaded.error);
    } else {
        // Kept whole, so that document can carry over the list's own fields, which this editor
        // does not show.
        m_stored = std::move(loaded.list);
        m_title = m_stored->name;
        m_words.reset(std::move(loaded.words));
    }
    update();
    emit settled();
}

// The English words already in the list, which the parsers take to tell duplicates.
QStringList WordListController::keys() const {
    QStringList out;
    out.reserve(m_words.rowCount());
    for (const OwnWord &word : m_words.words())
        out << word.english;
    return out;
}

void WordListController::SetPasteText(const QString &text) {
    if (text == m_pasteText)
        return;
    // canAdd is announced by update, which is called only when it flips. Typing "cat" into an
    // empty box updates at "c"; the next two letters emit pasteTextChanged alone.
    const bool couldAdd = canAdd();
    m_pasteText = text;
    emit pasteTextChanged();
    if (couldAdd != canAdd())
        update();
}

void WordListController::AddPasted() {
    if (!canAdd())
        return;
    WordListInput::Result input = WordListInput::parsePasted(m_pasteText, keys());
    // What could not be added stays in the box to be mended; the rest leaves it.
    QStringList kept;
    for (const WordListInput::Refused &line : std::as_const(input.refused))
        kept << line.text;
    // Set directly and not through SetPasteText; add calls update in either of its branches, so
    // canAdd is still announced.
    m_pasteText = kept.join(QLatin1Char('\n'));
    emit pasteTextChanged();
    add(std::move(input));
}

void WordListController::ImportFile(const QUrl &file) {
    if (!canEdit() || !file.isLocalFile())
        return;
    importFile(file.toLocalFile());
}

QCoro::Task<> WordListController::importFile(QString path) {
    QPointer<WordListController> self(this);
    // Set before the await, so the words cannot be edited while the worker compares the file with
    // the copy of keys it was given.
    m_isBusy = true;
    // A negative progress means the length is unknown, and progressText then stays empty.
    m_progress = -1;
    m_done = m_total = 0;
    update();
    QFuture<Imported> reading = QtConcurrent::run(readFile, path, keys());
    co_await reading;
    if (!self || isClosed())
        co_return;
    Imported imported = reading.result();
    // Has to be cleared here: add returns early without touching m_isBusy when no entry was
    // accepted, and editing would stay shut.
    m_isBusy = false;
    if (!imported.readError.isEmpty()) {
        say(LocService::I()->MyWords_CannotReadF(imported.readError), true);
        co_return;
    }
    // Lines refused from a file join the box, so they are not lost either.
    QStringList kept;
    for (const WordListInput::Refused &line : std::as_const(imported.input.refused))
        kept << line.text;
    if (!kept.isEmpty()) {
        // Text already in the box is kept on top: "dog" in the box and "cat" refused give two
        // lines, "dog" and then "cat".
        m_pasteText = m_pasteText.isEmpty() ? kept.join(QLatin1Char('\n'))
                                            : m_pasteText + QLatin1Char('\n') + kept.join(QLatin1Char('\n'));
        emit pasteTextChanged();
    }
    auto adding = add(std::move(imported.input));
    co_await std::move(adding);
}

QCoro::Task<> WordListController::add(WordListInput::Result input) {
    QPointer<WordListController> self(this);
    // Worded now from the whole input, but shown only when the last batch is in.
    const QStringList problems = describe(input);
    if (input.entries.isEmpty()) {
        // Counts as a failure if the file was rejected or a line refused; input of empty lines
        // alone does not.
        say(problems.join(QLatin1Char('\n')), !input.ok() || !input.refused.isEmpty());
        co_return;
    }
    // Queued in full before the first await, so onClose finds every accepted word however early
    // the learner leaves.
    m_pending = input.entries;
    m_isBusy = true;
    m_done = 0;
    m_total = int(m_pending.size());
    m_progress = 0;
    update();
    // With a Batch of 100, 250 entries go as 100, 100 and 50, and m_progress reads 0.4, 0.8 and 1.
    while (!m_pending.isEmpty()) {
        const QList<WordListInput::Entry> batch =
            m_pending.first(std::min<qsizetype>(Batch, m_pending.size()));
        QFuture<QList<OwnWord>> filling = QtConcurrent::run(fillBatch, batch);
        co_await filling;
        if (!self || isClosed())
            co_return;
        // No await stands between striking the batch off and appending its words, so onClose meets
        // a word in one place or the other, not in both or neither.
        m_pending.remove(0, batch.size());
        m_words.append(filling.result());
        m_done += int(batch.size());
        m_progress = double(m_done) / m_total;
        m_hasChanges = true;
        update();
        emit settled();
    }
    // Cleared before say, whose update is what tells the view that editing is open again.
    m_isBusy = false;
    say(problems.join(QLatin1Char('\n')), !input.refused.isEmpty());
}

QStringList WordListController::describe(const WordListInput::Result &result) {
    const LocService *loc = LocService::I();
    QStringList out;
    // A fault of the whole file is reported alone, without counts or lines.
    switch (result.fileError) {
    case WordListInput::FileError::None:
        break;
    case WordListInput::FileError::Utf32:
        return {loc->MyWords_Utf32()};
    case WordListInput::FileError::NotUtf8:
    case WordListInput::FileError::BrokenUtf16:
        return {loc->MyWords_EncodingF(result.fileErrorLine)};
    case WordListInput::FileError::NotText:
        return {loc->MyWords_NotText()};
    case WordListInput::FileError::TooLarge:
    case WordListInput::FileError::TooManyRows:
        return {loc->MyWords_TooMuchF(WordListInput::MaxRows)};
    }
    if (!result.entries.isEmpty())
        out << loc->MyWords_AddedF(int(result.entries.size()));
    if (result.emptyLines > 0)
        out << loc->MyWords_EmptyLinesF(result.emptyLines);
    if (!result.refused.isEmpty())
        out << loc->MyWords_RefusedF(int(result.refused.size()));
    for (const WordListInput::Refused &line : result.refused) {
        switch (line.problem) {
        case WordListInput::Problem::Duplicate:
            // Names the word only: the part before the first tab, or the whole line if it has
            // none.
            out << loc->MyWords_DuplicateF(line.line,
                                           line.text.section(QLatin1Char('\t'), 0, 0).simplified());
            break;
        case WordListInput::Problem::TooLong:
            out << loc->MyWords_TooLongF(line.line, WordListInput::MaxWordLength);
            break;
        case WordListInput::Problem::TranslationTooLong:
            out << loc->MyWords_TooLongF(line.line, WordListInput::MaxTranslationLength);
            break;
        case WordListInput::Problem::ControlCharacters:
            out << loc->MyWords_ControlF(line.line);
            break;
        case WordListInput::Problem::NoWord:
            out << loc->MyWords_NoWordF(line.line);
            break;
        case WordListInput::Problem::UnterminatedQuote:
            out << loc->MyWords_UnclosedQuoteF(line.line);
            break;
        }
    }
    return out;
}

void WordListController::edit(int row, const std::function<void(OwnWord &)> &change) {
    const OwnWord *word = m_words.at(row);
    if (!word || !canEdit())
        return;
    // The change is made to a copy and put back with replace, because at gives a const word and
    // the view must hear of the change.
    OwnWord changed = *word;
    change(changed);
    m_words.replace(row, changed);
    // Only the first change flips hasChanges, so later edits need no update; the model's own
    // signal shows them.
    if (!m_hasChanges) {
        m_hasChanges = true;
        update();
    }
}

void WordListController::SetTranscription(int row, const QString &text) {
    // Spaces inside a transcription stay as typed, while a translation has them reduced to one.
    edit(row, [&text](OwnWord &w) { w.transcription = text.trimmed(); });
}

void WordListController::SetTranslation(int row, const QString &text) {
    edit(row, [&text](OwnWord &w) { w.translation = text.simplified(); });
}

void WordListController::SetPicture(int row, int choice) {
    const OwnWord *word = m_words.at(row);
    if (!word)
        return;
    // Built by the same function as the model's role, so choice means what the view showed. With
    // two offers, one of them in use, the choices are 0 and 1 for the emojis and 2 for no picture.
    const QStringList choices = WordListModel::pictureChoices(*word);
    if (choice < 0 || choice >= choices.size())
        return;
    const QString emoji = choices.at(choice);
    edit(row, [&emoji](OwnWord &w) { w.emoji = emoji; });
}

void WordListController::RemoveWord(int row) {
    if (!m_words.at(row) || !canEdit())
        return;
    m_words.remove(row);
    m_hasChanges = true;
    // Needed at every removal, not just the first, because countText is announced by update.
    update();
}

void WordListController::Save() {
    if (!canEdit())
        return;
    save();
}

Dictbase WordListController::document() const {
    // Starts from the document as read, or an empty one, and replaces only its items.
    Dictbase list = m_stored.value_or(OwnLists::Store::emptyList(m_title));
    QList<DictItem> items;
    int id = 0;
    for (const OwnWord &word : m_words.words()) {
        DictItem item;
        // Ids follow the rows from 1, so after the second of three words is removed the third is
        // saved with id 2.
        item.id = ++id;
        item.name = word.english;
        item.transcription = word.transcription;
        if (word.emoji.isEmpty()) {
            // No picture: the exercises show the translation in its place.
            item.image = QStringLiteral("/fake/own");
        } else {
            item.image = EmojiPicture::contentPath(word.emoji);
            item.bg = EmojiPicture::Background;
        }
        // A word without a translation leaves the field unset.
        if (!word.translation.isEmpty())
            item.translates =
                QList<Translations>{Translations{OwnLists::RussianTag, word.translation, nullptr}};
        items << item;
    }
    list.items = items;
    return list;
}

// Static and given copies, so it can run on a worker thread without the controller.
QString WordListController::write(QString supportDir, QString id, Dictbase list) {
    QSet<QString> drawn;
    for (const DictItem &item : list.items.value_or(QList<DictItem>())) {
        const QString emoji = EmojiPicture::emojiOf(item.image.value_or(QString()));
        // Words may share an emoji; its picture is prepared once.
        if (emoji.isEmpty() || drawn.contains(emoji))
            continue;
        drawn.insert(emoji);
        // A picture that cannot be drawn leaves the word with the no-picture image; the words
        // themselves matter more than their pictures.
        if (const QString error = EmojiPicture::ensure(supportDir, emoji); !error.isEmpty())
            qCWarning(lcOwnWords).noquote() << "WordListController:" << error;
    }
    return OwnLists::Store(supportDir).write(id, list);
}

QCoro::Task<> WordListController::save() {
    QPointer<WordListController> self(this);
    m_isBusy = true;
    m_progress = -1;
    update();
    // One snapshot serves for both the writing and m_stored, so the two agree.
    const Dictbase list = document();
    QFuture<QString> writing = QtConcurrent::run(write, m_supportDir, m_id, list);
    co_await writing;
    if (!self || isClosed())
        co_return;
    const QString error = writing.result();
    m_isBusy = false;
    if (error.isEmpty()) {
        m_stored = list;
        // Reached only on success. After a failure unsaved changes stay marked, and onClose tries
        // to write them again.
        m_hasChanges = false;
        say(LocService::I()->MyWords_Saved(), false);
    } else {
        say(LocService::I()->MyWords_SaveFailedF(error), true);
    }
    emit settled();
}

void WordListController::say(const QString &text, bool error) {
    m_message = text;
    m_messageIsError = error;
    ++m_messageSerial;
    update();
    emit settled();
}

QString WordListController::progressText() const {
    // Reading a file and saving set m_progress to -1, so the text appears only while words are
    // being filled in.
    if (!m_isBusy || m_progress < 0)
        return QString();
    return LocService::I()->MyWords_FillingF(m_done, m_total);
}

QString WordListController::countText() const {
    if (m_words.rowCount() == 0)
        return LocService::I()->MyWords_NoWords();
    return LocService::I()->MyWords_WordsF(m_words.rowCount());
}
