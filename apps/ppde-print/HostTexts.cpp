/*
 * Serves the dialog's texts from whichever bundle is the process's main one, so a text asked for
 * before useHostBundle has run is not looked up in PrintDialog.bundle.
 */
#include "HostTexts.h"

#include <filesystem>
#include <memory>

#include "foundation/Bundle.h"
#include "foundation/Localized.h"
#include "host/PlugInBundlePath.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdeprint {

void useHostBundle() {
    const std::string path = ppde::bundleBesideProgram("PrintDialog.bundle");
    // With the error code, is_directory reports failure as false instead of throwing, and the main
    // bundle stays as it was.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) foundation::Bundle::setMainBundle(std::make_shared<foundation::Bundle>(path));
}

std::string hostText(const std::string& key) {
    auto main = foundation::Bundle::mainBundle();
    return main ? foundation::localized(*main, key) : key;
}

QString hostQText(const std::string& key) { return QString::fromStdString(hostText(key)); }

}  // namespace ppdeprint
