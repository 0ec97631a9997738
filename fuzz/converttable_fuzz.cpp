// Reads arbitrary bytes as a bundle's convert table, through the source the
// panel installs, and converts a favorite's options to the tag format and
// back with it: no crash, no hang, whatever the table's entries say.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "options/PrintOptionConverter.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using foundation::Dictionary;
using ppde::PrintOptionConverter;

namespace {

// Canonical options of every kind a table converts: choices, numbers with
// units and formats, booleans, texts and a password.
const Dictionary& options() {
    static const Dictionary d{
        {"NWInputSlot", "TrayA1_1"},          {"DuplexMode", "DuplexNoTumble"},
        {"ColorMode", "Gray"},                {"Magnification", "1500"},
        {"PagePrintOnCenter", "True"},        {"PrintPositionFrontWidthMag", "-12.5"},
        {"PaperTypeCustomName", "Heavy, 300 g/m%"}, {"ChgPrintPaperSizeWidth", "2100"},
        {"SecPrintPassword", "1234"},         {"AuthJobUserIdType", "Login"},
    };
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    foundation::setLogSink([](const std::string&) {});
    PrintOptionConverter::setLoginNameOverride("fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::instance();
    scratch.write("Contents/Resources/ConvertTable.plist", std::string_view(reinterpret_cast<const char*>(data), size));
    auto bundle = std::make_shared<foundation::Bundle>(scratch.path());
    auto table = PrintOptionConverter::bundleResourceSource(bundle, "ConvertTable")();
    if (!table) return 0;
    const Dictionary tagged = PrintOptionConverter::toInputMgrFormat(options(), *table);
    (void)PrintOptionConverter::toPpdKeywordFormat(tagged, *table);
    (void)PrintOptionConverter::toPpdKeywordFormat(options(), *table);
    return 0;
}
