// Icons the description asks for: the bundle should have each, but a missing
// one only leaves a blank, so it is a warning.
#include "LintChecks.h"

namespace ppdetool::lint {

void checkIcons(LintContext& lint, const std::string& uiFile, const ppde::UIDescription& ui) {
    auto need = [&](const std::string& control, const std::string& image) {
        if (lint.main.pathForResource(image, "png").empty())
            lint.warning(uiFile, control, "icon \"" + image + ".png\" is missing");
    };
    for (const auto& [name, value] : ui.dictionary()) {
        ppde::ControlDescription d(value.dictionaryOr());
        const std::string kw = d.mainKeyword();
        if (d.boolFor("isGroupMain"))
            need(name, d.has("groupIcon") ? d.stringFor("groupIcon") : std::string("group_icon"));
        if (!d.boolFor("isEnabledIcon")) continue;
        switch (d.type()) {
        case ppde::ControlType::CheckBox:
            need(name, kw + "_True");
            need(name, kw + "_False");
            break;
        case ppde::ControlType::PopupButton:
        case ppde::ControlType::RadioButton:
            for (auto& c : d.choices())
                if (!c.separator && !c.choice.empty()) need(name, kw + "_" + c.choice);
            break;
        case ppde::ControlType::TextFieldNumber:
            need(name, kw);
            break;
        case ppde::ControlType::Slider:
            for (const char* key : {"icon", "min_icon", "max_icon"})
                if (!d.stringFor(key).empty()) need(name, d.stringFor(key));
            break;
        default:
            break;
        }
    }
}

}  // namespace ppdetool::lint
