#include "app_pages.h"

#include "about_controller.h"
#include "course_controller.h"
#include "dict_auto_controller.h"
#include "dict_card_controller.h"
#include "dict_match_controller.h"
#include "dict_sel_chain_controller.h"
#include "dict_sel_single_controller.h"
#include "dict_sel_tf_controller.h"
#include "dict_voice_controller.h"
#include "dict_write_controller.h"
#include "explore_controller.h"
#include "home_controller.h"
#include "inline_simple_controller.h"
#include "my_words_controller.h"
#include "not_found_controller.h"
#include "onboarding_controller.h"
#include "progress_controller.h"
#include "review_controller.h"
#include "route_names.h"
#include "settings_controller.h"
#include "update_content_controller.h"
#include "word_list_controller.h"

namespace {
template <class Binding> Route route(const QString &name, const char *view) {
    return Route{name, &Binding::dependencies, moduleFileUrl(QString::fromLatin1(view))};
}
} // namespace

// A route joins the table when its screen exists, never as a placeholder: until then its name
// opens the not-found page.
const RouteTable &AppPages::routes() {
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
    return table;
}
