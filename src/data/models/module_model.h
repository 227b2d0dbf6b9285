#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json.hpp>

#include <optional>

// The kinds of activity; the course screen picks an activity's route by it.
namespace LessonTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(LessonType)

enum class LessonType {
    UNIVERSAL,
    ListSwipe,
    SimpleSelect,
    Explore,
    LetterSelect,
    InlineSelect,
    MatchSelect,
    TFSelect,
    UNSUPPORTED,
};
Q_ENUM_NS(LessonType)

} // namespace LessonTypes

using LessonType = LessonTypes::LessonType;

// "LessonType." followed by the member's name.
QString lessonTypeText(LessonType type);

// One activity of a category.
struct Activities {
    std::optional<QString> name;
    std::optional<QString> name_ru; // the name in Russian
    std::optional<QString> aType;
    std::optional<bool> fordev;
    std::optional<QString> img;
    std::optional<QString> bgColor;
    std::optional<QString> rUrl;
    std::optional<int> numAct;

    static std::optional<Activities> fromJson(const nlohmann::ordered_json &obj, QString *error = nullptr);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    // The kind "aType" names in the table of activity kinds (exact, case-sensitive); anything else
    // is UNSUPPORTED.
    [[nodiscard]] LessonType ActivityType() const;
    [[nodiscard]] bool IsSupported() const;
};

// A category of activities.
struct ModuleCat {
    std::optional<QString> name;
    std::optional<QString> name_ru;
    std::optional<QList<Activities>> activities;

    static std::optional<ModuleCat> fromJson(const nlohmann::ordered_json &obj, QString *error = nullptr);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    // The activities the learner may see, in document order: developer-only ones only while
    // developer mode is on.
    [[nodiscard]] QList<Activities> Items(bool isDevmodeOn) const;
};

// A module document: its categories of activities.
struct Module {
    std::optional<QString> name;
    std::optional<QString> name_ru;
    std::optional<QString> description;
    std::optional<QString> version;
    std::optional<QList<ModuleCat>> cats;

    static std::optional<Module> fromJson(const nlohmann::ordered_json &obj, QString *error = nullptr);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};
