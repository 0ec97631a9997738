/*
 * Keeps one process-wide bundle pointer and answers text lookups from that bundle's default table.
 * Setting a null pointer makes lookups give none again.
 */
#include "foundation/LocalizedString.h"

#include <strings.h>

#include "foundation/Localized.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {
std::shared_ptr<foundation::Bundle>& localizationBundle() {
    // Created at the first call, so it is usable whatever order the program's static objects are
    // built in.
    static std::shared_ptr<foundation::Bundle> bundle;
    return bundle;
}
}  // namespace

void SetNSBundleForLocalizedString(std::shared_ptr<foundation::Bundle> bundle) {
    localizationBundle() = std::move(bundle);
}

std::shared_ptr<foundation::Bundle> BundleForLocalizedString() { return localizationBundle(); }

std::optional<std::string> BSLocalizedString(const std::string& key) {
    const auto& bundle = localizationBundle();
    if (!bundle) return std::nullopt;
    return foundation::localized(*bundle, key);
}

bool boolValueIfString(const foundation::Value& value) {
    // "TRUE" gives true, "1" and "yes" give false.
    if (const std::string* s = value.string()) return strcasecmp(s->c_str(), "True") == 0;
    return value.boolValue();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
