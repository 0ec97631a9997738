// The panel's bundle, its pane plug-ins and their information dictionaries.
#include <algorithm>
#include <filesystem>

#include "LintChecks.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace fs = std::filesystem;
using foundation::Bundle;

namespace ppdetool::lint {

// Fills both lists that later checks walk, so it has to run before them. The first entry of
// `bundles` is a second Bundle object on the same path as `lint.main`.
void loadBundles(LintContext& lint) {
    lint.bundles.push_back(std::make_shared<Bundle>(lint.main.path()));
    std::error_code ec;
    // With `ec`, a missing PlugIns folder gives an empty range instead of an exception. The walk
    // is recursive, so a bundle nested inside another is found too.
    for (auto& e : fs::recursive_directory_iterator(lint.main.plugInsPath(), ec)) {
        if (e.is_directory() && e.path().extension() == ".bundle") {
            auto b = std::make_shared<Bundle>(e.path().string());
            lint.plugins.push_back(b);
            lint.bundles.push_back(b);
        }
    }
    // Directory order is unspecified, so sorting gives findings made from `plugins` a stable
    // order; `bundles` keeps the order of the walk.
    std::sort(lint.plugins.begin(), lint.plugins.end(), [](auto& a, auto& b) { return a->path() < b->path(); });
}

void checkInfo(LintContext& lint) {
    std::string info = lint.main.contentsPath() + "/Info.plist";
    for (const char* key : {"CFBundleName", "CFBundleExecutable", "NSPrincipalClass", "CFBundleDevelopmentRegion",
                            "CFBundleShortVersionString", "CFBundleVersion", "NWBuildVersion", "NWPOD"})
        if (lint.main.infoString(key).empty()) lint.error(info, key, "missing");
    for (auto& b : lint.plugins) {
        std::string file = b->contentsPath() + "/Info.plist";
        // Without an information dictionary each of the four keys below would be reported; one
        // finding for the file replaces them.
        if (!b->hasInfo()) {
            lint.error(file, "", "missing");
            continue;
        }
        for (const char* key : {"CFBundleName", "CFBundleExecutable", "NSPrincipalClass", "CFBundleDevelopmentRegion"})
            if (b->infoString(key).empty()) lint.error(file, key, "missing");
    }
}

// Each failure is reported here, so on nullopt the caller only has to skip the checks that need a
// description.
std::optional<ppde::UIDescription> readPanelDescription(LintContext& lint, const std::string& path) {
    if (path.empty() || !fs::exists(path)) {
        lint.error(lint.main.resourcesPath(), "", "no UI description (NWPOD \"" + lint.main.infoString("NWPOD") + "\")");
        return std::nullopt;
    }
    auto ui = ppde::UIDescription::readFile(path);
    if (!ui) {
        lint.error(path, "", ui.error());
        return std::nullopt;
    }
    return *ui;
}

}  // namespace ppdetool::lint
