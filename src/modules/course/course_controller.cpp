/*
 * Loads one module, turns its categories into ready-to-draw values and opens the activity the
 * learner taps. onInit reads the argument and starts loadData, which stores the module, has
 * describeCats build m_cats and then starts loadKnownWords for the word sets that countKnown
 * counts. The view addresses everything by category and activity index, so describeCats,
 * countKnown and activityAt all walk shownCats() and Items() in the same order. Coroutines can
 * outlive the screen, so each holds a QPointer to the controller and tests it after a wait before
 * touching members.
 */
#include "modules/course/course_controller.h"

#include "core/ext/string_extensions.h"
#include "core/memory/learning_memory.h"
#include "core/navigation/navigator.h"
#include "core/registry/service_registry.h"
#include "core/services/config_service.h"
#include "core/services/loc_service.h"
#include "data/models/activity_kinds.h"
#include "data/models/shown_name.h"
#include "data/providers/wordlane_levels_repo.h"
#include "shared/chooser/activity_chooser.h"
#include "shared/progress/lesson_words.h"

#include <QPointer>

CourseController::CourseController(QObject *parent) : ScreenController(parent) {}

void CourseController::onInit() {
    ScreenController::onInit();
    auto &registry = ServiceRegistry::global();
    // Either service may be absent, so both pointers are tested before use; without a memory the
    // course still opens, just with no counts.
    m_repo = registry.findIfRegistered<WordlaneLevelsRepo>();
    m_memory = registry.findIfRegistered<LearningMemory>();
    // [module content name, title]; a missing element reads as the empty text, which no reader
    // accepts, so a malformed argument ends like a module that cannot be loaded.
    const QStringList arg = argument().toStringList();
    m_moduleName = arg.value(0);
    m_title = arg.value(1);
    // The settings announce a change of language or developer mode; either redraws the categories.
    connect(ConfigService::I(), &ConfigService::settingsUpdate, this, &CourseController::describeCats);
    loadData();
}

QCoro::Task<> CourseController::loadData() {
    if (!m_repo)
        co_return;
    QPointer<CourseController> self(this);
    auto pending = m_repo->getModule(m_moduleName);
    std::optional<Module> module = co_await std::move(pending);
    // The learner may have left the screen while the module was on its way.
    if (!self || self->isClosed())
        co_return;
    if (!module) {
        auto *nav = Navigator::instance();
        // Goes back only if this screen is still the one in front, so that a screen opened over it
        // is not closed instead. The message is shown in both cases.
        if (nav->currentController() == this)
            nav->back();
        nav->showSnackbar(LocService::I()->Com_Error(), LocService::I()->Com_ErrorContent(), 5000, Qt::white,
                          Qt::black);
        co_return;
    }
    m_module = std::move(module);
    m_isLoading = false;
    // Needs m_module in place: describeCats returns at once without it, which also makes an early
    // settings change harmless.
    describeCats();
    update();
    loadKnownWords();
}

QCoro::Task<> CourseController::loadKnownWords() {
    QPointer<CourseController> self(this);
    if (!m_memory || !m_module)
        co_return;
    // The single-shot connection runs this whole method again from the top, so nothing gathered so
    // far has to be kept.
    if (!m_memory->isReady()) {
        // Still opening (or never to open): the words are read once it is there.
        connect(m_memory.data(), &LearningMemory::ready, this, &CourseController::loadKnownWords,
                Qt::SingleShotConnection);
        co_return;
    }
    QStringList names;
    // Takes the full activity lists of the document, not the Items() choice for the current
    // developer mode, so the word sets still serve after that mode is switched. A dictionary used
    // by several activities is read once.
    for (const ModuleCat &cat : shownCats()) {
        for (const Activities &a : cat.activities.value_or(QList<Activities>())) {
            if (a.rUrl && LessonWords::opensDictionary(a.ActivityType()) && !names.contains(*a.rUrl))
                names << *a.rUrl;
        }
    }
    for (const QString &name : std::as_const(names)) {
        auto reading = LessonWords::ofDictionary(m_repo, name);
        // Dictionaries are read one after another, and the screen may close during any of these
        // waits, hence the test inside the loop before m_dictionaryWords is written.
        QSet<QString> keys = co_await std::move(reading);
        if (!self || isClosed())
            co_return;
        m_dictionaryWords.insert(name, std::move(keys));
    }
    // Counted again whenever the memory learns something (the learner back from an activity).
    connect(m_memory.data(), &LearningMemory::changed, this, &CourseController::countKnown);
    countKnown();
}

// Defines the category indexes used by the view. With categories of 2, 0 and 1 activities, the
// last one has index 1, not 2. The test looks at the document's list, so a category keeps its
// index in developer mode and out of it.
QList<ModuleCat> CourseController::shownCats() const {
    QList<ModuleCat> shown;
    if (!m_module || !m_module->cats)
        return shown;
    for (const ModuleCat &cat : *m_module->cats) {
        if (cat.activities && !cat.activities->isEmpty())
            shown << cat;
    }
    return shown;
}

std::optional<Activities> CourseController::activityAt(int cat, int activity) const {
    const QList<ModuleCat> cats = shownCats();
    if (cat < 0 || cat >= cats.size())
        return std::nullopt;
    // Must be the same Items() call as in describeCats, or a tap would open a different activity
    // from the one drawn.
    const QList<Activities> items = cats[cat].Items(ConfigService::I()->IsDevmodeOn());
    if (activity < 0 || activity >= items.size())
        return std::nullopt;
    return items[activity];
}

void CourseController::describeCats() {
    if (!m_module)
        return;
    QVariantList result;
    const bool devmode = ConfigService::I()->IsDevmodeOn();
    const bool russian = LocService::isRussian();
    for (const ModuleCat &cat : shownCats()) {
        CourseCategory category;
        for (const Activities &a : cat.Items(devmode)) {
            CourseActivity button;
            // English names are shown in title case; Russian ones keep their own (sentence) case,
            // as Russian titles are written.
            button.name = showsRussianName(a.name_ru, russian)
                              ? *a.name_ru
                              : StringCasingExtension::toTitleCase(a.name.value_or(QString()));
            button.image = m_repo ? m_repo->getImageProvider(a.img) : WordlaneLevelsRepo::noImageSource();
            button.isDev = a.fordev.value_or(false);
            button.isUnsupported = !a.IsSupported();
            button.hasCounter = a.numAct.has_value();
            button.counter = a.numAct ? QString::number(*a.numAct) : QString();
            // The parts are appended in a fixed order: name, counter, then the note on missing
            // support. countKnown later adds the known words to the end of this text.
            button.accessibleName = button.name;
            if (a.numAct)
                button.accessibleName += QStringLiteral(", %1").arg(*a.numAct);
            if (button.isUnsupported)
                button.accessibleName += QStringLiteral(", ") + LocService::I()->Acc_NotSupported();
            category.activities << QVariant::fromValue(button);
        }
        category.name = cat.name ? shownName(cat.name, cat.name_ru, russian) : NoCategoryName;
        category.accessibleAutoName = LocService::I()->Main_DictAuto() + QStringLiteral(": ") + category.name;
        result << QVariant::fromValue(category);
    }
    m_cats = result;
    emit catsChanged();
    // Comes after m_cats is replaced, because countKnown takes the accessible names from it and
    // its results must line up with the new buttons.
    countKnown();
}

// Rebuilds both lists from scratch, indexed by category and then by activity like m_cats. It
// leaves m_cats alone and may run before any dictionary is read; the texts are then empty.
void CourseController::countKnown() {
    m_knownTexts.clear();
    m_accessibleNames.clear();
    const bool devmode = ConfigService::I()->IsDevmodeOn();
    const bool counting = m_memory && m_memory->isReady();
    const QVariantList cats = m_cats;
    const QList<ModuleCat> shown = shownCats();
    // Both loops stop at the shorter list, so a difference between the described buttons and the
    // current activities cannot index past either end.
    for (int c = 0; c < shown.size() && c < cats.size(); ++c) {
        const QVariantList buttons = cats[c].value<CourseCategory>().activities;
        const QList<Activities> items = shown[c].Items(devmode);
        QStringList texts, names;
        for (int a = 0; a < items.size() && a < buttons.size(); ++a) {
            QString text;
            const auto words = m_dictionaryWords.constFind(items[a].rUrl.value_or(QString()));
            // An activity without a word set, or with an empty one, gets no text, which avoids a
            // count such as 0 of 0.
            if (counting && words != m_dictionaryWords.cend() && !words->isEmpty()) {
                // Counts only keys whose standing is exactly Known: a dictionary of 20 keys with 3
                // of them known passes 3 and 20 to the text.
                const auto known = std::count_if(words->cbegin(), words->cend(), [this](const QString &key) {
                    return m_memory->standing(key) == Memory::Standing::Known;
                });
                text = LocService::I()->Progress_KnownOfF(int(known), int(words->size()));
            }
            const QString name = buttons[a].value<CourseActivity>().accessibleName;
            texts << text;
            names << (text.isEmpty() ? name : name + QStringLiteral(", ") + text);
        }
        // The QVariant wrapper adds the texts as one nested list, keeping one entry per category.
        m_knownTexts << QVariant(texts);
        m_accessibleNames << QVariant(names);
    }
    update();
}

QString CourseController::routeFor(LessonType type) {
    // The first kind of this type that has an aType decides; a type without such a kind gives the
    // empty route.
    for (const ActivityKind &kind : ActivityKinds::all()) {
        if (kind.type == type && !kind.aType.isEmpty())
            return kind.route;
    }
    return {};
}

void CourseController::_handleTap(int cat, int activity) {
    const std::optional<Activities> a = activityAt(cat, activity);
    if (!a)
        return;
    // What the activity opens is the table of activity kinds' to say.
    const ActivityKind *kind = ActivityKinds::byAType(a->aType.value_or(QString()));
    if (!kind) {
        Navigator::instance()->showSnackbar(QStringLiteral("Not implemented yet"), QStringLiteral("sorry"));
        return;
    }
    // An empty route in the table marks an activity that leaves the choice of exercise to the
    // learner.
    if (kind->route.isEmpty()) {
        openChooser(*a);
        return;
    }
    Navigator::instance()->toNamed(kind->route, a->rUrl.value_or(QString()));
}

void CourseController::PlayCategory(int cat) {
    const QList<ModuleCat> cats = shownCats();
    if (cat < 0 || cat >= cats.size())
        return;
    // The whole category travels as the argument, so the receiving screen needs no index into this
    // one.
    const QVariant argument = QVariant::fromValue(cats[cat]);
    // The auto-play screen fades in over the course rather than sliding.
    Navigator::instance()->toNamed(RouteName::DictAuto, argument, Navigator::Transition::Fade);
}

// The activity is taken by value on purpose: the coroutine keeps its own copy, while the caller's
// is gone as soon as the first wait returns control.
QCoro::Task<> CourseController::openChooser(Activities activity) {
    QPointer<CourseController> self(this);
    const QString heading =
        QStringLiteral(" ") + shownName(activity.name, activity.name_ru, LocService::isRussian()).toUpper();
    auto choosing = ActivityChooser::choose(heading, ActivityChooser::entries());
    const QString route = co_await std::move(choosing);
    if (!self || self->isClosed())
        co_return;
    // An empty route means nothing was chosen, and the course simply stays. Otherwise the chosen
    // exercise gets the same content name a direct tap would pass.
    if (!route.isEmpty())
        Navigator::instance()->toNamed(route, activity.rUrl.value_or(QString()));
}
