#include "core/speech_input/pronouncing_dictionary.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {
// Sounds a Russian speaker says for one another. Vowels: Russian has no long and short pairs, so
// ship is said as sheep and full as fool, bed and bad run together, law is said as low. (Cat and
// cut are not told apart this way: the model hears a well said "cat" as "cut" too often.)
// Consonants English has and Russian lacks take the nearest Russian one (think as sink or
// tink, breathe as breeze, wine as vine, sing as sin).
constexpr std::pair<const char *, const char *> Confused[] = {
    {"IH", "IY"}, {"UH", "UW"}, {"EH", "AE"}, {"AO", "OW"}, {"TH", "S"},
    {"TH", "T"},  {"DH", "Z"},  {"V", "W"},   {"NG", "N"},
};
// …and a final voiced consonant is said unvoiced: bed as bet, dog as dock, eyes as ice, leave as leaf.
constexpr std::pair<const char *, const char *> Devoiced[] = {
    {"D", "T"}, {"G", "K"}, {"V", "F"}, {"Z", "S"},
};
// Sounds a Russian speaker leaves out or puts in: hat as at, these as ease.
constexpr const char *Dropped[] = {"HH", "DH"};

// A word as the dictionary writes it: "law(2)" is a second way of saying "law".
QByteArray baseWord(QByteArray word) {
    const qsizetype paren = word.indexOf('(');
    if (paren > 0 && word.endsWith(')'))
        word.truncate(paren);
    return word;
}
} // namespace

void PronouncingDictionary::clear() {
    m_pool.clear();
    m_byWord.clear();
    m_byPhones.clear();
    m_phoneNames.assign(1, std::string());
}

bool PronouncingDictionary::load(const QString &path) {
    clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::unordered_map<std::string, char> codes;
    m_pool.push_back('\0'); // offset 0 is the empty text
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().simplified().split(' ');
        if (fields.size() < 2 || fields.front().isEmpty())
            continue;
        Entry entry;
        entry.word = static_cast<std::uint32_t>(m_pool.size());
        const QByteArray word = baseWord(fields.front()).toLower();
        m_pool.append(word.constData(), static_cast<size_t>(word.size()));
        m_pool.push_back('\0');
        entry.phones = static_cast<std::uint32_t>(m_pool.size());
        for (qsizetype i = 1; i < fields.size(); ++i) {
            const std::string name = fields.at(i).toStdString();
            auto found = codes.find(name);
            if (found == codes.end()) {
                if (m_phoneNames.size() >= 255) {
                    clear(); // not a pronouncing dictionary: nothing is held
                    return false;
                }
                found = codes.emplace(name, static_cast<char>(m_phoneNames.size())).first;
                m_phoneNames.push_back(name);
            }
            m_pool.push_back(found->second);
        }
        m_pool.push_back('\0');
        m_byWord.push_back(entry);
    }
    m_byPhones = m_byWord;
    std::stable_sort(m_byWord.begin(), m_byWord.end(),
                     [this](Entry a, Entry b) { return std::strcmp(at(a.word), at(b.word)) < 0; });
    std::sort(m_byPhones.begin(), m_byPhones.end(),
              [this](Entry a, Entry b) { return std::strcmp(at(a.phones), at(b.phones)) < 0; });
    return !m_byWord.empty();
}

std::vector<std::string> PronouncingDictionary::codesOf(const QString &word) const {
    const QByteArray key = word.toUtf8();
    auto first = std::lower_bound(m_byWord.begin(), m_byWord.end(), key,
                                  [this](Entry e, const QByteArray &k) { return std::strcmp(at(e.word), k) < 0; });
    std::vector<std::string> found;
    for (; first != m_byWord.end() && key == at(first->word); ++first)
        found.emplace_back(at(first->phones));
    return found;
}

QStringList PronouncingDictionary::wordsSaid(const std::string &codes) const {
    auto first = std::lower_bound(
        m_byPhones.begin(), m_byPhones.end(), codes,
        [this](Entry e, const std::string &k) { return std::strcmp(at(e.phones), k.c_str()) < 0; });
    QStringList found;
    for (; first != m_byPhones.end() && codes == at(first->phones); ++first) {
        if (first->common)
            found << QString::fromUtf8(at(first->word));
    }
    return found;
}

QStringList PronouncingDictionary::pronunciations(const QString &word) const {
    QStringList said;
    for (const std::string &codes : codesOf(word)) {
        QStringList names;
        for (const char code : codes)
            names << QString::fromStdString(m_phoneNames.at(static_cast<unsigned char>(code)));
        said << names.join(QLatin1Char(' '));
    }
    return said;
}

QStringList PronouncingDictionary::wordNeighbours(const QString &word) const {
    const std::vector<std::string> own = codesOf(word);
    auto codeOf = [this](const char *name) -> char {
        const auto found = std::find(m_phoneNames.begin(), m_phoneNames.end(), name);
        return found == m_phoneNames.end() ? '\0' : static_cast<char>(found - m_phoneNames.begin());
    };
    // Each pair of sounds both ways round, in this dictionary's codes.
    auto codesOfPairs = [&codeOf](const auto &pairs) {
        std::vector<std::pair<char, char>> swaps;
        for (const auto &[a, b] : pairs) {
            const char ca = codeOf(a), cb = codeOf(b);
            if (ca && cb) {
                swaps.emplace_back(ca, cb);
                swaps.emplace_back(cb, ca);
            }
        }
        return swaps;
    };
    const std::vector<std::pair<char, char>> swaps = codesOfPairs(Confused);
    const std::vector<std::pair<char, char>> finalSwaps = codesOfPairs(Devoiced);
    std::vector<char> dropped;
    for (const char *name : Dropped) {
        if (const char code = codeOf(name))
            dropped.push_back(code);
    }
    std::vector<std::string> variants;
    // The sound at `i` swapped for each partner `pairs` gives it.
    auto swapAt = [&variants](const std::string &codes, size_t i, const std::vector<std::pair<char, char>> &pairs) {
        for (const auto &[from, to] : pairs) {
            if (codes[i] == from) {
                std::string variant = codes;
                variant[i] = to;
                variants.push_back(std::move(variant));
            }
        }
    };
    for (const std::string &codes : own) {
        for (size_t i = 0; i < codes.size(); ++i) {
            swapAt(codes, i, swaps);
            if (i + 1 == codes.size())
                swapAt(codes, i, finalSwaps);
            if (std::find(dropped.begin(), dropped.end(), codes[i]) != dropped.end() && codes.size() > 1)
                variants.push_back(std::string(codes).erase(i, 1));
        }
        for (size_t i = 0; i <= codes.size(); ++i) {
            for (const char code : dropped)
                variants.push_back(std::string(codes).insert(i, 1, code));
        }
    }
    QStringList found;
    for (const std::string &variant : variants) {
        for (const QString &other : wordsSaid(variant)) {
            if (other != word && !found.contains(other) && !soundAlike(other, word))
                found << other;
        }
    }
    return found;
}

QStringList PronouncingDictionary::neighbours(const QString &spoken) const {
    const QStringList words = spoken.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList found;
    for (qsizetype i = 0; i < words.size(); ++i) {
        for (const QString &other : wordNeighbours(words.at(i))) {
            QStringList swapped = words;
            swapped[i] = other;
            found << swapped.join(QLatin1Char(' '));
        }
    }
    found.sort();
    found.removeDuplicates();
    return found;
}

void PronouncingDictionary::markCommon(const std::function<bool(const char *)> &isCommon) {
    for (std::vector<Entry> *index : {&m_byWord, &m_byPhones}) {
        for (Entry &entry : *index)
            entry.common = isCommon(at(entry.word));
    }
}

QStringList PronouncingDictionary::phones() const {
    QStringList names;
    for (size_t i = 1; i < m_phoneNames.size(); ++i)
        names << QString::fromStdString(m_phoneNames[i]);
    return names;
}

bool PronouncingDictionary::soundAlike(const QString &a, const QString &b) const {
    const QStringList as = a.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList bs = b.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (as.size() != bs.size() || as.isEmpty())
        return false;
    for (qsizetype i = 0; i < as.size(); ++i) {
        if (as.at(i) == bs.at(i))
            continue;
        const std::vector<std::string> x = codesOf(as.at(i)), y = codesOf(bs.at(i));
        if (std::none_of(x.begin(), x.end(),
                         [&y](const std::string &c) { return std::find(y.begin(), y.end(), c) != y.end(); }))
            return false;
    }
    return true;
}
