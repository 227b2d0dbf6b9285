#include "app_pages.h"

#include "dict_auto_controller.h"
#include "dict_card_controller.h"
#include "not_found_controller.h"

const QList<RouteSpec> &AppPages::routes() {
    static const QList<RouteSpec> table = {
        {NotFound, &NotFoundBinding::dependencies, viewUrl("modules/general/not_found/NotFoundView.qml")},
        {"/dict-card", &DictCardBinding::dependencies, viewUrl("modules/activities/dict_card/DictCardView.qml")},
        {"/dict-auto", &DictAutoBinding::dependencies, viewUrl("modules/activities/dict_auto/DictAutoView.qml")},
    };
    return table;
}

const RouteSpec *AppPages::find(const QString &name) {
    for (const auto &route : routes()) {
        if (route.name == name)
            return &route;
    }
    return nullptr;
}

QUrl AppPages::viewUrl(const QString &relativePath) {
    return QUrl(QStringLiteral("qrc:/Wordlane/") + relativePath);
}
