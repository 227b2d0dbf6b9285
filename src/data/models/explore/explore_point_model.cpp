/*
 * Reads one explore point from JSON and writes it back, reusing the dictionary's Translations
 * record for its translations.
 */
#include "data/models/explore/explore_point_model.h"

#include "data/models/json_fields.h"

using namespace JsonFields;

// Position, size and type are read as required integers, so the zero defaults in the struct do not
// stand in for missing keys. Unlike a dictionary word, a point must also bring its transcription.
std::optional<ExplorePoint> ExplorePoint::fromJson(const Json &obj, QString *error) {
    return guard<ExplorePoint>(obj, error, [](const Json &o) {
        ExplorePoint p;
        p.id = optInt(o, "id");
        p.name = reqText(o, "name");
        p.transcription = reqText(o, "transcription");
        p.image = optText(o, "image");
        p.pointX = reqInt(o, "pointX");
        p.pointY = reqInt(o, "pointY");
        p.pointZ = reqInt(o, "pointZ");
        p.pointH = reqInt(o, "pointH");
        p.pointW = reqInt(o, "pointW");
        p.pointType = reqInt(o, "pointType");
        p.translates = optList<Translations>(o, "translates");
        return p;
    });
}

Json ExplorePoint::toJson() const {
    Json out = Json::object();
    out["id"] = integer(id);
    out["name"] = text(name);
    out["transcription"] = text(transcription);
    out["image"] = text(image);
    out["pointX"] = pointX;
    out["pointY"] = pointY;
    out["pointZ"] = pointZ;
    out["pointH"] = pointH;
    out["pointW"] = pointW;
    out["pointType"] = pointType;
    // A point without a translation list gets no such key; an empty list still gets one.
    if (translates)
        out["translates"] = listJson(*translates);
    return out;
}
