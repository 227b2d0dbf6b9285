/*
 * Keeps the table that ties each route name to the factory of its controller and the URL of its
 * view. find() walks the table that routes() builds, and viewUrl() turns a path inside the module
 * into a resource URL.
 */
#include "app_pages.h"

#include "about_controller.h"
#include "course_controller.h"
#include "dict_auto_controller.h"
#include "dict_card_controller.h"
#include "home_controller.h"
#include "not_found_controller.h"
#include "onboarding_controller.h"
#include "settings_controller.h"
#include "update_content_controller.h"

const QList<RouteSpec> &AppPages::routes() {
    // Built on the first call and kept until the program ends, so the pointers find() gives into
    // it stay valid.
    static const QList<RouteSpec> table = {
        {Initial, &HomeBinding::dependencies, viewUrl("modules/home/HomeView.qml")},
        {"/about", &AboutBinding::dependencies, viewUrl("modules/general/about/AboutView.qml")},
        {"/settings", &SettingsBinding::dependencies, viewUrl("modules/general/settings/SettingsView.qml")},
        {NotFound, &NotFoundBinding::dependencies, viewUrl("modules/general/not_found/NotFoundView.qml")},
        {"/module", &CourseBinding::dependencies, viewUrl("modules/course/CourseView.qml")},
        {"/dict-card", &DictCardBinding::dependencies,
         viewUrl("modules/activities/dict_card/DictCardView.qml")},
        {"/onboarding", &OnboardingBinding::dependencies, viewUrl("modules/onboarding/OnboardingView.qml")},
        {"/update-content", &UpdateContentBinding::dependencies, UpdateContentController::viewUrl()},
        {"/dict-auto", &DictAutoBinding::dependencies,
         viewUrl("modules/activities/dict_auto/DictAutoView.qml")},
    };
    return table;
}

// Compares names exactly, case included; an unknown name gives null, not the NotFound route.
const RouteSpec *AppPages::find(const QString &name) {
    for (const auto &route : routes()) {
        if (route.name == name)
            return &route;
    }
    return nullptr;
}

QUrl AppPages::viewUrl(const QString &relativePath) {
    return QUrl(QStringLiteral("qrc:/Wordlane/") + relativePath);
}
