#pragma once

#include "core/navigation/route.h"

// The route table: the one place that knows every screen's controller and view.
class AppPages {
public:
    [[nodiscard]] static const RouteTable &routes();
};
