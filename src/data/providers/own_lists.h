#pragma once

#include "data/models/dictbase_model.h"

#include <QList>
#include <QString>

#include <optional>

// The learner's own word lists. Each is a dictionary document in a folder of its own beside the
// downloaded content, so every exercise plays it through the same reader as ours; its content
// name carries a prefix no server document has, and the repository never asks the server for it.
namespace OwnLists {

inline const QString NamePrefix = QStringLiteral("my:");
// The folder under the application's data folder; pictures of the lists' words sit below it.
inline const QString Folder = QStringLiteral("mywords");
inline const QString PicturesContentPath = QStringLiteral("/mywords/pictures");
// The language tag of the Russian names and translations a list is written with.
inline const QString RussianTag = QStringLiteral("ru-RU");

[[nodiscard]] bool isOwnListName(const QString &contentName);
[[nodiscard]] QString contentName(const QString &id);
// The list's id in a content name; none for a name that is not an own list's or an unsafe id.
[[nodiscard]] std::optional<QString> idOf(const QString &contentName);
[[nodiscard]] QString folderIn(const QString &supportDir);
[[nodiscard]] QString documentPath(const QString &supportDir, const QString &id);

// One list as the lists screen shows it; a list whose document cannot be read keeps its place
// with the reason, so the learner sees it instead of losing it silently.
struct Summary {
    QString id;
    QString name;
    int words = 0;
    QString error;
};

// Reads and writes the lists' documents. Every write goes to a temporary file that replaces the
// document only once it is whole and synced, so a write cut off (a crash, a kill, a full disk)
// leaves the old document as it was.
class Store {
public:
    explicit Store(QString supportDir);

    [[nodiscard]] QString folder() const { return folderIn(m_supportDir); }
    // Every list, by name (then id); those that cannot be read come last.
    [[nodiscard]] QList<Summary> lists() const;
    [[nodiscard]] std::optional<Dictbase> read(const QString &id, QString *error = nullptr) const;
    // The words of every list that can be read, by list name, in the order of lists().
    [[nodiscard]] QList<std::pair<QString, QList<DictItem>>> wordsByList() const;
    // The reason the document could not be written, or an empty text.
    [[nodiscard]] QString write(const QString &id, const Dictbase &list) const;
    // A new empty list named `name`; its id in *id.
    [[nodiscard]] QString create(const QString &name, QString *id) const;
    [[nodiscard]] QString rename(const QString &id, const QString &name) const;
    [[nodiscard]] QString remove(const QString &id) const;

    // The dictionary document of an empty list named `name`.
    [[nodiscard]] static Dictbase emptyList(const QString &name);
    // Sets the list's name in both languages (the learner's own name is shown as written).
    static void setName(Dictbase &list, const QString &name);

private:
    QString m_supportDir;
};

} // namespace OwnLists
