#pragma once
// The two sides of a ratio benchmark, timed in pairs one after the other:
// their sums, whose quotient is a benchmark's "ratio", the median of the
// pairs' own ratios, which one pair slowed by the machine's other work (or by
// a first use) cannot move far, and the same sums in processor time, which
// time spent waiting for the processor while other programs ran cannot move.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

// What one side of a pair cost: wall time and the processor time it used,
// in seconds.
struct Cost {
    double wall = 0;
    double cpu = 0;
    Cost operator/(double n) const { return {wall / n, cpu / n}; }
};

// A point in wall time and in this process's processor time.
struct Instant {
    std::chrono::steady_clock::time_point wall;
    double cpu = 0;
    static Instant now();
};
Cost operator-(const Instant& later, const Instant& earlier);

class Pairs {
public:
    // One pair: the cost of our side and of the floor's.
    void add(const Cost& ours, const Cost& floor);

    const Cost& ours() const { return ours_; }
    const Cost& floor() const { return floor_; }
    // Our sum of wall times over the floor's.
    double sumRatio() const;
    // The median of every pair's ours over floor in wall time (the mean of
    // the middle two when the number of pairs is even).
    double medianRatio() const;
    // Our sum of processor times over the floor's.
    double cpuRatio() const;

    // Sets the counters `name` (the sum ratio), `name`_median and `name`_cpu.
    void report(benchmark::State& state, const std::string& name = "ratio") const;

private:
    Cost ours_, floor_;
    std::vector<double> ratios_;
};

}  // namespace bench
