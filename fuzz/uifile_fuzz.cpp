// Loads arbitrary bytes as a Qt Designer interface file through the system's
// loader (its own view classes registered, actions given to an owner), as a
// pane or a dialog loads its file: no crash, no hang, a clear error or a view.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <QWidget>

#include "FuzzSupport.h"
#include "toolkit/ActionTarget.h"
#include "toolkit/UiLoader.h"

namespace tk = ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit;

namespace {

// An owner that takes every action, so that the loader connects each one.
class Owner : public tk::ActionTarget {
public:
    bool performAction(const std::string&, QObject*) override { return true; }
    bool respondsToAction(const std::string&) const override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MemoryFile file(std::string_view(reinterpret_cast<const char*>(data), size));
    Owner owner;
    auto loaded = tk::UiLoader::load(file.path(), nullptr, &owner);
    if (loaded) delete *loaded;
    return 0;
}
