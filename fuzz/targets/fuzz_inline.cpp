// Reads arbitrary bytes as a inline exercise set and checks that the record writes back stably.
// fuzz-dict: json.dict
#include "data/models/inlinebase_model.h"
#include "json_round_trip.h"

WORDLANE_JSON_FUZZ_TARGET(Inlinebase)
