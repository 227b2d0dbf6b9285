/*
 * Works out in advance what a card draws for a dictionary word: its texts, picture, background and
 * number. describeAll() runs describe() over a deck in order, and both accept a null repository or
 * speech service.
 */
#include "shared/card_face.h"

#include "core/services/tts_service.h"
#include "data/models/dictbase_model.h"
#include "data/providers/content_paths.h"
#include "data/providers/wordlane_levels_repo.h"
#include "utils/color_ext.h"

QString CardFace::translationOf(const DictItem &item, const TtsService *tts) {
    // The service is only tested for presence; the lookup itself is static and uses nothing of the
    // object.
    if (!tts)
        return {};
    return TtsService::findTranslate(item.translates);
}

CardFace CardFace::describe(const DictItem &item, const WordlaneLevelsRepo *repo, const TtsService *tts,
                            int number) {
    CardFace face;
    face.name = item.name;
    face.upperName = item.name.toUpper();
    face.transcription = item.transcription;
    face.translation = translationOf(item, tts).toLower();
    // A colour word's card is its colour: there is no picture for the "no picture" mark to stand
    // in for.
    const bool colourOnly = item.bg && (!item.image || item.image->isEmpty() || isFakePicturePath(*item.image));
    // For a colour word the image stays an empty URL, which tells it apart from the "no picture"
    // source that other words get when there is no repository.
    if (!colourOnly)
        face.image = repo ? repo->getImageProvider(item.image) : WordlaneLevelsRepo::noImageSource();
    face.background = QColor::fromRgba(HexColor::fromHexOr(item.bg));
    face.number = number;
    return face;
}

QVariantList CardFace::describeAll(const QList<DictItem> &items, const WordlaneLevelsRepo *repo,
                                   const TtsService *tts) {
    QVariantList faces;
    faces.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        faces.append(QVariant::fromValue(describe(items[i], repo, tts, static_cast<int>(i) + 1)));
    return faces;
}
