// Splits arbitrary text (read as UTF-8) into the letter tiles of a spelling and checks what the
// screen relies on: without brackets every character is its own tile, in order and upper case;
// no tile holds a bracket or half of a character; there are never more tiles than characters.
#include "data/models/answer_letter.h"
#include "fuzz_support.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {
bool splitsACharacter(const QString &tile) {
    for (qsizetype i = 0; i < tile.size(); ++i) {
        const bool high = tile.at(i).isHighSurrogate();
        const bool pairedHigh = high && i + 1 < tile.size() && tile.at(i + 1).isLowSurrogate();
        const bool lowAfterHigh = tile.at(i).isLowSurrogate() && i > 0 && tile.at(i - 1).isHighSurrogate();
        if ((high && !pairedHigh) || (tile.at(i).isLowSurrogate() && !lowAfterHigh))
            return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzSupport::silenceQtLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString spelling =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QStringList tiles = AnswerLetter::splitSpelling(spelling);

    qsizetype characters = 0;
    QStringList plain;
    bool bracketed = false;
    for (qsizetype i = 0; i < spelling.size(); ++i) {
        QString character(spelling.at(i));
        if (spelling.at(i).isHighSurrogate() && i + 1 < spelling.size() &&
            spelling.at(i + 1).isLowSurrogate())
            character += spelling.at(++i);
        ++characters;
        bracketed |= character == u"(" || character == u"[" || character == u")" || character == u"]";
        plain << character.toUpper();
    }
    FUZZ_CHECK(tiles.size() <= characters, "%lld tiles from %lld characters",
               static_cast<long long>(tiles.size()), static_cast<long long>(characters));
    if (!bracketed)
        FUZZ_CHECK(tiles == plain, "without brackets every character is one tile");
    for (const QString &tile : tiles) {
        FUZZ_CHECK(!tile.contains(QLatin1Char('(')) && !tile.contains(QLatin1Char('[')) &&
                       !tile.contains(QLatin1Char(')')) && !tile.contains(QLatin1Char(']')),
                   "a bracket inside a tile");
        // A lone surrogate in the input stays one (UTF-8 decoding never gives one), so any here
        // would be half of a character.
        FUZZ_CHECK(!splitsACharacter(tile), "a tile holds half of a character");
        FUZZ_CHECK(tile == tile.toUpper(), "a tile in lower case");
    }
    return 0;
}
