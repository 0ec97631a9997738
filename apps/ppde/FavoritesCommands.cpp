// ppde favorite read | write | check, ppde favorites list, ppde profile read.
// libcups marks its PPD API deprecated; it is still the PPD reader of the
// printing system (the check reads the server data sets from the PPD).
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <cups/ppd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

#include "Command.h"
#include "host/PlugInBundlePath.h"
#include "host/PpdOpenFailure.h"
#include "favorites/AppPreference.h"
#include "favorites/FavoriteFile.h"
#include "favorites/FavoriteHealthCheck.h"
#include "foundation/LocalizedString.h"
#include "foundation/Preferences.h"
#include "foundation/PropertyList.h"
#include "foundation/SecretText.h"
#include "options/EncDec.h"
#include "options/PasswordEncoding.h"
#include "options/PrintOptionConverter.h"
#include "panes/controls/UIDescription.h"
#include "serverdata/ServerDataReader.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppdetool;
using foundation::Dictionary;
using foundation::Value;

namespace {

Value optionalText(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }

std::optional<foundation::Script> scriptNamed(const std::string& name) {
    using foundation::Script;
    static const std::map<std::string, Script> scripts = {
        {"roman", Script::Roman},
        {"japanese", Script::Japanese},
        {"traditional-chinese", Script::TraditionalChinese},
        {"korean", Script::Korean},
        {"simplified-chinese", Script::SimplifiedChinese},
        {"other", Script::Other},
    };
    auto it = scripts.find(name);
    if (it == scripts.end()) return std::nullopt;
    return it->second;
}

// The plug-in bundle whose product information names the folders: --bundle,
// else the one ppde-print would open.
foundation::Result<std::shared_ptr<foundation::Bundle>> plugInBundle(const Args& args) {
    return ppdetool::openBundle(args.value("--bundle", ppde::defaultPlugInBundlePath()));
}

}  // namespace

PPDE_COMMAND(favorite_read, "favorite read", "FILE") {
    Args args(words, {});
    if (!args.ok() || args.positional().size() != 1) return usage("favorite read", args.error());
    // Read here rather than by the file class, which keeps no reason: a
    // favorite that cannot be read is an error, not an empty favorite.
    auto bytes = foundation::readFileBytes(args.positional(0));
    if (!bytes) return fail(bytes.error());
    auto favorite = ppde::FavoriteFile::favoriteFileWithBytes(*bytes);
    if (favorite.version() < 0) return fail(args.positional(0) + ": not a favorite file");
    foundation::Dictionary out;
    out.set("version", favorite.version());
    out.set("iotType", favorite.iotType());
    out.set("encoding", favorite.encoding());
    out.set("comment", optionalText(favorite.comment()));
    out.set("options", favorite.options() ? Value(*favorite.options()) : Value());
    printJson(out);
    return 0;
}

// The tag keys that a convert table gives the password keywords, so that a
// favorite in the file's own (tag) form is recognised too.
static std::vector<std::string> passwordTagKeys(const std::string& libraryFolder) {
    std::vector<std::string> keys;
    auto table = foundation::PropertyList::readFile(libraryFolder + "/ConvertTable.plist");
    if (!table) return keys;
    for (const char* keyword : foundation::passwordKeywords())
        if (auto tag = table->dictionaryOr()[keyword].dictionaryOr().stringFor("tagKey"); !tag.empty()) keys.push_back(tag);
    return keys;
}

PPDE_COMMAND(favorite_write, "favorite write",
             "FILE [--comment TEXT] [--script roman|japanese|traditional-chinese|korean|simplified-chinese|other] "
             "[--library DIR] < OPTIONS.json") {
    Args args(words, {"--comment", "--script", "--library"});
    if (!args.ok() || args.positional().size() != 1) return usage("favorite write", args.error());
    foundation::Script script = foundation::Preferences::applicationScript();
    if (auto name = args.value("--script")) {
        auto named = scriptNamed(*name);
        if (!named) return usage("favorite write", "unknown script \"" + *name + "\"");
        script = *named;
    }
    auto options = readStandardInput();
    if (!options) return fail(options.error());
    if (!options->isDictionary()) return fail("<stdin>: the options must be a JSON object");
    for (const auto& [key, value] : *options->dictionary())
        if (!value.isString() && !value.isNumber())
            return fail("<stdin>: option \"" + key + "\" must be a text or a number");

    // Passwords are stored as the panel stores them: encoded with the bundle's key.
    Dictionary stored = *options->dictionary();
    const std::string library = args.value("--library", "");
    if (!library.empty() && ppde::loadEncDec(library) != 0) return fail(library + ": encoder not loaded");
    auto encoded = ppde::PasswordEncoding::encodeForStorage(
        stored, ppde::PasswordEncoding::passwordKeys(stored, library.empty() ? std::vector<std::string>{} : passwordTagKeys(library)));
    ppde::unloadEncDec();
    if (!encoded) return fail("<stdin>: " + encoded.error() + (library.empty() ? " (--library DIR)" : ""));

    ppde::FavoriteFile favorite;
    favorite.setOptions(stored);
    favorite.setComment(args.value("--comment"));
    if (auto written = favorite.writeToFile(args.positional(0), script); !written) return fail(written.error());
    return 0;
}

// What the favorite asks for that the printer's device and server lists (the
// data sets in its PPD) no longer offer: {"favorite", "unavailable": [...]}.
// A finding is no error: the command answers 0 whenever it could check.
PPDE_COMMAND(favorite_check, "favorite check", "FILE [--ppd PPD] [--bundle PLUGIN] [--languages LIST]") {
    Args args(words, {"--ppd", "--bundle", "--languages"});
    if (!args.ok() || args.positional().size() != 1) return usage("favorite check", args.error());
    applyLanguagesOption(args);
    auto opened = plugInBundle(args);
    if (!opened) return fail(opened.error());
    const std::shared_ptr<foundation::Bundle> bundle = *opened;
    const std::string path = args.positional(0);
    auto bytes = foundation::readFileBytes(path);
    if (!bytes) return fail(bytes.error());
    auto favorite = ppde::FavoriteFile::favoriteFileWithBytes(*bytes);
    if (favorite.version() < 0 || !favorite.options()) return fail(path + ": not a favorite file");

    // The options as the panel applies them: tag form to canonical to internal.
    ppde::SetNSBundleForLocalizedString(bundle);
    ppde::AppPreference preferences(bundle);
    auto table = preferences.convertTableFileNameWithAppName();
    if (!table) return fail(bundle->path() + ": the product information names no convert table");
    auto& converter = ppde::PrintOptionConverter::sharedInstance();
    converter.setConvertTableSource(ppde::PrintOptionConverter::bundleResourceSource(bundle, *table));
    Dictionary options = converter.toPpdKeywordFormat(favorite.options());
    ppde::PrintOptionConverter::convertToInternalPpdKeyword(options);

    std::string ppdPath = args.value("--ppd", "");
    if (ppdPath.empty()) {
        auto name = preferences.ppdFileNameWithAppName();
        ppdPath = name ? bundle->pathForResource(*name, "") : std::string();
        if (ppdPath.empty()) return fail(bundle->path() + ": the bundle has no PPD (--ppd PPD)");
    }
    std::unique_ptr<ppd_file_t, void (*)(ppd_file_t*)> ppd(ppdOpenFile(ppdPath.c_str()), ppdClose);
    if (!ppd) return fail(ppde::ppdOpenFailure(ppdPath));
    ppde::FavoriteHealthCheck check(
        [&](const std::string& name) { return ppde::ServerDataReader::sendCommand(ppd.get(), name); },
        ppde::UIDescription::forBundle(*bundle));
    printJson(Dictionary{{"favorite", Value(ppde::FavoriteFile::nameWithPath(path).value_or(path))},
                         {"unavailable", Value(ppde::FavoriteHealthCheck::toArray(check.check(options)))}});
    return 0;
}

PPDE_COMMAND(favorites_list, "favorites list", "[--bundle PLUGIN]   (default: $PPDE_BUNDLE, else the bundle beside the tools)") {
    Args args(words, {"--bundle"});
    if (!args.ok() || !args.positional().empty()) return usage("favorites list", args.error());
    auto bundle = plugInBundle(args);
    if (!bundle) return fail(bundle.error());
    ppde::AppPreference preferences(*bundle);
    const auto folders = preferences.favoriteFolderPathArray(false);
    if (folders.empty()) return fail((*bundle)->path() + ": no favorite folder (product information missing)");
    // The folder is named even while it does not exist yet: it is where the
    // panel saves the first favorite.
    foundation::Array paths;
    for (auto& path : preferences.arrayForFavoritePath()) paths.emplace_back(path);
    printJson(Dictionary{{"folder", Value(folders.front())}, {"favorites", Value(paths)}});
    return 0;
}

PPDE_COMMAND(profile_read, "profile read", "FILE") {
    Args args(words, {});
    if (!args.ok() || args.positional().size() != 1) return usage("profile read", args.error());
    auto profile = ppde::AppPreference::profileDictionaryWithContentsOfFile(args.positional(0));
    if (!profile) return fail(profile.error());
    if (profile->empty()) return fail(args.positional(0) + ": not a profile (no KEY=VALUE line)");
    printJson(*profile);
    return 0;
}
