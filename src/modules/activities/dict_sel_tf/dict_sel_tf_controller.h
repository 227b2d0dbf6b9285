#pragma once

#include "core/base/dictbase_controller.h"

#include <QVariant>

// True or false: an English word (blurred at first) beside a picture; the learner says whether
// the picture shows that word. The statement is true exactly when the picture is the word's own
// entry of the dictionary. The first pair is word 0 with its own picture, and it is not spoken.
class DictSelTfController : public DictBaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    // The picture panel's content, a QuizOption.
    Q_PROPERTY(QVariant picture READ picture NOTIFY updated)

public:
    explicit DictSelTfController(QObject *parent = nullptr);

    QCoro::Task<> onFinishLoad() override;

    // Draws the next pair and speaks its word.
    void MoveNext() override;
    [[nodiscard]] QString task() const override;
    // The learner's decision: true for "YES", false for "NO".
    QCoro::Task<> CheckAnswer(bool yes);
    Q_INVOKABLE void answer(bool yes) { CheckAnswer(yes); }

    [[nodiscard]] int pictureIndex() const { return m_pictureIndex; }
    [[nodiscard]] int lastIndex() const { return m_lastIndex; }
    [[nodiscard]] bool isTrue() const { return m_pictureIndex == m_currentIndex; }
    [[nodiscard]] QVariant picture() const { return m_picture; }

private:
    void redraw() override;

    int m_pictureIndex = 0;
    int m_lastIndex = -1;
    QVariant m_picture;
};

using DictSelTfBinding = ControllerBinding<DictSelTfController>;
