#pragma once

#include "screen_controller.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

using BindingFactory = std::function<std::unique_ptr<ScreenController>()>;

// One route of the application: its name, the binding that makes its controller and its view.
struct RouteSpec {
    QString name;
    BindingFactory binding;
    QUrl view;
};

// The route table. A route joins it when its screen exists, never as a placeholder.
class AppPages {
public:
    static inline const QString Initial = QStringLiteral("/home");
    static inline const QString NotFound = QStringLiteral("/not-found");

    [[nodiscard]] static const QList<RouteSpec> &routes();
    [[nodiscard]] static const RouteSpec *find(const QString &name);
    [[nodiscard]] static QUrl viewUrl(const QString &relativePath);
};
