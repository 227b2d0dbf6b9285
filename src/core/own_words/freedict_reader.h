#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// The Russian translations of an English word from the FreeDict English–Russian dictionary as
// Debian's dict-freedict-eng-rus installs it for dictd: an index ("headword, offset, length" a
// line, the numbers in dictd's base 64) and the entries, gzip-compressed ("bank /bæŋk/" then
// "1. банк", "2. банка"). The dictionary is small (about 1,700 entries), so it is read whole,
// once. After load() every look-up is const and may run on several threads at once.
class FreeDictReader {
public:
    static constexpr const char *DefaultIndexPath = "/usr/share/dictd/freedict-eng-rus.index";
    static constexpr const char *DefaultDataPath = "/usr/share/dictd/freedict-eng-rus.dict.dz";

    explicit FreeDictReader(QString indexPath = QString::fromLatin1(DefaultIndexPath),
                            QString dataPath = QString::fromLatin1(DefaultDataPath));

    // Reads both files; false, with nothing held, when either is missing or broken. Reads only once:
    // later calls give the first call's answer.
    bool load();
    [[nodiscard]] bool isLoaded() const { return m_loaded; }

    // The translations of `english` in the dictionary's order: each sense split at the commas
    // outside parentheses, without repeats. An English phrase is looked up as written, with any case
    // and spacing; failing that, without a leading "to " ("to run"), then as the singular of a
    // plural ("books", "boxes"). Empty for a word the dictionary lacks or when it did not load.
    [[nodiscard]] QStringList translations(const QString &english) const;

    // A reader of the Debian files, loaded on first use.
    static const FreeDictReader &defaultReader();

private:
    // The entries under `key` (a normalised headword), or those whose headword folds as dictd folds
    // it (only letters, digits and spaces) when none is written exactly so.
    [[nodiscard]] const std::vector<int> *entriesOf(const QString &key) const;
    bool read();

    QString m_indexPath;
    QString m_dataPath;
    bool m_tried = false;
    bool m_loaded = false;
    std::vector<QStringList> m_entries;            // each entry's translations
    QHash<QString, std::vector<int>> m_byHeadword; // normalised headword → entries, in file order
    QHash<QString, std::vector<int>> m_byFolded;   // dictd's own index key → entries
};
