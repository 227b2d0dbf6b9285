#pragma once

#include "core/base/screen_controller.h"
#include "core/services/tts_service.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

struct Maininfo;
class LearningMemory;

// The home screen. Its start-up finishes the application's own: it brings up the settings, speech
// and text services, asks for the interface language on the very first run, then offers the three
// lesson sets and checks the content server for newer content and a newer desktop build.
class HomeController : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    Q_PROPERTY(bool isReady READ isReady NOTIFY updated)
    // {imageSource, moduleName, title} for the three lesson sets, top to bottom.
    Q_PROPERTY(QVariantList lessonButtons READ lessonButtons NOTIFY updated)
    // {imageSource, route, accessibleName}; the two developer buttons only in developer mode.
    Q_PROPERTY(QVariantList footerButtons READ footerButtons NOTIFY updated)
    Q_PROPERTY(QString greeting READ greeting NOTIFY updated)
    Q_PROPERTY(QString contentVersionText READ contentVersionText NOTIFY updated)
    Q_PROPERTY(QString appVersionText READ appVersionText NOTIFY updated)
    // The review button: shown while words are due, with their number.
    Q_PROPERTY(bool hasReview READ hasReview NOTIFY updated)
    Q_PROPERTY(QString reviewText READ reviewText NOTIFY updated)

public:
    struct LessonButton {
        QString imageName;
        QString moduleName;
        QString title;
    };
    struct FooterButton {
        QString imageName;
        QString route;
        QString argument;
        QString accessibleName;
    };
    // What the content index offers at start: the desktop update dialog with its notes, the
    // content update sheet with its "stored->server" versions text.
    struct UpdateOffers {
        std::optional<QString> dialogNotes;
        std::optional<QString> sheetVersions;
    };

    explicit HomeController(QObject *parent = nullptr);
    ~HomeController() override;

    void onReady() override;

    // Brings up the services (reusing any already registered), asks for the language on the first
    // run, shows the lesson buttons, follows settings announcements and starts checkVersion.
    QCoro::Task<> initApp();
    static QCoro::Task<> connectSpeech(QPointer<TtsService> tts);
    // Reads the content index and offers what is newer; offers nothing without an index.
    QCoro::Task<> checkVersion();

    [[nodiscard]] bool isReady() const { return m_isReady; }
    [[nodiscard]] static QList<LessonButton> lessons();
    [[nodiscard]] static QList<FooterButton> footer(bool devMode);
    [[nodiscard]] QVariantList lessonButtons() const;
    [[nodiscard]] QVariantList footerButtons() const;
    [[nodiscard]] QString greeting() const;
    [[nodiscard]] QString contentVersionText() const;
    [[nodiscard]] QString appVersionText() const;
    [[nodiscard]] int dueCount() const { return m_dueCount; }
    [[nodiscard]] bool hasReview() const { return m_dueCount > 0; }
    [[nodiscard]] QString reviewText() const;

    [[nodiscard]] static UpdateOffers updateOffers(const std::optional<Maininfo> &info,
                                                   std::optional<int> buildNumber, int storedVersion,
                                                   const QString &langUi);
    // The running build's number, when it is an integer.
    [[nodiscard]] static std::optional<int> buildNumber();

    Q_INVOKABLE void OpenLesson(int index);
    Q_INVOKABLE void OpenFooter(int index);
    Q_INVOKABLE void OpenReview();
    // The progress screen, over the lesson sets home offers.
    Q_INVOKABLE void OpenProgress();
    // The learner's own word lists.
    Q_INVOKABLE void OpenMyWords();

    // Where the outside world enters start-up; tests put a fake speech engine, a temporary settings
    // directory or another build number here. Empty values restore the platform's own.
    static void setSpeechEngineFactory(TtsService::EngineFactory factory);
    static void setConfigDirectory(const QString &directory);
    static void setBuildNumberOverride(std::optional<QString> buildNumber);

    static QUrl updateDialogUrl();
    static QUrl updateSheetUrl();

private:
    // Counts the words due now and wakes again when the next one comes due.
    void countDue();
    QCoro::Task<> redrawAfterSettings();
    QCoro::Task<> showUpdateDialog(QString notes);
    QCoro::Task<> showUpdateSheet(QString versions);

    bool m_isReady = false;
    int m_pendingRedraws = 0;
    int m_dueCount = 0;
    QPointer<LearningMemory> m_memory;
    QTimer m_dueTimer;
};

using HomeBinding = ControllerBinding<HomeController>;
