#pragma once
// The server data sets the system reads, by command name, and the getters of
// the pane plug-in manager that ask for them. Every call reads the set anew
// through the panel's sendCommand; nothing is cached.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class ServerDataLists {
public:
    // The panel's sendCommand: the set of the command name, or none.
    using SendCommand = std::function<std::optional<foundation::Value>(const std::string& commandName)>;

    struct Getter {
        const char* getter;   // "getFeederInfoList"
        const char* command;  // "FeederInfoList"
    };

    static constexpr const char* kFeederInfoList = "FeederInfoList";
    static constexpr const char* kStackerInfoList = "StackerInfoList";
    static constexpr const char* kDeviceList = "DeviceList";
    static constexpr const char* kPrePostDevice = "PrePostDevice";
    static constexpr const char* kCmsSpotGetAll = "CmsSpotGetAll";
    static constexpr const char* kSpecialToner = "JobResource-SPECIAL_TONER";
    static constexpr const char* kCalibFile = "CalibFile";

    explicit ServerDataLists(SendCommand sendCommand);

    // Every getter without argument and its command name, in the order of the
    // callback interface; a getter and its "WithResourceSet" twin share a command.
    static const std::vector<Getter>& getters();
    // The command name a getter reads; none for an unknown getter.
    static std::optional<std::string> commandOfGetter(std::string_view getterName);
    // The commands getAllList reads, in its order.
    static const std::vector<std::string>& allListCommands();

    // Calls the getter by its name; none for an unknown name or a missing set.
    std::optional<foundation::Value> get(std::string_view getterName) const;
    // 0 gives the "-MEASUREMENT" set, 1 the "-ICC" set; any other type none, without reading.
    std::optional<foundation::Value> getOutputProfileFileList(int type) const;
    std::optional<foundation::Value> getCMYKInputProfileFileList(int type) const;
    // Reads every set once and discards it, so the printing system refreshes them.
    void getAllList() const;

    std::optional<foundation::Value> read(const std::string& commandName) const;

private:
    SendCommand sendCommand_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
