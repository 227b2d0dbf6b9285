#pragma once

#include "data/models/dictbase_model.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// One labelled point of an explore panel, in canvas coordinates (before the panel's offset).
struct ExplorePoint {
    std::optional<int> id;
    QString name;
    QString transcription;
    std::optional<QString> image;
    int pointX = 0;
    int pointY = 0;
    int pointZ = 0;
    int pointH = 0;
    int pointW = 0; // also the radius within which a tap selects the point
    int pointType = 0;
    std::optional<QList<Translations>> translates;

    static std::optional<ExplorePoint> fromJson(const nlohmann::ordered_json &obj, QString *error = nullptr);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};
