// Reads arbitrary bytes as a bundle's miscellaneous dictionary (the product
// information) and asks it everything the panel asks: the resource names,
// every per-product folder (created as the panel creates them) and the
// favorites in them, and a favorite saved there. Each folder must stay four
// names below its base folder, and nothing may be written anywhere else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "favorites/AppPreference.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
namespace fs = std::filesystem;
using ppde::AppPreference;

namespace {

const char kInfo[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
    "<key>CFBundleName</key><string>Fuzz</string></dict></plist>\n";

// <base>/HALVERN/<product>/<sub>/<kind>, with nothing that climbs out.
bool isProductFolder(const std::string& path, const std::string& base) {
    const fs::path normal = fs::path(path).lexically_normal();
    if (normal != fs::path(path) && normal.string() + "/" != path) return false;
    fs::path up = normal;
    for (int i = 0; i < 4; ++i) up = up.parent_path();
    return up == fs::path(base) && normal.parent_path().parent_path().parent_path().filename() == "HALVERN";
}

using Folders = std::vector<std::string> (AppPreference::*)(bool) const;

void checkFolders(const AppPreference& preference, Folders folders, const std::string& base) {
    // Asked without creating first: a folder outside its base is never made.
    for (const auto& path : (preference.*folders)(false))
        if (!isProductFolder(path, base)) std::abort();
    for (const auto& path : (preference.*folders)(true))
        if (!isProductFolder(path, base)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    foundation::setLogSink([](const std::string&) {});
    fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::instance();
    setenv("HOME", (scratch.path() + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch.path() + "/home/.config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (scratch.path() + "/etc/xdg").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::instance();
    scratch.clear();
    const std::string user = scratch.folder("home/.config");
    const std::string local = scratch.folder("etc/xdg");
    const std::string bundlePath = scratch.folder("Fuzz.plugin");
    scratch.write("Fuzz.plugin/Contents/Info.plist", kInfo);
    scratch.write("Fuzz.plugin/Contents/Resources/miscellaneous.plist",
                  std::string_view(reinterpret_cast<const char*>(data), size));

    AppPreference preference(std::make_shared<foundation::Bundle>(bundlePath));
    if (!preference.productInformation()) return 0;
    (void)preference.panesTreeFileNameWithAppName();
    (void)preference.ppdFileNameWithAppName();
    (void)preference.convertTableFileNameWithAppName();
    checkFolders(preference, &AppPreference::favoriteFolderPathArray, user);
    checkFolders(preference, &AppPreference::profileFolderPathArray, local);
    checkFolders(preference, &AppPreference::spotColorFolderPathArray, local);
    checkFolders(preference, &AppPreference::spotColorDataUserFolderPathArray, local);
    (void)preference.arrayForFavoritePath();

    const foundation::Dictionary options{{"ColorMode", "Gray"}};
    if (auto saved = preference.saveFavoriteOnFavoriteDirectory("Fuzz", std::string("comment"), &options))
        if (!isProductFolder(fs::path(*saved).parent_path().string(), user)) std::abort();
    return 0;
}
