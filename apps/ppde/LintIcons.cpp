// Icons the description asks for: the bundle should have each, but a missing
// one only leaves a blank, so it is a warning.
#include "LintChecks.h"
#include "panes/controls/kinds/ControlKind.h"

namespace ppdetool::lint {

void checkIcons(LintContext& lint, const std::string& uiFile, const ppde::UIDescription& ui) {
    auto need = [&](const std::string& control, const std::string& image) {
        if (lint.main.pathForResource(image, "png").empty())
            lint.warning(uiFile, control, "icon \"" + image + ".png\" is missing");
    };
    for (const auto& [name, value] : ui.dictionary()) {
        ppde::ControlDescription d(value.dictionaryOr());
        if (d.boolFor("isGroupMain"))
            need(name, d.has("groupIcon") ? d.stringFor("groupIcon") : std::string("group_icon"));
        if (!d.boolFor("isEnabledIcon")) continue;
        for (const auto& image : ppde::controlKind(d.type()).iconNames(d)) need(name, image);
    }
}

}  // namespace ppdetool::lint
