/*
 * Converts a voice to and from JSON text and reads it from a variant map; fromJson() can refuse
 * its input, while fromMap() takes missing keys as empty text.
 */
#include "core/models/tts_voice.h"

#include <nlohmann/json.hpp>

QString TtsVoice::toJson() const {
    nlohmann::ordered_json j;
    j["name"] = name.toStdString();
    j["locale"] = locale.toStdString();
    return QString::fromStdString(j.dump());
}

std::optional<TtsVoice> TtsVoice::fromJson(const QString &json) {
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // refuses along with arrays and bare values.
    const auto parsed = nlohmann::ordered_json::parse(json.toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    TtsVoice voice;
    for (auto [key, field] : {std::pair{"name", &voice.name}, std::pair{"locale", &voice.locale}}) {
        const auto it = parsed.find(key);
        if (it == parsed.end() || it->is_null())
            continue;
        if (!it->is_string())
            return std::nullopt;
        *field = QString::fromStdString(it->get<std::string>());
    }
    return voice;
}

TtsVoice TtsVoice::fromMap(const QVariantMap &map) {
    return TtsVoice{map.value("name").toString(), map.value("locale").toString()};
}
