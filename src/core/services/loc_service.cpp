/*
 * Supplies the interface texts in two languages, each text method holding its Russian and English
 * wording side by side. A text method asks pick or isRussian() which wording applies, and that
 * question goes to the ConfigService in use at that moment; the method then joins or fills in the
 * values it was given. The constructor and followSettings look after change: they listen to that
 * same ConfigService and pass its "ui" events on as languageChanged. When the instance is
 * replaced, the listening moves to the new one before the signal goes out. Apart from this
 * connection the object holds no state.
 */
#include "core/services/loc_service.h"

#include "build_config.h"
#include "core/services/config_service.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlEngine>

namespace {
// Chooses between two wordings of one text, Russian first and English second; swapping the
// arguments at a call would swap the languages. Both must end in a zero, since fromUtf16 is given
// no length and reads up to it, and u"" literals do. The result is a new QString, so callers can
// append to it or fill in its markers.
QString pick(const char16_t *ru, const char16_t *en) {
    return QString::fromUtf16(LocService::isRussian() ? ru : en);
}
} // namespace

// Sets up two layers of listening: a lasting connection for the replacement of the ConfigService
// instance and, through followSettings, one for the events of the instance in use. Passing this as
// the context ends both with the object, so neither lambda can run on a deleted one.
LocService::LocService(QObject *parent) : QObject(parent) {
    // The sender is a ConfigServiceEvents object and not the ConfigService that gets replaced, so
    // this connection is made once and is not renewed when the instance changes.
    connect(ConfigServiceEvents::global(), &ConfigServiceEvents::instanceChanged, this, [this] {
        // The listening moves first and the signal follows, so if a view reacts by changing a
        // setting, the event of the new instance is already heard.
        followSettings();
        emit languageChanged();
    });
    // Without this first call "ui" events would go unheard until the instance was replaced for the
    // first time.
    followSettings();
}

// Points the settings connection at the ConfigService current at the time of the call. It can be
// called again and again: the old connection is dropped before the new one is made, so one "ui"
// event leads to one languageChanged and not to several.
void LocService::followSettings() {
    // On the first call the handle is still default-constructed; disconnecting it does nothing and
    // returns false, so no check is needed.
    disconnect(m_settingsConnection);
    // The new handle has to be stored, because a lambda cannot be named in a later disconnect; the
    // handle is what identifies this connection.
    m_settingsConnection =
        connect(ConfigService::I(), &ConfigService::settingsUpdate, this, [this](const QString &event) {
            // Other events end here. A "ui" event is passed on without asking whether the language
            // itself changed, so views may read the same texts again, which costs a little time
            // and alters nothing.
            if (event == QLatin1String("ui"))
                emit languageChanged();
        });
}

LocService *LocService::I() {
    // A static local is initialised once, even if several threads arrive together. The application
    // becomes the parent and deletes the object, so the first call belongs after the application
    // is created and on its thread: a QObject cannot take a parent that lives in another thread.
    static LocService *instance = new LocService(QCoreApplication::instance());
    return instance;
}

LocService *LocService::create(QQmlEngine *, QJSEngine *) {
    LocService *instance = I();
    // CppOwnership tells a JavaScript engine to leave the object's deletion to C++. The object
    // belongs to the application and is shared by the callers of I(), so it must not go away with
    // one engine.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

// Applies the prefix rule of the other overload to the setting as it stands now. Being static it
// needs no LocService object, which lets pick call it from outside the class.
bool LocService::isRussian() {
    return isRussian(ConfigService::I()->LangUi());
}

// The version is appended with + and not through a marker, so a percent sign in it stays as it is.
// For "1.4" the English text is "content version: 1.4"; the space belongs to the literal.
QString LocService::Update_ContentVersionF(const QString &version) const {
    return pick(u"версия контента: ", u"content version: ") + version;
}

// English has the same word here and in Review_Start, but Russian has a noun for the title and a
// verb for the action, so the two methods cannot be merged.
QString LocService::Review_Title() const {
    return pick(u"Повторение", u"Review");
}
QString LocService::Review_Start() const {
    return pick(u"Повторить", u"Review");
}
// The number stands after a colon, so the Russian wording needs no ending to agree with it: 1 and
// 5 give "Повторить: 1" and "Повторить: 5". MyWords_WordsF shows what is needed when the noun
// follows the number.
QString LocService::Review_ButtonF(int due) const {
    return pick(u"Повторить: ", u"Review: ") + QString::number(due);
}
// Zero has no wording of its own and gives "Words to review: 0"; a caller that wants Review_Done
// or Review_NoneScheduled instead has to choose it.
QString LocService::Review_DueF(int due) const {
    return pick(u"Слов на повторение: ", u"Words to review: ") + QString::number(due);
}
QString LocService::Review_Done() const {
    return pick(u"Все слова повторены!", u"All words reviewed!");
}
// Both wordings run straight into `when`, so it has to arrive already worded in the interface
// language; nothing here formats or translates it.
QString LocService::Review_NextDueF(const QString &when) const {
    return pick(u"Следующее слово для повторения: ", u"The next word to review is due ") + when;
}
QString LocService::Review_NoneScheduled() const {
    return pick(u"Повторять пока нечего: отвечайте в уроках, и слова будут возвращаться сюда.",
                u"Nothing to review yet: answer in the lessons and words will come back here.");
}
QString LocService::MyWords_Title() const {
    return pick(u"Мои слова", u"My words");
}
QString LocService::MyWords_NewList() const {
    return pick(u"Новый список", u"New list");
}
QString LocService::MyWords_Empty() const {
    return pick(u"Списков пока нет. Создайте список и добавьте в него слова, которые учите.",
                u"No lists yet. Make one and add the words you are learning.");
}
QString LocService::MyWords_ListName() const {
    return pick(u"Название списка", u"List name");
}
QString LocService::MyWords_Rename() const {
    return pick(u"Переименовать", u"Rename");
}
QString LocService::MyWords_Delete() const {
    return pick(u"Удалить", u"Delete");
}
QString LocService::MyWords_Edit() const {
    return pick(u"Изменить", u"Edit");
}
// The wording is "Practise", although the name says play; playing back has its own text in
// Acc_Play.
QString LocService::MyWords_Play() const {
    return pick(u"Учить", u"Practise");
}
// The hint states an input format, one word a line with a Tab before the translation, so it has to
// change together with the code that reads the pasted lines.
QString LocService::MyWords_PasteHint() const {
    return pick(u"Введите или вставьте слова, по одному в строке (из таблицы: слово, Tab, перевод)",
                u"Type or paste words, one a line (from a table: word, Tab, translation)");
}
QString LocService::MyWords_Add() const {
    return pick(u"Добавить слова", u"Add words");
}
QString LocService::MyWords_Import() const {
    return pick(u"Загрузить файл…", u"Import a file…");
}
// The brackets hold the pattern list of a Qt file filter, separated by spaces. Only the words
// before them are translated; both wordings have to list the same patterns, or the files on offer
// would depend on the language.
QString LocService::MyWords_ImportFiles() const {
    return pick(u"Списки слов (*.csv *.tsv *.txt)", u"Word lists (*.csv *.tsv *.txt)");
}
QString LocService::MyWords_Save() const {
    return pick(u"Сохранить", u"Save");
}
QString LocService::MyWords_Word() const {
    return pick(u"Слово", u"Word");
}
QString LocService::MyWords_Transcription() const {
    return pick(u"Транскрипция", u"Transcription");
}
QString LocService::MyWords_Translation() const {
    return pick(u"Перевод", u"Translation");
}
QString LocService::MyWords_Picture() const {
    return pick(u"Картинка", u"Picture");
}
QString LocService::MyWords_NoPicture() const {
    return pick(u"Без картинки", u"No picture");
}
QString LocService::MyWords_Remove() const {
    return pick(u"Убрать слово", u"Remove the word");
}
QString LocService::MyWords_Filling() const {
    return pick(u"Заполняем транскрипцию, перевод и картинки…",
                u"Filling in transcriptions, translations and pictures…");
}
QString LocService::MyWords_NoWords() const {
    return pick(u"В списке пока нет слов.", u"The list has no words yet.");
}
QString LocService::MyWords_Create() const {
    return pick(u"Создать", u"Create");
}
QString LocService::MyWords_Saved() const {
    return pick(u"Список сохранён", u"The list is saved");
}
// Russian has three forms of the noun depending on the number and English two, so this method
// leaves pick aside and works the form out. In Russian 1 gives "1 слово", 3 gives "3 слова" and 5
// gives "5 слов"; in English 0 gives "0 words".
QString LocService::MyWords_WordsF(int count) const {
    if (!isRussian())
        return count == 1 ? QStringLiteral("1 word") : QStringLiteral("%1 words").arg(count);
    // tens holds the last two digits, not the tens digit alone: 112 gives tens 12 and ones 2, and
    // 21 gives tens 21 and ones 1. A count is expected to be zero or more, since % keeps a minus
    // sign and a negative count would match none of the ranges below.
    const int tens = count % 100, ones = count % 10;
    // The test for 11 to 14 has to come first, because these numbers end in 1 to 4 and still take
    // "слов". So 11 stops there, while 21 goes on, has ones 1 and gives "слово"; 22 to 24 give
    // "слова", and 0, 5 and 20 reach the last branch.
    const char16_t *form = (tens >= 11 && tens <= 14) ? u"слов"
                           : ones == 1                ? u"слово"
                           : (ones >= 2 && ones <= 4) ? u"слова"
                                                      : u"слов";
    // The form is Russian whatever happens here, since the English case has already returned; that
    // is why it is converted directly and not through pick.
    return QString::number(count) + QLatin1Char(' ') + QString::fromUtf16(form);
}
// One arg call does not scan the text it has just put in, so a list named "50%1" shows up
// unchanged. The quotation marks are part of each wording and differ by language.
QString LocService::MyWords_DeleteF(const QString &name) const {
    return pick(u"Удалить список «%1»? Ответы на его слова останутся в вашем прогрессе.",
                u"Delete the list “%1”? Your answers to its words stay in your progress.")
        .arg(name);
}
QString LocService::MyWords_AddedF(int count) const {
    return pick(u"Добавлено слов: %1.", u"Words added: %1.").arg(count);
}
QString LocService::MyWords_EmptyLinesF(int count) const {
    return pick(u"Пустых строк пропущено: %1.", u"Empty lines skipped: %1.").arg(count);
}
// Ends in a colon because the reasons are to follow, line by line; the texts from
// MyWords_DuplicateF to MyWords_UnclosedQuoteF start in lower case to fit after it.
QString LocService::MyWords_RefusedF(int count) const {
    return pick(u"Не добавлено строк: %1. Они остались в поле, исправьте их и добавьте снова:",
                u"Lines not added: %1. They stay in the box to be mended and added again:")
        .arg(count);
}
QString LocService::MyWords_DuplicateF(int line, const QString &word) const {
    return pick(u"строка %1: «%2» уже есть в списке", u"line %1: “%2” is already in the list")
        .arg(line)
        .arg(word);
}
QString LocService::MyWords_TooLongF(int line, int limit) const {
    return pick(u"строка %1: длиннее %2 символов", u"line %1: longer than %2 characters")
        .arg(line)
        .arg(limit);
}
QString LocService::MyWords_ControlF(int line) const {
    return pick(u"строка %1: в ней есть управляющие символы", u"line %1: it holds control characters")
        .arg(line);
}
QString LocService::MyWords_NoWordF(int line) const {
    return pick(u"строка %1: нет английского слова", u"line %1: no English word").arg(line);
}
QString LocService::MyWords_UnclosedQuoteF(int line) const {
    return pick(u"строка %1: кавычка не закрыта", u"line %1: a quote is never closed").arg(line);
}
// Unlike the texts for single lines above, this one turns down the whole file; the line is given
// in brackets to help find the place.
QString LocService::MyWords_EncodingF(int line) const {
    return pick(u"Файл не в кодировке UTF-8 или UTF-16 (строка %1). Сохраните его в UTF-8 и загрузите снова.",
                u"The file is not UTF-8 or UTF-16 text (line %1). Save it as UTF-8 and import it again.")
        .arg(line);
}
QString LocService::MyWords_Utf32() const {
    return pick(u"Файл в кодировке UTF-32. Сохраните его в UTF-8 и загрузите снова.",
                u"The file is UTF-32 text. Save it as UTF-8 and import it again.");
}
QString LocService::MyWords_NotText() const {
    return pick(u"Это не текстовый файл. Сохраните список как CSV или текст в UTF-8 и загрузите снова.",
                u"This is not a text file. Save the list as CSV or UTF-8 text and import it again.");
}
// rows is the largest size allowed, not the size of the file at hand: 500 gives "a list can have
// up to 500 lines".
QString LocService::MyWords_TooMuchF(int rows) const {
    return pick(u"Файл слишком большой: список может быть не длиннее %1 строк.",
                u"The file is too large: a list can have up to %1 lines.")
        .arg(rows);
}
// The reason is put in as it comes, without translation, and ends the message, so its language and
// its last punctuation mark are up to the caller.
QString LocService::MyWords_CannotReadF(const QString &why) const {
    return pick(u"Не удаётся прочитать файл: %1", u"The file cannot be read: %1").arg(why);
}
// Here a full stop follows the reason directly, so `why` should not end in one of its own.
QString LocService::MyWords_SaveFailedF(const QString &why) const {
    return pick(u"Не удалось сохранить список: %1. Слова остались здесь, попробуйте ещё раз.",
                u"The list could not be saved: %1. Your words are still here; try again.")
        .arg(why);
}
QString LocService::MyWords_DamagedF(const QString &why) const {
    return pick(u"Список не читается: %1", u"The list cannot be read: %1").arg(why);
}
QString LocService::MyWords_NameNeeded() const {
    return pick(u"У списка должно быть название.", u"A list needs a name.");
}
// The markers are filled by number, done first and total second: 3 and 10 give "Words filled in: 3
// of 10".
QString LocService::MyWords_FillingF(int done, int total) const {
    return pick(u"Заполнено слов: %1 из %2", u"Words filled in: %1 of %2").arg(done).arg(total);
}
QString LocService::Progress_Title() const {
    return pick(u"Прогресс", u"Progress");
}
QString LocService::Progress_Export() const {
    return pick(u"Сохранить копию", u"Back up");
}
QString LocService::Progress_Import() const {
    return pick(u"Загрузить копию", u"Restore a backup");
}
// The pattern has to agree with the extension under which backups are written, or a file dialog
// using this filter would not list them.
QString LocService::Progress_BackupFiles() const {
    return pick(u"Копии Wordlane (*.sqlite)", u"Wordlane backups (*.sqlite)");
}
// The order of the arg calls is the order of the markers; swapping two of them would still compile
// and show the wrong counts. The values 4, 5 and 6 give "new: 4 · learning: 5 · known: 6".
QString LocService::Progress_SetF(int fresh, int learning, int known) const {
    return pick(u"новых: %1 · изучаются: %2 · выучено: %3", u"new: %1 · learning: %2 · known: %3")
        .arg(fresh)
        .arg(learning)
        .arg(known);
}
// The 30 days are written into the wording here and in Progress_ChartSummaryF, so a different span
// for the chart means editing both.
QString LocService::Progress_ChartTitle() const {
    return pick(u"Ответы за 30 дней", u"Answers in the last 30 days");
}
// The summary also says which keys move through the chart, so a change of those keys needs a
// change here.
QString LocService::Progress_ChartSummaryF(int answers) const {
    return pick(u"Ответы за 30 дней: %1. Стрелки влево и вправо — по дням.",
                u"Answers in the last 30 days: %1. Left and Right go from day to day.")
        .arg(answers);
}
// The day is the caller's own text and goes in before the number, so it must hold no percent
// marker. "3 May" and 12 give "3 May: 12 answers".
QString LocService::Progress_BarF(const QString &day, int answers) const {
    return pick(u"%1: ответов %2", u"%1: %2 answers").arg(day).arg(answers);
}
QString LocService::Progress_StreakF(int days) const {
    return pick(u"Дней подряд: %1", u"Days in a row: %1").arg(days);
}
// No share is worked out, so a total of 0 needs no special case and gives "known 0 of 0".
QString LocService::Progress_KnownOfF(int known, int total) const {
    return pick(u"выучено %1 из %2", u"known %1 of %2").arg(known).arg(total);
}
QString LocService::Backup_ExportedF(const QString &file) const {
    return pick(u"Копия сохранена: ", u"Backup saved: ") + file;
}
QString LocService::Backup_ExportFailed() const {
    return pick(u"Копию не удалось сохранить.", u"The backup could not be saved.");
}
// The number is what the restore added, not what the backup holds; Backup_NothingNew words the
// case where it added none.
QString LocService::Backup_MergedF(int answers) const {
    return pick(u"Копия загружена, добавлено ответов: %1", u"Backup restored, answers added: %1")
        .arg(answers);
}
QString LocService::Backup_NothingNew() const {
    return pick(u"В этой копии нет ничего нового.", u"This backup holds nothing new.");
}
// This text and the three after it promise that nothing was changed, so they fit only a restore
// that left the stored answers exactly as they were.
QString LocService::Backup_Broken() const {
    return pick(u"Файл повреждён и не читается. Ничего не изменено.",
                u"The file is damaged and cannot be read. Nothing was changed.");
}
QString LocService::Backup_TooNew() const {
    return pick(u"Копия сделана более новой версией Wordlane. Ничего не изменено.",
                u"The backup was made by a newer Wordlane. Nothing was changed.");
}
QString LocService::Backup_Foreign() const {
    return pick(u"Это не копия Wordlane. Ничего не изменено.",
                u"This is not a Wordlane backup. Nothing was changed.");
}
QString LocService::Backup_Failed() const {
    return pick(u"Копию не удалось загрузить. Ничего не изменено.",
                u"The backup could not be restored. Nothing was changed.");
}
QString LocService::Settings_WeakFirst() const {
    return pick(u"Сначала слабые слова", u"Weak words first");
}
QString LocService::Settings_WeakFirstHint() const {
    return pick(u"Викторины спрашивают сначала слова, которые вы скорее всего забыли",
                u"Quizzes ask first the words you are most likely to have forgotten");
}
// The name sits in the middle of the sentence, so pick runs once for each half and each half
// carries its own spacing and punctuation. The English second half starts with a space, the
// Russian one with a comma.
QString LocService::Memory_KeptAsideF(const QString &name) const {
    return pick(u"Историю ответов не удалось прочитать. Она сохранена как ",
                u"Your answer history could not be read. It was kept as ") +
           name + pick(u", начата новая.", u" and a new one was started.");
}
// This text and the two after it say that answers are not remembered now, so they belong to a
// session without saving. Memory_KeptAsideF differs: there a new history has been started.
QString LocService::Memory_TooNew() const {
    return pick(u"История ответов записана более новой версией Wordlane: ответы сейчас не запоминаются.",
                u"Your answer history was written by a newer Wordlane: answers are not remembered now.");
}
QString LocService::Memory_InUse() const {
    return pick(u"Wordlane уже открыт в другом окне: ответы в этом окне не запоминаются.",
                u"Wordlane is already open in another window: answers here are not remembered.");
}
QString LocService::Memory_Failed() const {
    return pick(u"Историю ответов не удалось открыть: ответы сейчас не запоминаются.",
                u"Your answer history could not be opened: answers are not remembered now.");
}
// It speaks of one answer and promises that earlier ones are intact, so it fits only a failed
// write that left them untouched.
QString LocService::Memory_NotSaved() const {
    return pick(
        u"Ответ не удалось сохранить: диск заполнен или недоступен. Прежние ответы целы.",
        u"Your answer could not be saved: the disk is full or unavailable. Earlier answers are safe.");
}

QString LocService::Acc_Back() const {
    return pick(u"Назад", u"Back");
}
QString LocService::Acc_Cancel() const {
    return pick(u"Отмена", u"Cancel");
}
QString LocService::Acc_Close() const {
    return pick(u"Закрыть", u"Close");
}
QString LocService::Acc_Loading() const {
    return pick(u"Загрузка", u"Loading");
}
QString LocService::Acc_PreviousCard() const {
    return pick(u"Предыдущая карточка", u"Previous card");
}
QString LocService::Acc_NextCard() const {
    return pick(u"Следующая карточка", u"Next card");
}
QString LocService::Acc_SayWord() const {
    return pick(u"Произнести слово", u"Say the word");
}
QString LocService::Acc_SayTranslation() const {
    return pick(u"Произнести перевод", u"Say the translation");
}
QString LocService::Acc_AutoAdvance() const {
    return pick(u"Листать карточки автоматически", u"Turn the cards automatically");
}
QString LocService::Acc_Play() const {
    return pick(u"Воспроизвести", u"Play");
}
// Russian has the same word here as in Review_Start, but the English words differ, "Retry" and
// "Review", so the two texts have to stay apart.
QString LocService::Acc_Retry() const {
    return pick(u"Повторить", u"Retry");
}
QString LocService::Acc_DownloadProgress() const {
    return pick(u"Ход загрузки", u"Download progress");
}
QString LocService::App_WindowTitle() const {
    return pick(u"Wordlane - английский для всех", u"Wordlane - English for everyone");
}
QString LocService::Config_DevMode() const {
    return pick(u"Режим разработчика", u"Dev mode");
}
QString LocService::Acc_NotSupported() const {
    return pick(u"не поддерживается", u"not supported");
}
// Names the third of the repeat counts: Dict_Auto_First is for the English word, Dict_Auto_Second
// for the translation, and this one for the English word said once more afterwards.
QString LocService::Acc_ThirdRepeat() const {
    return pick(u"Слово на английском после перевода, кол-во повторений",
                u"In English after the translation, num of repeats");
}
QString LocService::Acc_Pages() const {
    return pick(u"Страницы знакомства", u"Introduction pages");
}
QString LocService::Acc_Right() const {
    return pick(u"Верно", u"Right");
}
QString LocService::Acc_Wrong() const {
    return pick(u"Неверно", u"Wrong");
}
QString LocService::Acc_ShowWord() const {
    return pick(u"Показать слово", u"Show the word");
}
QString LocService::Acc_HiddenWord() const {
    return pick(u"Слово скрыто", u"Hidden word");
}
QString LocService::Acc_ChainPage() const {
    return pick(u"Цепочка слов", u"Word chain");
}
QString LocService::Acc_PhrasesPage() const {
    return pick(u"Фразы с пропусками", u"Phrases with gaps");
}
QString LocService::Acc_ExplorePage() const {
    return pick(u"Исследуем картинку", u"Explore the picture");
}
QString LocService::Acc_Yes() const {
    return pick(u"Да", u"Yes");
}
QString LocService::Acc_No() const {
    return pick(u"Нет", u"No");
}
QString LocService::Acc_PictureF(const QString &key) const {
    return pick(u"Картинка ", u"Picture ") + key;
}
QString LocService::Acc_KeyF(const QString &key) const {
    return pick(u"Клавиша ", u"Key ") + key;
}
// The value comes first, so a screen reader says the name before the state, and the literals begin
// with the comma: "cat" gives "cat, matched". Acc_ChosenF is built the same way.
QString LocService::Acc_MatchedF(const QString &what) const {
    return what + pick(u", пара найдена", u", matched");
}
QString LocService::Acc_SpaceTile() const {
    return pick(u"Пробел", u"Space");
}
QString LocService::Acc_Gap() const {
    return pick(u"Пропуск", u"Gap");
}
QString LocService::Inline_NothingToFill() const {
    return pick(u"Здесь нечего заполнять", u"There is nothing to fill in here");
}
// The shortcuts are fixed text and are not taken from the key handling, so the two have to be
// changed together.
QString LocService::Inline_Keys() const {
    return pick(u"Наберите плитку, чтобы выбрать её · Ctrl+S фраза · Ctrl+T перевод",
                u"Type a tile to pick it · Ctrl+S phrase · Ctrl+T translation");
}
QString LocService::Acc_EmptyTile() const {
    return pick(u"Пустая плитка", u"Empty tile");
}
QString LocService::Acc_AnswerF(const QString &what) const {
    return pick(u"Ответ: ", u"Answer: ") + what;
}
QString LocService::Dict_NoLetters() const {
    return pick(u"В этом слове нечего собирать", u"This word has no letters to place");
}
QString LocService::Dict_NextWord() const {
    return pick(u"Следующее слово", u"Next word");
}
// Letters and the space are answers here, so the commands listed all need Ctrl. Ctrl+B is named
// here and not in Inline_Keys.
QString LocService::Dict_WriteKeys() const {
    return pick(u"Буквы и пробел ставят плитки · Ctrl+S слово · Ctrl+T перевод · Ctrl+B скрыть",
                u"Letters and space place tiles · Ctrl+S word · Ctrl+T translation · Ctrl+B hide");
}
QString LocService::Acc_PageF(const QString &what) const {
    return pick(u"Страница ", u"Page ") + what;
}
QString LocService::Acc_ListenF(const QString &what) const {
    return pick(u"Прослушать: ", u"Listen: ") + what;
}
QString LocService::Acc_ChosenF(const QString &what) const {
    return what + pick(u", выбран", u", chosen");
}
QString LocService::Acc_ChooseF(const QString &what) const {
    return pick(u"Выбрать: ", u"Choose: ") + what;
}
QString LocService::Acc_TaskPictureF(const QString &word) const {
    return pick(u"Выберите картинку для слова: ", u"Choose the picture for: ") + word;
}
// An empty word changes the question and not just the gap in it. With "apple" and the picture "red
// fruit" the English text is "Is this apple? The picture: red fruit"; with an empty word it is "Is
// this the word you hear? The picture: red fruit".
QString LocService::Acc_TaskIsThisF(const QString &word, const QString &picture) const {
    // While the word is hidden the learner hears it spoken, so the question names it so.
    if (word.isEmpty())
        return isRussian()
                   ? QStringLiteral("Это картинка к слову, которое вы слышите? Картинка: %1").arg(picture)
                   : QStringLiteral("Is this the word you hear? The picture: %1").arg(picture);
    // The form of arg with two strings fills both markers in one pass, so a word that itself
    // contains "%2" is not filled again with the picture.
    return isRussian() ? QStringLiteral("Это %1? Картинка: %2").arg(word, picture)
                       : QStringLiteral("Is this %1? The picture: %2").arg(word, picture);
}
QString LocService::Acc_TaskSpellF(const QString &word) const {
    return pick(u"Напишите слово: ", u"Spell the word: ") + word;
}
QString LocService::Acc_TaskSayF(const QString &word) const {
    return pick(u"Произнесите слово: ", u"Say the word: ") + word;
}
// The last letter is not worked out here; the learner is given the whole word and finds it: "cat"
// gives "Choose a word that begins with the last letter of cat".
QString LocService::Acc_TaskChainF(const QString &word) const {
    return pick(u"Выберите слово на последнюю букву слова ",
                u"Choose a word that begins with the last letter of ") +
           word;
}
// The text fixes an order, the word by its digit first and then the picture by its letter, and the
// exercise has to accept the keys in that order.
QString LocService::Acc_TaskMatch() const {
    return pick(u"Найдите пары: выберите слово цифрой от 1 до 4, затем его картинку буквой от A до D",
                u"Match the pairs: choose a word by 1 to 4, then its picture by A to D");
}

QString LocService::About_Page() const {
    return pick(u"О программе", u"About");
}
// The author's name is the same in both languages and only the label is chosen. It is decoded as
// UTF-8, so the constant has to be stored in that encoding for letters beyond ASCII to come out
// right.
QString LocService::About_Created() const {
    return pick(u"Автор и разработчик: ", u"Created by ") + QString::fromUtf8(BuildConfig::Author);
}
// The sentence stops before the address, so whatever shows this text has to add it.
QString LocService::About_MoreInfo() const {
    return pick(u"Для получения дополнительной информации посетите", u"For more information please visit");
}
QString LocService::Com_Common() const {
    return pick(u"Общие", u"Common");
}
QString LocService::Com_Download() const {
    return pick(u"Скачать", u"Download");
}
QString LocService::Com_Error() const {
    return pick(u"Ошибка", u"Error");
}
QString LocService::Com_ErrorContent() const {
    return pick(u"Попробуйте обновить контент или проверьте подключение к интернету",
                u"Try updating the content or check your internet connection");
}
QString LocService::Com_From() const {
    return pick(u"из", u"from");
}
QString LocService::Com_Go() const {
    return pick(u"Поехали", u"Let's go");
}
QString LocService::Com_Info() const {
    return pick(u"Информация", u"Info");
}
QString LocService::Com_Later() const {
    return pick(u"Позже", u"Later");
}
QString LocService::Com_NotSupportFeature() const {
    // Neighbouring literals are joined by the compiler with nothing between them, so the space
    // that closes each first piece is needed to keep two words apart.
    return pick(u"Извините, данная возможность не поддерживается на этой платформе в настоящее время. Мы "
                u"планируем реализовать ее в ближайших обновлениях.",
                u"Sorry, this feature is not supported at the moment on this platform. We have plans to "
                u"support it in upcoming updates.");
}
QString LocService::Voice_Prompt() const {
    return pick(u"Нажмите и скажите слово", u"Press and say the word");
}
QString LocService::Voice_Speak() const {
    return pick(u"Говорить", u"Speak");
}
QString LocService::Voice_Stop() const {
    return pick(u"Стоп", u"Stop");
}
QString LocService::Voice_Listening() const {
    return pick(u"Слушаю…", u"Listening…");
}
QString LocService::Voice_Checking() const {
    return pick(u"Проверяю…", u"Checking…");
}
QString LocService::Voice_Understood() const {
    return pick(u"Понятно! Слово сказано верно.", u"Understood! You said it right.");
}
// There is no arg call here: the returned text still holds %1. As a property getter it has no way
// to take the heard word, so the place that shows the text has to fill it in.
QString LocService::Voice_HeardOther() const {
    return pick(u"Услышано: «%1». Послушайте и попробуйте ещё раз.", u"Heard: “%1”. Listen and try again.");
}
QString LocService::Voice_NotQuite() const {
    return pick(u"Не совсем: послушайте и попробуйте ещё раз.", u"Not quite: listen and try again.");
}
QString LocService::Voice_NothingHeard() const {
    return pick(u"Ничего не слышно. Говорите громче и ближе к микрофону.",
                u"Nothing was heard. Speak louder and closer to the microphone.");
}
QString LocService::Voice_ListenOnly() const {
    return pick(u"Послушайте и повторите: это слово не проверяется.",
                u"Listen and repeat: this word is not checked.");
}
QString LocService::Voice_HearMyself() const {
    return pick(u"Прослушать себя", u"Hear myself");
}
QString LocService::Voice_HearWord() const {
    return pick(u"Послушать слово", u"Hear the word");
}
QString LocService::Voice_Level() const {
    return pick(u"Громкость", u"Loudness");
}
// The single keys are R, P, Space and Enter; they are spelled out in both wordings, so a new key
// binding has to be entered twice.
QString LocService::Voice_KeyHint() const {
    return pick(u"R: удерживайте, чтобы говорить, или нажмите один раз. P: прослушать себя. Space: слово. "
                u"Enter: дальше.",
                u"R: hold to speak, or press once. P: hear yourself. Space: the word. Enter: next.");
}
QString LocService::Com_RememberChoose() const {
    return pick(u"Запомнить мой выбор", u"Remember my choice");
}
QString LocService::Com_Shuffle() const {
    return pick(u"Случайный порядок слов", u"Shuffle words");
}
QString LocService::Config_AutoPlayCards() const {
    return pick(u"Автоматическое воспроизведение", u"Autoplay cards");
}
QString LocService::Config_ChooseEng() const {
    return pick(u"Выберите английский голос (озвучивание)", u"Choose the English voice");
}
QString LocService::Config_ChooseNat() const {
    return pick(u"Выберите русский голос (озвучивание)", u"Choose the Russian voice");
}
QString LocService::Config_ChooseUILang() const {
    return pick(u"Язык интерфейса", u"UI language");
}
QString LocService::Config_General() const {
    return pick(u"Основное", u"General");
}
QString LocService::Config_Misc() const {
    return pick(u"Прочее", u"Misc");
}
QString LocService::Config_Music() const {
    return pick(u"Музыка", u"Music");
}
QString LocService::Config_MusicVolume() const {
    return pick(u"Громкость музыки", u"Music volume");
}
QString LocService::Config_AppInfoF(const QString &app, const QString &package) const {
    return pick(u"Приложение: ", u"App: ") + app + pick(u", пакет: ", u", package: ") + package;
}
// The English label for the build is "code", while the Russian one says build: "2.1" and "37" give
// "Version: 2.1, code: 37".
QString LocService::Config_VersionInfoF(const QString &version, const QString &build) const {
    return pick(u"Версия: ", u"Version: ") + version + pick(u", сборка: ", u", code: ") + build;
}
QString LocService::Config_StoreInfoF(const QString &store) const {
    return pick(u"Магазин: ", u"Store: ") + store;
}
// The unit is part of the label, so the number shown with it has to be in seconds; Dict_Auto_Pause
// works the same way.
QString LocService::Config_NextCardAfterSec() const {
    return pick(u"Следующая карточка через (секунд)", u"Next card after (seconds)");
}
// The English is the same as in Acc_SayTranslation, but the Russian verb takes another form, for a
// habit and not a single act, so the two cannot share one text.
QString LocService::Config_NextCardPlayTranslate() const {
    return pick(u"Произносить перевод", u"Say the translation");
}
QString LocService::Config_Page() const {
    return pick(u"Настройки", u"Settings");
}
QString LocService::Config_Sound() const {
    return pick(u"Звук", u"Sound");
}
QString LocService::Dict_Auto_First() const {
    return pick(u"Слово на английском, кол-во повторений", u"In English, num of repeats");
}
QString LocService::Dict_Auto_Params() const {
    return pick(u"Выберите параметры авторежима", u"Choose auto mode parameters");
}
QString LocService::Dict_Auto_Pause() const {
    return pick(u"Пауза между словами (сек)", u"Pause between words (sec)");
}
QString LocService::Dict_Auto_Second() const {
    return pick(u"Перевод, кол-во повторений", u"Translation, num of repeats");
}
QString LocService::Level_ChoosePic() const {
    return pick(u"Выбери картинку", u"Choose picture");
}
QString LocService::Level_ChooseWord() const {
    return pick(u"Выбери слово", u"Choose word");
}
QString LocService::Level_TapPoint() const {
    return pick(u"Нажмите на точку, чтобы узнать слово", u"Tap any point to know a word");
}
QString LocService::Main_AllLevel() const {
    return pick(u"Все карточки", u"All cards");
}
QString LocService::Main_ChooseActivity() const {
    return pick(u"Выберите активность", u"Choose an activity");
}
QString LocService::Main_DictAudio() const {
    return pick(u"Произношение", u"Speaking");
}
QString LocService::Main_DictAudioInfo() const {
    return pick(u"Оттачивайте произношение слов", u"Train your speaking");
}
QString LocService::Main_DictAuto() const {
    return pick(u"Режим авто", u"Auto mode");
}
QString LocService::Main_DictAutoInfo() const {
    return pick(u"Слушайте карточки в автоматическом режиме", u"Listen to the cards in auto mode");
}
QString LocService::Main_DictChoosePicSel() const {
    return pick(u"Выбор варианта", u"Choose option");
}
QString LocService::Main_DictChoosePicSelInfo() const {
    return pick(u"Выбери правильную картинку", u"Select right picture for the word");
}
QString LocService::Main_DictList() const {
    return pick(u"Изучение", u"Learning mode");
}
QString LocService::Main_DictListInfo() const {
    return pick(u"Листайте карточки и изучайте слова", u"Turn the cards and learn the words");
}
QString LocService::Main_DictMatch() const {
    return pick(u"Сопоставь", u"Matching");
}
QString LocService::Main_DictMatchInfo() const {
    return pick(u"Сопоставь картинку и текст", u"Match picture with text");
}
// The F closing this name does not mark a value to fill in, as it does in the names of the text
// methods that take one; this is a plain property getter.
QString LocService::Main_DictTF() const {
    return pick(u"Правда или ложь", u"True or False");
}
QString LocService::Main_DictTFInfo() const {
    return pick(u"Угадай правда или ложь", u"Select true or false");
}
QString LocService::Main_DictWrite() const {
    return pick(u"Написание", u"Writing");
}
QString LocService::Main_DictWriteInfo() const {
    return pick(u"Пиши слово по буквам", u"Write word by letters");
}
QString LocService::Main_MathLevel() const {
    return pick(u"Математика", u"Maths");
}
// The program's name is written out in both wordings here, in App_WindowTitle and in several
// backup and memory messages, so a change of name has to be made in each.
QString LocService::Main_Wordlane() const {
    return pick(u"Wordlane - добро пожаловать в мир английского", u"Wordlane - welcome to English words");
}
QString LocService::Main_TopLevel() const {
    return pick(u"Топ слова и экзамены", u"Top words & exams");
}
QString LocService::Update_AppDesktopVersion() const {
    return pick(u"Доступна новая версия приложения", u"Update is available");
}
// This text and Update_Online describe two sides of one choice, space on the device against a
// constant connection, so they are best edited together.
QString LocService::Update_Download() const {
    return pick(u"Работа офлайн. Требуется скачать файлы на устройство.",
                u"Offline mode. The files are downloaded to the device and take additional space.");
}
QString LocService::Update_ForceDownload() const {
    return pick(u"Скачать контент повторно", u"Download content (force)");
}
QString LocService::Update_Online() const {
    return pick(u"Работа онлайн. Меньше места, но требуется постоянный доступ в Интернет.",
                u"Online mode. Takes less space, but needs the internet for every resource.");
}
