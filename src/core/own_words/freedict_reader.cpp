/*
 * Loads a dictd index and its compressed data into memory, then answers English look-ups from two
 * hash tables. Loading inflates the whole data file, cuts out the entry each index line points to
 * and splits it into translations. Both tables hold numbers into one shared entry list: one is
 * keyed by the headword as the entry spells it, the other by the index's folded form. A look-up
 * tries the spelled key before the folded one, and only then simpler forms of the word. Nothing
 * changes the tables after the load, which is what lets look-ups share them.
 */
#include "core/own_words/freedict_reader.h"

#include "core/ext/logging.h"

#include <QDebug>
#include <QFile>

#include <zlib.h>

#include <optional>

namespace {
// Far more than the dictionary's 68 KB: a data file that inflates beyond it is not the dictionary.
constexpr qsizetype MaxInflated = 16 * 1024 * 1024;

// A headword as it is looked up: lower case, single spaces, the typographic hyphens (U+2010 and
// U+2011, which FreeDict writes in "safety‐pin") as '-'.
QString normalised(const QString &text) {
    QString key = text.simplified().toLower();
    key.replace(QChar(0x2010), u'-');
    key.replace(QChar(0x2011), u'-');
    return key;
}

// A headword as dictd's index writes it: only its letters, digits and spaces ("safetypin", "why").
QString folded(const QString &key) {
    QString fold;
    fold.reserve(key.size());
    for (const QChar c : key) {
        if (c.isLetterOrNumber() || c == u' ')
            fold += c;
    }
    // Dropping a sign can leave two spaces side by side: "rock & roll" becomes "rock  roll" and
    // then "rock roll".
    return fold.simplified();
}

// A number in dictd's base 64, most significant digit first.
std::optional<quint64> base64Number(const QByteArray &digits) {
    // Ten digits carry 60 bits, so the value fits in 64, and so does the sum of two such numbers
    // that read() compares with the text's size.
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    quint64 value = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= 'A' && c <= 'Z')
            digit = c - 'A';
        else if (c >= 'a' && c <= 'z')
            digit = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            digit = c - '0' + 52;
        else if (c == '+')
            digit = 62;
        else if (c == '/')
            digit = 63;
        else
            return std::nullopt;
        // "Bk" is 1 and then 1 * 64 + 36 = 100.
        value = value * 64 + static_cast<quint64>(digit);
    }
    return value;
}

// The whole of a gzip (dictzip) file; empty when it is not one.
QByteArray inflated(const QByteArray &compressed) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer and refuse other
    // formats.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return {};
    QByteArray plain;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        // Leaving here keeps status at Z_OK, so text that reaches the cap without ending is
        // dropped as a whole by the return below.
        if (plain.size() >= MaxInflated)
            break;
        const qsizetype done = plain.size();
        plain.resize(done + 64 * 1024);
        stream.next_out = reinterpret_cast<Bytef *>(plain.data() + done);
        stream.avail_out = 64 * 1024;
        // A truncated file runs out of input, and inflate then reports an error rather than
        // Z_STREAM_END, which ends the loop with an empty result.
        status = inflate(&stream, Z_NO_FLUSH);
        // avail_out is the part of the chunk left unfilled; cutting it off keeps size() equal to
        // the bytes really produced.
        plain.resize(plain.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? plain : QByteArray();
}

// The senses of one entry split into translations: "1. банк" or "бегать, бежать" a line, after
// the headword's line; a comma inside parentheses does not split.
void addTranslations(const QString &entry, QStringList &translations) {
    const QStringList lines = entry.split(u'\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString sense = lines.at(i).trimmed();
        qsizetype digits = 0;
        while (digits < sense.size() && sense.at(digits).isDigit())
            ++digits;
        // Only digits followed by a dot are a sense number; a sense that merely begins with a
        // digit keeps it.
        if (digits > 0 && digits < sense.size() && sense.at(digits) == u'.')
            sense = sense.mid(digits + 1);
        sense.replace(QChar(0x2010), u'-');
        int depth = 0;
        qsizetype start = 0;
        for (qsizetype at = 0; at <= sense.size(); ++at) {
            // A comma is imagined after the last character so that the final translation is closed
            // like the others, even when a parenthesis was never closed. "1. большой (о доме,
            // городе), крупный" gives "большой (о доме, городе)" and "крупный".
            const QChar c = at < sense.size() ? sense.at(at) : QChar(u',');
            if (c == u'(')
                ++depth;
            else if (c == u')' && depth > 0)
                --depth;
            else if (c == u',' && (depth == 0 || at == sense.size())) {
                const QString translation = sense.mid(start, at - start).trimmed();
                if (!translation.isEmpty() && !translations.contains(translation))
                    translations << translation;
                start = at + 1;
            }
        }
    }
}
} // namespace

FreeDictReader::FreeDictReader(QString indexPath, QString dataPath)
    : m_indexPath(std::move(indexPath)), m_dataPath(std::move(dataPath)) {}

bool FreeDictReader::load() {
    if (!m_tried) {
        // Set before reading, so a failed load is not tried again.
        m_tried = true;
        m_loaded = read();
        if (!m_loaded) {
            // read() can fail halfway through the index with entries already stored; clearing them
            // makes look-ups find nothing instead of part of the dictionary.
            m_entries.clear();
            m_byHeadword.clear();
            m_byFolded.clear();
        }
    }
    return m_loaded;
}

bool FreeDictReader::read() {
    QFile index(m_indexPath);
    QFile data(m_dataPath);
    if (!index.open(QIODevice::ReadOnly) || !data.open(QIODevice::ReadOnly)) {
        qCDebug(lcOwnWords) << "FreeDictReader: cannot open" << (index.isOpen() ? m_dataPath : m_indexPath);
        return false;
    }
    const QByteArray text = inflated(data.readAll());
    if (text.isEmpty()) {
        qCDebug(lcOwnWords) << "FreeDictReader: not a gzip file:" << m_dataPath;
        return false;
    }
    while (!index.atEnd()) {
        const QByteArray line = index.readLine().trimmed();
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split('\t');
        const std::optional<quint64> offset = fields.size() == 3 ? base64Number(fields.at(1)) : std::nullopt;
        const std::optional<quint64> length = fields.size() == 3 ? base64Number(fields.at(2)) : std::nullopt;
        // One malformed line, or one pointing past the end of the text, fails the whole load.
        if (!offset || !length || *offset + *length > static_cast<quint64>(text.size())) {
            qCDebug(lcOwnWords) << "FreeDictReader: a broken line in" << m_indexPath << line.left(80);
            return false;
        }
        // These index lines describe the dictionary itself and hold no word, so they are passed
        // over once their numbers have been checked.
        if (fields.front().startsWith("00database") || fields.front().startsWith("00-database"))
            continue;
        // Offsets and lengths count bytes, so the slice is taken from the raw UTF-8 and decoded
        // afterwards.
        const QString entry =
            QString::fromUtf8(text.mid(static_cast<qsizetype>(*offset), static_cast<qsizetype>(*length)));
        // The entry's own first line spells the headword as written ("safety‐pin /…/"); the index
        // holds it folded ("safetypin").
        const QString firstLine = entry.section(u'\n', 0, 0);
        const qsizetype slash = firstLine.indexOf(QStringLiteral(" /"));
        const QString headword = normalised(slash >= 0 ? firstLine.left(slash) : firstLine);
        QStringList translations;
        addTranslations(entry, translations);
        const int number = static_cast<int>(m_entries.size());
        m_entries.push_back(std::move(translations));
        // Several entries may share a headword; their numbers gather under one key in index order.
        // An entry with a blank first line goes under the index's own key.
        m_byHeadword[headword.isEmpty() ? normalised(QString::fromUtf8(fields.front())) : headword].push_back(
            number);
        m_byFolded[folded(normalised(QString::fromUtf8(fields.front())))].push_back(number);
    }
    if (m_entries.empty()) {
        qCDebug(lcOwnWords) << "FreeDictReader: no entries in" << m_indexPath;
        return false;
    }
    return true;
}

// The pointer leads into one of the hash tables and stays valid as long as that table is not
// changed. "safety-pin" is found by its spelling, "safetypin" only by the folded key.
const std::vector<int> *FreeDictReader::entriesOf(const QString &key) const {
    if (key.isEmpty())
        return nullptr;
    if (const auto found = m_byHeadword.constFind(key); found != m_byHeadword.cend())
        return &found.value();
    if (const auto found = m_byFolded.constFind(folded(key)); found != m_byFolded.cend())
        return &found.value();
    return nullptr;
}

QStringList FreeDictReader::translations(const QString &english) const {
    const QString key = normalised(english);
    const std::vector<int> *entries = entriesOf(key);
    if (!entries && key.startsWith(QStringLiteral("to ")))
        entries = entriesOf(key.mid(3));
    // "boxes" is tried as "box" first; "houses" fails as "hous" and is then found as "house". The
    // endings are cut from the full key, so a leading "to " and a plural are not both removed.
    if (!entries && key.endsWith(u's')) {
        if (key.endsWith(QStringLiteral("es")))
            entries = entriesOf(key.chopped(2));
        if (!entries)
            entries = entriesOf(key.chopped(1));
    }
    if (!entries)
        return {};
    QStringList found;
    for (const int entry : *entries) {
        for (const QString &translation : m_entries.at(static_cast<size_t>(entry))) {
            // Entries with the same headword may repeat a translation; the first place is kept.
            if (!found.contains(translation))
                found << translation;
        }
    }
    return found;
}

const FreeDictReader &FreeDictReader::defaultReader() {
    // C++ runs this initialiser once even when several threads arrive together, so the load is
    // finished before anyone gets the reader. If it failed, the reader is empty and translations()
    // returns empty lists.
    static const FreeDictReader reader = [] {
        FreeDictReader loaded;
        loaded.load();
        return loaded;
    }();
    return reader;
}
