#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class QRawFont;

// The emoji whose Unicode names are a word: the English and Russian annotations of the Unicode
// CLDR (Debian's unicode-cldr-core), each emoji with a name to say ("tts": "cat") and keywords
// ("cat | pet"). Read once; after load() every look-up is const and may run on several threads.
class EmojiAnnotations {
public:
    static constexpr const char *DefaultCldrPath = "/usr/share/unicode/cldr/common";
    static constexpr const char *DefaultFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

    // `cldrPath` holds annotations/{en,ru}.xml and annotationsDerived/{en,ru}.xml. Emoji the font at
    // `fontPath` cannot draw are never offered; when that font is missing none is left out.
    explicit EmojiAnnotations(QString cldrPath = QString::fromLatin1(DefaultCldrPath),
                              QString fontPath = QString::fromLatin1(DefaultFontPath));

    // Reads the four files; false, with nothing held, when one is missing or not well-formed.
    // Reads only once: later calls give the first call's answer.
    bool load();
    [[nodiscard]] bool isLoaded() const { return m_loaded; }

    // Up to `limit` emoji naming the English word or phrase or one of the Russian words, best first:
    // those whose name to say is one of them, then those with one of them among their keywords
    // (English names for `english`, Russian ones for `russian`). Within each, the emoji of the main
    // annotation files come before the derived ones (flags, keycaps, people with a hair colour),
    // then those named by the English before those named by the Russian words in their order (so
    // "bank", "банк", "банка" gives the bank before the jar), then the files' order. Emoji with a
    // skin tone are left out: each emoji is offered once, in its plain form.
    [[nodiscard]] QStringList offer(const QString &english, const QStringList &russian, int limit = 6) const;

    // The Debian files, loaded on first use.
    static const EmojiAnnotations &defaultAnnotations();

    // A word or name as the names are compared: lower case, single spaces, ё as е and ’ as '.
    [[nodiscard]] static QString normalised(const QString &text);

private:
    enum Language { English, Russian };
    struct Names {
        QHash<QString, std::vector<int>> spoken;   // normalised name to say → emoji
        QHash<QString, std::vector<int>> keywords; // normalised keyword → emoji
    };
    bool read();
    bool readFile(const QString &path, Language language, const QRawFont *font);
    // The number of `emoji`, adding it when it is new; -1 for one never offered. Without a font every
    // emoji counts as drawn.
    int numberOf(const QString &emoji, const QRawFont *font);

    QString m_cldrPath;
    QString m_fontPath;
    bool m_tried = false;
    bool m_loaded = false;
    std::vector<QString> m_emoji;  // in the order first read: main files before derived
    int m_firstDerived = 0;        // the first in m_emoji read from a derived file
    QHash<QString, int> m_numbers; // emoji → its place in m_emoji, -1 when never offered
    Names m_names[2];
};
