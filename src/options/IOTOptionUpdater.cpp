/*
 * Adjusts option popups to lists that describe a device. updateDeviceControls() drives it: the
 * device list becomes a dictionary, which is checked for stapling, punching and folding against
 * groups of device names, each paired by position with a group of option keywords. Groups without
 * an enabled device lose their options, and a popup with no group left is hidden. Tray lists are
 * instead translated through fixed tables into items that replace the popup's contents. The
 * selection is read before items change, so that it can be put back.
 */
#include "options/IOTOptionUpdater.h"

#include <algorithm>

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

using foundation::Array;
using foundation::Value;

// One popup entry, of which itemOf() passes on the title key and the option keyword. Input slots
// are looked up by `number`, output trays by the `type` of their OutputDestination.
struct TrayItem {
    const char* number;
    const char* titleKey;
    const char* optionKeyword;
};

// Output destinations: device type -> the item of its tray.
struct OutputDestination {
    const char* type;
    TrayItem item;
};

constexpr TrayItem kAutoOutput{"2", "自動選択", "Auto"};
constexpr TrayItem kAutoChange{"9", "スタッカートレイ(自動切替え)", "Autochange"};
// Types not listed here yield no item. The items come out in the order of the device's list, not
// of this table.
constexpr OutputDestination kOutputDestinations[] = {
    {"9", {"6", "スタッカートレイ", "Stackertray"}},
    {"10", {"8", "スタッカートレイ2", "Stackertray2"}},
    {"16", {"12", "外部フィニッシャー", "Documentfinishing"}},
    {"4", {"13", "スタッカー排出トレイ", "Stackertoptray"}},
    {"6", {"14", "フィニッシャートレイ", "D3finishertray"}},
    {"3", {"15", "フィニッシャー排出トレイ", "D3finishertoptray"}},
    {"5", {"16", "スタッカー排出トレイ2", "Stackertoptray2"}},
    {"17", {"26", "バイパストランスポート", "BypassTransport"}},
};

constexpr TrayItem kInputSlots[] = {
    {"0", "自動選択", "AutoSelect"},      {"5", "手差しトレイ", "Manual"},
    {"1", "トレイ1", "Tray1"},            {"2", "トレイ2", "Tray2"},
    {"3", "トレイ3", "Tray3"},            {"4", "トレイ4", "Tray4"},
    {"7", "トレイ6", "Tray6"},            {"8", "トレイ7", "Tray7"},
    {"11", "トレイ8", "Tray8"},           {"12", "トレイ9", "Tray9"},
    {"14", "トレイA1_1", "TrayA1_1"},     {"15", "トレイA1_2", "TrayA1_2"},
    {"16", "トレイA2_1", "TrayA2_1"},     {"17", "トレイA2_2", "TrayA2_2"},
    {"20", "ジョブ設定を使用", "TrayJobSameTray"}, {"25", "メディア", "TrayStk"},
    {"27", "システム設定に従う", "TraySystemSetting"},
};

Value itemOf(const TrayItem& t) { return Value(Array{Value(t.titleKey), Value(t.optionKeyword)}); }

// Element 0 of an entry when it is a text; codes given as numbers match nothing.
const std::string* firstText(const Value& entry) {
    // The returned pointer refers to text inside `entry`, so it is valid only while that entry
    // lives unchanged.
    const Array* elements = entry.array();
    if (!elements || elements->empty()) return nullptr;
    return (*elements)[0].string();
}

// Replaces whatever both lists held, which lets a caller reuse the same pair. Device group i
// belongs to option group i, so both lists must keep the same order.
void fillGroups(IOTOptionUpdater::Groups& keyDevices, IOTOptionUpdater::Groups& keyOptions,
                IOTOptionUpdater::Groups devices, IOTOptionUpdater::Groups options) {
    keyDevices = std::move(devices);
    keyOptions = std::move(options);
}

}  // namespace

// Turns [value, name] pairs around: ["true", "zFold"] is stored as "zFold" with the value "true".
// Entries that are not pairs, hold a null or have a name that is not a text are skipped.
foundation::Dictionary IOTOptionUpdater::convertArrayToDict(const foundation::Array& deviceList) {
    foundation::Dictionary dict;
    for (const Value& entry : deviceList) {
        const Array* pair = entry.array();
        if (!pair || pair->size() != 2 || (*pair)[0].isNull() || (*pair)[1].isNull()) continue;
        if (const std::string* name = (*pair)[1].string()) dict.set(*name, (*pair)[0]);
    }
    return dict;
}

// One enabled name is enough, so "usDoublePunch" alone keeps the whole two-hole group; an empty
// list of names gives false.
bool IOTOptionUpdater::isEnableWithDict(const foundation::Dictionary& deviceDict, const std::vector<std::string>& keyArray) {
    return std::any_of(keyArray.begin(), keyArray.end(),
                       [&](const std::string& name) { return deviceDict[name] == Value("true"); });
}

void IOTOptionUpdater::getStapleOptionsWithKeyDevices(Groups& keyDevices, Groups& keyOptions) {
    fillGroups(keyDevices, keyOptions,
               {{"singleTop", "singleBottom"}, {"doubleStitch"}, {"saddleFoldStaple"}, {"singleStitch"}, {"quadStitch"}},
               {{"TopLeftCorner", "TopRightCorner", "BottomLeftCorner", "BottomRightCorner", "MixSizeCorner"},
                {"TopEdge", "BottomEdge", "LeftEdge", "RightEdge", "MixSizeEdge"},
                {"SaddleInside", "SaddleOutside", "Saddle"},
                {"TopCenter", "BottomCenter", "LeftCenter", "RightCenter"},
                {"TopEdge4", "BottomEdge4", "LeftEdge4", "RightEdge4"}});
}

// The four coil punch names share one group, so one of them is enough to keep all the "Multi"
// options.
void IOTOptionUpdater::getPunchOptionsWithKeyDevices(Groups& keyDevices, Groups& keyOptions) {
    fillGroups(keyDevices, keyOptions,
               {{"doublePunch", "usDoublePunch"},
                {"triplePunch"},
                {"quadPunch"},
                {"a4CoilPunch", "letterPunch", "isoCoilPunch", "ansiCoilPunch"}},
               {{"LeftHoles2", "RightHoles2", "TopHoles2", "BottomHoles2", "MixSizeHoles2"},
                {"LeftHoles3", "RightHoles3", "TopHoles3", "BottomHoles3", "MixSizeHoles3"},
                {"LeftHoles4", "RightHoles4", "TopHoles4", "BottomHoles4", "MixSizeHoles4"},
                {"LeftHolesMulti", "RightHolesMulti", "TopHolesMulti", "BottomHolesMulti"}});
}

void IOTOptionUpdater::getFoldOptionsWithKeyDevices(Groups& keyDevices, Groups& keyOptions) {
    fillGroups(keyDevices, keyOptions, {{"saddleFoldNoStaple"}, {"zFold"}, {"triFoldC"}, {"triFoldZ"}},
               {{"BifoldInside", "BifoldOutside", "Bifold"},
                {"ZfoldRightBind", "ZfoldLeftBind", "MixSizeZfold", ""},
                {"C_TrifoldInside", "C_TrifoldOutside"},
                {"Z_TrifoldInside", "Z_TrifoldOutside"}});
}

// Returns whether the popup is left visible. Without a dictionary or groups nothing can be shown
// as available, so it is hidden.
bool IOTOptionUpdater::updatePopupButtonComponent(ppde::IOTPopup* popup, const foundation::Dictionary* deviceDict,
                                                  const Groups* keyDevices, const Groups* keyOptions) {
    if (!popup) return false;
    if (!deviceDict || !keyDevices || !keyOptions) {
        popup->setHidden(true);
        return false;
    }
    bool anyAvailable = false;
    std::vector<std::string> removal;
    // With the fold groups and only "zFold" enabled, the options of groups 0, 2 and 3 are
    // collected for removal and the Z-fold ones stay.
    for (size_t i = 0; i < keyDevices->size(); ++i) {
        if (isEnableWithDict(*deviceDict, (*keyDevices)[i])) {
            anyAvailable = true;
        } else if (i < keyOptions->size()) {
            removal.insert(removal.end(), (*keyOptions)[i].begin(), (*keyOptions)[i].end());
        }
    }
    // Hiding leaves the items as they are; only a popup that stays visible is trimmed.
    if (!anyAvailable) {
        popup->setHidden(true);
        return false;
    }
    popup->setHidden(false);
    updatePopupButtonComponent(popup, removal);
    return true;
}

void IOTOptionUpdater::updatePopupButtonComponent(ppde::IOTPopup* popup, const std::vector<std::string>& removeItems) {
    if (!popup || removeItems.empty()) return;
    // Read first, because the removal can take the selected item away.
    auto previous = popup->currentOptionKeyword();
    popup->removeItems(removeItems);
    if (previous) popup->selectOptionKeyword(*previous);
    else popup->selectDefault();
}

// Automatic selection comes first, then an item for each entry of a known type. Types "9", "10"
// give Auto, Stackertray, Stackertray2 and Autochange; in the order "10", "9" the last is not
// added. `array` is cleared before `input` is read, so they must be different arrays.
void IOTOptionUpdater::getOutputTrayArray(foundation::Array& array, const foundation::Array& input) {
    array.clear();
    array.push_back(itemOf(kAutoOutput));
    bool seenStacker = false;
    for (const Value& entry : input) {
        const std::string* type = firstText(entry);
        if (!type) continue;
        auto it = std::find_if(std::begin(kOutputDestinations), std::end(kOutputDestinations),
                               [&](const OutputDestination& d) { return *type == d.type; });
        if (it == std::end(kOutputDestinations)) continue;
        array.push_back(itemOf(it->item));
        if (*type == "9") seenStacker = true;
        // A second stacker after the first allows changing stackers automatically.
        if (*type == "10" && seenStacker) array.push_back(itemOf(kAutoChange));
    }
}

std::optional<foundation::Value> IOTOptionUpdater::inputSlotItem(const std::string& trayNumber) {
    for (const TrayItem& t : kInputSlots)
        if (trayNumber == t.number) return itemOf(t);
    return std::nullopt;
}

// Lines up `preKey`, tray 1 if the input lacks it, the input in its own order, then `suffKey`.
// With "0" before, "2" and "5" as input and "25" after, the result is AutoSelect, Tray1, Tray2,
// Manual, TrayStk. Unknown numbers are passed over, repeated ones are not merged, and `array` must
// not be `input`.
void IOTOptionUpdater::getInputSlotArray(foundation::Array& array, const foundation::Array& input,
                                         const std::vector<std::string>& preKey, const std::vector<std::string>& suffKey,
                                         bool isInputSlot, bool hasTrayInterposer) {
    array.clear();
    auto add = [&](const std::string& number) {
        if (auto item = inputSlotItem(number)) array.push_back(std::move(*item));
    };
    for (const std::string& number : preKey) add(number);
    bool hasTray1 = std::any_of(input.begin(), input.end(), [](const Value& e) {
        const std::string* n = firstText(e);
        return n && *n == "1";
    });
    if (!hasTray1) add("1");
    for (const Value& entry : input)
        if (const std::string* number = firstText(entry)) add(*number);
    for (const std::string& number : suffKey) add(number);
}

// Serves the output tray popup as well as the input slots. Once the items are replaced, the print
// option's value is tried first, then the earlier selection, then the default. An empty list
// leaves the popup as it was.
void IOTOptionUpdater::updateInputSlotPPSPUI(ppde::IOTPopup* popup, const foundation::Array& array) {
    if (!popup || array.empty()) return;
    auto previous = popup->currentOptionKeyword();
    popup->replaceItems(array);
    if (popup->reapplyPrintOptionValue()) return;
    if (previous) popup->selectOptionKeyword(*previous);
    else popup->selectDefault();
}

// Each control may be null. Without a device list the finishing popups and the offset control are
// hidden, while a missing or empty tray list leaves its popup unchanged.
void IOTOptionUpdater::updateDeviceControls(const DeviceControls& controls,
                                            const std::optional<foundation::Value>& deviceList,
                                            const std::optional<foundation::Value>& stackerList,
                                            const std::optional<foundation::Value>& feederList) {
    std::optional<foundation::Dictionary> deviceDict;
    if (deviceList) deviceDict = convertArrayToDict(deviceList->arrayOr());
    const foundation::Dictionary* dict = deviceDict ? &*deviceDict : nullptr;

    Groups devices, options;
    getStapleOptionsWithKeyDevices(devices, options);
    updatePopupButtonComponent(controls.staple, dict, &devices, &options);
    getPunchOptionsWithKeyDevices(devices, options);
    updatePopupButtonComponent(controls.punch, dict, &devices, &options);
    getFoldOptionsWithKeyDevices(devices, options);
    updatePopupButtonComponent(controls.fold, dict, &devices, &options);

    if (controls.offset) controls.offset->setHidden(!(dict && isEnableWithDict(*dict, {"offset"})));

    if (stackerList && !stackerList->arrayOr().empty()) {
        Array items;
        getOutputTrayArray(items, stackerList->arrayOr());
        updateInputSlotPPSPUI(controls.outputTray, items);
    }
    if (feederList && !feederList->arrayOr().empty()) {
        Array items;
        // Number "0", the automatic choice, goes in front and "25", the TrayStk item, at the end,
        // around the slots in the feeder list.
        getInputSlotArray(items, feederList->arrayOr(), {"0"}, {"25"}, true, false);
        updateInputSlotPPSPUI(controls.inputSlot, items);
    }
}
