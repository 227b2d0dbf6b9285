#include "core/own_words/word_list_input.h"

#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace WordListInput {
namespace {

const QString SaveAsUtf8 = QStringLiteral("save the file as UTF-8 and import it again");

bool hasPrefix(QByteArrayView bytes, std::initializer_list<uchar> prefix) {
    if (bytes.size() < qsizetype(prefix.size()))
        return false;
    return std::equal(prefix.begin(), prefix.end(), reinterpret_cast<const uchar *>(bytes.data()));
}

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

// Where the line that ends at `at` is followed by the next one: past \n, \r\n or \r.
qsizetype pastLineBreak(QStringView text, qsizetype at) {
    if (at < text.size() && text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
        return at + 2;
    return at + 1;
}

int lineBreaksIn(QStringView text) {
    int breaks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
            ++breaks;
    }
    return breaks;
}

// The 1-based line of the byte at `offset`.
int lineOfByte(QByteArrayView bytes, qsizetype offset) {
    int line = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    }
    return line;
}

// The offset of the first byte that does not start a well-formed UTF-8 sequence (no overlong
// forms, no surrogates, nothing above U+10FFFF), or -1.
qsizetype firstInvalidUtf8(QByteArrayView bytes) {
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const uchar lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uchar low = 0x80, high = 0xBF; // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        if (i + length > n || p[i + 1] < low || p[i + 1] > high)
            return i;
        for (int k = 2; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
        }
        i += length;
    }
    return -1;
}

// A spreadsheet workbook, another binary file, or UTF-16 without its byte order mark: text in an
// encoding we read has no NUL bytes, while UTF-16 has one in every other byte of Latin text.
bool looksBinary(QByteArrayView bytes) {
    if (hasPrefix(bytes, {'P', 'K', 3, 4}) ||
        hasPrefix(bytes, {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}))
        return true;
    const QByteArrayView sample = bytes.first(std::min<qsizetype>(bytes.size(), 4096));
    const auto nuls = std::count(sample.begin(), sample.end(), '\0');
    return nuls >= 2 && nuls * 8 >= sample.size();
}

Decoded refusal(FileError error, int line, const QString &text) {
    Decoded decoded;
    decoded.error = error;
    decoded.errorLine = line;
    decoded.errorText = text;
    return decoded;
}

Decoded decodeUtf8(QByteArrayView bytes, qsizetype bomSize) {
    // Keeps a second byte order mark as a character, so the line it starts is refused instead of
    // the mark vanishing.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    Decoded decoded;
    decoded.text = decoder.decode(bytes.sliced(bomSize));
    if (!decoder.hasError())
        return decoded;
    const qsizetype bad = firstInvalidUtf8(bytes.sliced(bomSize));
    if (bad < 0)
        return refusal(FileError::NotUtf8, 0, QStringLiteral("the file is not UTF-8: ") + SaveAsUtf8);
    const qsizetype offset = bad + bomSize;
    const int line = lineOfByte(bytes, offset);
    const QString byte = QString::number(uchar(bytes[offset]), 16).toUpper().rightJustified(2, u'0');
    return refusal(FileError::NotUtf8, line,
                   QStringLiteral("byte 0x%1 on line %2 is not UTF-8: ").arg(byte).arg(line) + SaveAsUtf8);
}

Decoded decodeUtf16(QByteArrayView bytes, QStringDecoder::Encoding encoding) {
    // The decoder turns a last odd byte into a replacement character without reporting it.
    const QByteArrayView body = bytes.sliced(2);
    const bool cut = body.size() % 2 != 0;
    QStringDecoder decoder(encoding,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    Decoded decoded;
    decoded.text = decoder.decode(body.first(body.size() - (cut ? 1 : 0)));
    if (!cut && !decoder.hasError())
        return decoded;
    const int line = lineBreaksIn(decoded.text) + 1;
    return refusal(FileError::BrokenUtf16, line,
                   QStringLiteral("the file is marked as UTF-16 but is damaged on line %1: ").arg(line) +
                       SaveAsUtf8);
}

// Characters that have no place in a word or its translation: they are invisible, or change how
// the text around them is shown (a right-to-left override makes "cat" look like "tac").
bool isForbidden(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    if (c < 0xA0)
        return false;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format: // zero-width spaces and joiners, bidi controls, soft hyphens
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate: // only an unpaired one reaches here
        return true;
    default:
        return false;
    }
}

// Tabs are allowed where they separate columns, line breaks inside a quoted CSV field.
bool hasForbiddenCharacter(QStringView text, bool tabsAllowed, bool lineBreaksAllowed) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit >= 0x20 && unit < 0x7F)
            continue;
        if ((unit == u'\t' && tabsAllowed) || (isLineBreak(unit) && lineBreaksAllowed))
            continue;
        char32_t c = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(unit, text[i + 1].unicode());
            ++i;
        }
        if (isForbidden(c))
            return true;
    }
    return false;
}

bool isBlank(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

QString normalised(QStringView text) {
    return text.toString().simplified().normalized(QString::NormalizationForm_C);
}

qsizetype codePoints(const QString &text) {
    qsizetype count = text.size();
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())
            --count;
    }
    return count;
}

bool isHeader(const QString &firstCell) {
    const QString key = firstCell.toCaseFolded();
    return key == u"english" || key == u"word" || key == u"слово";
}

// Turns the rows a reader finds into the result, in the order they come.
class Collector {
public:
    Collector(const QStringList &alreadyInList, bool headerAllowed) : m_headerAllowed(headerAllowed) {
        m_seen.reserve(alreadyInList.size());
        for (const QString &word : alreadyInList)
            m_seen.insert(normalisedKey(word));
    }

    // False once the input has more rows than allowed: the reader stops there.
    bool add(int line, QStringView raw, QStringView english, QStringView russian, bool forbidden,
             bool blank) {
        if (blank && !forbidden) {
            ++m_result.emptyLines;
            return true;
        }
        if (!countRow(line))
            return false;
        const bool firstRow = std::exchange(m_firstRow, false);
        if (forbidden)
            return refuse(line, raw, Problem::ControlCharacters);
        Entry entry{normalised(english), normalised(russian), line};
        if (firstRow && m_headerAllowed && isHeader(entry.english)) {
            m_result.headerLine = line;
            return true;
        }
        if (entry.english.isEmpty())
            return refuse(line, raw, Problem::NoWord);
        if (codePoints(entry.english) > MaxWordLength)
            return refuse(line, raw, Problem::TooLong);
        if (codePoints(entry.russian) > MaxTranslationLength)
            return refuse(line, raw, Problem::TranslationTooLong);
        const qsizetype known = m_seen.size();
        m_seen.insert(entry.english.toCaseFolded());
        if (m_seen.size() == known)
            return refuse(line, raw, Problem::Duplicate);
        m_result.entries.append(std::move(entry));
        return true;
    }

    bool addUnparsed(int line, QStringView raw, Problem problem) {
        if (!countRow(line))
            return false;
        m_firstRow = false;
        return refuse(line, raw, problem);
    }

    Result finish() {
        if (m_overflowLine == 0)
            return std::move(m_result);
        Result tooMany;
        tooMany.fileError = FileError::TooManyRows;
        tooMany.fileErrorLine = m_overflowLine;
        tooMany.fileErrorText =
            QStringLiteral("the list has more than %1 lines: split it into smaller lists").arg(MaxRows);
        return tooMany;
    }

private:
    bool countRow(int line) {
        if (++m_rows <= MaxRows)
            return true;
        m_overflowLine = line;
        return false;
    }

    bool refuse(int line, QStringView raw, Problem problem) {
        m_result.refused.append({line, raw.toString(), problem});
        return true;
    }

    Result m_result;
    QSet<QString> m_seen;
    bool m_headerAllowed;
    bool m_firstRow = true;
    int m_rows = 0;
    int m_overflowLine = 0;
};

// One row a line; a tab separates the word, its translation and any further columns.
void readTabbed(QStringView text, Collector &collector) {
    int line = 1;
    for (qsizetype begin = 0; begin < text.size(); ++line) {
        qsizetype end = begin;
        while (end < text.size() && !isLineBreak(text[end]))
            ++end;
        const QStringView raw = text.sliced(begin, end - begin);
        const qsizetype tab = raw.indexOf(u'\t');
        const QStringView english = tab < 0 ? raw : raw.first(tab);
        QStringView russian;
        if (tab >= 0) {
            russian = raw.sliced(tab + 1);
            if (const qsizetype next = russian.indexOf(u'\t'); next >= 0)
                russian = russian.first(next);
        }
        if (!collector.add(line, raw, english, russian, hasForbiddenCharacter(raw, true, false),
                           isBlank(raw)))
            return;
        begin = pastLineBreak(text, end);
    }
}

// Spreadsheets in a Russian locale write semicolons, and some programs save tab-separated text
// under a .csv name: the first line that is not empty tells which, outside quoted fields.
QChar csvSeparator(QStringView text) {
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false, content = false;
    for (const QChar c : text) {
        if (c == u'"') {
            quoted = !quoted;
            content = true;
        } else if (quoted) {
            continue;
        } else if (isLineBreak(c)) {
            if (content)
                break;
            commas = semicolons = tabs = 0;
        } else if (c == u',') {
            ++commas;
        } else if (c == u';') {
            ++semicolons;
        } else if (c == u'\t') {
            ++tabs;
        } else if (!c.isSpace()) {
            content = true;
        }
    }
    if (commas == 0 && semicolons > 0)
        return u';';
    if (commas == 0 && tabs > 0)
        return u'\t';
    return u',';
}

// RFC 4180, leniently: spaces before an opening quote are dropped, text after a closing quote is
// kept, a quote inside an unquoted field is an ordinary character.
void readCsv(QStringView text, Collector &collector) {
    const QChar separator = csvSeparator(text);
    const qsizetype n = text.size();
    bool recovered = false;
    QStringList fields;
    int line = 1;
    for (qsizetype at = 0; at < n;) {
        const qsizetype rowBegin = at;
        const int rowLine = line;
        fields.clear();
        bool unterminated = false;
        for (;;) {
            QString field;
            qsizetype start = at;
            while (start < n && text[start] == u' ')
                ++start;
            if (start < n && text[start] == u'"') {
                at = start + 1;
                for (;;) {
                    const qsizetype quote = text.indexOf(u'"', at);
                    const QStringView piece = text.sliced(at, (quote < 0 ? n : quote) - at);
                    field += piece;
                    line += lineBreaksIn(piece);
                    if (quote < 0) {
                        unterminated = true;
                        break;
                    }
                    at = quote + 1;
                    if (at == n || text[at] != u'"')
                        break;
                    field += u'"';
                    ++at;
                }
                if (unterminated)
                    break;
            }
            const qsizetype plain = at;
            while (at < n && text[at] != separator && !isLineBreak(text[at]))
                ++at;
            field += text.sliced(plain, at - plain);
            fields.append(field);
            if (at == n || text[at] != separator)
                break;
            ++at;
        }

        if (unterminated) {
            // Only the row's first line is refused and reading goes on after it, so one stray
            // quote does not take the rest of the file with it. Every quote after it then pairs
            // up, so this happens once; the check keeps the reading linear all the same.
            qsizetype end = rowBegin;
            while (end < n && !isLineBreak(text[end]))
                ++end;
            if (recovered || end == n) {
                collector.addUnparsed(rowLine, text.sliced(rowBegin), Problem::UnterminatedQuote);
                return;
            }
            recovered = true;
            if (!collector.addUnparsed(rowLine, text.sliced(rowBegin, end - rowBegin),
                                       Problem::UnterminatedQuote))
                return;
            at = pastLineBreak(text, end);
            line = rowLine + 1;
            continue;
        }

        const QStringView raw = text.sliced(rowBegin, at - rowBegin);
        if (at < n) {
            at = pastLineBreak(text, at);
            ++line;
        }
        const bool forbidden = std::any_of(fields.cbegin(), fields.cend(), [](const QString &field) {
            return hasForbiddenCharacter(field, false, true);
        });
        const bool blank =
            std::all_of(fields.cbegin(), fields.cend(), [](const QString &f) { return isBlank(f); });
        const QString english = fields.value(0), russian = fields.value(1);
        if (!collector.add(rowLine, raw, english, russian, forbidden, blank))
            return;
    }
}

} // namespace

Decoded decodeText(const QByteArray &bytes) {
    if (bytes.size() > MaxInputSize) {
        return refusal(FileError::TooLarge, 0,
                       QStringLiteral("the file is larger than %1 MB: split the list into smaller files")
                           .arg(MaxInputSize / (1024 * 1024)));
    }
    if (hasPrefix(bytes, {0xFF, 0xFE, 0, 0}) || hasPrefix(bytes, {0, 0, 0xFE, 0xFF}))
        return refusal(FileError::Utf32, 0,
                       QStringLiteral("the file is in UTF-32, which is not read: ") + SaveAsUtf8);
    if (hasPrefix(bytes, {0xEF, 0xBB, 0xBF}))
        return decodeUtf8(bytes, 3);
    if (hasPrefix(bytes, {0xFF, 0xFE}))
        return decodeUtf16(bytes, QStringDecoder::Utf16LE);
    if (hasPrefix(bytes, {0xFE, 0xFF}))
        return decodeUtf16(bytes, QStringDecoder::Utf16BE);
    if (looksBinary(bytes)) {
        return refusal(FileError::NotText, 0,
                       QStringLiteral("the file is not plain text: save the list as CSV or text in UTF-8 "
                                      "and import it again"));
    }
    return decodeUtf8(bytes, 0);
}

Result parsePasted(const QString &text, const QStringList &alreadyInList) {
    if (text.size() > MaxInputSize) {
        Result result;
        result.fileError = FileError::TooLarge;
        result.fileErrorText =
            QStringLiteral("the text is longer than %1 characters: add it in smaller parts")
                .arg(MaxInputSize);
        return result;
    }
    Collector collector(alreadyInList, false);
    readTabbed(text, collector);
    return collector.finish();
}

Result parseFile(const QByteArray &bytes, const QString &fileName, const QStringList &alreadyInList) {
    const Decoded decoded = decodeText(bytes);
    if (decoded.error != FileError::None) {
        Result result;
        result.fileError = decoded.error;
        result.fileErrorLine = decoded.errorLine;
        result.fileErrorText = decoded.errorText;
        return result;
    }
    Collector collector(alreadyInList, true);
    if (fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        readCsv(decoded.text, collector);
    else
        readTabbed(decoded.text, collector);
    return collector.finish();
}

QString normalisedKey(const QString &english) {
    return normalised(english).toCaseFolded();
}

} // namespace WordListInput
