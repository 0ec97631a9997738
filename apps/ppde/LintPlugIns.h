#pragma once
// `ppde lint`'s report of the plug-ins: the bundle's own module, loaded as a
// print dialog loads it, and every pane plug-in, loaded as the panel loads
// them, each with the state its loader reached.
#include <string>
#include <vector>

namespace ppdetool {

struct PlugInState {
    std::string file;   // the module or bundle, relative to the checked bundle
    std::string name;   // the loader's name for it ("Page+Front")
    std::string state;  // "initialised", ..., or "failed: REASON"
    bool failed = false;
};

std::vector<PlugInState> plugInStates(const std::string& bundlePath);

}  // namespace ppdetool
