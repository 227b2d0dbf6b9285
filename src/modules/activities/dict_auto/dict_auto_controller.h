#pragma once

#include "core/base/base_controller.h"
#include "data/models/module_model.h"
#include "shared/card_face.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

class WakeLock;

// The hands-free mode: each card's word is spoken a set number of times, then its translation,
// then the word again, then a pause, and the next card follows, endlessly, until paused.
class DictAutoController : public BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY updated)
    Q_PROPERTY(int count READ count NOTIFY updated)
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY updated)
    Q_PROPERTY(CardFace card READ card NOTIFY updated)
    Q_PROPERTY(QString counterText READ counterText NOTIFY updated)

public:
    explicit DictAutoController(QObject *parent = nullptr);
    ~DictAutoController() override;

    void onInit() override;
    void onReady() override;
    void onClose() override;

    [[nodiscard]] bool isPlaying() const { return m_isPlaying; }
    [[nodiscard]] const std::optional<ModuleCat> &category() const { return m_category; }
    [[nodiscard]] const QList<DictItem> &playList() const { return m_playList; }
    [[nodiscard]] int count() const { return static_cast<int>(m_playList.size()); }
    [[nodiscard]] bool hasCard() const { return m_currentIndex < count(); }
    // The current word's card, described when the card changes.
    [[nodiscard]] CardFace card() const { return m_card; }
    // "3 from 10": the card's position, the interface's word for "from", the number of cards.
    [[nodiscard]] QString counterText() const;
    [[nodiscard]] bool isScreenKeptAwake() const;

    Q_INVOKABLE void StartPause();
    Q_INVOKABLE void Reshuffle();
    Q_INVOKABLE QString GetTranslate(int index) const;
    // The gear button: pauses (or plays) around the parameters dialog.
    Q_INVOKABLE void openParams();

    QCoro::Task<> MoveNext(bool from_start = false);
    QCoro::Task<> PlayEnAsync();
    QCoro::Task<> PlayNatAsync();

    // Tests run the waits faster; the waits keep their order and their nominal lengths are
    // reported through `waited`.
    static void setTimeScale(double scale);
    // Shows the parameters dialog and completes when it closes: true when the learner chose to go
    // on, false when the dialog was cancelled (Escape). Tests replace it.
    static void setParamsDialog(std::function<QCoro::Task<bool>()> show);

signals:
    void waited(int nominalMs);

private:
    QCoro::Task<> start();
    QCoro::Task<> runStep(bool fromStart, quint64 generation);
    QCoro::Task<std::optional<Dictbase>> _loadDataSingle(QString name);
    QCoro::Task<> wait(std::chrono::milliseconds nominal);
    [[nodiscard]] bool stillRunning(quint64 generation) const;
    static QCoro::Task<bool> showParamsDialog();

    // Moves to the card at `index` and describes it for the view.
    void showCard(int index);

    bool m_isPlaying = false;
    std::optional<ModuleCat> m_category;
    QList<DictItem> m_playList;
    CardFace m_card;
    std::unique_ptr<WakeLock> m_wakeLock;
    // Each start of the loop gets a new number; a run that finds a newer number ends, so a resume
    // that comes while a paused run is still inside an utterance or a wait leaves one loop running.
    quint64 m_generation = 0;
    bool m_paramsOpen = false;
};

using DictAutoBinding = ControllerBinding<DictAutoController>;
