#pragma once
// The answers of the option store's checks of a change: the unrestorable
// check (go on or stop), the after-change check (accepted or refused) and the
// question before a change (allowed or not). They are plain ints because pane
// plug-ins receive them through the callback protocol.
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

constexpr int kCheckRefused = 0;
constexpr int kCheckPassed = 1;

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
