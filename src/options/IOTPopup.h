#pragma once
// What the device-list updater needs of a pop-up option control: its items
// (pairs of a title key and an option keyword), its selection, its
// visibility. The option control implements it through an adapter; tools
// and tests use a plain in-memory one.
#include <optional>
#include <string>
#include <vector>

#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class IOTPopup {
public:
    virtual ~IOTPopup() = default;

    // The option keyword of the selected item; none when nothing is selected.
    virtual std::optional<std::string> currentOptionKeyword() const = 0;
    // Replaces every item; each is an array [title key, option keyword].
    virtual void replaceItems(const foundation::Array& items) = 0;
    // Removes the items of these option keywords (absent ones are ignored).
    virtual void removeItems(const std::vector<std::string>& optionKeywords) = 0;
    virtual void setHidden(bool hidden) = 0;
    virtual void selectOptionKeyword(const std::string& optionKeyword) = 0;
    virtual void selectDefault() = 0;
    // Applies the value the print option dictionary holds for the control;
    // false when it holds none or it matches no item.
    virtual bool reapplyPrintOptionValue() = 0;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
