#pragma once

#include "core/base/base_controller.h"
#include "data/models/inlinebase_model.h"

// The common controller of exercises over one set of phrases: it loads the set the route names,
// keeps it, and offers the current phrase and speaking it and its translation.
class InlineBaseController : public BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are created by their route's binding")

    Q_PROPERTY(bool hasData READ hasData NOTIFY updated)

public:
    explicit InlineBaseController(QObject *parent = nullptr);

    void onInit() override;
    // Nothing is spoken after the learner has left.
    void onClose() override;
    // Loads the set named by contentName; without a repository the screen stays loading.
    QCoro::Task<> loadData();

    [[nodiscard]] const std::optional<Inlinebase> &inlineSet() const { return m_inlineSet; }
    // The phrase at currentIndex; null before the set has loaded or when the index is outside it.
    [[nodiscard]] const InlineItem *currentItem() const;
    [[nodiscard]] int itemCount() const;
    [[nodiscard]] bool hasData() const { return itemCount() > 0; }

    // Speak the current phrase in English, or its translation; each finishes when spoken.
    QCoro::Task<> PlayEn();
    QCoro::Task<> PlayNat();
    Q_INVOKABLE void speakPhrase() { PlayEn(); }
    Q_INVOKABLE void speakTranslation() { PlayNat(); }

protected:
    std::optional<Inlinebase> m_inlineSet;
};
