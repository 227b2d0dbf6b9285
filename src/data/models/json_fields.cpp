/*
 * Implements the checked reading and the writing of JSON values that the records share. A text is
 * first scanned for depth, then parsed; after that each typed reader looks its key up through
 * find, and a converter checks the JSON type and range. A failed check throws through fail, so the
 * readers need a caller that catches Error, as guard does. The writers go the other way and turn
 * an empty optional into null.
 */
#include "data/models/json_fields.h"

#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace JsonFields {

// Deepest nesting of arrays and objects in a JSON text (strings skipped); a cheap scan.
static int nestingDepth(const char *begin, const char *end) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (const char *p = begin; p != end; ++p) {
        const char c = *p;
        if (inString) {
            // Skips the escaped character, so that \" does not end the string. The end check keeps
            // a text that stops on a backslash from moving p past end, where the loop would run
            // on.
            if (c == '\\' && p + 1 != end)
                ++p;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The level counts from its opening bracket: [{"a":[1]}] has depth 3.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // Surplus closing brackets can take this below zero; such a text is malformed and the
            // parse refuses it.
            --depth;
        }
    }
    return deepest;
}

std::optional<Json> parseText(const char *begin, const char *end, QString *error) {
    constexpr int maxDepth = 200;
    // Runs before the parse, so a text that is too deep never becomes a tree: 200 levels pass, 201
    // are refused.
    if (nestingDepth(begin, end) > maxDepth) {
        if (error)
            *error = QStringLiteral("the document is nested too deeply");
        return std::nullopt;
    }
    try {
        return Json::parse(begin, end);
    } catch (const nlohmann::json::exception &e) {
        if (error)
            *error = QStringLiteral("malformed JSON: ") + QString::fromUtf8(e.what());
    }
    return std::nullopt;
}

// Throws and does not return, which is why callers need no return or else after it. The key goes
// in quotes: "name" is missing.
void fail(const char *key, const char *what) {
    throw Error(std::string("\"") + key + "\" " + what);
}

void requireObject(const Json &obj) {
    if (!obj.is_object())
        throw Error("not a JSON object");
}

const Json *find(const Json &obj, const char *key) {
    const auto it = obj.find(key);
    // Null is treated like an absent key, so an optional reader gives none for it and a required
    // one reports it as missing.
    if (it == obj.end() || it->is_null())
        return nullptr;
    return &*it;
}

// The reference points into obj and is valid only as long as obj is alive and unchanged.
static const Json &required(const Json &obj, const char *key) {
    const Json *value = find(obj, key);
    if (!value)
        fail(key, "is missing");
    return *value;
}

QString textFromUtf8(const char *bytes, std::size_t size) {
    // Decoded as it stands: a text that begins with U+FEFF keeps it (a plain UTF-8 conversion
    // would take it for a byte-order mark and drop it, so the value would change on its way back).
    // Only such a text needs the slower decoder.
    const QByteArrayView view(bytes, qsizetype(size));
    if (!view.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(view);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder(view);
}

static QString asText(const Json &value, const char *key) {
    if (!value.is_string())
        fail(key, "is not a text");
    const std::string &bytes = value.get_ref<const std::string &>();
    return textFromUtf8(bytes.data(), bytes.size());
}

static int asInt(const Json &value, const char *key) {
    // number_integer and number_unsigned are integers; number_float is not, even for 10.0.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            fail(key, "is out of range");
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        // Compared at 64 bits before the cast, so -2147483649 is refused instead of being cut to
        // another number.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            fail(key, "is out of range");
        return static_cast<int>(v);
    }
    fail(key, "is not an integer");
}

static bool asBool(const Json &value, const char *key) {
    if (!value.is_boolean())
        fail(key, "is not a boolean");
    return value.get<bool>();
}

std::optional<QString> optText(const Json &obj, const char *key) {
    const Json *value = find(obj, key);
    if (!value)
        return std::nullopt;
    return asText(*value, key);
}

QString reqText(const Json &obj, const char *key) {
    return asText(required(obj, key), key);
}

std::optional<int> optInt(const Json &obj, const char *key) {
    const Json *value = find(obj, key);
    if (!value)
        return std::nullopt;
    return asInt(*value, key);
}

int reqInt(const Json &obj, const char *key) {
    return asInt(required(obj, key), key);
}

std::optional<bool> optBool(const Json &obj, const char *key) {
    const Json *value = find(obj, key);
    if (!value)
        return std::nullopt;
    return asBool(*value, key);
}

bool reqBool(const Json &obj, const char *key) {
    return asBool(required(obj, key), key);
}

// Copies the value with no type check. An absent key and an explicit null both give null, so a
// record that writes this back cannot tell them apart.
Json any(const Json &obj, const char *key) {
    const auto it = obj.find(key);
    return it == obj.end() ? Json() : *it;
}

std::optional<QList<QString>> optTextList(const Json &obj, const char *key) {
    const Json *value = find(obj, key);
    if (!value)
        return std::nullopt;
    if (!value->is_array())
        fail(key, "is not a list");
    QList<QString> out;
    out.reserve(static_cast<qsizetype>(value->size()));
    // One element that is not a text, null included, fails the whole list; the error names the
    // list's key, not the position.
    for (const Json &element : *value)
        out.append(asText(element, key));
    return out;
}

Json text(const std::optional<QString> &value) {
    return value ? Json(value->toStdString()) : Json();
}

Json text(const QString &value) {
    return Json(value.toStdString());
}

Json integer(const std::optional<int> &value) {
    return value ? Json(*value) : Json();
}

Json boolean(const std::optional<bool> &value) {
    return value ? Json(*value) : Json();
}

// No list becomes null, while an empty list becomes [], so the two stay distinct when read again.
Json textList(const std::optional<QList<QString>> &values) {
    if (!values)
        return Json();
    Json out = Json::array();
    for (const QString &v : *values)
        out.push_back(v.toStdString());
    return out;
}

bool sameKinds(const Json &a, const Json &b) {
    // Signed and unsigned integers share -1, which no type number uses.
    const auto kind = [](const Json &v) { return v.is_number_integer() ? -1 : int(v.type()); };
    // Kinds are compared first because == alone takes 1 and 1.0 as equal. Equal sizes also let the
    // loops below walk both values in step without running past the end of b.
    if (kind(a) != kind(b) || a.size() != b.size())
        return false;
    if (a.is_object()) {
        auto ib = b.begin();
        for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib) {
            // Objects are compared by position, so {"a":1,"b":2} and {"b":2,"a":1} are not the
            // same.
            if (ia.key() != ib.key() || !sameKinds(*ia, *ib))
                return false;
        }
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!sameKinds(a[i], b[i]))
                return false;
        }
        return true;
    }
    // Compared element by element above; only a single value is compared whole.
    return a == b;
}

} // namespace JsonFields
