// Whole processes beside their floor (bin/ppde_floor_qt: an offscreen Qt
// program that opens the PPD and shows a label): the time of
// `ppde-print --headless --ppd PPD --summary` and the peak memory of
// `ppde-print --headless --ppd PPD --ticket`, each pair run one after the
// other. "ratio" is ppde-print's figure over the floor's (targets: time at
// most 2, memory at most 1.3).
#include <benchmark/benchmark.h>

#include "Pairs.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system time of the program and of those it waited for
    double peakKiB = 0;
    bool ok = false;
};

// Runs `args` with its output sent to /dev/null; wall and processor time and, when
// `peakMemory`, the peak resident size measured by bin/ppde_peak_memory.
Run run(std::vector<std::string> args, bool peakMemory = false) {
    const std::string report = "/tmp/ppde-bench-peak-" + std::to_string(getpid());
    if (peakMemory) args.insert(args.begin(), {std::string(PPDE_BINARY_DIR) + "/bin/ppde_peak_memory", report});
    using Clock = std::chrono::steady_clock;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run r;
    auto t0 = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            r.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        }
    }
    if (peakMemory) {
        std::ifstream in(report);
        if (!(in >> r.peakKiB)) r.ok = false;
        unlink(report.c_str());
    }
    r.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    posix_spawn_file_actions_destroy(&actions);
    return r;
}

const std::string kBin = std::string(PPDE_BINARY_DIR) + "/bin/";
const std::string kPpd = std::string(PPDE_BUNDLE_DIR) + "/Contents/Resources/ProductionPress.ppd";

void prepareEnvironment() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", "/tmp/ppde-bench-config", 0);
}

void BM_ProcessSummaryRatio(benchmark::State& state) {
    prepareEnvironment();
    bench::Pairs pairs;
    for (auto _ : state) {
        Run f = run({kBin + "ppde_floor_qt", kPpd});
        Run p = run({kBin + "ppde-print", "--headless", "--ppd", kPpd, "--summary"});
        if (!f.ok || !p.ok) {
            state.SkipWithError("ppde-print or the floor program failed");
            return;
        }
        pairs.add({p.seconds, p.cpuSeconds}, {f.seconds, f.cpuSeconds});
    }
    pairs.report(state);
    state.counters["floor_ms"] = 1000 * pairs.floor().wall / double(state.iterations());
    state.counters["ppde_print_ms"] = 1000 * pairs.ours().wall / double(state.iterations());
}
BENCHMARK(BM_ProcessSummaryRatio)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_ProcessPeakMemoryRatio(benchmark::State& state) {
    prepareEnvironment();
    double print = 0, floor = 0;
    for (auto _ : state) {
        Run f = run({kBin + "ppde_floor_qt", kPpd}, true);
        Run p = run({kBin + "ppde-print", "--headless", "--ppd", kPpd, "--ticket"}, true);
        if (!f.ok || !p.ok) {
            state.SkipWithError("ppde-print or the floor program failed");
            return;
        }
        floor = std::max(floor, f.peakKiB);
        print = std::max(print, p.peakKiB);
    }
    state.counters["ratio"] = print / floor;
    state.counters["floor_MiB"] = floor / 1024;
    state.counters["ppde_print_MiB"] = print / 1024;
}
BENCHMARK(BM_ProcessPeakMemoryRatio)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
