#pragma once
// Fits the main pane's finishing and tray pop-ups to the connected device:
// hides a finishing control whose capabilities the device lacks, removes the
// choices of missing capabilities, and builds the output and input tray
// lists from the device's own order. Class operations only, no state.
//
// Outside the product namespace: both bundles carry this class under the
// same name.
#include <optional>
#include <string>
#include <vector>

#include "foundation/Prefix.h"
#include "foundation/Value.h"
#include "options/IOTPopup.h"

class IOTOptionUpdater {
public:
    // One list of capability names (or option keywords) per group.
    using Groups = std::vector<std::vector<std::string>>;

    // The controls the device check adjusts; any may be null.
    struct DeviceControls {
        ppde::IOTPopup* staple = nullptr;
        ppde::IOTPopup* punch = nullptr;
        ppde::IOTPopup* fold = nullptr;
        ppde::IOTPopup* offset = nullptr;
        ppde::IOTPopup* outputTray = nullptr;
        ppde::IOTPopup* inputSlot = nullptr;  // "NWInputSlot"
    };

    // Pairs [value, name] into name -> value; other entries are skipped and a
    // later pair of a name overrides an earlier one.
    static ppde::foundation::Dictionary convertArrayToDict(const ppde::foundation::Array& deviceList);
    // True when any of the names has the value "true".
    static bool isEnableWithDict(const ppde::foundation::Dictionary& deviceDict, const std::vector<std::string>& keyArray);

    // Clear both lists and fill them with the groups of the control.
    static void getStapleOptionsWithKeyDevices(Groups& keyDevices, Groups& keyOptions);
    static void getPunchOptionsWithKeyDevices(Groups& keyDevices, Groups& keyOptions);
    static void getFoldOptionsWithKeyDevices(Groups& keyDevices, Groups& keyOptions);

    // Shows the control with the choices of the available groups, or hides it
    // when none is available (or the data is absent); true when shown.
    static bool updatePopupButtonComponent(ppde::IOTPopup* popup, const ppde::foundation::Dictionary* deviceDict,
                                           const Groups* keyDevices, const Groups* keyOptions);
    // Removes the items and keeps the selection (the default when there was none).
    static void updatePopupButtonComponent(ppde::IOTPopup* popup, const std::vector<std::string>& removeItems);

    // Output tray items for the output destination list ([type, ...] entries).
    static void getOutputTrayArray(ppde::foundation::Array& array, const ppde::foundation::Array& input);
    // Input tray items for the feeder list ([tray number, ...] entries),
    // between the leading and trailing tray numbers; tray 1 is always there.
    // The flags are taken for the callers' sake; the input-slot list without
    // tray interposer is the one list built.
    static void getInputSlotArray(ppde::foundation::Array& array, const ppde::foundation::Array& input,
                                  const std::vector<std::string>& preKey, const std::vector<std::string>& suffKey,
                                  bool isInputSlot, bool hasTrayInterposer);
    // Replaces the items; the print options' value wins, then the previous
    // selection, then the default. An empty list changes nothing.
    static void updateInputSlotPPSPUI(ppde::IOTPopup* popup, const ppde::foundation::Array& array);

    // The device check of the main pane, for the three server data sets
    // ("DeviceList", "StackerInfoList", "FeederInfoList"; none when missing).
    static void updateDeviceControls(const DeviceControls& controls, const std::optional<ppde::foundation::Value>& deviceList,
                                     const std::optional<ppde::foundation::Value>& stackerList,
                                     const std::optional<ppde::foundation::Value>& feederList);

    // The item [title key, option keyword] of an input tray number; none for
    // numbers without one.
    static std::optional<ppde::foundation::Value> inputSlotItem(const std::string& trayNumber);
};
