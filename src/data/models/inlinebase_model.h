#pragma once

#include "data/models/dictbase_model.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// One tile source of an inline exercise item.
struct Answers {
    QString name;
    nlohmann::ordered_json nameA;
    nlohmann::ordered_json image;
    std::optional<int> answerType; // 0: number tiles "0".."10"; 1: letter tiles "A".."Z"; else one tile

    static std::optional<Answers> fromJson(const nlohmann::ordered_json &obj, QString *error = nullptr);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

// A translation of an item's task mask; kept and written back only.
struct Masktranslates {
    std::optional<QString> lang;
    nlohmann::ordered_json name;
    nlohmann::ordered_json nameA;

    static std::optional<Masktranslates> fromJson(const nlohmann::ordered_json &obj,
                                                  QString *error = nullptr);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

// One exercise item: a phrase and its task mask with gaps.
struct InlineItem {
    QString name;
    QString taskMask;
    nlohmann::ordered_json nameA;
    nlohmann::ordered_json image;
    nlohmann::ordered_json bg;
    std::optional<bool> multianswer;
    std::optional<QList<Translations>> translates;
    std::optional<QList<Masktranslates>> masktranslates;
    std::optional<QList<Answers>> answers;
    std::optional<int> horizontalAlign;
    std::optional<int> verticalAlign;
    std::optional<int> textSize;

    static std::optional<InlineItem> fromJson(const nlohmann::ordered_json &obj, QString *error = nullptr);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

// An inline exercise set.
struct Inlinebase {
    std::optional<QString> name;
    std::optional<QString> name_ru; // the name in Russian
    nlohmann::ordered_json nameA;
    nlohmann::ordered_json img;
    std::optional<int> minQuiz;
    bool isRandom = false;
    std::optional<QList<::Translations>> Translations;
    std::optional<QList<InlineItem>> items;

    static std::optional<Inlinebase> fromJson(const nlohmann::ordered_json &obj, QString *error = nullptr);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};
