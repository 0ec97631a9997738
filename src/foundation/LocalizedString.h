#pragma once
// The plug-in bundle whose default string table gives the panel's texts,
// and the text-to-boolean rule of the favorites' tag conversion.
#include <memory>
#include <optional>
#include <string>

#include "foundation/Bundle.h"
#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// Remembers the bundle for localized texts (the panel sets it once when created).
PPDE_EXPORT void SetNSBundleForLocalizedString(std::shared_ptr<foundation::Bundle> bundle);
PPDE_EXPORT std::shared_ptr<foundation::Bundle> BundleForLocalizedString();
// The text of the key in the bundle's default table; the key when the table
// lacks it; none when no bundle has been set.
PPDE_EXPORT std::optional<std::string> BSLocalizedString(const std::string& key);
// True for a text equal to "True" ignoring case (any other text is false);
// any other value gives its own truth value.
PPDE_EXPORT bool boolValueIfString(const foundation::Value& value);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
