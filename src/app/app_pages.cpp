/*
 * Builds the application's route table, tying a route name to a screen's binding and its QML view.
 * The bindings come from the included controller headers, and a small template turns one binding,
 * name and view path into a Route. App::start hands the finished table to the Navigator before it
 * opens the first route. Building the table runs no binding and loads no view: it only stores
 * function addresses and URLs.
 */
#include "app/app_pages.h"

#include "core/navigation/route_names.h"
#include "modules/activities/dict_auto/dict_auto_controller.h"
#include "modules/activities/dict_card/dict_card_controller.h"
#include "modules/activities/dict_match/dict_match_controller.h"
#include "modules/activities/dict_sel_chain/dict_sel_chain_controller.h"
#include "modules/activities/dict_sel_single/dict_sel_single_controller.h"
#include "modules/activities/dict_sel_tf/dict_sel_tf_controller.h"
#include "modules/activities/dict_voice/dict_voice_controller.h"
#include "modules/activities/dict_write/dict_write_controller.h"
#include "modules/activities/explore_card/explore_controller.h"
#include "modules/activities/inline_simple/inline_simple_controller.h"
#include "modules/course/course_controller.h"
#include "modules/general/about/about_controller.h"
#include "modules/general/not_found/not_found_controller.h"
#include "modules/general/settings/settings_controller.h"
#include "modules/general/update_content/update_content_controller.h"
#include "modules/home/home_controller.h"
#include "modules/my_words/my_words_controller.h"
#include "modules/my_words/word_list_controller.h"
#include "modules/onboarding/onboarding_controller.h"
#include "modules/progress/progress_controller.h"
#include "modules/review/review_controller.h"

namespace {
// The binding is a template argument because only its dependencies function is wanted: its address
// is taken here and not called, so no controller comes into being while the table is built. A
// binding without that member fails to compile. The view path has no such check, being plain text,
// so a moved or renamed QML file must be followed by hand in the table.
template <class Binding> Route route(const QString &name, const char *view) {
    // The path is read as Latin-1, one byte per character, so a view path must keep to that range.
    return Route{name, &Binding::dependencies, moduleFileUrl(QString::fromLatin1(view))};
}
} // namespace

// A route joins the table when its screen exists, never as a placeholder: until then its name
// opens the not-found page.
const RouteTable &AppPages::routes() {
    // Built on the first call and kept until the program ends. The RouteName strings are therefore
    // read when routes() runs, not while static objects are still being initialised, where the
    // order between source files is not fixed.
    static const RouteTable table = {
        route<HomeBinding>(RouteName::Home, "modules/home/HomeView.qml"),
        route<AboutBinding>(RouteName::About, "modules/general/about/AboutView.qml"),
        route<SettingsBinding>(RouteName::Settings, "modules/general/settings/SettingsView.qml"),
        route<NotFoundBinding>(RouteName::NotFound, "modules/general/not_found/NotFoundView.qml"),
        route<CourseBinding>(RouteName::Module, "modules/course/CourseView.qml"),
        route<DictCardBinding>(RouteName::DictCard, "modules/activities/dict_card/DictCardView.qml"),
        route<OnboardingBinding>(RouteName::Onboarding, "modules/onboarding/OnboardingView.qml"),
        route<UpdateContentBinding>(RouteName::UpdateContent,
                                    "modules/general/update_content/UpdateContentView.qml"),
        route<DictAutoBinding>(RouteName::DictAuto, "modules/activities/dict_auto/DictAutoView.qml"),
        route<DictMatchBinding>(RouteName::DictMatch, "modules/activities/dict_match/DictMatchView.qml"),
        route<DictSelSingleBinding>(RouteName::DictSelSingle,
                                    "modules/activities/dict_sel_single/DictSelSingleView.qml"),
        route<DictSelTfBinding>(RouteName::DictSelTf, "modules/activities/dict_sel_tf/DictSelTfView.qml"),
        route<DictWriteBinding>(RouteName::DictWrite, "modules/activities/dict_write/DictWriteView.qml"),
        route<DictSelChainBinding>(RouteName::DictSelChain,
                                   "modules/activities/dict_sel_chain/DictSelChainView.qml"),
        route<DictVoiceBinding>(RouteName::DictVoice, "modules/activities/dict_voice/DictVoiceView.qml"),
        route<InlineSimpleBinding>(RouteName::InlineSimple, "modules/activities/inline_simple/InlineSimpleView.qml"),
        route<ExploreBinding>(RouteName::ExploreSimple, "modules/activities/explore_card/ExploreView.qml"),
        route<ReviewBinding>(RouteName::Review, "modules/review/ReviewView.qml"),
        route<ProgressBinding>(RouteName::Progress, "modules/progress/ProgressView.qml"),
        route<MyWordsBinding>(RouteName::MyWords, "modules/my_words/MyWordsView.qml"),
        route<WordListBinding>(RouteName::MyWordList, "modules/my_words/WordListView.qml"),
    };
    // Every call gives the same const table, so a reference to it stays valid while the program
    // runs.
    return table;
}
