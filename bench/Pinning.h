#pragma once
// Pinning the benchmark process to one processor, so that both sides of every
// ratio's pairs run on the same core, with the same caches, and the programs
// the process spawns inherit the same core.
#include <string>

namespace bench {

struct Pinning {
    int cpu = -1;       // the processor pinned to; -1 when not pinned
    std::string error;  // why the requested pinning cannot be made
};

// Pins the calling process (and every thread and child it makes later) as
// `request` asks: empty for the idlest processor it may run on, "off" for no
// pinning, or a processor number.
Pinning pinToOneProcessor(const std::string& request);

}  // namespace bench
