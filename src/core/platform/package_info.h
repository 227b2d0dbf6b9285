#pragma once

#include <QString>

#include <optional>

// The application's own package information. A desktop build has no installer store.
struct PackageInfo {
    QString appName;
    QString packageName;
    QString version;
    QString buildNumber;
    std::optional<QString> installerStore;

    [[nodiscard]] static PackageInfo fromBuild();
};
