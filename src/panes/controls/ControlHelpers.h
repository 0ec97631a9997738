#pragma once
// Small free functions several parts of the panel share.
#include <memory>
#include <optional>
#include <string>

#include "foundation/Bundle.h"
#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// The dictionary of the bundle's "<name>.plist" resource; none when the name,
// the bundle or the resource is missing or it is not a dictionary.
PPDE_EXPORT std::optional<foundation::Dictionary> DictionaryNamed(const foundation::Bundle* bundle,
                                                                   const std::string& name);

// System version codes derived from the toolkit's version number; codes of
// 10.0 to 10.5 have four digits and later ones five, so they compare in order.
PPDE_EXPORT int osVersionFromAppKitVersion(double appKitVersion);
// The toolkit version this build reports (the newest the table knows).
PPDE_EXPORT double currentAppKitVersion();
PPDE_EXPORT bool isOSVer_After10_9();
PPDE_EXPORT bool isOSVer_After10_4();

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
