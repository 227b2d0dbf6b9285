#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// One translation of a word or of a dictionary's name.
struct Translations {
    QString lang;                 // language tag, such as "ru-RU"
    QString name;                 // the translated text
    nlohmann::ordered_json nameA; // an alternative form, kept verbatim (null when absent)

    static std::optional<Translations> fromJson(const nlohmann::ordered_json &obj, QString *error = nullptr);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

// One word of a dictionary.
struct DictItem {
    std::optional<int> id;
    QString name;
    QString transcription;
    nlohmann::ordered_json nameA;
    std::optional<QString> image; // content path; "/fake..." marks a word without a real picture
    std::optional<QString> bg;
    std::optional<QString> nameAnswer;
    std::optional<QList<Translations>> translates;

    // Runtime state of picture matching; never read from or written to a document.
    bool isMatched = false;
    bool isSelected = false;

    static std::optional<DictItem> fromJson(const nlohmann::ordered_json &obj, QString *error = nullptr);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

// A dictionary document: a word list with its quiz settings.
struct Dictbase {
    QString name;
    std::optional<QString> name_ru; // the name in Russian
    std::optional<QString> nameA;
    nlohmann::ordered_json img;
    nlohmann::ordered_json minQuiz; // any value; used as a number when it is one
    QString separator;
    bool isBlur = true;
    nlohmann::ordered_json tags;
    std::optional<QList<::Translations>> Translations;
    std::optional<QList<DictItem>> items;

    static std::optional<Dictbase> fromJson(const nlohmann::ordered_json &obj, QString *error = nullptr);
    // A whole document's text read in one quick pass: the record JsonFields::parseText followed by
    // fromJson would give, or none when the quick pass is not sure (the general reader then
    // decides, and gives the reason for a refusal).
    static std::optional<Dictbase> readQuickly(const char *begin, const char *end);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    // "minQuiz" as a number, or none when it is absent or not a number.
    [[nodiscard]] std::optional<double> minQuizNumber() const;
};
