#pragma once
// The options a printer instance keeps for the job of a dialog: only what
// differs from the job that an instance without options gives, checked by
// restoring them as `-P QUEUE/NAME` does, so that the instance gives back
// exactly the same job and its lpoptions line stays short enough for libcups.
#include <string>

#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "host/PrintJob.h"

namespace ppdeprint {

class PrintDialog;

// `dialog` holds the saved job; `bundlePath` and `queue` make the fresh
// dialogs the defaults and the check are worked out in. The reason when the
// panel cannot be loaded or a restored job stays different.
ppde::foundation::Result<ComHALVERNV3ORDAK5ProductionPress_Plugin::PrintJob::Options> instanceOptionsFor(
    const PrintDialog& dialog, const std::string& bundlePath, const std::string& queue);

}  // namespace ppdeprint
