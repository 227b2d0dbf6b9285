#pragma once

#include <QObject>

// Speech output; filled in by the services work.
class TtsService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};
