// The offline fillers of a learner's own words: the transcription from espeak-ng, the Russian
// translations from FreeDict and the emoji from the Unicode CLDR names, on the Debian files where
// they are installed and on small fixtures of the same formats.
#include "core/own_words/emoji_annotations.h"
#include "core/own_words/freedict_reader.h"
#include "core/own_words/ipa_transcriber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

#include <thread>
#include <vector>

namespace {
// Checks IpaTranscriber, FreeDictReader and EmojiAnnotations against tables of inputs and exact
// expected answers. The helpers build small inputs: dictFixture makes an index with matching data,
// gzipped packs the data, annotationFile wraps annotations in XML, and writeFile puts them in a
// temporary folder that the tests share. Tests that need espeak-ng or the Debian files are skipped
// where those are absent, while the fixture tests run without them. The tests of broken input
// require a failed load to leave the object unloaded and answering with empty lists.
bool writeFile(const QString &path, const QByteArray &bytes) {
    // Opening a file does not create its folders, and the annotation fixtures lie one level below
    // their root.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // WriteOnly empties an existing file, so a fixture can be written again under the same name. A
    // short write counts as failure; empty input succeeds, as 0 bytes are written and 0 expected.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Packs the input with a single deflate call, which is enough because the output buffer is sized
// for the worst case beforehand. An empty result means that zlib refused; even empty input gives
// some bytes, the gzip header and trailer.
QByteArray gzipped(const QByteArray &plain) {
    z_stream stream{};
    // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer instead of its own format;
    // a .dict.dz file can be read as gzip.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // The bound depends on the settings given to deflateInit2, so it is asked for after that call.
    QByteArray packed(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(plain.size()))), '\0');
    // zlib's input pointer is not const by default, but deflate does not write through it, so the
    // const input stays unchanged.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    // The bound is usually larger than the result; without the cut, zero bytes would follow the
    // gzip trailer.
    packed.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return done ? packed : QByteArray();
}

// A number as dictd's index writes it.
QByteArray dictNumber(qsizetype value) {
    // A character's position is its value: A is 0, a is 26, / is 63.
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QByteArray text;
    // The lowest digit comes out first, so digits are prepended: 64 gives A, then B in front,
    // "BA". The body runs once even for 0, which becomes "A"; the first entry's offset needs that,
    // as an empty field would be no number.
    do {
        text.prepend(digits[value % 64]);
        value /= 64;
    } while (value > 0);
    return text;
}

// A FreeDict pair of files holding `entries` (index headword, entry text), in that order.
struct DictFixture {
    // One line for each entry: headword, offset and length, separated by tabs. Offsets and lengths
    // count bytes of the uncompressed data.
    QByteArray index;
    // The entry texts end to end, not yet compressed; the tests pack them with gzipped when they
    // write the file.
    QByteArray data;
};
// An entry's offset is the size of the data before its text is appended, so the index line must be
// built first. In DictEntries the information entry is 36 bytes long, giving "A" and "k" on its
// line, and box then starts at "k".
DictFixture dictFixture(const QList<std::pair<QByteArray, QByteArray>> &entries) {
    DictFixture fixture;
    for (const auto &[headword, entry] : entries) {
        fixture.index +=
            headword + '\t' + dictNumber(fixture.data.size()) + '\t' + dictNumber(entry.size()) + '\n';
        fixture.data += entry;
    }
    return fixture;
}

// The headword "safetypin" has no hyphen while its entry text has U+2010, so a lookup typed with a
// hyphen must still reach it. The tea entry holds numbered senses, a repeated translation and a
// comma inside parentheses.
const QList<std::pair<QByteArray, QByteArray>> DictEntries = {
    {"00databaseinfo", "00-database-info\nA small dictionary\n"},
    {"box", "box /bɒks/\nкоробка, ящик\n"},
    {"horse", "horse /hɔːs/\nлошадь\n"},
    {"safetypin", "safety‐pin /sˈeɪfti pˈɪn/\nанглийская булавка\n"},
    {"tea", "tea /tiː/\n1. чай\n2. чаепитие, чай (напиток, лист)\n"},
};

// Both files are required, since the index holds just positions in the data file.
bool debianDictionaryPresent() {
    return QFileInfo::exists(QString::fromLatin1(FreeDictReader::DefaultIndexPath)) &&
           QFileInfo::exists(QString::fromLatin1(FreeDictReader::DefaultDataPath));
}

bool debianAnnotationsPresent() {
    const QString cldr = QString::fromLatin1(EmojiAnnotations::DefaultCldrPath);
    for (const char *file : {"/annotations/en.xml", "/annotations/ru.xml", "/annotationsDerived/en.xml",
                             "/annotationsDerived/ru.xml"}) {
        if (!QFileInfo::exists(cldr + QLatin1String(file)))
            return false;
    }
    return true;
}

// The annotations go in unescaped, so a test can pass entities or deliberately malformed XML. The
// DOCTYPE names a DTD that the fixtures do not write, so loading has to work without it.
QByteArray annotationFile(const QByteArray &language, const QByteArray &annotations) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
           "<!DOCTYPE ldml SYSTEM \"../../common/dtd/ldml.dtd\">\n"
           "<ldml><identity><language type=\"" +
           language + "\"/></identity><annotations>\n" + annotations + "</annotations></ldml>\n";
}

// Out of file order on purpose: the black cat comes first but only has "cat" among its keywords.
const QByteArray EnglishAnnotations = R"(
<annotation cp="🐈‍⬛">black | cat | unlucky</annotation>
<annotation cp="🐈‍⬛" type="tts">black cat</annotation>
<annotation cp="🐈">cat | pet</annotation>
<annotation cp="🐈" type="tts">cat</annotation>
<annotation cp="🐕">dog &amp; friend | pet</annotation>
<annotation cp="🐕" type="tts">dog</annotation>
<annotation cp="👋">hand | wave</annotation>
<annotation cp="👋" type="tts">waving hand</annotation>
<annotation cp="🍦">ice cream | sweet</annotation>
<annotation cp="🍦" type="tts">soft ice cream</annotation>
)"
                                      // U+E000, a private-use character: no font draws it as an emoji.
                                      "<annotation cp=\"\xEE\x80\x80\">ghost</annotation>\n";
// The word кошка is a keyword of the black cat, which comes first, but the whole spoken name of
// the cat, so the two orders can be told apart. Both apples have яблоко as a keyword and not as a
// name, which leaves file order to decide. The hedgehog is spelt with е, though the tests ask with
// ё.
const QByteArray RussianAnnotations = R"(
<annotation cp="🐈‍⬛">кошка | черная</annotation>
<annotation cp="🐈‍⬛" type="tts">черная кошка</annotation>
<annotation cp="🐈">кот | кошка</annotation>
<annotation cp="🐈" type="tts">кошка</annotation>
<annotation cp="🍎">фрукт | яблоко</annotation>
<annotation cp="🍎" type="tts">красное яблоко</annotation>
<annotation cp="🍏">фрукт | яблоко</annotation>
<annotation cp="🍏" type="tts">зеленое яблоко</annotation>
<annotation cp="🦔">еж | колючий</annotation>
<annotation cp="🦔" type="tts">еж</annotation>
)";
// The hand with a skin tone repeats the keywords of the plain hand, so it would show up in an
// answer if it were not left out. The cat face has the same spoken name as the cat in the main
// file.
const QByteArray DerivedEnglishAnnotations = R"(
<annotation cp="👋🏻">hand | wave | light skin tone</annotation>
<annotation cp="👋🏻" type="tts">waving hand: light skin tone</annotation>
<annotation cp="🐱">cat | face</annotation>
<annotation cp="🐱" type="tts">cat</annotation>
<annotation cp="🦜">pet | parrot</annotation>
<annotation cp="🦜" type="tts">parrot</annotation>
)";
// The word рука occurs here alone, on an emoji with a skin tone, so a search for it must find
// nothing.
const QByteArray DerivedRussianAnnotations = R"(
<annotation cp="👋🏻">рука | привет</annotation>
<annotation cp="👋🏻" type="tts">машет рукой: светлый тон кожи</annotation>
)";
} // namespace

// The temporary folder lasts for the whole run, so files of one test or row are still there for
// the next. Tests that depend on a file being absent need names of their own.
class TestWordFillers : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // The folder of a CLDR fixture with the four annotation files.
    QString writeAnnotations(const QString &name, const QByteArray &english = EnglishAnnotations) {
        const QString root = dir.filePath(name);
        const bool written =
            writeFile(root + "/annotations/en.xml", annotationFile("en", english)) &&
            writeFile(root + "/annotations/ru.xml", annotationFile("ru", RussianAnnotations)) &&
            writeFile(root + "/annotationsDerived/en.xml", annotationFile("en", DerivedEnglishAnnotations)) &&
            writeFile(root + "/annotationsDerived/ru.xml", annotationFile("ru", DerivedRussianAnnotations));
        // QVERIFY cannot be used in a function that returns a value, so failure is passed on as an
        // empty path for the caller to check.
        return written ? root : QString();
    }

private slots:
    // If this fails, Qt Test runs none of the test functions, so they need not check the folder
    // again.
    void initTestCase() { QVERIFY(dir.isValid()); }

    // What the library gives is what the espeak-ng command prints, clause for clause.
    void rawIpaIsWhatEspeakPrints_data() {
        QTest::addColumn<QString>("english");
        QTest::newRow("word") << "cat";
        QTest::newRow("flap") << "water";
        QTest::newRow("phrase") << "go to bed";
        QTest::newRow("capitals") << "London Bridge";
        QTest::newRow("number word") << "seventeen";
        QTest::newRow("digits") << "42";
        // The comma splits the text into two clauses, which the command prints on lines of their
        // own.
        QTest::newRow("two clauses") << "Hello, world";
    }
    void rawIpaIsWhatEspeakPrints() {
        QFETCH(QString, english);
        const QString program = QStandardPaths::findExecutable("espeak-ng");
        if (program.isEmpty())
            QSKIP("the espeak-ng command is not installed, so there is nothing to compare with");
        // Where the command is installed, the library and its voice are expected too, so their
        // absence fails the test instead of skipping it.
        QVERIFY(IpaTranscriber::isAvailable());
        QProcess espeak;
        // -q keeps the command silent and --ipa makes it print phonemes; the voice is named so
        // that the comparison does not depend on the command's default.
        espeak.start(program, {"-q", "--ipa", "-v", "en-us", english});
        QVERIFY(espeak.waitForFinished(10000));
        QStringList lines;
        // Lines are trimmed and blank ones dropped, then joined by one space, so "Hello, world" is
        // compared as a single line just as rawIpa returns it.
        for (const QString &line : QString::fromUtf8(espeak.readAllStandardOutput()).split('\n')) {
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
        QCOMPARE(IpaTranscriber::rawIpa(english), lines.join(' '));
    }

    void contentNotation_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one syllable loses its mark") << "kˈæt"
                                                     << "cat"
                                                     << "kæt";
        QTest::newRow("length mark") << "fˈiːd"
                                     << "feed"
                                     << "fid";
        QTest::newRow("ɜː") << "bˈɜːd"
                            << "bird"
                            << "bɝd";
        // The vowel and the ɹ after it together become one ɝ; converting them separately would
        // leave an extra r before the i.
        QTest::newRow("ɜːɹ") << "fˈɜːɹi"
                             << "furry"
                             << "ˈfɝi";
        // espeak-ng writes the mark directly before the vowel, while the expected notation has it
        // before the consonants that open the syllable.
        QTest::newRow("mark before the onset") << "sˈɛvən"
                                               << "seven"
                                               << "ˈsɛvən";
        QTest::newRow("flap as t") << "wˈɔːɾɚ"
                                   << "water"
                                   << "ˈwɔtɚ";
        QTest::newRow("flap spelt with d") << "lˈæɾɚ"
                                           << "ladder"
                                           << "ˈlædɚ";
        // The spelling contains both t and d, and t is expected, so a d somewhere in the word is
        // not enough to turn the flap into d.
        QTest::newRow("flap spelt with d and t") << "tˈoʊɾəd"
                                                 << "toted"
                                                 << "ˈtoʊtəd";
        // The mark moves back over p and j, which can open a syllable together, but stops at m,
        // because mpj cannot.
        QTest::newRow("maximal onset pj") << "kəmpjˈuːɾɚ"
                                          << "computer"
                                          << "kəmˈpjutɚ";
        // Here k stays behind with the first syllable: sp can open an English syllable, ksp
        // cannot.
        QTest::newRow("maximal onset sp") << "ɛkspˈɛnsɪv"
                                          << "expensive"
                                          << "ɛkˈspɛnsɪv";
        // The secondary mark moves in the same way as the primary one, from before uː to before
        // the r. The ɐ is written as ə.
        QTest::newRow("ŋ starts no syllable") << "kˈæŋɡɐɹˌuː"
                                              << "kangaroo"
                                              << "ˈkæŋɡəˌru";
        QTest::newRow("onset str, ɹ") << "stɹˈɔːbɛɹi"
                                      << "strawberry"
                                      << "ˈstrɔbɛri";
        QTest::newRow("mark already before the vowel at the start") << "ˈɔɹɪndʒ"
                                                                    << "orange"
                                                                    << "ˈɔrɪndʒ";
        QTest::newRow("ᵻ") << "dʒᵻɹˈæf"
                           << "giraffe"
                           << "dʒɪˈræf";
        // The two letters look alike: the raw text has the ordinary g, and the expected text has
        // the IPA letter ɡ, U+0261.
        QTest::newRow("plain g") << "gˈoʊ"
                                 << "go"
                                 << "ɡoʊ";
        // The two vowel letters of eɪ count as one syllable, so the mark is dropped as in "cat".
        // In "lion" below, aɪ and ə count as two and the mark stays.
        QTest::newRow("diphthong is one syllable") << "wˈeɪk"
                                                   << "wake"
                                                   << "weɪk";
        QTest::newRow("two vowels, two syllables") << "lˈaɪən"
                                                   << "lion"
                                                   << "ˈlaɪən";
        QTest::newRow("oːɹ") << "fˈoːɹ"
                             << "four"
                             << "fɔr";
        // Before a vowel, ɚɹ becomes ər, so the r sound is written once and not a second time
        // inside ɚ.
        QTest::newRow("linking r after ɚ") << "hˈɪstɚɹi"
                                           << "history"
                                           << "ˈhɪstəri";
        // The syllabic n counts as a syllable although it is no vowel, so the word has two and
        // keeps its mark.
        QTest::newRow("syllabic consonant, glottal stop kept") << "bˈʌʔn̩"
                                                               << "button"
                                                               << "ˈbʌʔn̩";
        // Within one word the first of two primary marks stays primary and the second becomes
        // secondary, the reverse of the phrase rule in the next row.
        QTest::newRow("compound in one word") << "tˈiːʃˈɜːt"
                                              << "T-shirt"
                                              << "ˈtiˌʃɝt";
        // Both words have one syllable, yet the marks stay, because in a phrase they show which
        // word is stressed more.
        QTest::newRow("phrase: last stressed word primary") << "wˈeɪk ˈʌp"
                                                            << "wake up"
                                                            << "ˌweɪk ˈʌp";
        QTest::newRow("phrase with a secondary and an unstressed word") << "ɡˌoʊ tə bˈɛd"
                                                                        << "go to bed"
                                                                        << "ˌɡoʊ tə ˈbɛd";
        // "at" carries no mark, so "look" is the last stressed word and keeps the primary one.
        QTest::newRow("phrase ending unstressed") << "lˈʊk æt"
                                                  << "look at"
                                                  << "ˈlʊk æt";
        // The flap belongs to "ladder", spelt with d. Looking at the whole phrase would also find
        // the t of "hot" and, as with "toted", lead to t.
        QTest::newRow("phrase: flap decided word by word") << "hˈɑːt lˈæɾɚ"
                                                           << "hot ladder"
                                                           << "ˌhɑt ˈlædɚ";
        // The r after ɚ is dropped at the end of a word even though the next word starts with a
        // vowel; inside "history" it is kept.
        QTest::newRow("phrase: linking r at a word's end") << "fˈaɪɚɹ ˈɛndʒɪn"
                                                           << "fire engine"
                                                           << "ˌfaɪɚ ˈɛndʒɪn";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("spaces only") << "  "
                                     << ""
                                     << "";
    }
    // The raw phonemes come from the table, so this test needs no speech engine and has no reason
    // to skip.
    void contentNotation() {
        QFETCH(QString, raw);
        QFETCH(QString, spelling);
        QFETCH(QString, expected);
        QCOMPARE(IpaTranscriber::toContentNotation(raw, spelling), expected);
    }

    void transcribe_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("expected");
        QTest::newRow("word") << "water"
                              << "ˈwɔtɚ";
        QTest::newRow("one syllable") << "cat"
                                      << "kæt";
        QTest::newRow("phrase, extra spaces") << "  wake   up "
                                              << "ˌweɪk ˈʌp";
        QTest::newRow("nothing") << ""
                                 << "";
    }
    void transcribe() {
        QFETCH(QString, english);
        QFETCH(QString, expected);
        if (!IpaTranscriber::isAvailable())
            QSKIP("espeak-ng's library or its en-us voice is not installed");
        QCOMPARE(IpaTranscriber::transcribe(english), expected);
    }

    // espeak-ng is one engine for the process: transcriptions from several threads at once must each
    // get their own text's phonemes.
    void transcribesFromSeveralThreads() {
        if (!IpaTranscriber::isAvailable())
            QSKIP("espeak-ng's library or its en-us voice is not installed");
        const QStringList words = {"water", "computer", "strawberry", "wake up", "butterfly", "kangaroo"};
        // These answers are taken before a thread starts, as the reference for what undisturbed
        // calls return.
        QStringList alone;
        for (const QString &word : words)
            alone << IpaTranscriber::rawIpa(word);
        // The vector has its final size before the threads start, so the references they hold stay
        // valid. Each thread fills its own list, and no lock is needed around the results.
        std::vector<QStringList> together(4);
        std::vector<std::thread> threads;
        for (QStringList &results : together) {
            threads.emplace_back([&words, &results] {
                for (int round = 0; round < 20; ++round) {
                    for (const QString &word : words)
                        results << IpaTranscriber::rawIpa(word);
                }
            });
        }
        // The comparisons wait until the threads are joined: a failing QCOMPARE returns at once,
        // and destroying a thread that is still joinable would end the process.
        for (std::thread &thread : threads)
            thread.join();
        for (const QStringList &results : together) {
            // A thread collects 20 rounds of 6 words, 120 results, in the order of the words. The
            // remainder finds the word again: result 13 is compared with alone.at(1), "computer".
            for (qsizetype i = 0; i < results.size(); ++i)
                QCOMPARE(results.at(i), alone.at(i % alone.size()));
        }
    }

    void debianDictionary_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("senses in order") << "bank" << QStringList{"банк", "банка"};
        QTest::newRow("sense with commas") << "run" << QStringList{"бегать", "бежать"};
        QTest::newRow("phrase") << "air force" << QStringList{"авиация"};
        QTest::newRow("word it lacks") << "cat" << QStringList{};
        // The leading "to" is ignored, so the answer is the same as for "run".
        QTest::newRow("infinitive") << "to run" << QStringList{"бегать", "бежать"};
        QTest::newRow("plural") << "books" << QStringList{"книга"};
        QTest::newRow("capitals and spaces") << "  Air   FORCE " << QStringList{"авиация"};
        QTest::newRow("typed hyphen for U+2010") << "safety-pin" << QStringList{"английская булавка"};
        QTest::newRow("database information") << "00databaseinfo" << QStringList{};
    }
    void debianDictionary() {
        QFETCH(QString, english);
        QFETCH(QStringList, expected);
        if (!debianDictionaryPresent())
            QSKIP("Debian's dict-freedict-eng-rus is not installed");
        // With the files present, a dictionary that does not load is a failure and no reason to
        // skip.
        QVERIFY(FreeDictReader::defaultReader().isLoaded());
        QCOMPARE(FreeDictReader::defaultReader().translations(english), expected);
    }

    void fixtureDictionary_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("U+2010 written as '-'") << "safety-pin" << QStringList{"английская булавка"};
        QTest::newRow("U+2010 as written") << "Safety‐Pin" << QStringList{"английская булавка"};
        QTest::newRow("U+2011") << "safety‑pin" << QStringList{"английская булавка"};
        // "чай" again is dropped; the comma inside the parentheses does not split.
        QTest::newRow("numbered senses") << "tea" << QStringList{"чай", "чаепитие", "чай (напиток, лист)"};
        QTest::newRow("plural in s") << "teas" << QStringList{"чай", "чаепитие", "чай (напиток, лист)"};
        // Taking off just the s would leave "boxe", which is no headword, so "es" has to be tried
        // as well.
        QTest::newRow("plural in es") << "boxes" << QStringList{"коробка", "ящик"};
        // Here the s alone must go: without "es" the word would be "hors", which the index lacks.
        QTest::newRow("plural in s after e") << "horses" << QStringList{"лошадь"};
        QTest::newRow("information entry is no word") << "00databaseinfo" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void fixtureDictionary() {
        QFETCH(QString, english);
        QFETCH(QStringList, expected);
        const DictFixture fixture = dictFixture(DictEntries);
        const QString index = dir.filePath("good.index"), data = dir.filePath("good.dict.dz");
        QVERIFY(writeFile(index, fixture.index));
        QVERIFY(writeFile(data, gzipped(fixture.data)));
        FreeDictReader reader(index, data);
        QVERIFY(reader.load());
        QVERIFY(reader.isLoaded());
        QCOMPARE(reader.translations(english), expected);
    }

    // A dictionary that cannot be read whole answers nothing, rather than half.
    void brokenDictionary_data() {
        QTest::addColumn<QByteArray>("index");
        QTest::addColumn<QByteArray>("data");
        const DictFixture fixture = dictFixture(DictEntries);
        const QByteArray packed = gzipped(fixture.data);
        // An empty array stands for a file that is not written at all, not for an empty file.
        QTest::newRow("no index") << QByteArray() << packed;
        QTest::newRow("no data") << fixture.index << QByteArray();
        QTest::newRow("data not compressed") << fixture.index << fixture.data;
        QTest::newRow("data cut short") << fixture.index << packed.left(packed.size() / 2);
        // The offset "zzz" is 51*4096 + 51*64 + 51 = 212211, far beyond the fixture's data. The
        // bad line comes last, so the sound entries before it must be given up too.
        QTest::newRow("entry past the end") << fixture.index + "tee\tzzz\tB\n" << packed;
        // The character * is not among the 64 digits. The spoilt line stands in front of a
        // complete index, which must not rescue the load.
        QTest::newRow("not a base 64 number") << QByteArray("tea\tA*\tB\n") + fixture.index << packed;
        QTest::newRow("missing length") << QByteArray("tea\tA\n") + fixture.index << packed;
    }
    void brokenDictionary() {
        QFETCH(QByteArray, index);
        QFETCH(QByteArray, data);
        // The row's name goes into the file names because the folder is shared; otherwise "no
        // index" would find the index written by another row.
        const QString tag = QString::fromUtf8(QTest::currentDataTag()).replace(' ', '_');
        const QString indexPath = dir.filePath(tag + ".index"), dataPath = dir.filePath(tag + ".dict.dz");
        if (!index.isEmpty())
            QVERIFY(writeFile(indexPath, index));
        if (!data.isEmpty())
            QVERIFY(writeFile(dataPath, data));
        FreeDictReader reader(indexPath, dataPath);
        QVERIFY(!reader.load());
        QVERIFY(!reader.isLoaded());
        QCOMPARE(reader.translations("tea"), QStringList());
        // The entry for "horse" is intact in rows where a single index line is spoilt, so an empty
        // answer shows that nothing was kept from a partial load.
        QCOMPARE(reader.translations("horse"), QStringList());
    }

    void debianEmoji_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QStringList>("russian");
        QTest::addColumn<QStringList>("first"); // what the offer starts with; none means no offer
        QTest::newRow("cat before the black cat") << "cat" << QStringList{} << QStringList{"🐈"};
        QTest::newRow("capitals and spaces") << " Cat " << QStringList{} << QStringList{"🐈"};
        QTest::newRow("Russian only, red apple first")
            << "" << QStringList{"яблоко"} << QStringList{"🍎", "🍏"};
        QTest::newRow("English keyword") << "apple" << QStringList{} << QStringList{"🍎", "🍏"};
        QTest::newRow("dog") << "dog" << QStringList{"собака"} << QStringList{"🐕"};
        // The bank building comes from the English word and the jar from банка, the second
        // translation, so the order of the searches shows in the answer.
        QTest::newRow("English before the second Russian sense")
            << "bank" << QStringList{"банк", "банка"} << QStringList{"🏦", "🫙"};
        QTest::newRow("ё") << "" << QStringList{"ёж"} << QStringList{"🦔"};
        QTest::newRow("phrase") << "hot dog" << QStringList{} << QStringList{"🌭"};
        QTest::newRow("hand without skin tones") << "waving hand" << QStringList{} << QStringList{"👋"};
        QTest::newRow("no emoji") << "xylophonist" << QStringList{"ксилофонист"} << QStringList{};
        QTest::newRow("nothing") << "" << QStringList{} << QStringList{};
    }
    void debianEmoji() {
        QFETCH(QString, english);
        QFETCH(QStringList, russian);
        QFETCH(QStringList, first);
        if (!debianAnnotationsPresent())
            QSKIP("Debian's unicode-cldr-core is not installed");
        const EmojiAnnotations &annotations = EmojiAnnotations::defaultAnnotations();
        QVERIFY(annotations.isLoaded());
        const QStringList offered = annotations.offer(english, russian);
        // The call names no limit, so this holds the default one to at most six emoji.
        QVERIFY2(offered.size() <= 6, qPrintable(offered.join(' ')));
        // With nothing expected, the comparison of the first elements below would compare two
        // empty lists and pass whatever was offered, so this case is checked separately.
        if (first.isEmpty())
            QCOMPARE(offered, QStringList());
        QCOMPARE(offered.mid(0, first.size()), first);
        for (const QString &emoji : offered) {
            // U+1F3FB to U+1F3FF are the skin tone modifiers. They take two UTF-16 units each in a
            // QString, so the text is converted to whole code points first.
            for (const char32_t point : emoji.toUcs4())
                QVERIFY2(point < 0x1F3FB || point > 0x1F3FF, qPrintable(offered.join(' ')));
        }
    }

    void fixtureEmoji_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QStringList>("russian");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("expected");
        // Name to say before keyword even from a derived file; the black cat is earlier in the file.
        QTest::newRow("name, derived name, keyword")
            << "cat" << QStringList{} << 6 << QStringList{"🐈", "🐱", "🐈‍⬛"};
        QTest::newRow("limit") << "cat" << QStringList{} << 2 << QStringList{"🐈", "🐱"};
        // A limit of 0 allows no emoji at all; it does not mean unlimited.
        QTest::newRow("no limit") << "cat" << QStringList{} << 0 << QStringList{};
        QTest::newRow("keywords: main files before derived")
            << "pet" << QStringList{} << 6 << QStringList{"🐈", "🐕", "🦜"};
        QTest::newRow("skin tone left out") << "hand" << QStringList{} << 6 << QStringList{"👋"};
        QTest::newRow("skin tone left out, Russian") << "" << QStringList{"рука"} << 6 << QStringList{};
        QTest::newRow("Russian name, then keyword")
            << "" << QStringList{"Кошка"} << 6 << QStringList{"🐈", "🐈‍⬛"};
        QTest::newRow("Russian keyword, file order")
            << "" << QStringList{"яблоко"} << 6 << QStringList{"🍎", "🍏"};
        QTest::newRow("ё as е") << "" << QStringList{"ёж"} << 6 << QStringList{"🦔"};
        QTest::newRow("English name before Russian name")
            << "dog" << QStringList{"кошка"} << 6 << QStringList{"🐕", "🐈", "🐈‍⬛"};
        // The cat is matched by all three words and the black cat by two, but an emoji keeps the
        // place of its first match and is not repeated.
        QTest::newRow("each emoji once")
            << "cat" << QStringList{"кошка", "кот"} << 6 << QStringList{"🐈", "🐱", "🐈‍⬛"};
        QTest::newRow("entity decoded") << "dog & friend" << QStringList{} << 6 << QStringList{"🐕"};
        QTest::newRow("phrase as a keyword") << "Ice  Cream" << QStringList{} << 6 << QStringList{"🍦"};
        QTest::newRow("phrase as a name") << "soft ice cream" << QStringList{} << 6 << QStringList{"🍦"};
        // Names and keywords are matched whole: "soft" is just a part of "soft ice cream" and
        // finds nothing.
        QTest::newRow("word of a phrase alone") << "soft" << QStringList{} << 6 << QStringList{};
        QTest::newRow("unknown") << "zebra" << QStringList{"зебра"} << 6 << QStringList{};
    }
    void fixtureEmoji() {
        QFETCH(QString, english);
        QFETCH(QStringList, russian);
        QFETCH(int, limit);
        QFETCH(QStringList, expected);
        const QString root = writeAnnotations("cldr");
        QVERIFY(!root.isEmpty());
        // No test writes this font file. Loading must succeed without it, and emoji are then
        // offered whether or not a font could draw them.
        EmojiAnnotations annotations(root, dir.filePath("no-font.ttf"));
        QVERIFY(annotations.load());
        QVERIFY(annotations.isLoaded());
        QCOMPARE(annotations.offer(english, russian, limit), expected);
    }

    void undrawableEmojiLeftOut() {
        const QString root = writeAnnotations("cldr-font");
        QVERIFY(!root.isEmpty());
        EmojiAnnotations withoutFont(root, dir.filePath("no-font.ttf"));
        QVERIFY(withoutFont.load());
        QCOMPARE(withoutFont.offer("ghost", {}), QStringList{QString(QChar(0xE000))});
        const QString font = QString::fromLatin1(EmojiAnnotations::DefaultFontPath);
        // The skip comes after the half that needs no font, so that half is checked on machines
        // without the package too.
        if (!QFileInfo::exists(font))
            QSKIP("fonts-noto-color-emoji is not installed");
        EmojiAnnotations withFont(root, font);
        QVERIFY(withFont.load());
        QCOMPARE(withFont.offer("ghost", {}), QStringList());
        // The black cat is a sequence of several code points, and it must pass the font check like
        // the single ones.
        QCOMPARE(withFont.offer("cat", {}), (QStringList{"🐈", "🐱", "🐈‍⬛"}));
    }

    void brokenAnnotations_data() {
        QTest::addColumn<QString>("file");       // the file spoilt, under the CLDR folder
        QTest::addColumn<QByteArray>("content"); // empty: the file is removed
        QTest::newRow("no English") << "annotations/en.xml" << QByteArray();
        QTest::newRow("no derived Russian") << "annotationsDerived/ru.xml" << QByteArray();
        // The closing tag is misspelt, so the XML breaks after an annotation that could already
        // have been read; that one must not be kept.
        QTest::newRow("not well-formed")
            << "annotations/ru.xml" << annotationFile("ru", "<annotation cp=\"🐈\">кошка</annotatio>\n");
    }
    void brokenAnnotations() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        // A folder of its own for each row keeps the file spoilt here from affecting other rows or
        // tests.
        const QString root = writeAnnotations(QStringLiteral("broken-") + QTest::currentDataTag());
        QVERIFY(!root.isEmpty());
        QFile::remove(root + '/' + file);
        if (!content.isEmpty())
            QVERIFY(writeFile(root + '/' + file, content));
        EmojiAnnotations annotations(root, dir.filePath("no-font.ttf"));
        QVERIFY(!annotations.load());
        QVERIFY(!annotations.isLoaded());
        // In each row at least one intact file still knows "cat" or "кошка", so the empty answer
        // shows that one bad file rejects the whole set.
        QCOMPARE(annotations.offer("cat", {"кошка"}), QStringList());
    }
};

QTEST_MAIN(TestWordFillers)
#include "tst_word_fillers.moc"
