// Reads arbitrary bytes as a dictionary document and checks that the record writes back stably.
// fuzz-dict: json.dict
#include "dictbase_model.h"
#include "json_round_trip.h"

WORDLANE_JSON_FUZZ_TARGET(Dictbase)
