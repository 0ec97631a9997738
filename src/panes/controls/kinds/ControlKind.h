#pragma once
// What one kind of option control (pop-up, radio buttons, check box, text
// field, ...) does: the height it needs, how it builds and lays out its views,
// how it reads and shows a value, the texts of its choices and how it enables
// single choices. PPSPUI keeps the state every kind shares and asks the kind
// of its description for the rest; the kinds hold no state of their own, so
// one object per kind serves every control.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"
#include "panes/controls/ControlDescription.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPSPUI;
struct ControlParts;

// The symbols of the layout rules, computed once per build from the control's
// size and description.
struct ControlLayout {
    double W = 0, H = 0;
    double P = 0;   // paragraph indent
    double HW = 0;  // heading column width
    double R = 0;   // the row of the title above the control
    double L = 1;   // label lines
    std::string label;      // localised
    std::string headText;   // localised
    std::string headTitle;  // as written
};

class PPDE_EXPORT ControlKind {
public:
    virtual ~ControlKind();

    // ---- Heights: from the description alone, no widget is built -----------------
    // The height the control needs without its blank lines; `labelLines` is the
    // number of lines of its shown label.
    virtual double height(const ControlDescription& d, int32_t labelLines) const;
    // What the control's parts take below that height in its parent's column.
    virtual double spaceBelow() const { return 0; }

    // ---- What the description asks for -----------------------------------------------
    // Whether the control's value is one of its choices' keywords.
    virtual bool picksAChoice(const ControlDescription&) const { return false; }
    // The PNG resources (names without ".png") the control can show when the
    // description enables its value icons ("isEnabledIcon").
    virtual std::vector<std::string> iconNames(const ControlDescription&) const { return {}; }

    // ---- Building --------------------------------------------------------------------
    // Whether the kind places the title, head and heading labels itself.
    virtual bool placesOwnTitle() const { return false; }
    // Whether the kind's value icons stand where the group icon would.
    virtual bool showsValueIcons() const { return false; }
    // The bottom of the group icon's frame.
    virtual double groupIconY(const ControlLayout& g) const { return g.H - 24; }
    // Builds the input control and the parts that belong to it, showing what
    // the control kept for them in `parts.shown` while they waited.
    virtual void build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const;
    // What the build would show, into `parts.shown`: the views wait for their
    // first need and the control answers from it until then.
    virtual void initShown(const PPSPUI& control, ControlParts& parts) const;
    // Whether the build makes an input control (it answers for the control's
    // enabled and shown state); labels, icons and date pickers are none.
    virtual bool hasInputControl() const { return true; }
    // Whether the build makes a text field (plain, secure or numeric).
    virtual bool hasTextField() const { return false; }
    // Whether the build hides the input control that answers for the shown state.
    virtual bool buildHidesInput(const ControlDescription&) const { return false; }

    // ---- Values ------------------------------------------------------------------------
    // Stores what the views show as the control's value (when they show one).
    virtual void readValue(PPSPUI& control, const ControlParts& parts) const;
    // Shows the control's stored value (`shown`: it, or empty).
    virtual void showValue(PPSPUI& control, ControlParts& parts, const std::string& shown) const;
    // The value a non-empty "default" stands for.
    virtual std::string defaultValue(const std::string& form) const { return form; }
    // The unlocalised text of the choice with that keyword.
    virtual std::optional<std::string> optionText(const ControlDescription& d, const std::string& value) const;
    // The unlocalised text of what the views show now.
    virtual std::optional<std::string> selectedOptionText(const PPSPUI& control, const ControlParts& parts) const;
    // The values a person can pick now (pick-one controls); none for controls
    // that take a text, number or date, or that were not built.
    virtual std::optional<std::vector<std::string>> offeredChoices(const PPSPUI& control, const ControlParts& parts) const;

    // ---- Enabling and hiding ---------------------------------------------------------
    // Enables the choices the dictionary maps to true and disables the others.
    virtual void enableChoices(PPSPUI& control, ControlParts& parts, const foundation::Dictionary& states) const;
    // The parts were shown again.
    virtual void partsShown(PPSPUI& control, ControlParts& parts) const;
    // Whether the value is a secret that output shows only by length.
    virtual bool holdsSecret() const { return false; }

protected:
    // Whether the description has a label ("text"; a pane's own label does not count).
    static bool labelled(const ControlDescription& d) { return !d.stringFor("text").empty(); }
    // A member of a group that shows the group's title above its own row.
    static bool titledInGroup(const ControlDescription& d);
    // The unlocalised text of the choice with that keyword; none when no choice has it.
    static std::optional<std::string> textOfChoice(const ControlDescription& d, const std::string& value);
    // The keywords of the choices that are no separators.
    static std::vector<std::string> choiceKeywords(const ControlDescription& d);
    // "<mainKeyword>_<choice>" for every choice that is no separator.
    static std::vector<std::string> choiceIconNames(const ControlDescription& d);
};

// The behaviour of a control type (None: labels and icons only).
PPDE_EXPORT const ControlKind& controlKind(ControlType type);

// Carriage returns in the text, plus 1.
PPDE_EXPORT int32_t labelLineCount(const std::string& text);
// The height a control needs, with its blank lines: what the builder lays out
// and what a child's row in its parent's column starts from.
PPDE_EXPORT double controlHeight(const ControlDescription& d, int32_t labelLines);
// The height plus what the control's parts take below it: the space the
// builder leaves for the control before the next row of its parent's column.
PPDE_EXPORT double controlRowHeight(const ControlDescription& d, int32_t labelLines);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
