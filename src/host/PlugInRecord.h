#pragma once
// What a loader knows of one plug-in it tried to load: where it was found,
// how far loading got (found, loaded, initialised, or failed) and, when it
// failed, why. Loaders keep one record per plug-in so that tools can show
// every plug-in's state, not only the ones that work.
#include <string>

#include "foundation/Bundle.h"
#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "host/InterfaceContract.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT PlugInRecord {
public:
    enum class State { Found, Loaded, Initialised, Failed };

    // A plug-in found at `path` under the loader's name for it.
    PlugInRecord(std::string name, std::string path);

    // Opens the bundle's module, checks the interface version it declares
    // against the contract and finds its principal class's factory. The
    // factory when all of that holds (state Loaded); otherwise null, and the
    // record has failed with the reason. Nothing of the module is called
    // before its version is known to match.
    foundation::PrincipalFactory load(foundation::Bundle& bundle, const InterfaceContract& contract);
    // The principal object accepted its bundle and loader.
    void initialised();
    void fail(std::string reason);

    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }
    State state() const { return _state; }
    bool failed() const { return _state == State::Failed; }
    // Why loading failed ("FILE: why"); empty unless it did.
    const std::string& reason() const { return _reason; }
    // "found", "loaded", "initialised", "failed".
    static const char* stateName(State state);

private:
    std::string _name;
    std::string _path;
    State _state = State::Found;
    std::string _reason;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
