#pragma once

#include "data/models/explore/explore_point_model.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// One picture of an explore scene with its points.
struct ExplorePanel {
    std::optional<int> id;
    QString name;
    std::optional<QString> name_ru; // the tab chip's label in Russian
    std::optional<QString> image; // content path of the picture
    int imageX = 0;
    int imageY = 0;
    int imageZ = 0;
    int imageH = 0;
    int imageW = 0;
    std::optional<QString> bgcolor;
    std::optional<QList<ExplorePoint>> points;

    // How far picture and points are shifted on the canvas; runtime only, never written.
    QPointF offset{0, 0};

    static std::optional<ExplorePanel> fromJson(const nlohmann::ordered_json &obj, QString *error = nullptr);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

// An explore scene: its panels in document order.
struct ExploreBase {
    QString name;
    std::optional<QString> name_ru;
    std::optional<QList<ExplorePanel>> items;

    static std::optional<ExploreBase> fromJson(const nlohmann::ordered_json &obj, QString *error = nullptr);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};
