#pragma once
// The type the panel and the pane plug-in manager create; it adds nothing to
// PpdFile, but keeps the class the rest of the system names.
#include <memory>
#include <string>

#include "options/PpdFile.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PpdFileExt : public PpdFile {
public:
    explicit PpdFileExt(ppd_file_t* handle) : PpdFile(handle) {}
    static std::unique_ptr<PpdFileExt> initWithContentsOfFile(const std::string& path);
    // The same, opened once per process and shared while the file's size and
    // modification time and the preferred languages (its texts are
    // translated into the first) stay the same; a failure is not kept. The
    // handle is only read through this wrapper, never marked, so panels
    // opened one after another, or side by side, can share it.
    static std::shared_ptr<PpdFileExt> sharedWithContentsOfFile(const std::string& path);

private:
    PpdFileExt(ppd_file_t* handle, bool ownsHandle) : PpdFile(handle, ownsHandle) {}
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
