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
};
