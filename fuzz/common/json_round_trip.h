#pragma once

// The check shared by the content document targets. A document is read exactly as the
// application reads it (JsonFields::parseText, then T::fromJson). When a record comes out:
//  - every value it writes back under a key the document set (not null) is the document's own
//    value, nested records compared key by key;
//  - what it writes back reads again, and that second record writes back the very same JSON,
//    byte for byte.
// When the document is refused, a reason is given.

#include "data/models/json_fields.h"
#include "fuzz_support.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace FuzzJson {

using Json = JsonFields::Json;

template <class T> std::optional<T> readDocument(const char *begin, const char *end, QString *error) {
    const std::optional<Json> doc = JsonFields::parseText(begin, end, error);
    if (!doc)
        return std::nullopt;
    return T::fromJson(*doc, error);
}

// True when every key of `written` that `read` holds with a value keeps that value.
inline bool keepsReadValues(const Json &read, const Json &written, std::string *where) {
    if (read.is_object() && written.is_object()) {
        for (const auto &[key, value] : written.items()) {
            const auto it = read.find(key);
            if (it == read.end() || it->is_null())
                continue;
            if (!keepsReadValues(*it, value, where)) {
                *where = "/" + key + *where;
                return false;
            }
        }
        return true;
    }
    if (read.is_array() && written.is_array()) {
        if (read.size() != written.size())
            return false;
        for (std::size_t i = 0; i < read.size(); ++i) {
            if (!keepsReadValues(read[i], written[i], where)) {
                *where = "/" + std::to_string(i) + *where;
                return false;
            }
        }
        return true;
    }
    if (read.is_string() && written.is_string() && FuzzSupport::isKnown("leading-bom")) {
        // Known defect "leading-bom": a text's leading U+FEFF is lost when it is read.
        const std::string &text = read.get_ref<const std::string &>();
        const std::string bom = "\xEF\xBB\xBF";
        return (text.starts_with(bom) ? text.substr(bom.size()) : text) ==
               written.get_ref<const std::string &>();
    }
    return read == written;
}

template <class T> void checkRoundTrip(const std::uint8_t *data, std::size_t size) {
    const char *begin = reinterpret_cast<const char *>(data);
    const char *end = begin + size;

    QString error;
    const std::optional<Json> doc = JsonFields::parseText(begin, end, &error);
    if (!doc) {
        FUZZ_CHECK(!error.isEmpty(), "a document was refused without a reason");
        return;
    }
    const std::optional<T> first = T::fromJson(*doc, &error);
    if (!first) {
        FUZZ_CHECK(!error.isEmpty(), "a record was refused without a reason");
        return;
    }

    const Json written = first->toJson();
    std::string where;
    FUZZ_CHECK(keepsReadValues(*doc, written, &where),
               "the value at %s changed on the way through:\n  read:    %s\n  written: %s", where.c_str(),
               doc->dump().c_str(), written.dump().c_str());

    const std::string text = written.dump();
    QString secondError;
    const std::optional<T> second = readDocument<T>(text.data(), text.data() + text.size(), &secondError);
    FUZZ_CHECK(second.has_value(), "what a record wrote does not read again: %s\n  written: %s",
               qPrintable(secondError), text.c_str());
    const Json rewritten = second->toJson();
    FUZZ_CHECK(rewritten == written && rewritten.dump() == text,
               "writing back what was written changes it:\n  first:  %s\n  second: %s", text.c_str(),
               rewritten.dump().c_str());
}

} // namespace FuzzJson

// Every content document target is the same check on its own record type.
#define WORDLANE_JSON_FUZZ_TARGET(Record)                                                                    \
    extern "C" int LLVMFuzzerInitialize(int *, char ***) {                                                   \
        FuzzSupport::silenceQtLog();                                                                         \
        return 0;                                                                                            \
    }                                                                                                        \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {                      \
        FuzzJson::checkRoundTrip<Record>(data, size);                                                        \
        return 0;                                                                                            \
    }
