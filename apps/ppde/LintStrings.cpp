// String tables: every text key of the descriptions has a text in each
// language, and every table of the development region is complete in the
// other languages.
#include <filesystem>
#include <set>

#include "LintChecks.h"
#include "foundation/PropertyList.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace fs = std::filesystem;
using foundation::Bundle;
using foundation::Dictionary;

namespace ppdetool::lint {

void checkTexts(LintContext& lint, const ppde::UIDescription& ui, const Bundle& bundle) {
    auto langs = bundle.localizations();
    // A bundle without localizations has no tables to compare, so nothing is reported.
    if (langs.empty()) return;
    for (const auto& lproj : langs) {
        std::string table = bundle.resourcesPath() + "/" + lproj + ".lproj/UI.strings";
        // Tested before reading so that an absent table gets its own message and not a read error.
        if (!fs::exists(table)) {
            lint.error(table, "", "missing: the descriptions' texts have no table in this language");
            continue;
        }
        auto read = foundation::PropertyList::readFile(table);
        if (!read || !read->isDictionary()) {
            lint.error(table, "", read ? "not a dictionary" : read.error());
            continue;
        }
        const Dictionary& texts = read->dictionaryOr();
        // Fresh for each language: a key shared by several controls is reported once per table,
        // under the first control that uses it.
        std::set<std::string> reported;
        for (const auto& [name, value] : ui.dictionary())
            for (const auto& key : ppde::ControlDescription(value.dictionaryOr()).localisableKeys())
                if (!texts.contains(key) && reported.insert(key).second)
                    lint.error(table, name, "no text for \"" + key + "\"");
    }
}

void checkTablesAgree(LintContext& lint, const Bundle& bundle) {
    std::string dev = bundle.infoString("CFBundleDevelopmentRegion");
    // Without a development region there is no table to measure the others against.
    if (dev.empty()) return;
    std::string devDir = bundle.resourcesPath() + "/" + dev + ".lproj";
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty loop instead of an exception.
    for (auto& t : fs::directory_iterator(devDir, ec)) {
        if (t.path().extension() != ".strings") continue;
        auto reference = foundation::PropertyList::readFile(t.path().string());
        // An unreadable reference is one error of its own; comparing the other languages with it
        // would say nothing.
        if (!reference || !reference->isDictionary()) {
            lint.error(t.path().string(), "", reference ? "not a dictionary" : reference.error());
            continue;
        }
        for (const auto& lproj : bundle.localizations()) {
            if (lproj == dev) continue;
            std::string other = bundle.resourcesPath() + "/" + lproj + ".lproj/" + t.path().filename().string();
            auto table = foundation::PropertyList::readFile(other);
            if (!table || !table->isDictionary()) {
                // Reading fails for an absent file as well as a broken one, so the file is looked
                // up again to tell them apart.
                lint.error(other, "", fs::exists(other) ? "not a string table" : "missing");
                continue;
            }
            // The comparison goes one way: keys that only the other language has are not reported.
            for (const auto& [key, text] : reference->dictionaryOr())
                if (!table->dictionaryOr().contains(key)) lint.error(other, "", "no text for \"" + key + "\"");
        }
    }
}

}  // namespace ppdetool::lint
