#pragma once

#include "core/base/screen_controller.h"

// The onboarding pages: three plain coloured pages swiped sideways.
class OnboardingController : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")
public:
    using ScreenController::ScreenController;
};

using OnboardingBinding = ControllerBinding<OnboardingController>;
