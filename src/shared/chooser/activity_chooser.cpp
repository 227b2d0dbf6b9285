#include "shared/chooser/activity_chooser.h"

#include "core/services/loc_service.h"
#include "core/navigation/navigator.h"
#include "core/navigation/route_names.h"

#include <QSet>

namespace ActivityChooser {

int minimumWords(const QString &route) {
    if (route == RouteName::DictSelSingle || route == RouteName::DictMatch)
        return 4;
    if (route == RouteName::DictSelTf || route == RouteName::DictWrite)
        return 2;
    return 1;
}

QVariantList entries() {
    const LocService *loc = LocService::I();
    const auto entry = [](const QString &route, const QString &title, const QString &subtitle,
                          const char *image) {
        return QVariantMap{
            {"route", route},
            {"title", title},
            {"subtitle", subtitle},
            {"image", QStringLiteral("qrc:/assets/images/activitytype/") + QLatin1String(image)}};
    };
    return {
        entry(RouteName::DictCard, loc->Main_DictList(), loc->Main_DictListInfo(), "activity_flashcard.png"),
        entry(RouteName::DictAuto, loc->Main_DictAuto(), loc->Main_DictAutoInfo(), "activity_carmode.png"),
        entry(RouteName::DictSelSingle, loc->Main_DictChoosePicSel(), loc->Main_DictChoosePicSelInfo(),
              "activity_cards.png"),
        entry(RouteName::DictSelTf, loc->Main_DictTF(), loc->Main_DictTFInfo(), "activity_tf.png"),
        entry(RouteName::DictMatch, loc->Main_DictMatch(), loc->Main_DictMatchInfo(), "activity_match.png"),
        entry(RouteName::DictWrite, loc->Main_DictWrite(), loc->Main_DictWriteInfo(), "activity_typing.png"),
        entry(RouteName::DictVoice, loc->Main_DictAudio(), loc->Main_DictAudioInfo(), "activity_voice.png"),
    };
}

QVariantList entriesFor(const Dictbase &list) {
    const QList<DictItem> items = list.items.value_or(QList<DictItem>());
    // Beside a question with an answer text, single choice's four options must all differ.
    QSet<QString> answers;
    bool anyAnswer = false;
    for (const DictItem &item : items) {
        anyAnswer = anyAnswer || item.nameAnswer.has_value();
        answers.insert(item.nameAnswer.value_or(QString()));
    }
    QVariantList out;
    for (const QVariant &entry : entries()) {
        const QString route = entry.toMap().value(QStringLiteral("route")).toString();
        if (items.size() < minimumWords(route))
            continue;
        if (route == RouteName::DictSelSingle && anyAnswer && answers.size() < 4)
            continue;
        out << entry;
    }
    return out;
}

QCoro::Task<QString> choose(QString heading, QVariantList entries) {
    const QVariantMap properties{{"heading", heading}, {"entries", entries}};
    // Named locals: the popup's arguments must outlive the await.
    const QUrl view = moduleFileUrl(View);
    auto popup = Navigator::instance()->showPopup(view, properties, Navigator::PopupKind::BottomSheet);
    const QVariant chosen = co_await std::move(popup);
    co_return chosen.toString();
}

} // namespace ActivityChooser
