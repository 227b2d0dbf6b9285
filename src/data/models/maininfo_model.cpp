/*
 * Reads and writes the content index as one flat record. "Version" is the one required key:
 * without an integer there the read gives none, while other keys may be absent or null but not of
 * a wrong type.
 */
#include "data/models/maininfo_model.h"

#include "data/models/json_fields.h"

using namespace JsonFields;

std::optional<Maininfo> Maininfo::fromJson(const Json &obj, QString *error) {
    return guard<Maininfo>(obj, error, [](const Json &o) {
        Maininfo m;
        m.Name = optText(o, "Name");
        m.Notes = optText(o, "Notes");
        m.Notes_ru = optText(o, "Notes_ru");
        m.Version = reqInt(o, "Version");
        m.Appversion = optText(o, "Appversion");
        m.AndroidversionNumber = optInt(o, "AndroidversionNumber");
        m.webversionNumber = optInt(o, "webversionNumber");
        m.winversionNumber = optInt(o, "winversionNumber");
        m.DownloadSizeMB = optInt(o, "DownloadSizeMB");
        m.DownloadLinks = optTextList(o, "DownloadLinks");
        return m;
    });
}

Json Maininfo::toJson() const {
    Json out = Json::object();
    out["Name"] = text(Name);
    out["Notes"] = text(Notes);
    out["Notes_ru"] = text(Notes_ru);
    out["Version"] = Version;
    out["Appversion"] = text(Appversion);
    out["AndroidversionNumber"] = integer(AndroidversionNumber);
    // The output follows the order of these assignments, not that of the reads above, so moving a
    // line changes the written document.
    out["winversionNumber"] = integer(winversionNumber);
    out["webversionNumber"] = integer(webversionNumber);
    out["DownloadSizeMB"] = integer(DownloadSizeMB);
    // Unlike the record lists of other models, an absent list still writes its key, as null.
    out["DownloadLinks"] = textList(DownloadLinks);
    return out;
}
