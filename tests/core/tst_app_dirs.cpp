/*
 * Points XDG_DATA_HOME at a temporary folder, then checks where the application keeps its files
 * and how content from an earlier folder is taken over. init() empties that folder before each
 * test, so a test writes its own earlier tree, calls adoptEarlierContentDir() and reads both
 * places back.
 */
#include "core/platform/app_dirs.h"
#include "data/providers/wordlane_levels_repo.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A failed QVERIFY in here returns only from this helper: the failure is recorded, but the calling
// test runs on.
void writeFile(const QString &path, const QByteArray &data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The marker text keeps an absent file distinct from an empty one in comparisons.
QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
} // namespace

// Settings and downloaded content share one application directory under the user's data folder.
class TestAppDirs : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    QString earlier() const { return home.path() + "/Wordlane/Wordlane"; }

private slots:
    void init() {
        QVERIFY(home.isValid());
        // This deletes the folder itself as well, so it has to be created again before use.
        QDir(home.path()).removeRecursively();
        QDir().mkpath(home.path());
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    }

    void contentGoesWhereTheSettingsAre() {
        const QString dir = applicationSupportDir();
        QVERIFY(dir.startsWith(home.path()));
        auto repo = WordlaneLevelsRepo::createDefault();
        QCoro::waitFor(repo->getAppInfo());
        QCOMPARE(repo->filesDir().value_or(QString()), dir);
    }

    void earlierContentMovesIn() {
        writeFile(earlier() + "/dict/animals.json", "earlier animals");
        writeFile(earlier() + "/images/cat.png", "cat");
        writeFile(earlier() + "/settings.json", "earlier settings");
        // Something the application directory already has is never overwritten.
        writeFile(applicationSupportDir() + "/settings.json", "current settings");

        // The result is 2 for three earlier files: the dictionary and the picture move, while
        // settings.json stays because its name is taken.
        QCOMPARE(adoptEarlierContentDir(), 2);
        const QString dir = applicationSupportDir();
        QCOMPARE(readFile(dir + "/dict/animals.json"), QByteArray("earlier animals"));
        QCOMPARE(readFile(dir + "/images/cat.png"), QByteArray("cat"));
        QCOMPARE(readFile(dir + "/settings.json"), QByteArray("current settings"));
        // What could not move stays where it was.
        QCOMPARE(readFile(earlier() + "/settings.json"), QByteArray("earlier settings"));
        QVERIFY(!QFile::exists(earlier() + "/dict"));
    }

    void emptyEarlierDirectoryGoes() {
        writeFile(earlier() + "/dict/a.json", "a");
        QCOMPARE(adoptEarlierContentDir(), 1);
        // The outer folder must go too, not just the inner one that held the content.
        QVERIFY(!QFileInfo::exists(home.path() + "/Wordlane"));
        QCOMPARE(adoptEarlierContentDir(), 0); // nothing left to do on the next start
    }
};

QTEST_GUILESS_MAIN(TestAppDirs)
#include "tst_app_dirs.moc"
