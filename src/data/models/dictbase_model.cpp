/*
 * Converts dictionary documents, their words and translations between JSON and records. Each
 * fromJson runs its field reads inside guard, which is also handed the error text to fill; each
 * toJson builds a new object key by key. The list fields nest the records: a dictionary holds
 * words and translations, and a word holds its own translations.
 */
#include "data/models/dictbase_model.h"

#include "data/models/json_fields.h"

using namespace JsonFields;

std::optional<Translations> Translations::fromJson(const Json &obj, QString *error) {
    return guard<Translations>(obj, error, [](const Json &o) {
        Translations t;
        t.lang = reqText(o, "lang");
        t.name = reqText(o, "name");
        t.nameA = any(o, "nameA");
        return t;
    });
}

Json Translations::toJson() const {
    Json out = Json::object();
    out["lang"] = text(lang);
    out["name"] = text(name);
    out["nameA"] = nameA;
    return out;
}

// Only name is read as required. A missing transcription becomes an empty text, while image, bg
// and nameAnswer stay unset, a difference other code relies on when it asks whether nameAnswer has
// a value.
std::optional<DictItem> DictItem::fromJson(const Json &obj, QString *error) {
    return guard<DictItem>(obj, error, [](const Json &o) {
        DictItem d;
        d.id = optInt(o, "id");
        d.name = reqText(o, "name");
        d.transcription = optText(o, "transcription").value_or(QString());
        d.nameA = any(o, "nameA");
        d.image = optText(o, "image");
        d.bg = optText(o, "bg");
        d.nameAnswer = optText(o, "nameAnswer");
        d.translates = optList<Translations>(o, "translates");
        return d;
    });
}

Json DictItem::toJson() const {
    Json out = Json::object();
    out["id"] = integer(id);
    out["name"] = text(name);
    out["transcription"] = text(transcription);
    out["nameA"] = nameA;
    out["image"] = text(image);
    out["bg"] = text(bg);
    out["nameAnswer"] = text(nameAnswer);
    // The list key is left out when there is no list, unlike the optional texts above, whose keys
    // are written in any case.
    if (translates)
        out["translates"] = listJson(*translates);
    return out;
}

// readQuickly must give the same record as this reader, so a new key or a changed default here
// needs the same change in readDictbase.
std::optional<Dictbase> Dictbase::fromJson(const Json &obj, QString *error) {
    return guard<Dictbase>(obj, error, [](const Json &o) {
        Dictbase d;
        d.name = optText(o, "name").value_or(QString());
        d.name_ru = optText(o, RussianName);
        d.nameA = optText(o, "nameA");
        d.img = any(o, "img");
        d.minQuiz = any(o, "minQuiz");
        d.separator = optText(o, "separator").value_or(QString());
        d.isBlur = optBool(o, "isBlur").value_or(true);
        (void)optBool(o, "isForAdult"); // must be a boolean; it changes nothing
        d.tags = any(o, "tags");
        // The leading :: is needed because inside Dictbase the plain name means the member, not
        // the type.
        d.Translations = optList<::Translations>(o, "Translations");
        d.items = optList<DictItem>(o, "items");
        return d;
    });
}

Json Dictbase::toJson() const {
    // The object keeps insertion order, so the order of these assignments is the key order of the
    // written document. isForAdult is not kept in the record and so is not written back.
    Json out = Json::object();
    out["name"] = text(name);
    putRussianName(out, name_ru);
    out["nameA"] = text(nameA);
    out["img"] = img;
    out["minQuiz"] = minQuiz;
    out["separator"] = text(separator);
    out["isBlur"] = isBlur;
    out["tags"] = tags;
    if (Translations)
        out["Translations"] = listJson(*Translations);
    if (items)
        out["items"] = listJson(*items);
    return out;
}

// The type is tested first because get<double> throws on a text; the number 5 gives 5.0, the text
// "5" gives none.
std::optional<double> Dictbase::minQuizNumber() const {
    if (!minQuiz.is_number())
        return std::nullopt;
    return minQuiz.get<double>();
}
