#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

struct DictItem;
class TtsService;
class WordlaneLevelsRepo;

// What one word card draws, ready for a view: the flash cards and the automatic mode share it.
// It is computed when the cards change, never while a view reads it.
struct CardFace {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString upperName MEMBER upperName CONSTANT)
    Q_PROPERTY(QString transcription MEMBER transcription CONSTANT)
    Q_PROPERTY(QString translation MEMBER translation CONSTANT)
    Q_PROPERTY(QUrl image MEMBER image CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    // The card's position in its deck, from 1.
    Q_PROPERTY(int number MEMBER number CONSTANT)

public:
    QString name;
    QString upperName;
    QString transcription;
    QString translation;
    QUrl image;
    QColor background;
    int number = 0;

    // The Russian translation shown on a card: the first "ru-RU" entry, one space when the word has
    // translations but none in Russian, empty when it has none or when there is no speech service.
    [[nodiscard]] static QString translationOf(const DictItem &item, const TtsService *tts);

    [[nodiscard]] static CardFace describe(const DictItem &item, const WordlaneLevelsRepo *repo,
                                           const TtsService *tts, int number = 0);
    // One face per word, numbered from 1, as a list a view can take.
    [[nodiscard]] static QVariantList describeAll(const QList<DictItem> &items,
                                                  const WordlaneLevelsRepo *repo, const TtsService *tts);
};
Q_DECLARE_METATYPE(CardFace)
