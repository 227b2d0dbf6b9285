#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The speech model's pronouncing dictionary ("word PH ON ES" a line, "word(2)" for a second way of
// saying it), read once and held compactly, so that the words said almost like a given one can be
// found: the near neighbours a learner whose own language is Russian says by mistake (ship and
// sheep, think and sink, wine and vine, bed and bet).
class PronouncingDictionary {
public:
    // Reads the file; false, with nothing held, when it cannot be read or holds no entry.
    bool load(const QString &path);
    [[nodiscard]] bool isEmpty() const { return m_byWord.empty(); }

    // Every way the dictionary says a word (lower case, no "(2)"), as phones separated by spaces.
    [[nodiscard]] QStringList pronunciations(const QString &word) const;

    // Marks the words that count as neighbours: the dictionary spells many names and rare forms
    // ("kut", "epple") that no learner means to say. Unmarked, every word counts.
    void markCommon(const std::function<bool(const char *word)> &isCommon);

    // The words, and for an entry of several words the entries with one word swapped, that differ
    // from `spoken` in one sound a Russian speaker confuses: a vowel with its long or short
    // partner, a sound English has and Russian lacks with the one said for it, a final consonant
    // voiced or not, an "h" or "th" left out or put in. A word said exactly like `spoken` in some
    // way (a homophone) is not its neighbour. Sorted, without repeats.
    [[nodiscard]] QStringList neighbours(const QString &spoken) const;

    // The names of the sounds the dictionary uses.
    [[nodiscard]] QStringList phones() const;

    // Whether two entries can be said alike, word for word.
    [[nodiscard]] bool soundAlike(const QString &a, const QString &b) const;

private:
    struct Entry {
        std::uint32_t word = 0; // offset of the word in m_pool, zero-terminated
        std::uint32_t phones = 0; // offset of the phone codes in m_pool, zero-terminated
        bool common = true;
    };
    [[nodiscard]] const char *at(std::uint32_t offset) const { return m_pool.data() + offset; }
    void clear();
    // The phone codes of each way of saying `word`.
    [[nodiscard]] std::vector<std::string> codesOf(const QString &word) const;
    // The common words said exactly as `codes`.
    [[nodiscard]] QStringList wordsSaid(const std::string &codes) const;
    [[nodiscard]] QStringList wordNeighbours(const QString &word) const;

    std::string m_pool;
    std::vector<Entry> m_byWord;   // sorted by word
    std::vector<Entry> m_byPhones; // sorted by phone codes
    std::vector<std::string> m_phoneNames; // code → name; code 0 is unused
};
