/*
 * Feeds ArchiveExtractor zip files that are good, damaged or made to do harm, and checks what ends
 * up on disk. The zip helpers from test_zip.h build the ordinary archives, RawZip those whose
 * headers must say something untrue. A typical test puts old content in a temporary folder, writes
 * the archive beside it, extracts, then compares the files and the result's ok, error, written and
 * skipped. Peak memory and the file size limit belong to the whole process, so tests measure a
 * difference or restore the old value.
 */
#include "data/providers/archive_extractor.h"
#include "test_zip.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <zlib.h>

namespace {
// A zip archive written byte by byte, so that it can lie: about an entry's size, its name, or
// anything else libzip would refuse to write.
class RawZip {
public:
    struct Entry {
        QByteArray name;
        QByteArray stored;      // the bytes as they sit in the archive
        quint32 size;           // the unpacked size the headers claim
        quint32 crc;
        quint16 method;         // 0 stored, 8 deflated
        quint32 mode = 0100644; // a regular file
    };

    // Gives an entry whose headers tell the truth, with size and checksum taken from the data.
    // Tests then falsify one field, such as huge.size or link.mode.
    static Entry file(const QByteArray &name, const QByteArray &data) {
        return {name, data, static_cast<quint32>(data.size()), checksum(data), 0};
    }
    // An entry that claims `claimed` bytes but inflates to `zeros` zero bytes.
    static Entry bomb(const QByteArray &name, qint64 zeros, quint32 claimed) {
        // The zeroed struct makes zlib use its own allocators. Negative window bits ask for a raw
        // deflate stream without zlib's header and trailer, the form a zip entry with method 8
        // holds.
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
        QByteArray out;
        const QByteArray chunk(1 << 20, '\0');
        QByteArray buffer(1 << 16, Qt::Uninitialized);
        // For 1 GiB the loop runs 1024 times over the same 1 MiB block, and the round with exactly
        // 1 MiB left passes Z_FINISH and breaks. Testing for left >= 0 lets a count of zero run
        // once too, which still gives a complete stream.
        for (qint64 left = zeros; left >= 0; left -= chunk.size()) {
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(chunk.constData()));
            z.avail_in = static_cast<uInt>(std::min<qint64>(left, chunk.size()));
            const int flush = left <= chunk.size() ? Z_FINISH : Z_NO_FLUSH;
            do {
                z.next_out = reinterpret_cast<Bytef *>(buffer.data());
                z.avail_out = static_cast<uInt>(buffer.size());
                deflate(&z, flush);
                out.append(buffer.constData(), buffer.size() - static_cast<qsizetype>(z.avail_out));
            } while (z.avail_out == 0);
            if (flush == Z_FINISH)
                break;
        }
        deflateEnd(&z);
        return {name, out, claimed, 0, 8};
    }
    static quint32 checksum(const QByteArray &data) {
        return static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef *>(data.constData()),
                                          static_cast<uInt>(data.size())));
    }

    // Writes a local header and the data per entry, then the central directory, then the end
    // record. The directory grows in the same pass because it needs each entry's offset. Nothing
    // is checked or corrected, so false sizes, repeated names and names with .. go in as given.
    static QByteArray bytes(const QList<Entry> &entries) {
        QByteArray zip, central;
        for (const Entry &e : entries) {
            const auto offset = static_cast<quint32>(zip.size());
            zip += u32(0x04034b50) + u16(20) + u16(0) + u16(e.method) + u16(0) + u16(0x21) + u32(e.crc) +
                   u32(static_cast<quint32>(e.stored.size())) + u32(e.size) + u16(e.name.size()) + u16(0) +
                   e.name + e.stored;
            // The mode goes only into this record, in the upper 16 bits of a 32-bit field; the
            // local header has no place for it.
            central += u32(0x02014b50) + u16(0x0314) + u16(20) + u16(0) + u16(e.method) + u16(0) + u16(0x21) +
                       u32(e.crc) + u32(static_cast<quint32>(e.stored.size())) + u32(e.size) +
                       u16(e.name.size()) + u16(0) + u16(0) + u16(0) + u16(0) + u32(e.mode << 16) + u32(offset) +
                       e.name;
        }
        const auto centralOffset = static_cast<quint32>(zip.size());
        // The counts are 16 bits wide, so 65535 entries are the most that fit; 100,000 would be
        // written as 34464. The row with that many uses zipBytes() instead.
        zip += central + u32(0x06054b50) + u16(0) + u16(0) + u16(entries.size()) + u16(entries.size()) +
               u32(static_cast<quint32>(central.size())) + u32(centralOffset) + u16(0);
        return zip;
    }

private:
    // Low byte first, as zip demands: 0x0314 becomes 14 03. Higher bits are dropped.
    static QByteArray u16(qsizetype v) {
        const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
        return QByteArray(b, 2);
    }
    static QByteArray u32(quint32 v) {
        const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
        return QByteArray(b, 4);
    }
};

// The most memory the process has held so far, in bytes.
qint64 peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. The value does not fall when memory is freed, so a
    // single reading says little and callers subtract two.
    return static_cast<qint64>(usage.ru_maxrss) * 1024;
}

// Every file under `dir`, relative to it.
QStringList filesUnder(const QString &dir, QDir::Filters kinds = QDir::Files) {
    QStringList found;
    // Without Hidden the extractor's working folders, whose names begin with a dot, would go
    // unseen and leftovers would pass.
    QDirIterator it(dir, kinds | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next().mid(dir.size() + 1);
    found.sort();
    return found;
}

// A file that cannot be opened gives a marker text, so a missing file and an empty one do not look
// alike in a comparison.
QByteArray readAll(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.read(f.size());
}

// Opening a file for writing does not create its folders, so they are made first. A failed QVERIFY
// marks the test as failed but returns from this helper alone; the calling test goes on.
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
        // The dot goes and x is undone by the .. after it. A .. is thus accepted as long as the
        // path stays inside the root.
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
        // A name ending in a slash is a folder entry: info is created, yet the list of written
        // names holds files only.
        QCOMPARE(result.written, (QStringList{"dict/animals.json", "module/m.json"}));
    }

    void escapingEntriesAndLinksAreSkipped() {
        QTemporaryDir tmp;
        // One level deeper than in the other tests, so that an escape would land in the temporary
        // folder: from support/dict two steps up lead to a, where escape.json is looked for.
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
        // Cutting to two thirds ends the file within b's data and also removes the central
        // directory at its end. The flip counts from the first dict/b.json, the one in the local
        // header, and 2000 bytes on is well inside the 200,000 of the payload.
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
        // With the flipped byte only b is broken and a is whole. The old a must stay all the same,
        // so nothing may be put in place before b has been checked.
        QCOMPARE(readAll(target + "/dict/a.json"), QByteArray("old a"));
        QVERIFY(!QFile::exists(target + "/dict/b.json"));
    }

    // Archives made to hurt: each is refused, or its harmful entries are skipped; nothing lands
    // outside the content directory, the old content stays byte for byte when the archive is
    // refused, nothing of the attempt is left behind, and memory stays bounded whatever the
    // archive claims or inflates to.
    void hostileArchives_data() {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<int>("skipped");
        const RawZip::Entry fresh = RawZip::file("dict/a.json", "new a");

        RawZip::Entry huge = RawZip::file("dict/huge.json", "tiny");
        huge.size = 0xfffffffe; // four gibibytes, as claimed
        QTest::newRow("an entry declaring 4 GiB") << RawZip::bytes({fresh, huge}) << true << QStringList() << 0;
        RawZip::Entry bomb = RawZip::bomb("dict/bomb.json", 1LL << 30, 1024);
        QTest::newRow("1 KB claimed, 1 GiB inflated") << RawZip::bytes({fresh, bomb}) << true << QStringList() << 0;
        bomb.size = 1u << 30;
        QTest::newRow("a bomb claiming its full size") << RawZip::bytes({fresh, bomb}) << true << QStringList() << 0;
        QList<ZipEntry> many;
        for (int i = 0; i < 100000; ++i)
            many.append({QStringLiteral("e/%1").arg(i), QByteArray()});
        QTest::newRow("100,000 empty entries") << zipBytes(many) << true << QStringList() << 0;
        // The very same name twice refuses the archive. In the next row the second name differs as
        // text but cleans up to the same path; there the later entry alone is skipped and the
        // first one's text stays.
        QTest::newRow("a repeated name")
            << RawZip::bytes({fresh, RawZip::file("dict/a.json", "second a")}) << true << QStringList() << 0;
        QTest::newRow("one file under two spellings")
            << RawZip::bytes({fresh, RawZip::file("dict/./a.json", "second a")}) << false << QStringList{"dict/a.json"}
            << 1;
        QTest::newRow("names with ..")
            << RawZip::bytes({fresh, RawZip::file("../outside.json", "x"), RawZip::file("dict/../../outside.json", "x")})
            << false << QStringList{"dict/a.json"} << 2;
        QTest::newRow("absolute names")
            << RawZip::bytes({fresh, RawZip::file("/tmp/outside.json", "x")}) << false << QStringList{"dict/a.json"} << 1;
        RawZip::Entry link = RawZip::file("dict/link.json", "../../outside.json");
        // The type bits change from a regular file's 0100000 to a link's 0120000, and the data
        // then serves as the path linked to.
        link.mode = 0120777;
        QTest::newRow("a link") << RawZip::bytes({fresh, link}) << false << QStringList{"dict/a.json"} << 1;
        // A file where the content has a file of that name on the way: nothing may be moved in
        // before the clash shows.
        QTest::newRow("a folder where the content has a file")
            << RawZip::bytes({fresh, RawZip::file("keep.json/x", "x")}) << true << QStringList() << 0;
        QTest::newRow("a folder and a file of one name")
            << RawZip::bytes({fresh, RawZip::file("dict/x/", ""), RawZip::file("dict/x", "x")}) << false
            << QStringList{"dict/a.json"} << 1;
        // Here the file in the way comes from the archive itself, and the later entry is skipped.
        // With keep.json above it belongs to the old content, and the whole archive is refused.
        QTest::newRow("a file and a folder under it")
            << RawZip::bytes({fresh, RawZip::file("dict/a.json/z", "z")}) << false << QStringList{"dict/a.json"} << 1;
        QTest::newRow("an entry into the staging folder")
            << RawZip::bytes({fresh, RawZip::file(".update-x/planted", "x")}) << false << QStringList{"dict/a.json"} << 1;
    }
    void hostileArchives() {
        QFETCH(QByteArray, archive);
        QFETCH(bool, refused);
        QFETCH(QStringList, written);
        QFETCH(int, skipped);
        QTemporaryDir tmp;
        const QString target = tmp.path() + "/support";
        writeFile(target + "/dict/a.json", "old a");
        writeFile(target + "/keep.json", "kept");
        const QString zip = tmp.path() + "/all.zip";
        writeFile(zip, archive);
        archive.clear();

        // The reading is a peak, so grown counts what extract() adds above the highest point
        // reached before, the building of the archives included.
        const qint64 before = peakMemory();
        const auto result = ArchiveExtractor::extract(zip, target);
        const qint64 grown = peakMemory() - before;

        QCOMPARE(!result.ok, refused);
        QVERIFY2(grown < 128LL * 1024 * 1024, qPrintable(QStringLiteral("peak memory grew by %1 MB").arg(grown >> 20)));
        if (refused) {
            QVERIFY(!result.error.isEmpty());
            QCOMPARE(readAll(target + "/dict/a.json"), QByteArray("old a"));
            // AllEntries includes folders, so even an empty working folder left behind fails the
            // comparison. The accepted case lists files only, because dict/x may stay as a folder.
            QCOMPARE(filesUnder(target, QDir::AllEntries), (QStringList{"dict", "dict/a.json", "keep.json"}));
        } else {
            QCOMPARE(result.written, written);
            QCOMPARE(result.skipped.size(), skipped);
            QCOMPARE(readAll(target + "/dict/a.json"), QByteArray("new a"));
            QCOMPARE(filesUnder(target), (QStringList{"dict/a.json", "keep.json"}));
        }
        // Nothing outside the content directory but the archive itself.
        QStringList outside = filesUnder(tmp.path()).filter(QRegularExpression("^(?!support/)"));
        QCOMPARE(outside, QStringList{"all.zip"});
    }

    // A write that fails half way (the disk full) leaves the old content complete and nothing
    // of the attempt behind.
    void failedWriteLeavesTheOldContent() {
        QTemporaryDir tmp;
        const QString target = tmp.path() + "/support";
        writeFile(target + "/dict/a.json", "old a");
        const QString zip = tmp.path() + "/all.zip";
        // The data is stored uncompressed, so the second entry needs 512 KB, twice the limit,
        // while the first one fits. The archive itself is larger than the limit too and has to be
        // written before it is set.
        writeFile(zip, RawZip::bytes({RawZip::file("dict/a.json", "new a"),
                                      RawZip::file("dict/big.json", QByteArray(512 * 1024, 'b'))}));
        // Files may grow to 256 KB only: the big entry's write fails as on a full disk.
        rlimit kept{};
        getrlimit(RLIMIT_FSIZE, &kept);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write returns an error instead.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = kept;
        // Only the soft limit is lowered, since an ordinary process could not raise the hard one
        // again.
        small.rlim_cur = 256 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        const auto result = ArchiveExtractor::extract(zip, target);
        // Both are restored before the first check, because a failing QVERIFY returns at once and
        // would leave the limit in force for later tests.
        setrlimit(RLIMIT_FSIZE, &kept);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains("disk"), qPrintable(result.error));
        QCOMPARE(filesUnder(target), QStringList{"dict/a.json"});
        QCOMPARE(readAll(target + "/dict/a.json"), QByteArray("old a"));
    }

    // An update interrupted by a crash leaves its working folders; the next start clears them,
    // and a link among them is removed, never followed.
    void leftoversOfAnInterruptedUpdateAreCleared() {
        QTemporaryDir tmp;
        const QString target = tmp.path() + "/support";
        writeFile(target + "/dict/a.json", "a");
        writeFile(target + "/.update-AbC123/all.zip", "half an archive");
        writeFile(target + "/.update-XyZ789/dict/a.json", "staged");
        writeFile(tmp.path() + "/victim/precious.json", "precious");
        // The name has the prefix of a working folder but leads outside the content, so clearing
        // through it would delete precious.json. The count of 3 below is two folders and this
        // link.
        QVERIFY(QFile::link(tmp.path() + "/victim", target + "/.update-link"));
        QCOMPARE(ArchiveExtractor::clearLeftovers(target), 3);
        QCOMPARE(filesUnder(target), QStringList{"dict/a.json"});
        QCOMPARE(readAll(tmp.path() + "/victim/precious.json"), QByteArray("precious"));
    }

    void limitsFollowTheAnnouncedSize_data() {
        QTest::addColumn<int>("megabytes"); // -1: not announced
        QTest::addColumn<qint64>("limit");
        // The two packs agree with eight times the announced size and a floor of 64 MiB: 7 gives
        // 56, raised to 64, and 20 gives 160. 4000 would give 32000 and is held at the ceiling.
        // Zero counts as not announced.
        const qint64 mib = 1024 * 1024;
        QTest::newRow("not announced") << -1 << ArchiveExtractor::Limits::CeilingBytes;
        QTest::newRow("zero") << 0 << ArchiveExtractor::Limits::CeilingBytes;
        QTest::newRow("small pack") << 7 << 64 * mib;
        QTest::newRow("larger pack") << 20 << 160 * mib;
        QTest::newRow("beyond the ceiling") << 4000 << ArchiveExtractor::Limits::CeilingBytes;
    }
    void limitsFollowTheAnnouncedSize() {
        QFETCH(int, megabytes);
        QFETCH(qint64, limit);
        const auto limits = ArchiveExtractor::Limits::forDownloadSize(megabytes < 0 ? std::nullopt : std::optional(megabytes));
        QCOMPARE(limits.maxTotalBytes, limit);
        QCOMPARE(limits.maxEntries, ArchiveExtractor::Limits::CeilingEntries);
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

// Provides a QCoreApplication without a GUI, enough for the event loop that waitFor() runs. The
// moc include is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestArchiveExtractor)
#include "tst_archive_extractor.moc"
