#include "panes/controls/kinds/PopupKind.h"

#include <QComboBox>

#include "foundation/Log.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/kinds/ControlParts.h"
#include "toolkit/Label.h"
#include "toolkit/PopupButton.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

double PopupKind::height(const ControlDescription& d, int32_t) const { return labelled(d) ? 48 : 24; }

void PopupKind::build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const {
    double x = g.HW + g.P + 24;
    parts.popupButton = toolkit::makePopupButton(&control, toolkit::ControlSize::Regular);
    parts.addView("popupButton", parts.popupButton, {x, g.H - 24 - g.R, g.W - x, 24});
    fillItems(control, parts);
    toolkit::setTargetAction(parts.popupButton, &control, "popupButtonAction:");
}

void PopupKind::fillItems(const PPSPUI& control, ControlParts& parts) {
    QComboBox* popup = parts.popupButton;
    if (!popup) return;
    toolkit::removeAllItems(popup);
    if (const auto& items = control.popupButtonArray()) {
        for (const auto& item : *items) {
            int i = toolkit::addItemWithTitle(popup, control.localizedUI(item.title));
            toolkit::setItemRepresentedObject(popup, i, item.keyword);
        }
        return;
    }
    auto choices = control.description().choices();
    for (size_t i = 0; i < choices.size(); ++i) {
        std::string title = control.localizedUI(choices[i].text);
        int index;
        if (!title.empty()) {
            index = toolkit::addItemWithTitle(popup, title);
        } else if (choices[i].separator) {
            index = toolkit::addSeparatorItem(popup);
        } else {
            // Items and choices are matched by index; an item must stand for every choice.
            foundation::log("### " + control.mainKeyword() + ": popup choice " + std::to_string(i) + " has no text");
            index = toolkit::addItemWithTitle(popup, "");
        }
        toolkit::setItemRepresentedObject(popup, index, choices[i].choice);
        if (control.isEnableIcon()) {
            QImage icon = PPSPUI::getIconImage(control.pngPath(control.mainKeyword() + "_" + choices[i].choice));
            if (!icon.isNull()) toolkit::setItemImage(popup, index, icon);
        }
    }
}

void PopupKind::readValue(PPSPUI& control, const ControlParts& parts) const {
    if (!parts.popupButton) return;
    if (auto k = control.keywordAtPopupIndex(toolkit::indexOfSelectedItem(parts.popupButton))) control.setValue(*k);
}

void PopupKind::showValue(PPSPUI& control, ControlParts& parts, const std::string&) const {
    if (!parts.popupButton) return;
    const auto value = control.value();
    int match = -1;
    for (int i = 0; i < toolkit::numberOfItems(parts.popupButton); ++i)
        if (value && control.keywordAtPopupIndex(i) == value) match = i;
    if (match < 0) {
        control.setUnsportValue(value);
        return;
    }
    toolkit::selectItemAtIndex(parts.popupButton, match);
    control.setUnsportValue(std::nullopt);
}

QWidget* PopupKind::inputView(const ControlParts& parts) const { return parts.popupButton; }

std::optional<std::string> PopupKind::selectedOptionText(const PPSPUI&, const ControlParts& parts) const {
    if (!parts.popupButton || toolkit::indexOfSelectedItem(parts.popupButton) < 0) return std::nullopt;
    return toolkit::titleOfSelectedItem(parts.popupButton);
}

// The run-time items or choices a person can pick: enabled and no separators.
std::optional<std::vector<std::string>> PopupKind::offeredChoices(const PPSPUI&, const ControlParts& parts) const {
    QComboBox* popup = parts.popupButton;
    if (!popup) return std::nullopt;
    std::vector<std::string> keywords;
    for (int i = 0; i < toolkit::numberOfItems(popup); ++i)
        if (!toolkit::isSeparatorItem(popup, i) && toolkit::isItemEnabled(popup, i))
            keywords.push_back(toolkit::itemRepresentedObject(popup, i).stringOr());
    return keywords;
}

// Item i is enabled exactly when the dictionary maps its keyword to true; a
// disabled selection moves to the first enabled item as a user's choice would.
void PopupKind::enableChoices(PPSPUI& control, ControlParts& parts, const foundation::Dictionary& states) const {
    QComboBox* popup = parts.popupButton;
    if (!popup) return;
    toolkit::setAutoenablesItems(popup, false);
    int count = toolkit::numberOfItems(popup);
    for (int i = 0; i < count; ++i) {
        auto keyword = control.keywordAtPopupIndex(i);
        toolkit::setItemEnabled(popup, i, keyword && states[*keyword].boolValue());
    }
    int selected = toolkit::indexOfSelectedItem(popup);
    if (selected < 0 || toolkit::isItemEnabled(popup, selected)) return;
    for (int i = 0; i < count; ++i) {
        if (!toolkit::isItemEnabled(popup, i) || toolkit::isSeparatorItem(popup, i)) continue;
        toolkit::selectItemAtIndex(popup, i);
        control.popupButtonAction(popup);
        return;
    }
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
