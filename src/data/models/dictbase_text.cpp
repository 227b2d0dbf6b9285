// A quick reader for dictionary documents, the largest we read (thousands of words): simdjson
// straight into the record, with no intermediate tree. Whatever it is not sure of (a document it
// cannot parse, a key of the wrong type, a missing one, nesting deep enough to matter) it leaves to
// the general reader, which then decides exactly as it always has, reasons included; where it does
// decide, it gives the record the general reader would.
#include "data/models/dictbase_model.h"

#include "data/models/json_fields.h"

#include <simdjson.h>

#include <limits>
#include <string_view>

namespace {

using JsonFields::Json;
using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

// Shallower than the general reader's limit, so a document near that limit is judged there.
constexpr std::size_t QuickMaxDepth = 64;

// Thrown inside the quick pass when it leaves the decision to the general reader.
struct NotSure {};

std::string_view stringOf(const element &value) {
    std::string_view text;
    if (value.get_string().get(text))
        throw NotSure{};
    return text;
}

QString textOf(const element &value) {
    const std::string_view text = stringOf(value);
    return JsonFields::textFromUtf8(text.data(), text.size());
}

std::optional<QString> optText(const element &value) {
    if (value.is_null())
        return std::nullopt;
    return textOf(value);
}

std::optional<bool> optBool(const element &value) {
    if (value.is_null())
        return std::nullopt;
    bool flag = false;
    if (value.get_bool().get(flag))
        throw NotSure{};
    return flag;
}

simdjson::dom::array arrayOf(const element &value) {
    simdjson::dom::array out;
    if (value.get_array().get(out))
        throw NotSure{};
    return out;
}

object objectOf(const element &value) {
    object out;
    if (value.get_object().get(out))
        throw NotSure{};
    return out;
}

// A value kept verbatim, as the general reader would hold it: a number without sign, fraction
// or exponent is unsigned; one with a minus sign is signed; anything else is a real.
Json verbatim(const element &value) {
    switch (value.type()) {
    case element_type::NULL_VALUE:
        return Json();
    case element_type::BOOL:
        return Json(*optBool(value));
    case element_type::STRING:
        return Json(std::string(stringOf(value)));
    case element_type::INT64: {
        std::int64_t number = 0;
        if (value.get_int64().get(number))
            throw NotSure{};
        if (number >= 0)
            return Json(static_cast<std::uint64_t>(number));
        return Json(number);
    }
    case element_type::UINT64: {
        std::uint64_t number = 0;
        if (value.get_uint64().get(number))
            throw NotSure{};
        return Json(number);
    }
    case element_type::DOUBLE: {
        double number = 0;
        if (value.get_double().get(number))
            throw NotSure{};
        return Json(number);
    }
    case element_type::ARRAY: {
        Json out = Json::array();
        for (const element item : arrayOf(value))
            out.push_back(verbatim(item));
        return out;
    }
    case element_type::OBJECT: {
        Json out = Json::object();
        // A key given twice keeps its first place and its last value, as the general reader does.
        for (const auto field : objectOf(value))
            out[std::string(field.key)] = verbatim(field.value);
        return out;
    }
    }
    throw NotSure{};
}

std::optional<int> optInt(const element &value) {
    if (value.is_null())
        return std::nullopt;
    // A real, a text, or an integer too large for int64 all end in a refusal, given below.
    std::int64_t number = 0;
    if (value.type() != element_type::INT64 || value.get_int64().get(number))
        throw NotSure{};
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw NotSure{};
    return static_cast<int>(number);
}

template <class T, class Reader> std::optional<QList<T>> optList(const element &value, Reader &&read) {
    if (value.is_null())
        return std::nullopt;
    const simdjson::dom::array array = arrayOf(value);
    QList<T> out;
    out.reserve(static_cast<qsizetype>(array.size()));
    for (const element item : array)
        out.append(read(objectOf(item)));
    return out;
}

// The fields of one object, read in document order; a field given twice takes its last value.
// Required fields are counted so that a missing one is left to the general reader.
Translations readTranslations(const object &fields) {
    Translations t;
    bool haveLang = false;
    bool haveName = false;
    for (const auto field : fields) {
        if (field.key == "lang") {
            haveLang = !field.value.is_null();
            if (haveLang)
                t.lang = textOf(field.value);
        } else if (field.key == "name") {
            haveName = !field.value.is_null();
            if (haveName)
                t.name = textOf(field.value);
        } else if (field.key == "nameA") {
            t.nameA = verbatim(field.value);
        }
    }
    if (!haveLang || !haveName)
        throw NotSure{};
    return t;
}

DictItem readItem(const object &fields) {
    DictItem d;
    bool haveName = false;
    for (const auto field : fields) {
        const std::string_view key = field.key;
        const element &value = field.value;
        if (key == "id") {
            d.id = optInt(value);
        } else if (key == "name") {
            haveName = !value.is_null();
            if (haveName)
                d.name = textOf(value);
        } else if (key == "transcription") {
            d.transcription = optText(value).value_or(QString());
        } else if (key == "nameA") {
            d.nameA = verbatim(value);
        } else if (key == "image") {
            d.image = optText(value);
        } else if (key == "bg") {
            d.bg = optText(value);
        } else if (key == "nameAnswer") {
            d.nameAnswer = optText(value);
        } else if (key == "translates") {
            d.translates = optList<Translations>(value, readTranslations);
        }
    }
    if (!haveName)
        throw NotSure{};
    return d;
}

Dictbase readDictbase(const object &fields) {
    Dictbase d;
    for (const auto field : fields) {
        const std::string_view key = field.key;
        const element &value = field.value;
        if (key == "name") {
            d.name = optText(value).value_or(QString());
        } else if (key == JsonFields::RussianName) {
            d.name_ru = optText(value);
        } else if (key == "nameA") {
            d.nameA = optText(value);
        } else if (key == "img") {
            d.img = verbatim(value);
        } else if (key == "minQuiz") {
            d.minQuiz = verbatim(value);
        } else if (key == "separator") {
            d.separator = optText(value).value_or(QString());
        } else if (key == "isBlur") {
            d.isBlur = optBool(value).value_or(true);
        } else if (key == "isForAdult") {
            (void)optBool(value); // must be a boolean; it changes nothing
        } else if (key == "tags") {
            d.tags = verbatim(value);
        } else if (key == "Translations") {
            d.Translations = optList<::Translations>(value, readTranslations);
        } else if (key == "items") {
            d.items = optList<DictItem>(value, readItem);
        }
    }
    return d;
}

} // namespace

std::optional<Dictbase> Dictbase::readQuickly(const char *begin, const char *end) {
    const auto length = static_cast<std::size_t>(end - begin);
    simdjson::dom::parser parser;
    if (parser.allocate(length, QuickMaxDepth))
        return std::nullopt;
    element root;
    if (parser.parse(begin, length).get(root))
        return std::nullopt;
    try {
        return readDictbase(objectOf(root));
    } catch (const NotSure &) {
        return std::nullopt;
    }
}

