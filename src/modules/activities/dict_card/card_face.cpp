/*
 * Turns a dictionary entry into the named values a card view reads; describe() gets its
 * translation from translationOf() and lower-cases it, while the name goes out both as written and
 * in capitals.
 */
#include "card_face.h"

#include "color_ext.h"
#include "dictbase_model.h"
#include "tts_service.h"
#include "wordlane_levels_repo.h"

#include <QColor>

namespace CardFace {

QString translationOf(const DictItem &item, const TtsService *tts) {
    if (!tts)
        return {};
    return TtsService::findTranslate(item.translates);
}

QVariantMap describe(const DictItem &item, const WordlaneLevelsRepo *repo, const TtsService *tts) {
    // Without a repository the map still has its "image" key, holding an empty QUrl.
    QUrl image;
    if (repo)
        image = repo->getImageProvider(item.image);
    return {
        {QStringLiteral("name"), item.name},
        {QStringLiteral("upperName"), item.name.toUpper()},
        {QStringLiteral("transcription"), item.transcription},
        {QStringLiteral("translation"), translationOf(item, tts).toLower()},
        {QStringLiteral("image"), image},
        {QStringLiteral("background"), QColor::fromRgba(HexColor::fromHexOr(item.bg))},
    };
}

} // namespace CardFace
