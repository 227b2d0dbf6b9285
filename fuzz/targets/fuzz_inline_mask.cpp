// Parses arbitrary text (read as UTF-8) as the task mask of a phrase with gaps and checks what the
// screen relies on: no element holds a brace, gaps are never more than closing braces and fixed
// texts never more than opening braces plus one, and a mask without braces is one fixed text.
#include "data/models/inline_element.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzSupport::silenceQtLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString mask =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QList<InlineElement> elements = InlineElement::parseMask(mask);
    const qsizetype opens = mask.count(QLatin1Char('{'));
    const qsizetype closes = mask.count(QLatin1Char('}'));
    qsizetype gaps = 0;
    qsizetype texts = 0;
    for (const InlineElement &e : elements) {
        FUZZ_CHECK(!e.value.contains(QLatin1Char('{')) && !e.value.contains(QLatin1Char('}')),
                   "a brace inside an element");
        FUZZ_CHECK(e.tryCount == 0 && e.answer.isEmpty(), "a new element already tried");
        if (e.drawType == InlineDrawElementType::InputEl) {
            ++gaps;
            FUZZ_CHECK(!e.isSolved, "a gap solved from the start");
        } else {
            ++texts;
            FUZZ_CHECK(e.isSolved, "fixed text not solved");
        }
    }
    FUZZ_CHECK(gaps <= closes, "more gaps than closing braces");
    FUZZ_CHECK(texts <= opens + 1, "more fixed texts than opening braces plus one");
    if (opens == 0 && closes == 0)
        FUZZ_CHECK(mask.isEmpty() ? elements.isEmpty()
                                  : elements.size() == 1 && elements.first().value == mask,
                   "a mask without braces is one fixed text");
    return 0;
}
