#pragma once
// Pictures of windows: the one place that turns a window into a PNG file, for
// ppde-print's --screenshot, the detailed script's `screenshot` and the
// layout pictures of `ppde lint --render`.
#include <string>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"

class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

// Draws the window as a person sees it and writes it as a PNG file. A window
// that is not shown (a scripted modal run shows none) is shown for the
// picture, so that its layouts run, and hidden again afterwards.
// An error "PATH: reason" when there is no window or the file cannot be written.
PPDE_EXPORT foundation::Result<bool> writeWindowPicture(QWidget* window, const std::string& path);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
