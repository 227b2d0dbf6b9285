#pragma once

#include "core/base/screen_controller.h"
#include "core/own_words/word_list_input.h"
#include "data/models/dictbase_model.h"
#include "modules/my_words/word_list_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QUrl>

class WordlaneLevelsRepo;


// The editor of one of the learner's own lists (the route's argument is the list's id). Words
// come typed or pasted into a box, or from a CSV or TSV file; each is filled in offline with its
// transcription, Russian translations and pictures on offer, and everything stays editable until
// the list is saved. Lines that cannot be added go back into the box with the reason, so nothing
// typed is lost; leaving with changes saves them.
class WordListController : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    Q_PROPERTY(QString title READ title NOTIFY updated)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY updated)
    // The list could not be read: the reason, and no editing.
    Q_PROPERTY(QString loadError READ loadError NOTIFY updated)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY updated)
    Q_PROPERTY(WordListModel *words READ words CONSTANT)
    Q_PROPERTY(QString pasteText READ pasteText NOTIFY pasteTextChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY updated)
    // Filling words in or saving: a progress bar shows, editing waits.
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY updated)
    Q_PROPERTY(double progress READ progress NOTIFY updated)
    Q_PROPERTY(QString progressText READ progressText NOTIFY updated)
    // The outcome of the last step, and whether it was a failure; `messageSerial` counts them, so
    // the same message twice is announced twice.
    Q_PROPERTY(QString message READ message NOTIFY updated)
    Q_PROPERTY(bool messageIsError READ messageIsError NOTIFY updated)
    Q_PROPERTY(int messageSerial READ messageSerial NOTIFY updated)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY updated)
    Q_PROPERTY(QString countText READ countText NOTIFY updated)

public:
    // Words are filled in on a worker thread in batches of this many, between which the progress
    // is drawn and the window answers.
    static constexpr int Batch = 100;

    explicit WordListController(QObject *parent = nullptr);

    void onInit() override;
    void onClose() override;

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] QString loadError() const { return m_loadError; }
    [[nodiscard]] bool canEdit() const { return !m_isLoading && m_loadError.isEmpty() && !m_isBusy; }
    [[nodiscard]] WordListModel *words() { return &m_words; }
    [[nodiscard]] QString pasteText() const { return m_pasteText; }
    [[nodiscard]] bool canAdd() const { return canEdit() && !m_pasteText.trimmed().isEmpty(); }
    [[nodiscard]] bool isBusy() const { return m_isBusy; }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] bool messageIsError() const { return m_messageIsError; }
    [[nodiscard]] int messageSerial() const { return m_messageSerial; }
    [[nodiscard]] bool hasChanges() const { return m_hasChanges; }
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QString listId() const { return m_id; }

    Q_INVOKABLE void SetPasteText(const QString &text);
    // Adds the words of the box; the lines refused stay in it.
    Q_INVOKABLE void AddPasted();
    // Adds the words of a CSV, TSV or text file.
    Q_INVOKABLE void ImportFile(const QUrl &file);
    Q_INVOKABLE void SetTranscription(int row, const QString &text);
    Q_INVOKABLE void SetTranslation(int row, const QString &text);
    // `choice` indexes the row's pictureChoices (the last is "no picture").
    Q_INVOKABLE void SetPicture(int row, int choice);
    Q_INVOKABLE void RemoveWord(int row);
    Q_INVOKABLE void Save();

    // The dictionary document of the words as they stand; pictures named, not drawn.
    [[nodiscard]] Dictbase document() const;
    // The messages for an input's refused lines and counts, in the interface language.
    [[nodiscard]] static QStringList describe(const WordListInput::Result &result);

signals:
    void pasteTextChanged();
    // Each step done: loaded, a batch filled, saved (tests wait on it).
    void settled();

private:
    QCoro::Task<> load();
    QCoro::Task<> add(WordListInput::Result input);
    QCoro::Task<> importFile(QString path);
    QCoro::Task<> save();
    [[nodiscard]] QStringList keys() const;
    void say(const QString &text, bool error);
    void edit(int row, const std::function<void(OwnWord &)> &change);
    // Writes the pictures and the document where they belong; the reason of a failure, or empty.
    [[nodiscard]] static QString write(QString supportDir, QString id, Dictbase list);

    WordListModel m_words;
    QPointer<WordlaneLevelsRepo> m_repo;
    QString m_supportDir;
    QString m_id;
    QString m_title;
    std::optional<Dictbase> m_stored;
    QString m_loadError;
    QString m_pasteText;
    QString m_message;
    // Words accepted but not filled in yet: saved as they are should the learner leave meanwhile.
    QList<WordListInput::Entry> m_pending;
    double m_progress = 0;
    int m_done = 0;
    int m_total = 0;
    int m_messageSerial = 0;
    bool m_isLoading = true;
    bool m_isBusy = false;
    bool m_messageIsError = false;
    bool m_hasChanges = false;
};

using WordListBinding = ControllerBinding<WordListController>;
