#pragma once

#include "core/base/base_controller.h"
#include "core/memory/review_round.h"

// The common controller of the quizzes over one dictionary: it loads the dictionary the route
// names, keeps it, and offers what every such activity needs: the current word, speaking it and
// its translation, and whether a word has a picture or is shown as text.
class DictBaseController : public BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are created by their route's binding")

    Q_PROPERTY(bool isTextBlurred READ isTextBlurred NOTIFY updated)
    // The dictionary holds words to ask about; without any the screen says "NO DATA".
    Q_PROPERTY(bool hasData READ hasData NOTIFY updated)
    // The current word as the question block writes it.
    Q_PROPERTY(QString upperWord READ upperWord NOTIFY updated)

public:
    explicit DictBaseController(QObject *parent = nullptr);

    void onInit() override;
    // Nothing is spoken after the learner has left.
    void onClose() override;
    // Prepares the first question: MoveNext, unless the quiz does otherwise.
    QCoro::Task<> onFinishLoad() override;
    // Loads the dictionary named by contentName; without a repository the screen stays loading.
    QCoro::Task<> loadData();

    [[nodiscard]] const std::optional<Dictbase> &dictbase() const { return m_dictbase; }
    [[nodiscard]] bool isTextBlurred() const { return m_isTextBlurred; }
    // The word at currentIndex; null before the dictionary has loaded or when the index is outside it.
    [[nodiscard]] const DictItem *currentItem() const;
    [[nodiscard]] int itemCount() const;
    [[nodiscard]] bool hasData() const { return itemCount() > 0; }
    [[nodiscard]] QString upperWord() const;
    // The question word as a screen reader may say it: "hidden word" while it is blurred.
    [[nodiscard]] QString askedWord() const;

    // The eye button of a question word: shows or blurs the word.
    Q_INVOKABLE void ToggleTextBlur();

    // A word with a "bg" counts as having a picture; one without an "image", or whose image is
    // under "/fake", has none.
    [[nodiscard]] static bool IsNoimage(const DictItem &item);
    // What is drawn in place of a missing picture: the "nameAnswer", else the Russian translation,
    // else the word itself; empty when the word has a picture.
    [[nodiscard]] QString NoimageTxt(const DictItem &item) const;
    // The Russian translation; none without a speech service.
    [[nodiscard]] std::optional<QString> GetTranslation(const DictItem &item) const;

    // Speak the current word in English, its Russian translation, or a given word in English;
    // each finishes when it has been spoken, and does nothing before the dictionary has loaded.
    QCoro::Task<> PlayEn();
    QCoro::Task<> PlayNat();
    QCoro::Task<> PlayEnItem(DictItem item);
    // The play and translate buttons (and their keys): they start speaking and return.
    Q_INVOKABLE void speakWord() { PlayEn(); }
    Q_INVOKABLE void speakTranslation() { PlayNat(); }

    // The side of a picture quiz's option square in a window of that size: the smaller of its
    // height and its width (less the question column in landscape), less 40, times 0.4, and
    // never above 350.
    Q_INVOKABLE static int optionSide(qreal windowWidth, qreal windowHeight);

    [[nodiscard]] bool isReviewRound() const { return m_round.has_value(); }

protected:
    // The word of the next question, other than `last` where there is a choice, and the start of
    // its question. In a review round, the next word of the round; none once every word of the
    // round has been answered (the round is then finished and the screen goes back). With "weak
    // words first" on, the word least likely to be recalled, ties drawn uniformly; otherwise
    // uniformly, as RandomDraw::otherThan.
    [[nodiscard]] std::optional<int> drawQuestion(int last);

    std::optional<Dictbase> m_dictbase;
    std::optional<ReviewRound> m_round;
    int m_roundPosition = 0;
    bool m_isTextBlurred = true;
};
