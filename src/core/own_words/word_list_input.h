#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reads the words a learner brings to their own list: text typed or pasted into the app, or a CSV,
// TSV or plain text file.
//
// Every line is one word or phrase, optionally followed by its Russian translation (after a tab, or
// in the second CSV column; further columns are ignored). The input is untrusted: a file is decoded
// strictly and refused whole when it is not text the app can read, its size and the number of rows
// are capped, and a line that cannot become a word is refused with the reason and its source text,
// so the learner can correct it and nothing is lost. Accepted words are normalised: surrounding
// whitespace trimmed, inner runs of whitespace collapsed to one space, composed to Unicode NFC.
//
// Pure functions without shared state: safe to call from any thread.
namespace WordListInput {

// Lengths count Unicode code points, so a letter outside the Basic Multilingual Plane is one.
constexpr int MaxWordLength = 100;
constexpr int MaxTranslationLength = 200;
// Bytes of a file, characters of pasted text. A list of tens of thousands of words fits well.
constexpr qsizetype MaxInputSize = 8 * 1024 * 1024;
// Rows that are not empty; beyond it the whole input is refused instead of being partly imported.
constexpr int MaxRows = 50000;

struct Entry {
    QString english;
    QString russian; // empty when the line has no translation
    int line = 0;    // 1-based line of the source where the row starts
};

// Why one line was not accepted.
enum class Problem {
    Duplicate,          // the word is already in the list, or on an earlier line (case ignored)
    NoWord,             // nothing before the separator: a translation without its word
    TooLong,            // the word is longer than MaxWordLength
    TranslationTooLong, // the translation is longer than MaxTranslationLength
    ControlCharacters,  // control, invisible formatting (zero-width, bidi) or broken characters
    UnterminatedQuote,  // a CSV field opens a quote that is never closed
};

struct Refused {
    int line = 0;
    QString text; // the source line as it was (a CSV row with all its physical lines)
    Problem problem = Problem::NoWord;
};

// Why a whole input was refused.
enum class FileError {
    None,
    TooLarge,    // more than MaxInputSize
    TooManyRows, // more than MaxRows rows
    NotUtf8,     // no byte order mark and not valid UTF-8 (a Windows-1251 or Latin-1 file)
    BrokenUtf16, // marked as UTF-16 but cut in the middle of a character
    Utf32,       // marked as UTF-32, which is not read
    NotText,     // a spreadsheet workbook, a binary file, or UTF-16 without a byte order mark
};

struct Result {
    QList<Entry> entries;   // accepted, in source order
    QList<Refused> refused; // in source order
    int emptyLines = 0;
    int headerLine = 0; // the line of the header row that was skipped, 0 when there was none

    // When the whole input is refused, entries and refused are empty.
    FileError fileError = FileError::None;
    int fileErrorLine = 0; // where it went wrong, 0 when the fault has no line
    QString fileErrorText; // the reason in English, for logs and as a fallback message

    [[nodiscard]] bool ok() const { return fileError == FileError::None; }
};

struct Decoded {
    QString text;
    FileError error = FileError::None;
    int errorLine = 0;
    QString errorText;
};

// UTF-8 with or without a byte order mark, UTF-16 LE or BE with one; anything else is refused with
// the reason (for invalid UTF-8, the first offending byte and its line).
[[nodiscard]] Decoded decodeText(const QByteArray &bytes);

// Lines end with \n, \r\n or \r; a tab separates the word from its translation.
[[nodiscard]] Result parsePasted(const QString &text, const QStringList &alreadyInList = {});

// A name ending in .csv is read as CSV (RFC 4180; separated by semicolons or tabs instead when the
// first line shows that), any other as tab-separated text like parsePasted. A first row headed
// "english", "word" or "слово" is skipped.
[[nodiscard]] Result parseFile(const QByteArray &bytes, const QString &fileName,
                               const QStringList &alreadyInList = {});

// The key under which two words are the same: normalised as accepted words are, then case-folded.
[[nodiscard]] QString normalisedKey(const QString &english);

} // namespace WordListInput
