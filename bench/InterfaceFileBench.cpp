// Checking the product's interface files before Qt loads them: the check as
// it is (expat first), beside a whole pass of Qt's streaming reader over
// the same bytes (what the check cost before), given as the share of that pass's time.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QXmlStreamReader>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "toolkit/UiLoader.h"

namespace tk = ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit;

namespace {

std::vector<QByteArray> productInterfaceFiles() {
    std::vector<QByteArray> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(PPDE_SOURCE_DIR) + "/product")) {
        if (entry.path().extension() != ".ui") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        files.push_back(QByteArray::fromStdString(bytes));
    }
    return files;
}

bool readWholeWithQt(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) xml.readNext();
    return !xml.hasError();
}

}  // namespace

static void BM_CheckInterfaceFiles(benchmark::State& state) {
    const std::vector<QByteArray> files = productInterfaceFiles();
    int64_t bytes = 0;
    for (const QByteArray& f : files) bytes += f.size();
    using Clock = std::chrono::steady_clock;
    Clock::duration checking{}, qtPass{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const QByteArray& f : files) benchmark::DoNotOptimize(tk::UiLoader::checkFile("bench.ui", f).ok());
        auto t1 = Clock::now();
        for (const QByteArray& f : files) benchmark::DoNotOptimize(readWholeWithQt(f));
        auto t2 = Clock::now();
        checking += t1 - t0;
        qtPass += t2 - t1;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.counters["files"] = double(files.size());
    state.counters["time_vs_qt_pass"] = double(checking.count()) / double(qtPass.count());
}
BENCHMARK(BM_CheckInterfaceFiles)->Unit(benchmark::kMicrosecond);
