#include "archive_extractor.h"
#include "test_zip.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray readAll(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.read(f.size());
}

void writeFile(const QString &path, const QByteArray &data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
} // namespace

class TestArchiveExtractor : public QObject {
    Q_OBJECT
private slots:
    void targetPath_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected"); // relative to the root, empty when refused
        QTest::newRow("plain") << "dict/animals.json"
                               << "dict/animals.json";
        QTest::newRow("dot segments inside") << "dict/./x/../animals.json"
                                             << "dict/animals.json";
        QTest::newRow("parent") << "../evil.json"
                                << "";
        QTest::newRow("parent after a folder") << "a/../../evil.json"
                                               << "";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "";
        QTest::newRow("backslash") << "..\\evil.json"
                                   << "";
        QTest::newRow("drive letter") << "C:/evil.json"
                                      << "";
        QTest::newRow("control character") << QString("dict/a\nb.json") << "";
        QTest::newRow("root itself") << "."
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void targetPath() {
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString got = ArchiveExtractor::targetPathFor(dir.path(), entry);
        QCOMPARE(got, expected.isEmpty() ? QString() : dir.path() + "/" + expected);
    }

    void secondUpdateOverwritesOnlyArchivePaths() {
        QTemporaryDir tmp;
        const QString target = tmp.path() + "/support";
        writeFile(target + "/dict/animals.json", "old animals");
        writeFile(target + "/dict/mine.json", "kept");
        const QString zip = tmp.path() + "/all.zip";
        QVERIFY(
            writeZip(zip, {{"dict/animals.json", "new animals"}, {"info/", ""}, {"module/m.json", "{}"}}));

        const auto result = ArchiveExtractor::extract(zip, target);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(readAll(target + "/dict/animals.json"), QByteArray("new animals"));
        QCOMPARE(readAll(target + "/module/m.json"), QByteArray("{}"));
        QCOMPARE(readAll(target + "/dict/mine.json"), QByteArray("kept"));
        QVERIFY(QFileInfo(target + "/info").isDir());
        QCOMPARE(result.written, (QStringList{"dict/animals.json", "module/m.json"}));
    }

    void escapingEntriesAndLinksAreSkipped() {
        QTemporaryDir tmp;
        const QString target = tmp.path() + "/a/support";
        const QString zip = tmp.path() + "/all.zip";
        QVERIFY(writeZip(zip, {{"../evil.json", "x"},
                               {"dict/../../escape.json", "x"},
                               {"dict/link.json", "/etc/passwd", true},
                               {"dict/good.json", "good"}}));
        const auto result = ArchiveExtractor::extract(zip, target);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.written, QStringList{"dict/good.json"});
        QCOMPARE(result.skipped.size(), 3);
        QVERIFY(!QFile::exists(tmp.path() + "/a/evil.json"));
        QVERIFY(!QFile::exists(tmp.path() + "/a/escape.json"));
        QVERIFY(!QFileInfo(target + "/dict/link.json").exists());
    }

    void damagedArchiveLeavesTheOldContent_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("truncated") << "truncate";
        QTest::newRow("flipped byte in data") << "flip";
        QTest::newRow("not a zip") << "garbage";
        QTest::newRow("missing") << "missing";
    }
    void damagedArchiveLeavesTheOldContent() {
        QFETCH(QString, damage);
        QTemporaryDir tmp;
        const QString target = tmp.path() + "/support";
        writeFile(target + "/dict/a.json", "old a");
        const QString zip = tmp.path() + "/all.zip";
        // Random bytes do not compress, so the damage below lands inside b's data.
        QByteArray payload(200000, Qt::Uninitialized);
        QRandomGenerator rng(42);
        for (char &c : payload)
            c = static_cast<char>(rng.bounded(256));
        QVERIFY(writeZip(zip, {{"dict/a.json", "new a"}, {"dict/b.json", payload}}));
        QByteArray bytes = readAll(zip);
        if (damage == "truncate")
            bytes.truncate(bytes.size() * 2 / 3);
        else if (damage == "flip")
            bytes[bytes.indexOf("dict/b.json") + 2000] ^= 0x5a; // inside b's compressed data
        else if (damage == "garbage")
            bytes = QByteArray(4096, 'z');
        if (damage == "missing")
            QFile::remove(zip);
        else
            writeFile(zip, bytes);

        const auto result = ArchiveExtractor::extract(zip, target);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(readAll(target + "/dict/a.json"), QByteArray("old a"));
        QVERIFY(!QFile::exists(target + "/dict/b.json"));
    }

    void extractsOffTheCallingThread() {
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/all.zip";
        QVERIFY(writeZip(zip, {{"x.json", "1"}}));
        const auto result = QCoro::waitFor(ArchiveExtractor::extractAsync(zip, tmp.path() + "/out", {}));
        QVERIFY(result.ok);
        QCOMPARE(readAll(tmp.path() + "/out/x.json"), QByteArray("1"));
    }
};

QTEST_GUILESS_MAIN(TestArchiveExtractor)
#include "tst_archive_extractor.moc"
