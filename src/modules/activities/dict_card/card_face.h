#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

struct DictItem;
class TtsService;
class WordlaneLevelsRepo;

// What one word card draws, ready for a view: the flash cards and the automatic mode share it.
namespace CardFace {

// The Russian translation shown on a card: the first "ru-RU" entry, one space when the word has
// translations but none in Russian, empty when it has none or when there is no speech service.
[[nodiscard]] QString translationOf(const DictItem &item, const TtsService *tts);

// {"name", "upperName", "transcription", "translation", "image", "background"} for a card.
[[nodiscard]] QVariantMap describe(const DictItem &item, const WordlaneLevelsRepo *repo,
                                   const TtsService *tts);

} // namespace CardFace
