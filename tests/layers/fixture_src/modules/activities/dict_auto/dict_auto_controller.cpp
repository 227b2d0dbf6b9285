#include "home_controller.h"
#include "card_face.h"
#include "dict_card_controller.h"
// fine: a module reads its own widgets
static const char *own = "modules/activities/dict_auto/widgets/Own.qml";
