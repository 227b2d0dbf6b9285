// Screenshots of the course screen, its activity chooser, both settings tabs and the voice chooser.

#include "core/navigation/navigator.h"
#include "core/registry/service_registry.h"
#include "core/services/config_service.h"
#include "core/services/loc_service.h"
#include "core/services/speech_engine.h"
#include "core/services/tts_service.h"
#include "data/providers/wordlane_levels_repo.h"
#include "modules/course/course_controller.h"
#include "modules/general/settings/settings_controller.h"
#include "shot_harness.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(WordlanePlugin)

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const Shots::Options options = Shots::parse(argc, argv);
    auto env = Shots::fixture(options);

    if (!env->start(RouteName::NotFound))
        return 1;
    QQuickWindow *window = env->window();
    Navigator *nav = Navigator::instance();
    bool ok = true;

    // The route takes a list of two strings here. The second is asked of LocService once the
    // application has started, so it is whatever that service returns for the running interface.
    nav->toNamed(RouteName::Module,
                 QStringList{QStringLiteral("hello_module"), LocService::I()->Main_AllLevel()});
    auto *course = qobject_cast<CourseController *>(nav->currentController());
    ok &= Shots::waitUntil([course] { return course && !course->isLoading(); });
    Shots::settle(1500);
    ok &= Shots::save(window, options, QStringLiteral("course"));

    // The tap goes straight to the controller with no mouse event, so the content must have loaded
    // first. The open popup counted next is the sign that it worked.
    course->_handleTap(0, 0);
    ok &= Shots::waitUntil([nav] { return nav->openPopupCount() > 0; });
    Shots::settle();
    ok &= Shots::save(window, options, QStringLiteral("course-chooser"));
    nav->closePopups();
    // The chooser has to be gone before the course is left, or it could still lie over the
    // settings pictures.
    ok &= Shots::waitUntil([nav] { return nav->openPopupCount() == 0; });

    nav->back();
    nav->toNamed(RouteName::Settings);
    Shots::settle();
    ok &= Shots::save(window, options, QStringLiteral("settings-common"));

    if (QQuickItem *tabs = AppFixture::findItem(nav->currentItem(), QStringLiteral("settingsTabs")))
        tabs->setProperty("currentIndex", 1);
    Shots::settle();
    ok &= Shots::save(window, options, QStringLiteral("settings-info"));
    // The first tab is brought back so that the voice chooser is pictured over it.
    if (QQuickItem *tabs = AppFixture::findItem(nav->currentItem(), QStringLiteral("settingsTabs")))
        tabs->setProperty("currentIndex", 0);
    Shots::settle();

    auto *settings = qobject_cast<SettingsController *>(nav->currentController());
    settings->ChooseVoiceEn();
    ok &= Shots::waitUntil([nav] { return nav->openPopupCount() > 0; });
    Shots::settle();
    ok &= Shots::save(window, options, QStringLiteral("settings-voices"));
    nav->closePopups();
    // Unlike the earlier wait for closing, this result is dropped: the last picture is already
    // saved, so a slow close does not change the exit code.
    Shots::waitUntil([nav] { return nav->openPopupCount() == 0; });
    return ok ? 0 : 1;
}
