// Reading a 16 MB server data set out of a PPD, beside the bare work it
// consists of: Base64-decoding the same attribute values through a lookup
// table into one small buffer and inflating them into a buffer that is large
// enough from the start. The reader should stay within 1.15 times the bare
// loop. Then the inflaters Debian has, on the same deflated bytes.
// libcups marks its PPD API deprecated; the benchmark opens PPDs as the panel does.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <benchmark/benchmark.h>
#include <cups/ppd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#ifdef PPDE_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif
#ifdef PPDE_HAVE_ISAL
#include <isa-l/igzip_lib.h>
#endif

#include "Floor.h"
#include "Pairs.h"
#include "foundation/PropertyList.h"
#include "foundation/SafeWrite.h"
#include "serverdata/ServerDataReader.h"
#include "serverdata/ServerDataWriter.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;

namespace {

constexpr size_t kInflatedBytes = 16'000'000;
constexpr const char* kName = "JobResource-FORM";

// Resource entries as the server lists them, repeated until the XML reaches the size.
std::string dataSetBytes() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n";
    for (unsigned i = 0; xml.size() < kInflatedBytes - 200; ++i) {
        xml += "\t<array>\n\t\t<string>form_" + std::to_string(i * 7919u % 100000u) + ".ps</string>\n";
        xml += "\t\t<string>Order " + std::to_string(i) + " proof</string>\n";
        xml += "\t\t<string>2026-" + std::to_string(1 + i % 12) + "-" + std::to_string(1 + i % 28) + " 10:" +
               std::to_string(i % 60) + "</string>\n\t</array>\n";
    }
    xml += "</array>\n</plist>\n";
    return xml;
}

// A PPD holding the set, opened once for all runs.
struct Fixture {
    Fixture() {
        char tmpl[] = "/tmp/ppde-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        inflated = dataSetBytes();
        auto ppdText = foundation::readFileBytes(PPDE_SOURCE_DIR "/tests/data/serverdata/minimal.ppd");
        std::string text = ppdText.value() +
                           ServerDataWriter::attributeLines(kName, ServerDataWriter::deflateBytes(inflated));
        std::string path = dir + "/bench.ppd";
        (void)foundation::safeWrite(path, text);
        ppd = ppdOpenFile(path.c_str());
        for (unsigned i = 0;; ++i) {
            ppd_attr_t* attr = ppdFindAttr(ppd, ServerDataReader::attributeName(kName, i).c_str(), nullptr);
            if (!attr) break;
            values.push_back(attr->value);
        }
    }
    ~Fixture() {
        ppdClose(ppd);
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    std::string inflated;
    ppd_file_t* ppd = nullptr;
    std::vector<const char*> values;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ReadDataSet16MB(benchmark::State& state) {
    Fixture& f = fixture();
    size_t size = 0;
    for (auto _ : state) {
        auto bytes = ServerDataReader::ppdxReadData(f.ppd, kName, size);
        benchmark::DoNotOptimize(bytes);
    }
    if (size != f.inflated.size()) state.SkipWithError("the set did not read back whole");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
    state.counters["attributes"] = double(f.values.size());
}
BENCHMARK(BM_ReadDataSet16MB)->Unit(benchmark::kMillisecond);

// The bare work: decode every value and inflate it into `out`; the bytes produced.
size_t plainDecodeAndInflate(const Fixture& f, std::string& out) {
    z_stream stream{};
    inflateInit(&stream);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    unsigned char bytes[ServerDataReader::kBytesPerAttribute];
    for (const char* value : f.values) {
        stream.next_in = bytes;
        stream.avail_in = uInt(bench::tableDecode64(value, bytes, sizeof bytes));
        inflate(&stream, Z_NO_FLUSH);
    }
    size_t produced = out.size() - stream.avail_out;
    inflateEnd(&stream);
    return produced;
}

void BM_PlainDecodeAndInflate16MB(benchmark::State& state) {
    Fixture& f = fixture();
    std::string out(f.inflated.size() + 1, '\0');
    size_t produced = 0;
    for (auto _ : state) {
        produced = plainDecodeAndInflate(f, out);
        benchmark::DoNotOptimize(out.data());
    }
    if (produced != f.inflated.size()) state.SkipWithError("the plain loop did not inflate the whole set");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(produced));
}
BENCHMARK(BM_PlainDecodeAndInflate16MB)->Unit(benchmark::kMillisecond);

// Both, one after the other in every iteration, so that the load of a shared
// machine weighs on them alike; "ratio" is the reader's time over the bare
// loop's (target: at most 1.15).
void BM_ReadDataSetRatio(benchmark::State& state) {
    Fixture& f = fixture();
    std::string out(f.inflated.size() + 1, '\0');
    bench::Pairs pairs;
    for (auto _ : state) {
        auto t0 = bench::Instant::now();
        size_t size = 0;
        auto bytes = ServerDataReader::ppdxReadData(f.ppd, kName, size);
        benchmark::DoNotOptimize(bytes);
        auto t1 = bench::Instant::now();
        benchmark::DoNotOptimize(plainDecodeAndInflate(f, out));
        auto t2 = bench::Instant::now();
        pairs.add(t1 - t0, t2 - t1);
    }
    pairs.report(state);
}
BENCHMARK(BM_ReadDataSetRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The deflated stream of the set, whole, as the inflaters below take it.
const std::string& deflated() {
    static const std::string bytes = [] {
        std::string all;
        unsigned char buffer[ServerDataReader::kBytesPerAttribute];
        for (const char* value : fixture().values)
            all.append(reinterpret_cast<char*>(buffer), bench::tableDecode64(value, buffer, sizeof buffer));
        return all;
    }();
    return bytes;
}

// zlib fed attribute by attribute, as the reader streams it.
size_t zlibStreaming(const std::string& in, std::string& out) {
    z_stream stream{};
    inflateInit(&stream);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    for (size_t at = 0; at < in.size(); at += ServerDataReader::kBytesPerAttribute) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data() + at));
        stream.avail_in = uInt(std::min(ServerDataReader::kBytesPerAttribute, in.size() - at));
        if (inflate(&stream, Z_NO_FLUSH) == Z_STREAM_END) break;
    }
    size_t produced = out.size() - stream.avail_out;
    inflateEnd(&stream);
    return produced;
}

void BM_InflateZlibStreaming16MB(benchmark::State& state) {
    std::string out(fixture().inflated.size() + 1, '\0');
    size_t produced = 0;
    for (auto _ : state) benchmark::DoNotOptimize(produced = zlibStreaming(deflated(), out));
    if (produced != fixture().inflated.size()) state.SkipWithError("zlib did not inflate the whole set");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(produced));
}
BENCHMARK(BM_InflateZlibStreaming16MB)->Unit(benchmark::kMillisecond);

// zlib given the whole stream in one call.
void BM_InflateZlibWhole16MB(benchmark::State& state) {
    std::string out(fixture().inflated.size() + 1, '\0');
    uLongf produced = 0;
    for (auto _ : state) {
        produced = uLongf(out.size());
        uncompress(reinterpret_cast<Bytef*>(out.data()), &produced, reinterpret_cast<const Bytef*>(deflated().data()),
                   uLong(deflated().size()));
    }
    if (produced != fixture().inflated.size()) state.SkipWithError("zlib did not inflate the whole set");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(produced));
}
BENCHMARK(BM_InflateZlibWhole16MB)->Unit(benchmark::kMillisecond);

#ifdef PPDE_HAVE_LIBDEFLATE
// libdeflate: whole input, whole output buffer, no streaming.
size_t libdeflateWhole(libdeflate_decompressor* d, const std::string& in, std::string& out) {
    size_t produced = 0;
    if (libdeflate_zlib_decompress(d, in.data(), in.size(), out.data(), out.size(), &produced) != LIBDEFLATE_SUCCESS)
        return 0;
    return produced;
}

void BM_InflateLibdeflateWhole16MB(benchmark::State& state) {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    std::string out(fixture().inflated.size() + 1, '\0');
    size_t produced = 0;
    for (auto _ : state) benchmark::DoNotOptimize(produced = libdeflateWhole(d, deflated(), out));
    libdeflate_free_decompressor(d);
    if (produced != fixture().inflated.size()) state.SkipWithError("libdeflate did not inflate the whole set");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(produced));
}
BENCHMARK(BM_InflateLibdeflateWhole16MB)->Unit(benchmark::kMillisecond);

// libdeflate's time over zlib streaming's, pairs one after the other.
void BM_InflateLibdeflateRatio(benchmark::State& state) {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    std::string out(fixture().inflated.size() + 1, '\0');
    bench::Pairs pairs;
    for (auto _ : state) {
        auto t0 = bench::Instant::now();
        benchmark::DoNotOptimize(zlibStreaming(deflated(), out));
        auto t1 = bench::Instant::now();
        benchmark::DoNotOptimize(libdeflateWhole(d, deflated(), out));
        auto t2 = bench::Instant::now();
        pairs.add(t2 - t1, t1 - t0);
    }
    libdeflate_free_decompressor(d);
    pairs.report(state);
}
BENCHMARK(BM_InflateLibdeflateRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif

#ifdef PPDE_HAVE_ISAL
// isa-l's inflate fed attribute by attribute, as the reader would stream it,
// checking the zlib header and the Adler-32 at the end as zlib does.
size_t isalStreaming(const std::string& in, std::string& out) {
    static inflate_state state;  // 85 KB of tables: kept off the stack
    isal_inflate_init(&state);
    state.crc_flag = ISAL_ZLIB;
    state.next_out = reinterpret_cast<uint8_t*>(out.data());
    state.avail_out = uint32_t(out.size());
    for (size_t at = 0; at < in.size(); at += ServerDataReader::kBytesPerAttribute) {
        state.next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(in.data() + at));
        state.avail_in = uint32_t(std::min(ServerDataReader::kBytesPerAttribute, in.size() - at));
        if (isal_inflate(&state) != ISAL_DECOMP_OK || state.block_state == ISAL_BLOCK_FINISH) break;
    }
    return out.size() - state.avail_out;
}

void BM_InflateIsalStreaming16MB(benchmark::State& state) {
    std::string out(fixture().inflated.size() + 1, '\0');
    size_t produced = 0;
    for (auto _ : state) benchmark::DoNotOptimize(produced = isalStreaming(deflated(), out));
    if (produced != fixture().inflated.size() || out.compare(0, produced, fixture().inflated) != 0)
        state.SkipWithError("isa-l did not inflate the whole set");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(produced));
}
BENCHMARK(BM_InflateIsalStreaming16MB)->Unit(benchmark::kMillisecond);

// isa-l streaming's time over zlib streaming's, pairs one after the other.
void BM_InflateIsalRatio(benchmark::State& state) {
    std::string out(fixture().inflated.size() + 1, '\0');
    bench::Pairs pairs;
    for (auto _ : state) {
        auto t0 = bench::Instant::now();
        benchmark::DoNotOptimize(zlibStreaming(deflated(), out));
        auto t1 = bench::Instant::now();
        benchmark::DoNotOptimize(isalStreaming(deflated(), out));
        auto t2 = bench::Instant::now();
        pairs.add(t2 - t1, t1 - t0);
    }
    pairs.report(state);
}
BENCHMARK(BM_InflateIsalRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif

}  // namespace
