// Reads arbitrary bytes as a bundle's panes tree, through the product
// information that names it, as the pane plug-in manager reads it, and
// builds what the tree drives: the roles of the pane plug-ins and the
// favorites dialog's settings tree: no crash, no hang, whatever it nests.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <QTreeView>

#include "FuzzSupport.h"
#include "dialogs/PrintOptionTreeDataSource.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "panes/PanePlugInMgr.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

namespace {

const char kInfo[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
    "<key>CFBundleName</key><string>Fuzz</string></dict></plist>\n";
const char kMiscellaneous[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>Fuzz</key><dict>"
    "<key>panesTreeFileName</key><string>PanesTree</string></dict></dict></plist>\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startApplication(argc, argv);
    foundation::setLogSink([](const std::string&) {});
    fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::instance();
    scratch.write("Fuzz.plugin/Contents/Info.plist", kInfo);
    scratch.write("Fuzz.plugin/Contents/Resources/miscellaneous.plist", kMiscellaneous);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::instance();
    scratch.write("Fuzz.plugin/Contents/Resources/PanesTree.plist",
                  std::string_view(reinterpret_cast<const char*>(data), size));
    ppde::PanePlugInMgr manager(std::make_shared<foundation::Bundle>(scratch.path() + "/Fuzz.plugin"));
    const foundation::Dictionary& tree = manager.panesTreeDictionary();
    (void)ppde::PanePlugInMgr::rolesOfPanesTree(tree);
    (void)manager.loadPlugIns();

    QTreeView view;
    ppde::PrintOptionTreeDataSource source(&manager);
    source.setOutlineView(&view, true);
    source.updatePrintOption(foundation::Dictionary{{"ColorMode", "Gray"}}, true);
    return 0;
}
