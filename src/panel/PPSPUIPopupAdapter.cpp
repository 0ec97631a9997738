/*
 * Passes the updater's item, selection and visibility calls on to one control and watches whether
 * its reported value changes. Replacing or removing items first records the value in before_; a
 * selection made afterwards is compared with it, and a difference is noted in the store. Items
 * must therefore change before the selection does.
 */
#include "panel/PPSPUIPopupAdapter.h"

#include <algorithm>

#include "panes/PPSPMgr.h"
#include "panes/controls/PPSPUI.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

std::optional<std::string> PPSPUIPopupAdapter::currentOptionKeyword() const { return control_->getStringValue(); }

std::optional<std::string> PPSPUIPopupAdapter::reportedValue() const {
    // An unsupported value takes precedence over the item shown, so replacing it counts as a
    // change.
    if (const auto& unsupported = control_->getUnsportValue()) return unsupported;
    return control_->getStringValue();
}

void PPSPUIPopupAdapter::noteSettled() {
    if (store_ && reportedValue() != before_) store_->noteDeviceSettled(control_->mainKeyword());
}

void PPSPUIPopupAdapter::replaceItems(const foundation::Array& items) {
    before_ = reportedValue();
    std::vector<PopupItem> list;
    for (const auto& item : items) {
        const foundation::Array& pair = item.arrayOr();
        // Each item is a pair of strings; shorter entries are dropped.
        if (pair.size() < 2) continue;
        list.push_back({pair[0].stringOr(), pair[1].stringOr()});
    }
    control_->setPopupButtonArray(list);
}

void PPSPUIPopupAdapter::removeItems(const std::vector<std::string>& optionKeywords) {
    before_ = reportedValue();
    control_->removePopupButtonArray(optionKeywords);
}

void PPSPUIPopupAdapter::setHidden(bool hidden) { control_->setHidden(hidden); }

void PPSPUIPopupAdapter::selectOptionKeyword(const std::string& optionKeyword) {
    control_->setStringValue(optionKeyword);
    noteSettled();
}

void PPSPUIPopupAdapter::selectDefault() {
    // Without a default the selection stays, but the comparison still runs.
    if (auto d = control_->getDefault()) control_->setStringValue(*d);
    noteSettled();
}

bool PPSPUIPopupAdapter::offers(const std::string& optionKeyword) const {
    // A list set on the control decides alone; its option keys count only when there is none.
    if (const auto& items = control_->popupButtonArray())
        return std::any_of(items->begin(), items->end(), [&](const PopupItem& i) { return i.keyword == optionKeyword; });
    const auto& keys = control_->options_key();
    return std::find(keys.begin(), keys.end(), optionKeyword) != keys.end();
}

bool PPSPUIPopupAdapter::reapplyPrintOptionValue() {
    if (!printOption_) return false;
    const foundation::Value* v = printOption_->find(control_->mainKeyword());
    // False tells the caller that nothing was selected. A successful re-apply is not noted as
    // settled.
    if (!v || !v->isString() || !offers(*v->string())) return false;
    control_->setStringValue(*v->string());
    return true;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
