/*
 * Maps getter names to command names and fetches the matching data set through the function given
 * to the constructor. A named request goes from get through commandOfGetter to read, while the two
 * profile getters build their command from a stem and a type; both paths end in read, the one
 * place that calls sendCommand_. The name tables are constant, so the only state of an object is
 * that function.
 */
#include "serverdata/ServerDataLists.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

ServerDataLists::ServerDataLists(SendCommand sendCommand) : sendCommand_(std::move(sendCommand)) {}

const std::vector<ServerDataLists::Getter>& ServerDataLists::getters() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Rows that share a command, such as getFontList's neighbours ending in WithResourceSet
    // and their twins, need the same command text in both.
    static const std::vector<Getter> table = {
        {"getFeederInfoList", kFeederInfoList},
        {"getStackerInfoList", kStackerInfoList},
        {"getDeviceList", kDeviceList},
        {"getPrePostDeviceList", kPrePostDevice},
        {"getCmsSpotGetAllListData", kCmsSpotGetAll},
        {"getSpecialTonerFileListWithResourceSet", kSpecialToner},
        {"getSpecialTonerFileList", kSpecialToner},
        {"getCalibFileList", kCalibFile},
        {"getJobFolderList", "JobFolder"},
        {"getColorSubstList", "ColorSubst"},
        {"getColorPatchFileListWithResourceSet", "JobResource-COLOR_PATCH"},
        {"getColorPatchFileList", "JobResource-COLOR_PATCH"},
        {"getNoteFileListWithResourceSet", "JobResource-NOTE"},
        {"getNoteFileList", "JobResource-NOTE"},
        {"getCustomNoteFileListWithResourceSet", "JobResource-CUSTOM_NOTE"},
        {"getCustomNoteFileList", "JobResource-CUSTOM_NOTE"},
        {"getPagenationFileListWithResourceSet", "JobResource-PAGENATION"},
        {"getPagenationFileList", "JobResource-PAGENATION"},
        {"getFormFileListWithResourceSet", "JobResource-FORM"},
        {"getFormFileList", "JobResource-FORM"},
        {"getWaterMarkFileListWithResourceSet", "JobResource-WATERMARK"},
        {"getWaterMarkFileList", "JobResource-WATERMARK"},
        {"getTrappingFileListWithResourceSet", "JobResource-TRAPPING"},
        {"getTrappingFileList", "JobResource-TRAPPING"},
        {"getNormalizerFileListWithResourceSet", "JobResource-NORMALIZER"},
        {"getNormalizerFileList", "JobResource-NORMALIZER"},
        {"getImpositionFileListWithResourceSet", "JobResource-IMPOSITION"},
        {"getImpositionFileList", "JobResource-IMPOSITION"},
        {"getFontList", "Font"},
        {"getDensityAdjustProfileList", "DensityAdjustProfile"},
        {"getUserTrcProfileList", "UserTrcProfile"},
        {"getRGBInputProfileFileList", "RGBInputProfileFile"},
        {"getDeviceLinkFileList", "DeviceLinkFile"},
        {"getJobResourceSetList", "JobResourceSet"},
        {"getJobResourceSetListNew", "JobResourceSetLinkage"},
    };
    return table;
}

// Compares the text of the names, not the pointers, and needs an exact match including case.
std::optional<std::string> ServerDataLists::commandOfGetter(std::string_view getterName) {
    for (const Getter& g : getters())
        if (getterName == g.getter) return std::string(g.command);
    return std::nullopt;
}

const std::vector<std::string>& ServerDataLists::allListCommands() {
    // Kept separately from getters(), so a command added there is not read by getAllList until it
    // is listed here too. The four profile sets appear only here, because their getters take a
    // type and have no row in that table.
    static const std::vector<std::string> order = {
        "CalibFile", "JobResourceSet", "DeviceLinkFile", "RGBInputProfileFile", "UserTrcProfile",
        "DensityAdjustProfile", "CMYKInputProfileFile-MEASUREMENT", "CMYKInputProfileFile-ICC",
        "OutputProfileFile-MEASUREMENT", "OutputProfileFile-ICC", "Font", "JobResource-IMPOSITION",
        "JobResource-NORMALIZER", "JobResource-TRAPPING", "JobResource-WATERMARK", "JobResource-FORM",
        "JobResource-PAGENATION", "JobResource-CUSTOM_NOTE", "JobResource-NOTE", "JobResource-COLOR_PATCH",
        "ColorSubst", "CmsSpotGetAll", "PrePostDevice", "JobFolder", "DeviceList", "FeederInfoList",
        "StackerInfoList",
    };
    return order;
}

std::optional<foundation::Value> ServerDataLists::read(const std::string& commandName) const {
    // Calling an empty std::function would throw std::bad_function_call; a caller sees the same
    // none as for a missing set.
    if (!sendCommand_) return std::nullopt;
    return sendCommand_(commandName);
}

// For example, "getFontList" is looked up as "Font", and that name goes to sendCommand_. The
// profile getters cannot be reached this way.
std::optional<foundation::Value> ServerDataLists::get(std::string_view getterName) const {
    auto command = commandOfGetter(getterName);
    if (!command) return std::nullopt;
    return read(*command);
}

namespace {

// The two sets of a profile kind, chosen by type 0 or 1.
std::optional<std::string> profileCommand(const char* stem, int type) {
    // "OutputProfileFile" with type 0 gives "OutputProfileFile-MEASUREMENT"; with type 2 there is
    // no command, and the callers return none before read is reached.
    if (type == 0) return std::string(stem) + "-MEASUREMENT";
    if (type == 1) return std::string(stem) + "-ICC";
    return std::nullopt;
}

}  // namespace

std::optional<foundation::Value> ServerDataLists::getOutputProfileFileList(int type) const {
    auto command = profileCommand("OutputProfileFile", type);
    return command ? read(*command) : std::nullopt;
}

std::optional<foundation::Value> ServerDataLists::getCMYKInputProfileFileList(int type) const {
    auto command = profileCommand("CMYKInputProfileFile", type);
    return command ? read(*command) : std::nullopt;
}

void ServerDataLists::getAllList() const {
    // The reads run one after another in list order, and a set that comes back as none does not
    // stop the rest.
    for (const std::string& command : allListCommands()) (void)read(command);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
