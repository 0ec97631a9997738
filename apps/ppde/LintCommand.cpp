// ppde lint BUNDLE: checks a product bundle (the panel's bundle with its pane
// plug-ins) and prints every problem as "FILE: CONTROL: message", FILE
// relative to the bundle. Errors make the command exit 1; warnings (icons the
// description asks for but the bundle lacks) are printed but do not. Then one
// line per plug-in gives the state its loader reached; a failed one is an error.
#include <filesystem>
#include <iostream>

#include "Command.h"
#include "LintChecks.h"
#include "LintPlugIns.h"
#include "RenderLint.h"

using namespace ppdetool;
namespace fs = std::filesystem;

namespace {

// Runs every check family over the bundle at `path`, in the order the
// findings are printed.
std::vector<lint::LintProblem> lintProduct(const std::string& path) {
    lint::LintContext context(path);
    if (!context.main.hasInfo()) {
        context.error("Contents/Info.plist", "", context.main.infoError().empty() ? "missing" : context.main.infoError());
        return context.report.problems();
    }
    lint::loadBundles(context);
    lint::checkInfo(context);
    std::string uiPath = ppde::UIDescription::pathForBundle(context.main);
    auto ui = lint::readPanelDescription(context, uiPath);
    if (ui) {
        lint::checkDescription(context, uiPath, *ui);
        lint::checkRulesInBothOrders(context, uiPath, *ui);
        lint::checkCooperations(context, uiPath, *ui);
        for (auto& b : context.bundles) lint::checkTexts(context, *ui, *b);
        for (auto& b : context.bundles) lint::checkInterfaceFiles(context, *b, *ui);
        lint::checkIcons(context, uiPath, *ui);
    }
    for (auto& b : context.plugins) lint::checkPlugInDescription(context, *b);
    lint::checkProductResources(context, ui ? &*ui : nullptr);
    for (auto& b : context.bundles) lint::checkTablesAgree(context, *b);
    return context.report.problems();
}

}  // namespace

PPDE_COMMAND(lint, "lint", "BUNDLE [--render [--languages LIST] [--ppd FILE] [--pictures DIR]]") {
    Args args(words, {"--languages", "--ppd", "--pictures"});
    if (!args.ok() || args.positional().size() != 1) return usage("lint", args.error());
    const bool render = args.has("--render");
    if (!render && (args.has("--languages") || args.has("--ppd") || args.has("--pictures")))
        return usage("lint", "--languages, --ppd and --pictures go with --render");
    if (!fs::is_directory(args.positional(0))) return fail(args.positional(0) + ": not a bundle folder");
    bool errors = false;
    for (const auto& p : lintProduct(args.positional(0))) {
        std::cout << p.file << ": " << (p.control.empty() ? "" : p.control + ": ") << (p.error ? "" : "warning: ")
                  << p.text << "\n";
        errors = errors || p.error;
    }
    for (const auto& p : plugInStates(args.positional(0))) {
        std::cout << p.file << ": " << p.name << ": " << p.state << "\n";
        errors = errors || p.failed;
    }
    if (render) {
        RenderLintOptions options{args.positional(0), args.value("--ppd", ""), splitList(args.value("--languages", "")),
                                  args.value("--pictures", "")};
        if (!options.pictures.empty() && !fs::is_directory(options.pictures))
            return fail(options.pictures + ": not a folder");
        errors = renderLint(options) != 0 || errors;
    }
    return errors ? 1 : 0;
}
