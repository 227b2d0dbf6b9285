#include "modules/home/home_controller.h"
#include "core/services/config_service.h"
