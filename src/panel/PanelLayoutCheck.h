#pragma once
// Renders every window of a product's panel offscreen, as a person opens
// them, and checks each one with the toolkit's layout check: the main pane,
// both tray dialogs, each pane of the detailed settings window in the tab and
// in the tree style, the about panel, and the save-favorite, job-name and
// favorites dialogs. The language is the process's
// preferred one; `ppde lint --render` runs this once per language.
#include <string>
#include <vector>

#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "toolkit/LayoutCheck.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

struct PanelLayoutCheckOptions {
    std::string bundlePath;   // the panel's plug-in bundle
    std::string ppdPath;      // the queue's PPD; empty: the first PPD among the bundle's resources
    std::string picturesDir;  // when set, a PNG of every window checked: <language>-<window>.png
    toolkit::LayoutLimits limits;
};

struct PanelLayoutProblem {
    std::string window;  // "main pane", "detailed settings, tabs: Finishing", ...
    toolkit::LayoutProblem problem;
};

// The problems found, each once; an error when the panel cannot be built or
// a picture cannot be written.
foundation::Result<std::vector<PanelLayoutProblem>> checkPanelLayout(const PanelLayoutCheckOptions& options);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
