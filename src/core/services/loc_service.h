/*
 * Declares one QObject through which QML and C++ get the interface texts. Fixed texts that QML
 * binds to are read-only properties, each with a getter of the same name and all with the same
 * notify signal, so one emission makes their bindings read again. Texts built from a caller's
 * value are methods whose names end in F; those marked Q_INVOKABLE can be called from QML, and the
 * unmarked ones serve C++. followSettings and the connection it keeps decide when the signal goes
 * out, while isRussian settles the wording at the moment of each call.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

class ConfigService;
// Both engine types appear below only as pointers, so declaring them is enough and keeps their
// headers out of the files that include this one.
class QJSEngine;
class QQmlEngine;

// Every interface text, in Russian when the interface language (ConfigService::I()->LangUi()) begins
// with "ru" and in English otherwise. Nothing is cached: each text is decided when it is read, and
// languageChanged tells bound views to read again after the language (or the settings instance)
// changes.
class LocService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Names of controls for screen readers and tooltips.
    Q_PROPERTY(QString Acc_Back READ Acc_Back NOTIFY languageChanged)
    // The learning memory: review and its setting.
    Q_PROPERTY(QString Review_Title READ Review_Title NOTIFY languageChanged)
    Q_PROPERTY(QString Review_Start READ Review_Start NOTIFY languageChanged)
    Q_PROPERTY(QString Settings_WeakFirst READ Settings_WeakFirst NOTIFY languageChanged)
    Q_PROPERTY(QString Settings_WeakFirstHint READ Settings_WeakFirstHint NOTIFY languageChanged)
    // The learner's own word lists.
    Q_PROPERTY(QString MyWords_Title READ MyWords_Title NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_NewList READ MyWords_NewList NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_Empty READ MyWords_Empty NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_ListName READ MyWords_ListName NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_Rename READ MyWords_Rename NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_Delete READ MyWords_Delete NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_Edit READ MyWords_Edit NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_Play READ MyWords_Play NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_PasteHint READ MyWords_PasteHint NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_Add READ MyWords_Add NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_Import READ MyWords_Import NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_ImportFiles READ MyWords_ImportFiles NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_Save READ MyWords_Save NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_Word READ MyWords_Word NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_Transcription READ MyWords_Transcription NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_Translation READ MyWords_Translation NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_Picture READ MyWords_Picture NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_NoPicture READ MyWords_NoPicture NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_Remove READ MyWords_Remove NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_Filling READ MyWords_Filling NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_NoWords READ MyWords_NoWords NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_Create READ MyWords_Create NOTIFY languageChanged)
    Q_PROPERTY(QString MyWords_Saved READ MyWords_Saved NOTIFY languageChanged)
    // The progress screen and the backup of the memory.
    Q_PROPERTY(QString Progress_Title READ Progress_Title NOTIFY languageChanged)
    Q_PROPERTY(QString Progress_Export READ Progress_Export NOTIFY languageChanged)
    Q_PROPERTY(QString Progress_Import READ Progress_Import NOTIFY languageChanged)
    Q_PROPERTY(QString Progress_BackupFiles READ Progress_BackupFiles NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_Cancel READ Acc_Cancel NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_Close READ Acc_Close NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_Loading READ Acc_Loading NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_PreviousCard READ Acc_PreviousCard NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_NextCard READ Acc_NextCard NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_SayWord READ Acc_SayWord NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_SayTranslation READ Acc_SayTranslation NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_AutoAdvance READ Acc_AutoAdvance NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_Play READ Acc_Play NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_Retry READ Acc_Retry NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_DownloadProgress READ Acc_DownloadProgress NOTIFY languageChanged)
    Q_PROPERTY(QString Config_DevMode READ Config_DevMode NOTIFY languageChanged)
    Q_PROPERTY(QString App_WindowTitle READ App_WindowTitle NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_NotSupported READ Acc_NotSupported NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_ThirdRepeat READ Acc_ThirdRepeat NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_Pages READ Acc_Pages NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_Right READ Acc_Right NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_Wrong READ Acc_Wrong NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_ShowWord READ Acc_ShowWord NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_HiddenWord READ Acc_HiddenWord NOTIFY languageChanged)
    // The names screen readers give the exercise screens that the activity chooser does not name.
    Q_PROPERTY(QString Acc_ChainPage READ Acc_ChainPage NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_PhrasesPage READ Acc_PhrasesPage NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_ExplorePage READ Acc_ExplorePage NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_Yes READ Acc_Yes NOTIFY languageChanged)
    Q_PROPERTY(QString Acc_No READ Acc_No NOTIFY languageChanged)
    Q_PROPERTY(QString Dict_NoLetters READ Dict_NoLetters NOTIFY languageChanged)
    Q_PROPERTY(QString Inline_NothingToFill READ Inline_NothingToFill NOTIFY languageChanged)
    Q_PROPERTY(QString Inline_Keys READ Inline_Keys NOTIFY languageChanged)
    Q_PROPERTY(QString Dict_NextWord READ Dict_NextWord NOTIFY languageChanged)
    Q_PROPERTY(QString Dict_WriteKeys READ Dict_WriteKeys NOTIFY languageChanged)
    Q_PROPERTY(QString About_Page READ About_Page NOTIFY languageChanged)
    Q_PROPERTY(QString About_Created READ About_Created NOTIFY languageChanged)
    Q_PROPERTY(QString About_MoreInfo READ About_MoreInfo NOTIFY languageChanged)
    Q_PROPERTY(QString Com_Common READ Com_Common NOTIFY languageChanged)
    Q_PROPERTY(QString Com_Download READ Com_Download NOTIFY languageChanged)
    Q_PROPERTY(QString Com_Error READ Com_Error NOTIFY languageChanged)
    Q_PROPERTY(QString Com_ErrorContent READ Com_ErrorContent NOTIFY languageChanged)
    Q_PROPERTY(QString Com_From READ Com_From NOTIFY languageChanged)
    Q_PROPERTY(QString Com_Go READ Com_Go NOTIFY languageChanged)
    Q_PROPERTY(QString Com_Info READ Com_Info NOTIFY languageChanged)
    Q_PROPERTY(QString Com_Later READ Com_Later NOTIFY languageChanged)
    Q_PROPERTY(QString Com_NotSupportFeature READ Com_NotSupportFeature NOTIFY languageChanged)
    Q_PROPERTY(QString Voice_Prompt READ Voice_Prompt NOTIFY languageChanged)
    Q_PROPERTY(QString Voice_Speak READ Voice_Speak NOTIFY languageChanged)
    Q_PROPERTY(QString Voice_Stop READ Voice_Stop NOTIFY languageChanged)
    Q_PROPERTY(QString Voice_Listening READ Voice_Listening NOTIFY languageChanged)
    Q_PROPERTY(QString Voice_Checking READ Voice_Checking NOTIFY languageChanged)
    Q_PROPERTY(QString Voice_Understood READ Voice_Understood NOTIFY languageChanged)
    Q_PROPERTY(QString Voice_HeardOther READ Voice_HeardOther NOTIFY languageChanged)
    Q_PROPERTY(QString Voice_NotQuite READ Voice_NotQuite NOTIFY languageChanged)
    Q_PROPERTY(QString Voice_NothingHeard READ Voice_NothingHeard NOTIFY languageChanged)
    Q_PROPERTY(QString Voice_ListenOnly READ Voice_ListenOnly NOTIFY languageChanged)
    Q_PROPERTY(QString Voice_HearMyself READ Voice_HearMyself NOTIFY languageChanged)
    Q_PROPERTY(QString Voice_HearWord READ Voice_HearWord NOTIFY languageChanged)
    Q_PROPERTY(QString Voice_Level READ Voice_Level NOTIFY languageChanged)
    Q_PROPERTY(QString Voice_KeyHint READ Voice_KeyHint NOTIFY languageChanged)
    Q_PROPERTY(QString Com_RememberChoose READ Com_RememberChoose NOTIFY languageChanged)
    Q_PROPERTY(QString Com_Shuffle READ Com_Shuffle NOTIFY languageChanged)
    Q_PROPERTY(QString Config_AutoPlayCards READ Config_AutoPlayCards NOTIFY languageChanged)
    Q_PROPERTY(QString Config_ChooseEng READ Config_ChooseEng NOTIFY languageChanged)
    Q_PROPERTY(QString Config_ChooseNat READ Config_ChooseNat NOTIFY languageChanged)
    Q_PROPERTY(QString Config_ChooseUILang READ Config_ChooseUILang NOTIFY languageChanged)
    Q_PROPERTY(QString Config_General READ Config_General NOTIFY languageChanged)
    Q_PROPERTY(QString Config_Misc READ Config_Misc NOTIFY languageChanged)
    Q_PROPERTY(QString Config_Music READ Config_Music NOTIFY languageChanged)
    Q_PROPERTY(QString Config_MusicVolume READ Config_MusicVolume NOTIFY languageChanged)
    Q_PROPERTY(QString Config_NextCardAfterSec READ Config_NextCardAfterSec NOTIFY languageChanged)
    Q_PROPERTY(QString Config_NextCardPlayTranslate READ Config_NextCardPlayTranslate NOTIFY languageChanged)
    Q_PROPERTY(QString Config_Page READ Config_Page NOTIFY languageChanged)
    Q_PROPERTY(QString Config_Sound READ Config_Sound NOTIFY languageChanged)
    Q_PROPERTY(QString Dict_Auto_First READ Dict_Auto_First NOTIFY languageChanged)
    Q_PROPERTY(QString Dict_Auto_Params READ Dict_Auto_Params NOTIFY languageChanged)
    Q_PROPERTY(QString Dict_Auto_Pause READ Dict_Auto_Pause NOTIFY languageChanged)
    Q_PROPERTY(QString Dict_Auto_Second READ Dict_Auto_Second NOTIFY languageChanged)
    Q_PROPERTY(QString Level_ChoosePic READ Level_ChoosePic NOTIFY languageChanged)
    Q_PROPERTY(QString Level_ChooseWord READ Level_ChooseWord NOTIFY languageChanged)
    Q_PROPERTY(QString Level_TapPoint READ Level_TapPoint NOTIFY languageChanged)
    Q_PROPERTY(QString Main_AllLevel READ Main_AllLevel NOTIFY languageChanged)
    Q_PROPERTY(QString Main_ChooseActivity READ Main_ChooseActivity NOTIFY languageChanged)
    Q_PROPERTY(QString Main_DictAudio READ Main_DictAudio NOTIFY languageChanged)
    Q_PROPERTY(QString Main_DictAudioInfo READ Main_DictAudioInfo NOTIFY languageChanged)
    Q_PROPERTY(QString Main_DictAuto READ Main_DictAuto NOTIFY languageChanged)
    Q_PROPERTY(QString Main_DictAutoInfo READ Main_DictAutoInfo NOTIFY languageChanged)
    Q_PROPERTY(QString Main_DictChoosePicSel READ Main_DictChoosePicSel NOTIFY languageChanged)
    Q_PROPERTY(QString Main_DictChoosePicSelInfo READ Main_DictChoosePicSelInfo NOTIFY languageChanged)
    Q_PROPERTY(QString Main_DictList READ Main_DictList NOTIFY languageChanged)
    Q_PROPERTY(QString Main_DictListInfo READ Main_DictListInfo NOTIFY languageChanged)
    Q_PROPERTY(QString Main_DictMatch READ Main_DictMatch NOTIFY languageChanged)
    Q_PROPERTY(QString Main_DictMatchInfo READ Main_DictMatchInfo NOTIFY languageChanged)
    Q_PROPERTY(QString Main_DictTF READ Main_DictTF NOTIFY languageChanged)
    Q_PROPERTY(QString Main_DictTFInfo READ Main_DictTFInfo NOTIFY languageChanged)
    Q_PROPERTY(QString Main_DictWrite READ Main_DictWrite NOTIFY languageChanged)
    Q_PROPERTY(QString Main_DictWriteInfo READ Main_DictWriteInfo NOTIFY languageChanged)
    Q_PROPERTY(QString Main_MathLevel READ Main_MathLevel NOTIFY languageChanged)
    Q_PROPERTY(QString Main_Wordlane READ Main_Wordlane NOTIFY languageChanged)
    Q_PROPERTY(QString Main_TopLevel READ Main_TopLevel NOTIFY languageChanged)
    Q_PROPERTY(QString Update_AppDesktopVersion READ Update_AppDesktopVersion NOTIFY languageChanged)
    Q_PROPERTY(QString Update_Download READ Update_Download NOTIFY languageChanged)
    Q_PROPERTY(QString Update_ForceDownload READ Update_ForceDownload NOTIFY languageChanged)
    Q_PROPERTY(QString Update_Online READ Update_Online NOTIFY languageChanged)

public:
    // A parent, if given, deletes the object along with itself. Each instance makes its own
    // connections to the settings, so a second one would signal separately from the one that I()
    // returns.
    explicit LocService(QObject *parent = nullptr);

    // The process-wide instance, created on first use and never replaced.
    [[nodiscard]] static LocService *I();
    // QML receives I(); the engine does not own it.
    static LocService *create(QQmlEngine *, QJSEngine *);

    // The language rule: a case-sensitive "ru" prefix means Russian.
    [[nodiscard]] static bool isRussian(const QString &langUi) {
        // "ru", "ru_RU" and "ru-RU" count as Russian; "en", "RU" and an empty string do not, so
        // English is also what an unset language falls back to.
        return langUi.startsWith(QLatin1String("ru"));
    }
    // Takes the language from ConfigService and hands it to the overload above, so the rule itself
    // stands in one place. Code that already holds a language string can use that overload without
    // touching the settings.
    [[nodiscard]] static bool isRussian();

    // "content version: " (or its Russian form) followed directly by the version.
    Q_INVOKABLE [[nodiscard]] QString Update_ContentVersionF(const QString &version) const;

    // A getter that backs a property is named in its READ entry, so renaming one means changing
    // both. The getters read no member; what they return depends on the language setting.
    [[nodiscard]] QString Review_Title() const;
    [[nodiscard]] QString Review_Start() const;
    // The home button: "Review" and the number of words due.
    [[nodiscard]] QString Review_ButtonF(int due) const;
    // The review screen: how many words are due, that all were answered, when the next is due.
    [[nodiscard]] QString Review_DueF(int due) const;
    // There is neither a property nor Q_INVOKABLE for this text, so QML cannot reach it on this
    // object. A C++ object that passes it on has to listen to languageChanged itself and read it
    // again.
    [[nodiscard]] QString Review_Done() const;
    // Expects words and not a date value: "tomorrow" gives "The next word to review is due
    // tomorrow".
    [[nodiscard]] QString Review_NextDueF(const QString &when) const;
    // For a learner who has nothing scheduled at all, as against Review_Done for a finished round
    // and Review_NextDueF for a known next time. Like Review_Done it is reached from C++.
    [[nodiscard]] QString Review_NoneScheduled() const;
    [[nodiscard]] QString MyWords_Title() const;
    [[nodiscard]] QString MyWords_NewList() const;
    // For a learner without lists; MyWords_NoWords is the text for a list that exists and holds no
    // words.
    [[nodiscard]] QString MyWords_Empty() const;
    [[nodiscard]] QString MyWords_ListName() const;
    [[nodiscard]] QString MyWords_Rename() const;
    [[nodiscard]] QString MyWords_Delete() const;
    [[nodiscard]] QString MyWords_Edit() const;
    [[nodiscard]] QString MyWords_Play() const;
    [[nodiscard]] QString MyWords_PasteHint() const;
    [[nodiscard]] QString MyWords_Add() const;
    [[nodiscard]] QString MyWords_Import() const;
    [[nodiscard]] QString MyWords_ImportFiles() const;
    [[nodiscard]] QString MyWords_Save() const;
    [[nodiscard]] QString MyWords_Word() const;
    [[nodiscard]] QString MyWords_Transcription() const;
    [[nodiscard]] QString MyWords_Translation() const;
    [[nodiscard]] QString MyWords_Picture() const;
    [[nodiscard]] QString MyWords_NoPicture() const;
    [[nodiscard]] QString MyWords_Remove() const;
    // Says that the filling is under way but not how far it has come; MyWords_FillingF gives the
    // counts for the same step.
    [[nodiscard]] QString MyWords_Filling() const;
    [[nodiscard]] QString MyWords_NoWords() const;
    [[nodiscard]] QString MyWords_Create() const;
    [[nodiscard]] QString MyWords_Saved() const;
    // Gives the number together with its noun, "1 word" or "5 words", in the form the language
    // asks for. In Russian the singular also comes back at 21, 31 and so on, so a test for 1 alone
    // cannot stand in for this method.
    [[nodiscard]] QString MyWords_WordsF(int count) const;
    // A question to put before the deletion. It promises that the answers stay in the learner's
    // progress, so the code that deletes the list must leave them there.
    [[nodiscard]] QString MyWords_DeleteF(const QString &name) const;
    // This count and the two after it report one round of adding: lines taken, empty lines skipped
    // and lines refused. They are separate texts and each prints 0 if asked, so a caller that
    // wants to leave out an empty count has to test it first.
    [[nodiscard]] QString MyWords_AddedF(int count) const;
    [[nodiscard]] QString MyWords_EmptyLinesF(int count) const;
    // Tells the learner that the refused lines are still in the box, so the caller must keep them
    // there and take out just the ones that were added.
    [[nodiscard]] QString MyWords_RefusedF(int count) const;
    // The line number is printed as given, with nothing added, so a caller that counts from 0 has
    // to add 1 to match what the learner sees.
    [[nodiscard]] QString MyWords_DuplicateF(int line, const QString &word) const;
    // limit is the greatest length still allowed: "longer than 100 characters" means that a line
    // of exactly 100 has to pass the check.
    [[nodiscard]] QString MyWords_TooLongF(int line, int limit) const;
    [[nodiscard]] QString MyWords_ControlF(int line) const;
    [[nodiscard]] QString MyWords_NoWordF(int line) const;
    [[nodiscard]] QString MyWords_UnclosedQuoteF(int line) const;
    [[nodiscard]] QString MyWords_EncodingF(int line) const;
    // This text and its neighbours MyWords_EncodingF and MyWords_NotText send the learner off to
    // save the file as UTF-8, so the import has to go on accepting that encoding.
    [[nodiscard]] QString MyWords_Utf32() const;
    [[nodiscard]] QString MyWords_NotText() const;
    [[nodiscard]] QString MyWords_TooMuchF(int rows) const;
    [[nodiscard]] QString MyWords_CannotReadF(const QString &why) const;
    // Promises that the words are still on the screen, so a failed save must not clear or close
    // the form.
    [[nodiscard]] QString MyWords_SaveFailedF(const QString &why) const;
    // For a saved list that cannot be read back; MyWords_CannotReadF is for a file that the
    // learner tries to import.
    [[nodiscard]] QString MyWords_DamagedF(const QString &why) const;
    [[nodiscard]] QString MyWords_NameNeeded() const;
    // Both numbers count words, and they are printed without a check, so keeping done at or below
    // total is the caller's part.
    [[nodiscard]] QString MyWords_FillingF(int done, int total) const;
    [[nodiscard]] QString Progress_Title() const;
    [[nodiscard]] QString Progress_Export() const;
    [[nodiscard]] QString Progress_Import() const;
    // The file dialog's filter of backups.
    [[nodiscard]] QString Progress_BackupFiles() const;
    // A lesson set's words: "new N · learning N · known N".
    [[nodiscard]] QString Progress_SetF(int fresh, int learning, int known) const;
    // Reached from C++ like Review_Done, though the title of the screen itself, Progress_Title, is
    // a property.
    [[nodiscard]] QString Progress_ChartTitle() const;
    // What the chart says as a whole, and each bar: its day and its answers.
    [[nodiscard]] QString Progress_ChartSummaryF(int answers) const;
    // The day arrives as finished text, so its format and language are chosen by the caller and
    // have to suit the interface language.
    [[nodiscard]] QString Progress_BarF(const QString &day, int answers) const;
    // Zero gives "Days in a row: 0"; there is no wording for a broken streak, so a caller that
    // wants to hide it has to test the number.
    [[nodiscard]] QString Progress_StreakF(int days) const;
    // A course activity's known words: "known N of M".
    [[nodiscard]] QString Progress_KnownOfF(int known, int total) const;
    // From here to Backup_Failed there is one text for each outcome of saving or restoring a
    // backup. The methods know nothing of what happened, so the caller has to map its result to
    // the right one.
    [[nodiscard]] QString Backup_ExportedF(const QString &file) const;
    // Gives neither the reason nor the file, unlike MyWords_SaveFailedF, which takes a reason; a
    // cause known to the caller has to be told in another way.
    [[nodiscard]] QString Backup_ExportFailed() const;
    [[nodiscard]] QString Backup_MergedF(int answers) const;
    [[nodiscard]] QString Backup_NothingNew() const;
    [[nodiscard]] QString Backup_Broken() const;
    // The refusals differ in cause: Backup_Broken is for a damaged file, this one for a real
    // backup from a newer program, and Backup_Foreign for a file that is no backup at all.
    [[nodiscard]] QString Backup_TooNew() const;
    [[nodiscard]] QString Backup_Foreign() const;
    [[nodiscard]] QString Backup_Failed() const;
    [[nodiscard]] QString Settings_WeakFirst() const;
    // Describes an order of asking, the likeliest forgotten words first, so it stays true only
    // while the quizzes sort by that when the setting is on.
    [[nodiscard]] QString Settings_WeakFirstHint() const;
    // What the learner is told when the memory cannot do its work.
    [[nodiscard]] QString Memory_KeptAsideF(const QString &name) const;
    [[nodiscard]] QString Memory_TooNew() const;
    // Concerns the window that shows it: the program is already open in another one, and only the
    // answers given here are lost to the history.
    [[nodiscard]] QString Memory_InUse() const;
    [[nodiscard]] QString Memory_Failed() const;
    [[nodiscard]] QString Memory_NotSaved() const;
    [[nodiscard]] QString Acc_Back() const;
    [[nodiscard]] QString Acc_Cancel() const;
    [[nodiscard]] QString Acc_Close() const;
    [[nodiscard]] QString Acc_Loading() const;
    [[nodiscard]] QString Acc_PreviousCard() const;
    [[nodiscard]] QString Acc_NextCard() const;
    [[nodiscard]] QString Acc_SayWord() const;
    [[nodiscard]] QString Acc_SayTranslation() const;
    [[nodiscard]] QString Acc_AutoAdvance() const;
    [[nodiscard]] QString Acc_Play() const;
    [[nodiscard]] QString Acc_Retry() const;
    [[nodiscard]] QString Acc_DownloadProgress() const;
    [[nodiscard]] QString Config_DevMode() const;
    [[nodiscard]] QString App_WindowTitle() const;
    // Starts in lower case in both languages, so it suits a place after other text and not a
    // sentence of its own.
    [[nodiscard]] QString Acc_NotSupported() const;
    [[nodiscard]] QString Acc_ThirdRepeat() const;
    [[nodiscard]] QString Acc_Pages() const;
    [[nodiscard]] QString Acc_Right() const;
    [[nodiscard]] QString Acc_Wrong() const;
    [[nodiscard]] QString Acc_ShowWord() const;
    // The name of a question word while it is blurred: a screen reader must not give it away.
    [[nodiscard]] QString Acc_HiddenWord() const;
    [[nodiscard]] QString Acc_ChainPage() const;
    [[nodiscard]] QString Acc_PhrasesPage() const;
    [[nodiscard]] QString Acc_ExplorePage() const;
    [[nodiscard]] QString Acc_Yes() const;
    [[nodiscard]] QString Acc_No() const;
    // A space gives a screen reader nothing to say, so the tile that holds one is named by a word.
    [[nodiscard]] QString Acc_SpaceTile() const;
    // A gap of a phrase, not filled yet.
    [[nodiscard]] QString Acc_Gap() const;
    // A phrase with nothing to fill.
    [[nodiscard]] QString Inline_NothingToFill() const;
    // The keys of the phrases with gaps, where letters and numbers pick tiles.
    [[nodiscard]] QString Inline_Keys() const;
    // This tile holds nothing, while the one named by Acc_SpaceTile holds a space that counts as
    // part of the answer.
    [[nodiscard]] QString Acc_EmptyTile() const;
    // The answer line of letter writing: "Answer: " and what is placed so far.
    Q_INVOKABLE [[nodiscard]] QString Acc_AnswerF(const QString &what) const;
    // A word with nothing to spell, and the button that goes on to the next one.
    [[nodiscard]] QString Dict_NoLetters() const;
    // An ordinary property getter that goes with Dict_NoLetters: a word with nothing to place
    // cannot be finished by spelling, so the learner needs another way on.
    [[nodiscard]] QString Dict_NextWord() const;
    // The keys of letter writing, where letters and the space are tiles.
    [[nodiscard]] QString Dict_WriteKeys() const;
    // A picture with nothing else to name it by: "Picture " and its key.
    [[nodiscard]] QString Acc_PictureF(const QString &key) const;
    // A word or picture already paired in picture matching.
    Q_INVOKABLE [[nodiscard]] QString Acc_MatchedF(const QString &what) const;
    // How an option is picked from the keyboard: "Key " and the key.
    Q_INVOKABLE [[nodiscard]] QString Acc_KeyF(const QString &key) const;
    // "Page " (or its Russian form) followed directly by `what`.
    Q_INVOKABLE [[nodiscard]] QString Acc_PageF(const QString &what) const;
    // "Listen: " (or its Russian form) followed directly by `what`.
    Q_INVOKABLE [[nodiscard]] QString Acc_ListenF(const QString &what) const;
    // "Choose: " (or its Russian form) followed directly by `what`.
    Q_INVOKABLE [[nodiscard]] QString Acc_ChooseF(const QString &what) const;
    // What an exercise asks, as a screen reader says it.
    [[nodiscard]] QString Acc_TaskPictureF(const QString &word) const;
    // An empty word: the word is hidden.
    [[nodiscard]] QString Acc_TaskIsThisF(const QString &word, const QString &picture) const;
    // Names the word in full and has no branch for a hidden one, unlike Acc_TaskIsThisF; an empty
    // word would leave the text ending after its colon.
    [[nodiscard]] QString Acc_TaskSpellF(const QString &word) const;
    [[nodiscard]] QString Acc_TaskSayF(const QString &word) const;
    // Takes the word already in the chain, not the answer: the learner has to find the one that
    // follows it.
    [[nodiscard]] QString Acc_TaskChainF(const QString &word) const;
    // Takes no counts: the digits 1 to 4 and the letters A to D are in the wording, so it fits an
    // exercise of exactly four pairs.
    [[nodiscard]] QString Acc_TaskMatch() const;
    // A list row that is the current choice.
    Q_INVOKABLE [[nodiscard]] QString Acc_ChosenF(const QString &what) const;
    [[nodiscard]] QString About_Page() const;
    // It joins in a name and can still be a property, because the name comes from BuildConfig and
    // not from the caller.
    [[nodiscard]] QString About_Created() const;
    [[nodiscard]] QString About_MoreInfo() const;
    [[nodiscard]] QString Com_Common() const;
    [[nodiscard]] QString Com_Download() const;
    [[nodiscard]] QString Com_Error() const;
    [[nodiscard]] QString Com_ErrorContent() const;
    [[nodiscard]] QString Com_From() const;
    [[nodiscard]] QString Com_Go() const;
    [[nodiscard]] QString Com_Info() const;
    [[nodiscard]] QString Com_Later() const;
    [[nodiscard]] QString Com_NotSupportFeature() const;
    [[nodiscard]] QString Voice_Prompt() const;
    [[nodiscard]] QString Voice_Speak() const;
    [[nodiscard]] QString Voice_Stop() const;
    // From here the texts follow one spoken attempt: listening, checking, and then one result,
    // which is Voice_Understood, Voice_HeardOther, Voice_NotQuite or Voice_NothingHeard.
    [[nodiscard]] QString Voice_Listening() const;
    [[nodiscard]] QString Voice_Checking() const;
    [[nodiscard]] QString Voice_Understood() const;
    [[nodiscard]] QString Voice_HeardOther() const;
    // For a miss without anything to quote; Voice_HeardOther is the one that has a place for what
    // was heard.
    [[nodiscard]] QString Voice_NotQuite() const;
    [[nodiscard]] QString Voice_NothingHeard() const;
    [[nodiscard]] QString Voice_ListenOnly() const;
    [[nodiscard]] QString Voice_HearMyself() const;
    [[nodiscard]] QString Voice_HearWord() const;
    [[nodiscard]] QString Voice_Level() const;
    [[nodiscard]] QString Voice_KeyHint() const;
    [[nodiscard]] QString Com_RememberChoose() const;
    [[nodiscard]] QString Com_Shuffle() const;
    [[nodiscard]] QString Config_AutoPlayCards() const;
    [[nodiscard]] QString Config_ChooseEng() const;
    // Names the Russian voice in both interface languages, as Config_ChooseEng names the English
    // one, so neither label swaps its voice when the interface language changes.
    [[nodiscard]] QString Config_ChooseNat() const;
    [[nodiscard]] QString Config_ChooseUILang() const;
    [[nodiscard]] QString Config_General() const;
    [[nodiscard]] QString Config_Misc() const;
    [[nodiscard]] QString Config_Music() const;
    [[nodiscard]] QString Config_MusicVolume() const;
    // The settings' information rows, in the interface's language like every other row.
    [[nodiscard]] QString Config_AppInfoF(const QString &app, const QString &package) const;
    // Both values are strings and are shown as given, so the build may be a number or any other
    // mark.
    [[nodiscard]] QString Config_VersionInfoF(const QString &version, const QString &build) const;
    [[nodiscard]] QString Config_StoreInfoF(const QString &store) const;
    [[nodiscard]] QString Config_NextCardAfterSec() const;
    [[nodiscard]] QString Config_NextCardPlayTranslate() const;
    [[nodiscard]] QString Config_Page() const;
    [[nodiscard]] QString Config_Sound() const;
    [[nodiscard]] QString Dict_Auto_First() const;
    [[nodiscard]] QString Dict_Auto_Params() const;
    [[nodiscard]] QString Dict_Auto_Pause() const;
    [[nodiscard]] QString Dict_Auto_Second() const;
    [[nodiscard]] QString Level_ChoosePic() const;
    [[nodiscard]] QString Level_ChooseWord() const;
    [[nodiscard]] QString Level_TapPoint() const;
    [[nodiscard]] QString Main_AllLevel() const;
    [[nodiscard]] QString Main_ChooseActivity() const;
    // The activities come in pairs, a short title and a longer text with the same name ending in
    // Info. A new activity needs both methods, and a property for each if QML is to bind to them.
    [[nodiscard]] QString Main_DictAudio() const;
    [[nodiscard]] QString Main_DictAudioInfo() const;
    [[nodiscard]] QString Main_DictAuto() const;
    [[nodiscard]] QString Main_DictAutoInfo() const;
    [[nodiscard]] QString Main_DictChoosePicSel() const;
    [[nodiscard]] QString Main_DictChoosePicSelInfo() const;
    [[nodiscard]] QString Main_DictList() const;
    [[nodiscard]] QString Main_DictListInfo() const;
    [[nodiscard]] QString Main_DictMatch() const;
    [[nodiscard]] QString Main_DictMatchInfo() const;
    [[nodiscard]] QString Main_DictTF() const;
    [[nodiscard]] QString Main_DictTFInfo() const;
    [[nodiscard]] QString Main_DictWrite() const;
    [[nodiscard]] QString Main_DictWriteInfo() const;
    [[nodiscard]] QString Main_MathLevel() const;
    [[nodiscard]] QString Main_Wordlane() const;
    [[nodiscard]] QString Main_TopLevel() const;
    // Says that a newer program is available without giving its number; Update_ContentVersionF,
    // which does take a version, is about the content and not the program.
    [[nodiscard]] QString Update_AppDesktopVersion() const;
    [[nodiscard]] QString Update_Download() const;
    [[nodiscard]] QString Update_ForceDownload() const;
    [[nodiscard]] QString Update_Online() const;

signals:
    // Carries no language, so receivers have to read the texts again. It goes out for each "ui"
    // event and each new settings instance, even if the wording stays the same. A QML binding
    // follows it through the properties it reads; calling a Q_INVOKABLE method alone creates no
    // such link, so a binding built only on such a call is not run again by this signal.
    void languageChanged();

private:
    // Called by the constructor and again after each replacement of the settings instance. Without
    // the second call this object would stay tied to the old ConfigService, and a language change
    // in the new one would not reach the views.
    void followSettings();

    // Identifies the connection to the settings in use, so that followSettings can end it before
    // making the next. It is empty until the constructor makes the first call. The connection for
    // the replacement of the instance has no handle here, because it lasts as long as the object.
    QMetaObject::Connection m_settingsConnection;
};
