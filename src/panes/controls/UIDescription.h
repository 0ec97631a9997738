#pragma once
// A UI description file: control name -> control description.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "foundation/Value.h"
#include "panes/controls/ControlDescription.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT UIDescription {
public:
    UIDescription() = default;
    explicit UIDescription(foundation::Dictionary root) : root_(std::move(root)) {}

    // Reads a property-list dictionary file.
    static foundation::Result<UIDescription> readFile(const std::string& path);
    // The path of the bundle's alternative description: cut the bundle path at
    // "Contents/PlugIns", and when that bundle's Info.plist names "NWPOD" and
    // Contents/Resources/<NWPOD>.plist exists, that file; else empty.
    static std::string alternativePath(const std::string& bundlePath);
    // The description file of a bundle: the alternative path, else the bundle's "UI.plist" resource.
    static std::string pathForBundle(const foundation::Bundle& bundle);
    // Reads the bundle's description (an empty one when there is none; errors are logged).
    static UIDescription forBundle(const foundation::Bundle& bundle);
    // The same, parsed once per file: the copy is kept while the file's size
    // and modification time stay the same, so building many controls with
    // children does not parse the file again for each of them.
    static std::shared_ptr<const UIDescription> sharedForBundle(const foundation::Bundle& bundle);
    // The kept copy of one description file (an empty description when it cannot be read).
    static std::shared_ptr<const UIDescription> sharedForFile(const std::string& path);

    const foundation::Dictionary& dictionary() const { return root_; }
    std::vector<std::string> controlNames() const { return root_.keys(); }
    bool contains(const std::string& name) const;
    // The description of that name; none when missing or not a dictionary.
    std::optional<ControlDescription> find(const std::string& name) const;
    // Format errors of every control, each "NAME: reason".
    std::vector<std::string> formatErrors() const;

private:
    foundation::Dictionary root_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
