// Checks the lesson content that the build writes: the archive unpacks to exactly the served
// layout, and the documents hang together (every activity opens content that exists, with the
// count it shows, and every picture a document names is part of the layout).
#include "build_config.h"
#include "data/providers/archive_extractor.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using json = nlohmann::ordered_json;

namespace {

// The build directory is joined in at compile time, so the tests read the build tree they were
// compiled for, whatever the working directory.
QString layoutDir() {
    return QStringLiteral(WORDLANE_BINARY_DIR "/content/server");
}

// A file that can't be opened gives an empty array, the same as an empty file. readDoc() relies on
// this: both cases end up as a document that is not an object.
QByteArray readAll(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Parsing with exceptions turned off gives a discarded value for bad or empty input. Its
// is_object() is false, so a test can report the document by name before at() gets to throw on it.
json readDoc(const QString &rel) {
    const QByteArray bytes = readAll(layoutDir() + u'/' + rel);
    return json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
}

// Every file under dir, keyed by its path relative to dir, with its bytes.
QMap<QString, QByteArray> tree(const QString &dir) {
    // Hidden files are included so that a stray dot file on either side shows up as a difference.
    // Directories themselves are not listed, so an empty one goes unnoticed.
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(dir).relativeFilePath(path), readAll(path));
    }
    return files;
}

// The number an activity is expected to show. An explore scene counts the points of its panels
// together, so panels with 3 and 4 points give 7, and a panel without points adds 0. For other
// kinds it is the number of items.
int countOf(const QString &kind, const json &doc) {
    if (kind == QStringLiteral("explore")) {
        int points = 0;
        for (const auto &panel : doc.at("items"))
            points += int(panel.value("points", json::array()).size());
        return points;
    }
    return int(doc.at("items").size());
}

} // namespace

// The tests share no state and read the layout afresh from disk, so each can be run alone.
class TestContentPack : public QObject {
    Q_OBJECT
private slots:
    // A failure here makes Qt Test skip the remaining functions, so an unbuilt layout gives one
    // clear message instead of many.
    void initTestCase() {
        QVERIFY2(QFile::exists(layoutDir() + QStringLiteral("/all.zip")),
                 "the content target has not been built");
    }

    void archiveUnpacksToTheServedLayout() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // unpacked the way the application unpacks a downloaded archive
        const ArchiveExtractor::Result result =
            ArchiveExtractor::extract(layoutDir() + QStringLiteral("/all.zip"), tmp.path());
        // The skipped list is checked as well as the flag: an extraction that reports success but
        // left entries out must fail too.
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY2(result.skipped.isEmpty(), qPrintable(result.skipped.join(QStringLiteral(", "))));

        // The archive lies inside the layout but can't contain itself, so it is taken out before
        // the two trees are compared.
        QMap<QString, QByteArray> served = tree(layoutDir());
        served.remove(QStringLiteral("all.zip"));
        const QMap<QString, QByteArray> unpacked = tree(tmp.path());
        // Keys come out of a QMap sorted, so the two lists line up. This step is what catches an
        // extra file in the archive, since the loop below walks only the served files and compares
        // their bytes.
        QCOMPARE(unpacked.keys(), served.keys());
        for (auto it = served.cbegin(); it != served.cend(); ++it)
            QVERIFY2(unpacked.value(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(" differs")));
    }

    void indexNamesThisBuildAndTheArchive() {
        const json info = readDoc(QStringLiteral("info/info.json"));
        QVERIFY(info.is_object());
        QVERIFY(info.at("Version").is_number_integer());
        // The build number is text in the configuration and a number in the index, hence the
        // conversion.
        QCOMPARE(info.at("winversionNumber").get<int>(), QByteArray(BuildConfig::BuildNumber).toInt());
        QCOMPARE(QString::fromStdString(info.at("DownloadLinks").at(0).get<std::string>()),
                 QString::fromUtf8(BuildConfig::ContentBaseUrl) + QStringLiteral("/all.zip"));
        QVERIFY(info.at("DownloadSizeMB").get<int>() >= 1);
    }

    // The modules are listed by hand, so a new one is not covered until it gets a row.
    void activitiesOpenExistingContent_data() {
        QTest::addColumn<QString>("module");
        QTest::newRow("hello") << QStringLiteral("hello_module");
        QTest::newRow("math") << QStringLiteral("math_module");
        QTest::newRow("top") << QStringLiteral("top_module");
    }

    void activitiesOpenExistingContent() {
        QFETCH(QString, module);
        const json doc = readDoc(QStringLiteral("module/%1.json").arg(module));
        QVERIFY(doc.is_object());
        // Only two activity types have a folder of their own; any other type falls back to "dict"
        // in the lookup below.
        const QMap<QString, QString> kindOf{{"InlineSelect", "inline"}, {"Explore", "explore"}};
        for (const auto &cat : doc.at("cats")) {
            for (const auto &act : cat.at("activities")) {
                const QString aType = QString::fromStdString(act.at("aType").get<std::string>());
                const QString kind = kindOf.value(aType, QStringLiteral("dict"));
                const QString rUrl = QString::fromStdString(act.at("rUrl").get<std::string>());
                const QString what = module + QStringLiteral(": ") + rUrl;
                const json target = readDoc(QStringLiteral("%1/%2.json").arg(kind, rUrl));
                QVERIFY2(target.is_object(), qPrintable(what + QStringLiteral(" is missing")));
                QVERIFY2(act.at("numAct").get<int>() == countOf(kind, target), qPrintable(what));
                // The picture path is appended to the layout directory without a separator, so it
                // has to begin with a slash.
                const QString img = QString::fromStdString(act.at("img").get<std::string>());
                QVERIFY2(QFile::exists(layoutDir() + img),
                         qPrintable(what + QStringLiteral(": no picture ") + img));
            }
        }
    }

    void everyNamedPictureIsInTheLayout() {
        QStringList missing;
        // Missing paths are collected instead of failing at the first one, so one run names them
        // all. Values that are not strings are passed over, which covers absent keys, and so are
        // paths beginning with /fake, which need no file.
        const auto check = [&](const json &path) {
            if (!path.is_string())
                return;
            const QString p = QString::fromStdString(path.get<std::string>());
            if (!p.startsWith(QStringLiteral("/fake")) && !QFile::exists(layoutDir() + p))
                missing << p;
        };
        for (const QString &f : QDir(layoutDir() + QStringLiteral("/dict")).entryList({"*.json"})) {
            const json d = readDoc(QStringLiteral("dict/") + f);
            check(d.value("img", json()));
            for (const auto &w : d.at("items"))
                check(w.value("image", json()));
        }
        for (const QString &f : QDir(layoutDir() + QStringLiteral("/explore")).entryList({"*.json"})) {
            // The document is kept in a local: a range over a member of a temporary would outlive it.
            const json scene = readDoc(QStringLiteral("explore/") + f);
            // Here at() is used instead of value(): a dictionary picture is optional, but a panel
            // without an image key throws.
            for (const auto &panel : scene.at("items"))
                check(panel.at("image"));
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }
};

QTEST_GUILESS_MAIN(TestContentPack)
#include "tst_content_pack.moc"
