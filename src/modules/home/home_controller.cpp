/*
 * Starts the application from its home screen and then keeps that screen current. onReady starts
 * initApp, which gets the services into the registry one after another, marks the screen ready and
 * finally starts checkVersion. After that, signals drive it: a settings announcement leads to
 * redrawAfterSettings, while an answer, a return to home or the due timer leads to countDue. Texts
 * and button lists are rebuilt from LocService and ConfigService at each read, so a redraw is
 * enough to show a new language. Coroutines that use the controller after a wait hold a QPointer
 * to it and stop if it has gone.
 */
#include "modules/home/home_controller.h"

#include "build_config.h"
#include "core/memory/learning_memory.h"
#include "core/navigation/navigator.h"
#include "core/platform/link_launcher.h"
#include "core/platform/package_info.h"
#include "core/registry/service_registry.h"
#include "core/services/config_service.h"
#include "core/services/loc_service.h"
#include "core/services/speech_engine.h"
#include "data/models/maininfo_model.h"
#include "data/providers/wordlane_levels_repo.h"
#include "shared/language/language_choice.h"
#include "utils/startup_marks.h"

#include "core/ext/one_shot.h"
#include <QPointer>

#include <chrono>
#include <utility>

using namespace std::chrono_literals;

namespace {
// Start-up inputs that can be set from outside. The engine factory and the directory are read only
// when initApp creates the service concerned, so setting them later does not change a service that
// exists; the build number is read at every call of buildNumber.
struct StartupSeams {
    TtsService::EngineFactory speechEngineFactory;
    QString configDirectory;
    std::optional<QString> buildNumber;
};

// Built on first use and shared by all controllers, so values set before the first HomeController
// exists are still found.
StartupSeams &seams() {
    static StartupSeams s;
    return s;
}

const QString ImageRoot = QStringLiteral("qrc:/assets/images/");
} // namespace

// The timer fires once per start; countDue sets it again for the next due word, so the chain of
// wake-ups lasts only as long as each count finds one.
HomeController::HomeController(QObject *parent) : ScreenController(parent) {
    m_dueTimer.setSingleShot(true);
    connect(&m_dueTimer, &QTimer::timeout, this, &HomeController::countDue);
}

HomeController::~HomeController() = default;

void HomeController::setSpeechEngineFactory(TtsService::EngineFactory factory) {
    seams().speechEngineFactory = std::move(factory);
}

void HomeController::setConfigDirectory(const QString &directory) {
    seams().configDirectory = directory;
}

void HomeController::setBuildNumberOverride(std::optional<QString> buildNumber) {
    seams().buildNumber = std::move(buildNumber);
}

QUrl HomeController::updateDialogUrl() {
    return moduleFileUrl(QStringLiteral("modules/home/widgets/UpdateDialog.qml"));
}

QUrl HomeController::updateSheetUrl() {
    return moduleFileUrl(QStringLiteral("modules/home/widgets/UpdateBottomSheet.qml"));
}

// The task is not awaited: onReady returns at the first wait in initApp, and the screen stays up
// with isReady false meanwhile.
void HomeController::onReady() {
    initApp();
}

// The controller can be destroyed during any co_await here, so self is tested after each one
// before a member is touched. Keep that test when adding a step that waits.
QCoro::Task<> HomeController::initApp() {
    QPointer<HomeController> self(this);
    auto &registry = ServiceRegistry::global();

    // Services a test (or an earlier start) registered are used as they are, initialised once.
    QPointer<ConfigService> config;
    QPointer<TtsService> speechToConnect;
    if (registry.isRegistered<ConfigService>()) {
        config = registry.find<ConfigService>();
        if (!config->hasStore()) {
            auto initialising = config->init();
            co_await std::move(initialising);
            if (!self)
                co_return;
        }
        ConfigService::setI(config);
    } else {
        auto created = std::make_unique<ConfigService>(seams().configDirectory);
        // The service is registered only after init has finished, so nobody finds it in the
        // registry half started. If the controller goes during the wait, the unique_ptr in this
        // coroutine destroys the unregistered service.
        auto initialising = created->init();
        co_await std::move(initialising);
        if (!self)
            co_return;
        config = registry.put(std::move(created));
    }

    if (registry.isRegistered<TtsService>()) {
        TtsService *tts = registry.find<TtsService>();
        if (!tts->isInitialised()) {
            auto initialising = tts->init();
            co_await std::move(initialising);
            if (!self)
                co_return;
        }
        TtsService::setI(tts);
    } else {
        // Speech is connected once home is on screen (connectSpeech), so that starting the speech
        // daemon and loading its voices does not hold up the first frames; until then a word
        // asked for is simply not spoken.
        speechToConnect = registry.put(std::make_unique<TtsService>(seams().speechEngineFactory));
        TtsService::setI(speechToConnect);
    }

    if (!registry.isRegistered<LocService>())
        registry.put(std::make_unique<LocService>());

    // The registry holds the service and config only watches it, so it may have gone during the
    // speech wait. isReady then stays false and no version check starts.
    if (!config)
        co_return;
    // Takes the pointer out of speechToConnect, so the second call below does nothing after a
    // first run, and neither call does anything when speech was registered beforehand. The inner
    // lambda runs after this coroutine may have ended, hence it holds its own copy of the pointer.
    const auto connectSpeechSoon = [&speechToConnect] {
        if (!speechToConnect)
            return;
        const QPointer<TtsService> tts = std::exchange(speechToConnect, nullptr);
        Navigator::instance()->afterNextFrame(tts, [tts] { connectSpeech(tts); });
    };
    if (config->IsFirstRun()) {
        // The learner reads the question a while: time enough to connect speech behind it.
        connectSpeechSoon();
        auto asking = LanguageChoice::showLanguageDialog(LanguageChoice::Form::FirstRun);
        co_await std::move(asking);
        if (!self || !config)
            co_return;
        // Cleared whichever way the dialog closed: the question is asked once.
        config->setIsFirstRun(false);
    }

    m_isReady = true;
    // The memory opens on its own thread: the count appears when it is ready, changes with every
    // answer and is read again whenever home is the screen in front.
    m_memory = registry.findIfRegistered<LearningMemory>();
    if (m_memory) {
        connect(m_memory.data(), &LearningMemory::changed, this, &HomeController::countDue);
        connect(Navigator::instance(), &Navigator::currentChanged, this, [this] {
            if (Navigator::instance()->currentController() == this)
                countDue();
        });
        countDue();
    }
    update();
    StartupMarks::contentReady();
    connectSpeechSoon();

    // Connected only now, so settings announced during start-up or by the language dialog do not
    // send the screen back to not ready.
    connect(config.data(), &ConfigService::settingsUpdate, this,
            [this](const QString &) { redrawAfterSettings(); });

    checkVersion();
}

// Static and handed its own pointer, so speech goes on connecting even if the home controller is
// destroyed. The isInitialised test keeps an engine that was started in the meantime from being
// started twice.
QCoro::Task<> HomeController::connectSpeech(QPointer<TtsService> tts) {
    if (!tts || tts->isInitialised())
        co_return;
    auto initialising = tts->init();
    co_await std::move(initialising);
}

// Hides the content for about 100 ms, then shows it rebuilt. The counter holds the waits still
// running: with announcements at 0 and 60 ms it reaches 2, the first wait lowers it to 1 and
// stops, and the second lowers it to 0 at about 160 ms and redraws.
QCoro::Task<> HomeController::redrawAfterSettings() {
    QPointer<HomeController> self(this);
    ++m_pendingRedraws;
    m_isReady = false;
    update();
    auto pausing = sleepWithin(this, 100ms);
    co_await std::move(pausing);
    if (!self)
        co_return;
    // Announcements in quick succession end in one rebuild, after the last of them.
    if (--m_pendingRedraws > 0)
        co_return;
    m_isReady = true;
    update();
}

// Takes the override first, then the package information in ConfigService, then the values of the
// build. Surrounding spaces are allowed, so " 42 " gives 42, but "1.2" or an empty text gives no
// number, and updateOffers then leaves out the desktop dialog.
std::optional<int> HomeController::buildNumber() {
    QString text;
    if (seams().buildNumber)
        text = *seams().buildNumber;
    else if (auto info = ConfigService::I()->packageInfo())
        text = info->buildNumber;
    else
        text = PackageInfo::fromBuild().buildNumber;
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// Compares both versions without side effects. Build 41 against winversionNumber 42 sets
// dialogNotes, and stored content 7 against 9 sets sheetVersions to "7->9"; equal or older server
// numbers offer nothing.
HomeController::UpdateOffers HomeController::updateOffers(const std::optional<Maininfo> &info,
                                                          std::optional<int> buildNumber, int storedVersion,
                                                          const QString &langUi) {
    UpdateOffers offers;
    if (!info)
        return offers;
    if (buildNumber && info->winversionNumber && *buildNumber < *info->winversionNumber) {
        const auto &notes = langUi == QLatin1String("en_US") ? info->Notes : info->Notes_ru;
        // Missing notes become an empty string, not an empty optional, because checkVersion shows
        // the dialog whenever dialogNotes is set.
        offers.dialogNotes = notes.value_or(QString());
    }
    if (storedVersion < info->Version)
        offers.sheetVersions =
            QString::number(storedVersion) + QStringLiteral("->") + QString::number(info->Version);
    return offers;
}

QCoro::Task<> HomeController::checkVersion() {
    QPointer<HomeController> self(this);
    auto *repo = ServiceRegistry::global().find<WordlaneLevelsRepo>();
    if (!repo)
        co_return;
    auto reading = repo->getAppInfo();
    const std::optional<Maininfo> info = co_await std::move(reading);
    if (!self)
        co_return;
    const ConfigService *config = ConfigService::I();
    // The stored version and language are read after the index has arrived, so a change made
    // during the wait counts.
    const UpdateOffers offers = updateOffers(info, buildNumber(), config->Version(), config->LangUi());
    // When both are offered they come one after the other, so the one in sight always holds the
    // keys: the desktop build first, then the content.
    if (offers.dialogNotes) {
        auto dialog = showUpdateDialog(*offers.dialogNotes);
        co_await std::move(dialog);
        if (!self)
            co_return;
    }
    if (offers.sheetVersions)
        showUpdateSheet(*offers.sheetVersions);
}

QCoro::Task<> HomeController::showUpdateDialog(QString notes) {
    QVariantMap properties;
    properties.insert(QString::fromLatin1("notes"), notes);
    const QUrl url = updateDialogUrl();
    auto showing = Navigator::instance()->showPopup(url, properties, Navigator::PopupKind::Dialog);
    const QVariant result = co_await std::move(showing);
    // Closing the dialog in any other way gives a different text or an empty one, and nothing
    // opens.
    if (result.toString() == QLatin1String("download"))
        openUrl(QUrl(QString::fromUtf8(BuildConfig::ProductUrl)));
}

// The text is taken by value because checkVersion does not await this task: its offers are gone
// while the sheet is still open, and a reference would dangle.
QCoro::Task<> HomeController::showUpdateSheet(QString versions) {
    QPointer<HomeController> self(this);
    QVariantMap properties;
    properties.insert(QString::fromLatin1("versions"), versions);
    const QUrl url = updateSheetUrl();
    auto showing = Navigator::instance()->showPopup(url, properties, Navigator::PopupKind::BottomSheet);
    const QVariant result = co_await std::move(showing);
    if (!self || result.toString() != QLatin1String("download"))
        co_return;
    Navigator::instance()->toNamed(RouteName::UpdateContent);
}

QList<HomeController::LessonButton> HomeController::lessons() {
    const LocService *loc = LocService::I();
    return {
        {QStringLiteral("all_dict.png"), QStringLiteral("hello_module"), loc->Main_AllLevel()},
        {QStringLiteral("level_maths.jpg"), QStringLiteral("math_module"), loc->Main_MathLevel()},
        {QStringLiteral("level_top.jpg"), QStringLiteral("top_module"), loc->Main_TopLevel()},
    };
}

// The developer buttons are appended last, so the indexes of the first two are the same in both
// modes.
QList<HomeController::FooterButton> HomeController::footer(bool devMode) {
    const LocService *loc = LocService::I();
    QList<FooterButton> buttons = {
        {QStringLiteral("com_settings.png"), RouteName::Settings, QString(), loc->Config_Page()},
        {QStringLiteral("com_info.png"), RouteName::About, QString(), loc->About_Page()},
    };
    if (devMode) {
        buttons.append({QStringLiteral("com_coming_soon.png"), RouteName::NotFound, QString(),
                        QStringLiteral("Not found page")});
        buttons.append({QStringLiteral("com_coming_soon.png"), RouteName::DictSelChain,
                        QStringLiteral("top_countable_top_10000"), QStringLiteral("Word chain")});
    }
    return buttons;
}

QVariantList HomeController::lessonButtons() const {
    QVariantList list;
    for (const auto &lesson : lessons()) {
        list.append(QVariantMap{
            {QStringLiteral("imageSource"), ImageRoot + QStringLiteral("level/") + lesson.imageName},
            {QStringLiteral("moduleName"), lesson.moduleName},
            {QStringLiteral("title"), lesson.title}});
    }
    return list;
}

QVariantList HomeController::footerButtons() const {
    QVariantList list;
    for (const auto &button : footer(ConfigService::I()->IsDevmodeOn())) {
        // The argument is not passed to QML; OpenFooter looks it up again by index, so this list
        // must keep the order of footer().
        list.append(QVariantMap{
            {QStringLiteral("imageSource"), ImageRoot + QStringLiteral("common/") + button.imageName},
            {QStringLiteral("route"), button.route},
            {QStringLiteral("accessibleName"), button.accessibleName}});
    }
    return list;
}

QString HomeController::greeting() const {
    return LocService::I()->Main_Wordlane();
}

QString HomeController::contentVersionText() const {
    return LocService::I()->Update_ContentVersionF(QString::number(ConfigService::I()->Version()));
}

QString HomeController::appVersionText() const {
    const PackageInfo info = ConfigService::I()->packageInfo().value_or(PackageInfo::fromBuild());
    return QStringLiteral("Version: ") + info.version + QStringLiteral(", code: ") + info.buildNumber;
}

void HomeController::OpenLesson(int index) {
    const auto all = lessons();
    if (index < 0 || index >= all.size() || all[index].moduleName.isEmpty())
        return;
    Navigator::instance()->toNamed(RouteName::Module, QStringList{all[index].moduleName, all[index].title});
}

// Without a memory the count is 0 and the timer stops. Otherwise the wake-up is set one second
// past the due time: a word due in 5,000 ms gives 6,000 ms, and one due in three days gives the
// cap of 86,400,000 ms, after which the count runs again.
void HomeController::countDue() {
    const qint64 now = LearningMemory::now();
    const int due = m_memory ? m_memory->dueCount(now) : 0;
    const std::optional<qint64> next = m_memory ? m_memory->nextDue(now) : std::nullopt;
    // A timer holds an int of milliseconds: a word due later than a day is counted when home is
    // shown again, or by the next day's wake-up.
    constexpr qint64 Day = 24LL * 3600 * 1000;
    if (next)
        m_dueTimer.start(static_cast<int>(std::clamp<qint64>(*next - now + 1000, 1000, Day)));
    else
        m_dueTimer.stop();
    // Tested after the timer is set, since the next due time can move while the count stays the
    // same; only the redraw is spared.
    if (due == m_dueCount)
        return;
    m_dueCount = due;
    update();
}

QString HomeController::reviewText() const {
    return LocService::I()->Review_ButtonF(m_dueCount);
}

void HomeController::OpenReview() {
    Navigator::instance()->toNamed(RouteName::Review);
}

void HomeController::OpenProgress() {
    QVariantList sets;
    for (const auto &lesson : lessons())
        sets.append(QVariantMap{{QStringLiteral("moduleName"), lesson.moduleName}, {QStringLiteral("title"), lesson.title}});
    Navigator::instance()->toNamed(RouteName::Progress, sets);
}

void HomeController::OpenMyWords() {
    Navigator::instance()->toNamed(RouteName::MyWords);
}

// Developer mode is read again at the click, so an index of 2 or 3 from a list drawn before the
// mode was switched off is ignored.
void HomeController::OpenFooter(int index) {
    const auto all = footer(ConfigService::I()->IsDevmodeOn());
    if (index < 0 || index >= all.size())
        return;
    Navigator::instance()->toNamed(all[index].route, all[index].argument);
}
