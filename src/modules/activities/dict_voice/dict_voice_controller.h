#pragma once

#include "dictbase_controller.h"

// Pronunciation practice: once the dictionary has loaded, the screen says that the feature is not
// supported on this platform yet.
class DictVoiceController : public DictBaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

public:
    using DictBaseController::DictBaseController;

    QCoro::Task<> onFinishLoad() override {
        update();
        co_return;
    }
};

using DictVoiceBinding = ControllerBinding<DictVoiceController>;
