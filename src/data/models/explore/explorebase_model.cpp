/*
 * Converts explore scenes between JSON and records, level by level: a scene holds panels and a
 * panel holds points. Each level reads its own fields inside guard and leaves the nested list to
 * the record type below it.
 */
#include "data/models/explore/explorebase_model.h"

#include "data/models/json_fields.h"

using namespace JsonFields;

// The name and the five image numbers are required, whereas the picture path, colour and points
// may be missing. offset is not read, so a loaded panel starts unshifted at (0, 0).
std::optional<ExplorePanel> ExplorePanel::fromJson(const Json &obj, QString *error) {
    return guard<ExplorePanel>(obj, error, [](const Json &o) {
        ExplorePanel p;
        p.id = optInt(o, "id");
        p.name = reqText(o, "name");
        p.name_ru = optText(o, RussianName);
        p.image = optText(o, "image");
        p.imageX = reqInt(o, "imageX");
        p.imageY = reqInt(o, "imageY");
        p.imageZ = reqInt(o, "imageZ");
        p.imageH = reqInt(o, "imageH");
        p.imageW = reqInt(o, "imageW");
        p.bgcolor = optText(o, "bgcolor");
        p.points = optList<ExplorePoint>(o, "points");
        return p;
    });
}

Json ExplorePanel::toJson() const {
    Json out = Json::object();
    out["id"] = integer(id);
    out["name"] = text(name);
    putRussianName(out, name_ru);
    out["image"] = text(image);
    out["imageX"] = imageX;
    out["imageY"] = imageY;
    out["imageZ"] = imageZ;
    out["imageH"] = imageH;
    out["imageW"] = imageW;
    out["bgcolor"] = text(bgcolor);
    if (points)
        out["points"] = listJson(*points);
    return out;
}

// Nothing is required at this level: a missing name becomes empty, and missing items leave the
// list unset, so callers must test items before using it.
std::optional<ExploreBase> ExploreBase::fromJson(const Json &obj, QString *error) {
    return guard<ExploreBase>(obj, error, [](const Json &o) {
        ExploreBase b;
        b.name = optText(o, "name").value_or(QString());
        b.name_ru = optText(o, RussianName);
        b.items = optList<ExplorePanel>(o, "items");
        return b;
    });
}

Json ExploreBase::toJson() const {
    Json out = Json::object();
    out["name"] = text(name);
    putRussianName(out, name_ru);
    // Keeps a scene without a panel list distinct from one whose list is empty.
    if (items)
        out["items"] = listJson(*items);
    return out;
}
