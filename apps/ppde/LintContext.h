#pragma once
// What the checks of one lint run share: the bundle under check with its pane
// plug-ins, the keywords of the description being checked, and the report.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LintReport.h"
#include "foundation/Bundle.h"
#include "foundation/Prefix.h"

namespace ppdetool::lint {

struct LintContext {
    explicit LintContext(const std::string& path)
        : root(std::filesystem::weakly_canonical(path)), main(root.string()), report(root) {}

    void error(const std::string& file, const std::string& control, const std::string& text) {
        report.error(file, control, text);
    }
    void warning(const std::string& file, const std::string& control, const std::string& text) {
        report.warning(file, control, text);
    }

    std::filesystem::path root;
    ppde::foundation::Bundle main;
    // The panel's bundle first, then its pane plug-ins.
    std::vector<std::shared_ptr<ppde::foundation::Bundle>> bundles;
    // The pane plug-ins alone, by path.
    std::vector<std::shared_ptr<ppde::foundation::Bundle>> plugins;
    // The main keywords of the description being checked: a pane's own
    // description adds to the panel's, since all panes share the one store.
    std::set<std::string> keywords;
    LintReport report;
};

}  // namespace ppdetool::lint
