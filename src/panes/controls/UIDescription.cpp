/*
 * Finds a bundle's UI description file, parses it and answers lookups by control name.
 * pathForBundle() picks the file; forBundle() then parses it on each call, while the shared
 * functions keep parsed copies in a cache for the whole process. Both give an empty description
 * when the file can't be read, and readFile() alone hands the error back. Loading does not check
 * the single controls; formatErrors() does that on request.
 */
#include "panes/controls/UIDescription.h"

#include <filesystem>
#include <map>
#include <utility>

#include "foundation/FileStamp.h"
#include "foundation/Log.h"
#include "foundation/PropertyList.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

foundation::Result<UIDescription> UIDescription::readFile(const std::string& path) {
    auto v = foundation::PropertyList::readFile(path);
    if (!v) return foundation::Error{v.error()};
    if (!v->isDictionary()) return foundation::Error{path + ": the UI description is not a dictionary"};
    return UIDescription(std::move(*v->dictionary()));
}

std::string UIDescription::alternativePath(const std::string& bundlePath) {
    std::string path = bundlePath;
    // For "/A/Host.app/Contents/PlugIns/X.bundle" this leaves "/A/Host.app/", and the loop below
    // drops the last slash. A path without that part stands for the bundle itself.
    size_t cut = path.find("Contents/PlugIns");
    if (cut != std::string::npos) path = path.substr(0, cut);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    foundation::Bundle owner(path);
    const foundation::Value* pod = owner.info().find("NWPOD");
    if (!pod || !pod->isString() || pod->string()->empty()) return {};
    std::string candidate = owner.resourcesPath() + "/" + *pod->string() + ".plist";
    std::error_code ec;
    // With the error code argument a missing file does not throw but gives the empty path, and
    // pathForBundle() falls back to the bundle's own resource.
    return std::filesystem::is_regular_file(candidate, ec) ? candidate : std::string();
}

std::string UIDescription::pathForBundle(const foundation::Bundle& bundle) {
    std::string alt = alternativePath(bundle.path());
    return alt.empty() ? bundle.pathForResource("UI", "plist") : alt;
}

UIDescription UIDescription::forBundle(const foundation::Bundle& bundle) {
    std::string path = pathForBundle(bundle);
    if (path.empty()) return {};
    auto d = readFile(path);
    if (!d) {
        foundation::log("### " + d.error());
        return {};
    }
    return std::move(*d);
}

std::shared_ptr<const UIDescription> UIDescription::sharedForBundle(const foundation::Bundle& bundle) {
    return sharedForFile(pathForBundle(bundle));
}

std::shared_ptr<const UIDescription> UIDescription::sharedForFile(const std::string& path) {
    struct Entry {
        foundation::FileStamp stamp;
        std::shared_ptr<const UIDescription> description;
    };
    // Never destroyed: freeing the kept descriptions as the process exits is
    // work nobody needs.
    static auto& cache = *new std::map<std::string, Entry>;
    static const auto empty = std::make_shared<const UIDescription>();
    if (path.empty()) return empty;
    // The stamp is taken before the file is read. If the file changes in between, the older stamp
    // is kept and the next call parses again.
    const foundation::FileStamp stamp = foundation::fileStamp(path);
    if (!stamp.regular) return empty;
    auto it = cache.find(path);
    if (it != cache.end() && it->second.stamp == stamp) return it->second.description;
    auto d = readFile(path);
    if (!d) {
        foundation::log("### " + d.error());
        return empty;
    }
    auto shared = std::make_shared<const UIDescription>(std::move(*d));
    // Replacing an entry leaves earlier callers with the description they hold, since they share
    // its ownership. A failed read never gets here, so the next call tries again.
    cache[path] = {stamp, shared};
    return shared;
}

bool UIDescription::contains(const std::string& name) const { return find(name).has_value(); }

std::optional<ControlDescription> UIDescription::find(const std::string& name) const {
    const foundation::Value* v = root_.find(name);
    if (!v || !v->isDictionary()) return std::nullopt;
    return ControlDescription(*v->dictionary());
}

std::vector<std::string> UIDescription::formatErrors() const {
    std::vector<std::string> out;
    for (const auto& [name, v] : root_) {
        if (!v.isDictionary()) {
            out.push_back(name + ": not a dictionary");
            continue;
        }
        for (const auto& e : ControlDescription(*v.dictionary()).formatErrors()) out.push_back(name + ": " + e);
        // contains() also says no when the name's value is not a dictionary, so such a control is
        // reported both by itself and under a control that lists it.
        for (const auto& child : ControlDescription(*v.dictionary()).childNames(""))
            if (!contains(child)) out.push_back(name + ": child control \"" + child + "\" is not described");
    }
    return out;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
