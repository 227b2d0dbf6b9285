// The checks that keep names and paths from content documents and archive entries inside the
// content directory. The input is used whole as one path or name (read as UTF-8 and as Latin-1, so
// that every code point below U+0100 is reached directly), and split as (root, path): the first
// byte gives the root's length.
// fuzz-dict: paths.dict
#include "data/providers/archive_extractor.h"
#include "data/providers/content_paths.h"
#include "fuzz_support.h"

#include <QDir>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

// A control character is one of Unicode's (C0, DEL and C1), as targetPathFor has it. Known defect
// "c1-controls": the content path and name checks let C1 (U+0080..U+009F) through.
bool isControl(QChar c) {
    static const bool c0Only = FuzzSupport::isKnown("c1-controls");
    if (c0Only)
        return c.unicode() < 0x20 || c.unicode() == 0x7f;
    return c.category() == QChar::Other_Control;
}

bool hasControl(const QString &text) {
    for (const QChar c : text) {
        if (isControl(c))
            return true;
    }
    return false;
}

// Lexical resolution of an absolute path, independent of Qt: "." and empty steps dropped, ".."
// removes the step before it and stays at "/" at the top, as the file system does.
QString resolved(const QString &absolute) {
    QStringList steps;
    for (const QString &step : absolute.split(QLatin1Char('/'))) {
        if (step.isEmpty() || step == QLatin1String("."))
            continue;
        if (step == QLatin1String("..")) {
            if (!steps.isEmpty())
                steps.removeLast();
            continue;
        }
        steps.append(step);
    }
    return QLatin1Char('/') + steps.join(QLatin1Char('/'));
}

// Printable form for a report: anything but plain ASCII percent-encoded.
QByteArray printable(const QString &text) {
    return text.toUtf8().toPercentEncoding("/:.-_~+ ");
}
#define show(text) printable(text).constData()

void checkPath(const QString &path) {
    const std::optional<QString> clean = normalizedContentPath(path);
    if (!clean)
        return;
    FUZZ_CHECK(clean->startsWith(QLatin1Char('/')), "not absolute: %s", show(*clean));
    const QStringList steps = clean->mid(1).split(QLatin1Char('/'));
    for (const QString &step : steps) {
        FUZZ_CHECK(!step.isEmpty() && step != QLatin1String(".") && step != QLatin1String(".."),
                   "step \"%s\" left in %s (from %s)", show(step), show(*clean), show(path));
    }
    FUZZ_CHECK(!hasControl(*clean), "control character kept: %s (from %s)", show(*clean), show(path));
    FUZZ_CHECK(normalizedContentPath(*clean) == clean, "not stable: %s", show(*clean));
}

void checkName(const QString &name) {
    if (!isSafeContentName(name))
        return;
    FUZZ_CHECK(!name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
                   name != QLatin1String(".."),
               "unsafe name accepted: %s", show(name));
    FUZZ_CHECK(!hasControl(name), "name with a control character accepted: %s", show(name));
    // The repository builds "/<kind>/<name>.json" from a safe name: the path must be taken as it is.
    const QString documentPath = QStringLiteral("/dict/") + name + QStringLiteral(".json");
    FUZZ_CHECK(normalizedContentPath(documentPath) == documentPath, "a safe name moves its document: %s",
               show(name));
}

void checkUnderRoot(const QString &root, const QString &path) {
    const std::optional<QString> full = safeContentPath(root, path);
    FUZZ_CHECK(full.has_value() == normalizedContentPath(path).has_value(),
               "safeContentPath and normalizedContentPath disagree on %s", show(path));
    if (!full)
        return;
    QString base = root;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    FUZZ_CHECK(full->startsWith(base + QLatin1Char('/')), "%s is not under %s", show(*full), show(root));
    const QString rest = full->mid(base.size() + 1);
    for (const QString &step : rest.split(QLatin1Char('/')))
        FUZZ_CHECK(step != QLatin1String(".."), "%s climbs out of %s", show(*full), show(root));
}

void checkArchiveTarget(const QString &dir, const QString &entry) {
    const QString target = ArchiveExtractor::targetPathFor(dir, entry);
    if (target.isEmpty())
        return;
    const QString root = QDir::cleanPath(QDir(dir).absolutePath());
    FUZZ_CHECK(target.startsWith(root + QLatin1Char('/')) && QDir::cleanPath(target) == target,
               "%s lies outside %s (entry %s)", show(target), show(root), show(entry));
    FUZZ_CHECK(!hasControl(entry), "entry with a control character accepted: %s", show(entry));
    // QDir::cleanPath keeps ".." steps at the top ("/../a" stays), so the lexical check above holds
    // even for a directory given as "/.."; resolving both as the file system would shows where the
    // file really lands. A directory still holding ".." after cleaning is "/" in disguise, which the
    // application never unpacks into; such an entry may name the directory itself, so it is left out.
    if (root.startsWith(QLatin1Char('/')) && !root.split(QLatin1Char('/')).contains(QLatin1String(".."))) {
        const QString realRoot = resolved(root);
        const QString realTarget = resolved(target);
        FUZZ_CHECK(realRoot == QLatin1String("/") ? realTarget != realRoot
                                                  : realTarget.startsWith(realRoot + QLatin1Char('/')),
                   "%s resolves to %s, outside %s (entry %s)", show(target), show(realTarget), show(realRoot),
                   show(entry));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzSupport::silenceQtLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const char *bytes = reinterpret_cast<const char *>(data);
    const auto length = static_cast<qsizetype>(size);
    for (const QString &whole : {QString::fromUtf8(bytes, length), QString::fromLatin1(bytes, length)}) {
        checkPath(whole);
        checkName(whole);
        (void)isFakePicturePath(whole);
    }
    if (size == 0)
        return 0;
    const qsizetype rootLength = std::min<qsizetype>(data[0] % 64, length - 1);
    const QString root = QString::fromUtf8(bytes + 1, rootLength);
    const QString path = QString::fromUtf8(bytes + 1 + rootLength, length - 1 - rootLength);
    checkUnderRoot(root, path);
    checkArchiveTarget(root, path);
    return 0;
}
