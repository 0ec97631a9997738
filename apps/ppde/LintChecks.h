#pragma once
// The check families of `ppde lint`. Each reports into the run's context;
// LintCommand.cpp runs them in order.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "LintContext.h"
#include "foundation/Prefix.h"
#include "panes/controls/ControlDescription.h"
#include "panes/controls/UIDescription.h"

namespace ppdetool::lint {

// Rule edges between keywords: keyword -> keywords its rules touch.
using RuleEdges = std::map<std::string, std::set<std::string>>;

// The bundle and its plug-ins (LintBundles.cpp).
void loadBundles(LintContext& lint);
void checkInfo(LintContext& lint);
std::optional<ppde::UIDescription> readPanelDescription(LintContext& lint, const std::string& path);

// Control descriptions (LintDescriptions.cpp).
void checkDescription(LintContext& lint, const std::string& file, const ppde::UIDescription& ui,
                      const std::set<std::string>& known = {});
void checkPlugInDescription(LintContext& lint, const ppde::foundation::Bundle& plugin);

// The rule dictionaries of one control and the cycles among them (LintRules.cpp).
void checkRules(LintContext& lint, const std::string& file, const std::string& name,
                const ppde::ControlDescription& d, RuleEdges& edges);
void reportCycles(LintContext& lint, const std::string& file, const RuleEdges& edges);

// Conflicts chosen in the other order (LintRuleOrders.cpp).
void checkRulesInBothOrders(LintContext& lint, const std::string& file, const ppde::UIDescription& ui);

// Cooperations that change what the user chose (LintCooperations.cpp).
void checkCooperations(LintContext& lint, const std::string& file, const ppde::UIDescription& ui);

// String tables (LintStrings.cpp).
void checkTexts(LintContext& lint, const ppde::UIDescription& ui, const ppde::foundation::Bundle& bundle);
void checkTablesAgree(LintContext& lint, const ppde::foundation::Bundle& bundle);

// Qt Designer files (LintInterfaceFiles.cpp).
void checkInterfaceFiles(LintContext& lint, const ppde::foundation::Bundle& bundle, const ppde::UIDescription& ui);

// Icons the description asks for (LintIcons.cpp).
void checkIcons(LintContext& lint, const std::string& uiFile, const ppde::UIDescription& ui);

// Product information, PPD, convert table and panes tree (LintProductResources.cpp).
void checkProductResources(LintContext& lint, const ppde::UIDescription* ui);

}  // namespace ppdetool::lint
