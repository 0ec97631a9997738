#include "LintHeights.h"

#include <algorithm>

namespace ppdetool::lint {

// The builder's rule, with a radio row of 24 points as the matrix draws it.
int lintControlHeight(const ppde::ControlDescription& d) {
    const std::string label = d.stringFor("text");
    const int lines = 1 + int(std::count(label.begin(), label.end(), '\r'));
    const bool grouped = d.has("isGroupMain") && !d.boolFor("isGroupMain") && d.has("groupTitle");
    switch (d.type()) {
    case ppde::ControlType::CheckBox: return 24 * (grouped ? lines + 1 : lines);
    case ppde::ControlType::TextFieldText:
    case ppde::ControlType::SecureTextFieldText:
    case ppde::ControlType::TextFieldNumber: return (grouped ? 48 : 24) + (label.empty() ? 0 : 24);
    case ppde::ControlType::PopupButton: return label.empty() ? 24 : 48;
    case ppde::ControlType::Slider: return (label.empty() ? 24 : 48) + 24;
    case ppde::ControlType::RadioButton:
    case ppde::ControlType::HRadioButton: return 24 * int(d.choiceCount()) + (label.empty() ? 0 : 24);
    case ppde::ControlType::DatePicker: return label.empty() ? 179 : 203;
    default: return 0;
    }
}

}  // namespace ppdetool::lint
