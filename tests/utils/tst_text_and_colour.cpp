/*
 * Data-driven checks pin the exact results of the casing, country-code, tile-colour and hex-colour
 * helpers, odd input included. A slot whose name ends in _data fills a table, and Qt Test runs the
 * slot of the same name without that ending once per row, where QFETCH reads the columns by name
 * and type. Colours are compared as whole 32-bit numbers with alpha in the top byte. The slots
 * share no state, so rows can be added or reordered without touching the others.
 */
#include "core/ext/string_extensions.h"
#include "utils/color_ext.h"

#include <QTest>

using namespace StringCasingExtension;

class TestTextAndColour : public QObject {
    Q_OBJECT
private slots:
    // Only spaces separate words, and a run of them becomes one space even at the ends, where
    // nothing is trimmed away. The second row shows it: two leading spaces shrink to one and the
    // single trailing space stays.
    void titleCase_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Qt Test stores a bare literal given to a row as a QString, which is why it fits the
        // QString columns without a conversion.
        QTest::newRow("runs of spaces shrink") << "hello   world"
                                               << "Hello World";
        QTest::newRow("ends keep one space") << "  hELLO   wORLD "
                                             << " Hello World ";
        QTest::newRow("accented capital")
            << QString::fromUtf8("ÉCOLE primaire") << QString::fromUtf8("École Primaire");
        QTest::newRow("cyrillic") << QString::fromUtf8("пРИВЕТ мир") << QString::fromUtf8("Привет Мир");
        // The tab belongs to the word around it, so "one\ttwo" is one word and the t after the tab
        // stays small.
        QTest::newRow("tabs are not separators") << "one\ttwo three"
                                                 << "One\ttwo Three";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("single space") << " "
                                      << " ";
        // Four spaces are one run like any other, so the result is one space and not an empty
        // string.
        QTest::newRow("only spaces") << "    "
                                     << " ";
    }
    void titleCase() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(toTitleCase(input), expected);
    }

    void capitalized_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one letter") << "a"
                                    << "A";
        // Capitals inside the word are lost: only the first character is raised and the rest is
        // lowered.
        QTest::newRow("rest lowered") << "mcDONALD"
                                      << "Mcdonald";
        QTest::newRow("cyrillic") << QString::fromUtf8("жУК") << QString::fromUtf8("Жук");
        // A digit has no upper case, so it passes unchanged, yet the letters after it are still
        // lowered.
        QTest::newRow("digit first") << "1ST"
                                     << "1st";
    }
    void capitalized() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(toCapitalized(input), expected);
    }

    // Two kinds of match are pinned. A whole tag such as en-GB matches in any letter case; failing
    // that, a lower-case en or ru at the start decides. A locale that matches neither way gives an
    // empty string.
    void countryIso2_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("RU-RU exact, any case") << "RU-RU"
                                               << "ru";
        QTest::newRow("en-GB") << "en-GB"
                               << "gb";
        QTest::newRow("EN-gb any case") << "EN-gb"
                                        << "gb";
        QTest::newRow("en-us") << "en-us"
                               << "us";
        // With an underscore the tag is not the whole tag en-GB, so it falls to the en prefix and
        // gives us instead of gb.
        QTest::newRow("underscore is not rule 3") << "en_GB"
                                                  << "us";
        // EN-gb above succeeds as a whole tag, but EN-AU is no known whole tag and the prefix
        // match is case-sensitive, so nothing is left to match.
        QTest::newRow("upper EN prefix does not count") << "EN-AU"
                                                        << "";
        QTest::newRow("en prefix") << "en-AU"
                                   << "us";
        QTest::newRow("bare ru") << "ru"
                                 << "ru";
        QTest::newRow("ru prefix") << "ru_UA"
                                   << "ru";
        QTest::newRow("other language") << "de-DE"
                                        << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void countryIso2() {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QCOMPARE(getCountryIso2(locale), expected);
    }

    // One Latin letter in either case gets the vowel or the consonant colour; all other input
    // here, the empty string included, gets opaque black.
    void letterColor_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<uint>("expected");
        QTest::newRow("A vowel") << "A" << 0xFFF44336u;
        QTest::newRow("y counts as vowel") << "y" << 0xFFF44336u;
        QTest::newRow("B consonant") << "B" << 0xFF2196F3u;
        QTest::newRow("z consonant") << "z" << 0xFF2196F3u;
        // Both letters are consonants, but the text is longer than one letter, so it gets black.
        QTest::newRow("two letters") << "TH" << 0xFF000000u;
        QTest::newRow("digit") << "7" << 0xFF000000u;
        QTest::newRow("space") << " " << 0xFF000000u;
        QTest::newRow("cyrillic") << QString::fromUtf8("Ж") << 0xFF000000u;
        QTest::newRow("empty") << "" << 0xFF000000u;
    }
    void letterColor() {
        QFETCH(QString, tile);
        QFETCH(uint, expected);
        QCOMPARE(toLetterColor(tile), expected);
    }

    // Two counts are needed. If y stood in both lists and z in neither, the first count would
    // still be 26, but removing duplicates would leave 25.
    void letterListsCoverTheAlphabetOnce() {
        QStringList all = Vowels() + Consonants();
        QCOMPARE(all.size(), 26);
        all.sort();
        all.removeDuplicates();
        QCOMPARE(all.size(), 26);
    }

    // An absent optional, a null QString and an empty but non-null QString must all count as
    // empty; a single space is content.
    void nullOrEmpty() {
        QVERIFY(StringNullCasingExtension::isNullorEmty(std::nullopt));
        QVERIFY(StringNullCasingExtension::isNullorEmty(QString()));
        QVERIFY(StringNullCasingExtension::isNullorEmty(QString("")));
        QVERIFY(!StringNullCasingExtension::isNullorEmty(QString(" ")));
    }

    void fromHex_data() {
        QTest::addColumn<QVariant>("value"); // an invalid QVariant stands for an absent value
        QTest::addColumn<uint>("failback");
        QTest::addColumn<uint>("expected");
        // The u suffix matters: a row value must have exactly the column's type, and a plain 0 is
        // an int, which Qt Test rejects for a uint column.
        QTest::newRow("six digits opaque") << QVariant("#336699") << 0u << 0xFF336699u;
        QTest::newRow("eight digits as written") << QVariant("#80336699") << 0u << 0x80336699u;
        QTest::newRow("lower-case digits") << QVariant("#abcdef") << 0u << 0xFFABCDEFu;
        // The ff goes in front of the digits as text: "ff" and "12345" read together give
        // 0x0FF12345, so the alpha byte is 0x0F, not 0xFF.
        QTest::newRow("five digits get ff") << QVariant("#12345") << 0u << 0x0FF12345u;
        // Three digits are neither doubled nor given an ff, so the value is the plain number 0xFFF
        // with alpha zero.
        QTest::newRow("short form not expanded") << QVariant("#FFF") << 0u << 0x00000FFFu;
        // Ten digits make a number wider than 32 bits; the leading 11 drops out and 22334455
        // remains.
        QTest::newRow("long value keeps low 32 bits") << QVariant("#1122334455") << 0u << 0x22334455u;
        // The failback answers for an absent value only. The next row passes the same failback
        // with an unknown name and still gets 0.
        QTest::newRow("absent gives failback") << QVariant() << 0xFFFFFFFFu << 0xFFFFFFFFu;
        QTest::newRow("unknown name ignores failback") << QVariant("nocolour") << 0xFFFFFFFFu << 0u;
        QTest::newRow("name trimmed and lowered") << QVariant(" Gold ") << 0u << 0xFFFFD700u;
        // The # counts only as the very first character. Behind a space the text is looked up as a
        // colour name, is not found and gives 0, without an exception.
        QTest::newRow("space before # goes to names") << QVariant(" #336699") << 0u << 0u;
        QTest::newRow("saddlebrown own value") << QVariant("saddlebrown") << 0u << 0xFF8B4510u;
    }
    void fromHex() {
        QFETCH(QVariant, value);
        QFETCH(uint, failback);
        QFETCH(uint, expected);
        // An invalid QVariant would turn into an empty string, which is a different input from an
        // absent one, so validity is tested before the conversion.
        const std::optional<QString> text = value.isValid() ? std::optional(value.toString()) : std::nullopt;
        QCOMPARE(HexColor::fromHex(text, failback), expected);
    }

    // Each value starts with #, so it is read as hex digits and must throw, unlike an unknown
    // name, which gives 0. The sign and 0x rows matter because common number parsers accept both
    // in base 16.
    void fromHexMalformed_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("not hex") << "#33zz99";
        QTest::newRow("hash only") << "#";
        QTest::newRow("sign") << "#-12345";
        QTest::newRow("inner space") << "#33 699";
        QTest::newRow("0x prefix") << "#0x3366";
    }
    void fromHexMalformed() {
        QFETCH(QString, value);
        QVERIFY_THROWS_EXCEPTION(HexColor::BadColor, HexColor::fromHex(value));
        // Screens that must keep drawing use the forgiving form.
        QCOMPARE(HexColor::fromHexOr(value, 0xFF010203), 0xFF010203u);
    }

    // The lookup ignores letter case and white space at the ends, and both spellings of grey share
    // one value. An unknown or empty name gives 0, which is fully transparent.
    void colourNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("expected");
        QTest::newRow("GREY") << "GREY" << 0xFF9E9E9Eu;
        QTest::newRow("gray") << "gray" << 0xFF9E9E9Eu;
        QTest::newRow("deeppink") << "deeppink" << 0xFFFF1493u;
        QTest::newRow("tabs trimmed") << "\tgreen\n" << 0xFF4CAF50u;
        // Only the ends are trimmed; the inner space stays, so this does not become deeppink.
        QTest::newRow("inner space not a name") << "deep pink" << 0u;
        QTest::newRow("empty") << "" << 0u;
    }
    void colourNames() {
        QFETCH(QString, name);
        QFETCH(uint, expected);
        QCOMPARE(getColor(name), expected);
    }
};

QTEST_GUILESS_MAIN(TestTextAndColour)
#include "tst_text_and_colour.moc"
