/*
 * Reads emoji names and keywords from four CLDR annotation files and looks up emoji for a word
 * given in English and Russian. load() gives each accepted emoji a number, its index in m_emoji,
 * and m_names maps normalised text to those numbers, separately for each language and for spoken
 * names and keywords. offer() normalises its words the same way, gathers the matching numbers,
 * ranks them and turns them back into emoji. Until load() has succeeded the tables are empty and
 * offer() gives an empty list.
 */
#include "core/own_words/emoji_annotations.h"

#include "core/ext/logging.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRawFont>
#include <QXmlStreamReader>

#include <algorithm>

namespace {
// Works on whole code points, since QString holds those above U+FFFF as two units and the skin
// tone modifiers lie there.
bool hasSkinTone(const QString &emoji) {
    for (const char32_t point : emoji.toUcs4()) {
        if (point >= 0x1F3FB && point <= 0x1F3FF)
            return true;
    }
    return false;
}

// Whether the font has a glyph for every code point of the emoji but the joiners and the emoji
// presentation selector, which it draws as part of the others.
bool drawable(const QString &emoji, const QRawFont &font) {
    for (const char32_t point : emoji.toUcs4()) {
        if (point != 0x200D && point != 0xFE0F && !font.supportsCharacter(static_cast<uint>(point)))
            return false;
    }
    return true;
}

void add(QHash<QString, std::vector<int>> &names, const QString &name, int number) {
    std::vector<int> &emoji = names[name];
    if (std::find(emoji.begin(), emoji.end(), number) == emoji.end())
        emoji.push_back(number);
}
} // namespace

EmojiAnnotations::EmojiAnnotations(QString cldrPath, QString fontPath)
    : m_cldrPath(std::move(cldrPath)), m_fontPath(std::move(fontPath)) {}

// Lower case comes before the replacements, so "Ёлка" becomes "ёлка" and then "елка"; a curly
// apostrophe becomes the plain one.
QString EmojiAnnotations::normalised(const QString &text) {
    QString key = text.simplified().toLower();
    key.replace(u'ё', u'е');
    key.replace(QChar(0x2019), u'\'');
    return key;
}

bool EmojiAnnotations::load() {
    // A failure is remembered like a success, so the files are read at most once per object; a
    // failed read also clears what earlier files had filled.
    if (!m_tried) {
        m_tried = true;
        m_loaded = read();
        if (!m_loaded) {
            m_emoji.clear();
            m_numbers.clear();
            m_firstDerived = 0;
            for (Names &names : m_names)
                names = Names();
        }
    }
    return m_loaded;
}

bool EmojiAnnotations::read() {
    // QRawFont needs the application's font database, which a program without a QGuiApplication
    // lacks; then nothing is left out.
    QRawFont font;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QFileInfo::exists(m_fontPath))
        font = QRawFont(m_fontPath, 16);
    const QRawFont *check = font.isValid() ? &font : nullptr;
    if (!readFile(m_cldrPath + QStringLiteral("/annotations/en.xml"), English, check) ||
        !readFile(m_cldrPath + QStringLiteral("/annotations/ru.xml"), Russian, check))
        return false;
    // Numbers grow in reading order, so an emoji first met in the derived files gets this number
    // or a higher one. Reading those files earlier would break the test for it in offer().
    m_firstDerived = static_cast<int>(m_emoji.size());
    return readFile(m_cldrPath + QStringLiteral("/annotationsDerived/en.xml"), English, check) &&
           readFile(m_cldrPath + QStringLiteral("/annotationsDerived/ru.xml"), Russian, check);
}

int EmojiAnnotations::numberOf(const QString &emoji, const QRawFont *font) {
    const auto known = m_numbers.constFind(emoji);
    if (known != m_numbers.cend())
        return known.value();
    int number = -1;
    if (!emoji.isEmpty() && !hasSkinTone(emoji) && (!font || drawable(emoji, *font))) {
        number = static_cast<int>(m_emoji.size());
        m_emoji.push_back(emoji);
    }
    // A refused emoji is stored too, as -1, so its later annotations skip the skin tone and font
    // checks.
    m_numbers.insert(emoji, number);
    return number;
}

bool EmojiAnnotations::readFile(const QString &path, Language language, const QRawFont *font) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcOwnWords) << "EmojiAnnotations: cannot open" << path;
        return false;
    }
    Names &names = m_names[language];
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("annotation"))
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString emoji = attributes.value(QLatin1String("cp")).toString();
        const bool spoken = attributes.value(QLatin1String("type")) == QLatin1String("tts");
        // This moves the reader on to the end tag, so the attributes are read first; a child
        // element here is an error and fails the file.
        const QString text = xml.readElementText();
        const int number = numberOf(emoji, font);
        if (number < 0)
            continue;
        if (spoken) {
            add(names.spoken, normalised(text), number);
        } else {
            // One element can hold several keywords: "cat | pet" gives "cat" and "pet", and empty
            // parts are dropped.
            for (const QString &keyword : text.split(u'|')) {
                if (const QString key = normalised(keyword); !key.isEmpty())
                    add(names.keywords, key, number);
            }
        }
    }
    if (xml.hasError()) {
        qCDebug(lcOwnWords) << "EmojiAnnotations:" << path << "line" << xml.lineNumber() << xml.errorString();
        return false;
    }
    return true;
}

QStringList EmojiAnnotations::offer(const QString &english, const QStringList &russian, int limit) const {
    struct Match {
        int rank; // 0 for a name to say, 1 for a keyword
        bool derived;
        int word; // 0 for the English, 1 + its place for a Russian word
        int number;
        auto operator<=>(const Match &) const = default;
    };
    std::vector<Match> found;
    auto collect = [this, &found](const QHash<QString, std::vector<int>> &names, const QString &key, int rank,
                                  int word) {
        if (key.isEmpty())
            return;
        const auto named = names.constFind(key);
        if (named == names.cend())
            return;
        for (const int number : named.value())
            found.push_back({rank, number >= m_firstDerived, word, number});
    };
    const QString englishKey = normalised(english);
    collect(m_names[English].spoken, englishKey, 0, 0);
    collect(m_names[English].keywords, englishKey, 1, 0);
    for (qsizetype i = 0; i < russian.size(); ++i) {
        const QString russianKey = normalised(russian.at(i));
        collect(m_names[Russian].spoken, russianKey, 0, static_cast<int>(i) + 1);
        collect(m_names[Russian].keywords, russianKey, 1, static_cast<int>(i) + 1);
    }
    // Compares rank, derived, word and number in that order: a Russian spoken name {0, true, 1,
    // 900} comes before an English keyword {1, false, 0, 5}.
    std::sort(found.begin(), found.end());
    QStringList offered;
    std::vector<int> taken;
    for (const Match &match : found) {
        if (offered.size() >= limit)
            break;
        // One emoji can match through several names or words; its best match comes first, and the
        // later ones take no place under the limit.
        if (std::find(taken.begin(), taken.end(), match.number) != taken.end())
            continue;
        taken.push_back(match.number);
        offered << m_emoji.at(static_cast<size_t>(match.number));
    }
    return offered;
}

const EmojiAnnotations &EmojiAnnotations::defaultAnnotations() {
    // Loaded once, on the first call; the result of load() is not passed on, so after a failed
    // read callers just get empty offers.
    static const EmojiAnnotations annotations = [] {
        EmojiAnnotations loaded;
        loaded.load();
        return loaded;
    }();
    return annotations;
}
