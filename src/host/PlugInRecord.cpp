#include "host/PlugInRecord.h"

#include <dlfcn.h>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

PlugInRecord::PlugInRecord(std::string name, std::string path) : _name(std::move(name)), _path(std::move(path)) {}

foundation::PrincipalFactory PlugInRecord::load(foundation::Bundle& bundle, const InterfaceContract& contract) {
    auto factory = bundle.loadPrincipalFactory();
    if (!bundle.handle()) {  // no module, or one that does not open
        fail(factory.error());
        return nullptr;
    }
    // Only the version function is called before the version is known: a
    // module of another version gives that as its reason even when it lacks
    // the factory this loader looks for.
    using VersionFunction = int (*)();
    auto version = reinterpret_cast<VersionFunction>(dlsym(bundle.handle(), contract.symbol));
    if (!version) {
        fail(bundle.executablePath() + ": declares no " + contract.what + " interface version (" + contract.symbol + ")");
        return nullptr;
    }
    if (const int declared = version(); declared != contract.version) {
        fail(bundle.executablePath() + ": built for " + contract.what + " interface version " + std::to_string(declared) +
             "; this loader takes version " + std::to_string(contract.version));
        return nullptr;
    }
    if (!factory) {
        fail(factory.error());
        return nullptr;
    }
    _state = State::Loaded;
    return *factory;
}

void PlugInRecord::initialised() { _state = State::Initialised; }

void PlugInRecord::fail(std::string reason) {
    _state = State::Failed;
    _reason = std::move(reason);
}

const char* PlugInRecord::stateName(State state) {
    switch (state) {
    case State::Found: return "found";
    case State::Loaded: return "loaded";
    case State::Initialised: return "initialised";
    case State::Failed: return "failed";
    }
    return "failed";
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
