#include "Pairs.h"

#include <algorithm>

namespace bench {

void Pairs::add(double ours, double floor) {
    ours_ += ours;
    floor_ += floor;
    ratios_.push_back(ours / floor);
}

void Pairs::add(Clock::duration ours, Clock::duration floor) {
    add(std::chrono::duration<double>(ours).count(), std::chrono::duration<double>(floor).count());
}

double Pairs::sumRatio() const { return ours_ / floor_; }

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
}

}  // namespace bench
