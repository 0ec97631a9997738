#pragma once
// A bundle folder: Contents/Info.plist, Contents/Resources (with <lang>.lproj
// folders), Contents/PlugIns and the shared object
// Contents/Linux/lib<CFBundleExecutable>.so, which exports
//   extern "C" foundation::PrincipalObject* PPDECreate_<NSPrincipalClass>();
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Result.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

// The base of every principal class a bundle's factory creates; users
// dynamic_cast it to the interface they expect.
class PPDE_EXPORT PrincipalObject {
public:
    virtual ~PrincipalObject();
};

using PrincipalFactory = PrincipalObject* (*)();

#define PPDE_PRINCIPAL_CLASS(ClassName, Expr)                                                    \
    extern "C" __attribute__((visibility("default"))) ::ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation::PrincipalObject* PPDECreate_##ClassName() { \
        return Expr;                                                                             \
    }

class PPDE_EXPORT Bundle {
public:
    // Opens the folder; a folder without a readable Contents/Info.plist still
    // answers its paths, with an empty information dictionary.
    explicit Bundle(std::string path);

    const std::string& path() const { return path_; }
    bool hasInfo() const { return hasInfo_; }
    const std::string& infoError() const { return infoError_; }
    const Dictionary& info() const { return info_; }
    const Value& infoValue(const std::string& key) const { return info_[key]; }
    std::string infoString(const std::string& key) const { return info_[key].stringOr(); }
    std::string identifier() const { return infoString("CFBundleIdentifier"); }

    std::string contentsPath() const;
    std::string resourcesPath() const;
    std::string plugInsPath() const;
    // Contents/Linux/lib<CFBundleExecutable>.so; empty when the entry is missing.
    std::string executablePath() const;

    // The .lproj folders of the resources, by language name ("en", "ja", "English").
    std::vector<std::string> localizations() const;
    // The .lproj name chosen for the preferred languages, else the development
    // region; empty when the bundle has neither.
    std::string preferredLocalization() const;
    // The file of the named string table in that .lproj; empty when there is
    // none. Worked out once per table while the preferred languages stay the
    // same: every text a pane shows asks for it.
    const std::string& stringTablePath(const std::string& table) const;

    // "name.type" from the chosen .lproj, then the resources folder, then the
    // development region's .lproj; empty when none. `type` may be empty.
    std::string pathForResource(const std::string& name, const std::string& type,
                                const std::string& subdirectory = "") const;
    // Every resource of the type in the resources folder (and subdirectory), sorted by name.
    std::vector<std::string> pathsForResources(const std::string& type, const std::string& subdirectory = "") const;

    // Opens the shared object and finds the principal class's factory.
    Result<PrincipalFactory> loadPrincipalFactory();
    void* handle() const { return handle_; }

    // The host application's own bundle, when it has one.
    static std::shared_ptr<Bundle> mainBundle();
    static void setMainBundle(std::shared_ptr<Bundle> b);

private:
    std::string lprojPath(const std::string& lproj) const;

    std::string path_;
    Dictionary info_;
    bool hasInfo_ = false;
    std::string infoError_;
    void* handle_ = nullptr;
    // The .lproj folders, listed once: lookups happen for every text and icon.
    mutable std::vector<std::string> localizations_;
    mutable bool localizationsListed_ = false;
    // Table name -> file, for the preferred languages they were chosen for.
    mutable std::vector<std::string> tablePathLanguages_;
    mutable std::map<std::string, std::string, std::less<>> tablePaths_;
};

// Maps the legacy .lproj names to language codes ("English" -> "en").
PPDE_EXPORT std::string languageCodeOfLocalization(const std::string& lproj);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
