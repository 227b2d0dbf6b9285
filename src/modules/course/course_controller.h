#pragma once

#include "module_model.h"
#include "screen_controller.h"

#include <QCoro/QCoroTask>
#include <QVariantList>

#include <optional>

class WordlaneLevelsRepo;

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
    // The categories shown, in document order: {name, accessibleAutoName, activities: [{name,
    // image, isDev, isUnsupported, hasCounter, counter, accessibleName}]}.
    Q_PROPERTY(QVariantList cats READ cats NOTIFY updated)

public:
    explicit CourseController(QObject *parent = nullptr);

    void onInit() override;
    QCoro::Task<> loadData();

    [[nodiscard]] QString moduleName() const { return m_moduleName; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const std::optional<Module> &module() const { return m_module; }
    [[nodiscard]] QVariantList cats() const;

    // A tap on the activity button at `activity` of the shown category `cat`.
    Q_INVOKABLE void _handleTap(int cat, int activity);
    // The auto-play button beside the heading of the shown category `cat`.
    Q_INVOKABLE void PlayCategory(int cat);

    // The route an activity of this kind opens; empty for UNIVERSAL (the chooser) and UNSUPPORTED.
    [[nodiscard]] static QString routeFor(LessonType type);
    // The chooser's seven entries in screen order: {route, title, subtitle, image}.
    [[nodiscard]] static QVariantList chooserEntries();

    static inline const QString NoCategoryName = QStringLiteral("no_cat");
    static inline const QString ChooserView =
        QStringLiteral("modules/course/widgets/ActivityBottomSheet.qml");

private:
    // Categories with at least one activity in the document; the view's category indexes point here.
    [[nodiscard]] QList<ModuleCat> shownCats() const;
    [[nodiscard]] std::optional<Activities> activityAt(int cat, int activity) const;
    QCoro::Task<> openChooser(Activities activity);

    QString m_moduleName;
    QString m_title;
    std::optional<Module> m_module;
    bool m_isLoading = true;
    WordlaneLevelsRepo *m_repo = nullptr;
};

using CourseBinding = ControllerBinding<CourseController>;
