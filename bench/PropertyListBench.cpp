// Reading and writing a description-sized property list.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <plist/plist.h>

#include "Floor.h"
#include "Pairs.h"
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

namespace {

// The files the open's floor parses: every property list of the sample
// bundle and its English string tables.
std::vector<std::string> bundlePropertyListFiles(const std::string& bundleDir) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(bundleDir)) {
        const auto& path = entry.path();
        bool table = path.extension() == ".strings" && path.parent_path().filename() == "en.lproj";
        if (table || path.extension() == ".plist") files.push_back(path.string());
    }
    return files;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// Our reader beside libplist alone on the sample bundle's property lists and
// English string tables, pairs taken one after the other. "ratio" compares
// PropertyList::readFile on every file (the directory walked, each file read,
// checked, parsed and turned into values) with the open's floor, which walks
// the same directory and parses each file with libplist; "ratio_parse" does
// the same from bytes already in memory (PropertyList::read beside
// plist_from_memory and plist_free).
void BM_PropertyListReadRatio(benchmark::State& state) {
    const std::string dir = PPDE_BUNDLE_DIR;
    std::vector<std::string> contents;
    for (const auto& path : bundlePropertyListFiles(dir)) contents.push_back(fileBytes(path));
    if (contents.empty()) {
        state.SkipWithError("the sample bundle has no property lists");
        return;
    }
    bench::Pairs files, parses;
    for (auto _ : state) {
        auto t0 = bench::Instant::now();
        int read = 0;
        for (const auto& path : bundlePropertyListFiles(dir)) read += foundation::PropertyList::readFile(path).ok();
        auto t1 = bench::Instant::now();
        int parsed = bench::parseBundlePropertyLists(dir);
        auto t2 = bench::Instant::now();
        for (const auto& bytes : contents) read += foundation::PropertyList::read(bytes).ok();
        auto t3 = bench::Instant::now();
        for (const auto& bytes : contents) {
            plist_t root = nullptr;
            plist_from_memory(bytes.data(), uint32_t(bytes.size()), &root);
            parsed += root != nullptr;
            plist_free(root);
        }
        auto t4 = bench::Instant::now();
        if (read != parsed) {
            state.SkipWithError("our reader and libplist disagree on which files are property lists");
            return;
        }
        files.add(t1 - t0, t2 - t1);
        parses.add(t3 - t2, t4 - t3);
    }
    files.report(state);
    parses.report(state, "ratio_parse");
    state.counters["files"] = double(contents.size());
}
BENCHMARK(BM_PropertyListReadRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);
