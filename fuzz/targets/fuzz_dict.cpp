// Reads arbitrary bytes as a dictionary document and checks that the record writes back stably;
// and that the quick dictionary reader, wherever it gives a record, gives the general reader's.
// fuzz-dict: json.dict
#include "data/models/dictbase_model.h"
#include "json_round_trip.h"

namespace {

void checkQuickReader(const std::uint8_t *data, std::size_t size) {
    const char *begin = reinterpret_cast<const char *>(data);
    const std::optional<Dictbase> quick = Dictbase::readQuickly(begin, begin + size);
    if (!quick)
        return;
    QString error;
    const std::optional<Dictbase> general = FuzzJson::readDocument<Dictbase>(begin, begin + size, &error);
    FUZZ_CHECK(general.has_value(), "the quick reader took a document the general reader refuses: %s",
               qPrintable(error));
    const FuzzJson::Json quickJson = quick->toJson();
    const FuzzJson::Json generalJson = general->toJson();
    FUZZ_CHECK(JsonFields::sameKinds(quickJson, generalJson), "the readers differ:\n  quick:   %s\n  general: %s",
               quickJson.dump().c_str(), generalJson.dump().c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzSupport::silenceQtLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzJson::checkRoundTrip<Dictbase>(data, size);
    checkQuickReader(data, size);
    return 0;
}
