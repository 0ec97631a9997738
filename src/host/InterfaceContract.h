#pragma once
// The contract between a loader and the modules it loads (the panel's module
// loaded by a print dialog, the pane plug-ins loaded by the pane plug-in
// manager). Both sides share C++ classes whose layout and virtual functions
// must agree; a module built against another version of them would call
// through the wrong table. So every module exports, as a plain C function,
// the version of the interface it was built against, and the loader reads
// it before it creates anything of the module.
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// One interface: the exported function's name, the version this build of
// the interface has, and a name for messages.
struct InterfaceContract {
    const char* symbol;
    int version;
    const char* what;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin

// Exports `int Symbol()` answering Version; used once per module through the
// interface's own macro (PPDE_PANE_PLUGIN_INTERFACE, PPDE_PDE_PLUGIN_INTERFACE).
#define PPDE_EXPORT_INTERFACE_VERSION(Symbol, Version) \
    extern "C" __attribute__((visibility("default"))) int Symbol() { return Version; }
