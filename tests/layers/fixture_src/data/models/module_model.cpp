#include "config_service.h"
#include "app_pages.h"
#include "card_face.h"
