// The product's resources named by its miscellaneous.plist: the PPD, the
// convert table and the panes tree.
#include <cups/ppd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "LintChecks.h"
#include "foundation/PathComponent.h"
#include "foundation/PropertyList.h"
#include "options/PpdFile.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace fs = std::filesystem;
using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

namespace ppdetool::lint {

namespace {

// The libcups PPD API is deprecated but is the PPD reader of this system.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::string defaultChoice(const ppde::PpdFile& ppd, const std::string& keyword) {
    // ppdFindOption returns null for a keyword the PPD does not have. The empty string then tells
    // checkPpd that there is no default to compare.
    ppd_option_t* option = ppdFindOption(ppd.ppdFile(), keyword.c_str());
    return option ? option->defchoice : "";
}
#pragma GCC diagnostic pop

// `ui` is null when the panel's description could not be read; the supported keys are still
// checked against the PPD, and only the comparison of choices is left out.
void checkPpd(LintContext& lint, const std::string& path, const ppde::UIDescription* ui) {
    auto ppd = ppde::PpdFile::initWithContentsOfFile(path);
    if (!ppd) {
        lint.error(path, "", fs::exists(path) ? "libcups cannot open the PPD" : "missing");
        return;
    }
    std::string info = lint.main.contentsPath() + "/Info.plist";
    // These findings are filed under Info.plist and not the PPD, because the list that names the
    // options stands there.
    for (const Value& key : lint.main.infoValue("PMPPDKeysSupported").arrayOr())
        if (!ppd->isExists(key.stringOr()))
            lint.error(info, "PMPPDKeysSupported", "\"" + key.stringOr() + "\" is not an option of the PPD");
    if (!ui) return;
    // A control whose keyword is a PPD option marks its choices there: each must
    // exist, and the two defaults should agree (the host starts from the PPD's).
    for (const auto& [name, value] : ui->dictionary()) {
        ppde::ControlDescription d(value.dictionaryOr());
        // A keyword the PPD does not know is skipped without a finding, so a control may have an
        // option of its own that the PPD lacks.
        if (d.mainKeyword().empty() || !ppd->isExists(d.mainKeyword())) continue;
        for (auto& c : d.choices())
            if (!c.separator && !c.choice.empty() && !ppd->isExists(d.mainKeyword(), c.choice))
                lint.error(path, name,
                           "the PPD's option \"" + d.mainKeyword() + "\" lacks the choice \"" + c.choice + "\"");
        std::string ppdDefault = defaultChoice(*ppd, d.mainKeyword());
        auto own = d.defaultValue();
        // Compared only when both sides name a default. With "A4" in the description and "Letter"
        // in the PPD this warns; with either one empty it stays silent.
        if (own && !own->empty() && !ppdDefault.empty() && *own != ppdDefault)
            lint.warning(path, name, "default \"" + *own + "\" differs from the PPD's default \"" + ppdDefault + "\"");
    }
}

// A resource property list whose top is a dictionary; none, with the error
// reported, when it is missing, unreadable or of another kind.
std::optional<Value> readResourceDictionary(LintContext& lint, const std::string& path, const std::string& name) {
    // An empty path means that the resource lookup found nothing, so the error names the place in
    // the resources folder where the file would be.
    if (path.empty()) {
        lint.error(lint.main.resourcesPath() + "/" + name + ".plist", "", "missing");
        return std::nullopt;
    }
    auto list = foundation::PropertyList::readFile(path);
    // `list` is tested first because its value may be read only after a successful read, and its
    // error only after a failed one.
    if (!list || !list->isDictionary()) {
        lint.error(path, "", list ? "not a dictionary" : list.error());
        return std::nullopt;
    }
    return std::move(*list);
}

void checkConvertTable(LintContext& lint, const std::string& path, const std::string& name) {
    auto table = readResourceDictionary(lint, path, name);
    if (!table) return;
    std::map<std::string, std::string> tags;
    // Two rules hold across entries and items: a tag key belongs to one entry only, and a numbered
    // item closes its list.
    for (const auto& [key, entry] : table->dictionaryOr()) {
        const std::string& tag = entry.dictionaryOr().stringFor("tagKey");
        if (tag.empty()) {
            lint.error(path, key, "the entry has no tag key");
            continue;
        }
        // emplace keeps the first owner of a tag. If entries A, B and C share one, B and C are
        // each reported against A.
        if (auto [it, fresh] = tags.emplace(tag, key); !fresh)
            lint.error(path, key, "tag key \"" + tag + "\" is also the tag key of \"" + it->second + "\"");
        const Array& items = entry.dictionaryOr()["items"].arrayOr();
        for (size_t i = 0; i < items.size(); ++i) {
            const Dictionary& item = items[i].dictionaryOr();
            const std::string& kw = item.stringFor("optionKeyword");
            if (!item.contains("optionKeyword") || !item.contains("tagValue"))
                lint.error(path, key, "item " + std::to_string(i) + " needs \"optionKeyword\" and \"tagValue\"");
            else if (kw.size() >= 2 && kw.compare(kw.size() - 2, 2, "%d") == 0 && i + 1 != items.size())
                lint.error(path, key, "the numbered item \"" + kw + "\" must come last: it matches every number");
        }
    }
}

void checkPanesTree(LintContext& lint, const std::string& path, const std::string& name) {
    auto tree = readResourceDictionary(lint, path, name);
    if (!tree) return;
    auto checkBundle = [&](const std::string& item, const std::string& bundleName) {
        // The part before "+" names the plug-in's folder: "Page+Front" looks for Page.bundle.
        // Without a "+", find gives npos and substr keeps the whole name.
        std::string plugin = bundleName.substr(0, bundleName.find('+'));
        if (!fs::exists(lint.main.plugInsPath() + "/" + plugin + ".bundle"))
            lint.error(path, item, "the pane plug-in \"" + plugin + "\" is not in Contents/PlugIns");
    };
    // A std::function, because the lambda has to call itself by name for the child items.
    std::function<void(const Dictionary&)> walk = [&](const Dictionary& node) {
        const std::string& item = node.stringFor("itemName");
        if (!node.stringFor("bundleName").empty()) checkBundle(item, node.stringFor("bundleName"));
        // The value under "mainKeyword" is a plain keyword; under other keys it is read as a
        // dictionary that may name a further plug-in bundle.
        for (const auto& [key, dep] : node["dependency"].dictionaryOr()) {
            if (key == "mainKeyword") {
                // The set is empty when no panel description was read, and checking against it
                // would then report every dependency. It holds the panel's keywords here, since
                // checkPlugInDescription puts them back after each pane.
                if (!lint.keywords.empty() && !lint.keywords.count(dep.stringOr()))
                    lint.error(path, item,
                               "\"dependency\" names the keyword \"" + dep.stringOr() + "\" that no control has");
            } else if (!dep.dictionaryOr().stringFor("bundleName").empty()) {
                checkBundle(item, dep.dictionaryOr().stringFor("bundleName"));
            }
        }
        for (const Value& child : node["items"].arrayOr()) walk(child.dictionaryOr());
    };
    walk(tree->dictionaryOr());
}

}  // namespace

// Each step needs the one before: the file, then the entry for this bundle, then the names in it.
// The first two end the check when they fail, while a missing name is reported and the rest goes
// on.
void checkProductResources(LintContext& lint, const ppde::UIDescription* ui) {
    std::string miscFile = lint.main.pathForResource("miscellaneous", "plist");
    if (miscFile.empty()) {
        lint.error(lint.main.resourcesPath() + "/miscellaneous.plist", "", "missing");
        return;
    }
    auto misc = foundation::PropertyList::readFile(miscFile);
    Dictionary info;
    // The product entry is looked up by CFBundleName. A file that cannot be read leaves `info`
    // empty, and so ends in the same error as an absent entry.
    if (misc) info = misc->dictionaryOr()[lint.main.infoString("CFBundleName")].dictionaryOr();
    if (info.empty()) {
        lint.error(miscFile, lint.main.infoString("CFBundleName"), "no product information for the bundle's CFBundleName");
        return;
    }
    for (const char* key : {"panesTreeFileName", "ppdFileName", "convertTableFileName", "productFolderName", "subFolderName"})
        if (info.stringFor(key).empty()) lint.error(miscFile, key, "missing");
    // The folder names are joined below the user's configuration folder.
    for (const char* key : {"productFolderName", "subFolderName"})
        if (!info.stringFor(key).empty() && !foundation::isPathComponent(info.stringFor(key)))
            lint.error(miscFile, key, "must be one folder name (no \"/\", not \".\" or \"..\")");
    // The PPD's name is joined as it stands, so it must carry its own extension; the two names
    // below are looked up with "plist" given separately.
    checkPpd(lint, lint.main.resourcesPath() + "/" + info.stringFor("ppdFileName"), ui);
    checkConvertTable(lint, lint.main.pathForResource(info.stringFor("convertTableFileName"), "plist"),
                      info.stringFor("convertTableFileName"));
    checkPanesTree(lint, lint.main.pathForResource(info.stringFor("panesTreeFileName"), "plist"),
                   info.stringFor("panesTreeFileName"));
}

}  // namespace ppdetool::lint
