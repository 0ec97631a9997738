/*
 * Works out the bundle folder from the environment or from where the running program lies.
 */
#include "host/PlugInBundlePath.h"

#include <cstdlib>
#include <filesystem>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

std::string bundleBesideProgram(const std::string& name) {
    std::error_code ec;
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    // The prefix is two levels up: /opt/x/bin/tool gives /opt/x. Without a readable link the
    // working directory serves.
    const auto prefix = ec ? std::filesystem::current_path(ec) : exe.parent_path().parent_path();
    const auto built = prefix / "bundles" / name;
    if (std::filesystem::is_directory(built, ec)) return built.string();
    // Returned without a check that it exists.
    return (prefix / "lib" / "ppde" / name).string();
}

std::string defaultPlugInBundlePath() {
    if (const char* env = std::getenv(kBundleVariable); env && *env) return env;
    return bundleBesideProgram();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
