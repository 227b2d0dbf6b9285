#pragma once

#include "core/base/base_controller.h"

#include <QCoro/QCoroTask>
#include <QTimer>
#include <QVariantList>

#include <optional>

// Flash cards: a deck over one dictionary's words. Every change of card speaks the new word; with
// automatic advance on, the deck turns by itself every three seconds.
class DictCardController : public BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    Q_PROPERTY(bool isAutoPlay READ isAutoPlay NOTIFY updated)
    Q_PROPERTY(bool canSpeak READ canSpeak NOTIFY updated)
    Q_PROPERTY(int count READ count NOTIFY updated)
    // One CardFace per word. The deck's cards change only when the dictionary loads, so they are
    // described once then and the deck is not rebuilt on every redraw.
    Q_PROPERTY(QVariantList Items READ cards NOTIFY itemsChanged)

public:
    explicit DictCardController(QObject *parent = nullptr);

    // The automatic advance's period: three seconds; tests shorten it.
    static void setAutoAdvanceMs(int ms);

    void onInit() override;
    void onClose() override;
    [[nodiscard]] QString task() const override;

    [[nodiscard]] bool isAutoPlay() const { return m_isAutoPlay; }
    // The loudspeaker and translate buttons work only while the deck is turned by hand.
    [[nodiscard]] bool canSpeak() const { return !m_isAutoPlay; }
    [[nodiscard]] int count() const;
    [[nodiscard]] const std::optional<Dictbase> &dictbase() const { return m_dictbase; }
    [[nodiscard]] QVariantList cards() const { return m_cards; }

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
    QVariantList m_cards;
    bool m_isAutoPlay = false;
    QTimer m_autoAdvance;
    bool m_held = false;
};

using DictCardBinding = ControllerBinding<DictCardController>;
