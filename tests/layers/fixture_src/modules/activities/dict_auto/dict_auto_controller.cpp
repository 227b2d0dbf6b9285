#include "modules/home/home_controller.h"
#include "shared/card_face.h"
#include "modules/activities/dict_card/dict_card_controller.h"
// fine: a module reads its own widgets
static const char *own = "modules/activities/dict_auto/widgets/Own.qml";
