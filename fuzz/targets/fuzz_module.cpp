// Reads arbitrary bytes as a module document and checks that the record writes back stably.
// fuzz-dict: json.dict
#include "data/models/module_model.h"
#include "json_round_trip.h"

WORDLANE_JSON_FUZZ_TARGET(Module)
