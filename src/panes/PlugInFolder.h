#pragma once
// The pane plug-in bundles below a plug-in folder. A print dialog makes a new
// panel, and so walks the folder again, every time it opens; the walk of a
// folder is kept with the stamp of every folder it listed, and is walked
// again as soon as any of them changed. A walk among folders changed in the
// last few seconds is not kept, as their times could miss a change.
#include <filesystem>
#include <vector>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::PlugInFolder {

// Every entry named "*.bundle" at every level below `folder`, going into
// folders (bundles too) but not through links to them, in name order. A
// folder that cannot be read ends the walk with what was found before it;
// such a walk is not kept.
std::vector<std::filesystem::path> bundlesBelow(const std::filesystem::path& folder);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::PlugInFolder
