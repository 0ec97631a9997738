// Reading and writing a description-sized property list.
#include <benchmark/benchmark.h>

#include "foundation/Json.h"
#include "foundation/PropertyList.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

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

// Dictionaries as JSON, written and read back: keys go into the ordered
// output and the value's hash index without a search of the earlier keys.
static void BM_JsonObjectOfManyKeys(benchmark::State& state) {
    Dictionary d;
    for (int64_t i = 0; i < state.range(0); ++i) d.set("key" + std::to_string(i), i);
    Value v(std::move(d));
    for (auto _ : state) benchmark::DoNotOptimize(fromJsonText(toJsonText(v)).ok());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_JsonObjectOfManyKeys)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// A binary array read item by item: libplist's arrays from binary have no
// index, so the items are walked in order rather than fetched by position.
static void BM_ReadBinaryArrayOfManyItems(benchmark::State& state) {
    Array a;
    for (int64_t i = 0; i < state.range(0); ++i) a.push_back(Value(i));
    auto bin = PropertyList::writeBinary(Value(std::move(a)));
    std::string_view bytes(reinterpret_cast<const char*>(bin.data()), bin.size());
    for (auto _ : state) benchmark::DoNotOptimize(PropertyList::read(bytes).ok());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadBinaryArrayOfManyItems)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// An XML dictionary at the key limit: libplist 2.2 compares each new key
// with the earlier ones, so this is the slowest dictionary a reader takes.
static void BM_ReadXmlDictionaryAtTheKeyLimit(benchmark::State& state) {
    Dictionary d;
    for (uint64_t i = 0; i < PropertyList::kMaxDictionaryKeys; ++i) d.set("key" + std::to_string(i), true);
    std::string xml = PropertyList::writeXml(Value(std::move(d)));
    for (auto _ : state) benchmark::DoNotOptimize(PropertyList::read(xml).ok());
}
BENCHMARK(BM_ReadXmlDictionaryAtTheKeyLimit)->Unit(benchmark::kMillisecond);
