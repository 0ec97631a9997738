/*
 * Reads wall and processor clocks together, turns two readings into a cost in seconds, and gathers
 * pairs of costs into sums and single ratios from which the reported figures are worked out.
 */
#include "Pairs.h"

#include <time.h>

#include <algorithm>

namespace bench {

Instant Instant::now() {
    Instant i;
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    i.cpu = double(cpu.tv_sec) + double(cpu.tv_nsec) / 1e9;
    i.wall = std::chrono::steady_clock::now();
    return i;
}

Cost operator-(const Instant& later, const Instant& earlier) {
    return {std::chrono::duration<double>(later.wall - earlier.wall).count(), later.cpu - earlier.cpu};
}

void Pairs::add(const Cost& ours, const Cost& floor) {
    ours_.wall += ours.wall;
    ours_.cpu += ours.cpu;
    floor_.wall += floor.wall;
    floor_.cpu += floor.cpu;
    ratios_.push_back(ours.wall / floor.wall);
}

double Pairs::sumRatio() const { return ours_.wall / floor_.wall; }

double Pairs::cpuRatio() const { return ours_.cpu / floor_.cpu; }

// Sorts a copy, so the pairs keep their order. With pairs 10/5 and 2/2 the median is (1 + 2) / 2 =
// 1.5, while sumRatio gives 12 / 7, about 1.71.
double Pairs::medianRatio() const {
    if (ratios_.empty()) return 0;
    std::vector<double> sorted = ratios_;
    std::sort(sorted.begin(), sorted.end());
    size_t middle = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

void Pairs::report(benchmark::State& state, const std::string& name) const {
    state.counters[name] = sumRatio();
    state.counters[name + "_median"] = medianRatio();
    state.counters[name + "_cpu"] = cpuRatio();
}

}  // namespace bench
