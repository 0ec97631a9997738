#pragma once
// Lets the device-list updater drive a pop-up option view of the main pane:
// items, selection and visibility through the view's own operations, and the
// value of the panel's print options re-applied when the items change.
#include <optional>
#include <string>
#include <vector>

#include "foundation/Prefix.h"
#include "foundation/Value.h"
#include "options/IOTPopup.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPSPUI;

class PPSPUIPopupAdapter : public IOTPopup {
public:
    // `printOption` may be null; the adapter only reads it.
    PPSPUIPopupAdapter(PPSPUI* control, const foundation::Dictionary* printOption)
        : control_(control), printOption_(printOption) {}

    std::optional<std::string> currentOptionKeyword() const override;
    void replaceItems(const foundation::Array& items) override;
    void removeItems(const std::vector<std::string>& optionKeywords) override;
    void setHidden(bool hidden) override;
    void selectOptionKeyword(const std::string& optionKeyword) override;
    void selectDefault() override;
    bool reapplyPrintOptionValue() override;

private:
    bool offers(const std::string& optionKeyword) const;

    PPSPUI* control_;
    const foundation::Dictionary* printOption_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
