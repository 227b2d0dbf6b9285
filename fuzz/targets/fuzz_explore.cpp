// Reads arbitrary bytes as a explore scene and checks that the record writes back stably.
// fuzz-dict: json.dict
#include "json_round_trip.h"
#include "explorebase_model.h"

WORDLANE_JSON_FUZZ_TARGET(ExploreBase)
