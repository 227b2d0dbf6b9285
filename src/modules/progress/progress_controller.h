#pragma once

#include "core/base/screen_controller.h"
#include "core/memory/answer_record.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QVariantList>

class LearningMemory;
class WordlaneLevelsRepo;

// The learner's progress: per lesson set, how many of its words are new, being learnt and known;
// the answers of each of the last 30 days as bars; the days practised in a row; and the backup
// of the memory to a file and back. The route's argument lists the lesson sets as home shows
// them: maps of "moduleName" and "title".
class ProgressController : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    Q_PROPERTY(bool isLoading READ isLoading NOTIFY updated)
    // {title, newCount, learningCount, knownCount, total, knownShare, summary} per lesson set.
    Q_PROPERTY(QVariantList setRows READ setRows NOTIFY updated)
    // {count, share (of the largest day, 0..1), dayLabel, accessibleName}, the oldest day first.
    Q_PROPERTY(QVariantList bars READ bars NOTIFY updated)
    Q_PROPERTY(QString chartTitle READ chartTitle NOTIFY updated)
    Q_PROPERTY(QString chartSummary READ chartSummary NOTIFY updated)
    Q_PROPERTY(QString streakText READ streakText NOTIFY updated)
    Q_PROPERTY(bool canBackUp READ canBackUp NOTIFY updated)

public:
    static constexpr int Days = 30;

    struct SetFigures {
        QString title;
        int newCount = 0;
        int learningCount = 0;
        int knownCount = 0;
    };

    explicit ProgressController(QObject *parent = nullptr);

    void onInit() override;

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const QList<SetFigures> &sets() const { return m_sets; }
    [[nodiscard]] const Memory::Activity &activity() const { return m_activity; }
    [[nodiscard]] QVariantList setRows() const;
    [[nodiscard]] QVariantList bars() const;
    [[nodiscard]] QString chartTitle() const;
    [[nodiscard]] QString chartSummary() const;
    [[nodiscard]] QString streakText() const;
    [[nodiscard]] bool canBackUp() const;

    // The file dialog's choices: write the memory to that file, or merge that file into it. Each
    // ends with a message to the learner.
    Q_INVOKABLE void Export(const QUrl &file);
    Q_INVOKABLE void Import(const QUrl &file);

private:
    QCoro::Task<> loadSets();
    // Counts the sets' words by how well they are known, and asks for the days' answers.
    void refresh();

    QPointer<LearningMemory> m_memory;
    QPointer<WordlaneLevelsRepo> m_repo;
    bool m_isLoading = true;
    QList<QPair<QString, QSet<QString>>> m_setWords;
    QList<SetFigures> m_sets;
    Memory::Activity m_activity;
};

using ProgressBinding = ControllerBinding<ProgressController>;
