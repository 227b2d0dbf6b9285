/*
 * Converts an inline exercise set and its nested records between JSON and structs. Reading goes
 * top down: a set's reader hands each list element to that record's own fromJson, and a failure
 * there travels back up and fails the whole set. Writing builds an ordered object, so the keys
 * come out in the order of the assignments. An absent optional text, number or boolean is written
 * as null, while an absent list leaves its key out.
 */
#include "data/models/inlinebase_model.h"

#include "data/models/json_fields.h"

using namespace JsonFields;

std::optional<Answers> Answers::fromJson(const Json &obj, QString *error) {
    return guard<Answers>(obj, error, [](const Json &o) {
        Answers a;
        a.name = reqText(o, "name");
        a.nameA = any(o, "nameA");
        a.image = any(o, "image");
        // A real such as 1.0 is refused here and fails the record; an absent or null value leaves
        // the optional empty.
        a.answerType = optInt(o, "answerType");
        return a;
    });
}

Json Answers::toJson() const {
    Json out = Json::object();
    out["name"] = text(name);
    out["nameA"] = nameA;
    out["image"] = image;
    out["answerType"] = integer(answerType);
    return out;
}

std::optional<Masktranslates> Masktranslates::fromJson(const Json &obj, QString *error) {
    return guard<Masktranslates>(obj, error, [](const Json &o) {
        Masktranslates m;
        m.lang = optText(o, "lang");
        m.name = any(o, "name");
        m.nameA = any(o, "nameA");
        return m;
    });
}

Json Masktranslates::toJson() const {
    Json out = Json::object();
    out["lang"] = text(lang);
    out["name"] = name;
    out["nameA"] = nameA;
    return out;
}

std::optional<InlineItem> InlineItem::fromJson(const Json &obj, QString *error) {
    return guard<InlineItem>(obj, error, [](const Json &o) {
        InlineItem i;
        // These two texts are the item's required keys: null counts as missing, but an empty
        // string passes.
        i.name = reqText(o, "name");
        i.taskMask = reqText(o, "taskMask");
        i.nameA = any(o, "nameA");
        i.image = any(o, "image");
        i.bg = any(o, "bg");
        i.multianswer = optBool(o, "multianswer");
        i.translates = optList<Translations>(o, "translates");
        i.masktranslates = optList<Masktranslates>(o, "masktranslates");
        // A bad element is reported with its path. An answer without a name in the third item
        // gives the set the error: items[2]: answers[0]: "name" is missing.
        i.answers = optList<Answers>(o, "answers");
        i.horizontalAlign = optInt(o, "horizontalAlign");
        i.verticalAlign = optInt(o, "verticalAlign");
        i.textSize = optInt(o, "textSize");
        return i;
    });
}

Json InlineItem::toJson() const {
    Json out = Json::object();
    out["name"] = text(name);
    out["taskMask"] = text(taskMask);
    out["nameA"] = nameA;
    out["image"] = image;
    out["bg"] = bg;
    out["multianswer"] = boolean(multianswer);
    // Tests whether there is a list, not whether it has elements: an empty list is still written,
    // as [].
    if (translates)
        out["translates"] = listJson(*translates);
    if (masktranslates)
        out["masktranslates"] = listJson(*masktranslates);
    if (answers)
        out["answers"] = listJson(*answers);
    out["horizontalAlign"] = integer(horizontalAlign);
    out["verticalAlign"] = integer(verticalAlign);
    out["textSize"] = integer(textSize);
    return out;
}

std::optional<Inlinebase> Inlinebase::fromJson(const Json &obj, QString *error) {
    return guard<Inlinebase>(obj, error, [](const Json &o) {
        Inlinebase b;
        b.name = optText(o, "name");
        b.name_ru = optText(o, RussianName);
        b.nameA = any(o, "nameA");
        b.img = any(o, "img");
        b.minQuiz = optInt(o, "minQuiz");
        // The one required key of the set; without it, or with null, no set is returned.
        b.isRandom = reqBool(o, "isRandom");
        // The leading :: names the type, since inside this struct the member Translations hides
        // it.
        b.Translations = optList<::Translations>(o, "Translations");
        b.items = optList<InlineItem>(o, "items");
        return b;
    });
}

Json Inlinebase::toJson() const {
    Json out = Json::object();
    out["name"] = text(name);
    // Must stay right after "name", because the insertion order is the output order.
    putRussianName(out, name_ru);
    out["nameA"] = nameA;
    out["img"] = img;
    out["minQuiz"] = integer(minQuiz);
    out["isRandom"] = isRandom;
    if (Translations)
        out["Translations"] = listJson(*Translations);
    if (items)
        out["items"] = listJson(*items);
    return out;
}
