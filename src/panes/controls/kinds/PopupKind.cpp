/*
 * Runs a pop-up button whose items can be filled, selected and disabled before the button exists.
 * Items is the single way to both forms: it works on the button when there is one and on
 * parts.shown otherwise, so the methods after it are mostly written once. fillItems sets up the
 * list, build copies the record into a new button, and readValue and showValue translate between
 * the selected index and the control's value. Items are matched to choices by index, so neither
 * order nor count may drift between them. Methods that find neither a button nor a waiting record
 * do nothing or answer with no value.
 */
#include "panes/controls/kinds/PopupKind.h"

#include <QComboBox>

#include "foundation/Log.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/kinds/ControlParts.h"
#include "toolkit/Label.h"
#include "toolkit/PopupButton.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// The pop-up's items, read and changed in the built pop-up or, before the
// build, in what it would show; both answer alike (a first item added to an
// empty list is selected, a separator is disabled, an index out of range
// selects nothing).
class Items {
public:
    // The button pointer is taken once, here. An Items made before parts.popupButton is set goes
    // on working on the record, which is why build makes its own only after the button exists.
    explicit Items(ControlParts& parts) : parts_(parts), popup_(parts.popupButton) {}

    int count() const { return popup_ ? toolkit::numberOfItems(popup_) : int(shown().items.size()); }
    bool valid(int i) const { return i >= 0 && i < count(); }
    int selected() const { return popup_ ? toolkit::indexOfSelectedItem(popup_) : shown().selected; }
    void select(int i) {
        // In the record an index outside the list becomes -1, so selected is either a valid index
        // or none.
        if (popup_) toolkit::selectItemAtIndex(popup_, i);
        else shown().selected = valid(i) ? i : -1;
    }
    bool isSeparator(int i) const {
        if (popup_) return toolkit::isSeparatorItem(popup_, i);
        return valid(i) && shown().items[size_t(i)].separator;
    }
    bool isEnabled(int i) const {
        if (popup_) return toolkit::isItemEnabled(popup_, i);
        return valid(i) && shown().items[size_t(i)].enabled;
    }
    void setEnabled(int i, bool enabled) {
        if (popup_) toolkit::setItemEnabled(popup_, i, enabled);
        else if (valid(i)) shown().items[size_t(i)].enabled = enabled;
    }
    std::string title(int i) const {
        if (popup_) return toolkit::itemTitle(popup_, i);
        return valid(i) ? shown().items[size_t(i)].title.toStdString() : std::string();
    }
    std::string keyword(int i) const {
        if (popup_) return toolkit::itemRepresentedObject(popup_, i).stringOr();
        return valid(i) ? shown().items[size_t(i)].keyword : std::string();
    }
    void setAutoenables(bool on) {
        if (popup_) toolkit::setAutoenablesItems(popup_, on);
        else shown().autoenablesItems = on;
    }
    void setIcon(int i, const QImage& icon) {
        // In the record a null image is dropped, so an icon given earlier stays.
        if (popup_) toolkit::setItemImage(popup_, i, icon);
        else if (valid(i) && !icon.isNull()) shown().items[size_t(i)].icon = icon;
    }
    void removeAll() {
        if (popup_) {
            toolkit::removeAllItems(popup_);
            return;
        }
        shown().items.clear();
        shown().selected = -1;
    }
    // Adds an item (a separator has no title) standing for the keyword; answers its index.
    int add(const std::string& title, const std::string& keyword, bool separator) {
        if (popup_) {
            int i = separator ? toolkit::addSeparatorItem(popup_) : toolkit::addItemWithTitle(popup_, title);
            // A separator carries its keyword too, so that looking up a keyword by index works the
            // same for every item.
            toolkit::setItemRepresentedObject(popup_, i, keyword);
            return i;
        }
        ShownItem item;
        if (!separator) item.title = QString::fromStdString(title);
        item.keyword = keyword;
        item.separator = separator;
        item.enabled = !separator;
        shown().items.push_back(std::move(item));
        // Only the first item added to an empty list changes the selection; later ones find it at
        // 0 or above. A separator in first place is selected as well.
        if (shown().selected < 0) shown().selected = 0;
        return count() - 1;
    }

private:
    ShownState& shown() const { return parts_.shown; }
    ControlParts& parts_;
    QComboBox* popup_;
};

}  // namespace

// A label takes a row of 24 points above the button's own 24.
double PopupKind::height(const ControlDescription& d, int32_t) const { return labelled(d) ? 48 : 24; }

void PopupKind::initShown(const PPSPUI& control, ControlParts& parts) const { fillItems(control, parts); }

// The pop-up is made with the items it was to show, in their state.
void PopupKind::build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const {
    // The record is copied first, so the items and selection restored below are those from before
    // the button was made.
    const ShownState shown = parts.shown;
    double x = g.HW + g.P + 24;
    parts.popupButton = toolkit::makePopupButton(&control, toolkit::ControlSize::Regular);
    parts.addView("popupButton", parts.popupButton, {x, g.H - 24 - g.R, g.W - x, 24});
    std::vector<toolkit::PopupItemToAdd> toAdd;
    toAdd.reserve(shown.items.size());
    for (const ShownItem& item : shown.items) {
        QImage icon = item.icon;
        // An icon handed over before the build takes precedence; the image behind the name is read
        // only when there is none.
        if (icon.isNull() && !item.iconName.empty()) icon = PPSPUI::getIconImage(control.pngPath(item.iconName));
        toolkit::PopupItemToAdd a{item.separator ? QString() : item.title, item.keyword, item.separator, std::nullopt, icon};
        // An ordinary enabled item and a disabled separator are in their usual state and leave
        // this unset. Only the exceptions are passed on, such as a choice the rules disabled:
        // enabled false, separator false.
        if (item.enabled == item.separator) a.enabled = item.enabled;
        toAdd.push_back(std::move(a));
    }
    toolkit::addItems(parts.popupButton, toAdd);
    Items items(parts);
    if (shown.autoenablesItems) items.setAutoenables(*shown.autoenablesItems);
    // Filling an empty button already selects its first item, so a call is needed only when the
    // record says otherwise, for instance 2 or -1.
    if (items.selected() != shown.selected) items.select(shown.selected);
    // The action is connected last, after the items and the selection are in place.
    toolkit::setTargetAction(parts.popupButton, &control, "popupButtonAction:");
}

void PopupKind::fillItems(const PPSPUI& control, ControlParts& parts) {
    if (!parts.popupButton && !parts.waiting()) return;
    Items items(parts);
    // Clearing also drops the selection, and the first item added takes it. After a refill index 0
    // is selected whatever was chosen before, so the value has to be shown again to get its item
    // back.
    items.removeAll();
    // A run-time list replaces the description's choices altogether; one that is present but empty
    // leaves the pop-up empty.
    if (const auto& list = control.popupButtonArray()) {
        for (const auto& item : *list) items.add(control.localizedUI(item.title), item.keyword, false);
        return;
    }
    const auto& choices = control.description().choices();
    if (!parts.popupButton) parts.shown.items.reserve(choices.size());
    for (size_t i = 0; i < choices.size(); ++i) {
        std::string title = control.localizedUI(choices[i].text);
        // The separator flag counts only for a choice without a title; a flagged choice with text
        // becomes an ordinary item.
        bool separator = title.empty() && choices[i].separator;
        // Items and choices are matched by index; an item must stand for every choice.
        if (title.empty() && !separator)
            foundation::log("### " + control.mainKeyword() + ": popup choice " + std::to_string(i) + " has no text");
        int index = items.add(title, choices[i].choice, separator);
        if (!control.isEnableIcon()) continue;
        const std::string iconName = control.mainKeyword() + "_" + choices[i].choice;
        // Before the build only the icon's name is noted, on the item just added, and build loads
        // the image from it.
        if (!parts.popupButton) {
            parts.shown.items[size_t(index)].iconName = iconName;
            continue;
        }
        QImage icon = PPSPUI::getIconImage(control.pngPath(iconName));
        if (!icon.isNull()) items.setIcon(index, icon);
    }
}

int PopupKind::selectedIndex(ControlParts& parts) { return Items(parts).selected(); }

void PopupKind::setItemIcon(ControlParts& parts, int index, const QImage& icon) { Items(parts).setIcon(index, icon); }

void PopupKind::readValue(PPSPUI& control, const ControlParts& parts) const {
    if (!parts.popupButton && !parts.waiting()) return;
    // The cast only satisfies the constructor of Items; nothing is changed here, as only the
    // selection is read. An index without a keyword leaves the control's value alone.
    if (auto k = control.keywordAtPopupIndex(Items(const_cast<ControlParts&>(parts)).selected())) control.setValue(*k);
}

void PopupKind::showValue(PPSPUI& control, ControlParts& parts, const std::string&) const {
    if (!parts.popupButton && !parts.waiting()) return;
    Items items(parts);
    const auto value = control.value();
    int match = -1;
    // The loop does not stop at the first match, so of several items standing for the value the
    // last is selected.
    if (value)
        for (int i = 0; i < items.count(); ++i)
            if (control.popupItemStandsFor(i, *value)) match = i;
    // Without a match the selection stays where it was, and the value is handed to the control as
    // one the list cannot show. A match clears that mark again.
    if (match < 0) {
        control.setUnsportValue(value);
        return;
    }
    items.select(match);
    control.setUnsportValue(std::nullopt);
}

QWidget* PopupKind::inputView(const ControlParts& parts) const { return parts.popupButton; }

std::optional<std::string> PopupKind::selectedOptionText(const PPSPUI&, const ControlParts& parts) const {
    if (!parts.popupButton && !parts.waiting()) return std::nullopt;
    Items items(const_cast<ControlParts&>(parts));
    if (items.selected() < 0) return std::nullopt;
    // This is the title as displayed, after localization, and not the keyword.
    return items.title(items.selected());
}

// The run-time items or choices a person can pick: enabled and no separators.
std::optional<std::vector<std::string>> PopupKind::offeredChoices(const PPSPUI&, const ControlParts& parts) const {
    // No result means there is no pop-up to ask; an empty list means there is one, but nothing in
    // it can be picked.
    if (!parts.popupButton && !parts.waiting()) return std::nullopt;
    Items items(const_cast<ControlParts&>(parts));
    std::vector<std::string> keywords;
    for (int i = 0; i < items.count(); ++i)
        if (!items.isSeparator(i) && items.isEnabled(i)) keywords.push_back(items.keyword(i));
    return keywords;
}

// Item i is enabled exactly when the dictionary maps its keyword to true; a
// disabled selection moves to the first enabled item as a user's choice would.
void PopupKind::enableChoices(PPSPUI& control, ControlParts& parts, const foundation::Dictionary& states) const {
    if (!parts.popupButton && !parts.waiting()) return;
    Items items(parts);
    // Auto-enabling is turned off first, so that the states set below are the ones that count.
    items.setAutoenables(false);
    int count = items.count();
    for (int i = 0; i < count; ++i) {
        auto keyword = control.keywordAtPopupIndex(i);
        // An item without a keyword is always disabled, as no entry can speak for it.
        items.setEnabled(i, keyword && states[*keyword].boolValue());
    }
    int selected = items.selected();
    // Nothing moves when no item is selected or the selected one is still enabled.
    if (selected < 0 || items.isEnabled(selected)) return;
    // With items 0 and 1 disabled and 1 selected, the selection goes to 2, or to 3 if 2 is a
    // separator. If no item qualifies, the disabled one stays selected and no action runs.
    for (int i = 0; i < count; ++i) {
        if (!items.isEnabled(i) || items.isSeparator(i)) continue;
        items.select(i);
        // The action is called by hand so that the control takes over the new choice; before the
        // build the pointer passed is null.
        control.popupButtonAction(parts.popupButton);
        return;
    }
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
