#pragma once

#include <QObject>

// A signal that fires at most once, for coroutines to await. QCoro resumes a waiting coroutine
// through a queued call, so a plain signal emitted twice before that call runs would resume it
// twice; several causes (an utterance's end or its time bound, a popup's closing or its
// destruction) therefore meet here first.
class OneShot : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    [[nodiscard]] bool fired() const { return m_fired; }

public slots:
    void fire() {
        if (m_fired)
            return;
        m_fired = true;
        emit done();
    }

signals:
    void done();

private:
    bool m_fired = false;
};
