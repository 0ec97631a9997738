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

class PPSPMgr;
class PPSPUI;

class PPSPUIPopupAdapter : public IOTPopup {
public:
    // `printOption` may be null; the adapter only reads it. With a store, a
    // value that the new item list makes the control give up is recorded as
    // settled by the device lists.
    PPSPUIPopupAdapter(PPSPUI* control, const foundation::Dictionary* printOption, PPSPMgr* store = nullptr)
        : control_(control), printOption_(printOption), store_(store) {}

    std::optional<std::string> currentOptionKeyword() const override;
    void replaceItems(const foundation::Array& items) override;
    void removeItems(const std::vector<std::string>& optionKeywords) override;
    void setHidden(bool hidden) override;
    void selectOptionKeyword(const std::string& optionKeyword) override;
    void selectDefault() override;
    bool reapplyPrintOptionValue() override;

private:
    bool offers(const std::string& optionKeyword) const;
    // The value the option reports: its unsupported value, else the item shown.
    std::optional<std::string> reportedValue() const;
    void noteSettled();

    PPSPUI* control_;
    const foundation::Dictionary* printOption_;
    PPSPMgr* store_;
    std::optional<std::string> before_;  // the reported value before the items changed
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
