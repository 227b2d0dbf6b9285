#include "test_shard.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace TestShard {
namespace {
struct Part {
    int index = 0;
    int count = 1;
};

Part thisPart() {
    static const Part part = [] {
        const QList<QByteArray> fields = qgetenv("WORDLANE_TEST_SHARD").split('/');
        if (fields.size() != 2)
            return Part{};
        bool indexOk = false, countOk = false;
        const Part given{fields[0].toInt(&indexOk), fields[1].toInt(&countOk)};
        // A value that names no part is a fault of the test list, not a reason to play nothing.
        if (!indexOk || !countOk || given.count < 1 || given.index < 0 || given.index >= given.count)
            qFatal("WORDLANE_TEST_SHARD=%s names no part: it takes \"k/n\" with 0 <= k < n",
                   qgetenv("WORDLANE_TEST_SHARD").constData());
        return given;
    }();
    return part;
}
} // namespace

bool keepsRow(int index) {
    const Part part = thisPart();
    if (part.count == 1)
        return true;
    // The first part has the test's other functions to play, often the slow ones.
    if (part.index == 0)
        return index == 0;
    return index > 0 && (index - 1) % (part.count - 1) == part.index - 1;
}

} // namespace TestShard
