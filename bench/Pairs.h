#pragma once
// The two sides of a ratio benchmark, timed in pairs one after the other:
// their sums, whose quotient is a benchmark's "ratio", and the median of the
// pairs' own ratios, which one pair slowed by the machine's other work (or
// by a first use) cannot move far.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

class Pairs {
public:
    using Clock = std::chrono::steady_clock;

    // One pair: the time (or any cost) of our side and of the floor's.
    void add(double ours, double floor);
    void add(Clock::duration ours, Clock::duration floor);

    double ours() const { return ours_; }
    double floor() const { return floor_; }
    // Our sum over the floor's.
    double sumRatio() const;
    // The median of every pair's ours over floor (the mean of the middle two
    // when the number of pairs is even).
    double medianRatio() const;

    // Sets the counters `name` (the sum ratio) and `name`_median.
    void report(benchmark::State& state, const std::string& name = "ratio") const;

private:
    double ours_ = 0, floor_ = 0;
    std::vector<double> ratios_;
};

}  // namespace bench
