#pragma once

#include "dictbase_model.h"
#include "screen_controller.h"

#include <QCoro/QCoroTask>
#include <QTimer>
#include <QVariantList>

#include <optional>

class TtsService;
class WordlaneLevelsRepo;

// Flash cards: a deck over one dictionary's words. Every change of card speaks the new word; with
// automatic advance on, the deck turns by itself every three seconds.
class DictCardController : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    Q_PROPERTY(bool isLoading READ isLoading NOTIFY updated)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY updated)
    Q_PROPERTY(QString title READ title NOTIFY updated)
    Q_PROPERTY(QString upperTitle READ upperTitle NOTIFY updated)
    Q_PROPERTY(QString contentName READ contentName NOTIFY updated)
    Q_PROPERTY(bool isAutoPlay READ isAutoPlay NOTIFY updated)
    Q_PROPERTY(bool canSpeak READ canSpeak NOTIFY updated)
    Q_PROPERTY(int count READ count NOTIFY updated)
    // The deck's cards change only when the dictionary loads, so the deck is not rebuilt on every redraw.
    Q_PROPERTY(QVariantList Items READ cards NOTIFY itemsChanged)

public:
    explicit DictCardController(QObject *parent = nullptr);

    // The automatic advance's period: three seconds; tests shorten it.
    static void setAutoAdvanceMs(int ms);

    void onInit() override;
    void onClose() override;

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString upperTitle() const { return m_title.toUpper(); }
    [[nodiscard]] QString contentName() const { return m_contentName; }
    [[nodiscard]] bool isAutoPlay() const { return m_isAutoPlay; }
    // The loudspeaker and translate buttons work only while the deck is turned by hand.
    [[nodiscard]] bool canSpeak() const { return !m_isAutoPlay; }
    [[nodiscard]] int count() const;
    [[nodiscard]] const std::optional<Dictbase> &dictbase() const { return m_dictbase; }
    // One map per card (see CardFace::describe) plus "number", the card's position from 1.
    [[nodiscard]] QVariantList cards() const;

    // Makes `index` the current card and speaks its word.
    Q_INVOKABLE void SetIndex(int index);
    // The next and previous card, wrapping around the deck.
    Q_INVOKABLE void Next();
    Q_INVOKABLE void Previous();
    Q_INVOKABLE void AutoPlay();
    Q_INVOKABLE QString GetTranslate(int index) const;
    Q_INVOKABLE void speakWord() { PlayEn(); }
    Q_INVOKABLE void speakTranslation() { PlayNat(); }
    // The learner's swipe holds the automatic advance; its period starts over when the swipe ends.
    Q_INVOKABLE void holdAutoAdvance(bool held);

    QCoro::Task<> PlayEn();
    QCoro::Task<> PlayNat();

signals:
    void itemsChanged();

private:
    QCoro::Task<> _loadData();
    void syncAutoAdvance();
    [[nodiscard]] const DictItem *itemAt(int index) const;

    std::optional<Dictbase> m_dictbase;
    bool m_isLoading = true;
    int m_currentIndex = 0;
    QString m_title;
    QString m_contentName;
    bool m_isAutoPlay = false;
    WordlaneLevelsRepo *m_repo = nullptr;
    TtsService *m_tts = nullptr;
    QTimer m_autoAdvance;
    bool m_held = false;
};

using DictCardBinding = ControllerBinding<DictCardController>;
