/*
 * Runs the screen of the learner's own word lists and starts the making, renaming, deleting,
 * editing and playing of one. A row index from the view is turned at once into a list's id,
 * because m_lists can be replaced while a dialog or a worker thread is awaited. Reading goes
 * through reload, which fills m_lists from a worker thread, and describe, which turns it into the
 * rows the view draws. After an await the coroutines check that the controller still exists and is
 * not closed before they touch its members.
 */
#include "modules/my_words/my_words_controller.h"

#include "core/ext/logging.h"

#include "core/navigation/navigator.h"
#include "core/navigation/route_names.h"
#include "core/registry/service_registry.h"
#include "core/services/loc_service.h"
#include "data/providers/wordlane_levels_repo.h"
#include "shared/chooser/activity_chooser.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// Runs on a worker thread, so it takes the folder by value and builds a Store of its own.
QList<OwnLists::Summary> readLists(QString supportDir) {
    return OwnLists::Store(supportDir).lists();
}

std::optional<Dictbase> readList(QString supportDir, QString id) {
    return OwnLists::Store(supportDir).read(id);
}

// A list's name: the learner's text on one line, not empty.
QString cleanName(const QString &name) {
    // Line breaks and tabs must become spaces before control characters go: "a", a line break and
    // "b" give "a b", where the other order would give "ab".
    QString out = name.simplified();
    out.removeIf(
        [](QChar c) { return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format; });
    // Text of nothing but spaces comes out empty here, and the callers test for that.
    return out.left(100);
}
} // namespace

MyWordsController::MyWordsController(QObject *parent) : ScreenController(parent) {}

void MyWordsController::onInit() {
    m_repo = ServiceRegistry::global().findIfRegistered<WordlaneLevelsRepo>();
    // With no repo registered the folder stays an empty string.
    m_supportDir = m_repo ? m_repo->localDir() : QString();
    connect(Navigator::instance(), &Navigator::currentChanged, this, &MyWordsController::cameBack);
    // The rows hold text in the interface language, so a new language needs them built again, but
    // not the files read again.
    connect(LocService::I(), &LocService::languageChanged, this, &MyWordsController::describe);
    reload();
}

void MyWordsController::cameBack() {
    // The editor may have changed a list's words meanwhile. m_isLoading is true only until the
    // first reading ends, so this skips a second reading beside the first.
    if (!isClosed() && !m_isLoading && Navigator::instance()->currentController() == this)
        reload();
}

QCoro::Task<> MyWordsController::reload() {
    QPointer<MyWordsController> self(this);
    QFuture<QList<OwnLists::Summary>> reading = QtConcurrent::run(readLists, m_supportDir);
    co_await reading;
    // self is tested first, since isClosed reads the object that may be gone.
    if (!self || isClosed())
        co_return;
    m_lists = reading.result();
    // Cleared before describe, whose update announces isLoading and isEmpty; isEmpty stays false
    // for as long as this flag is set.
    m_isLoading = false;
    describe();
    emit settled();
}

void MyWordsController::describe() {
    const LocService *loc = LocService::I();
    QVariantList rows;
    for (const OwnLists::Summary &list : std::as_const(m_lists)) {
        OwnListRow row;
        row.name = list.name;
        row.isDamaged = !list.error.isEmpty();
        row.detail = row.isDamaged ? loc->MyWords_DamagedF(list.error) : loc->MyWords_WordsF(list.words);
        // A readable list of 0 words shows its count but cannot be played.
        row.canPlay = !row.isDamaged && list.words > 0;
        row.accessibleName = row.name + QStringLiteral(", ") + row.detail;
        rows << QVariant::fromValue(row);
    }
    m_rows = rows;
    emit listsChanged();
    update();
}

// The pointer leads into m_lists and holds only until the next reload, so callers pass the id and
// name on by value. An index of -1 or of the list's size gives null.
const OwnLists::Summary *MyWordsController::at(int index) const {
    return index >= 0 && index < m_lists.size() ? &m_lists[index] : nullptr;
}

void MyWordsController::failed(const QString &why) {
    qCWarning(lcOwnWords).noquote() << "MyWordsController:" << why;
    Navigator::instance()->showSnackbar(LocService::I()->Com_Error(), why, 5000);
}

QCoro::Task<QString> MyWordsController::askName(QString current) {
    const QVariantMap properties{{"name", current}};
    const QUrl view = moduleFileUrl(NameDialogView);
    auto popup = Navigator::instance()->showPopup(view, properties);
    const QVariant answer = co_await std::move(popup);
    // An answer that holds no text becomes an empty name, which newList and rename take as a
    // change of mind.
    co_return cleanName(answer.toString());
}

void MyWordsController::NewList() {
    newList();
}

QCoro::Task<> MyWordsController::newList() {
    QPointer<MyWordsController> self(this);
    auto asking = askName(QString());
    const QString name = co_await std::move(asking);
    if (!self || isClosed() || name.isEmpty())
        co_return;
    auto creating = create(name);
    co_await std::move(creating);
}

QCoro::Task<bool> MyWordsController::create(QString name) {
    QPointer<MyWordsController> self(this);
    // Cleaned here too, because create is public and can be called without the dialog.
    name = cleanName(name);
    if (name.isEmpty()) {
        failed(LocService::I()->MyWords_NameNeeded());
        co_return false;
    }
    const QString supportDir = m_supportDir;
    // The lambda holds copies and not the controller, so the work can finish after the screen has
    // gone.
    QFuture<std::pair<QString, QString>> making = QtConcurrent::run([supportDir, name] {
        QString id;
        const QString error = OwnLists::Store(supportDir).create(name, &id);
        return std::make_pair(id, error);
    });
    co_await making;
    if (!self || isClosed())
        co_return false;
    const auto [id, error] = making.result();
    if (!error.isEmpty()) {
        failed(LocService::I()->MyWords_SaveFailedF(error));
        co_return false;
    }
    Navigator::instance()->toNamed(RouteName::MyWordList, id);
    co_return true;
}

void MyWordsController::Rename(int index) {
    // A list that could not be read is left alone: its error is not empty.
    if (const OwnLists::Summary *list = at(index); list && list->error.isEmpty())
        rename(list->id, list->name);
}

QCoro::Task<> MyWordsController::rename(QString id, QString name) {
    QPointer<MyWordsController> self(this);
    auto asking = askName(name);
    const QString renamed = co_await std::move(asking);
    // An unchanged name ends here, with no write and no new reading.
    if (!self || isClosed() || renamed.isEmpty() || renamed == name)
        co_return;
    const QString supportDir = m_supportDir;
    QFuture<QString> writing = QtConcurrent::run(
        [supportDir, id, renamed] { return OwnLists::Store(supportDir).rename(id, renamed); });
    co_await writing;
    if (!self || isClosed())
        co_return;
    if (const QString error = writing.result(); !error.isEmpty())
        failed(LocService::I()->MyWords_SaveFailedF(error));
    // Read again after a failure as well, so the rows show what the store holds.
    auto reading = reload();
    co_await std::move(reading);
}

void MyWordsController::Delete(int index) {
    // Unlike Rename and Play this takes damaged lists too, so the learner can get rid of one.
    if (const OwnLists::Summary *list = at(index))
        remove(list->id, list->name);
}

QCoro::Task<> MyWordsController::remove(QString id, QString name) {
    QPointer<MyWordsController> self(this);
    const QVariantMap properties{{"text", LocService::I()->MyWords_DeleteF(name)},
                                 {"confirmText", LocService::I()->MyWords_Delete()}};
    const QUrl view = moduleFileUrl(ConfirmDialogView);
    auto popup = Navigator::instance()->showPopup(view, properties);
    const QVariant answer = co_await std::move(popup);
    // Only an answer that converts to true deletes; a dialog closed without an answer counts as
    // no.
    if (!self || isClosed() || !answer.toBool())
        co_return;
    if (const QString error = OwnLists::Store(m_supportDir).remove(id); !error.isEmpty())
        failed(error);
    auto reading = reload();
    co_await std::move(reading);
}

void MyWordsController::Edit(int index) {
    // A damaged list may be opened: the editor shows the reason and allows no editing.
    if (const OwnLists::Summary *list = at(index))
        Navigator::instance()->toNamed(RouteName::MyWordList, list->id);
}

void MyWordsController::Play(int index) {
    if (const OwnLists::Summary *list = at(index); list && list->error.isEmpty())
        play(list->id);
}

QCoro::Task<> MyWordsController::play(QString id) {
    QPointer<MyWordsController> self(this);
    // The summaries carry only counts and names, so the words themselves are read here.
    QFuture<std::optional<Dictbase>> reading = QtConcurrent::run(readList, m_supportDir, id);
    co_await reading;
    if (!self || isClosed())
        co_return;
    const std::optional<Dictbase> list = reading.result();
    // The list was readable when its row was drawn but is not now; reading all of them again
    // brings the row up to date.
    if (!list) {
        auto again = reload();
        co_await std::move(again);
        co_return;
    }
    const QVariantList entries = ActivityChooser::entriesFor(*list);
    if (entries.isEmpty()) {
        Navigator::instance()->showSnackbar(LocService::I()->MyWords_Title(),
                                            LocService::I()->MyWords_NoWords());
        co_return;
    }
    auto choosing = ActivityChooser::choose(QStringLiteral(" ") + list->name.toUpper(), entries);
    const QString route = co_await std::move(choosing);
    if (!self || isClosed() || route.isEmpty())
        co_return;
    // The activity is given the list's content name, where the editor gets the bare id.
    Navigator::instance()->toNamed(route, OwnLists::contentName(id));
}
