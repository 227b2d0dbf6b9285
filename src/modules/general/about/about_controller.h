#pragma once

#include "core/base/screen_controller.h"

// The about page: the author credit and a link to the product's web site.
class AboutController : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")
    Q_PROPERTY(QString siteName READ siteName CONSTANT)

public:
    using ScreenController::ScreenController;

    [[nodiscard]] static QString siteName();
    // Opens the product's web page in the system's browser.
    Q_INVOKABLE void OpenSite();
};

using AboutBinding = ControllerBinding<AboutController>;
