#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>

// Typed access to the keys of a content document. Readers throw JsonFields::Error on a missing
// required key or a value of the wrong JSON type; each record's fromJson catches it at its own
// boundary, so no partial record ever leaves a parse. Integers must be JSON integers: 10.0 is a
// real and is refused like 10.5.
namespace JsonFields {

using Json = nlohmann::ordered_json;

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses a whole document as the readers do (absurdly deep nesting is refused, since kept values
// are copied recursively later); none and the reason in *error when it is not JSON.
std::optional<Json> parseText(const char *begin, const char *end, QString *error = nullptr);

[[noreturn]] void fail(const char *key, const char *what);

void requireObject(const Json &obj);

// The value under key, or nullptr when the key is absent or null.
const Json *find(const Json &obj, const char *key);

// A text's UTF-8 bytes as a QString, a leading U+FEFF kept.
QString textFromUtf8(const char *bytes, std::size_t size);

std::optional<QString> optText(const Json &obj, const char *key);
QString reqText(const Json &obj, const char *key);
std::optional<int> optInt(const Json &obj, const char *key);
int reqInt(const Json &obj, const char *key);
std::optional<bool> optBool(const Json &obj, const char *key);
bool reqBool(const Json &obj, const char *key);
// "Any" values are kept verbatim, nested key order included; null when absent.
Json any(const Json &obj, const char *key);
std::optional<QList<QString>> optTextList(const Json &obj, const char *key);

inline std::string toStd(const QString &s) {
    return s.toStdString();
}
Json text(const std::optional<QString> &value);
Json text(const QString &value);
Json integer(const std::optional<int> &value);
Json boolean(const std::optional<bool> &value);
Json textList(const std::optional<QList<QString>> &values);

// A name's Russian form, "name_ru", is optional in every document that has a name. It is written
// back right after "name" and only when the document carried it, so a document without one is
// written back exactly as before.
inline constexpr const char *RussianName = "name_ru";
inline void putRussianName(Json &out, const std::optional<QString> &nameRu) {
    if (nameRu)
        out[RussianName] = nameRu->toStdString();
}

// A list of records: absent or null gives no list; every element must be an object that parses.
template <class T> std::optional<QList<T>> optList(const Json &obj, const char *key) {
    const Json *value = find(obj, key);
    if (!value)
        return std::nullopt;
    if (!value->is_array())
        fail(key, "is not a list");
    QList<T> out;
    out.reserve(static_cast<qsizetype>(value->size()));
    qsizetype index = 0;
    for (const Json &element : *value) {
        QString error;
        std::optional<T> item = T::fromJson(element, &error);
        if (!item) {
            throw Error(std::string(key) + "[" + std::to_string(index) + "]: " + error.toStdString());
        }
        out.append(std::move(*item));
        ++index;
    }
    return out;
}

// The same JSON with the same kinds of value throughout, keys in the same order. Signed and
// unsigned integers are one kind: nothing tells them apart once read ("-0" is a signed zero to
// one reader and an unsigned one to another), but an integer is never a real.
bool sameKinds(const Json &a, const Json &b);

template <class T> Json listJson(const QList<T> &items) {
    Json out = Json::array();
    for (const T &item : items)
        out.push_back(item.toJson());
    return out;
}

// Runs a throwing reader at a record's boundary: the record, or none and the reason in *error.
template <class T, class Reader> std::optional<T> guard(const Json &obj, QString *error, Reader &&reader) {
    try {
        requireObject(obj);
        return reader(obj);
    } catch (const Error &e) {
        if (error)
            *error = QString::fromStdString(e.what());
    } catch (const nlohmann::json::exception &e) {
        if (error)
            *error = QString::fromStdString(e.what());
    }
    return std::nullopt;
}

} // namespace JsonFields
