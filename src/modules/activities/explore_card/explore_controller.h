#pragma once

#include "core/base/explorebase_controller.h"

// The explore scene of the route: the common explore controller as it stands.
class ExploreController : public ExploreBaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

public:
    using ExploreBaseController::ExploreBaseController;
};

using ExploreBinding = ControllerBinding<ExploreController>;
