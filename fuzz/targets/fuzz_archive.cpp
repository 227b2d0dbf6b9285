// Unpacks arbitrary bytes as the whole-content archive into a content directory that already holds
// one file, with small limits, and checks what the extractor promises:
//  - nothing is written outside the content directory, and no link is made inside it;
//  - what is unpacked stays within the size limit;
//  - the file already there changes only when the archive holds a file of that name and the
//    update succeeded;
//  - a refused archive leaves the directory exactly as it was, no working folder included;
//  - an accepted one leaves just the files it reports written (and the old file).
// Each run works in a private folder (WORDLANE_FUZZ_TMPDIR, else /dev/shm, else the system's
// temporary folder; on a memory file system the extractor's flush costs nothing).
// fuzz-dict: zip.dict
#include "data/providers/archive_extractor.h"
#include "fuzz_support.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QSet>
#include <QString>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 MaxTotalBytes = 4 * 1024 * 1024;
constexpr qint64 MaxEntries = 200;
const char KeepName[] = "keep.txt";
const QByteArray KeepBytes("content that was here before the update\n");

QByteArray g_base;   // the private folder of this process
QByteArray g_zip;    // g_base/in.zip
QByteArray g_target; // g_base/content

struct Node {
    QString path; // relative to the walked folder
    char kind;    // 'f' file, 'd' folder, 'l' link, '?' anything else
    qint64 size;
    friend bool operator==(const Node &, const Node &) = default;
};

// Everything under `dir`, links reported and never followed.
void walk(const QByteArray &dir, const QString &prefix, QList<Node> *out) {
    DIR *d = ::opendir(dir.constData());
    FUZZ_CHECK(d, "cannot list %s: %s", dir.constData(), std::strerror(errno));
    while (const dirent *e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        const QByteArray path = dir + '/' + e->d_name;
        struct stat st {};
        FUZZ_CHECK(::lstat(path.constData(), &st) == 0, "cannot stat %s", path.constData());
        const QString relative = prefix + QFile::decodeName(e->d_name);
        const char kind = S_ISREG(st.st_mode)   ? 'f'
                          : S_ISDIR(st.st_mode) ? 'd'
                          : S_ISLNK(st.st_mode) ? 'l'
                                                : '?';
        out->append({relative, kind, kind == 'f' ? static_cast<qint64>(st.st_size) : 0});
        if (kind == 'd')
            walk(path, relative + QLatin1Char('/'), out);
    }
    ::closedir(d);
}

QList<Node> tree(const QByteArray &dir) {
    QList<Node> out;
    walk(dir, QString(), &out);
    std::sort(out.begin(), out.end(), [](const Node &a, const Node &b) { return a.path < b.path; });
    return out;
}

QString describe(const QList<Node> &nodes) {
    QString text;
    for (const Node &n : nodes)
        text +=
            QStringLiteral("\n    %1 %2 (%3 bytes)").arg(QChar::fromLatin1(n.kind)).arg(n.path).arg(n.size);
    return text;
}

QByteArray readFile(const QByteArray &path) {
    QFile f(QFile::decodeName(path));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

void writeFile(const QByteArray &path, const char *data, std::size_t size) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FUZZ_CHECK(fd >= 0, "cannot create %s: %s", path.constData(), std::strerror(errno));
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        FUZZ_CHECK(n > 0, "cannot write %s: %s", path.constData(), std::strerror(errno));
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// Removes a tree without following links.
void removeTree(const QByteArray &path) {
    ::nftw(
        path.constData(),
        [](const char *p, const struct stat *, int type, FTW *) {
            if (type == FTW_DP)
                ::rmdir(p);
            else
                ::unlink(p);
            return 0;
        },
        16, FTW_DEPTH | FTW_PHYS);
}

void removeBase() {
    if (!g_base.isEmpty())
        removeTree(g_base);
}

QByteArray privateBase() {
    QByteArray parent = qgetenv("WORDLANE_FUZZ_TMPDIR");
    if (parent.isEmpty())
        parent =
            ::access("/dev/shm", W_OK) == 0 ? QByteArray("/dev/shm") : QFile::encodeName(QDir::tempPath());
    QByteArray templ = parent + "/wordlane-fuzz-archive-XXXXXX";
    FUZZ_CHECK(::mkdtemp(templ.data()), "cannot create a folder in %s: %s", parent.constData(),
               std::strerror(errno));
    return templ;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzSupport::silenceQtLog();
    ::umask(022);
    g_base = privateBase();
    g_zip = g_base + "/in.zip";
    g_target = g_base + "/content";
    std::atexit(removeBase);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    writeFile(g_zip, reinterpret_cast<const char *>(data), size);
    FUZZ_CHECK(::mkdir(g_target.constData(), 0755) == 0, "cannot create %s: %s", g_target.constData(),
               std::strerror(errno));
    const QByteArray keepPath = g_target + '/' + KeepName;
    writeFile(keepPath, KeepBytes.constData(), static_cast<std::size_t>(KeepBytes.size()));
    const QList<Node> before = tree(g_target);

    ArchiveExtractor::Limits limits;
    limits.maxTotalBytes = MaxTotalBytes;
    limits.maxEntries = MaxEntries;
    const QString target = QFile::decodeName(g_target);
    const ArchiveExtractor::Result result =
        ArchiveExtractor::extract(QFile::decodeName(g_zip), target, limits);

    if (qEnvironmentVariableIntValue("WORDLANE_FUZZ_QT_LOG") != 0) {
        std::fprintf(stderr, "extract: %s%s\n  written: %s\n  skipped: %s\n",
                     result.ok ? "ok" : "refused: ", qPrintable(result.error),
                     qPrintable(result.written.join(QLatin1String(", "))),
                     qPrintable(result.skipped.join(QLatin1String(", "))));
    }

    // Nothing but the archive and the content directory beside them.
    const QList<Node> base = tree(g_base);
    for (const Node &n : base) {
        FUZZ_CHECK(n.path == QLatin1String("in.zip") || n.path == QLatin1String("content") ||
                       n.path.startsWith(QLatin1String("content/")),
                   "written outside the content directory:%s", qPrintable(describe(base)));
    }

    const QList<Node> after = tree(g_target);
    qint64 total = 0;
    for (const Node &n : after) {
        FUZZ_CHECK(n.kind == 'f' || n.kind == 'd', "not a plain file or folder in the content:%s",
                   qPrintable(describe(after)));
        FUZZ_CHECK(!n.path.startsWith(QLatin1String(ArchiveExtractor::WorkPrefix)),
                   "a working folder is left:%s", qPrintable(describe(after)));
        total += n.size;
    }
    FUZZ_CHECK(total <= MaxTotalBytes + KeepBytes.size(), "%lld bytes unpacked, more than the limit",
               static_cast<long long>(total));

    // Known defect "partial-move": when moving the unpacked files into place fails half way, the
    // files and folders moved so far stay. Then only the old file is checked.
    const bool partialMove = !result.ok && result.error.startsWith(QLatin1String("cannot move ")) &&
                             FuzzSupport::isKnown("partial-move");
    if (!result.ok) {
        FUZZ_CHECK(!result.error.isEmpty(), "refused without a reason");
        FUZZ_CHECK(after == before || partialMove, "a refused archive (%s) changed the content:%s",
                   qPrintable(result.error), qPrintable(describe(after)));
        FUZZ_CHECK(readFile(keepPath) == KeepBytes, "a refused archive changed %s", KeepName);
    } else {
        // Every file reported written is there, each at its own place; no other file appeared.
        QSet<QString> reported;
        for (const QString &name : result.written) {
            const QString path = ArchiveExtractor::targetPathFor(target, name);
            FUZZ_CHECK(!path.isEmpty(), "reported written but refused by targetPathFor: %s",
                       qPrintable(name));
            const QString relative = path.mid(target.size() + 1);
            FUZZ_CHECK(!reported.contains(relative), "two entries written to %s", qPrintable(relative));
            reported.insert(relative);
        }
        for (const QString &relative : reported) {
            const bool present = std::any_of(after.begin(), after.end(), [&](const Node &n) {
                return n.path == relative && n.kind == 'f';
            });
            FUZZ_CHECK(present, "reported written, but no such file: %s%s", qPrintable(relative),
                       qPrintable(describe(after)));
        }
        for (const Node &n : after) {
            FUZZ_CHECK(n.kind != 'f' || n.path == QLatin1String(KeepName) || reported.contains(n.path),
                       "a file appeared that was not reported: %s", qPrintable(n.path));
        }
        const bool keepExpected =
            reported.contains(QLatin1String(KeepName)) || readFile(keepPath) == KeepBytes;
        FUZZ_CHECK(keepExpected, "%s changed though the archive does not hold it", KeepName);
    }

    removeTree(g_target);
    ::unlink(g_zip.constData());
    return 0;
}
