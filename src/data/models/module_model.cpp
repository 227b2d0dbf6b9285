/*
 * Reads and writes a module document as three nested levels: module, categories, activities. Each
 * level parses the one below through optList, so one bad activity fails its category and then the
 * module. On the parsed data, an activity's "aType" is looked up in the table of activity kinds to
 * get its lesson type, and a category lists its activities filtered by developer mode.
 */
#include "data/models/module_model.h"

#include "data/models/activity_kinds.h"

#include "data/models/json_fields.h"

#include <QMetaEnum>

using namespace JsonFields;

QString lessonTypeText(LessonType type) {
    const QMetaEnum meta = QMetaEnum::fromType<LessonType>();
    // The name comes from Qt's meta-object data, so a new enum member needs no change here. A
    // value outside the enum has no key and gives just "LessonType.".
    return QStringLiteral("LessonType.") + QString::fromLatin1(meta.valueToKey(static_cast<int>(type)));
}

std::optional<Activities> Activities::fromJson(const Json &obj, QString *error) {
    return guard<Activities>(obj, error, [](const Json &o) {
        Activities a;
        a.name = optText(o, "name");
        a.name_ru = optText(o, RussianName);
        a.aType = optText(o, "aType");
        a.fordev = optBool(o, "fordev");
        a.img = optText(o, "img");
        a.bgColor = optText(o, "bgColor");
        a.rUrl = optText(o, "rUrl");
        a.numAct = optInt(o, "numAct");
        return a;
    });
}

Json Activities::toJson() const {
    Json out = Json::object();
    out["name"] = text(name);
    putRussianName(out, name_ru);
    out["aType"] = text(aType);
    out["img"] = text(img);
    out["bgColor"] = text(bgColor);
    out["rUrl"] = text(rUrl);
    out["numAct"] = integer(numAct);
    return out;
}

LessonType Activities::ActivityType() const {
    // The optional is tested before it is read; an absent "aType" and one the table does not know
    // both end as UNSUPPORTED.
    const ActivityKind *kind = aType ? ActivityKinds::byAType(*aType) : nullptr;
    return kind ? kind->type : LessonType::UNSUPPORTED;
}

bool Activities::IsSupported() const {
    return aType && ActivityKinds::byAType(*aType);
}

std::optional<ModuleCat> ModuleCat::fromJson(const Json &obj, QString *error) {
    return guard<ModuleCat>(obj, error, [](const Json &o) {
        ModuleCat c;
        c.name = optText(o, "name");
        c.name_ru = optText(o, RussianName);
        // The third activity of the first category failing gives the module an error that starts
        // with cats[0]: activities[2]:.
        c.activities = optList<Activities>(o, "activities");
        return c;
    });
}

Json ModuleCat::toJson() const {
    Json out = Json::object();
    out["name"] = text(name);
    putRussianName(out, name_ru);
    if (activities)
        out["activities"] = listJson(*activities);
    return out;
}

QList<Activities> ModuleCat::Items(bool isDevmodeOn) const {
    QList<Activities> out;
    if (!activities)
        return out;
    for (const Activities &a : *activities) {
        // An absent "fordev" counts as false, so such an activity is listed in both modes.
        if (a.fordev.value_or(false) && !isDevmodeOn)
            continue;
        // The result holds copies, so changing them leaves the category as it was.
        out.append(a);
    }
    return out;
}

std::optional<Module> Module::fromJson(const Json &obj, QString *error) {
    return guard<Module>(obj, error, [](const Json &o) {
        Module m;
        m.name = optText(o, "name");
        m.name_ru = optText(o, RussianName);
        m.description = optText(o, "description");
        m.version = optText(o, "version");
        m.cats = optList<ModuleCat>(o, "cats");
        return m;
    });
}

Json Module::toJson() const {
    Json out = Json::object();
    out["name"] = text(name);
    putRussianName(out, name_ru);
    out["description"] = text(description);
    out["version"] = text(version);
    // An absent list leaves the key out, while an empty one is written as [].
    if (cats)
        out["cats"] = listJson(*cats);
    return out;
}
