// Reads arbitrary bytes as a bundle's Info.plist and asks the bundle what
// the panel asks of it: its identifier, executable, language folders and
// resources, the UI description it names (also from a plug-in inside it),
// the pane plug-in manager's settings and the product information under its
// name: no crash, no hang, whatever the entries hold.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "favorites/AppPreference.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "panes/PanePlugInMgr.h"
#include "panes/controls/UIDescription.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

namespace {

const char kEmpty[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict/></plist>\n";
const char kMiscellaneous[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>Fuzz</key><dict>"
    "<key>panesTreeFileName</key><string>PanesTree</string></dict></dict></plist>\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    foundation::setLogSink([](const std::string&) {});
    fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::instance();
    for (const char* resource : {"UI.plist", "POD.plist", "PanesTree.plist", "en.lproj/Localizable.strings",
                                 "ja.lproj/Localizable.strings", "Japanese.lproj/UI.strings"})
        scratch.write(std::string("Fuzz.plugin/Contents/Resources/") + resource, kEmpty);
    scratch.write("Fuzz.plugin/Contents/Resources/miscellaneous.plist", kMiscellaneous);
    scratch.folder("Fuzz.plugin/Contents/PlugIns/Pane.bundle/Contents");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::instance();
    const std::string path = scratch.path() + "/Fuzz.plugin";
    scratch.write("Fuzz.plugin/Contents/Info.plist", std::string_view(reinterpret_cast<const char*>(data), size));
    auto bundle = std::make_shared<foundation::Bundle>(path);
    (void)bundle->identifier();
    (void)bundle->executablePath();
    (void)bundle->preferredLocalization();
    (void)bundle->pathForResource("Localizable", "strings");
    (void)bundle->pathsForResources("plist");
    (void)ppde::UIDescription::pathForBundle(*bundle);
    (void)ppde::UIDescription::alternativePath(path + "/Contents/PlugIns/Pane.bundle");
    (void)ppde::AppPreference(bundle).productInformation();
    ppde::PanePlugInMgr manager(bundle);
    (void)manager.getTabTreeView();
    return 0;
}
