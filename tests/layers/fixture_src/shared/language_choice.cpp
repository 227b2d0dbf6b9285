#include "settings_controller.h"
