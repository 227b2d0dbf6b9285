/*
 * Gathers the keys of the words that a dictionary, or a whole module, asks. For a module, the
 * activities are filtered by opensDictionary, their dictionary names collected, and ofDictionary
 * awaited for one name after another. Results are sets, so a word found in two dictionaries counts
 * once. A missing repository, document or list gives no keys instead of an error.
 */
#include "shared/progress/lesson_words.h"

#include "core/memory/word_key.h"
#include "data/models/activity_kinds.h"
#include "data/providers/wordlane_levels_repo.h"

namespace LessonWords {

bool opensDictionary(LessonType type) {
    for (const ActivityKind &kind : ActivityKinds::all()) {
        // The first kind of this type with a non-empty aType decides; a type without one opens no
        // dictionary.
        if (kind.type == type && !kind.aType.isEmpty())
            return kind.reads == ActivityKind::Reads::Dictionary;
    }
    return false;
}

QCoro::Task<QSet<QString>> ofDictionary(QPointer<WordlaneLevelsRepo> repo, QString name) {
    QSet<QString> keys;
    if (!repo)
        co_return keys;
    auto reading = repo->getDict(name);
    const std::optional<Dictbase> dict = co_await std::move(reading);
    if (!dict || !dict->items)
        co_return keys;
    for (const DictItem &item : std::as_const(*dict->items)) {
        const QString key = wordKey(item.name);
        if (!key.isEmpty())
            keys.insert(key);
    }
    co_return keys;
}

QCoro::Task<QSet<QString>> ofModule(QPointer<WordlaneLevelsRepo> repo, QString moduleName) {
    QSet<QString> keys;
    if (!repo)
        co_return keys;
    auto reading = repo->getModule(moduleName);
    const std::optional<Module> module = co_await std::move(reading);
    if (!module || !module->cats)
        co_return keys;
    // A set, so a dictionary opened by several activities is read once.
    QSet<QString> dictionaries;
    for (const ModuleCat &category : std::as_const(*module->cats)) {
        for (const Activities &activity : category.activities.value_or(QList<Activities>())) {
            if (activity.rUrl && opensDictionary(activity.ActivityType()))
                dictionaries.insert(*activity.rUrl);
        }
    }
    // ofDictionary checks the repository again for each name: if it goes away midway, the keys
    // gathered so far are still returned.
    for (const QString &name : std::as_const(dictionaries)) {
        auto words = ofDictionary(repo, name);
        keys.unite(co_await std::move(words));
    }
    co_return keys;
}

} // namespace LessonWords
