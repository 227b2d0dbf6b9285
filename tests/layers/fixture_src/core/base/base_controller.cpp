#include "home_controller.h"
#include "config_service.h"
