#pragma once

#include "core/base/screen_controller.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

using BindingFactory = std::function<std::unique_ptr<ScreenController>()>;

// One screen of the application: its name, the binding that makes its controller and its view.
struct Route {
    QString name;
    BindingFactory binding;
    QUrl view;
};

using RouteTable = QList<Route>;

// A QML file of the Wordlane module by its path inside src/, such as "global_widgets/ErrorView.qml".
[[nodiscard]] inline QUrl moduleFileUrl(const QString &relativePath) {
    return QUrl(QStringLiteral("qrc:/Wordlane/") + relativePath);
}
