#include "core/services/config_service.h"
#include "app/app_pages.h"
#include "shared/card_face.h"
