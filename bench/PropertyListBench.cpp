// Reading and writing a description-sized property list.
#include <benchmark/benchmark.h>

#include "foundation/PropertyList.h"

using namespace foundation;

static Value sampleDescription(int controls) {
    Array list;
    for (int i = 0; i < controls; ++i) {
        Dictionary c{{"type", "popup"}, {"mainKeyword", "Option" + std::to_string(i)}, {"default", "A"}};
        Array items;
        for (int k = 0; k < 8; ++k) items.push_back(Dictionary{{"text", "Item" + std::to_string(k)}, {"value", k}});
        c.set("items", items);
        list.push_back(c);
    }
    return Dictionary{{"controls", list}};
}

static void BM_ReadXmlPropertyList(benchmark::State& state) {
    std::string xml = PropertyList::writeXml(sampleDescription(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(PropertyList::read(xml).ok());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(xml.size()));
}
BENCHMARK(BM_ReadXmlPropertyList)->Arg(300);

static void BM_ReadBinaryPropertyList(benchmark::State& state) {
    auto bin = PropertyList::writeBinary(sampleDescription(int(state.range(0))));
    std::string_view bytes(reinterpret_cast<const char*>(bin.data()), bin.size());
    for (auto _ : state) benchmark::DoNotOptimize(PropertyList::read(bytes).ok());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bin.size()));
}
BENCHMARK(BM_ReadBinaryPropertyList)->Arg(300);
