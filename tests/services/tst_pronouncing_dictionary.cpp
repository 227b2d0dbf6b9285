// The pronouncing dictionary finds the words said almost like a practised one, on a small
// dictionary in the speech model's format.
#include "core/speech_input/pronouncing_dictionary.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
const char *const Fixture = R"(ship SH IH P
sheep SH IY P
shape SH EY P
chip CH IH P
shop SH AA P
these DH IY Z
ease IY Z
hat HH AE T
at AE T
hut HH AH T
had HH AE D
law L AO
law(2) L AA
la L AA
low L OW
sea S IY
see S IY
bed B EH D
bad B AE D
bet B EH T
think TH IH NG K
sink S IH NG K
thin TH IH N
wine W AY N
vine V AY N
ice AY S
cream K R IY M
)";
} // namespace

class TestPronouncingDictionary : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    PronouncingDictionary dictionary;

    QString write(const QByteArray &text) {
        const QString path = dir.filePath(QStringLiteral("dict-%1").arg(QTest::currentTestFunction()));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return {};
        return path;
    }

private slots:
    void initTestCase() {
        QVERIFY(dictionary.load(write(Fixture)));
        QVERIFY(!dictionary.isEmpty());
    }

    // Neighbours by one confusable sound swapped, dropped or put in; never the word itself, a word
    // said exactly like it in any of its ways, or a word two sounds away.
    void neighbours_data() {
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("short and long i") << "ship" << QStringList{"sheep"};
        QTest::newRow("long and short i") << "sheep" << QStringList{"ship"};
        QTest::newRow("th left out") << "these" << QStringList{"ease"};
        QTest::newRow("th put in") << "ease" << QStringList{"these"};
        // "hut" is a vowel apart that the recogniser is not asked to tell from "hat".
        QTest::newRow("h left out, final voicing") << "hat" << QStringList{"at", "had"};
        QTest::newRow("final d unvoiced, e and a") << "bed" << QStringList{"bad", "bet"};
        QTest::newRow("th and s") << "think" << QStringList{"sink"};
        QTest::newRow("w and v") << "wine" << QStringList{"vine"};
        // "la" is said as the second way of saying "law": a homophone, not a neighbour.
        QTest::newRow("second pronunciation") << "law" << QStringList{"low"};
        QTest::newRow("homophones have none") << "see" << QStringList{};
        QTest::newRow("one word of two swapped") << "ship bed"
                                                 << QStringList{"sheep bed", "ship bad", "ship bet"};
        QTest::newRow("unknown word") << "zzqxv" << QStringList{};
        QTest::newRow("nothing") << "" << QStringList{};
    }
    void neighbours() {
        QFETCH(QString, spoken);
        QFETCH(QStringList, expected);
        QCOMPARE(dictionary.neighbours(spoken), expected);
    }

    void soundAlike_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("alike");
        QTest::newRow("homophones") << "sea" << "see" << true;
        QTest::newRow("through a second pronunciation") << "la" << "law" << true;
        QTest::newRow("one sound apart") << "ship" << "sheep" << false;
        QTest::newRow("same words") << "ice cream" << "ice cream" << true;
        QTest::newRow("word for word") << "sea ice" << "see ice" << true;
        QTest::newRow("different length") << "ice" << "ice cream" << false;
        QTest::newRow("unknown words differ") << "zzqxv" << "qqq" << false;
    }
    void soundAlike() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, alike);
        QCOMPARE(dictionary.soundAlike(a, b), alike);
        QCOMPARE(dictionary.soundAlike(b, a), alike);
    }

    void pronunciations() {
        QCOMPARE(dictionary.pronunciations(QStringLiteral("law")), (QStringList{"L AO", "L AA"}));
        QCOMPARE(dictionary.pronunciations(QStringLiteral("think")), QStringList{"TH IH NG K"});
        QCOMPARE(dictionary.pronunciations(QStringLiteral("zzqxv")), QStringList{});
    }

    // A file that is missing, empty or not a pronouncing dictionary leaves nothing held, and a
    // dictionary that held words before holds none after.
    void unreadableFiles_data() {
        QTest::addColumn<QByteArray>("text"); // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("blank lines") << QByteArray("\n\n   \n");
        QTest::newRow("words without sounds") << QByteArray("ship\nsheep\n");
        QByteArray many;
        for (int i = 0; i < 300; ++i)
            many += "w" + QByteArray::number(i) + " P" + QByteArray::number(i) + "\n";
        QTest::newRow("three hundred kinds of sound") << many;
    }
    void unreadableFiles() {
        QFETCH(QByteArray, text);
        PronouncingDictionary other;
        QVERIFY(other.load(write(Fixture)));
        const QString path = text.isEmpty() ? dir.filePath(QStringLiteral("none")) : write(text);
        QVERIFY(!other.load(path));
        QVERIFY(other.isEmpty());
        QCOMPARE(other.neighbours(QStringLiteral("ship")), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestPronouncingDictionary)
#include "tst_pronouncing_dictionary.moc"
