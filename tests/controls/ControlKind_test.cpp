// What the control model answers from a description alone, without building
// a widget: the tools (lint) check descriptions with these answers.
#include <gtest/gtest.h>

#include "panes/controls/kinds/ControlKind.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;
using foundation::Array;
using foundation::Dictionary;

namespace {

Dictionary described(const char* type, Dictionary extra = {}) {
    Array choices{Dictionary{{"choice", "On"}, {"text", "On"}}, Dictionary{{"separator", true}},
                  Dictionary{{"choice", "Off"}, {"text", "Off"}}};
    extra.set("mainKeyword", "K");
    extra.set("control_type", type);
    if (!extra.contains("choices")) extra.set("choices", choices);
    return extra;
}

}  // namespace

TEST(ControlKind, PicksAChoiceAndNamesTheIconsItCanShow) {
    struct Case {
        const char* what;
        Dictionary d;
        bool picks;
        std::vector<std::string> icons;
    };
    const Case cases[] = {
        {"popup", described("PopupButton"), true, {"K_On", "K_Off"}},
        {"radio rows", described("RadioButton"), true, {"K_On", "K_Off"}},
        {"horizontal radio rows", described("HRadioButton"), true, {"K_On", "K_Off"}},
        {"check box", described("CheckBox"), true, {"K_True", "K_False"}},
        {"slider over choices", described("Slider", {{"min_icon", "small"}, {"max_icon", "large"}}), true,
         {"small", "large"}},
        {"slider over a range", described("Slider", {{"choices", Array{}}, {"icon", "dial"}}), false, {"dial"}},
        {"number field", described("TextField_number"), false, {"K"}},
        {"text field", described("TextField_text"), false, {}},
        {"date", described("DatePicker"), false, {}},
        {"heading", described("Label"), false, {}},
    };
    for (const auto& c : cases) {
        ControlDescription d(c.d);
        const ControlKind& kind = controlKind(d.type());
        EXPECT_EQ(kind.picksAChoice(d), c.picks) << c.what;
        EXPECT_EQ(kind.iconNames(d), c.icons) << c.what;
    }
}

// Blank lines add to every kind that has a height; a slider's tick labels
// take a row of their own below it in its parent's column.
TEST(ControlKind, HeightsCountBlankLinesAndTheRowBelowASlider) {
    ControlDescription popup(described("PopupButton", {{"text", "Paper"}, {"blank_line_count", 2}}));
    EXPECT_EQ(controlHeight(popup, 1), 48 + 2 * 24);
    EXPECT_EQ(controlRowHeight(popup, 1), 48 + 2 * 24);
    ControlDescription slider(described("Slider", {{"text", "Density"}}));
    EXPECT_EQ(controlHeight(slider, 1), 48);
    EXPECT_EQ(controlRowHeight(slider, 1), 72);
    ControlDescription box(described("CheckBox", {{"text", "Staple\rboth"}, {"blank_line_count", 1}}));
    EXPECT_EQ(controlHeight(box, labelLineCount("Staple\rboth")), 2 * 24 + 24);
    ControlDescription heading(described("Label", {{"blank_line_count", 3}}));
    EXPECT_EQ(controlHeight(heading, 1), 0);  // nothing to lay out: blank lines add nothing
}
