#include "panes/controls/ControlHelpers.h"

#include <cmath>

#include "foundation/PropertyList.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

std::optional<foundation::Dictionary> DictionaryNamed(const foundation::Bundle* bundle, const std::string& name) {
    if (!bundle || name.empty()) return std::nullopt;
    std::string path = bundle->pathForResource(name, "plist");
    if (path.empty()) return std::nullopt;
    auto v = foundation::PropertyList::readFile(path);
    if (!v || !v->isDictionary()) return std::nullopt;
    return *v->dictionary();
}

int osVersionFromAppKitVersion(double v) {
    double f = std::floor(v);
    if (f <= 577) return 1000;
    if (f <= 620) return 1010;
    if (f <= 663.6) return 1020;
    if (f <= 743.36) return 1030;
    if (f <= 824.41) return 1040;
    if (f <= 949.33) return 1050;
    if (f <= 1038) return 10060;
    if (f <= 1138.47) return 10070;
    if (f <= 1187) return 10080;
    if (f <= 1265) return 10090;
    return 10100;
}

// Our toolkit is always the newest: it behaves like the latest release the table names.
double currentAppKitVersion() { return 1404; }

bool isOSVer_After10_9() { return osVersionFromAppKitVersion(currentAppKitVersion()) > 10089; }
bool isOSVer_After10_4() { return osVersionFromAppKitVersion(currentAppKitVersion()) > 1039; }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
