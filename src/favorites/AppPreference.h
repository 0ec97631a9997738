#pragma once
// Where the per-product files live and which names and encodings they use:
// the product information of the plug-in bundle ("miscellaneous"), the
// favorite, profile and spot-colour folders, the favorite files in them,
// profile files, and whether the user works in Japanese.
//
// Folders follow the XDG layout: favorites below the user's configuration
// folder ($XDG_CONFIG_HOME, default ~/.config), the other kinds below the
// machine's (the first entry of $XDG_CONFIG_DIRS, default /etc/xdg), each as
// <base>/HALVERN/<productFolderName>/<subFolderName>/<kind>.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "foundation/TextEncoding.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class AppPreference {
public:
    static constexpr const char* kFavoriteKind = "favorite";
    static constexpr const char* kProfileKind = "profile";
    static constexpr const char* kSpotColorKind = "SpotColor";
    static constexpr const char* kSpotColorDataUserKind = "SpotColorDataUser";
    static constexpr const char* kMakerFolderName = "HALVERN";
    static constexpr const char* kProfileExtension = ".cps";
    // Profile files are a few lines; anything larger is not one.
    static constexpr uint64_t kMaxProfileBytes = 16u << 20;

    // An instance for the plug-in bundle (tests make their own).
    explicit AppPreference(std::shared_ptr<foundation::Bundle> bundle);

    // The one instance of the process, for the bundle given to setPlugInBundle.
    static AppPreference& sharedInstance();
    static void setPlugInBundle(std::shared_ptr<foundation::Bundle> bundle);
    const std::shared_ptr<foundation::Bundle>& bundle() const { return bundle_; }

    // The product information of the application (empty: the bundle's own
    // CFBundleName); none, with a log line, when it is missing.
    std::optional<foundation::Dictionary> productInformation(const std::string& appName = "") const;
    std::optional<std::string> panesTreeFileNameWithAppName(const std::string& appName = "") const;
    std::optional<std::string> ppdFileNameWithAppName(const std::string& appName = "") const;
    std::optional<std::string> convertTableFileNameWithAppName(const std::string& appName = "") const;

    // The one folder of each kind (created with mode 0775 when asked and
    // missing); empty when there is no base folder or no product information.
    std::vector<std::string> favoriteFolderPathArray(bool createIfNeed) const;
    std::vector<std::string> profileFolderPathArray(bool createIfNeed) const;
    std::vector<std::string> spotColorFolderPathArray(bool createIfNeed) const;
    std::vector<std::string> spotColorDataUserFolderPathArray(bool createIfNeed) const;
    std::vector<std::string> _subFolderPathArray(const std::string& kind, bool createIfNeed) const;

    // The favorite files of every favorite folder, each folder in directory order.
    std::vector<std::string> arrayForFavoritePath() const;
    // The visible ".pfj" (".cps") files of one folder, in directory order.
    static std::vector<std::string> _pathArrayForOneFavoriteFolder(const std::string& folder);
    static std::vector<std::string> _pathArrayForOneProfileFolder(const std::string& folder);

    // Writes a favorite into the favorite folder (replacing one of the same
    // name) and answers its path; the reason when it was not written: no
    // options, a name that could leave the folder, no folder, an option the
    // format cannot hold, or the system's error.
    foundation::Result<std::string> saveFavoriteOnFavoriteDirectory(const std::string& name,
                                                               const std::optional<std::string>& comment,
                                                               const foundation::Dictionary* content) const;

    // The key=value lines of a profile file (UTF-8, else code page 850).
    static foundation::Result<foundation::Dictionary> profileDictionaryWithContentsOfFile(const std::string& path);
    // The same for text already read; each line loses exactly its line ending.
    static foundation::Dictionary profileDictionaryWithText(std::string_view text);
    // The text of a profile file's bytes: UTF-8 when they are, else code page 850.
    static std::optional<std::string> _profileText(std::string_view bytes);

    // YES when the host's first preferred localisation is Japanese; decided once.
    bool isJapanesePreferred() const;

    static constexpr int32_t destinationIotType() { return 13; }
    static constexpr foundation::TextEncoding stringEncodingForServer() { return foundation::TextEncoding::UTF8; }

    // The user's configuration folder: $XDG_CONFIG_HOME when absolute, else
    // ~/.config; a sandbox's own folder (~/.var/app/<id>/config) leads back
    // to the user's ~/.config. None when no home is known.
    static std::optional<std::string> userPreferencesFolder();
    // The first absolute entry of $XDG_CONFIG_DIRS, else /etc/xdg.
    static std::optional<std::string> localPreferencesFolder();

private:
    std::optional<std::string> productText(const char* key, const std::string& appName) const;

    std::shared_ptr<foundation::Bundle> bundle_;
    mutable std::optional<bool> japanesePreferred_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
