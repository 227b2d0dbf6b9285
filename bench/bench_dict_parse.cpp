// Cost of reading a large dictionary document: JSON text to a Dictbase record, as the repository
// does for every dictionary it loads.
#include "data/models/dictbase_model.h"
#include "data/models/json_fields.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string makeDictionary(int words) {
    nlohmann::ordered_json doc;
    doc["name"] = "Generated words";
    doc["minQuiz"] = 20;
    doc["separator"] = "";
    doc["isBlur"] = true;
    doc["Translations"] = nlohmann::ordered_json::array({{{"lang", "ru-RU"}, {"name", "Слова"}}});
    auto &items = doc["items"] = nlohmann::ordered_json::array();
    for (int i = 0; i < words; ++i) {
        const std::string word = "word" + std::to_string(i);
        items.push_back(
            {{"id", i},
             {"name", word},
             {"transcription", "wɜːd" + std::to_string(i)},
             {"image", "/images/dict/" + word + ".png"},
             {"bg", "#FFE0B2"},
             {"nameAnswer", word},
             {"translates", nlohmann::ordered_json::array({{{"lang", "ru-RU"}, {"name", "слово"}},
                                                           {{"lang", "en-US"}, {"name", word}}})}});
    }
    return doc.dump();
}

// The general reader: a JSON tree, then the record (every document but dictionaries).
void BM_GeneralReader10k(benchmark::State &state) {
    const std::string text = makeDictionary(10000);
    for (auto _ : state) {
        const auto doc = JsonFields::parseText(text.data(), text.data() + text.size());
        auto dict = doc ? Dictbase::fromJson(*doc) : std::nullopt;
        if (!dict || dict->items->size() != 10000)
            state.SkipWithError("the generated dictionary did not parse");
        benchmark::DoNotOptimize(dict);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["document_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_GeneralReader10k)->Unit(benchmark::kMillisecond);

// The dictionary reader the repository uses: one quick pass straight into the record.
void BM_DictionaryReader10k(benchmark::State &state) {
    const std::string text = makeDictionary(10000);
    for (auto _ : state) {
        auto dict = Dictbase::readQuickly(text.data(), text.data() + text.size());
        if (!dict || dict->items->size() != 10000)
            state.SkipWithError("the generated dictionary was not read quickly");
        benchmark::DoNotOptimize(dict);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["document_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DictionaryReader10k)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
