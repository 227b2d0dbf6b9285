#pragma once

#include "core/base/screen_controller.h"
#include "data/models/module_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QVariantList>

#include <optional>

class LearningMemory;
class WordlaneLevelsRepo;

// One activity button of the course screen, ready to draw.
struct CourseActivity {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QUrl image MEMBER image CONSTANT)
    Q_PROPERTY(bool isDev MEMBER isDev CONSTANT)
    Q_PROPERTY(bool isUnsupported MEMBER isUnsupported CONSTANT)
    Q_PROPERTY(bool hasCounter MEMBER hasCounter CONSTANT)
    Q_PROPERTY(QString counter MEMBER counter CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
public:
    QString name;
    QUrl image;
    bool isDev = false;
    bool isUnsupported = false;
    bool hasCounter = false;
    QString counter;
    QString accessibleName;
};

// One category of the course screen: its heading, the name of its auto-play button and its
// activities (CourseActivity values).
struct CourseCategory {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString accessibleAutoName MEMBER accessibleAutoName CONSTANT)
    Q_PROPERTY(QVariantList activities MEMBER activities CONSTANT)
public:
    QString name;
    QString accessibleAutoName;
    QVariantList activities;
};

// One module: its categories, each with a heading, an auto-play button and a row of activity
// buttons. A tap opens the activity's route with its content name; a UNIVERSAL activity first opens
// the chooser of seven dictionary activities over the same word list.
class CourseController : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    Q_PROPERTY(QString moduleName READ moduleName NOTIFY updated)
    Q_PROPERTY(QString title READ title NOTIFY updated)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY updated)
    // The categories shown, in document order, as CourseCategory values. They are described when
    // the module loads and again when the language or developer mode changes.
    Q_PROPERTY(QVariantList cats READ cats NOTIFY catsChanged)
    // Per category, per activity (as in cats): how many of its words the learner knows ("known 3
    // of 20", empty until the memory has them), and the activity's name for screen readers with
    // that said too. Apart from cats, so that counting again never rebuilds the buttons (and the
    // keyboard's place among them stays).
    Q_PROPERTY(QVariantList knownTexts READ knownTexts NOTIFY updated)
    Q_PROPERTY(QVariantList accessibleNames READ accessibleNames NOTIFY updated)

public:
    explicit CourseController(QObject *parent = nullptr);

    void onInit() override;
    QCoro::Task<> loadData();

    [[nodiscard]] QString moduleName() const { return m_moduleName; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] QVariantList knownTexts() const { return m_knownTexts; }
    [[nodiscard]] QVariantList accessibleNames() const { return m_accessibleNames; }
    [[nodiscard]] const std::optional<Module> &module() const { return m_module; }
    [[nodiscard]] QVariantList cats() const { return m_cats; }

    // A tap on the activity button at `activity` of the shown category `cat`.
    Q_INVOKABLE void _handleTap(int cat, int activity);
    // The auto-play button beside the heading of the shown category `cat`.
    Q_INVOKABLE void PlayCategory(int cat);

    // The route an activity of this kind opens; empty for UNIVERSAL (the chooser) and UNSUPPORTED.
    [[nodiscard]] static QString routeFor(LessonType type);

    static inline const QString NoCategoryName = QStringLiteral("no_cat");

signals:
    void catsChanged();

private:
    // Describes the shown categories for the view.
    void describeCats();
    // Reads the words of the activities' dictionaries once the memory is open, then counts the
    // known ones, and again whenever the memory learns something.
    QCoro::Task<> loadKnownWords();
    void countKnown();
    // Categories with at least one activity in the document; the view's category indexes point here.
    [[nodiscard]] QList<ModuleCat> shownCats() const;
    [[nodiscard]] std::optional<Activities> activityAt(int cat, int activity) const;
    QCoro::Task<> openChooser(Activities activity);

    QString m_moduleName;
    QString m_title;
    std::optional<Module> m_module;
    QVariantList m_cats;
    QPointer<LearningMemory> m_memory;
    // The words of each dictionary the activities open, by the memory's keys.
    QHash<QString, QSet<QString>> m_dictionaryWords;
    QVariantList m_knownTexts;
    QVariantList m_accessibleNames;
    bool m_isLoading = true;
    WordlaneLevelsRepo *m_repo = nullptr;
};

using CourseBinding = ControllerBinding<CourseController>;
