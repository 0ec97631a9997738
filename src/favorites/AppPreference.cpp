/*
 * Turns the plug-in bundle's product information and the user's environment into the paths and
 * texts the favorites code works with. The product name picks a dictionary in the bundle's plist;
 * two folder names from it, joined to a user or machine base folder, give the folder of each kind,
 * and listing and saving favorites start from that folder. Profile files take a separate path,
 * from bytes through decoded text to a dictionary, and need no instance. The bundle handed to
 * setPlugInBundle is shared process state that sharedInstance picks up on its next call, so it has
 * to be set before product lookups can succeed there.
 */
#include "favorites/AppPreference.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "favorites/FavoriteFile.h"
#include "foundation/Log.h"
#include "foundation/PathComponent.h"
#include "foundation/Preferences.h"
#include "foundation/PropertyList.h"
#include "foundation/SharedPropertyList.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace fs = std::filesystem;

namespace {

// The number the platform gave UTF-8, the first encoding a profile is read in.
constexpr int kUtf8EncodingNumber = 4;

// Held in a function so that it is constructed on first use, whatever the order in which other
// statics are initialised. The reference lets setPlugInBundle assign through it.
std::shared_ptr<foundation::Bundle>& sharedBundle() {
    static std::shared_ptr<foundation::Bundle> bundle;
    return bundle;
}

// An unset variable and an empty one give the same empty string, so callers test only for
// emptiness.
std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// $HOME wins; the account's entry is asked only when the variable is unset or empty, and an empty
// folder there counts as no home.
std::optional<std::string> homeFolder() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return std::string(pw->pw_dir);
    return std::nullopt;
}

// Creates every missing component of `path` with mode 0775, set explicitly
// so that the process's file-creation mask does not narrow it.
void createFolder(const std::string& path) {
    fs::path walked;
    // For "/a/b" the parts are "/", "a" and "b", so walked becomes "/", "/a" and "/a/b" in turn,
    // parents before children.
    for (const fs::path& part : fs::path(path)) {
        walked /= part;
        std::error_code ec;
        // Folders already there keep their mode; only those made here get the chmod.
        if (fs::is_directory(walked, ec)) continue;
        // A failure ends the walk without a report, since nothing below could be made either. The
        // caller learns of it when it uses the path.
        if (mkdir(walked.c_str(), 0775) != 0) return;
        chmod(walked.c_str(), 0775);
    }
}

// The names the folder's ".hidden" file marks invisible.
std::set<std::string> hiddenNames(const std::string& folder) {
    std::set<std::string> names;
    // A list that cannot be read hides nothing: the folder is then listed in full apart from dot
    // names.
    auto text = foundation::readFileBytes(folder + "/.hidden", 1u << 20);
    if (!text) return names;
    size_t at = 0;
    while (at <= text->size()) {
        size_t end = text->find('\n', at);
        // A last line without a newline still counts: for "a\nb" the second pass runs from 2 to 3,
        // then at becomes 4, past the size, and the loop ends.
        if (end == std::string::npos) end = text->size();
        std::string name = text->substr(at, end - at);
        if (!name.empty() && name.back() == '\r') name.pop_back();
        if (!name.empty()) names.insert(name);
        at = end + 1;
    }
    return names;
}

// The visible regular files of the folder whose names end in `extension`, in
// directory order. A listing error is logged when asked and ends the listing.
std::vector<std::string> listFolder(const std::string& folder, std::string_view extension, bool logErrors) {
    std::vector<std::string> paths;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // Read once before the loop, and not at all when the folder could not be opened.
    const std::set<std::string> hidden = ec ? std::set<std::string>() : hiddenNames(folder);
    // The error_code forms keep a failing directory read from throwing; the names gathered before
    // it are still returned.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // The length test has to come first: with a shorter name the unsigned subtraction would
        // wrap around. The comparison is case-sensitive, so "A.PFJ" is not listed for ".pfj".
        if (name.size() < extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        std::error_code statError;
        fs::file_status status = fs::status(it->path(), statError);  // follows links: a dangling one does not exist
        if (statError || !fs::exists(status) || fs::is_directory(status)) continue;
        if (hidden.count(name)) continue;
        paths.push_back(it->path().string());
    }
    // A folder that does not exist yet is the usual state before the first
    // favorite is saved: only a developer wants to hear of it.
    if (ec && logErrors) {
        const std::string line = "##### Fail to list \"" + folder + "\" (" + ec.message() + ")";
        if (ec == std::errc::no_such_file_or_directory) foundation::debugLog(line);
        else foundation::log(line);
    }
    return paths;
}

}  // namespace

AppPreference::AppPreference(std::shared_ptr<foundation::Bundle> bundle) : bundle_(std::move(bundle)) {}

AppPreference& AppPreference::sharedInstance() {
    static AppPreference instance(sharedBundle());
    // The static is constructed once, so a bundle set later is taken over here. The cached
    // language answer stays, as it does not depend on this bundle.
    if (instance.bundle_ != sharedBundle()) instance.bundle_ = sharedBundle();
    return instance;
}

void AppPreference::setPlugInBundle(std::shared_ptr<foundation::Bundle> bundle) { sharedBundle() = std::move(bundle); }

std::optional<foundation::Dictionary> AppPreference::productInformation(const std::string& appName) const {
    std::string name = appName;
    if (name.empty() && bundle_) name = bundle_->infoString("CFBundleName");
    if (!name.empty() && bundle_) {
        // Asked for a dozen times while a panel opens: read once and shared
        // while the file stays the same.
        std::string path = bundle_->pathForResource("miscellaneous", "plist");
        // A missing resource is turned into an error result so that it ends at the same log line
        // as an unreadable file or an absent product entry.
        if (auto root = path.empty() ? foundation::Result<std::shared_ptr<const foundation::Value>>(foundation::Error{"missing"})
                                     : foundation::SharedPropertyList::readFile(path)) {
            // Returned by value, since info points into the tree that root holds only within this
            // block.
            if (const foundation::Dictionary* info = (*root)->dictionaryOr()[name].dictionary()) return *info;
        }
    }
    foundation::log("##### fail to retrieve infomations dictionary");
    return std::nullopt;
}

std::optional<std::string> AppPreference::productText(const char* key, const std::string& appName) const {
    auto info = productInformation(appName);
    if (!info) return std::nullopt;
    // A value that is not a string counts as missing. The pointer leads into the local info, so
    // the text is copied out before that goes.
    const std::string* text = (*info)[key].string();
    if (!text) return std::nullopt;
    return *text;
}

std::optional<std::string> AppPreference::panesTreeFileNameWithAppName(const std::string& appName) const {
    return productText("panesTreeFileName", appName);
}

std::optional<std::string> AppPreference::ppdFileNameWithAppName(const std::string& appName) const {
    return productText("ppdFileName", appName);
}

std::optional<std::string> AppPreference::convertTableFileNameWithAppName(const std::string& appName) const {
    return productText("convertTableFileName", appName);
}

std::optional<std::string> AppPreference::userPreferencesFolder() {
    std::string config = environment("XDG_CONFIG_HOME");
    // A relative value is ignored, as the XDG rules ask, and handled like an unset one.
    if (config.empty() || config[0] != '/') {
        auto home = homeFolder();
        if (!home) return std::nullopt;
        return *home + "/.config";
    }
    // A sandboxed host's own folder lies below ~/.var/app/<id>/; its favorites
    // still belong in the user's folder.
    size_t sandbox = config.find("/.var/app/");
    // From "/home/u/.var/app/org.x/config" the part before the match is "/home/u", which gives
    // "/home/u/.config".
    if (sandbox != std::string::npos) return config.substr(0, sandbox) + "/.config";
    return config;
}

std::optional<std::string> AppPreference::localPreferencesFolder() {
    std::string dirs = environment("XDG_CONFIG_DIRS");
    size_t at = 0;
    while (at < dirs.size()) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        std::string entry = dirs.substr(at, end - at);
        // With "etc:/opt/xdg:/etc/xdg", "etc" is relative and skipped and "/opt/xdg" is the
        // answer; later entries are not looked at.
        if (!entry.empty() && entry[0] == '/') return entry;
        at = end + 1;
    }
    return std::string("/etc/xdg");
}

std::vector<std::string> AppPreference::_subFolderPathArray(const std::string& kind, bool createIfNeed) const {
    // Every kind but kFavoriteKind goes below the machine's folder, kSpotColorDataUserKind
    // included, in spite of its name.
    auto base = kind == kFavoriteKind ? userPreferencesFolder() : localPreferencesFolder();
    if (!base) return {};
    // The empty name makes both lookups use the bundle's CFBundleName, so the folders do not
    // depend on an application name chosen by a caller.
    auto product = productText("productFolderName", "");
    auto sub = productText("subFolderName", "");
    // Without product information there is no folder of this product to name.
    if (!product || !sub) return {};
    // Each name is one folder below the maker's: "../x" or an absolute path
    // would put the user's files anywhere.
    for (const auto& [key, name] : {std::pair{"productFolderName", &*product}, std::pair{"subFolderName", &*sub}})
        if (!foundation::isPathComponent(*name)) {
            foundation::log(std::string("##### invalid folder name in \"") + key + "\" of the product information");
            return {};
        }
    // An absolute part to the right of the slash operator would drop everything before it, which
    // is why the two names had to pass the check first.
    std::string path = (fs::path(*base) / kMakerFolderName / *product / *sub / kind).string();
    std::error_code ec;
    // The path is answered even when the folder could not be made, so a non-empty result is no
    // proof that the folder exists.
    if (createIfNeed && !fs::is_directory(path, ec)) createFolder(path);
    return {path};
}

std::vector<std::string> AppPreference::favoriteFolderPathArray(bool createIfNeed) const {
    return _subFolderPathArray(kFavoriteKind, createIfNeed);
}

std::vector<std::string> AppPreference::profileFolderPathArray(bool createIfNeed) const {
    return _subFolderPathArray(kProfileKind, createIfNeed);
}

std::vector<std::string> AppPreference::spotColorFolderPathArray(bool createIfNeed) const {
    return _subFolderPathArray(kSpotColorKind, createIfNeed);
}

std::vector<std::string> AppPreference::spotColorDataUserFolderPathArray(bool createIfNeed) const {
    return _subFolderPathArray(kSpotColorDataUserKind, createIfNeed);
}

std::vector<std::string> AppPreference::_pathArrayForOneFavoriteFolder(const std::string& folder) {
    return listFolder(folder, ".pfj", true);
}

std::vector<std::string> AppPreference::_pathArrayForOneProfileFolder(const std::string& folder) {
    return listFolder(folder, kProfileExtension, false);
}

std::vector<std::string> AppPreference::arrayForFavoritePath() const {
    std::vector<std::string> paths;
    // False, because merely listing favorites should not create their folder; a missing one just
    // gives no paths.
    for (const std::string& folder : favoriteFolderPathArray(false))
        for (std::string& path : _pathArrayForOneFavoriteFolder(folder)) paths.push_back(std::move(path));
    return paths;
}

foundation::Result<std::string> AppPreference::saveFavoriteOnFavoriteDirectory(const std::string& name,
                                                                               const std::optional<std::string>& comment,
                                                                               const foundation::Dictionary* content) const {
    // These checks come before the folder is requested with creation, so missing options or a
    // refused name leave no new folder behind.
    if (!content) return foundation::Error{"there are no options to save"};
    if (!foundation::isPathComponent(name)) return foundation::Error{"\"" + name + "\" cannot name a favorite file"};
    auto folders = favoriteFolderPathArray(true);
    if (folders.empty()) return foundation::Error{"there is no favorite folder"};
    auto path = FavoriteFile::pathWithName(name, folders.front());
    if (!path) return foundation::Error{"\"" + name + "\" cannot name a favorite file"};
    FavoriteFile favorite;
    favorite.setOptions(*content);
    favorite.setComment(comment);
    auto written = favorite.writeToFile(*path);
    if (!written) return foundation::Error{written.error()};
    return *path;
}

foundation::Dictionary AppPreference::profileDictionaryWithText(std::string_view text) {
    foundation::Dictionary profile;
    size_t at = 0;
    while (at < text.size()) {
        // CR, LF and the pair CR LF each end one line. In "a=1\r\nb=2" the line ends at 3 and the
        // pair moves at to 5; a lone CR or LF moves it by one.
        size_t end = text.find_first_of("\r\n", at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (end == std::string_view::npos) at = text.size();
        else at = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        // Only the first equals sign splits: "a=b=c" gives key "a" and value "b=c". "k=" keeps an
        // empty value, while "=v" and lines without the sign are skipped. Spaces are not trimmed
        // on either side.
        size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) continue;
        profile.set(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    }
    return profile;
}

std::optional<std::string> AppPreference::_profileText(std::string_view bytes) {
    // Plain ASCII is valid UTF-8 too, so the code page is used only for bytes that fail the test,
    // such as a lone 0x81.
    if (foundation::isValidUtf8(bytes)) return std::string(bytes);
    return foundation::decodeText(bytes, foundation::TextEncoding::DOSLatin1);
}

foundation::Result<foundation::Dictionary> AppPreference::profileDictionaryWithContentsOfFile(const std::string& path) {
    if (path.empty()) return foundation::Error{"no profile path"};
    std::error_code ec;
    if (!fs::exists(path, ec)) return foundation::Error{"File not found: " + path + " not found"};
    auto bytes = foundation::readFileBytes(path, kMaxProfileBytes);
    std::optional<std::string> text;
    // Settled before decoding, so the log tells a failed read, with the reader's own error, from
    // bytes that were read but gave no text.
    std::string firstError = bytes ? std::string("not valid UTF-8") : bytes.error();
    if (bytes) text = _profileText(*bytes);
    if (!text) {
        std::string line = "##### fail to read \"" + path + "\" (encoding=" + std::to_string(kUtf8EncodingNumber) +
                           ", error=" + firstError + ")";
        foundation::log(line);
        // Drops the five number signs and the space, 6 characters, that mark the log line; the
        // caller gets the rest.
        return foundation::Error{line.substr(6)};
    }
    return profileDictionaryWithText(*text);
}

bool AppPreference::isJapanesePreferred() const {
    // The answer is kept in a mutable member, which lets this const method store it; a later
    // change of language goes unnoticed by this instance.
    if (japanesePreferred_) return *japanesePreferred_;
    std::string first;
    if (auto host = foundation::Bundle::mainBundle()) first = host->preferredLocalization();
    if (first.empty()) {
        // The user's language list counts only when the host bundle names no localisation, so the
        // plug-in follows its host first.
        const auto& languages = foundation::Preferences::preferredLanguages();
        if (!languages.empty()) first = foundation::Preferences::baseLanguage(languages.front());
    }
    // Both the old language name and the short code are accepted, compared exactly. With no
    // language known at all, first is empty and the answer is false.
    japanesePreferred_ = first == "Japanese" || first == "ja";
    return *japanesePreferred_;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
