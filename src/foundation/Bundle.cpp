/*
 * Reads a bundle folder's information dictionary, finds its resources in the language that suits
 * the user and loads its shared object. The constructor reads Info.plist once, and the executable,
 * principal class and development region are later looked up in that dictionary. Resource and
 * string table lookups go through preferredLocalization(), which matches the preferred languages
 * against the .lproj folders. The folder list is kept for the life of the object, the table paths
 * until the preferred languages change.
 */
#include "foundation/Bundle.h"

#include <dirent.h>
#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "foundation/Preferences.h"
#include "foundation/PropertyList.h"
#include "foundation/SharedPropertyList.h"

namespace fs = std::filesystem;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

// Defined here, out of line, so that the vtable and type information are emitted in this one
// library; the dynamic_cast on objects from loaded bundles relies on a shared type.
PrincipalObject::~PrincipalObject() = default;

namespace {
struct LegacyName { const char* legacy; const char* code; };
const LegacyName kLegacy[] = {{"English", "en"}, {"Japanese", "ja"}, {"German", "de"}, {"French", "fr"},
                              {"Italian", "it"}, {"Spanish", "es"}, {"Dutch", "nl"}};

// The error_code overload reports a missing or unreadable path as false instead of throwing.
bool isFile(const std::string& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}
}  // namespace

std::string languageCodeOfLocalization(const std::string& lproj) {
    for (const auto& l : kLegacy)
        if (lproj == l.legacy) return l.code;
    return lproj;
}

// Trailing slashes go first, so "/a/b//" becomes "/a/b" while "/" stays. Failure to read the
// information does not throw: infoError_ gets the reason and hasInfo_ stays false.
Bundle::Bundle(std::string path) : path_(std::move(path)) {
    while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
    std::string infoPath = contentsPath() + "/Info.plist";
    if (!isFile(infoPath)) {
        infoError_ = infoPath + ": no such file";
        return;
    }
    // Shared: the same Info.plist is met by many bundles made for one panel.
    auto info = SharedPropertyList::readFile(infoPath);
    if (!info) {
        infoError_ = info.error();
        return;
    }
    if (const Dictionary* d = (*info)->dictionary()) {
        info_ = *d;
        hasInfo_ = true;
    } else {
        infoError_ = infoPath + ": root is not a dictionary";
    }
}

std::string Bundle::contentsPath() const { return path_ + "/Contents"; }
std::string Bundle::resourcesPath() const { return contentsPath() + "/Resources"; }
std::string Bundle::plugInsPath() const { return contentsPath() + "/PlugIns"; }

std::string Bundle::executablePath() const {
    std::string exe = infoString("CFBundleExecutable");
    if (exe.empty()) return {};
    // "Panel" gives Contents/Linux/libPanel.so; whether the file exists is not checked here.
    return contentsPath() + "/Linux/lib" + exe + ".so";
}

// Read with readdir rather than a directory iterator: the iterator makes a
// path object (and its parsed components) for every entry, which costs ten
// times as much, and each bundle of a panel lists its folder.
std::vector<std::string> Bundle::localizations() const {
    // A flag of its own, as an empty list is a valid answer that should not be listed again.
    // Folders added later are not noticed by this object.
    if (localizationsListed_) return localizations_;
    std::vector<std::string> out;
    if (DIR* dir = ::opendir(resourcesPath().c_str())) {
        static constexpr std::string_view kSuffix = ".lproj";
        while (const dirent* e = ::readdir(dir)) {
            // "NAME.lproj" with a NAME of at least one character, as the
            // extension and the stem of the entry's path give it.
            const std::string_view name = e->d_name;
            // "en.lproj" has 8 characters against 6 for the suffix and yields "en"; a bare
            // ".lproj" fails the size test.
            if (name.size() > kSuffix.size() && name.ends_with(kSuffix))
                out.emplace_back(name.substr(0, name.size() - kSuffix.size()));
        }
        ::closedir(dir);
    }
    // readdir gives no fixed order; sorting makes the choice repeatable when several folders map
    // to one code.
    std::sort(out.begin(), out.end());
    localizations_ = out;
    localizationsListed_ = true;
    return out;
}

std::string Bundle::preferredLocalization() const {
    const auto have = localizations();
    // An exact folder name wins over a legacy one: for "en" a folder "en" is taken before
    // "English". The folder's own name is returned, since paths are built from it.
    auto findCode = [&](const std::string& code) -> std::string {
        for (const auto& l : have)
            if (l == code) return l;
        for (const auto& l : have)
            if (languageCodeOfLocalization(l) == code) return l;
        return {};
    };
    std::string chosen;
    for (const auto& lang : Preferences::preferredLanguages()) {
        chosen = findCode(lang);
        // The base language is tried before the next preferred one, so the user's order of
        // languages outweighs an exact match further down.
        if (chosen.empty()) chosen = findCode(Preferences::baseLanguage(lang));
        if (!chosen.empty()) break;
    }
    if (chosen.empty()) {
        std::string dev = infoString("CFBundleDevelopmentRegion");
        if (!dev.empty()) {
            chosen = findCode(dev);
            // Covers a region written in the legacy way: "English" with only an "en" folder fails
            // above and is found here as "en".
            if (chosen.empty()) chosen = findCode(languageCodeOfLocalization(dev));
        }
    }
    return chosen;
}

const std::string& Bundle::stringTablePath(const std::string& table) const {
    const auto& languages = Preferences::preferredLanguages();
    // Cached paths belong to the languages they were chosen for, so a change drops them all.
    // References returned earlier end with them; adding further tables leaves them valid, as map
    // nodes do not move.
    if (languages != tablePathLanguages_) {
        tablePaths_.clear();
        tablePathLanguages_ = languages;
    }
    auto it = tablePaths_.find(table);
    if (it == tablePaths_.end()) {
        const std::string lproj = preferredLocalization();
        // An empty path is cached as well, so a bundle without a suitable language is not searched
        // again. The file itself is not checked for.
        it = tablePaths_.emplace(table, lproj.empty() ? std::string() : lprojPath(lproj) + "/" + table + ".strings").first;
    }
    return it->second;
}

std::string Bundle::lprojPath(const std::string& lproj) const { return resourcesPath() + "/" + lproj + ".lproj"; }

std::string Bundle::pathForResource(const std::string& name, const std::string& type,
                                    const std::string& subdirectory) const {
    if (name.empty()) return {};
    std::string file = type.empty() ? name : name + "." + type;
    std::string sub = subdirectory.empty() ? "" : subdirectory + "/";
    std::vector<std::string> candidates;
    std::string lproj = preferredLocalization();
    if (!lproj.empty()) candidates.push_back(lprojPath(lproj) + "/" + sub + file);
    candidates.push_back(resourcesPath() + "/" + sub + file);
    std::string dev = infoString("CFBundleDevelopmentRegion");
    // Skipped when the development region is the chosen language, whose folder is already first in
    // the list.
    if (!dev.empty() && dev != lproj) candidates.push_back(lprojPath(dev) + "/" + sub + file);
    for (const auto& c : candidates)
        if (isFile(c)) return c;
    return {};
}

std::vector<std::string> Bundle::pathsForResources(const std::string& type, const std::string& subdirectory) const {
    std::vector<std::string> out;
    std::string dir = resourcesPath() + (subdirectory.empty() ? "" : "/" + subdirectory);
    std::error_code ec;
    // With the error_code a missing folder gives an empty range, and so an empty result.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file()) continue;
        // extension() includes the dot, hence "." before the type; an empty type takes every
        // regular file.
        if (type.empty() || e.path().extension() == "." + type) out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

Result<PrincipalFactory> Bundle::loadPrincipalFactory() {
    std::string exe = executablePath();
    if (exe.empty()) return Error{path_ + ": no CFBundleExecutable"};
    std::string cls = infoString("NSPrincipalClass");
    if (cls.empty()) return Error{path_ + ": no NSPrincipalClass"};
    // The handle is kept after the first success, so a later call, even after a missing factory,
    // only looks up the symbol.
    if (!handle_) {
        // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL
        // keeps one bundle's symbols from serving libraries loaded after it.
        handle_ = dlopen(exe.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = dlerror();
            return Error{exe + ": " + (why ? why : "cannot be opened")};
        }
    }
    // Must match the name PPDE_PRINCIPAL_CLASS exports, which is extern "C" and so not mangled.
    std::string symbol = "PPDECreate_" + cls;
    void* f = dlsym(handle_, symbol.c_str());
    if (!f) return Error{exe + ": no factory " + symbol};
    return reinterpret_cast<PrincipalFactory>(f);
}

namespace {
// A static inside the function is made on first use, so other static initialisers may call this in
// any order.
std::shared_ptr<Bundle>& mainBundleRef() {
    static std::shared_ptr<Bundle> b;
    return b;
}
}  // namespace

// Returns an owner of its own, so the bundle stays alive for the caller if setMainBundle replaces
// it.
std::shared_ptr<Bundle> Bundle::mainBundle() { return mainBundleRef(); }
void Bundle::setMainBundle(std::shared_ptr<Bundle> b) { mainBundleRef() = std::move(b); }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
