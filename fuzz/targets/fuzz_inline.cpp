// Reads arbitrary bytes as a inline exercise set and checks that the record writes back stably.
// fuzz-dict: json.dict
#include "json_round_trip.h"
#include "inlinebase_model.h"

WORDLANE_JSON_FUZZ_TARGET(Inlinebase)
