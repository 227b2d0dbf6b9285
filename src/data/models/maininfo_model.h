#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// The content index ("/info/info.json"): content version, newest desktop build, release notes and
// the addresses of the whole-content archive.
struct Maininfo {
    std::optional<QString> Name;
    std::optional<QString> Notes;
    std::optional<QString> Notes_ru;
    int Version = 0;
    std::optional<QString> Appversion;
    std::optional<int> AndroidversionNumber;
    std::optional<int> webversionNumber;
    std::optional<int> winversionNumber;
    std::optional<int> DownloadSizeMB;
    std::optional<QList<QString>> DownloadLinks;

    static std::optional<Maininfo> fromJson(const nlohmann::ordered_json &obj, QString *error = nullptr);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};
