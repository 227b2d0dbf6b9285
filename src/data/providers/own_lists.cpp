/*
 * Keeps each word list as one JSON document whose file name is the list's id. The id also forms
 * the content name, so renaming a list changes only the document's contents and leaves both names
 * valid. Store holds nothing but the folder path and goes to the disk on each call, so there is no
 * cache to refresh. Methods that can fail return the reason as text, empty on success, except
 * read, which returns no value and fills an optional error.
 */
#include "data/providers/own_lists.h"

#include "data/models/json_fields.h"
#include "data/providers/content_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>

namespace OwnLists {

namespace {
// Ids are made here: lower-case hexadecimal, so a content name never carries a path.
bool isSafeId(const QString &id) {
    // Upper-case digits are refused too, so an id has one spelling.
    return !id.isEmpty() && id.size() <= 64 && std::all_of(id.cbegin(), id.cend(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

QString newId() {
    const quint64 value = QRandomGenerator::global()->generate64();
    // Padded with zeros to 16 digits: the value 255 becomes "00000000000000ff", which isSafeId
    // accepts.
    return QStringLiteral("%1").arg(value, 16, 16, QLatin1Char('0'));
}
} // namespace

bool isOwnListName(const QString &contentName) {
    return contentName.startsWith(NamePrefix);
}

QString contentName(const QString &id) {
    return NamePrefix + id;
}

std::optional<QString> idOf(const QString &contentName) {
    if (!isOwnListName(contentName))
        return std::nullopt;
    // "my:0a1f" gives "0a1f", while "my:../x" and a bare "my:" give none.
    const QString id = contentName.mid(NamePrefix.size());
    if (!isSafeId(id))
        return std::nullopt;
    return id;
}

QString folderIn(const QString &supportDir) {
    return supportDir + QLatin1Char('/') + Folder;
}

// The id goes into the path unchecked, so callers must pass one that isSafeId accepts; read, write
// and remove test it first.
QString documentPath(const QString &supportDir, const QString &id) {
    return folderIn(supportDir) + QLatin1Char('/') + id + QStringLiteral(".json");
}

Store::Store(QString supportDir) : m_supportDir(std::move(supportDir)) {}

Dictbase Store::emptyList(const QString &name) {
    Dictbase list;
    setName(list, name);
    list.minQuiz = 10;
    list.isBlur = true;
    list.items = QList<DictItem>();
    return list;
}

void Store::setName(Dictbase &list, const QString &name) {
    list.name = name;
    list.name_ru = name;
    // The whole translation list is replaced, leaving the Russian entry as the only one.
    list.Translations = QList<Translations>{Translations{RussianTag, name, nullptr}};
}

QList<Summary> Store::lists() const {
    QList<Summary> out;
    const QDir dir(folder());
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files);
    for (const QString &file : files) {
        // Drops ".json". A file such as "notes.json" leaves "notes", which is no id, and is passed
        // over.
        const QString id = file.chopped(5);
        if (!isSafeId(id))
            continue;
        Summary summary;
        summary.id = id;
        QString error;
        if (const std::optional<Dictbase> list = read(id, &error)) {
            summary.name = list->name;
            summary.words = list->items ? int(list->items->size()) : 0;
        } else {
            // With no readable name inside, the file name stands in for it.
            summary.name = file;
            summary.error = error;
        }
        out << summary;
    }
    // The lists by name, those that cannot be read after them.
    std::sort(out.begin(), out.end(), [](const Summary &a, const Summary &b) {
        // Readable lists sort before unreadable ones whatever their names. Equal names fall back
        // to the id, which is unique within the folder, so the order stays the same between calls.
        if (a.error.isEmpty() != b.error.isEmpty())
            return a.error.isEmpty();
        const int byName = QString::localeAwareCompare(a.name, b.name);
        return byName != 0 ? byName < 0 : a.id < b.id;
    });
    return out;
}

std::optional<Dictbase> Store::read(const QString &id, QString *error) const {
    // Lets each failing step leave in one statement, whether or not the caller asked for the
    // reason. On success *error is not touched.
    const auto fail = [error](const QString &why) -> std::optional<Dictbase> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!isSafeId(id))
        return fail(QStringLiteral("no such list"));
    QFile file(documentPath(m_supportDir, id));
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QByteArray bytes = file.readAll();
    QString why;
    const std::optional<JsonFields::Json> doc = JsonFields::parseText(bytes.cbegin(), bytes.cend(), &why);
    if (!doc)
        return fail(why);
    std::optional<Dictbase> list = Dictbase::fromJson(*doc, &why);
    if (!list)
        return fail(why);
    return list;
}

QList<std::pair<QString, QList<DictItem>>> Store::wordsByList() const {
    QList<std::pair<QString, QList<DictItem>>> out;
    // Each document is read a second time here, and one that fails is left out. Pairs rather than
    // a map keep two lists of the same name apart.
    for (const Summary &list : lists()) {
        if (const std::optional<Dictbase> read = this->read(list.id))
            out.append({read->name, read->items.value_or(QList<DictItem>())});
    }
    return out;
}

QString Store::write(const QString &id, const Dictbase &list) const {
    if (!isSafeId(id))
        return QStringLiteral("no such list");
    if (!QDir().mkpath(folder()))
        return QStringLiteral("cannot make the folder ") + folder();
    QSaveFile file(documentPath(m_supportDir, id));
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const std::string text = list.toJson().dump(1, '\t');
    // A short write counts as a failure, as on a full disk. The reason is copied before
    // cancelWriting, which discards the temporary file and leaves the old document in place.
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    // commit syncs the new file before it takes the old one's place.
    if (!file.commit())
        return file.errorString();
    return QString();
}

QString Store::create(const QString &name, QString *id) const {
    QString fresh = newId();
    // write replaces an existing document, so an id already in use would cost the learner that
    // list; another is drawn until one is free.
    while (QFileInfo::exists(documentPath(m_supportDir, fresh)))
        fresh = newId();
    const QString error = write(fresh, emptyList(name));
    // *id is set only once the document is on disk, so after a failure the caller's value is
    // unchanged.
    if (error.isEmpty() && id)
        *id = fresh;
    return error;
}

QString Store::rename(const QString &id, const QString &name) const {
    QString error;
    // The document is read in full and written back, so a list that cannot be read cannot be
    // renamed and its file stays as it is.
    std::optional<Dictbase> list = read(id, &error);
    if (!list)
        return error;
    setName(*list, name);
    return write(id, *list);
}

QString Store::remove(const QString &id) const {
    if (!isSafeId(id))
        return QStringLiteral("no such list");
    QFile file(documentPath(m_supportDir, id));
    // A list already gone counts as removed, so a repeated call succeeds.
    if (!file.exists())
        return QString();
    return file.remove() ? QString() : file.errorString();
}

} // namespace OwnLists
