/*
 * Checks how pasted text and file bytes are parsed into words, and which spellings count as the
 * same word. Each _data function builds a table for the test it is named after, which calls the
 * parser or normalisedKey() and compares the outcome with the row. Parsed results are first
 * flattened to strings such as "2:dog|собака" or "3:NoWord:,мышь", so that the line number, the
 * text and the reason are compared together. The tests share no state, and the last one also holds
 * the parser to a time budget.
 */
#include "core/own_words/word_list_input.h"

#include <QElapsedTimer>
#include <QTest>

using namespace WordListInput;

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators will point here
// when a Problem is added. Until it is named, it shows as "?" and does not match an expected row.
QString problemName(Problem problem) {
    switch (problem) {
    case Problem::Duplicate:
        return QStringLiteral("Duplicate");
    case Problem::NoWord:
        return QStringLiteral("NoWord");
    case Problem::TooLong:
        return QStringLiteral("TooLong");
    case Problem::TranslationTooLong:
        return QStringLiteral("TranslationTooLong");
    case Problem::ControlCharacters:
        return QStringLiteral("ControlCharacters");
    case Problem::UnterminatedQuote:
        return QStringLiteral("UnterminatedQuote");
    }
    return QStringLiteral("?");
}

// "line:english|russian"
QStringList accepted(const Result &result) {
    QStringList out;
    // The two texts go into one arg() call, which fills both places in a single pass. Chained
    // calls would also replace a "%3" that happened to stand in the English word.
    for (const Entry &entry : result.entries)
        out << QStringLiteral("%1:%2|%3").arg(entry.line).arg(entry.english, entry.russian);
    return out;
}

// "line:Problem:source text"
QStringList refused(const Result &result) {
    QStringList out;
    // The text is the source line as it was given, with its tabs, quotes and spaces, so the
    // expected strings must keep them too.
    for (const Refused &item : result.refused)
        out << QStringLiteral("%1:%2:%3").arg(item.line).arg(problemName(item.problem), item.text);
    return out;
}

// Writes the mark and then each unit byte by byte, so the result does not depend on the machine's
// own order. The letter c, U+0063, becomes 63 00 in little-endian and 00 63 in big-endian order.
QByteArray utf16(const QString &text, bool littleEndian) {
    QByteArray bytes = littleEndian ? QByteArray::fromHex("fffe") : QByteArray::fromHex("feff");
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

} // namespace

class TestWordListInput : public QObject {
    Q_OBJECT

private slots:
    void pasted_data();
    void pasted();
    void file_data();
    void file();
    void sameWord_data();
    void sameWord();
    void tenThousandLines_data();
    void tenThousandLines();
};

void TestWordListInput::pasted_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("alreadyInList");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<int>("emptyLines");

    QTest::newRow("nothing") << QString() << QStringList() << QStringList() << QStringList() << 0;
    QTest::newRow("plain list") << "cat\ndog\nred apple" << QStringList()
                                << QStringList{"1:cat|", "2:dog|", "3:red apple|"} << QStringList() << 0;
    // The spaces around собака are trimmed, and the third column of fox is dropped without the
    // line being refused.
    QTest::newRow("translations after a tab, further columns ignored")
        << "cat\tкошка\ndog\t собака \nfox\tлиса\tрыжая" << QStringList()
        << QStringList{"1:cat|кошка", "2:dog|собака", "3:fox|лиса"} << QStringList() << 0;
    QTest::newRow("CRLF, LF and lone CR")
        << "cat\r\ndog\rfox\r\n\r\nowl\n"
        << QStringList() << QStringList{"1:cat|", "2:dog|", "3:fox|", "5:owl|"} << QStringList() << 1;
    QTest::newRow("empty, blank and tab-only lines")
        << "\ncat\n   \n\t\n \t \ndog\n\n"
        << QStringList() << QStringList{"2:cat|", "6:dog|"} << QStringList() << 5;
    // A line with a translation but no word is refused as NoWord and not counted as empty, so the
    // learner does not lose it unnoticed.
    QTest::newRow("a translation without its word")
        << "\tкошка\n  \t  собака\ncat\tкошка" << QStringList() << QStringList{"3:cat|кошка"}
        << QStringList{"1:NoWord:\tкошка", "2:NoWord:  \t  собака"} << 0;
    // The first spelling is kept. The translation on the duplicate DOG line is not passed on to
    // the earlier dog, which stays without one.
    QTest::newRow("the same word in another case or spacing")
        << "Cat\ndog\ncat \nDOG\tсобака\nred apple\nRed   Apple" << QStringList()
        << QStringList{"1:Cat|", "2:dog|", "5:red apple|"}
        << QStringList{"3:Duplicate:cat ", "4:Duplicate:DOG\tсобака", "6:Duplicate:Red   Apple"} << 0;
    // The words already in the list are normalised as well, so "  Cat" with its spaces and capital
    // still blocks "cat".
    QTest::newRow("words already in the list")
        << "cat\nRED APPLE\ndog" << QStringList{"  Cat", "red  apple"} << QStringList{"3:dog|"}
        << QStringList{"1:Duplicate:cat", "2:Duplicate:RED APPLE"} << 0;
    QTest::newRow("spaces collapsed, a no-break space too")
        << "  red    apple  \t  красное   яблоко  \nred\u00A0apple" << QStringList()
        << QStringList{"1:red apple|красное яблоко"} << QStringList{"2:Duplicate:red\u00A0apple"} << 0;
    // The first line spells é as e and a combining accent, yet it is accepted in the composed
    // form, and the composed second line is then its duplicate.
    QTest::newRow("composed and decomposed letters are one word")
        << "cafe\u0301\ncaf\u00E9" << QStringList() << QStringList{"1:caf\u00E9|"}
        << QStringList{"2:Duplicate:caf\u00E9"} << 0;

    // U+1D51E lies outside the Basic Multilingual Plane: two QChars, one code point.
    const QString fraktur = QStringLiteral("\U0001D51E");
    QTest::newRow("word length in code points")
        << QStringList{QString(100, u'a'), QString(101, u'b'), QString(200, u'c'), fraktur.repeated(100),
                       fraktur.repeated(101)}
               .join(u'\n')
        << QStringList() << QStringList{"1:" + QString(100, u'a') + "|", "4:" + fraktur.repeated(100) + "|"}
        << QStringList{"2:TooLong:" + QString(101, u'b'), "3:TooLong:" + QString(200, u'c'),
                       "5:TooLong:" + fraktur.repeated(101)}
        << 0;
    // A translation may be 200 characters long, twice the limit for a word. One that is too long
    // refuses its whole line, word included.
    QTest::newRow("translation length")
        << "cat\t" + QString(200, u'я') + "\ndog\t" + QString(201, u'я') << QStringList()
        << QStringList{"1:cat|" + QString(200, u'я')}
        << QStringList{"2:TranslationTooLong:dog\t" + QString(201, u'я')} << 0;

    // Refused as they were, not cleaned: the learner sees what is wrong. A refused word does not
    // make its clean twin a duplicate.
    QTest::newRow("control and invisible characters")
        << "ca\u0001t\nre\u202Ed\nzero\u200Bwidth\nline\u2028break\ndel\u007F\nnext\u0085line\n\u000B\ncat\tк"
           "ош\u00ADка\ncat"
        << QStringList() << QStringList{"9:cat|"}
        << QStringList{"1:ControlCharacters:ca\u0001t",       "2:ControlCharacters:re\u202Ed",
                       "3:ControlCharacters:zero\u200Bwidth", "4:ControlCharacters:line\u2028break",
                       "5:ControlCharacters:del\u007F",       "6:ControlCharacters:next\u0085line",
                       "7:ControlCharacters:\u000B",          "8:ControlCharacters:cat\tкош\u00ADка"}
        << 0;
    const QString loneSurrogate = QStringLiteral("ab") + QChar(0xD800) + QStringLiteral("c");
    QTest::newRow("a lone surrogate") << loneSurrogate + "\ndog" << QStringList() << QStringList{"2:dog|"}
                                      << QStringList{"1:ControlCharacters:" + loneSurrogate} << 0;
}

void TestWordListInput::pasted() {
    QFETCH(QString, text);
    QFETCH(QStringList, alreadyInList);

    const Result result = parsePasted(text, alreadyInList);

    // Pasted text has no encoding or size error to report in these rows, and no first line is
    // taken for a header, so headerLine stays 0.
    QVERIFY(result.ok());
    QTEST(accepted(result), "accepted");
    QTEST(refused(result), "refused");
    QTEST(result.emptyLines, "emptyLines");
    QCOMPARE(result.headerLine, 0);
}

void TestWordListInput::file_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<int>("emptyLines");
    QTest::addColumn<int>("headerLine");
    QTest::addColumn<FileError>("error");
    QTest::addColumn<int>("errorLine");
    QTest::addColumn<QString>("errorMentions");

    const auto ok = [](const char *name, const QByteArray &bytes, const QString &fileName,
                       const QStringList &accepted, const QStringList &refused = {}, int emptyLines = 0,
                       int headerLine = 0) {
        QTest::newRow(name) << bytes << fileName << accepted << refused << emptyLines << headerLine
                            << FileError::None << 0 << QString();
    };
    // For files refused as a whole: no words, refused lines or counts are expected, even when good
    // lines come before the error.
    const auto failed = [](const char *name, const QByteArray &bytes, const QString &fileName,
                           FileError error, int errorLine, const QString &mentions) {
        QTest::newRow(name) << bytes << fileName << QStringList() << QStringList() << 0 << 0 << error
                            << errorLine << mentions;
    };

    const QStringList catAndDog{"1:cat|кошка", "2:dog|собака"};
    ok("UTF-8", "cat\tкошка\r\ndog\tсобака\r\n", "words.txt", catAndDog);
    // The literal is split after the mark because c is a hex digit: in one piece, \xBF would run
    // on into "cat".
    ok("UTF-8 with a byte order mark",
       "\xEF\xBB\xBF"
       "cat\tкошка\ndog\tсобака",
       "words.txt", catAndDog);
    ok("UTF-16 LE", utf16("cat\tкошка\ndog\tсобака\n", true), "words.txt", catAndDog);
    ok("UTF-16 BE", utf16("cat\tкошка\ndog\tсобака\n", false), "words.tsv", catAndDog);
    // The extension is matched in any case: "words.CSV" must be read as CSV, or the quotes and the
    // comma would stay in the word.
    ok("UTF-16 CSV", utf16("\"red, ripe apple\",яблоко", true), "words.CSV", {"1:red, ripe apple|яблоко"});
    // The length of 13 is given because a plain C string would end at the NUL. One NUL refuses
    // only its own line, and the lines around it are kept.
    ok("a NUL byte refuses its line", QByteArray("cat\ndo\0g\nfox\n", 13), "words.txt", {"1:cat|", "3:fox|"},
       {QStringLiteral("2:ControlCharacters:do\0g")});

    failed("Windows-1251", "cat\r\ndog\r\nfox\t\xEB\xE8\xF1\xE0\r\n", "words.txt", FileError::NotUtf8, 3,
           "byte 0xEB on line 3");
    // E9 begins a three-byte sequence that the end of the file cuts off. It must be reported as an
    // error and not left waiting for more bytes.
    failed("Latin-1 cut at the end", "tea\ncafe\ncaf\xE9", "words.csv", FileError::NotUtf8, 3,
           "byte 0xE9 on line 3");
    failed("an overlong form after a byte order mark",
           "\xEF\xBB\xBF"
           "cat\n\xC0\xAF\n",
           "words.txt", FileError::NotUtf8, 2, "byte 0xC0 on line 2");
    // These bytes also begin with FF FE, the UTF-16 little-endian mark, so UTF-32 has to be
    // recognised first.
    failed("UTF-32 LE", QByteArray::fromHex("fffe000063000000"), "words.txt", FileError::Utf32, 0, "UTF-32");
    failed("UTF-32 BE", QByteArray::fromHex("0000feff00000063"), "words.txt", FileError::Utf32, 0, "UTF-32");
    failed("UTF-16 cut in a character",
           QByteArray::fromHex("fffe63000a006100"
                               "62"),
           "words.txt", FileError::BrokenUtf16, 2, "UTF-16");
    // Every second byte is NUL here, and the file is refused whole. In the row above with a single
    // NUL, only that line was.
    failed("UTF-16 without a byte order mark",
           QByteArray::fromHex("630061007400"
                               "0a00"
                               "64006f006700"),
           "words.txt", FileError::NotText, 0, "not plain text");
    failed("a spreadsheet workbook", QByteArray::fromHex("504b0304140006000800"), "words.csv",
           FileError::NotText, 0, "not plain text");
    failed("too large", QByteArray(MaxInputSize + 1, 'a'), "words.txt", FileError::TooLarge, 0,
           "larger than");
    // Empty lines are not rows: the limit is crossed on the row after MaxRows.
    QByteArray manyRows = "\n";
    for (int i = 1; i <= MaxRows + 1; ++i)
        manyRows += "w" + QByteArray::number(i) + "\n";
    failed("too many rows", manyRows, "words.txt", FileError::TooManyRows, MaxRows + 2, "more than");

    ok("CSV with quotes, separators, line breaks and quotes in fields",
       "cat,кошка\r\n"
       "\"red, ripe apple\",\"красное, спелое яблоко\"\r\n"
       " \"say \"\"hi\"\"\" ,сказать \"привет\"\r\n"
       "\"mouse\",\"мышь\r\nмышка\",\"\"\r\n"
       "fox,лиса,рыжая\r\n",
       "words.csv",
       {"1:cat|кошка", "2:red, ripe apple|красное, спелое яблоко", "3:say \"hi\"|сказать \"привет\"",
        "4:mouse|мышь мышка", "6:fox|лиса"});
    // The comma in the first row is inside quotes and must not decide the separator. Once it is
    // the semicolon, the comma in the last row is plain text.
    ok("CSV separated by semicolons", "\"red, ripe apple\";яблоко\ncat;кошка\ndog;собака, пёс\n", "words.csv",
       {"1:red, ripe apple|яблоко", "2:cat|кошка", "3:dog|собака, пёс"});
    // One separator holds for the whole file. With commas chosen, the second line has a single
    // field, so "dog;собака" becomes the word.
    ok("CSV separated by commas, semicolons in a field", "cat,кошка; котик\ndog;собака\n", "words.csv",
       {"1:cat|кошка; котик", "2:dog;собака|"});
    ok("CSV separated by tabs", "cat\tкошка\ndog\tсобака", "words.csv", catAndDog);
    ok("CSV header row and empty rows", "English,Russian\ncat,кошка\n,,\n\nword,слово\n", "words.csv",
       {"2:cat|кошка", "5:word|слово"}, {}, 2, 1);
    // The header may come after empty lines, be in Russian and have spaces around it. Its number,
    // 2, counts the empty line before it.
    ok("TSV header after an empty line", "\n  Слово\tПеревод\ncat\tкошка\n", "words.tsv", {"3:cat|кошка"}, {},
       1, 2);
    // A tab inside quotes is a control character here, not a separator. The refused text keeps its
    // quotes, so the learner sees the row as it stands in the file.
    ok("CSV refused rows keep their source text",
       "\"cat\u200B\",кошка\n\"red\tapple\",яблоко\n,мышь\n\"dog\",собака\n\"DOG\"\n", "words.csv",
       {"4:dog|собака"},
       {"1:ControlCharacters:\"cat\u200B\",кошка", "2:ControlCharacters:\"red\tapple\",яблоко",
        "3:NoWord:,мышь", "5:Duplicate:\"DOG\""});
    // The open quote could take in the rest of the file. Reading goes on at the next line instead,
    // so fox is still accepted.
    ok("an unterminated quote refuses its line only", "cat,кошка\n\"dog,собака\nfox,лиса\n", "words.csv",
       {"1:cat|кошка", "3:fox|лиса"}, {"2:UnterminatedQuote:\"dog,собака"});
    ok("an unterminated quote at the end", "cat,кошка\ndog,\"собака", "words.csv", {"1:cat|кошка"},
       {"2:UnterminatedQuote:dog,\"собака"});
    ok("TSV with three columns", "cat\tкошка\tnoun\ndog\tсобака\tnoun\n", "words.tsv", catAndDog);
}

void TestWordListInput::file() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);

    const Result result = parseFile(bytes, fileName);

    QTEST(accepted(result), "accepted");
    QTEST(refused(result), "refused");
    QTEST(result.emptyLines, "emptyLines");
    QTEST(result.headerLine, "headerLine");
    QTEST(result.fileError, "error");
    QTEST(result.fileErrorLine, "errorLine");
    QFETCH(QString, errorMentions);
    // Without an expected error the text must be empty; otherwise only a fragment is looked for,
    // so the rest of the wording can change.
    if (errorMentions.isEmpty())
        QVERIFY(result.fileErrorText.isEmpty());
    else
        QVERIFY2(result.fileErrorText.contains(errorMentions), qPrintable(result.fileErrorText));
}

void TestWordListInput::sameWord_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    QTest::newRow("case") << "Cat"
                          << "cAT" << true;
    QTest::newRow("spacing") << " red \t apple "
                             << "red apple" << true;
    QTest::newRow("Cyrillic case") << "ЁЖ"
                                   << "ёж" << true;
    // The two spellings differ in case and in how the accent is stored, so the key has to even out
    // both.
    QTest::newRow("decomposed") << "cafe\u0301"
                                << "CAF\u00C9" << true;
    QTest::newRow("plural") << "cat"
                            << "cats" << false;
    QTest::newRow("inner space") << "redapple"
                                 << "red apple" << false;
}

void TestWordListInput::sameWord() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    // Keys are compared only with each other, so the test does not fix what a key looks like.
    QCOMPARE(normalisedKey(a) == normalisedKey(b), same);
}

void TestWordListInput::tenThousandLines_data() {
    QTest::addColumn<QString>("fileName"); // empty for pasted text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("accepted");

    QString tabbed, csv;
    QStringList words;
    for (int i = 1; i <= 10000; ++i) {
        tabbed += QStringLiteral("word %1\tслово %1\n").arg(i);
        // The translation is quoted and holds the separator, so each row takes the parser through
        // its handling of quotes.
        csv += QStringLiteral("word %1,\"слово, %1\"\n").arg(i);
        words << QStringLiteral("%1:word %1|слово %1").arg(i);
    }
    QStringList csvWords = words;
    // Gives the expected CSV text its comma: "1:word 1|слово 1" becomes "1:word 1|слово, 1".
    csvWords.replaceInStrings(QStringLiteral("|слово "), QStringLiteral("|слово, "));
    QTest::newRow("pasted") << QString() << tabbed << words;
    QTest::newRow("TSV") << "words.tsv" << tabbed << words;
    QTest::newRow("CSV") << "words.csv" << csv << csvWords;
}

void TestWordListInput::tenThousandLines() {
    QFETCH(QString, fileName);
    QFETCH(QString, text);
    // Converted before the clock starts, so that the time measured is that of parsing alone.
    const QByteArray bytes = text.toUtf8();

    QElapsedTimer clock;
    clock.start();
    const Result result = fileName.isEmpty() ? parsePasted(text) : parseFile(bytes, fileName);
    const qint64 ms = clock.elapsed();

    QTEST(accepted(result), "accepted");
    QVERIFY(result.refused.isEmpty());
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer slows the code down, so a build with it gets ten times the budget.
    const qint64 budget = 1000;
#else
    const qint64 budget = 100;
#endif
    QVERIFY2(ms < budget, qPrintable(QStringLiteral("%1 ms").arg(ms)));
}

// Parsing needs no window system, so the test runs with a QCoreApplication alone.
QTEST_GUILESS_MAIN(TestWordListInput)
#include "tst_word_list_input.moc"
