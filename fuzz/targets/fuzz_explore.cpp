// Reads arbitrary bytes as a explore scene and checks that the record writes back stably.
// fuzz-dict: json.dict
#include "data/models/explore/explorebase_model.h"
#include "json_round_trip.h"

WORDLANE_JSON_FUZZ_TARGET(ExploreBase)
