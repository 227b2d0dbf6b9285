// Reads arbitrary bytes as a content index (info/info.json) and checks that the record writes back stably.
// fuzz-dict: json.dict
#include "data/models/maininfo_model.h"
#include "json_round_trip.h"

WORDLANE_JSON_FUZZ_TARGET(Maininfo)
