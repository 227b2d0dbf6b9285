#pragma once

#include "core/base/screen_controller.h"

// The page shown for a route name that the table does not know.
class NotFoundController : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")
public:
    using ScreenController::ScreenController;
};

using NotFoundBinding = ControllerBinding<NotFoundController>;
