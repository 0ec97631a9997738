#pragma once
// Changes an option control as a person would, through its input views, so
// that everything a person meets applies: the item enabling of pop-ups, the
// field's edit filter and formatter while typing, the end-of-editing checks
// and range message when leaving the field, the slider's tick marks, the date
// bounds, and the rules the control's notification sets off.
//
// This is the one "set as a user" path: ppde-print's --set, the scripts of
// ppde rules and of the detailed settings window, and the tests use it.
//
// Values are the option values the control reads back (getStringValue):
//   pop-up       an item's keyword, else its shown title
//   radio rows   a choice keyword, else its shown title ("RadioButton", "HRadioButton")
//   check box    the first choice's keyword (checked) or the second's; clicked only
//                when it shows the other state
//   text fields  the text to type; number fields take "." as the decimal point
//                (typed as "," where the field shows decimal commas)
//   slider       a choice keyword, or a number for a slider without choices
//   date picker  seconds since 1970 (a decimal integer), or a date form of the
//                description ("2026-12-20 13:00:00 +0000")
// A control without an input view (a heading) cannot be set.
#include <string>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"

class QLineEdit;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPSPUI;

namespace toolkit {

class PPDE_EXPORT UserInput {
public:
    // Performs the change. An error names the control's keyword and why a
    // person could not make it: no such item, the control or item is
    // disabled, or the field refused the typed text (it is then left as it
    // was). Success means the gesture was made; what the control holds
    // afterwards (a range check may have clamped it, a rule may have
    // changed it) is read from the control or the store.
    static foundation::Result<bool> set(PPSPUI* control, const std::string& value);

    // Whether the control's value `held` is the value `given` to set: number
    // fields and sliders without choices compare numbers ("150" is "150.0").
    static bool isSameValue(const PPSPUI* control, const std::string& given, const std::string& held);

    // Presses the push button beside the control's field.
    static foundation::Result<bool> pressButton(PPSPUI* control);

    // Types into a plain text field of a dialog (a name, a comment) as into
    // an option's field: selects its text, types key by key through its
    // filter and formatter, and leaves it. An error, naming the field by
    // `what`, when it is hidden or disabled, when the filter refused
    // keystrokes (the field is then put back as it was), or when it keeps
    // the focus.
    static foundation::Result<bool> typeText(QLineEdit* field, const std::string& text, const std::string& what);
};

}  // namespace toolkit
}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
