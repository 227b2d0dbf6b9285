#include "modules/general/settings/settings_controller.h"
