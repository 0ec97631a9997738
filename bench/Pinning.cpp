/*
 * Restricts the calling process to a single processor, either a requested one or the one that
 * looks least busy. For the latter it reads the idle counters in /proc/stat twice, a short sleep
 * apart, and compares their growth. Failures come back as text in the result, whose processor
 * number then stays -1.
 */
#include "Pinning.h"

#include <sched.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace bench {

namespace {

// Idle time (idle + iowait, in clock ticks) of every processor, from /proc/stat.
std::map<int, long long> idleTicks() {
    std::map<int, long long> idle;
    std::ifstream in("/proc/stat");
    std::string line;
    while (std::getline(in, line)) {
        // Keeps "cpu0", "cpu1" and so on; the line of totals has a space after "cpu" and is passed
        // over.
        if (line.size() < 4 || line.compare(0, 3, "cpu") != 0 || line[3] < '0' || line[3] > '9') continue;
        std::istringstream fields(line.substr(3));
        int cpu = 0;
        long long user, nice, system, idleTime, iowait;
        if (fields >> cpu >> user >> nice >> system >> idleTime >> iowait) idle[cpu] = idleTime + iowait;
    }
    return idle;
}

// The allowed processor that was idle longest over a short look at the
// machine, since others share it; the highest-numbered allowed one when
// /proc/stat cannot tell (processor 0 usually takes more interrupts).
int idlestProcessor(const cpu_set_t& allowed) {
    // Stays -1 if no processor is allowed, which the caller checks before pinning.
    int chosen = -1;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) chosen = cpu;
    auto before = idleTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto after = idleTicks();
    long long most = -1;
    for (const auto& [cpu, ticks] : after) {
        if (!CPU_ISSET(cpu, &allowed) || !before.count(cpu)) continue;
        // The counters run from boot, so only their growth during the sleep tells how idle the
        // processor is now.
        long long idle = ticks - before[cpu];
        // The map runs in rising order, so on a tie the higher number wins.
        if (idle >= most) {
            most = idle;
            chosen = cpu;
        }
    }
    return chosen;
}

}  // namespace

Pinning pinToOneProcessor(const std::string& request) {
    Pinning result;
    if (request == "off") return result;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        result.error = "the processors this process may run on cannot be read";
        return result;
    }
    int cpu = -1;
    if (request.empty()) {
        cpu = idlestProcessor(allowed);
    } else {
        auto [end, ec] = std::from_chars(request.data(), request.data() + request.size(), cpu);
        // The whole text must be a number: "3x" stops before its end and is refused. The range is
        // checked before CPU_ISSET uses the number.
        if (ec != std::errc() || end != request.data() + request.size() || cpu < 0 || cpu >= CPU_SETSIZE ||
            !CPU_ISSET(cpu, &allowed)) {
            result.error = "\"" + request + "\" is not a processor this process may run on (nor \"off\")";
            return result;
        }
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (cpu < 0 || sched_setaffinity(0, sizeof one, &one) != 0) {
        result.error = "the process cannot be pinned to processor " + std::to_string(cpu);
        return result;
    }
    // Set only once the pinning has succeeded.
    result.cpu = cpu;
    return result;
}

}  // namespace bench
